#include "platform/help/HelpWindow.h"

#include "platform/help/BesideDialogs.h"
#include "platform/help/ContextHelp.h"
#include "platform/help/HelpBrowser.h"
#include "platform/help/HelpPlacement.h"
#include "platform/help/Searches.h"
#include "platform/help/WindowFrame.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace help {

std::unique_ptr<HelpWindow> HelpWindow::Create(const QString& file, QWidget* owner) {
    const QFileInfo info(file);
    if (!info.isFile() || QHelpEngineCore::namespaceName(file).isEmpty()) return nullptr;
    auto cache = std::make_unique<QTemporaryDir>();
    if (!cache->isValid()) return nullptr;
    auto engine = std::make_unique<QHelpEngine>(cache->filePath(QStringLiteral("help.qhc")));
    engine->setReadOnly(false); // the collection is made here
    if (!engine->setupData() || !engine->registerDocumentation(info.absoluteFilePath()))
        return nullptr;
    return std::unique_ptr<HelpWindow>(
        new HelpWindow(file, std::move(cache), std::move(engine), owner));
}

namespace {

// A window system keeps a dialog above the window it belongs to, where a
// plain window goes behind its owner as soon as the owner is clicked.
Qt::WindowFlags FlagsFor(const QWidget* owner) {
    if (!owner) return Qt::Window;
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
}

} // namespace

HelpWindow::HelpWindow(const QString& file, std::unique_ptr<QTemporaryDir> cache,
                       std::unique_ptr<QHelpEngine> engine, QWidget* owner)
    : QWidget(owner, FlagsFor(owner)), file_(file), cache_(std::move(cache)),
      engine_(std::move(engine)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Help"));
    resize(760, 520);
    BuildPanes();
    dialogs_ = new BesideDialogs(this);
    WatchFrame(this, [this] { PlaceAgainIfFramedOtherwise(false); });

    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        if (homePending_) ShowHome();
    });
    engine_->contentModel()->createContents(QString());
    engine_->indexModel()->createIndex(QString());

    // Searches wait for the file's search index, which the engine builds
    // on a thread of its own when the first search asks for it.
    QHelpSearchEngine* search = engine_->searchEngine();
    searches_ = new Searches(engine_.get());
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { indexing_ = true; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        indexing_ = false;
        indexed_ = true;
        if (!pendingSearch_.isNull()) RunSearch();
    });
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::Searched);
}

void HelpWindow::SetOwner(QWidget* owner) {
    if (parentWidget() == owner) return;
    const bool shown = isVisible();
    const QMargins margins = FrameMargins();
    const QRect frame = geometry().marginsAdded(margins);
    stand_.reset();
    setParent(owner, FlagsFor(owner));
    if (shown) {
        PlaceFrame(frame, margins);
        show();
    }
}

void HelpWindow::Present() {
    dialogs_->Present();
}

namespace {

// A program's main window: the user sizes it, and it stands on no other
// window of the program.
bool MainWindow(QWidget* window) {
    return !FixedSize(window) && BaseWindow(window) == window;
}

// What the user clicks in `window`, whose frame is `frame`: its title bar
// and its buttons.
std::vector<QRect> Controls(const QWidget* window, const QRect& frame) {
    std::vector<QRect> controls{
        QRect(frame.topLeft(), QPoint(frame.right(), window->geometry().top() - 1))};
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->window() == window)
            controls.emplace_back(button->mapToGlobal(QPoint(0, 0)), button->size());
    return controls;
}

// `frame` moved onto `area`, no larger than it.
QRect KeptOn(const QRect& area, QRect frame) {
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

} // namespace

