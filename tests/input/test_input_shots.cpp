// Pictures of the on-screen keyboard and of the five letter-cell looks, for
// review: build/screenshots/keyboard.png and letter_cells.png.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>
#include <vector>

#include "input/Kbdpanel.h"
#include "input/Lettergrid.h"
#include "qt/QtPaint.h"

namespace {

// Creates the folder with any missing parents, and does no harm when it already exists. A folder
// that can't be made shows up when the caller's save returns false.
QString ShotPath(const char* name) {
    const QString dir = QString(KW_BUILD_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name;
}

class ScreenshotTest : public ::testing::Test {
protected:
    TComponent root{nullptr};
};

TEST_F(ScreenshotTest, Keyboard960x100) {
    auto* panel = new TPanel(&root);
    panel->SetBounds(0, 0, 960, 100);
    panel->SetColor(RGB(220, 230, 240));
    TKbdPanel kb(panel, nullptr, nullptr, nullptr);
    kb.Activate();
    // Moves the selection to slot 1, so "b" has the active frame and "c", checked below, the plain
    // one.
    kb.HandleKeyDown(39);  // select "b"
    const QImage image = qtpaint::RenderTree(*panel);
    ASSERT_EQ(image.width(), 960);
    ASSERT_EQ(image.height(), 100);
    // The face colour of a key inside "c", away from its letter.
    const TShape* c = kb.Shape(2);
    // Five pixels in from the corner is past the 3 pixel frame of a key on a 960 x 100 panel.
    EXPECT_EQ(image.pixelColor(c->Left() + 5, c->Top() + 5), qtpaint::ToQColor(TKbdPanel::FaceColour));
    EXPECT_EQ(image.pixelColor(c->Left(), c->Top() + 20), qtpaint::ToQColor(TKbdPanel::FrameColour));
    const TShape* b = kb.Shape(1);
    EXPECT_EQ(image.pixelColor(b->Left(), b->Top() + 20), qtpaint::ToQColor(TKbdPanel::ActiveColour));
    // The colour checks above don't stop the test, so the picture is written even when one of them
    // fails.
    EXPECT_TRUE(image.save(ShotPath("keyboard.png")));
}

TEST_F(ScreenshotTest, LetterCellsInAllFiveLooks) {
    auto* window = new TPanel(&root);
    window->SetBounds(0, 0, 520, 120);
    window->SetColor(clWhite);
    window->SetBevelOuter(bvNone);
    std::vector<std::unique_ptr<TLetterGrid>> cells;
    const char* letters[] = {"k", "o", "t", "ź", "Ł"};
    for (unsigned char look = 0; look < 5; ++look) {
        auto cell = std::make_unique<TLetterGrid>(window);
        cell->SetSize(60);
        // Cells 60 wide stand 100 apart: the left edges run from 25 to 425, and the last cell ends
        // at 485, inside the 520 of the window.
        cell->SetLeft(25 + look * 100);
        cell->SetTop(25);
        cell->SetText(AnsiString::FromUtf8(letters[look]));
        // Needs the size and text set above, since it fits this letter to this cell.
        cell->GrowLetter();
        cell->SetState(look);
        cells.push_back(std::move(cell));
    }
    const QImage image = qtpaint::RenderTree(*window);
    ASSERT_EQ(image.width(), 520);
    // Middle of the left frame line of the wrong-look face.
    const TLetterGrid& wrong = *cells[3];
    EXPECT_EQ(image.pixelColor(wrong.Left() + 2, wrong.Top() + 35), qtpaint::ToQColor(255));
    // Cell 1 starts at 125, 25, so this reads the pixel at 155, 31: just under the top edge and
    // above the letter.
    EXPECT_EQ(image.pixelColor(cells[1]->Left() + 30, cells[1]->Top() + 6),
              qtpaint::ToQColor(TLetterGrid::DefaultFaceColour));
    EXPECT_TRUE(image.save(ShotPath("letter_cells.png")));
    // The cells are destroyed while the window they were built on still exists; the window itself
    // goes with root.
    cells.clear();
}

}  // namespace
