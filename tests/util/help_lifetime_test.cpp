// Help windows that end while their engine still reads the help file, on
// every path that ends one, and help asked for in a dialog that closes at
// once. The help file here is large, so that the engine's reading of its
// contents and index is still under way when the window ends; the engine
// reads on threads of its own, and a window that went while they ran took
// the program down, though only now and then. So each window that ends
// while reading is watched: as its engine starts to go, nothing of it may
// still read.

#include "forms/QtApp.h"
#include "platform/forms/Form.h"
#include "platform/help/ContextHelp.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "platform/help/Searches.h"
#include "platform/vb/Ansi.h"
#include "platform/vb/App.h"
#include "support/BuildFiles.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <vector>

namespace {

// Each window is made anew and ends while its engine works, this many times.
constexpr int kRounds = 4;
// Help goes while it searches, this many times.
constexpr int kSearchRounds = 12;
const QString kWords = QStringLiteral("error handler");

class HelpLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        // Two names of one large file: help for the other name is another
        // help file, so each call makes a new window.
        for (const char* name : {"first.qch", "second.qch"}) {
            files_.push_back(QString::fromStdString(dir_.file(name)));
            ASSERT_TRUE(
                QFile::copy(QString::fromUtf8(testing_support::BuildFile("tests/util/large.qch")),
                            files_.back()));
        }
        // One processor for the program and the engine's threads: a thread
        // the engine starts runs only once this one waits, as on a machine
        // whose processors are all busy.
        ASSERT_EQ(sched_getaffinity(0, sizeof(processors_), &processors_), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        help::EnableF1Help(&owner_);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }
    void TearDown() override {
        delete help::CurrentHelpWindow();
        vb::App().HelpFile.clear();
        sched_setaffinity(0, sizeof(processors_), &processors_);
        EXPECT_EQ(*wentWhileReading_, 0) << "help windows whose engine went while it still read";
    }

    const QString& File(int round) const { return files_[round % 2]; }

    // The help window's engine still reads the file's contents or index.
    // The window is watched from now on (see Watch).
    bool Reading() {
        help::HelpWindow* window = help::CurrentHelpWindow();
        if (!window) return false;
        Watch(window);
        return window->Engine()->contentModel()->isCreatingContents() ||
               window->Engine()->indexModel()->isCreatingIndex();
    }

    // Counts `window` in wentWhileReading_ if its engine still reads the
    // moment it starts to go. The window deletes the engine's search engine
    // first, the rest of the engine still whole: that is the moment.
    void Watch(help::HelpWindow* window) {
        QHelpSearchEngine* search = window->Engine()->searchEngine();
        if (search->property("watched").toBool()) return;
        search->setProperty("watched", true);
        const QPointer<QHelpContentModel> contents = window->Engine()->contentModel();
        const QPointer<QHelpIndexModel> index = window->Engine()->indexModel();
        QObject::connect(search, &QObject::destroyed, [went = wentWhileReading_, contents, index] {
            // Models already gone: the engine went first, which is no better.
            if (!contents || !index || contents->isCreatingContents() || index->isCreatingIndex())
                ++*went;
        });
    }

    // The program's own help file, which is quick to index.
    static vb::String HelpFile() { return testing_support::BuiltHelpFile(); }

    // Searches `window` for kWords once its search index is built, which
    // the first search asks for; true when the search has finished. Later
    // searches start at once.
    static bool SearchWhenIndexed(help::HelpWindow* window) {
        QSignalSpy searched(window, &help::HelpWindow::Searched);
        window->Search(kWords);
        return searched.wait(20000);
    }

    // Opens help for `file` through F1 in `dialog`, as a user does.
    static void PressF1(QDialog* dialog, const QString& file) {
        vb::App().HelpFile = vb::ToAnsi(file);
        QTest::keyClick(dialog, Qt::Key_F1);
    }

