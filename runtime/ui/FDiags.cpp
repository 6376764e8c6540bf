/*
 * Implements the trace and diagnostics window behind FDiags: a top-level widget with a menu, a
 * trace pane above a splitter bar and a diagnostics pane below it. FDiags creates the window on
 * first use and creates a new one after the close box has set the unloaded flag. Window size and
 * each pane's font are read from and written to a per-user registry key, with every registry step
 * ignoring its own failure. A per-thread list of loaded windows lets a font change reach every
 * open window.
 */
#include "runtime/ui/FDiags.h"

#include "platform/com/Apartment.h"
#include "platform/forms/CaptionFit.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Screen.h"
#include "platform/registry/Registry.h"
#include "platform/vb/Ansi.h"
#include "runtime/MRegistry.h"
#include "runtime/ui/CChooseFont.h"
#include "runtime/ui/CSplit.h"
#include "runtime/ui/TextPane.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

constexpr const char* kSettingsKey = "SOFTWARE\\Mirrowen\\Corvane\\Corvane\\FDiags";
constexpr const char* kCaption = " - Corvane [Trace & Diagnostics]";
constexpr int kClientWidth = 4245;
constexpr int kClientHeight = 4320;
constexpr int kBarHeight = 45;
// 4320 * 2 / 3 - 45 = 2835 twips. With a 4320-twip client the trace pane takes 0 to 1440, the bar
// 1440 to 1485 and this pane 1485 to the bottom, so the three meet exactly.
constexpr int kDiagsDesignHeight = kClientHeight * 2 / 3 - kBarHeight;

struct Pane {
    explicit Pane(const char* n) : name(n) {}
    const char* name; // "Trace" or "Diags"
    TextPane* box = nullptr;
};

} // namespace

class DiagsWindow : public QWidget {
public:
    explicit DiagsWindow(const vb::String& componentName);
    ~DiagsWindow() override;

    bool unloaded() const { return unloaded_; }
    void Display();
    void AddDiags(const vb::String& text, bool bNew);
    void AddTrace(const vb::String& text) { Append(trace_, text); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Append(Pane& pane, const vb::String& text);
    void LoadFont(Pane& pane);
    void ChooseFont(Pane& pane);
    template <class F> void Try(F&& step) {
        try {
            step();
        } catch (...) {
            // Every step of this window ignores its own failure.
        }
    }

    // Per thread, without a thread_local destructor: that would keep the
    // runtime library loaded after its last handler is gone.
    static std::vector<DiagsWindow*>& LoadedWindows() {
        static com::ApartmentLocal<std::vector<DiagsWindow*>> windows;
        return *windows;
    }

    bool loading_ = true;
    bool unloaded_ = false;
    bool shown_ = false;
    int storedWidth_ = 0; // outer size, twips
    int storedHeight_ = 0;
    // Stays 0 when the key could not be opened; every registry call runs inside Try, so such
    // failures are ignored.
    win::HKEY key_ = 0;
    QWidget* client_;
    QWidget* picSplit_;
    Pane trace_{"Trace"};
    Pane diags_{"Diags"};
    CSplit split_;
};

DiagsWindow::DiagsWindow(const vb::String& componentName) {
    setObjectName(QStringLiteral("FDiags"));
    setWindowFlags(Qt::Window);
    // Joins the thread's list at once so a font change in another window reaches this one; the
    // destructor takes it out again.
    LoadedWindows().push_back(this);

    Try([&] {
        key_ = OpenRegKey(win::HKEY_CURRENT_USER, kSettingsKey, win::KEY_READ | win::KEY_WRITE);
    });
    setWindowTitle(vb::ToQString(componentName + kCaption));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, [this] { hide(); });
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QMenu* font = edit->addMenu(QStringLiteral("Set &Font"));
    font->setObjectName(QStringLiteral("mnuEditFont"));
    font->addAction(QStringLiteral("&Trace..."), this, [this] { ChooseFont(trace_); })
        ->setObjectName(QStringLiteral("mnuEditFontTrace"));
    font->addAction(QStringLiteral("&Diagnostics..."), this, [this] { ChooseFont(diags_); })
        ->setObjectName(QStringLiteral("mnuEditFontDiags"));

    client_ = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client_);

    for (Pane* pane : {&trace_, &diags_}) {
        pane->box = new TextPane(client_);
        pane->box->setObjectName(pane == &trace_ ? QStringLiteral("txtTrace")
                                                 : QStringLiteral("txtDiags"));
    }
    picSplit_ = new QWidget(client_);
    picSplit_->setObjectName(QStringLiteral("picSplit"));

    const int menuHeight = forms::ToTwipsY(menuBar->sizeHint().height());
    // Wide enough for its title, until the user sizes it.
    int width = std::max(kClientWidth, forms::ToTwipsX(forms::TitleBarWidth(this)));
    int height = kClientHeight + menuHeight;
    Try([&] { width = GetRegLong(key_, "Width", width); });
    Try([&] { height = GetRegLong(key_, "Height", height); });
    // Kept for showEvent, which applies the registry or default size a second time once the frame
    // is on screen.
    storedWidth_ = width;
    storedHeight_ = height;
    forms::SetOuterSize(this, width, height);
    // Activating the layout gives client_ its size now, so the ScaleWidth and ScaleHeight reads
    // below see the real client area.
    layout->activate();

    const int clientHeight = forms::ScaleHeight(client_);
    forms::Move(trace_.box, 0, 0, forms::ScaleWidth(client_), clientHeight / 3);
    forms::Move(picSplit_, 0, clientHeight / 3, forms::ScaleWidth(client_), kBarHeight);
    forms::Move(diags_.box, 0, clientHeight - kDiagsDesignHeight, forms::ScaleWidth(client_),
                kDiagsDesignHeight);
    split_.AddASide(trace_.box);
    split_.AddBSide(diags_.box);
    // Split fits the panes to the bar once: the trace pane ends at the bar's top and the diags
    // pane keeps its bottom edge, closing any gap when the client height differs from the design
    // height.
    split_.Split(picSplit_);

    LoadFont(trace_);
    LoadFont(diags_);
    // Cleared last, so resizeEvent neither moves the panes nor stores the size while the window is
    // being built.
    loading_ = false;
}

