// The control bar's fitting with the font engine that draws it: the sizes
// the searches find for the feedback word and the captions are those that
// stepping one point at a time, as the bar's rules read, finds; and the
// captions of the exercise's buttons lie inside their buttons, frames
// included, at every window size.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StatusFixtures.h"
#include "common/CorePrinters.h"
#include "status/UntControlPanel.h"
#include "vcl/Canvas.h"

namespace {

const AnsiString& BarPackage() {
    static const AnsiString path = WriteTempPackage("bar_qt", StatusPackageItems());
    return path;
}

std::string SizeName(TSize size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

TEST(ControlBarFonts, FeedbackWordSizeIsTheOneSteppingOnePointAtATimeFinds) {
    for (const TSize barSize : {TSize{1024, 96}, TSize{1920, 135}, TSize{1366, 40}, TSize{640, 300},
                                TSize{200, 20}, TSize{30, 12}}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(SizeName(barSize) + (bold ? " bold" : ""));
            TPanel window(nullptr);
            window.SetBounds(0, 0, barSize.cx, 800);
            auto* bar = new ControlPanel(&window, BarPackage());
            bar->SetParent(&window);
            bar->SetBounds(0, 0, barSize.cx, barSize.cy);
            bar->BuildLayout(10, true, true, 50, bold, false);
            bar->ShowFeedback(fbDobrze);

            // Up by one from 1 while the fitting text is below both limits, then one back.
            const double margin = bar->Margin();
            const int limitWidth = static_cast<int>(barSize.cx - 7 * margin * barSize.cx);
            const int limitHeight = static_cast<int>(barSize.cy - 7 * margin * barSize.cy);
            TFont font = *bar->FeedbackLabel()->Font();
            font.SetSize(1);
            auto below = [&] {
                const TSize ext = MeasureText(font, "PROSZĘ POPRAWIĆ"_a);
                return ext.cx < limitWidth && ext.cy < limitHeight;
            };
            while (below()) font.SetSize(font.Size() + 1);
            EXPECT_EQ(bar->FeedbackLabel()->Font()->Size(), font.Size() - 1);
        }
    }
}

TEST(ControlBarFonts, CaptionSizesAreThoseSteppingOnePointAtATimeFinds) {
    struct Case {
        std::vector<const char*> captions;  // nullptr: no button in that slot
        TSize box;
    };
    const Case cases[] = {
        {{"TAK", "NIE", "GOTOWE"}, {300, 80}},
        {{"TAK", nullptr, "GOTOWE", "NASTĘPNE ZDANIE"}, {140, 40}},
        {{"GOTOWE"}, {37, 11}},
        {{"W", "iii"}, {500, 20}},
        {{"NASTĘPNE"}, {0, 0}},
        {{"TAK", "NIE"}, {3, 3}},
        {{"GOTOWE", "TAK"}, {2000, 2000}},  // the buttons' own room decides
    };
    for (const Case& c : cases) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(SizeName(c.box) + " " + c.captions.front() + (bold ? " bold" : ""));
            TPanel window(nullptr);
            window.SetBounds(0, 0, 1024, 800);
            auto* bar = new ControlPanel(&window, BarPackage());
            bar->SetParent(&window);
            bar->SetBounds(0, 0, 1024, 120);
            bar->BuildLayout(10, true, true, 50, false, bold);
            std::vector<ControlButton*> buttons;
            for (const char* caption : c.captions) {
                ControlButton* button = nullptr;
                if (caption) {
                    button = new ControlButton(bar);
                    button->SetParent(bar);
                    button->SetCaption(AnsiString::FromUtf8(caption));
                    button->Canvas()->Font()->SetName("Arial");
                }
                buttons.push_back(button);
            }
            bar->FitCaptions(buttons.data(), static_cast<int>(buttons.size()), c.box.cx, c.box.cy);

            // Passes over every button, each growing by one while its caption
            // and a full stop would still be below the box and inside its
            // button at the next size, until one would not.
            TFont start;
            start.SetName("Arial");
            start.SetSize(1);
            if (bold) start.SetStyle(TFontStyles{fsBold});
            std::vector<TFont> fonts(buttons.size(), start);
            auto fitsAt = [&](std::size_t i, int size) {
                TFont font = fonts[i];
                font.SetSize(size);
                const TSize ext = MeasureText(font, buttons[i]->Caption() + ".");
                const TRect room = buttons[i]->CaptionRoom();
                return ext.cx < c.box.cx && ext.cy < c.box.cy && ext.cx <= room.Width() && ext.cy <= room.Height();
            };
            bool stop = false;
            while (!stop) {
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    if (!buttons[i]) continue;
                    if (fitsAt(i, fonts[i].Size() + 1)) fonts[i].SetSize(fonts[i].Size() + 1);
                    else stop = true;
                }
            }
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                if (!buttons[i]) continue;
                EXPECT_EQ(buttons[i]->Canvas()->Font()->Size(), fonts[i].Size()) << i;
                EXPECT_EQ(buttons[i]->Font()->Size(), 1) << i;
            }
        }
    }
}

