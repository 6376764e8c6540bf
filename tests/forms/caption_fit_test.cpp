// Captions fitted to the platform's font as a form shows: what grows, what
// makes room for it and what is left alone.

#include "forms/QtApp.h"
#include "platform/forms/CaptionFit.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "support/CaptionCheck.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CaptionFitTest : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Pixels the caption of an option button needs right of its indicator.
    static int RadioTextLeft(QRadioButton* b) {
        QStyleOptionButton option;
        option.initFrom(b);
        return b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).left();
    }
    static int Line(const QWidget* w) { return w->fontMetrics().height(); }
};

TEST_F(CaptionFitTest, AGrownControlPushesWhatLiesRightOfAndBelowItAndTheFormGrows) {
    forms::Form form("FTest");
    form.setFixedSize(300, 200);
    auto* option = new QRadioButton("A caption much wider than its control", &form);
    option->setGeometry(10, 10, 60, 13); // both too narrow and too low for the font
    auto* right = new QPushButton("OK", &form);
    right->setGeometry(80, 5, 80, 24);
    auto* below = new QLabel("Below", &form);
    below->setGeometry(10, 40, 100, 20);
    auto* aside = new QWidget(&form); // neither right of nor below it
    aside->setGeometry(120, 30, 30, 8);

    form.show();
    const int need = RadioTextLeft(option) +
                     option->fontMetrics().size(Qt::TextShowMnemonic, option->text()).width();
    const int dw = need - 60, dh = Line(option) - 13;
    ASSERT_GT(dh, 0) << "the font is no taller than the design's";
    EXPECT_EQ(option->geometry(), QRect(10, 10, need, Line(option)));
    EXPECT_EQ(right->geometry(), QRect(80 + dw, 5, 80, 24)); // the gap of 10 stays
    EXPECT_EQ(below->geometry(), QRect(10, 40 + dh, 100, 20));
    EXPECT_EQ(aside->geometry(), QRect(120, 30, 30, 8));
    // The rightmost and lowest controls moved by as much as the option
    // grew; the fixed form grew by as much.
    EXPECT_EQ(form.size(), QSize(300 + dw, 200 + dh));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    // Shown again, everything fits: nothing moves.
    form.hide();
    const QRect was = right->geometry();
    form.show();
    EXPECT_EQ(right->geometry(), was);
    EXPECT_EQ(form.size(), QSize(300 + dw, 200 + dh));
}

TEST_F(CaptionFitTest, AFramesContentsStandBelowItsTitleAndTheFrameGrowsToHoldThem) {
    forms::Form form("FTest");
    form.resize(400, 300);
    auto* frame = new QGroupBox("Procedures Like", &form);
    frame->setGeometry(10, 10, 300, 36);
    auto* box = new QLabel("pattern", frame);
    box->setGeometry(8, 14, 200, 19); // on the title
    auto* next = new QPushButton("OK", &form);
    next->setGeometry(10, 60, 80, 24);

    form.show();
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    const int top =
        frame->style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame)
            .top();
    EXPECT_GE(box->y(), top);
    const int shift = box->y() - 14;
    EXPECT_EQ(frame->height(), 36 + shift);
    EXPECT_EQ(next->y(), 60 + shift);
    EXPECT_EQ(form.height(), 300 + shift);

    // Shown again the same: whether the form's code placed the box again
    // where its design has it or left it where fitting put it.
    for (const bool placedAgain : {false, true}) {
        SCOPED_TRACE(placedAgain ? "placed again" : "left");
        form.hide();
        if (placedAgain) box->setGeometry(8, 14, 200, 19);
        form.show();
        EXPECT_EQ(box->y(), 14 + shift);
        EXPECT_EQ(frame->height(), 36 + shift);
        EXPECT_EQ(next->y(), 60 + shift);
        EXPECT_EQ(form.height(), 300 + shift);
    }
}