void HelpWindow::StandBeside(QWidget* window) {
    if (window && (window == this || !window->isVisible())) window = nullptr;
    Stand stand;
    stand.area = (window ? window->screen() : screen())->availableGeometry();
    stand.mainWindow = !window || MainWindow(window);
    if (window) {
        // The window, then the dialogs and message boxes it stands on.
        stand.keepClear.push_back(FrameOf(window));
        stand.controls = Controls(window, stand.keepClear.front());
        for (QWidget* under = BelongsTo(window); under && stand.keepClear.size() < 32;
             under = BelongsTo(under)) {
            under = under->window();
            // A dialog, a message box or a fixed window.
            if (under == this || !under->isVisible() || MainWindow(under)) break;
            stand.keepClear.push_back(FrameOf(under));
        }
    }
    // Until this window has been framed, its frame is taken to be the
    // window's it is asked from.
    if (!ownMargins_ && !Framed() && window && window->windowHandle())
        margins_ = window->windowHandle()->frameMargins();
    const QMargins margins = FrameMargins();
    const QRect frame = place_ ? *place_ : geometry().marginsAdded(margins);
    if (isVisible() && (!window || !frame.intersects(stand.keepClear.front()))) return;
    // Sized since it was last placed: by the user, or at its own size.
    if (size() != squeezed_) wanted_ = size();
    stand.at = frame.topLeft();
    Place(std::move(stand), margins);
}

QSize HelpWindow::LeastSize() const {
    return minimumSizeHint().expandedTo(minimumSize()).expandedTo(QSize(320, 240));
}

void HelpWindow::Place(Stand stand, const QMargins& margins) {
    QRect frame;
    if (!stand.keepClear.empty())
        frame = PlaceBeside(stand.area, stand.keepClear, wanted_.grownBy(margins),
                            LeastSize().grownBy(margins), stand.controls);
    // No room beside a main window: help keeps its own size where it stood,
    // or where the window manager puts a window it has never shown.
    if (stand.keepClear.empty() ||
        (stand.mainWindow && frame.intersects(stand.keepClear.front()))) {
        if (!windowHandle()) {
            resize(wanted_);
            squeezed_ = wanted_;
            stand_.reset();
            return;
        }
        frame = KeptOn(stand.area, QRect(stand.at, wanted_.grownBy(margins)));
    }
    squeezed_ = frame.marginsRemoved(margins).size();
    stand.margins = margins;
    stand_ = std::move(stand);
    PlaceFrame(frame, margins);
}

bool HelpWindow::PlaceAgainIfFramedOtherwise(bool justShown) {
    if (!Framed()) return false;
    margins_ = windowHandle()->frameMargins();
    ownMargins_ = true;
    if (!stand_ || stand_->margins == margins_) return false;
    // Sized or maximised since it was placed: the user's, it stays so.
    if (!justShown && (size() != squeezed_ || windowState() != Qt::WindowNoState)) {
        stand_.reset();
        return false;
    }
    Place(*stand_, margins_);
    return true;
}

void HelpWindow::PlaceFrame(const QRect& frame, const QMargins& margins) {
    margins_ = margins;
    setGeometry(frame.marginsRemoved(margins));
    if (!windowHandle()) winId();
    if (isVisible() && windowHandle()->isExposed()) {
        place_.reset();
        return;
    }
    place_ = frame;
    windowHandle()->installEventFilter(this);
}

QMargins HelpWindow::FrameMargins() const {
    return Framed() ? windowHandle()->frameMargins() : margins_;
}

bool HelpWindow::Framed() const {
    const QWindow* handle = windowHandle();
    return handle && isVisible() && !handle->frameMargins().isNull();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        const std::optional<QRect> place = std::exchange(place_, std::nullopt);
        if (!PlaceAgainIfFramedOtherwise(true) && place)
            setGeometry(place->marginsRemoved(FrameMargins()));
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::hideEvent(QHideEvent* event) {
    stand_.reset();
    QWidget::hideEvent(event);
}

// Maximised or restored, the window is where the user wants it.
void HelpWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) stand_.reset();
    QWidget::changeEvent(event);
}