// What a button's painting draws: its face, its frame and where its
// caption stands, measured by the font engine.
struct PaintedButton : TCanvasDevice {
    TRect face, frame, caption;
    int frameWidth = 0;
    void FillRect(const TRect& rect, const TBrush&) override { face = rect; }
    void Rectangle(const TRect& rect, const TPen& pen, const TBrush&) override {
        frame = rect;
        frameWidth = std::max(1, pen.Width());
    }
    void Ellipse(const TRect&, const TPen&, const TBrush&) override {}
    void Line(TPoint, TPoint, const TPen&) override {}
    void TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush&) override {
        const TSize extent = MeasureText(font, text);
        caption = {x, y, x + extent.cx, y + extent.cy};
    }
    void StretchDraw(const TRect&, const RgbaImage&) override {}
    TSize TextExtent(const TFont& font, const AnsiString& text) override { return MeasureText(font, text); }

    // Inside the face and inside the frame's pen.
    TRect Inner() const {
        return {std::max(face.Left, frame.Left + frameWidth), std::max(face.Top, frame.Top + frameWidth),
                std::min(face.Right, frame.Right - frameWidth), std::min(face.Bottom, frame.Bottom - frameWidth)};
    }
};

PaintedButton Paint(ControlButton& button) {
    PaintedButton device;
    button.Canvas()->SetDevice(&device);
    button.Paint();
    button.Canvas()->SetDevice(nullptr);
    return device;
}

bool Inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

std::string Text(const TRect& r) {
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ")";
}

class CaptionsAtWindowSize : public ::testing::TestWithParam<TSize> {};

// The bar as the exercise window builds it on a window of that client size:
// one eighth of its height, arrangement 10, white buttons with 3-pixel frames.
TEST_P(CaptionsAtWindowSize, EachLiesInsideItsButtonFrameIncludedAsLargeAsFits) {
    const TSize window = GetParam();
    TPanel form(nullptr);
    form.SetBounds(0, 0, window.cx, window.cy);
    auto* bar = new ControlPanel(&form, BarPackage());
    bar->SetParent(&form);
    const int barHeight = window.cy / 8;
    bar->SetBounds(0, window.cy - barHeight, window.cx, barHeight);
    bar->BuildLayout(10, true, true, 50, true, true);
    bar->ShowFeedback(fbBlank);
    bar->SetCaptionColors(clRed);
    bar->SetButtonColor(clWhite);
    bar->SetFrameWidth(3);
    bar->RestoreControls(false);

    // The box the bar fits its captions to: a TAK button's width and height.
    const TSize box{bar->Button(ckTak)->Width(), bar->Button(ckTak)->Height()};
    bool anotherSizeFits = true;
    for (const ControlClickKind kind : {ckGotowe, ckTak, ckNie}) {
        ControlButton& button = *bar->Button(kind);
        SCOPED_TRACE(button.Caption().ToUtf8());
        const PaintedButton painted = Paint(button);
        ASSERT_EQ(painted.frameWidth, 3);
        const TRect inner = painted.Inner();
        EXPECT_TRUE(Inside(painted.caption, inner))
            << "caption " << Text(painted.caption) << " in a button whose inside is " << Text(inner);

        // One size more, with the full stop's room the fitting keeps.
        TFont larger = *button.Canvas()->Font();
        larger.SetSize(larger.Size() + 1);
        const TSize next = MeasureText(larger, button.Caption() + ".");
        if (next.cx > inner.Width() || next.cy > inner.Height() || next.cx >= box.cx || next.cy >= box.cy)
            anotherSizeFits = false;
    }
    EXPECT_FALSE(anotherSizeFits) << "every caption could be one size larger";
}

// The window sizes the session's pictures and layouts are checked at, and
// smaller ones down to a bar of 30 pixels.
INSTANTIATE_TEST_SUITE_P(Windows, CaptionsAtWindowSize,
                         ::testing::Values(TSize{1024, 768}, TSize{1280, 1024}, TSize{1366, 768},
                                           TSize{1920, 1080}, TSize{800, 600}, TSize{640, 480},
                                           TSize{320, 240}),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
