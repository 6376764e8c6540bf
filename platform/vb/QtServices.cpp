/*
 * Implements the services on Qt Core: sleep blocks in QThread::msleep, now converts the local
 * QDateTime, and each timer is a QTimer whose timeouts go through Timer::tick.
 */
#include "platform/vb/QtServices.h"

#include "platform/vb/Ansi.h"

#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace vb {

namespace {

class QtTimer : public Timer {
public:
    QtTimer() {
        // Each timeout runs tick, which calls a copy of the handler, so the handler may delete
        // this timer.
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }

private:
    void restart() override {
        // QTimer::start begins a new period even when the timer is already active.
        if (running())
            timer_.start(interval());
        else
            timer_.stop();
    }

    QTimer timer_;
};

} // namespace

MsgBoxResult QtServices::messageBox(const String& prompt, int style, const String& title) {
    const MsgBoxResult answer = MsgBoxDefault(style);
    std::fprintf(stderr, "[%s] %s\n", ToQString(title).toLocal8Bit().constData(),
                 ToQString(prompt).toLocal8Bit().constData());
    return answer;
}

void QtServices::sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

Date QtServices::now() {
    return FromDateTime(QDateTime::currentDateTime());
}

std::unique_ptr<Timer> QtServices::createTimer() {
    return std::make_unique<QtTimer>();
}

} // namespace vb
