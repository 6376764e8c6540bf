#include "platform/forms/CaptionFit.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Screen.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <vector>

namespace forms {
namespace {

// The height of a line of the font the forms were designed in, in twips.
constexpr int kDesignLineHeight = 195;

// Pixels a control lacks for its caption (never negative).
struct Growth {
    int width = 0;
    int height = 0;
};

Growth Lacking(int width, int height) {
    return {std::max(0, width), std::max(0, height)};
}

// The caption as drawn, the access key's "&" underlining its letter;
// wrapped within `wrapWidth` when one is given.
QSize TextSize(const QWidget* w, const QString& text, int wrapWidth = 0) {
    const QFontMetrics fm = w->fontMetrics();
    if (wrapWidth <= 0) return fm.size(Qt::TextShowMnemonic, text);
    return fm
        .boundingRect(QRect(0, 0, wrapWidth, 1 << 16), Qt::TextWordWrap | Qt::TextShowMnemonic,
                      text)
        .size();
}

// A control two lines of the design's font high or more was designed for a
// caption that wraps; a lower one for a caption on one line, which it keeps.
// (The design's lines, not the platform's: a caption designed for two lines
// wraps even where two lines of the platform's font are a little taller.)
bool WrapsByDesign(const QWidget* w) {
    return w->height() >= ToPixelsY(2 * kDesignLineHeight);
}

Growth ButtonGrowth(const QAbstractButton* b) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    QStyle* style = b->style();
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    if (radio || qobject_cast<const QCheckBox*>(b)) {
        // The caption stands right of the indicator, over the whole height.
        const int left = style
                             ->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                    : QStyle::SE_CheckBoxContents,
                                              &option, b)
                             .left();
        const int room = b->width() - left;
        if (dynamic_cast<const CheckBox*>(b) && WrapsByDesign(b)) {
            const QSize text = TextSize(b, b->text(), room);
            return Lacking(text.width() - room, text.height() - b->height());
        }
        const QSize text = TextSize(b, b->text());
        return Lacking(text.width() - room, text.height() - b->height());
    }
    QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    if (!b->icon().isNull()) room.setLeft(room.left() + b->iconSize().width() + 4);
    // A command button's caption keeps the style's margin clear of its edges.
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
    const QSize text = TextSize(b, b->text());
    return Lacking(text.width() + margin - room.width(), text.height() - room.height());
}

Growth LabelGrowth(const QLabel* label) {
    if (label->text().isEmpty()) return {};
    if (!label->wordWrap()) {
        const QSize need = label->sizeHint();
        return Lacking(need.width() - label->width(), need.height() - label->height());
    }
    int width = std::max(label->width(), label->minimumSizeHint().width());
    if (!WrapsByDesign(label)) {
        // As wide as its words in a row.
        const int frame = label->width() - label->contentsRect().width() + 2 * label->margin();
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text()) + frame);
    }
    return Lacking(width - label->width(), label->heightForWidth(width) - label->height());
}

QStyleOptionGroupBox GroupOption(const QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return option;
}

// Where a frame's contents begin below its title.
int ContentsTop(const QGroupBox* frame) {
    const QStyleOptionGroupBox option = GroupOption(frame);
    return frame->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame)
        .top();
}

Growth TitleGrowth(const QGroupBox* frame) {
    if (frame->title().isEmpty()) return {};
    const QStyleOptionGroupBox option = GroupOption(frame);
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    return Lacking(title.x() + title.width() - frame->width(), 0);
}

Growth CaptionGrowth(const QWidget* w) {
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return ButtonGrowth(button);
    if (auto* label = qobject_cast<const QLabel*>(w)) return LabelGrowth(label);
    if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        const QSize need = tabs->sizeHint();
        return Lacking(need.width() - tabs->width(), need.height() - tabs->height());
    }
    return {};
}

// A frame, or a plain panel holding controls (a page of a dialog).
bool IsContainer(const QWidget* w) {
    const QMetaObject* type = w->metaObject();
    return qobject_cast<const QGroupBox*>(w) || type == &QWidget::staticMetaObject ||
           type == &QFrame::staticMetaObject;
}

// A fitted control remembers its design and where fitting put it, so that
// fitting again starts from the design: what the form's own code placed
// since counts as the design instead.
const char* const kDesign = "corvaneDesignGeometry";
const char* const kFitted = "corvaneFittedGeometry";

void BackToDesign(QWidget* w) {
    const QVariant fitted = w->property(kFitted);
    if (fitted.isValid() && fitted.toRect() == w->geometry())
        w->setGeometry(w->property(kDesign).toRect());
}

void Remember(QWidget* w, const QRect& design, const QRect& fitted) {
    if (design == fitted) {
        if (w->property(kFitted).isValid()) w->setProperty(kFitted, QVariant());
        return;
    }
    w->setProperty(kDesign, design);
    w->setProperty(kFitted, fitted);
}

Growth Fit(QWidget* container);

