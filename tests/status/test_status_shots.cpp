// Pictures of the control bar, the training summary and the clock as the Qt
// backend draws them, written to build/screenshots for review.

#include <filesystem>
#include <memory>

#include <QImage>
#include <gtest/gtest.h>

#include "StatusFixtures.h"
#include "data/ResDatFile.h"
#include "qt/QtPaint.h"
#include "status/CClockMSz.h"
#include "status/InfoPanel.h"
#include "status/UntControlPanel.h"

namespace {

// Renders the control bar, the summary panel and the clock off screen with qtpaint::RenderTree,
// saves each picture as a PNG and compares its size or a few chosen pixels with what the drawing
// must give. The bar and the clock take their images from a temporary package written first.
// ShotPath creates the output directory when needed, and Colour turns a TColor into a form that
// can be compared with Qt's pixels.
QString ShotPath(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return QString::fromStdString((dir / (std::string(name) + ".png")).string());
}

// A TColor keeps red in its lowest byte, the reverse of Qt's order, so the channels are passed one
// by one; clRed, 0x0000FF, becomes (255, 0, 0).
QColor Colour(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(StatusShots, ControlBar) {
    const AnsiString path = WriteTempPackage("shots_bar", DrawnPackageItems());
    TPanel window(nullptr);
    window.SetBounds(0, 0, 1024, 768);
    auto* bar = new ControlPanel(&window, path);
    bar->SetParent(&window);
    bar->SetBounds(0, 0, 1024, 96);
    bar->SetInfoMode(2);
    bar->BuildLayout(10, true, true, 50, true, true);
    bar->ShowFeedback(fbBlank);
    bar->SetInfoText(1, "Kwelmor Trelvan");
    bar->SetInfoText(2, "00:04:12");
    bar->SetInfoText(3, "00:25:48");
    bar->SetInfoText(4, "3");
    bar->SetInfoText(5, "7");
    bar->SetInfoText(6, "2");
    bar->SetCaptionColors(clRed);
    bar->SetButtonColor(clWhite);
    bar->SetFrameWidth(3);
    bar->RestoreControls(false);
    bar->SetClockPosition(0.4f);

    const QImage image = qtpaint::RenderTree(*bar);
    ASSERT_EQ(image.width(), 1024);
    ASSERT_EQ(image.height(), 96);
    EXPECT_TRUE(image.save(ShotPath("control_bar")));
    ControlButton* gotowe = bar->Button(ckGotowe);
    // The picture starts at the bar's corner, so a button's Left and Top serve as pixel positions.
    // This point lies 8 and 12 pixels in, past the 3-pixel frame; the next one, 1 pixel in, falls
    // on the frame.
    EXPECT_EQ(image.pixelColor(gotowe->Left() + 8, gotowe->Top() + 12).rgb(), Colour(clWhite).rgb());
    EXPECT_EQ(image.pixelColor(gotowe->Left() + 1, gotowe->Top() + 40).rgb(), Colour(clBlack).rgb())
        << "the frame";
    EXPECT_EQ(image.pixelColor(300, 50).rgb(), Colour(13871749).rgb()) << "the bar between its controls";

    // The feedback word over a blank bar.
    bar->ShowFeedback(fbPrawidlowe);
    const QImage word = qtpaint::RenderTree(*bar);
    EXPECT_TRUE(word.save(ShotPath("control_bar_feedback")));
    const TLabel* label = bar->FeedbackLabel();
    EXPECT_GT(label->Width(), 500);
}

TEST(StatusShots, Summary) {
    InfoPanel panel(nullptr);
    TRN_RESULTS results;
    results.DateTime = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0);
    // A time is a fraction of a day, and a day has 864000 tenths of a second, so 7540 stands for
    // 754 seconds, or 12 minutes 34 seconds.
    results.CzasPracy = 7540 / 864000.0;
    results.Correct = 8;
    results.Incorrect = 3;
    results.TimeExp = 1;
    // Must equal the three counts above: 8 + 3 + 1 = 12.
    results.Total = 12;
    results.LevelStart = 2;
    results.LevelStop = 4;
    results.Replays = 5;
    results.CorrectionsAvg = 1;
    panel.ShowSummary(results, EncodeTime(0, 30, 0, 0));
    const QImage image = qtpaint::RenderTree(panel);
    ASSERT_EQ(image.width(), 457);
    ASSERT_EQ(image.height(), 230);
    EXPECT_TRUE(image.save(ShotPath("summary")));
    // With the real font engine the values took the size of their text.
    EXPECT_GT(panel.ValueLabel(InfoPanel::vDate)->Width(), 28);
}

TEST(StatusShots, Clock) {
    // Declared before the host, so it is destroyed after the host and the clock the host owns,
    // which was given a pointer to it.
    RESDATFILE package(WriteTempPackage("shots_clock", DrawnPackageItems()));
    TPanel host(nullptr);
    host.SetColor(13871749);
    CClock* clock = new CClock(&host, &package);
    clock->SetSize(192);
    clock->SetPosition(0.6f);
    const QImage image = qtpaint::RenderTree(*clock);
    ASSERT_EQ(image.width(), 192);
    EXPECT_TRUE(image.save(ShotPath("clock")));
    // Step 36: the time spent covers the left half and reaches past six into
    // the lower right quarter; the upper right is still untouched.
    const QRgb spent = QColor(0xE0, 0x48, 0x48).rgb(), face = QColor(0xFF, 0xFC, 0xEE).rgb();
    EXPECT_EQ(image.pixelColor(60, 60).rgb(), spent);
    EXPECT_EQ(image.pixelColor(60, 125).rgb(), spent);
    // 36 of 60 steps make 216 degrees, 36 of them past the six. From the centre (96, 96) this
    // point lies about 15 degrees past it, so it is covered; (130, 130) lies at 45 degrees and is
    // not.
    EXPECT_EQ(image.pixelColor(110, 150).rgb(), spent);
    EXPECT_EQ(image.pixelColor(130, 130).rgb(), face);
    EXPECT_EQ(image.pixelColor(130, 60).rgb(), face);
}

}  // namespace
