#pragma once
// One QApplication for a widget test executable, created before any test runs.

#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
