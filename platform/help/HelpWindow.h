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

    // Help is asked for from `window`. From a dialog or a message box the
    // window stands beside it and the dialogs under it (PlaceBeside) as it
    // opens, or when it covers that one; from any other window it opens at
    // the size it had before it last stood beside a dialog.
    void StandBeside(QWidget* window);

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
    // Puts the window's frame at `frame`, the frame taken to have
    // `margins` until the window manager has framed the window.
    void PlaceFrame(const QRect& frame, const QMargins& margins);
    QMargins FrameMargins() const;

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
    QMargins margins_; // the frame's, until the window manager has framed it
    QSize wanted_;     // the size beside no dialog
    QSize squeezed_;   // the size last given beside a dialog
};

} // namespace help
