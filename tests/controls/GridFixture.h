#pragma once
// A property grid on the screen, filled the way the main window fills it,
// with helpers to reach its children by their control names.

#include "controls/PropertyList.h"
#include "forms/QtApp.h"
#include "platform/forms/Geometry.h"
#include "platform/forms/Line.h"
#include "platform/forms/Screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

class GridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }

    void SetUp() override {
        forms::Move(&grid, 0, 0, 4500, 4500);
        grid.show();
        grid.activateWindow();
        QApplication::setActiveWindow(&grid);
    }

    template <class T> T* Child(const QString& name) {
        T* child = grid.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    QLabel* Label(const char* base, int i) {
        return Child<QLabel>(forms::ArrayName(QString::fromLatin1(base), i));
    }
    QLabel* Name(int i) { return Label("lblName", i); }
    QLabel* Value(int i) { return Label("lblValue", i); }
    QLabel* Note(int i) { return Label("lblNote", i); }
    QLabel* TipLabel(int i) { return Label("lblTip", i); }
    forms::Line* Line(const char* base, int i) {
        return Child<forms::Line>(forms::ArrayName(QString::fromLatin1(base), i));
    }
    QLineEdit* Text() { return Child<QLineEdit>("txtValue"); }
    QToolButton* Button() { return Child<QToolButton>("cmdPopup"); }
    QListWidget* List() { return Child<QListWidget>("lstPopup"); }

    static std::shared_ptr<CXLookup> Table(std::initializer_list<const char*> items) {
        auto table = std::make_shared<CXLookup>();
        std::int32_t data = 1;
        for (const char* item : items)
            table->Add(item, data++);
        return table;
    }

    // The main window's Pending group: a heading, a list row, a text row, a
    // locked list row and a locked text row; then `more` locked rows.
    void FillPending(int more = 0) {
        grid.Clear();
        grid.AddHeading("Pending", 1);
        grid.AddRow("Boundary", boundaryValue, PropertyList::kListRow, true, boundary, "(default)",
                    13);
        grid.AddRow("Template", templateValue, PropertyList::kTextRow, true, nullptr, "", 11);
        grid.AddRow("Severity", "Normal", PropertyList::kListRow, false, severity, "", 14);
        grid.AddRow("Trace", "False", PropertyList::kTextRow, false, nullptr, "", 16);
        for (int i = 1; i <= more; ++i)
            grid.AddRow("Current " + std::to_string(i), "", PropertyList::kTextRow, false, nullptr);
        grid.ShowProperties();
    }

    // The values the two editable rows are filled with.
    vb::String boundaryValue = "vb";
    vb::String templateValue = "Standard";
    const int px = forms::TwipsPerPixelX();
    const int py = forms::TwipsPerPixelY();
    std::shared_ptr<CXLookup> boundary = Table({"None", "VB", "Firewall", "ActiveX"});
    std::shared_ptr<CXLookup> severity = Table({"Cosmetic", "Normal", "Fatal"});
    PropertyList grid;
};
