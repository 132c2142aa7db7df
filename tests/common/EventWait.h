#pragma once
// Lets the event loop run (a server's notices, timers, sockets) until `done`
// holds or `ms` have passed; whether it holds.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace testwait {

inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace testwait
