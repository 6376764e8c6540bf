#pragma once
// The full-text searches of a help engine, and the end of its search engine.
//
// QtHelp's search engine searches on a thread it starts anew for each
// search, and as it goes it frees what that thread uses before it waits for
// the thread: deleted while a search runs, it takes the program down. It
// offers no way to wait for a search; it tells only when one has finished
// (searchingFinished), and a search it cancels before that search began
// ends unseen, as does each search that the next search asked for at once
// cancels. So the searches here run one after the other and are never
// cancelled, and the search engine of an engine that ends goes only once
// its search has finished, keeping the folder of the collection with it.
// Its result pane deletes it too as the pane goes (QtHelp's own doing), so
// the pane stays as long.

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

class QHelpEngine;
class QTemporaryDir;
class QWidget;

namespace help {

class Searches : public QObject {
    Q_OBJECT
public:
    // The searches of `engine`'s search engine, which owns this object.
    explicit Searches(QHelpEngine* engine);
    ~Searches() override;

    // Searches for `words` now, or once the search under way has finished;
    // of the words asked for meanwhile only the last are searched.
    void Search(const QString& words);
    // A search has started and not yet finished.
    bool Running() const { return running_; }

    // Ends `engine`, and its search engine with the folder of its
    // collection (`folder`) at once, or while a search runs, once that
    // search has finished; the search's result pane then leaves its window
    // to go with the search engine. The engine's reading of its contents
    // and index has ended (HelpWindow::StopBackgroundWork).
    static void End(std::unique_ptr<QHelpEngine> engine, std::unique_ptr<QTemporaryDir> folder);

    // The program ends, its event loop is over: waits, at most `limit`, for
    // every search still running to report that it has finished, and then
    // ends the search engines that waited for their search, with their
    // result panes while widgets may still go (`panes`: as the application
    // object goes, not at exit, when the program's static objects go). One
    // whose search has not reported by then is kept: its thread may still
    // run.
    static void FinishAll(std::chrono::milliseconds limit, bool panes);

private:
    void Start(const QString& words);
    void Finished();

    bool running_ = false;
    bool ended_ = false; // its engine has ended (End)
    QString next_;       // null: none
    // Kept until the search has finished, once the engine has ended.
    std::unique_ptr<QTemporaryDir> folder_;
    QPointer<QWidget> results_;
};

} // namespace help
