// The main of every test program that draws or measures with Qt: one GUI
// application object on the offscreen platform (unless the environment names
// another), the font engine as the text measurer, and an orderly end: the
// window system and the measurer go before the application object does.
#include <QApplication>
#include <gtest/gtest.h>

#include "qt/QtPaint.h"
#include "qt/QtBackend.h"
#include "vcl/Types.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    qtpaint::InstallTextMeasurer();
    const int result = RUN_ALL_TESTS();
    UninstallQtWindowSystem();
    SetTextMeasurer({});
    return result;
}
