// The Qt canvas device drawn on images, colours, fonts and the Qt text measurer.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "PaintFixtures.h"
#include "qt/QtPaint.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace {

using painttest::Blank;
using painttest::BoundsOf;
using painttest::DrawOn;
using painttest::HasColor;
using painttest::PixelColor;

// Compares the core's colours, text, fonts and canvas drawing with what Qt makes of them. The font
// tests turn a TFont into a QFont with ToQFont and hold the core's own measuring against that
// font's metrics. The device tests take one path: Blank makes an image, DrawOn runs a lambda with
// a canvas on it, and single pixels are read back afterwards. This constant is the colour expected
// wherever nothing was drawn, so probes just outside a shape are compared with it.
constexpr TColor kWhite = clWhite;

TEST(QtColors, PlainValuesHaveRedInTheLowByteAndSystemColoursResolve) {
    EXPECT_EQ(qtpaint::ToQColor(clRed), QColor(255, 0, 0));
    // 15662335 is 238 * 65536 + 252 * 256 + 255: blue in the high byte, green in the middle, red
    // in the low one.
    EXPECT_EQ(qtpaint::ToQColor(15662335), QColor(255, 252, 238));
    EXPECT_EQ(qtpaint::ToQColor(clBtnFace), QColor(240, 240, 240));
    EXPECT_EQ(qtpaint::ToQColor(clWindow), QColor(255, 255, 255));
}

TEST(QtText, Windows1250TextConvertsBothWays) {
    const AnsiString text = "MINĄŁ CZAS, źle, Żółw"_a;
    const QString q = qtpaint::ToQString(text);
    // Checked against known Unicode before the way back, since two wrong conversions that cancel
    // out would pass a round trip alone.
    EXPECT_EQ(q, QString::fromUtf8("MINĄŁ CZAS, źle, Żółw"));
    EXPECT_EQ(qtpaint::FromQString(q), text);
}

TEST(QtFonts, FamiliesMapToInstalledOnes) {
    struct Case {
        const char* name;
        const char* family;
    };
    // Two spellings of Arial show that the case of the name does not matter. The Liberation and
    // DejaVu families must be installed where the test runs, because QFontInfo reports the font
    // really used.
    const Case cases[] = {{"Arial", "Liberation Sans"},          {"arial", "Liberation Sans"},
                          {"MS Sans Serif", "Liberation Sans"},  {"Verdana", "DejaVu Sans"},
                          {"Tahoma", "DejaVu Sans Condensed"},   {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"}};
    for (const Case& c : cases) {
        TFont font;
        font.SetName(c.name);
        EXPECT_EQ(qtpaint::MapFontFamily(c.name), QString(c.family)) << c.name;
        // The font engine resolves the mapped family to the installed one, not a fallback.
        EXPECT_EQ(QFontInfo(qtpaint::ToQFont(font)).family(), QString(c.family)) << c.name;
    }
}

TEST(QtFonts, SizesAreAt96DpiAndStylesCarryOver) {
    TFont font;
    font.SetName("Arial");
    // 12 points at 96 dots an inch are 12 * 96 / 72 = 16 pixels; the minus sign marks a height of
    // the letters without the cell's extra space.
    font.SetSize(12);  // height -16
    QFont q = qtpaint::ToQFont(font);
    EXPECT_EQ(q.pixelSize(), 16);
    EXPECT_FALSE(q.bold());
    font.SetStyle(TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut});
    q = qtpaint::ToQFont(font);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.strikeOut());
    // A positive height is the whole cell: ascent plus descent come out at that height.
    font.SetStyle({});
    font.SetHeight(40);
    QFontMetrics metrics(qtpaint::ToQFont(font));
    // Ascent and descent are whole numbers, so their sum may miss the 40 by one.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 40, 1);
    // The cell is taller than the letter size, so the pixel size has to be chosen below the height
    // asked for.
    EXPECT_LT(qtpaint::ToQFont(font).pixelSize(), 40);
}

