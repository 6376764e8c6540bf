#pragma once
// One QApplication for a widget test executable. It is never destroyed:
// tearing Qt down among the other static objects at exit crashes.

#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
