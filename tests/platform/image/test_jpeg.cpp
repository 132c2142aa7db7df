/*
 * Checks DecodeJpeg against pictures compressed on the spot. Most start from one 16x16 image of
 * four solid quadrants, encoded as RGB, greyscale or CMYK, baseline or progressive. Good files are
 * compared at the quadrant centres within a tolerance, as JPEG is lossy. Damaged ones are cut
 * short or given a false size in their frame header, and must raise EJPEG; where the reason
 * matters, the test also searches the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageFixtures.h"
#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

namespace {

// A 16x16 picture of four solid 8x8 quadrants: top left, top right, bottom
// left, bottom right.  Solid blocks survive quality-100 compression nearly exactly.
const std::uint32_t kQuadrants[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xC87828};
const std::uint8_t kGreyQuadrants[4] = {0, 85, 170, 255};

// The column adds 1 and the row adds 2: (12, 4) is quadrant 1 and (4, 12) is quadrant 2.
int QuadrantOf(int x, int y) { return (y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0); }

std::uint8_t R(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t G(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t B(std::uint32_t c) { return static_cast<std::uint8_t>(c); }

// None is for pictures that are not CMYK. Inverted goes with an Adobe marker, Plain without one,
// and the decoder has to tell the two apart by that marker.
enum class Cmyk { None, Inverted, Plain };

// Lays the samples out row by row as WriteJpeg reads them: 256 bytes for greyscale, 768 for RGB
// and 1024 for CMYK.
Bytes QuadrantSamples(J_COLOR_SPACE space, Cmyk cmyk)
{
    Bytes s;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t c = kQuadrants[QuadrantOf(x, y)];
            if (space == JCS_GRAYSCALE) {
                s.push_back(kGreyQuadrants[QuadrantOf(x, y)]);
            } else if (space == JCS_RGB) {
                s.insert(s.end(), {R(c), G(c), B(c)});
            } else if (cmyk == Cmyk::Inverted) {
                // Adobe-style inverted ink: the stored values read as the colour, black ink none.
                s.insert(s.end(), {R(c), G(c), B(c), 255});
            } else {
                // Plain ink is the complement of the colour: 0xC87828, or 200, 120, 40, becomes
                // 55, 135, 215 with no black.
                s.insert(s.end(), {static_cast<std::uint8_t>(255 - R(c)), static_cast<std::uint8_t>(255 - G(c)),
                                   static_cast<std::uint8_t>(255 - B(c)), 0});
            }
        }
    return s;
}

Bytes QuadrantJpeg(J_COLOR_SPACE space = JCS_RGB, bool progressive = false, Cmyk cmyk = Cmyk::None)
{
    JpegParams params;
    params.input = space;
    params.progressive = progressive;
    // WriteJpeg looks at this flag for CMYK input only, so its value does not matter for the other
    // colour spaces.
    params.adobeMarker = cmyk != Cmyk::Plain;
    return WriteJpeg(params, QuadrantSamples(space, cmyk));
}

struct ColourCase {
    const char* name;
    J_COLOR_SPACE space;
    bool progressive;
    Cmyk cmyk;
};

TEST(DecodeJpeg, ColourSpacesDecodeToRgba)
{
    const ColourCase cases[] = {
        {"RGB baseline", JCS_RGB, false, Cmyk::None},
        {"RGB progressive", JCS_RGB, true, Cmyk::None},
        {"greyscale", JCS_GRAYSCALE, false, Cmyk::None},
        {"CMYK with Adobe marker (inverted)", JCS_CMYK, false, Cmyk::Inverted},
        {"CMYK without Adobe marker", JCS_CMYK, false, Cmyk::Plain},
    };
    // Leaves room for rounding in the colour conversion and the compression.
    constexpr int kTolerance = 6;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = QuadrantJpeg(c.space, c.progressive, c.cmyk);
        const RgbaImage img = DecodeJpeg(file.data(), file.size());
        ASSERT_EQ(img.width, 16);
        ASSERT_EQ(img.height, 16);
        ASSERT_EQ(img.pixels.size(), 16u * 16u * 4u);
        for (int q = 0; q < 4; ++q) {
            // The centre of each quadrant, away from its edges: q = 1 gives (12, 4), q = 3 gives
            // (12, 12).
            const int x = (q % 2) * 8 + 4, y = (q / 2) * 8 + 4;
            // Multiplying by 0x010101 copies the grey level into all three channels: 85, or 0x55,
            // becomes 0x555555.
            const std::uint32_t want = c.space == JCS_GRAYSCALE ? kGreyQuadrants[q] * 0x010101u : kQuadrants[q];
            const std::uint32_t got = img.PixelRgb(x, y);
            EXPECT_NEAR(R(got), R(want), kTolerance) << "quadrant " << q;
            EXPECT_NEAR(G(got), G(want), kTolerance) << "quadrant " << q;
            EXPECT_NEAR(B(got), B(want), kTolerance) << "quadrant " << q;
        }
        // Alpha is every fourth byte, starting at 3. ASSERT stops at the first wrong one instead
        // of reporting up to 256.
        for (std::size_t i = 3; i < img.pixels.size(); i += 4) ASSERT_EQ(img.pixels[i], 255) << "pixel " << i / 4;
    }
}

TEST(DecodeJpeg, EveryTruncationRaisesEJpeg)
{
    for (bool progressive : {false, true}) {
        const Bytes file = QuadrantJpeg(JCS_RGB, progressive);
        ASSERT_NO_THROW(DecodeJpeg(file.data(), file.size()));
        // The longest cuts lose only part or all of the two-byte end marker. libjpeg by itself
        // just warns when data runs out and carries on, so DecodeJpeg has to turn that into an
        // exception.
        for (std::size_t len = 0; len < file.size(); ++len) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
            EXPECT_THROW(DecodeJpeg(cut.data(), cut.size()), EJPEG)
                << (progressive ? "progressive" : "baseline") << ", length " << len;
        }
    }
}

TEST(DecodeJpeg, ErrorsCarryLibjpegsMessage)
{
    struct Case {
        const char* name;
        Bytes data;
        const char* messagePart;
    };
    const std::string text = "this is not a picture";
    const Bytes bmp = WriteBmp(BmpParams{}, [](int, int) { return 0u; });
    const Bytes good = QuadrantJpeg();
    // The part "mpty" leaves out the first letter, so the match does not depend on its case.
    const Case cases[] = {
        {"text", Bytes(text.begin(), text.end()), "Not a JPEG file"},
        {"a bitmap", bmp, "Not a JPEG file"},
        {"empty", Bytes{}, "mpty"},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         "Premature end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeJpeg(c.data.data(), c.data.size());
            ADD_FAILURE() << "no exception";
        } catch (const EJPEG& e) {
            EXPECT_NE(e.Message.find(c.messagePart), std::string::npos) << e.Message;
        }
    }
}

// The frame header's height and width follow its marker, length and precision.
void SetFrameSize(Bytes& file, std::uint16_t width, std::uint16_t height)
{
    // Finds the first baseline (C0) or progressive (C2) frame marker and overwrites the sizes
    // behind it, high byte first: 20000 is stored as 4E 20. The bound keeps i + 8, the last byte
    // written, inside the file.
    for (std::size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
            file[i + 5] = static_cast<std::uint8_t>(height >> 8);
            file[i + 6] = static_cast<std::uint8_t>(height);
            file[i + 7] = static_cast<std::uint8_t>(width >> 8);
            file[i + 8] = static_cast<std::uint8_t>(width);
            return;
        }
    // FAIL returns from this function only; the calling test is marked as failed but carries on.
    FAIL() << "no frame header";
}

TEST(DecodeJpeg, AbsurdSizesRaiseEJpeg)
{
    for (bool progressive : {false, true}) {
        // Each side is made too large on its own, so a check of just one of them would not pass.
        Bytes wide = QuadrantJpeg(JCS_RGB, progressive);
        SetFrameSize(wide, 20000, 16);
        Bytes tall = QuadrantJpeg(JCS_RGB, progressive);
        SetFrameSize(tall, 16, 20000);
        for (const Bytes* file : {&wide, &tall}) {
            try {
                DecodeJpeg(file->data(), file->size());
                ADD_FAILURE() << "no exception";
            } catch (const EJPEG& e) {
                EXPECT_NE(e.Message.find("too large"), std::string::npos) << e.Message;
            }
        }
    }
}

// A picture may be 4096 pixels a side and no more; one past it is refused
// before a row is read, however little data follows its header.
TEST(DecodeJpeg, SidesPastTheLimitAreRefusedAsTooLarge)
{
    const struct {
        std::uint16_t width;
        // All four sizes must raise, since the file holds data for 16x16 only. The message tells
        // them apart: 4097 is refused for its size, while 4096 passes that check and fails later
        // for lack of data.
        std::uint16_t height;
        bool tooLarge;
    } cases[] = {{4097, 16, true}, {16, 4097, true}, {4096, 16, false}, {16, 4096, false}};
    for (bool progressive : {false, true})
        for (const auto& c : cases) {
            Bytes file = QuadrantJpeg(JCS_RGB, progressive);
            SetFrameSize(file, c.width, c.height);
            try {
                DecodeJpeg(file.data(), file.size());
                ADD_FAILURE() << c.width << "x" << c.height << ": no exception for data this short";
            } catch (const EJPEG& e) {
                EXPECT_EQ(e.Message.find("too large") != std::string::npos, c.tooLarge)
                    << c.width << "x" << c.height << (progressive ? " progressive: " : ": ") << e.Message;
            }
        }
}

TEST(DecodeJpeg, SizeLargerThanTheDataHoldsRaisesInsteadOfPadding)
{
    for (bool progressive : {false, true}) {
        Bytes file = QuadrantJpeg(JCS_RGB, progressive);
        // 4000 is within the size limit, so only the missing data can stop the decode. The picture
        // would need 500 * 500 blocks per component and the file holds 4; libjpeg alone would fill
        // in the rest.
        SetFrameSize(file, 4000, 4000);
        EXPECT_THROW(DecodeJpeg(file.data(), file.size()), EJPEG) << (progressive ? "progressive" : "baseline");
    }
}

TEST(DecodeJpeg, WarningsStayOffStderr)
{
    // Bytes between the scan and the end marker make libjpeg warn about
    // extraneous data; the picture itself still decodes.
    Bytes file = QuadrantJpeg();
    // The end marker is the last two bytes, so the zeros go in just before it.
    file.insert(file.end() - 2, 32, 0x00);
    // libjpeg's standard handler prints warnings to stderr, so the capture has to start before the
    // decode.
    testing::internal::CaptureStderr();
    RgbaImage img;
    EXPECT_NO_THROW(img = DecodeJpeg(file.data(), file.size()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(img.width, 16);
}

}  // namespace
