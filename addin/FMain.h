#pragma once
// The add-in's main window as the add-in object and the error client meet
// it. The add-in object creates one FMain per connection, calls Display on
// every click of its menu item or toolbar button and unloads it when it is
// disconnected; the error client hides the window named "FMain" to end its
// modal display, and reaches the add-in object itself through
// MStartUp::goConnect. Creating an FMain creates no window: Display loads
// it on first use.

#include <QPointer>

class Connect;

namespace forms {
class Form;
}
namespace vbide {
class VBE;
}

class FMain {
public:
    FMain();
    // Unloads the window.
    ~FMain();
    FMain(const FMain&) = delete;
    FMain& operator=(const FMain&) = delete;

    // The add-in object that opened the window.
    Connect* poConnect = nullptr;

    // Loads the window when it is not loaded (showing it only while error
    // handling is ready), else shows it again; modal over the environment,
    // it returns when the window is closed or hidden.
    void Display(vbide::VBE* VBInst, Connect* oConnect);
    // Unloads the window; the next Display loads it afresh. Safe while the
    // window is shown: it then goes once the stack has unwound.
    void Unload();
    bool Loaded() const { return !form_.isNull(); }

private:
    void Load();

    vbide::VBE* moVBInst = nullptr;
    QPointer<forms::Form> form_;
    int displaying_ = 0;
};
