// The drawing tests need a Qt application for its font engine; the offscreen
// platform lets them run without a display.
#include <QApplication>
#include <gtest/gtest.h>

#include "qt/QtPaint.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    qtpaint::InstallTextMeasurer();
    return RUN_ALL_TESTS();
}