void HelpWindow::StopBackgroundWork() {
    engine_->searchEngine()->cancelIndexing();
    // The contents and the index are read on threads the engine keeps
    // beside its models; it neither stops them nor offers to wait for them,
    // and its end frees what they read.
    QObject* models = static_cast<QObject*>(engine_->contentModel())->parent();
    for (QThread* reading : models->findChildren<QThread*>(Qt::FindDirectChildrenOnly))
        reading->wait();
}

// Every way the window ends comes here: its owner closing, another help
// file, the program ending. Nothing of the engine may still work as it
// goes: its own teardown frees what its threads still use. A search under
// way keeps the search engine until it has finished (Searches::End).
HelpWindow::~HelpWindow() {
    StopBackgroundWork();
    Searches::End(std::move(engine_), std::move(cache_));
}

void HelpWindow::BuildPanes() {
    auto* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);

    auto* indexPage = new QWidget;
    indexPage->setObjectName(QStringLiteral("indexPage"));
    indexFilter_ = new QLineEdit(indexPage);
    indexFilter_->setObjectName(QStringLiteral("indexFilter"));
    auto* index = engine_->indexWidget();
    index->setObjectName(QStringLiteral("index"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(index);
    connect(indexFilter_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { ShowPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty()) ShowPage(links.first().url);
            });

    auto* searchPage = new QWidget;
    searchPage->setObjectName(QStringLiteral("searchPage"));
    auto* query = engine_->searchEngine()->queryWidget();
    query->setObjectName(QStringLiteral("searchQuery"));
    auto* results = engine_->searchEngine()->resultWidget();
    results->setObjectName(QStringLiteral("searchResults"));
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    connect(query, &QHelpSearchQueryWidget::search, this,
            [this, query] { Search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::ShowPage);

    panes_ = new QTabWidget;
    panes_->setObjectName(QStringLiteral("panes"));
    panes_->addTab(contents, tr("Contents"));
    panes_->addTab(indexPage, tr("Index"));
    panes_->addTab(searchPage, tr("Search"));

    browser_ = new HelpBrowser(engine_.get(), nullptr);
    browser_->setObjectName(QStringLiteral("page"));

    auto* splitter = new QSplitter(this);
    splitter->addWidget(panes_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

bool HelpWindow::ShowContext(int context) {
    const QList<QHelpLink> links = engine_->documentsForIdentifier(QString::number(context));
    if (links.isEmpty()) {
        panes_->setCurrentIndex(0);
        ShowHome();
        return false;
    }
    ShowPage(links.first().url);
    return true;
}

void HelpWindow::ShowContents() {
    panes_->setCurrentIndex(0);
    if (CurrentPage().isEmpty()) ShowHome();
}

void HelpWindow::ShowIndex() {
    panes_->setCurrentIndex(1);
    indexFilter_->setFocus();
    if (CurrentPage().isEmpty()) ShowHome();
}

void HelpWindow::ShowSearch() {
    panes_->setCurrentIndex(2);
    if (CurrentPage().isEmpty()) ShowHome();
}

void HelpWindow::Search(const QString& words) {
    engine_->searchEngine()->queryWidget()->setSearchInput(words);
    pendingSearch_ = words;
    if (indexed_ && !indexing_) {
        RunSearch();
    } else if (!indexing_) {
        indexing_ = true;
        engine_->searchEngine()->scheduleIndexDocumentation();
    }
}

void HelpWindow::RunSearch() {
    searches_->Search(std::exchange(pendingSearch_, QString()));
}

QUrl HelpWindow::CurrentPage() const {
    return browser_->source();
}

void HelpWindow::ShowPage(const QUrl& url) {
    homePending_ = false;
    browser_->setSource(url);
}

// The first topic of the contents, once they are read.
void HelpWindow::ShowHome() {
    QHelpContentModel* model = engine_->contentModel();
    QHelpContentItem* first =
        model->isCreatingContents() ? nullptr : model->contentItemAt(model->index(0, 0));
    if (!first) {
        homePending_ = true;
        return;
    }
    ShowPage(first->url());
}

} // namespace help