struct Placed {
    QWidget* w;
    QRect was;
    Growth grow;
    int dx = 0;
    int dy = 0;
    QRect Now() const {
        return {was.x() + dx, was.y() + dy, was.width() + grow.width, was.height() + grow.height};
    }
};

bool Overlap(int a1, int a2, int b1, int b2) {
    return a1 < b2 && b1 < a2;
}

// Each control moves by as much as the controls before it (to its left, or
// above it) moved and grew: the design's gaps stay. Controls the design
// lined up at one left edge (a column of lists beside their labels) move
// by as much as the one that moves most, so the column stays one.
void Push(std::vector<Placed>& items, bool across) {
    const auto start = [across](const QRect& r) { return across ? r.left() : r.top(); };
    const auto end = [across](const QRect& r) {
        return across ? r.left() + r.width() : r.top() + r.height();
    };
    const auto side = [across](const QRect& r, int& from, int& to) {
        from = across ? r.top() : r.left();
        to = from + (across ? r.height() : r.width());
    };
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return start(items[a].was) < start(items[b].was);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        Placed& s = items[order[i]];
        int sFrom = 0, sTo = 0;
        side(s.was, sFrom, sTo);
        int& shift = across ? s.dx : s.dy;
        for (std::size_t j = 0; j < i; ++j) {
            const Placed& o = items[order[j]];
            if (o.was.isEmpty() || end(o.was) > start(s.was)) continue;
            int oFrom = 0, oTo = 0;
            side(o.was, oFrom, oTo);
            if (!Overlap(sFrom, sTo, oFrom, oTo)) continue;
            shift = std::max(shift, (across ? o.dx + o.grow.width : o.dy + o.grow.height));
        }
        if (!across) continue;
        // The column ends here: all of it takes the largest shift.
        const bool columnEnds =
            i + 1 == order.size() || start(items[order[i + 1]].was) != start(s.was);
        if (!columnEnds) continue;
        std::size_t first = i;
        while (first > 0 && start(items[order[first - 1]].was) == start(s.was))
            --first;
        int most = 0;
        for (std::size_t k = first; k <= i; ++k)
            most = std::max(most, items[order[k]].dx);
        for (std::size_t k = first; k <= i; ++k)
            items[order[k]].dx = most;
    }
}

// Fits the container's controls and returns how much it must grow to hold
// them as the design held them.
Growth Fit(QWidget* container) {
    std::vector<Placed> items;
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
        if (!child->isWindow()) BackToDesign(child);
    for (QWidget* child : children) {
        if (child->isWindow()) continue;
        Growth grow = CaptionGrowth(child);
        const auto holding = [&grow](const Growth& inner) {
            grow = {std::max(grow.width, inner.width), std::max(grow.height, inner.height)};
        };
        if (IsContainer(child)) holding(Fit(child));
        if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i)
                holding(Fit(tabs->widget(i)));
        }
        if (auto* frame = qobject_cast<const QGroupBox*>(child))
            grow.width = std::max(grow.width, TitleGrowth(frame).width);
        items.push_back({child, child->geometry(), grow});
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(container);
        frame && !frame->title().isEmpty()) {
        // The design gave the title one line of its font; the contents move
        // down by as much as the platform's title takes more, and none
        // stays on the title.
        const int top = ContentsTop(frame);
        const int lower = top - ToPixelsY(kDesignLineHeight);
        for (Placed& item : items)
            item.dy = std::max({0, lower, top - item.was.top()});
    }
    Push(items, true);
    Push(items, false);

    int wasRight = 0, wasBottom = 0, right = 0, bottom = 0;
    for (const Placed& item : items) {
        const QRect now = item.Now();
        if (now != item.was) item.w->setGeometry(now);
        Remember(item.w, item.was, now);
        wasRight = std::max(wasRight, item.was.x() + item.was.width());
        wasBottom = std::max(wasBottom, item.was.y() + item.was.height());
        right = std::max(right, now.x() + now.width());
        bottom = std::max(bottom, now.y() + now.height());
    }
    return Lacking(right - wasRight, bottom - wasBottom);
}

} // namespace

void FitCaptions(QWidget* form) {
    const bool fixed = form->minimumSize() == form->maximumSize();
    const auto size = [form, fixed](const QSize& to) {
        if (fixed)
            form->setFixedSize(to);
        else
            form->resize(to);
    };
    const QVariant fitted = form->property(kFitted);
    if (fitted.isValid() && fitted.toSize() == form->size()) size(form->property(kDesign).toSize());

    const QSize design = form->size();
    const Growth grow = Fit(form);
    const QSize now(std::max(design.width() + grow.width, TitleBarWidth(form)),
                    design.height() + grow.height);
    if (now != design) size(now);
    form->setProperty(kDesign, design);
    form->setProperty(kFitted, now);
}

// The title bar's icon and three buttons with their gaps take about nine
// lines' height of its width.
int TitleBarWidth(const QWidget* window) {
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(window->windowTitle()) + 9 * fm.height();
}

} // namespace forms