TEST_F(CaptionFitTest, AWrappingCaptionKeepsItsWidthOnlyWhereTheDesignHeldMoreThanOneLine) {
    const QString question = "Do you want the expert to suggest values based on an analysis?";
    const auto wrappingLabel = [](const QString& text, QWidget* parent) -> QWidget* {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        return label;
    };
    const auto checkBox = [](const QString& text, QWidget* parent) -> QWidget* {
        return new forms::CheckBox(text, parent, "chkQuestion");
    };
    const struct {
        const char* what;
        std::function<QWidget*(const QString&, QWidget*)> make;
        int lines;      // the design's height, in lines of the font
        int taller = 0; // pixels the platform's font is taller than the design's
    } cases[] = {
        {"a check box of two lines", checkBox, 2},
        {"a check box of one line", checkBox, 1},
        {"a label of two lines", wrappingLabel, 2},
        {"a label of one line", wrappingLabel, 1},
        // Two lines of the design's font (13 pixels at 96 dpi, 195 twips),
        // though not two of the platform's.
        {"a check box of two lines in a taller font", checkBox, 2, 4},
        {"a label of two lines in a taller font", wrappingLabel, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        form.resize(900, 300);
        QWidget* control = c.make(question, &form);
        int height = c.lines * Line(&form) + 2;
        if (c.taller) {
            QFont font = control->font();
            font.setPixelSize(13 + c.taller);
            control->setFont(font);
            height = 2 * forms::ToPixelsY(195) + 2;
            ASSERT_LT(height, 2 * Line(control)) << "the font is not taller";
        }
        control->setGeometry(10, 10, 200, height);
        forms::FitCaptions(&form);
        if (c.lines > 1) {
            EXPECT_EQ(control->width(), 200);
            EXPECT_GT(control->height(), height); // three lines or more
        } else {
            EXPECT_GT(control->width(), 200);
            EXPECT_EQ(control->height(), height);
        }
    }
}

// Controls the design lined up in a column (lists beside labels of
// different lengths) stay in one column: each moves as far as the one
// whose label grew most.
TEST_F(CaptionFitTest, AColumnOfControlsStaysOneColumn) {
    QWidget form;
    form.resize(400, 200);
    const char* captions[] = {"&Template", "&Severity", "&Retry"};
    std::vector<QWidget*> lists;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(captions[i], &form);
        label->setGeometry(10, 10 + 30 * i, 20, 17); // too narrow for each
        auto* list = new QComboBox(&form);
        list->setGeometry(40, 8 + 30 * i, 100, 21);
        lists.push_back(list);
    }
    auto* beside = new QPushButton("OK", &form); // right of the column
    beside->setGeometry(150, 8, 60, 21);
    forms::FitCaptions(&form);
    int widest = 0;
    for (QLabel* label : form.findChildren<QLabel*>())
        widest = std::max(widest, label->sizeHint().width());
    for (QWidget* list : lists)
        EXPECT_EQ(list->x(), 10 + widest + 10);  // the widest label's gap of 10 stays
    EXPECT_EQ(beside->x(), lists[0]->x() + 110); // the gap of 10 stays
}

TEST_F(CaptionFitTest, AFormIsWideEnoughForItsTitleUnlessItLaysItselfOut) {
    const QString title = "Copy Suggested to Pending";
    forms::Form dialog("FTitled");
    dialog.setWindowTitle(title);
    dialog.resize(100, 100);
    dialog.show();
    EXPECT_EQ(dialog.width(), forms::TitleBarWidth(&dialog));
    testing_support::ExpectWholeTitle(&dialog);

    forms::Form window("FMain");
    window.setWindowTitle(title);
    window.SetLaysOutItself(true);
    window.resize(100, 100);
    auto* label = new QLabel("A caption wider than its label", &window);
    label->setGeometry(0, 0, 20, 5);
    window.show();
    EXPECT_EQ(window.size(), QSize(100, 100));
    EXPECT_EQ(label->geometry(), QRect(0, 0, 20, 5));
}

} // namespace
