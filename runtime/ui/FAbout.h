#pragma once
// The runtime library's About box: its picture, description, legal notice
// and warning. Every display starts from a fresh window.

class QWidget;

namespace corvane {

class FAbout {
public:
    static void Display(QWidget* over = nullptr);
};

} // namespace corvane
