/*
 * Turns what the form gives for a picture into the JPEG bytes of a package entry. PictureFromValue
 * takes one of two paths: a file goes through ReadPhoto and PhotoPicture, other text through
 * PictogramsOf and PictogramPicture, and both end in PictureEntry. A MaterialError from drawing or
 * encoding is raised again as an AuthoringError in both languages.
 */
#include "PhrasePictures.h"

#include <QImageReader>
#include <QPainter>

#include "AuthoringError.h"
#include "common/MaterialError.h"
#include "pictures/EmojiPicture.h"
#include "pictures/PictureJpeg.h"

namespace authoring {

namespace {

[[noreturn]] void Fail(const std::string& english, const std::string& polish) { throw AuthoringError(english, polish); }

// Whether UTF-8 text holds a character beyond Windows-1250's letters: an emoji.
bool HoldsEmoji(const std::string& text) {
    // Lead bytes decide: 0xF0 and up start four-byte characters, 0xE2 and 0xE3 those from U+2000
    // to U+3FFF. Polish letters do not count, "ż" being C5 BC.
    for (const unsigned char byte : text)
        if (byte >= 0xF0 || byte == 0xE2 || byte == 0xE3) return true;
    return false;
}

}  // namespace

QImage PictogramPicture(const std::vector<Pictogram>& pictograms, int side) {
    std::vector<::Pictogram> drawn;
    for (const Pictogram& pictogram : pictograms) {
        const bool openMoji = pictogram.set == "openmoji";
        if (!openMoji && pictogram.set != "noto")
            Fail("unknown pictogram set " + pictogram.set, "nieznany zestaw piktogramów " + pictogram.set);
        drawn.push_back({openMoji ? PictureSet::OpenMoji : PictureSet::Noto, pictogram.code});
    }
    // The static painter is built on the first call and reused. Should its construction throw, the
    // next call builds it anew, and the catch below covers that error as well.
    try {
        // OpenMoji's pictures come from the build's copy of its SVG files.
        static EmojiPainter painter{std::filesystem::path(KW_OPENMOJI_SVG_DIR)};
        return painter.Draw(drawn, side);
    } catch (const MaterialError& e) {
        Fail(std::string("the pictogram cannot be drawn: ") + e.what(),
             std::string("nie można narysować piktogramu: ") + e.what());
    }
}

QImage ReadPhoto(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    // Tested before decoding, so other formats are refused unread. A file that cannot be opened
    // has an empty format and is refused here too.
    if (format != "jpeg" && format != "png")
        Fail(file.string() + " is no JPEG or PNG picture", file.string() + " nie jest obrazkiem JPEG ani PNG");
    QImage photo = reader.read();
    if (photo.isNull())
        Fail(file.string() + " cannot be read: " + reader.errorString().toStdString(),
             "nie można odczytać " + file.string() + ": " + reader.errorString().toStdString());
    return photo;
}

// A size of 640 x 480 gives a side of 480 at x 80, y 0.
QRect CentredSquare(QSize size) {
    const int side = std::min(size.width(), size.height());
    return {(size.width() - side) / 2, (size.height() - side) / 2, side, side};
}

QImage PhotoPicture(const QImage& photo, std::optional<QRect> square, int side) {
    QRect cut = square ? square->intersected(photo.rect()) : CentredSquare(photo.size());
    // A part wholly outside the photo leaves nothing after clipping and falls back to the middle:
    // in an 800 x 600 photo, the 600 pixels from x 100.
    if (cut.isEmpty()) cut = CentredSquare(photo.size());
    // A square even when the given part is not.
    const int edge = std::min(cut.width(), cut.height());
    cut = QRect(cut.center().x() - edge / 2, cut.center().y() - edge / 2, edge, edge).intersected(photo.rect());
    QImage picture(side, side, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the white also shows through transparent parts of a
    // PNG.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), photo, cut);
    return picture;
}

std::vector<std::uint8_t> PictureEntry(const QImage& picture) {
    try {
        return PictureJpeg(picture);
    } catch (const MaterialError& e) {
        Fail(std::string("the picture cannot be stored: ") + e.what(),
             std::string("nie można zapisać obrazka: ") + e.what());
    }
}

std::optional<std::vector<Pictogram>> PictogramsOf(const std::string& value) {
    for (const char* set : {"noto", "openmoji"}) {
        const std::string prefix = std::string(set) + ":";
        // A bare "noto:" falls through to the tests below. The code after the prefix is not
        // checked here but left to the drawing.
        if (value.starts_with(prefix) && value.size() > prefix.size()) return {{{set, value.substr(prefix.size())}}};
    }
    if (HoldsEmoji(value)) return {{{"noto", value}}};
    if (const std::optional<PictogramChoice> choice = PictogramIndex::Bundled().Named(value))
        return choice->pictograms;
    return std::nullopt;
}

std::vector<std::uint8_t> PictureFromValue(const std::string& value, int side) {
    std::error_code error;
    // With the error_code overload a value that cannot be looked up as a path counts as no file
    // instead of throwing.
    if (std::filesystem::is_regular_file(value, error))
        return PictureEntry(PhotoPicture(ReadPhoto(value), std::nullopt, side));
    const std::optional<std::vector<Pictogram>> pictograms = PictogramsOf(value);
    if (!pictograms)
        throw AuthoringError("\"" + value + "\" is neither a picture file nor a pictogram",
                             "„" + value + "” nie jest ani plikiem obrazka, ani piktogramem");
    return PictureEntry(PictogramPicture(*pictograms, side));
}

}  // namespace authoring
