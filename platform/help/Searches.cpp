#include "platform/help/Searches.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

namespace help {
namespace {

// Every one there is, for the program's end (FinishAll).
std::vector<Searches*>& All() {
    static auto* all = new std::vector<Searches*>;
    return *all;
}

bool AnyRunning() {
    return std::any_of(All().begin(), All().end(), [](const Searches* s) { return s->Running(); });
}

} // namespace

Searches::Searches(QHelpEngine* engine) : QObject(engine->searchEngine()) {
    All().push_back(this);
    connect(engine->searchEngine(), &QHelpSearchEngine::searchingFinished, this,
            &Searches::Finished);
}

Searches::~Searches() {
    std::erase(All(), this);
}

void Searches::Search(const QString& words) {
    if (running_)
        next_ = words;
    else
        Start(words);
}

void Searches::Start(const QString& words) {
    running_ = true;
    static_cast<QHelpSearchEngine*>(parent())->search(words);
}

void Searches::Finished() {
    running_ = false;
    if (ended_) {
        // Its thread may still be leaving the search it reported: the
        // search engine waits for that as it goes.
        parent()->deleteLater();
        if (results_) results_->deleteLater();
    } else if (!next_.isNull()) {
        Start(std::exchange(next_, QString()));
    }
}

void Searches::End(std::unique_ptr<QHelpEngine> engine, std::unique_ptr<QTemporaryDir> folder) {
    QHelpSearchEngine* search = engine->searchEngine();
    auto* searches = search->findChild<Searches*>(QString(), Qt::FindDirectChildrenOnly);
    if (!searches || !searches->running_) {
        delete search; // waits for its indexing, cancelled by now
        engine.reset();
        folder.reset();
        return;
    }
    // The search engine stays until its search has finished. The engine,
    // its parent, goes now: the threads read the collection's files on
    // their own, never the engine. The search's result pane deletes the
    // search engine as it goes, so it leaves its window and goes with it.
    // The folder goes with the search engine's children, after the search
    // engine has waited for its threads.
    searches->results_ = search->resultWidget();
    searches->results_->setParent(nullptr);
    search->setParent(nullptr);
    engine.reset();
    searches->folder_ = std::move(folder);
    searches->ended_ = true;
    searches->next_ = QString();
}

void Searches::FinishAll(std::chrono::milliseconds limit, bool panes) {
    const QDeadlineTimer deadline(limit);
    while (AnyRunning() && !deadline.hasExpired()) {
        // A search's end comes as a call its thread queues for this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (AnyRunning()) QThread::msleep(1);
    }
    const std::vector<Searches*> all = All();
    for (Searches* searches : all) {
        if (!searches->ended_ || searches->running_) continue;
        // What Finished left to go later goes now: no event loop runs
        // again. The pane deletes the search engine as it goes, and this
        // with it.
        const QPointer<QObject> search = searches->parent();
        if (panes) delete searches->results_.data();
        delete search.data();
    }
}

} // namespace help