TEST(QtFonts, MeasurerFollowsSizeAndWeight) {
    TFont font;
    font.SetName("Arial");
    font.SetSize(10);
    const TSize small = MeasureText(font, "GOTOWE.");
    font.SetSize(20);
    const TSize big = MeasureText(font, "GOTOWE.");
    // Twice the size should give about twice the extent; asking for more than one and a half times
    // leaves room for rounding to whole pixels.
    EXPECT_GT(big.cx, small.cx * 3 / 2);
    EXPECT_GT(big.cy, small.cy * 3 / 2);
    // Bold lower-case letters are wider (many capitals keep their width).
    const TSize regular = MeasureText(font, "trudności"_a);
    // The size stays at 20, so only the weight differs between the two measurements.
    font.SetStyle(TFontStyles{fsBold});
    const TSize bold = MeasureText(font, "trudności"_a);
    EXPECT_GT(bold.cx, regular.cx);
    // The measurer is the font engine's: advance width and ascent plus descent.
    const QFontMetrics metrics(qtpaint::ToQFont(font));
    EXPECT_EQ(bold.cx, metrics.horizontalAdvance(QString::fromUtf8("trudności")));
    EXPECT_EQ(bold.cy, metrics.ascent() + metrics.descent());
    // An empty text has no width; its height is left open here.
    EXPECT_EQ(MeasureText(font, "").cx, 0);
}

// What lets a size search end where stepping one point at a time ends: in
// the families the module fits (Arial for the cells, the feedback word, the
// captions and the result word; Verdana for the keys), a larger size never
// measures narrower or lower (hinting rounds each glyph's advance, and a
// rounding that went backwards would hide a size from the search).
TEST(QtFonts, ExtentsNeverShrinkAsTheSizeGrows) {
    const char* texts[] = {"X", "W", "ż", "i", " ", "PROSZĘ POPRAWIĆ", "GOTOWE.", "NASTĘPNE ZDANIE.", "ą ę ó", "dzi"};
    for (const char* family : {"Arial", "Verdana"}) {
        for (const TFontStyles style : {TFontStyles{}, TFontStyles{fsBold}}) {
            for (const char* utf8 : texts) {
                TFont font;
                font.SetName(family);
                font.SetStyle(style);
                TSize previous;
                // Two families, two styles, ten texts and 200 sizes make 8000 measurements.
                // Comparing each size with the one before is enough, since steps that never go
                // down cannot end lower.
                for (int size = 1; size <= 200; ++size) {
                    font.SetSize(size);
                    const TSize extent = MeasureText(font, AnsiString::FromUtf8(utf8));
                    // Equal extents pass, as neighbouring sizes may round to the same pixels.
                    // ASSERT stops at the first shrink instead of repeating it for later sizes.
                    ASSERT_GE(extent.cx, previous.cx) << family << " " << utf8 << " at " << size;
                    ASSERT_GE(extent.cy, previous.cy) << family << " " << utf8 << " at " << size;
                    previous = extent;
                }
            }
        }
    }
}

TEST(QtFonts, AutoSizedLabelTakesTheMeasuredExtent) {
    // The label has no parent and no widget; its size must follow from font and caption alone.
    TLabel label(nullptr);
    label.Font()->SetName("Arial");
    label.Font()->SetSize(14);
    label.SetCaption("Poziom trudności:"_a);
    const QFontMetrics metrics(qtpaint::ToQFont(*label.Font()));
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance(QString::fromUtf8("Poziom trudności:")));
    EXPECT_EQ(label.Height(), metrics.ascent() + metrics.descent());
    const int width = label.Width();
    // The change is made on the font object, not on the label, and the label must still measure
    // itself again.
    label.Font()->SetStyle(TFontStyles{fsBold});
    EXPECT_GT(label.Width(), width);
    label.SetCaption("A\nB");
    // The line break gives two lines, each one ascent plus descent high.
    EXPECT_EQ(label.Height(), 2 * (metrics.ascent() + metrics.descent()));
}

