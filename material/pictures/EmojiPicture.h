#pragma once
// Answer pictures drawn from pictograms: the glyphs of the Noto Color Emoji
// font rendered through Qt, and OpenMoji's colour SVG files rendered through
// Qt SVG, each cut to what it covers and scaled onto a white square.
// One emoji fills the middle; two stand on a diagonal, read from the upper
// left; three stand in a triangle, read from the top.  Needs a Qt GUI
// application (the offscreen platform will do).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "pictures/EmojiTable.h"

class EmojiPainter {
public:
    // `openMojiSvg` is the folder of OpenMoji's colour SVG files (color/svg
    // of its package); empty when no picture comes from OpenMoji.  Raises
    // MaterialError when the emoji font is not installed.
    explicit EmojiPainter(std::filesystem::path openMojiSvg = {});

    // The picture of `pictograms` (one to three), `side` pixels square.
    // Raises MaterialError for a text the font cannot draw as one emoji and
    // for an OpenMoji code without a file that Qt SVG can render.
    QImage Draw(const std::vector<Pictogram>& pictograms, int side);
    // Noto emoji given as UTF-8.
    QImage Draw(const std::vector<std::string>& emoji, int side);

private:
    // One pictogram as its set draws it, cut to its covered pixels.
    const QImage& Glyph(const Pictogram& pictogram);
    QImage NotoGlyph(const std::string& emoji) const;
    QImage OpenMojiGlyph(const std::string& hexcode) const;

    std::filesystem::path openMojiSvg_;
    std::map<std::pair<PictureSet, std::string>, QImage> glyphs_;
};
