// The canvas core: drawing goes to the bound device with the canvas's tools;
// without a device nothing is drawn and measuring uses the text measurer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qt/QtPaint.h"
#include "vcl/Canvas.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace {

// Records every call as one line of text.
class RecordingDevice : public TCanvasDevice {
public:
    // Entries stand in call order, and TextExtent adds none, so a test can compare the whole list
    // without counting measurements.
    std::vector<std::string> calls;

    void FillRect(const TRect& r, const TBrush& b) override {
        calls.push_back("fill " + Str(r) + " " + std::to_string(b.Color()));
    }
    // Only the pen's width and the brush's style are kept here; a colour change shows up through
    // FillRect instead.
    void Rectangle(const TRect& r, const TPen& p, const TBrush& b) override {
        calls.push_back("rect " + Str(r) + " pen " + std::to_string(p.Width()) + " brush " +
                        std::to_string(b.Style()));
    }
    void Ellipse(const TRect& r, const TPen&, const TBrush&) override { calls.push_back("ellipse " + Str(r)); }
    void Line(TPoint a, TPoint b, const TPen&) override {
        calls.push_back("line " + std::to_string(a.x) + "," + std::to_string(a.y) + "-" + std::to_string(b.x) +
                        "," + std::to_string(b.y));
    }
    void TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush&) override {
        calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text + " " +
                        std::to_string(font.Size()));
    }
    void StretchDraw(const TRect& r, const RgbaImage& image) override {
        calls.push_back("image " + Str(r) + " " + std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    // Ten units a byte, against seven in the fixture's measurer, so a width tells which of the two
    // measured: "Ala" is 30 here and 21 there.
    TSize TextExtent(const TFont& font, const AnsiString& text) override {
        return {static_cast<int>(text.size()) * 10, font.Size()};
    }

private:
    // Writes the four edges, not a size: a 4x3 picture at 10,20 reads 10,20,14,23.
    static std::string Str(const TRect& r) {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
               std::to_string(r.Bottom);
    }
};

std::unique_ptr<TBitmap> Bitmap(int w, int h) {
    auto bitmap = std::make_unique<TBitmap>();
    RgbaImage image;
    image.width = w;
    image.height = h;
    // Four bytes a pixel, all 255; a 4x3 bitmap gets 48 bytes.
    image.pixels.assign(static_cast<std::size_t>(w * h * 4), 255);
    bitmap->SetImage(std::move(image));
    return bitmap;
}

// Replaces the text measurer for one test and puts Qt's back afterwards.
class CanvasCore : public testing::Test {
protected:
    void SetUp() override {
        // The function holds a pointer to this fixture, so it must not stay installed after the
        // test. Height is negated because the test gives it as a negative number: -15 measures as
        // 15.
        SetTextMeasurer([this](const TFont& font, const AnsiString& line) {
            ++measured;
            return TSize{static_cast<int>(line.size()) * 7, -font.Height()};
        });
    }
    void TearDown() override { qtpaint::InstallTextMeasurer(); }
    int measured = 0;
};

TEST_F(CanvasCore, WithoutDeviceDrawsNothingAndMeasuresWithTheMeasurer) {
    TCanvas canvas;
    canvas.Font()->SetHeight(-15);
    canvas.FillRect(Rect(0, 0, 10, 10));
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Ellipse(0, 0, 10, 10);
    canvas.RoundRect(0, 0, 10, 10, 3, 3);
    auto bitmap = Bitmap(4, 4);
    canvas.StretchDraw(Rect(0, 0, 8, 8), bitmap.get());
    canvas.Draw(1, 1, bitmap.get());
    canvas.MoveTo(3, 4);
    canvas.LineTo(9, 8);
    // The pen moves even though no line was drawn, since later LineTo calls start from it.
    EXPECT_EQ(canvas.PenPos(), Point(9, 8));
    EXPECT_EQ(canvas.TextExtent("abc"), (TSize{21, 15}));
    EXPECT_EQ(canvas.TextWidth("ab"), 14);
    EXPECT_EQ(canvas.TextHeight("ab"), 15);
    // One measurement each for TextExtent, TextWidth and TextHeight; the shapes and lines before
    // them took none.
    EXPECT_EQ(measured, 3);
    canvas.TextOut(5, 6, "abcd");
    EXPECT_EQ(canvas.PenPos(), Point(5 + 28, 6));  // behind the text
}

TEST_F(CanvasCore, BoundDeviceGetsTheCallsWithTheCanvasTools) {
    RecordingDevice device;
    TCanvas canvas;
    canvas.SetDevice(&device);
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(1, 2, 3, 4));
    canvas.Pen()->SetWidth(3);
    // The log shows the tools as they stand at the call, so the order of settings and drawing
    // matters: bsClear reaches the rectangle as style 1.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(5, 6, 7, 8);
    canvas.Ellipse(0, 0, 9, 9);
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    canvas.LineTo(4, 5);
    canvas.Font()->SetSize(12);
    canvas.TextOut(10, 20, "Ala");
    EXPECT_EQ(canvas.PenPos(), Point(10 + 30, 20));  // measured by the device
    EXPECT_EQ(canvas.TextExtent("ab"), (TSize{20, 12}));
    // With a device bound, TextOut and TextExtent both measure through it and leave the installed
    // measurer alone.
    EXPECT_EQ(measured, 0);
    const std::vector<std::string> expected = {
        "fill 1,2,3,4 " + std::to_string(clRed), "rect 5,6,7,8 pen 3 brush 1", "ellipse 0,0,9,9",
        "line 1,1-4,1", "line 4,1-4,5", "text 10,20 Ala 12"};
    EXPECT_EQ(device.calls, expected);
}

TEST_F(CanvasCore, PicturesDrawAtTheirSizeOrScaledAndEmptyOnesNotAtAll) {
    RecordingDevice device;
    TCanvas canvas;
    canvas.SetDevice(&device);
    auto bitmap = Bitmap(4, 3);
    canvas.Draw(10, 20, bitmap.get());
    canvas.StretchDraw(Rect(0, 0, 40, 30), bitmap.get());
    // No image, a null pointer and a target of zero width must each leave the log as it was.
    TBitmap empty;
    canvas.Draw(0, 0, &empty);
    canvas.Draw(0, 0, nullptr);
    canvas.StretchDraw(Rect(0, 0, 0, 10), bitmap.get());  // no area
    const std::vector<std::string> expected = {"image 10,20,14,23 4x3", "image 0,0,40,30 4x3"};
    EXPECT_EQ(device.calls, expected);
}

TEST_F(CanvasCore, RoundRectFallsBackToARectangleOnDevicesWithoutRounding) {
    RecordingDevice device;
    TCanvas canvas;
    canvas.SetDevice(&device);
    canvas.RoundRect(1, 2, 30, 40, 8, 8);
    ASSERT_EQ(device.calls.size(), 1u);
    // The bounds survive and the corner sizes of 8 are dropped; width 1 and style 0 come from
    // tools this test did not change.
    EXPECT_EQ(device.calls[0], "rect 1,2,30,40 pen 1 brush 0");
}

TEST_F(CanvasCore, EveryGraphicControlOwnsItsCanvas) {
    TGraphicControl a(nullptr), b(nullptr);
    ASSERT_NE(a.Canvas(), nullptr);
    EXPECT_NE(a.Canvas(), b.Canvas());
    EXPECT_EQ(a.Canvas()->Device(), nullptr);
    // A second call returns the same canvas, so tools set through one call are still there at the
    // next.
    EXPECT_EQ(a.Canvas(), a.Canvas());
}

}  // namespace
