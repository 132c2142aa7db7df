// The control bar's fitting with the font engine that draws it: the sizes
// the searches find for the feedback word and the captions are those that
// stepping one point at a time, as the bar's rules read, finds.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StatusFixtures.h"
#include "status/UntControlPanel.h"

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
            // and a full stop are below the box, until one is not.
            TFont start;
            start.SetName("Arial");
            start.SetSize(1);
            if (bold) start.SetStyle(TFontStyles{fsBold});
            std::vector<TFont> fonts(buttons.size(), start);
            bool stop = false;
            while (!stop) {
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    if (!buttons[i]) continue;
                    const TSize ext = MeasureText(fonts[i], buttons[i]->Caption() + ".");
                    if (ext.cx < c.box.cx && ext.cy < c.box.cy) fonts[i].SetSize(fonts[i].Size() + 1);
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

}  // namespace
