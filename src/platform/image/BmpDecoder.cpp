// Reader of uncompressed Windows bitmaps.
//
// Accepted: the file header followed by the 12-byte core header or the 40-byte
// info header and its longer versions (52, 56, 108, 124 bytes); 1, 4 and 8 bits
// per pixel with a palette, 24 bits, and 32 bits either plain or with bit-field
// masks; rows bottom-up (positive height) or top-down (negative height), each
// padded to 4 bytes.  Every read is checked against the data size; anything
// else raises EInvalidGraphic.
//
// Choices for data that is readable but odd:
// - a colour count above what the bit depth can index is cut to that number;
// - a pixel whose palette index lies past the palette comes out black;
// - the fourth byte of 32-bit pixels (and any alpha mask) is ignored: bitmaps
//   are opaque, as they are drawn;
// - the size field of the file header is ignored (writers often get it wrong).

#include <cstdint>
#include <cstring>
#include <string>

#include "image/RgbaImage.h"
#include "sys/Exceptions.h"

namespace {

constexpr std::int64_t kMaxSide = kMaxPictureSide;
constexpr std::uint64_t kFileHeaderSize = 14;

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;

[[noreturn]] void Fail(const std::string& why)
{
    throw EInvalidGraphic(AnsiString("Bitmap image is not valid: " + why));
}

// Little-endian fields at absolute offsets, each checked against the size.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Need(std::uint64_t end, const char* what) const
    {
        if (end > size_) Fail(std::string("truncated ") + what);
    }
    std::uint16_t U16(std::uint64_t at) const
    {
        Need(at + 2, "header");
        return static_cast<std::uint16_t>(data_[at] | (data_[at + 1] << 8));
    }
    std::uint32_t U32(std::uint64_t at) const
    {
        Need(at + 4, "header");
        return std::uint32_t{data_[at]} | (std::uint32_t{data_[at + 1]} << 8) |
               (std::uint32_t{data_[at + 2]} << 16) | (std::uint32_t{data_[at + 3]} << 24);
    }
    std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }
    const std::uint8_t* At(std::uint64_t at) const { return data_ + at; }
    std::uint64_t Size() const { return size_; }

private:
    const std::uint8_t* data_;
    std::uint64_t size_;
};

// One colour channel of a bit-field pixel: a contiguous run of mask bits,
// scaled to 8 bits.
class Channel {
public:
    explicit Channel(std::uint32_t mask)
    {
        if (mask == 0) Fail("empty colour mask");
        while (((mask >> shift_) & 1U) == 0) ++shift_;
        const std::uint64_t run = mask >> shift_;
        if ((run & (run + 1)) != 0) Fail("colour mask bits not contiguous");
        max_ = static_cast<std::uint32_t>(run);
    }
    std::uint8_t Extract(std::uint32_t pixel) const
    {
        const std::uint64_t value = (pixel >> shift_) & max_;
        return static_cast<std::uint8_t>(value * 255 / max_);
    }

private:
    int shift_ = 0;
    std::uint32_t max_ = 0;
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows; always positive here
    bool topDown = false;
    unsigned bits = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    unsigned paletteEntrySize = 4;
    std::uint64_t paletteOffset = 0;
    std::uint64_t pixelOffset = 0;
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

bool IsInfoHeaderSize(std::uint32_t size)
{
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

Header ReadHeader(const Bytes& in)
{
    in.Need(kFileHeaderSize + 4, "header");
    if (in.At(0)[0] != 'B' || in.At(0)[1] != 'M') Fail("no BM signature");

    Header h;
    h.pixelOffset = in.U32(10);
    const std::uint32_t infoSize = in.U32(14);
    const std::uint64_t info = kFileHeaderSize;
    if (infoSize == 12) {
        h.width = in.U16(info + 4);
        h.height = in.U16(info + 6);
        h.bits = in.U16(info + 10);
        h.paletteEntrySize = 3;
    } else if (IsInfoHeaderSize(infoSize)) {
        in.Need(info + infoSize, "header");
        h.width = in.I32(info + 4);
        h.height = in.I32(info + 8);
        h.bits = in.U16(info + 14);
        h.compression = in.U32(info + 16);
        h.colorsUsed = in.U32(info + 32);
    } else {
        Fail("unsupported header size " + std::to_string(infoSize));
    }

    if (h.width <= 0) Fail("width " + std::to_string(h.width) + " is not positive");
    if (h.height == 0) Fail("height is zero");
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;  // 64-bit: the most negative 32-bit height negates fine
    }
    if (h.width > kMaxSide || h.height > kMaxSide)
        Fail("size " + std::to_string(h.width) + "x" + std::to_string(h.height) + " too large");

    if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24 && h.bits != 32)
        Fail("unsupported bit depth " + std::to_string(h.bits));

