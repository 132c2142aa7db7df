/*
 * Builds the picture packages that the status display tests load, as uncompressed bitmaps
 * generated in memory. The clock pictures come from one walk over layers and steps, which takes
 * names and numbers from CClock itself, so the packages follow its step table. One set is drawn to
 * be looked at; the other encodes the picture number in the bitmap width, which LoadedNumber turns
 * back into a number. A finished item list goes through WriteTempPackage to a file whose path the
 * tests hand to the package reader.
 */
#include "StatusFixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"
#include "vcl/ExtCtrls.h"

namespace {
// Stores the low byte first, as the bitmap header needs whatever the byte order of the machine:
// 0x1234 becomes 34 12. The caller makes sure that the bytes exist.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every clock picture once (several steps share one), with its layer and number.
template <class Visit>
void ForEachClockPicture(Visit visit) {
    std::set<std::string> names;
    for (int layer = 0; layer < CClock::LayerCount; ++layer)
        for (int step = 0; step <= CClock::LastStep; ++step) {
            const AnsiString name = CClock::PictureName(layer, step);
            // Steps that share a picture give the same name. In layer 4, for instance, steps 16
            // and 30 both use number 16, so the picture is visited at step 16 and skipped
            // afterwards.
            if (!names.insert(name).second) continue;
            visit(name, layer, CClock::PictureNumber(layer, step));
        }
}
}  // namespace

Bytes DrawnBmp(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    // Bitmap rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes, and (15 +
    // 3) / 4 * 4 gives 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t pixels = stride * static_cast<std::size_t>(height);
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The zero fill also covers
    // the row padding and the header fields not written below, among them the compression field,
    // where 0 means uncompressed.
    Bytes b(54 + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    Put32(b, 34, static_cast<std::uint32_t>(pixels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up.
            const std::size_t at =
                54 + stride * static_cast<std::size_t>(height - 1 - y) + static_cast<std::size_t>(x) * 3;
            const std::uint32_t rgb = pixel(x, y);
            // A 24-bit bitmap stores blue, green, red, so the lowest byte of 0xRRGGBB goes first.
            b[at] = static_cast<std::uint8_t>(rgb);
            b[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
            b[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    return b;
}

Bytes SolidBmp(int width, int height, std::uint32_t rgb) {
    return DrawnBmp(width, height, [rgb](int, int) { return rgb; });
}

std::vector<PackageItem> DrawnPackageItems() {
    constexpr int side = 192;
    constexpr double cx = 96, cy = 96.5, outer = 80, inner = 64;  // the face inside the quarters
    constexpr std::uint32_t bar = 0x85AAD3, rim = 0x303030, face = 0xFFFCEE, spent = 0xE04848, over = 0xC00000;
    std::vector<PackageItem> items;
    ForEachClockPicture([&](const AnsiString& name, int layer, int number) {
        const TRect r = CClock::LayerPixels(layer, side);
        const int left = r.Left, top = r.Top, width = r.Width(), height = r.Height();
        // The face of a clock whose time runs out anticlockwise from twelve;
        // at the last picture the rim turns red.
        auto pixel = [=](int x, int y) -> std::uint32_t {
            // The layer's offset turns its own pixel into a point of the whole face, so the slices
            // join without a seam. The 0.5 takes the middle of the pixel.
            const double dx = left + x + 0.5 - cx, dy = top + y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > outer) return bar;
            if (d > inner) return number == 60 && layer == 0 ? over : rim;
            // Both signs are turned so that twelve o'clock gives 0 and nine o'clock 0.25. Three
            // o'clock gives -0.25, which the next line lifts to 0.75.
            double turn = std::atan2(-dx, -dy) / (2 * M_PI);  // anticlockwise from twelve
            if (turn < 0) turn += 1;
            return turn * 60 < number ? spent : face;
        };
        items.push_back({name, DrawnBmp(width, height, pixel), 4});
    });
    // A loudspeaker: body, cone and two sound waves.
    auto speaker = [](int x, int y) -> std::uint32_t {
        const double dx = x - 30, dy = y - 32, d = std::sqrt(dx * dx + dy * dy);
        if (x >= 10 && x < 22 && y >= 24 && y < 40) return 0x303030;
        // The cone widens to the right: its half height is 8 at x = 22 and 8 + 130 / 14 = 17 at x
        // = 35.
        if (x >= 22 && x < 36 && std::abs(y - 32) < 8 + (x - 22) * 10 / 14) return 0x303030;
        if (x > 40 && ((d >= 16 && d < 19) || (d >= 24 && d < 27)) && std::abs(dy) < dx) return 0x2060C0;
        return 0xFFFCEE;
    };
    items.push_back({ControlPanel::SpeakerPicture(), DrawnBmp(64, 64, speaker), 4});
    return items;
}

std::vector<PackageItem> StatusPackageItems(const AnsiString& skip, const AnsiString& broken) {
    std::vector<PackageItem> items;
    ForEachClockPicture([&](const AnsiString& name, int layer, int number) {
        if (name == skip) return;
        // Faces darken as the time runs out.
        const std::uint32_t grey = static_cast<std::uint32_t>(255 - number * 3);
        Bytes data = name == broken ? Bytes{'n', 'o', 't', ' ', 'b', 'm', 'p'}
                                    : SolidBmp(number + 1, layer + 1, grey * 0x010101u);
        items.push_back({name, std::move(data), 4});
    });
    items.push_back({ControlPanel::SpeakerPicture(), SolidBmp(5, 7, 0x2060C0), 4});
    return items;
}

AnsiString WriteTempPackage(const char* tag, const std::vector<PackageItem>& items) {
    // The process id keeps test programs running at the same time apart, and the tag does so for
    // the packages of one program.
    const auto path = std::filesystem::temp_directory_path() /
                      ("kw_status_" + std::to_string(getpid()) + "_" + tag + ".dat");
    WritePackage(AnsiString(path.string()), items);
    return AnsiString(path.string());
}

// Reverses the width rule of StatusPackageItems: a picture 17 pixels wide is number 16. The result
// means nothing for packages with other bitmaps.
int LoadedNumber(const TImage* layer) {
    const TGraphic* g = layer->Picture()->Graphic();
    if (!g || g->Empty()) return -1;
    return g->Width() - 1;
}
