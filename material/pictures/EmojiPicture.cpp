/*
 * Composes an answer picture by placing pictogram images into fixed cells on a white square. A
 * request goes from Draw to Glyph, which renders the pictogram by the route for its set, crops the
 * canvas to the pixels that carry any alpha and keeps the result in glyphs_. Because of that crop,
 * the size of a glyph in its cell depends on what it covers, not on the canvas it was rendered on.
 * A pictogram that cannot be rendered raises MaterialError before it reaches the cache.
 */
#include "pictures/EmojiPicture.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextLayout>

#include "common/MaterialError.h"

namespace {

const char* const kEmojiFamily = "Noto Color Emoji";
// The font's own bitmap size: drawn at it, no glyph is scaled twice.
constexpr int kGlyphPixels = 109;
// OpenMoji's drawings are vectors on a 72-unit square: rendered larger than
// any picture cell, they are only ever scaled down.
constexpr int kSvgPixels = 320;

// Where the emoji go, as fractions of the side: left, top and size of each
// square cell, by the number of emoji.
struct Cell {
    double left, top, size;
};
// Indexed by the number of emoji, so the empty entry at 0 keeps index and count equal. The two
// cells of a pair overlap: the first spans 0.04 to 0.60 of the side and the second starts at 0.40,
// so the later emoji is painted over the earlier one there.
const std::vector<Cell> kLayouts[] = {
    {},
    {{0.09, 0.09, 0.82}},
    {{0.04, 0.04, 0.56}, {0.40, 0.40, 0.56}},
    {{0.27, 0.03, 0.46}, {0.03, 0.51, 0.46}, {0.51, 0.51, 0.46}},
};

// Reads rows as QRgb, so the image must have a 32-bit format with alpha. The bounds start inside
// out (left at the width, right at -1), so the first covered pixel sets all four, and a right edge
// still at -1 means that nothing was drawn.
QRect CoveredPixels(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// How many glyphs the font shapes `text` into: an emoji sequence the font
// does not know comes out as its parts side by side.
qsizetype GlyphCount(const QString& text, const QFont& font) {
    // The layout has no glyph runs until a line has been created between beginLayout and
    // endLayout. One text may be split into several runs, hence the sum.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
    return glyphs;
}

}  // namespace

EmojiPainter::EmojiPainter(std::filesystem::path openMojiSvg) : openMojiSvg_(std::move(openMojiSvg)) {
    // Qt silently substitutes another family for a missing one, so the name is looked up here. The
    // check applies even when the pictures will use OpenMoji alone.
    if (!QFontDatabase::families().contains(kEmojiFamily))
        throw MaterialError(std::string("the font ") + kEmojiFamily + " is not installed (fonts-noto-color-emoji)");
}

// The returned reference stays valid while further glyphs are added, because std::map does not
// move its elements. The set is part of the key, as the code is written differently in each.
const QImage& EmojiPainter::Glyph(const Pictogram& pictogram) {
    const auto key = std::make_pair(pictogram.set, pictogram.code);
    const auto known = glyphs_.find(key);
    if (known != glyphs_.end()) return known->second;
    QImage canvas = pictogram.set == PictureSet::OpenMoji ? OpenMojiGlyph(pictogram.code) : NotoGlyph(pictogram.code);
    const QRect covered = CoveredPixels(canvas);
    if (covered.isEmpty()) throw MaterialError("\"" + pictogram.code + "\": draws nothing");
    return glyphs_.emplace(key, canvas.copy(covered)).first->second;
}

QImage EmojiPainter::NotoGlyph(const std::string& emoji) const {
    const QString text = QString::fromStdString(emoji);
    QFont font(kEmojiFamily);
    font.setPixelSize(kGlyphPixels);
    // No other font may stand in for a character the emoji font lacks.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    // toUcs4 joins surrogate pairs, so U+1F431 is checked as one character and not as two halves.
    for (const uint c : text.toUcs4()) {
        // The zero-width joiner and the variation selector draw nothing by themselves, so their
        // absence from the font's character map is no reason to refuse the emoji.
        const bool joiner = c == 0x200D || c == 0xFE0F;
        if (!joiner && !raw.supportsCharacter(c))
            throw MaterialError("\"" + emoji + "\": the emoji font has no character U+" +
                                QString::number(c, 16).toUpper().toStdString());
    }

    // A joined sequence passes the check above when the font knows its parts; only shaping shows
    // whether it has one glyph for the whole.
    if (GlyphCount(text, font) != 1)
        throw MaterialError("\"" + emoji + "\": the font draws it as several glyphs, not one emoji");

    // At 436 by 218 pixels the canvas leaves a margin around the centred glyph, so that it is not
    // clipped; Glyph cuts the margin off.
    QImage canvas(kGlyphPixels * 4, kGlyphPixels * 2, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.drawText(canvas.rect(), Qt::AlignCenter, text);
    return canvas;
}

QImage EmojiPainter::OpenMojiGlyph(const std::string& hexcode) const {
    if (openMojiSvg_.empty()) throw MaterialError("\"" + hexcode + "\": no OpenMoji folder was given");
    const std::filesystem::path file = openMojiSvg_ / (hexcode + ".svg");
    if (!std::filesystem::is_regular_file(file))
        throw MaterialError("\"" + hexcode + "\": OpenMoji has no " + file.string());
    QSvgRenderer renderer(QString::fromStdString(file.string()));
    if (!renderer.isValid()) throw MaterialError("\"" + hexcode + "\": Qt SVG cannot read " + file.string());
    QImage canvas(kSvgPixels, kSvgPixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, kSvgPixels, kSvgPixels));
    return canvas;
}

QImage EmojiPainter::Draw(const std::vector<std::string>& emoji, int side) {
    std::vector<Pictogram> pictograms;
    for (const std::string& e : emoji) pictograms.push_back({PictureSet::Noto, e});
    return Draw(pictograms, side);
}

QImage EmojiPainter::Draw(const std::vector<Pictogram>& emoji, int side) {
    // Must come before kLayouts is indexed: the table has four entries, so a count of 4 is already
    // out of range.
    if (emoji.empty() || emoji.size() >= std::size(kLayouts))
        throw MaterialError("a picture shows one to three emoji");
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const std::vector<Cell>& cells = kLayouts[emoji.size()];
    for (std::size_t i = 0; i < emoji.size(); ++i) {
        const QImage& glyph = Glyph(emoji[i]);
        // With side 320 and one emoji the box is 262 pixels and its corner is at 28. A glyph of
        // 100 by 50 is scaled to 262 by 131 and centred in the box, which puts its top at 28 + 65
        // = 93.
        const int box = static_cast<int>(cells[i].size * side);
        const QImage scaled = glyph.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const int x = static_cast<int>(cells[i].left * side) + (box - scaled.width()) / 2;
        const int y = static_cast<int>(cells[i].top * side) + (box - scaled.height()) / 2;
        painter.drawImage(x, y, scaled);
    }
    return picture;
}
