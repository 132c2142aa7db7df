// The yardstick of tbz-host's start: a bare Qt 6 Widgets window program.
// It opens one empty window of the host window's size and closes it at the
// first turn of the event loop, as tbz-host --exit-when-ready does, so that
// bench/host/run can set the host's start against what Qt itself costs.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1100, 720);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return app.exec();
}
