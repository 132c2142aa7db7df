// kw-faces: draws every clock picture the clock's step table names and the
// loudspeaker, as 24-bit bitmaps in a folder laid out as the package's entries.
//
// Usage: kw-faces OUTDIR
// Exit codes: 0 written, 1 a picture cannot be written, 2 usage error.

#include <iostream>
#include <set>

#include <QBuffer>

#include "common/MaterialError.h"
#include "common/StagedFile.h"
#include "common/ToolMain.h"
#include "faces/ClockFace.h"
#include "status/CClockMSz.h"
#include "status/UntControlPanel.h"

namespace {

constexpr int kSpeakerSide = 128;

// Qt writes an opaque picture as an uncompressed 24-bit bitmap.
std::vector<std::uint8_t> BitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw MaterialError("a bitmap cannot be encoded");
    return {bytes.begin(), bytes.end()};
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = OffscreenApplication(argv[0]);
    return RunTool("kw-faces", "OUTDIR", argc, 1, [&] {
        std::set<AnsiString> written;
        for (int layer = 0; layer < CClock::LayerCount; ++layer)
            for (int step = 0; step <= CClock::LastStep; ++step) {
                const AnsiString name = CClock::PictureName(layer, step);
                if (!written.insert(name).second) continue;
                WriteStagedFile(argv[1], name, BitmapBytes(ClockPicture(layer, CClock::PictureNumber(layer, step))));
            }
        WriteStagedFile(argv[1], ControlPanel::SpeakerPicture(), BitmapBytes(DrawSpeaker(kSpeakerSide)));
        std::cout << written.size() + 1 << " bitmaps drawn into " << argv[1] << "\n";
    });
}