    h.paletteOffset = info + infoSize;
    if (h.compression == kBiRle8 || h.compression == kBiRle4) Fail("compressed (RLE) bitmaps are not supported");
    if (h.compression == kBiBitfields) {
        if (h.bits != 32) Fail("bit-field masks need 32 bits per pixel");
        // The three masks follow the 40-byte header or sit inside the longer ones.
        for (int i = 0; i < 3; ++i) h.masks[i] = in.U32(info + 40 + 4 * static_cast<std::uint64_t>(i));
        if (infoSize == 40) h.paletteOffset += 12;
    } else if (h.compression != kBiRgb) {
        Fail("unsupported compression " + std::to_string(h.compression));
    }

    if (h.pixelOffset < h.paletteOffset) Fail("pixel data offset inside the header");
    if (h.pixelOffset >= in.Size()) Fail("pixel data offset past the end");
    return h;
}

struct Palette {
    std::uint8_t rgb[256][3] = {};
    unsigned count = 0;
};

Palette ReadPalette(const Bytes& in, const Header& h)
{
    Palette p;
    const unsigned most = 1U << h.bits;
    p.count = (h.colorsUsed == 0 || h.colorsUsed > most) ? most : h.colorsUsed;
    in.Need(h.paletteOffset + std::uint64_t{p.count} * h.paletteEntrySize, "palette");
    for (unsigned i = 0; i < p.count; ++i) {
        const std::uint8_t* e = in.At(h.paletteOffset + std::uint64_t{i} * h.paletteEntrySize);
        p.rgb[i][0] = e[2];  // stored blue, green, red
        p.rgb[i][1] = e[1];
        p.rgb[i][2] = e[0];
    }
    return p;
}

void Put(std::uint8_t* out, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = 255;
}

void DecodeIndexedRow(const std::uint8_t* src, const Header& h, const Palette& p, std::uint8_t* out)
{
    const unsigned perByte = 8 / h.bits;
    const unsigned mask = (1U << h.bits) - 1;
    for (std::int64_t x = 0; x < h.width; ++x, out += 4) {
        const std::uint8_t byte = src[x / perByte];
        const unsigned shift = 8 - h.bits * (static_cast<unsigned>(x % perByte) + 1);
        const unsigned index = (byte >> shift) & mask;
        if (index < p.count)
            Put(out, p.rgb[index][0], p.rgb[index][1], p.rgb[index][2]);
        else
            Put(out, 0, 0, 0);
    }
}

void DecodeDirectRow(const std::uint8_t* src, const Header& h, const Channel* channels, std::uint8_t* out)
{
    if (h.bits == 24) {
        for (std::int64_t x = 0; x < h.width; ++x, out += 4, src += 3) Put(out, src[2], src[1], src[0]);
        return;
    }
    for (std::int64_t x = 0; x < h.width; ++x, out += 4, src += 4) {
        const std::uint32_t px = std::uint32_t{src[0]} | (std::uint32_t{src[1]} << 8) |
                                 (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[3]} << 24);
        Put(out, channels[0].Extract(px), channels[1].Extract(px), channels[2].Extract(px));
    }
}

}  // namespace

RgbaImage DecodeBmp(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr) size = 0;
    const Bytes in(data, size);
    const Header h = ReadHeader(in);

    const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bits + 31) / 32 * 4;
    in.Need(h.pixelOffset + stride * static_cast<std::uint64_t>(h.height), "pixel data");

    const bool indexed = h.bits <= 8;
    const Palette palette = indexed ? ReadPalette(in, h) : Palette{};
    const Channel channels[3] = {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])};

    RgbaImage image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(h.width) * 4;
    image.pixels.resize(rowBytes * static_cast<std::uint64_t>(h.height));

    for (std::int64_t row = 0; row < h.height; ++row) {
        const std::int64_t y = h.topDown ? row : h.height - 1 - row;
        const std::uint8_t* src = in.At(h.pixelOffset + static_cast<std::uint64_t>(row) * stride);
        std::uint8_t* out = image.pixels.data() + static_cast<std::uint64_t>(y) * rowBytes;
        if (indexed)
            DecodeIndexedRow(src, h, palette, out);
        else
            DecodeDirectRow(src, h, channels, out);
    }
    return image;
}
