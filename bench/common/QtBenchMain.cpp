// The main of every benchmark that measures or draws with Qt: one GUI
// application object on the offscreen platform (unless the environment names
// another) and the font engine as the text measurer, put back in order at
// the end.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "qt/QtPaint.h"
#include "qt/QtBackend.h"
#include "vcl/Types.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication app(argc, argv);
    qtpaint::InstallTextMeasurer();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UninstallQtWindowSystem();
    SetTextMeasurer({});
    return 0;
}
