#pragma once
// The program's help window for one help file: the panes "Contents",
// "Index" and "Search" beside the page of the current topic, over QtHelp's
// engine. The file's collection (with its search index) lives in a
// temporary folder for as long as the window does.

#include <QMargins>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTemporaryDir;

namespace help {

class BesideDialogs;
class HelpBrowser;
class Searches;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window for `file`, owned by `owner` (or standing on its own), or
    // nullptr when the file cannot be read as a help file.
    static std::unique_ptr<HelpWindow> Create(const QString& file, QWidget* owner);
    ~HelpWindow() override;

    const QString& File() const { return file_; }

    // Gives the window to `owner` (nullptr: it stands on its own), keeping
    // it where it stands on screen. An owned window stays above its owner.
    void SetOwner(QWidget* owner);

    // Shows the window in front of every other. It takes mouse and
    // keyboard beside any modal dialog, yet never stands above one: a
    // dialog that shows later comes up above it (see BesideDialogs).
    void Present();

    // Help is asked for from `window`: as it opens, or when it covers that
    // window, it stands beside it and the dialogs under it (PlaceBeside),
    // wholly on the screen. Where no strip beside a dialog, a message box
    // or a fixed window holds help's least size, help takes that size where
    // it covers least; beside a program's main window (sized by the user,
    // standing on no other) it then keeps its own size instead, the size it
    // had beside no dialog or the one the user gave it since.
    void StandBeside(QWidget* window);
    // The least size at which the panes and the page still show.
    QSize LeastSize() const;

    // The topic of a context number; a number without a topic shows the
    // contents instead and gives False.
    bool ShowContext(int context);
    void ShowContents();
    void ShowIndex();
    void ShowSearch();

    // Runs a full-text search as the search pane does; the results appear
    // in the pane once the file's search index is built (see Searched). A
    // search asked for while one runs follows it (see Searches).
    void Search(const QString& words);

    // The page shown; empty until the first topic is loaded (the contents
    // page loads once the contents are read).
    QUrl CurrentPage() const;
    QHelpEngine* Engine() const { return engine_.get(); }

    // Stops the engine's indexing and waits until its contents and index
    // are read. A search under way runs to its end (see Searches). The
    // window does so as it ends; a program that ends while the window still
    // exists calls it.
    void StopBackgroundWork();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

signals:
    // A search has finished with this many topics found.
    void Searched(int hits);

private:
    HelpWindow(const QString& file, std::unique_ptr<QTemporaryDir> cache,
               std::unique_ptr<QHelpEngine> engine, QWidget* owner);
    void BuildPanes();
    void ShowPage(const QUrl& url);
    void ShowHome();
    void RunSearch();
    // What help stands beside, and where it stood when asked for.
    struct Stand {
        QRect area;                   // the work area
        std::vector<QRect> keepClear; // the window asked from, then the dialogs under it
        std::vector<QRect> controls;  // that window's title bar and buttons
        bool mainWindow = false;      // that window is a program's main window
        QPoint at;                    // help's frame's top left
        QMargins margins;             // help's frame's, as the stand was planned
    };
    // Places the window for `stand` with its frame taken to have `margins`.
    void Place(Stand stand, const QMargins& margins);
    // Plans the stand again where the window manager framed the window
    // otherwise than it was taken to be, unless, shown a while already, it
    // has been sized or maximised since; true when it did.
    bool PlaceAgainIfFramedOtherwise(bool justShown);
    // Puts the window's frame at `frame`, the frame taken to have
    // `margins` until the window manager has framed the window.
    void PlaceFrame(const QRect& frame, const QMargins& margins);
    QMargins FrameMargins() const;
    bool Framed() const;

    QString file_;
    std::unique_ptr<QTemporaryDir> cache_;
    // Ends before the cache and before the panes it feeds, which the
    // widget tree deletes afterwards (see Searches::End).
    std::unique_ptr<QHelpEngine> engine_;
    Searches* searches_ = nullptr; // owned by the engine's search engine
    QTabWidget* panes_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    BesideDialogs* dialogs_ = nullptr;
    bool homePending_ = false;
    bool indexing_ = false;
    bool indexed_ = false;
    QString pendingSearch_;
    // Where the frame goes once the window is on screen: a window manager
    // places a window it maps anew by its own rules.
    std::optional<QRect> place_;
    // The last stand, planned again should the window manager frame the
    // window otherwise than taken, until it hides, is asked for again or
    // is sized by the user.
    std::optional<Stand> stand_;
    // The frame's: the window's own once it has been framed, until then
    // those of the window it was first asked from.
    QMargins margins_;
    bool ownMargins_ = false;
    QSize wanted_;   // the size beside no dialog, or the one the user gave it
    QSize squeezed_; // the size it was last given beside a window
};

} // namespace help