DiagsWindow::~DiagsWindow() {
    auto& windows = LoadedWindows();
    // Leaving the list before deletion keeps a later font change from reaching a destroyed window.
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (key_) Try([&] { CloseRegKey(key_); });
}

void DiagsWindow::LoadFont(Pane& pane) {
    const vb::String prefix = pane.name;
    QFont font = pane.box->font();
    Try([&] {
        // Each setting falls back to its own default separately: Lucida Console, 8 point, not
        // bold, not italic.
        font.setFamily(vb::ToQString(GetRegString(key_, prefix + " Font Face", "Lucida Console")));
    });
    Try([&] { font.setPointSize(GetRegLong(key_, prefix + " Font Size", 8)); });
    Try([&] { font.setBold(GetRegLong(key_, prefix + " Font Bold", 0) != 0); });
    Try([&] { font.setItalic(GetRegLong(key_, prefix + " Font Italic", 0) != 0); });
    pane.box->setFont(font);
}

void DiagsWindow::ChooseFont(Pane& pane) {
    QFont font = pane.box->font();
    bool chosen = false;
    Try([&] { chosen = CChooseFont::Show(this, font); });
    if (chosen) {
        pane.box->setFont(font);
        const vb::String prefix = pane.name;
        Try([&] { SetRegString(key_, prefix + " Font Face", vb::ToAnsi(font.family())); });
        // Sizes are stored as whole points, rounded to nearest, so 9.75 becomes 10. Bold and
        // italic are stored as -1 or 0, which LoadFont reads back through != 0.
        Try([&] {
            SetRegLong(key_, prefix + " Font Size",
                       static_cast<std::int32_t>(std::nearbyint(font.pointSizeF())));
        });
        Try([&] { SetRegLong(key_, prefix + " Font Bold", font.bold() ? -1 : 0); });
        Try([&] { SetRegLong(key_, prefix + " Font Italic", font.italic() ? -1 : 0); });
    }
    // Every trace window of the thread shows the same fonts.
    const QFont shared = pane.box->font();
    const bool isTrace = &pane == &trace_;
    for (DiagsWindow* w : LoadedWindows())
        (isTrace ? w->trace_ : w->diags_).box->setFont(shared);
}

void DiagsWindow::Display() {
    if (isMinimized()) showNormal();
    show();
    raise();
}

void DiagsWindow::AddDiags(const vb::String& text, bool bNew) {
    // A new report clears the old one and brings the window up, while later parts only append;
    // AddTrace appends without showing the window.
    if (bNew) {
        diags_.box->Clear();
        Display();
    }
    Append(diags_, text);
}

void DiagsWindow::Append(Pane& pane, const vb::String& text) {
    // Each entry becomes its own line through the added CR LF.
    pane.box->Append(vb::ToQString(text) + QLatin1String("\r\n"));
}

void DiagsWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (loading_ || isMinimized()) return;
    // Widths follow the client. The trace pane and the bar keep their heights, and the diags pane
    // stretches from its top to the client's bottom, never below 0.
    const int width = forms::ScaleWidth(client_);
    forms::Move(trace_.box, 0, forms::Top(trace_.box), width, forms::Height(trace_.box));
    forms::Move(picSplit_, 0, forms::Top(picSplit_), width, kBarHeight);
    const int top = forms::Top(diags_.box);
    forms::Move(diags_.box, 0, top, width, std::max(0, forms::ScaleHeight(client_) - top));
    // Saved on every resize, so the next window opens at the last size.
    Try([&] { SetRegLong(key_, "Width", forms::Width(this)); });
    Try([&] { SetRegLong(key_, "Height", forms::Height(this)); });
}

void DiagsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame's size is known only once the window is on screen.
    if (!shown_) {
        shown_ = true;
        forms::SetOuterSize(this, storedWidth_, storedHeight_);
    }
}

void DiagsWindow::closeEvent(QCloseEvent* event) {
    // The close box unloads the window; the next use loads a fresh one.
    unloaded_ = true;
    // The widget is only hidden, not deleted. The flag makes Loaded delete it and build another,
    // and makes Window return null until then.
    event->accept();
}

// The deleter is written here, where DiagsWindow is a complete type.
FDiags::FDiags() : window_(nullptr, [](DiagsWindow* w) { delete w; }) {}
FDiags::~FDiags() = default;

DiagsWindow& FDiags::Loaded() {
    if (window_ && window_->unloaded()) window_.reset();
    if (!window_) window_.reset(new DiagsWindow(ComponentName));
    return *window_;
}

void FDiags::Display() {
    Loaded().Display();
}
void FDiags::AddDiags(const vb::String& Diagnostics, bool bNew) {
    Loaded().AddDiags(Diagnostics, bNew);
}
void FDiags::AddTrace(const vb::String& Trace) {
    Loaded().AddTrace(Trace);
}

void FDiags::Hide() {
    if (window_) window_->hide();
}

QWidget* FDiags::Window() const {
    return window_ && !window_->unloaded() ? window_.get() : nullptr;
}

} // namespace corvane
