// Pictures of the bundled package for review, written to build/screenshots:
// contact sheets of the answer pictures with their names, and the clock on
// the control bar's colour at steps 0, 15, 30, 45 and 60 beside the
// loudspeaker.  The clock's eight layers, as the package holds them, put
// together exactly the face the generator drew for every step.  The emoji
// painter draws one to three emoji on white and refuses a text that is not
// one emoji of its font.

#include <gtest/gtest.h>

#include "SamplePackage.h"

#include <filesystem>
#include <set>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "MaterialErrors.h"
#include "faces/ClockFace.h"
#include "pictures/EmojiPicture.h"
#include "image/RgbaImage.h"
#include "pictures/EmojiTable.h"
#include "qt/QtPaint.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"
#include "vcl/ExtCtrls.h"

namespace {

// Checks drawn pictures by reading their pixels, and leaves PNG files for a person to look at.
// Entries of the package that SamplePackage::Get returns pass through Decoded, which picks a
// decoder by the name's ending and hands the result to ToQImage, so the clock-layer and
// contact-sheet tests work on plain QImages. DrawnShare reduces a rectangle to a fraction, which
// lets the painter tests ask whether something stands in a place without fixing its exact pixels.
// The two tests that call ShotPath write files; the others compare in memory.
constexpr TColor kBarColour = 13871749;  // the control bar's

// Makes the folder on demand, so the tests can run alone or in any order. `name` comes without its
// extension, and a later run overwrites the picture of the same name.
std::filesystem::path ShotPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(KW_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

// The OR with 0xFF000000 fills the top byte, which Format_RGB32 expects to be 0xFF.
QImage ToQImage(const RgbaImage& image) {
    QImage q(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) q.setPixel(x, y, 0xFF000000u | image.PixelRgb(x, y));
    return q;
}

// A name the package does not have gives a null image, not a failure, so the caller must notice:
// the contact sheet asserts on it, while the clock test would paint nothing for that layer and
// rely on its comparison.
QImage Decoded(const AnsiString& name) {
    SamplePackage& s = SamplePackage::Get();
    const int index = s.package.FindEntry(name);
    if (index < 0) return {};
    const std::vector<std::uint8_t> bytes = s.package.ReadEntry(index);
    return ToQImage(name.ends_with(".jpg") ? DecodeJpeg(bytes.data(), bytes.size())
                                           : DecodeBmp(bytes.data(), bytes.size()));
}

// The share of the pixels of `area` that are not white.
double DrawnShare(const QImage& image, const QRect& area) {
    int drawn = 0;
    // QRect::bottom() and right() are the last row and column inside the area, hence <=. QRect(60,
    // 60, 80, 80) is read from 60 to 139 both ways, 6400 pixels, the same number the return
    // divides by.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) drawn += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return static_cast<double>(drawn) / (area.width() * area.height());
}

TEST(EmojiPainterDraws, OneToThreeEmojiOnWhiteWhereTheyAreRead) {
    EmojiPainter painter;
    struct Layout {
        std::vector<std::string> emoji;
        std::vector<QRect> cells;  // where each emoji stands, at side 200
    };
    // One emoji stands in the middle, two on the falling diagonal, three as one above two. The
    // cells are tied to side 200, so another side needs other rectangles.
    const Layout layouts[] = {
        {{"🐱"}, {QRect(60, 60, 80, 80)}},
        {{"🐱", "🐶"}, {QRect(30, 30, 50, 50), QRect(120, 120, 50, 50)}},
        {{"🐱", "🐶", "🦊"}, {QRect(80, 20, 40, 40), QRect(20, 130, 40, 40), QRect(140, 130, 40, 40)}},
    };
    for (const Layout& l : layouts) {
        const QImage picture = painter.Draw(l.emoji, 200);
        ASSERT_EQ(picture.size(), QSize(200, 200));
        // The upper corners lie outside the cells of all three layouts and must keep the white
        // ground.
        EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(picture.pixel(199, 0) & 0xFFFFFF, 0xFFFFFFu);
        for (const QRect& cell : l.cells)
            EXPECT_GT(DrawnShare(picture, cell), 0.5) << l.emoji.size() << " emoji, cell at " << cell.x() << "," << cell.y();
    }
    // This emoji is several code points held together by a zero-width joiner, so it also shows
    // that one glyph is what counts, not one code point.
    EXPECT_TRUE(painter.Draw({"🧑‍🚒"}, 64) == painter.Draw({"🧑‍🚒"}, 64)) << "the same emoji draw the same";
}

TEST(EmojiPainterDraws, RefusesWhatIsNotOneEmojiOfItsFont) {
    EmojiPainter painter;
    // Both emoji can be drawn singly, as the test above does; what is refused is that they share
    // one string.
    ExpectRefused([&] { painter.Draw({"🐱🐶"}, 64); }, "several glyphs");
    ExpectRefused([&] { painter.Draw({"A"}, 64); }, "no character U+41");
    // The vector's type is spelled out because an empty pair of braces would not say whether
    // strings or pictograms are meant. Zero here and four below are the counts just outside the
    // accepted range.
    ExpectRefused([&] { painter.Draw(std::vector<Pictogram>{}, 64); }, "one to three emoji");
    ExpectRefused([&] { painter.Draw({"🐱", "🐱", "🐱", "🐱"}, 64); }, "one to three emoji");
}

TEST(EmojiPainterDraws, OpenMojiPictogramsFromTheirSvgFilesBesideNotoEmoji) {
    EmojiPainter painter(std::filesystem::path(KW_OPENMOJI_DIR) / "color" / "svg");
    // The armchair, one of OpenMoji's own, and a cat from each set.
    const QImage armchair = painter.Draw({{PictureSet::OpenMoji, "E141"}}, 200);
    ASSERT_EQ(armchair.size(), QSize(200, 200));
    EXPECT_GT(DrawnShare(armchair, QRect(60, 60, 80, 80)), 0.3);
    EXPECT_EQ(armchair.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    // One picture mixes the sets: OpenMoji is named by its code, Noto by the emoji itself. The
    // cells are those of the two-emoji layout above.
    const QImage two = painter.Draw({{PictureSet::OpenMoji, "1F431"}, {PictureSet::Noto, "🐱"}}, 200);
    EXPECT_GT(DrawnShare(two, QRect(30, 30, 50, 50)), 0.3);
    EXPECT_GT(DrawnShare(two, QRect(120, 120, 50, 50)), 0.3);
    EXPECT_FALSE(painter.Draw({{PictureSet::OpenMoji, "1F431"}}, 64) == painter.Draw({"🐱"}, 64))
        << "the two sets draw differently";
    ExpectRefused([&] { painter.Draw({{PictureSet::OpenMoji, "E0FFFF"}}, 64); }, "OpenMoji has no");
    // Construction without a folder succeeds, as the Noto tests need; the refusal comes only when
    // an OpenMoji picture is asked for.
    EmojiPainter withoutOpenMoji;
    ExpectRefused([&] { withoutOpenMoji.Draw({{PictureSet::OpenMoji, "E141"}}, 64); }, "no OpenMoji folder");
}

TEST(SampleShots, ClockLayersPutTogetherOneCleanFaceAtEveryStep) {
    for (int step = 0; step <= CClock::LastStep; ++step) {
        QImage composed(kClockSide, kClockSide, QImage::Format_RGB32);
        // Magenta marks the gaps: a pixel that no layer covers keeps it and breaks the equality
        // with the drawn face.
        composed.fill(Qt::magenta);
        {
            // The inner block ends the painter before `composed` is compared. Layers go on in
            // index order, so a later one covers an earlier one where they overlap.
            QPainter painter(&composed);
            for (int layer = 0; layer < CClock::LayerCount; ++layer) {
                const TRect r = CClock::LayerPixels(layer, kClockSide);
                painter.drawImage(r.Left, r.Top, Decoded(CClock::PictureName(layer, step)));
            }
        }
        // QImage's == is false for images of different formats, so the drawn face is converted to
        // the format of `composed` first.
        EXPECT_TRUE(composed == DrawClock(step).convertToFormat(QImage::Format_RGB32))
            << "step " << step << ": the layers do not make the drawn face";
    }
}

TEST(SampleShots, ClockAtFiveStepsBesideTheLoudspeaker) {
    SamplePackage& s = SamplePackage::Get();
    constexpr int side = 160, gap = 16;
    const int steps[] = {0, 15, 30, 45, 60};
    TPanel bar(nullptr);
    bar.SetColor(kBarColour);
    // Six slots, five clocks and the loudspeaker: 16 + 6 * 176 = 1072 wide and 160 + 32 = 192
    // high. The clocks start at 16, 192, 368, 544 and 720, the loudspeaker at 896.
    bar.SetBounds(0, 0, gap + 6 * (side + gap), side + 2 * gap);
    std::vector<CClock*> clocks;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        auto* clock = new CClock(&bar, &s.package);
        clock->SetSize(side);
        clock->SetLeft(gap + static_cast<int>(i) * (side + gap));
        clock->SetTop(gap);
        clock->SetPosition(static_cast<float>(steps[i]) / CClock::LastStep);
        // The position is a float fraction, so this makes sure it comes back as the intended step
        // before the picture is judged by it.
        ASSERT_EQ(clock->Step(), steps[i]);
        clocks.push_back(clock);
    }
    auto* speaker = new TImage(&bar);
    // The constructor argument names the owner; in the VCL a control is shown only within its
    // parent, which is set separately.
    speaker->SetParent(&bar);
    speaker->SetStretch(true);
    speaker->SetBounds(gap + 5 * (side + gap), gap, side, side);
    ASSERT_EQ(s.package.LoadBitmap(ControlPanel::SpeakerPicture(), speaker->Picture(), false), 1);

    const QImage image = qtpaint::RenderTree(bar);
    ASSERT_TRUE(image.save(QString::fromStdString(ShotPath("sample_clock_steps").string())));

    // Points in each quarter of the dial (upper left, lower left, lower right,
    // upper right: the order the time runs out in) and whether they are spent.
    const QRgb dial = QColor(255, 255, 255).rgb();
    // The offsets are 26 pixels sideways and 16 up or down from the clock's centre. For the first
    // clock, centred at (96, 96), quarter 0 is read at (70, 80). Anything but pure white counts as
    // spent.
    auto spent = [&](std::size_t clock, int quarter) {
        const int cx = clocks[clock]->Left() + side / 2, cy = clocks[clock]->Top() + side / 2;
        const int dx[] = {-side / 6, -side / 6, side / 6, side / 6};
        const int dy[] = {-side / 10, side / 10, side / 10, -side / 10};
        return image.pixel(cx + dx[quarter], cy + dy[quarter]) != dial;
    };
    // At step 30 the quotient is 2, so quarters 0 and 1, the left half, must be spent and the
    // other two white. Step 0 expects none and step 60 all four.
    for (std::size_t i = 0; i < std::size(steps); ++i)
        for (int quarter = 0; quarter < 4; ++quarter)
            EXPECT_EQ(spent(i, quarter), quarter < steps[i] / 15) << "step " << steps[i] << " quarter " << quarter;
}

// Contact sheets: every answer picture once, with its name, a few dozen a page.
TEST(SampleShots, AnswerPicturesWithTheirNames) {
    SamplePackage& s = SamplePackage::Get();
    // `seen` only filters repeats; `names` keeps the order of first appearance, which the sheets
    // follow.
    std::vector<AnsiString> names;
    std::set<AnsiString> seen;
    for (const AnsiString& name : s.pictures)
        if (seen.insert(name).second) names.push_back(name);
    ASSERT_FALSE(names.empty());

    constexpr int columns = 8, rows = 6, cellWidth = 150, cellHeight = 162, picture = 120;
    QFont font(qtpaint::MapFontFamily("Arial"));
    font.setPixelSize(11);
    const std::size_t perPage = columns * rows;
    // With 48 names a page, 100 names give sheets of 48, 48 and 4. Exactly 48 names give one
    // sheet, with no empty one after it.
    for (std::size_t page = 0; page * perPage < names.size(); ++page) {
        QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
        sheet.fill(QColor(230, 230, 230));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(font);
        for (std::size_t i = page * perPage; i < std::min(names.size(), (page + 1) * perPage); ++i) {
            // `at` restarts on each page: name 58 is place 10 on the second sheet, so column 2,
            // row 1, at x 300 and y 162.
            const int at = static_cast<int>(i - page * perPage);
            const int x = (at % columns) * cellWidth, y = (at / columns) * cellHeight;
            const QImage shown = Decoded(names[i]);
            ASSERT_FALSE(shown.isNull()) << names[i].ToUtf8();
            painter.drawImage(QRect(x + (cellWidth - picture) / 2, y + 4, picture, picture), shown);
            QString caption = QString::fromStdString(PictureKey(names[i]).ToUtf8());
            // Spaces give the word wrap places to break a long name within the narrow caption.
            caption.replace('_', ' ');
            painter.drawText(QRect(x + 2, y + picture + 8, cellWidth - 4, cellHeight - picture - 8),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
        }
        // Painting has to be finished before the sheet is saved; the painter would otherwise stay
        // active until the end of the loop body.
        painter.end();
        EXPECT_TRUE(sheet.save(QString::fromStdString(ShotPath("sample_pictures_" + std::to_string(page + 1)).string())));
    }
}

}  // namespace
