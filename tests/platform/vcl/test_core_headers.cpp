// Every core header of the class library, included with no Qt on the include
// path and checked for traces of Qt.
#include "vcl/Buttons.h"
#include "vcl/Canvas.h"
#include "vcl/ComCtrls.h"
#include "vcl/ComponentRef.h"
#include "vcl/ControlDump.h"
#include "vcl/Components.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FontFit.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/Looks.h"
#include "vcl/ModalLoop.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"
#include "vcl/TextExtentCache.h"
#include "vcl/Types.h"
#include "vcl/WindowSystem.h"
#include "sys/Classes.h"
#include "sys/SysUtils.h"
#include "win/WinApi.h"
#include "image/RgbaImage.h"
// The backend's entry point is no core header, but a program includes it
// without Qt on its path (the backend keeps Qt to itself).
#include "qt/QtBackend.h"

#include <gtest/gtest.h>

#if defined(QT_VERSION) || defined(QT_CORE_LIB) || defined(QT_WIDGETS_LIB) || __has_include(<QtCore/qglobal.h>)
#error "the core of the class library must build without Qt"
#endif

TEST(CoreHeaders, ColourValuesAreTheLibraryOnes) {
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(clBlue, 0xFF0000);
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(clInfoBk), 0x80000018u);
    EXPECT_EQ(static_cast<std::uint32_t>(clWindow), 0x80000005u);
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(255, 255, 225));
    EXPECT_EQ(ColorToRGB(13871749), 13871749);
    EXPECT_EQ(GetGValue(13871749), 170);
}