    QApplication& app_ = TestApp();
    testing_support::TempDir dir_;
    std::vector<QString> files_;
    cpu_set_t processors_;
    // Outlives the fixture: a window may end after it.
    std::shared_ptr<int> wentWhileReading_ = std::make_shared<int>(0);
    QWidget owner_; // the window the dialogs come up over
};

// A dialog over the owner that belongs to it, as a form shown modally does:
// F1 there, then the dialog closes at once. The help goes on beside the
// owner; the window it replaces (another file) ends while still reading.
TEST_F(HelpLifetime, HelpAskedForInADialogOutlivesTheDialogClosingAtOnce) {
    int reading = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        auto* dialog = new QDialog(&owner_);
        help::EnableF1Help(dialog);
        help::BelongTo(dialog, &owner_);
        dialog->show();
        PressF1(dialog, File(round));
        QPointer<help::HelpWindow> window = help::CurrentHelpWindow();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window->File(), File(round));
        reading += Reading();
        delete dialog;
        ASSERT_FALSE(window.isNull()) << "help went with the dialog";
        EXPECT_EQ(window->parentWidget(), &owner_);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_GT(reading, 0) << "no window ended while its engine read the file";
}

// The same with a dialog whose window under it was never recorded: it shows
// while no window of the program is active (the window that was has just
// closed). It still comes up over the window used last, and help asked for
// in it belongs to that window, never to the dialog.
TEST_F(HelpLifetime, ADialogShownWhileNoWindowIsActiveBelongsToTheWindowUsedLast) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        owner_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner_));
        QWidget closing; // a window used after the owner, closed again
        closing.show();
        closing.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&closing));
        closing.hide();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        auto* dialog = new QDialog;
        help::EnableF1Help(dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        forms::ComeUpOver(dialog);
        EXPECT_EQ(help::BelongsTo(dialog), &owner_);
        dialog->show();
        PressF1(dialog, File(round));
        QPointer<help::HelpWindow> window = help::CurrentHelpWindow();
        ASSERT_FALSE(window.isNull());
        delete dialog;
        ASSERT_FALSE(window.isNull()) << "help went with the dialog";
        EXPECT_EQ(window->parentWidget(), &owner_);
    }
}

