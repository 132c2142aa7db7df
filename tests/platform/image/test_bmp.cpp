/*
 * Checks DecodeBmp against bitmaps built in memory by WriteBmp. Good files cover the depths, row
 * orders, header sizes and mask layouts, and each decoded pixel is compared with the formula that
 * produced it. Bad files start as a valid bitmap, are proved to decode, and are then spoiled at
 * one spot or cut short; each must raise EInvalidGraphic. The colour and index helpers serve both
 * to write a file and to say what must come back, so changing one moves both sides together.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "ImageFixtures.h"
#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

namespace {

// Distinct colours for every palette index (37 is odd, so red alone differs).
std::uint32_t PaletteColour(unsigned i)
{
    // Index 1 gives 37, 108 and 202, so 0x256CCA. From index 5 on, 255 - i * 53 wraps below zero;
    // the arithmetic is unsigned and masked, so index 5 simply gets blue 246.
    return ((i * 37) & 0xFF) << 16 | ((i * 91 + 17) & 0xFF) << 8 | ((255 - i * 53) & 0xFF);
}

std::vector<std::uint32_t> FullPalette(int bits)
{
    std::vector<std::uint32_t> p;
    // One entry for each index the depth can express: 2, 16 or 256 for 1, 4 or 8 bits.
    for (unsigned i = 0; i < (1U << bits); ++i) p.push_back(PaletteColour(i));
    return p;
}

// Direct colour of a pixel, y from the top; every pixel of the 9x3 fixture differs.
std::uint32_t DirectColour(int x, int y)
{
    // The channels are not masked, so each sum has to stay under 256. The far corner (8, 2) gives
    // 210, 180 and 225, or 0xD2B4E1; y = 3 would already make green 260 and spill into red.
    return static_cast<std::uint32_t>((x * 25 + 10) << 16 | (y * 80 + 20) << 8 | (x * 20 + y * 30 + 5));
}

// Counts pixels row by row and wraps at the palette size. At 4 bits and width 9, the rows start at
// index 0, 9 and 18 % 16 = 2, so a swapped row shows.
unsigned IndexOf(int x, int y, int bits, int width)
{
    return static_cast<unsigned>(x + y * width) % (1U << bits);
}

// Decides both what the pixel callback writes and what the decoder must return: a palette index, a
// plain 0xRRGGBB word, or a word with red and blue swapped to match swapped masks.
enum class Layout { Indexed, Direct, RgbaMasks };

struct GoodCase {
    const char* name;
    std::uint32_t infoSize;
    int bits;
    bool topDown;
    std::uint32_t compression;
    Layout layout;
};

// Words for the RGBA-order masks: red in the low byte, blue in the third.
std::uint32_t RgbaWord(std::uint32_t rgb)
{
    // 0x112233 becomes 0xAB332211. The top byte lies outside the three masks and must not leak
    // into the result, alpha included.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | 0xAB000000;
}

TEST(DecodeBmp, EveryDepthAndRowOrderGivesThePixelColours)
{
    const GoodCase cases[] = {
        {"1 bit bottom-up", 40, 1, false, 0, Layout::Indexed},
        {"1 bit top-down", 40, 1, true, 0, Layout::Indexed},
        {"4 bits bottom-up", 40, 4, false, 0, Layout::Indexed},
        {"4 bits top-down", 40, 4, true, 0, Layout::Indexed},
        {"8 bits bottom-up", 40, 8, false, 0, Layout::Indexed},
        {"8 bits top-down", 40, 8, true, 0, Layout::Indexed},
        {"24 bits bottom-up", 40, 24, false, 0, Layout::Direct},
        {"24 bits top-down", 40, 24, true, 0, Layout::Direct},
        {"32 bits bottom-up", 40, 32, false, 0, Layout::Direct},
        {"32 bits top-down", 40, 32, true, 0, Layout::Direct},
        {"32 bits bit fields after the header", 40, 32, false, 3, Layout::Direct},
        {"32 bits RGBA-order bit fields in a V5 header", 124, 32, true, 3, Layout::RgbaMasks},
        {"8 bits core header", 12, 8, false, 0, Layout::Indexed},
        {"24 bits core header", 12, 24, false, 0, Layout::Direct},
        {"24 bits V4 header", 108, 24, false, 0, Layout::Direct},
        {"4 bits V5 header", 124, 4, true, 0, Layout::Indexed},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        BmpParams params;
        params.infoSize = c.infoSize;
        params.bits = c.bits;
        // A negative height makes WriteBmp store the rows top-down; the decoded height must still
        // be 3.
        params.height = c.topDown ? -3 : 3;
        params.compression = c.compression;
        // colorsUsed stays 0 here, so the decoder has to take the palette length from the depth.
        if (c.layout == Layout::Indexed) params.palette = FullPalette(c.bits);
        if (c.layout == Layout::RgbaMasks) {
            params.masks[0] = 0x000000FF;
            params.masks[1] = 0x0000FF00;
            params.masks[2] = 0x00FF0000;
        }
        const Bytes file = WriteBmp(params, [&](int x, int y) -> std::uint32_t {
            switch (c.layout) {
            case Layout::Indexed: return IndexOf(x, y, c.bits, params.width);
            case Layout::RgbaMasks: return RgbaWord(DirectColour(x, y));
            case Layout::Direct: break;
            }
            // The fourth byte of a 32-bit pixel carries junk that must not matter.
            return DirectColour(x, y) | (c.bits == 32 ? 0x7F000000U : 0U);
        });

        const RgbaImage img = DecodeBmp(file.data(), file.size());
        ASSERT_EQ(img.width, 9);
        ASSERT_EQ(img.height, 3);
        ASSERT_EQ(img.pixels.size(), 9u * 3u * 4u);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x) {
                const std::uint32_t want = c.layout == Layout::Indexed ? PaletteColour(IndexOf(x, y, c.bits, 9))
                                                                       : DirectColour(x, y);
                EXPECT_EQ(img.PixelRgb(x, y), want) << "x=" << x << " y=" << y;
                // Alpha is the fourth byte of each pixel and must be opaque, even for 32-bit files
                // whose fourth byte holds something else.
                EXPECT_EQ(img.pixels[static_cast<std::size_t>(y * 9 + x) * 4 + 3], 255);
            }
    }
}

TEST(DecodeBmp, PaletteIndexPastTheColoursUsedGivesBlack)
{
    BmpParams params;
    params.bits = 8;
    params.width = 4;
    params.height = 1;
    params.colorsUsed = 2;
    params.palette = {0xFF0000, 0x00FF00};
    // Pixels hold the indexes 0 to 3, but only two entries exist. The pixel data follows the
    // palette at once, so a decoder that read on would take its bytes 00 01 02 03 for entry 2 and
    // give 0x020100 instead of black.
    const Bytes file = WriteBmp(params, [](int x, int) { return static_cast<std::uint32_t>(x); });
    const RgbaImage img = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(img.PixelRgb(0, 0), 0xFF0000u);
    EXPECT_EQ(img.PixelRgb(1, 0), 0x00FF00u);
    EXPECT_EQ(img.PixelRgb(2, 0), 0u);
    EXPECT_EQ(img.PixelRgb(3, 0), 0u);
}

TEST(DecodeBmp, ColourCountAboveTheDepthIsCutToIt)
{
    BmpParams params;
    params.bits = 1;
    params.width = 2;
    params.height = 1;
    // A 1-bit picture can use two colours. Taken literally, 1000 entries would need 4000 bytes in
    // a file of 66.
    params.colorsUsed = 1000;
    params.palette = {0x123456, 0xABCDEF};
    const Bytes file = WriteBmp(params, [](int x, int) { return static_cast<std::uint32_t>(x); });
    const RgbaImage img = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(img.PixelRgb(0, 0), 0x123456u);
    EXPECT_EQ(img.PixelRgb(1, 0), 0xABCDEFu);
}

Bytes Valid24()
{
    return WriteBmp(BmpParams{}, DirectColour);
}

Bytes Valid8WithTwoColours()
{
    BmpParams params;
    params.bits = 8;
    params.colorsUsed = 2;
    params.palette = {0x000000, 0xFFFFFF};
    return WriteBmp(params, [](int x, int) { return static_cast<std::uint32_t>(x % 2); });
}

Bytes Valid32Bitfields()
{
    BmpParams params;
    params.bits = 32;
    params.compression = 3;
    return WriteBmp(params, DirectColour);
}

// The base function returns a fresh valid file, spoil alters it in place, and messagePart must
// occur in the exception's message, which shows that the intended check refused it.
struct BrokenCase {
    const char* name;
    std::function<Bytes()> base;
    std::function<void(Bytes&)> spoil;
    const char* messagePart;
};

TEST(DecodeBmp, BrokenHeadersAndDataRaiseInvalidGraphic)
{
    // Offsets count from the start of the file: 10 pixel data offset, 14 header size, 18 width, 22
    // height, 28 depth, 30 compression, 46 colours used, 54 first mask. Some cases guard
    // arithmetic: INT_MIN has no positive counterpart in int, and 0xFFFFFFF0 plus 84 bytes of rows
    // wraps to 68 in 32 bits. A width of 4096 passes the size limit and fails only for lack of
    // data.
    const BrokenCase cases[] = {
        {"empty", Valid24, [](Bytes& b) { b.clear(); }, "truncated"},
        {"file header only", Valid24, [](Bytes& b) { b.resize(14); }, "truncated"},
        {"info header cut short", Valid24, [](Bytes& b) { b.resize(30); }, "truncated header"},
        {"bad signature", Valid24, [](Bytes& b) { b[0] = 'X'; }, "signature"},
        {"unknown header size", Valid24, [](Bytes& b) { Put32(b, 14, 20); }, "header size"},
        {"zero width", Valid24, [](Bytes& b) { Put32(b, 18, 0); }, "width"},
        {"negative width", Valid24, [](Bytes& b) { Put32(b, 18, static_cast<std::uint32_t>(-9)); }, "width"},
        {"zero height", Valid24, [](Bytes& b) { Put32(b, 22, 0); }, "height"},
        {"huge width", Valid24, [](Bytes& b) { Put32(b, 18, 100000); }, "too large"},
        {"width one past the limit", Valid24, [](Bytes& b) { Put32(b, 18, 4097); }, "too large"},
        {"top-down height one past the limit", Valid24,
         [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-4097)); }, "too large"},
        {"width at the limit", Valid24, [](Bytes& b) { Put32(b, 18, 4096); }, "truncated pixel data"},
        {"huge top-down height", Valid24, [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(-100000)); },
         "too large"},
        {"most negative height", Valid24, [](Bytes& b) { Put32(b, 22, static_cast<std::uint32_t>(INT_MIN)); },
         "too large"},
        {"height larger than the data", Valid24, [](Bytes& b) { Put32(b, 22, 4000); }, "truncated pixel data"},
        {"16 bits", Valid24, [](Bytes& b) { Put16(b, 28, 16); }, "bit depth"},
        {"7 bits", Valid24, [](Bytes& b) { Put16(b, 28, 7); }, "bit depth"},
        {"RLE8", Valid8WithTwoColours, [](Bytes& b) { Put32(b, 30, 1); }, "RLE"},
        {"RLE4", Valid8WithTwoColours, [](Bytes& b) { Put32(b, 30, 2); }, "RLE"},
        {"bit fields on 24 bits", Valid24, [](Bytes& b) { Put32(b, 30, 3); }, "32 bits"},
        {"embedded JPEG", Valid24, [](Bytes& b) { Put32(b, 30, 4); }, "compression"},
        {"pixel offset past the end", Valid24, [](Bytes& b) { Put32(b, 10, static_cast<std::uint32_t>(b.size() + 10)); },
         "past the end"},
        {"pixel offset near 4 GiB", Valid24, [](Bytes& b) { Put32(b, 10, 0xFFFFFFF0u); }, "past the end"},
        {"pixel offset inside the header", Valid24, [](Bytes& b) { Put32(b, 10, 20); }, "inside the header"},
        {"pixel data one byte short", Valid24, [](Bytes& b) { b.pop_back(); }, "truncated pixel data"},
        {"palette longer than the file", Valid8WithTwoColours, [](Bytes& b) { Put32(b, 46, 0); }, "truncated palette"},
        {"empty colour mask", Valid32Bitfields, [](Bytes& b) { Put32(b, 54, 0); }, "mask"},
        {"colour mask with a gap", Valid32Bitfields, [](Bytes& b) { Put32(b, 54, 0x00F0F000); }, "contiguous"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = c.base();
        // Proves that the base decodes, so the later exception can come only from the spoiling.
        ASSERT_NO_THROW(DecodeBmp(file.data(), file.size()));
        c.spoil(file);
        try {
            DecodeBmp(file.data(), file.size());
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(e.Message.find(c.messagePart), std::string::npos) << e.Message;
        }
    }
}

TEST(DecodeBmp, EveryTruncationRaisesInvalidGraphic)
{
    for (const Bytes& file : {Valid24(), Valid8WithTwoColours(), Valid32Bitfields()}) {
        // The last byte of the 24-bit file is row padding, so even a file whose colours are
        // complete is refused when its final row falls short of the stride.
        for (std::size_t len = 0; len < file.size(); ++len) {
            // The copy has exactly the cut length, so the bytes beyond it are not there to be read
            // by mistake.
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(len));
            EXPECT_THROW(DecodeBmp(cut.data(), cut.size()), EInvalidGraphic) << "length " << len;
        }
    }
    EXPECT_THROW(DecodeBmp(nullptr, 0), EInvalidGraphic);
}

TEST(RgbaImage, PixelOutsideTheImageIsZero)
{
    const Bytes file = Valid24();
    const RgbaImage img = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(img.PixelRgb(8, 2), DirectColour(8, 2));
    // Without a check on x, (9, 0) would land on the first pixel of the next row, which is not
    // black.
    EXPECT_EQ(img.PixelRgb(9, 0), 0u);
    EXPECT_EQ(img.PixelRgb(0, 3), 0u);
    EXPECT_EQ(img.PixelRgb(-1, 0), 0u);
}

}  // namespace
