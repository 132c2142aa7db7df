#pragma once
// Answer pictures drawn from emoji: the glyphs of the Noto Color Emoji font
// rendered through Qt, cut to what they cover and scaled onto a white square.
// One emoji fills the middle; two stand on a diagonal, read from the upper
// left; three stand in a triangle, read from the top.  Needs a Qt GUI
// application (the offscreen platform will do).

#include <map>
#include <string>
#include <vector>

#include <QImage>

class EmojiPainter {
public:
    // Raises MaterialError when the emoji font is not installed.
    EmojiPainter();

    // The picture of `emoji` (one to three, UTF-8), `side` pixels square.
    // Raises MaterialError for a text the font cannot draw as one emoji.
    QImage Draw(const std::vector<std::string>& emoji, int side);

private:
    // One emoji as the font draws it, cut to its covered pixels.
    const QImage& Glyph(const std::string& emoji);

    std::map<std::string, QImage> glyphs_;
};