// Every other way a help window ends, each while its engine reads the file.
TEST_F(HelpLifetime, AWindowEndsSafelyWhileItsEngineReadsTheFile) {
    const struct {
        const char* path;
        // Opens help for the round's file, ends the window and tells whether
        // the engine was still reading just before.
        std::function<bool(int)> open_and_end;
    } paths[] = {
        {"its owner closes",
         [this](int round) {
             auto owner = std::make_unique<QWidget>();
             owner->show();
             EXPECT_TRUE(
                 help::HtmlHelp(owner.get(), vb::ToAnsi(File(round)), help::HH_DISPLAY_TOC, 0));
             EXPECT_EQ(help::CurrentHelpWindow()->parentWidget(), owner.get());
             const bool reading = Reading();
             owner.reset();
             EXPECT_EQ(help::CurrentHelpWindow(), nullptr);
             return reading;
         }},
        {"its owner closes while the engine builds its search index",
         [this](int round) {
             auto owner = std::make_unique<QWidget>();
             owner->show();
             EXPECT_TRUE(
                 help::HtmlHelp(owner.get(), vb::ToAnsi(File(round)), help::HH_DISPLAY_TOC, 0));
             Watch(help::CurrentHelpWindow());
             // The engine starts indexing on its own once the program waits.
             QSignalSpy indexing(help::CurrentHelpWindow()->Engine()->searchEngine(),
                                 &QHelpSearchEngine::indexingStarted);
             const bool started = indexing.wait(10000);
             owner.reset();
             EXPECT_EQ(help::CurrentHelpWindow(), nullptr);
             return started;
         }},
        {"another help file opens",
         [this](int round) {
             EXPECT_TRUE(
                 help::HtmlHelp(&owner_, vb::ToAnsi(File(round)), help::HH_DISPLAY_INDEX, 0));
             const bool reading = Reading();
             EXPECT_TRUE(
                 help::HtmlHelp(&owner_, vb::ToAnsi(File(round + 1)), help::HH_DISPLAY_TOC, 0));
             EXPECT_EQ(help::CurrentHelpWindow()->File(), File(round + 1));
             return reading;
         }},
        {"the program ends while a search waits for the search index",
         [this](int round) {
             EXPECT_TRUE(
                 help::HtmlHelp(nullptr, vb::ToAnsi(File(round)), help::HH_DISPLAY_SEARCH, 0));
             help::CurrentHelpWindow()->Search(QStringLiteral("word7"));
             const bool reading = Reading();
             delete help::CurrentHelpWindow(); // as the application object goes
             return reading;
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        int reading = 0;
        for (int round = 0; round < kRounds; ++round)
            reading += p.open_and_end(round);
        EXPECT_GT(reading, 0) << "no window ended while its engine read the file";
    }
}

// Help asked for in a dialog that stands on its own (help then belongs to
// it), in a message box over it or in a box over that box; help searched,
// now and then closed as a window manager closes it, and searched again
// twice; then the one that asked closes or goes at once, and the dialog
// with it, taking help along while its search still runs. The engine
// searches on a thread of its own, which starts as the search is asked
// for: help that went while it ran took the program down, in most rounds.
TEST_F(HelpLifetime, HelpThatGoesWhileItSearchesTakesNothingDown) {
    std::vector<QPointer<QObject>> searchParts; // each search engine and result pane
    for (int round = 0; round < kSearchRounds; ++round) {
        SCOPED_TRACE(round);
        auto* dialog = new QDialog;
        help::EnableF1Help(dialog);
        dialog->show();
        QWidget* asker = dialog;
        for (int boxes = round % 3; boxes > 0; --boxes) {
            auto* box =
                new QMessageBox(QMessageBox::Warning, "Box", "Over the one before", {}, asker);
            help::BelongTo(box, asker);
            box->show();
            asker = box;
        }
        ASSERT_TRUE(help::HtmlHelp(asker, HelpFile(), help::HH_DISPLAY_SEARCH, 0));
        QPointer<help::HelpWindow> window = help::CurrentHelpWindow();
        ASSERT_EQ(window->parentWidget(), dialog);
        searchParts.emplace_back(window->Engine()->searchEngine());
        searchParts.emplace_back(window->Engine()->searchEngine()->resultWidget());
        if (round % 2) window->close();
        ASSERT_TRUE(SearchWhenIndexed(window));
        window->Search(kWords);
        window->Search(QStringLiteral("template"));
        if (round % 4 < 2)
            asker->close();
        else if (asker != dialog)
            delete asker;
        delete dialog;
        EXPECT_TRUE(window.isNull());
    }
    // Each goes as soon as its search has ended.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(searchParts.begin(), searchParts.end(),
                               [](const auto& part) { return part.isNull(); });
        },
        10000));
}

// The program ends while help searches: the window goes as the application
// object does, and what the program does last waits for the search. No
// event loop runs after that: the search's result pane, which the window
// left to go with the search engine, goes then too (else the program's end
// leaks it).
TEST_F(HelpLifetime, TheProgramEndsWhileHelpSearches) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(help::HtmlHelp(nullptr, HelpFile(), help::HH_DISPLAY_SEARCH, 0));
        help::HelpWindow* window = help::CurrentHelpWindow();
        ASSERT_TRUE(SearchWhenIndexed(window));
        const QPointer<QHelpSearchEngine> search = window->Engine()->searchEngine();
        const QPointer<QWidget> results = search->resultWidget();
        window->Search(kWords);
        delete window;
        ASSERT_FALSE(search.isNull()) << "the search engine went while it searched";
        help::Searches::FinishAll(std::chrono::seconds(10), true);
        EXPECT_TRUE(search.isNull());
        EXPECT_TRUE(results.isNull()) << "the result pane outlived the program's end";
    }
}

} // namespace