TEST(QtDevice, RectanglePenLiesInsideTheRectangle) {
    QImage image = Blank(50, 40);
    DrawOn(image, [](TCanvas& c) {
        c.Pen()->SetColor(clRed);
        c.Pen()->SetWidth(3);
        c.Brush()->SetColor(clBlue);
        // Right and bottom are exclusive: the shape covers x 10 to 39 and y 10 to 29. The pen of 3
        // takes x 10 to 12 and 37 to 39, y 10 to 12 and 27 to 29, which leaves 13 to 36 by 13 to
        // 26 for the brush.
        c.Rectangle(10, 10, 40, 30);
    });
    struct Probe {
        int x, y;
        TColor color;
    };
    // The probes come in pairs on either side of an edge, such as 12, 12 in the pen and 13, 13 in
    // the fill, so a shift by one pixel fails.
    const Probe probes[] = {{9, 9, kWhite},   {10, 10, clRed}, {12, 12, clRed}, {13, 13, clBlue},
                            {36, 26, clBlue}, {37, 27, clRed}, {39, 29, clRed}, {40, 30, kWhite},
                            {25, 10, clRed},  {25, 9, kWhite}, {39, 20, clRed}, {40, 20, kWhite}};
    for (const Probe& p : probes) EXPECT_EQ(PixelColor(image, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(QtDevice, ClearBrushLeavesTheBackgroundAndClearPenLeavesNoOutline) {
    QImage image = Blank(60, 30);
    DrawOn(image, [](TCanvas& c) {
        c.Pen()->SetColor(clGreen);
        c.Brush()->SetStyle(bsClear);
        c.Rectangle(0, 0, 30, 30);
        c.Pen()->SetStyle(psClear);
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clNavy);
        // Without a pen the fill takes over the outline's place and reaches the last pixel, 59,
        // 29.
        c.Rectangle(30, 0, 60, 30);
        c.Brush()->SetStyle(bsClear);
        c.FillRect(Rect(0, 0, 60, 30));  // a clear brush fills nothing
    });
    EXPECT_EQ(PixelColor(image, 0, 0), clGreen);
    EXPECT_EQ(PixelColor(image, 29, 15), clGreen);
    // Stays white only if neither the first rectangle nor the later FillRect across the whole
    // image painted with a clear brush.
    EXPECT_EQ(PixelColor(image, 15, 15), kWhite);
    EXPECT_EQ(PixelColor(image, 30, 0), clNavy);
    EXPECT_EQ(PixelColor(image, 59, 29), clNavy);
}

TEST(QtDevice, LinesLeaveOutTheirEndPoint) {
    QImage image = Blank(20, 20);
    DrawOn(image, [](TCanvas& c) {
        c.MoveTo(2, 5);
        // Colours x 2 to 7 of row 5. A chain of LineTo calls therefore relies on the next line to
        // paint the joint.
        c.LineTo(8, 5);
    });
    EXPECT_EQ(PixelColor(image, 2, 5), clBlack);
    EXPECT_EQ(PixelColor(image, 7, 5), clBlack);
    EXPECT_EQ(PixelColor(image, 8, 5), kWhite);
    // The row below must be untouched: the default pen is one pixel wide and does not bleed.
    EXPECT_EQ(PixelColor(image, 5, 6), kWhite);
}

TEST(QtDevice, EllipseFillsInsideItsOutline) {
    QImage image = Blank(60, 40);
    DrawOn(image, [](TCanvas& c) {
        c.Pen()->SetColor(clRed);
        c.Pen()->SetWidth(4);
        c.Brush()->SetColor(clLime);
        // The outline of 4 lies inside the 60 by 40 box, so 1, 20 and 30, 1 are red, while the
        // corners 1, 1 and 58, 38 are outside the curve and stay white.
        c.Ellipse(0, 0, 60, 40);
    });
    EXPECT_EQ(PixelColor(image, 30, 20), clLime);
    EXPECT_EQ(PixelColor(image, 1, 20), clRed);
    EXPECT_EQ(PixelColor(image, 30, 1), clRed);
    EXPECT_EQ(PixelColor(image, 1, 1), kWhite);
    EXPECT_EQ(PixelColor(image, 58, 38), kWhite);
}

TEST(QtDevice, TextIsDrawnInTheFontColourWithinItsExtent) {
    QImage image = Blank(200, 60);
    TSize extent;
    DrawOn(image, [&](TCanvas& c) {
        c.Font()->SetName("Arial");
        c.Font()->SetSize(24);
        c.Font()->SetStyle(TFontStyles{fsBold});
        c.Font()->SetColor(clRed);
        c.Brush()->SetStyle(bsClear);
        c.TextOut(10, 5, "HM");
        // Measured while the canvas still has the font of the first text. Only colours and brush
        // style change afterwards, so the same extent holds for the second text.
        extent = c.TextExtent("HM");
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clYellow);
        c.Font()->SetColor(clBlue);
        c.TextOut(110, 5, "HM");
    });
    const QRect red = BoundsOf(image, clRed);
    ASSERT_FALSE(red.isEmpty());
    // The bounds of all red pixels must fit in the extent placed at the text's starting point, so
    // no glyph sticks out.
    EXPECT_TRUE(QRect(10, 5, extent.cx, extent.cy).contains(red));
    // A transparent text leaves its background; an opaque one fills its extent with the brush.
    EXPECT_EQ(PixelColor(image, 10, 5), kWhite);
    EXPECT_EQ(PixelColor(image, 110, 5), clYellow);
    // The last pixel of the extent is filled and the next one to the right is not, so the
    // background is exactly as large as TextExtent says.
    EXPECT_EQ(PixelColor(image, 110 + extent.cx - 1, 5 + extent.cy - 1), clYellow);
    EXPECT_EQ(PixelColor(image, 110 + extent.cx, 5), kWhite);
    EXPECT_TRUE(HasColor(image, QRect(110, 5, extent.cx, extent.cy), clBlue));
}

TEST(QtDevice, StretchDrawScalesPixelsAndDrawKeepsTheSize) {
    TBitmap bitmap;
    RgbaImage source;
    source.width = 2;
    source.height = 2;
    // Four bytes a pixel, red, green, blue and alpha, with the top row first.
    source.pixels = {255, 0, 0, 255, 0, 255, 0, 255,  // red, green
                     0, 0, 255, 255, 0, 0, 0, 255};   // blue, black
    bitmap.SetImage(source);
    QImage image = Blank(40, 30);
    DrawOn(image, [&](TCanvas& c) {
        // Each source pixel becomes a block of 10 by 10. Pure red at 9, 9 and pure green at 10, 0
        // show that neighbouring blocks are not blended.
        c.StretchDraw(Rect(0, 0, 20, 20), &bitmap);
        // Drawn at its own size it covers only x 30 and 31, y 25 and 26, so 32, 27 stays white.
        c.Draw(30, 25, &bitmap);
    });
    EXPECT_EQ(PixelColor(image, 0, 0), clRed);
    EXPECT_EQ(PixelColor(image, 9, 9), clRed);
    // clLime is the full green of 0, 255, 0; clGreen is a darker colour and would not match.
    EXPECT_EQ(PixelColor(image, 10, 0), clLime);
    EXPECT_EQ(PixelColor(image, 19, 9), clLime);
    EXPECT_EQ(PixelColor(image, 0, 19), clBlue);
    EXPECT_EQ(PixelColor(image, 19, 19), clBlack);
    EXPECT_EQ(PixelColor(image, 20, 20), kWhite);
    EXPECT_EQ(PixelColor(image, 30, 25), clRed);
    EXPECT_EQ(PixelColor(image, 31, 26), clBlack);
    EXPECT_EQ(PixelColor(image, 32, 27), kWhite);
}

}  // namespace
