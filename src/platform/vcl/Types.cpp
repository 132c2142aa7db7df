#include "vcl/Types.h"

#include <cstdlib>
#include <iterator>
#include <utility>

namespace {

// a * b / c rounded half away from zero, as the font size conversions round.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long n = static_cast<long long>(a) * b;
    long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

// The usual desktop scheme, indexed by system colour number.
constexpr TColor kSystemColors[] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application work space
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

// Stores a property of a drawing tool and reports a change through its OnChange.
template <class T>
void StoreTool(T& field, const T& value, const std::function<void()>& onChange) {
    if (field == value) return;
    field = value;
    if (onChange) onChange();
}

TTextMeasurer& Measurer() {
    static TTextMeasurer measurer;
    return measurer;
}

}  // namespace

TColor ColorToRGB(TColor color) {
    if (color == clNone || color == clDefault) return clBlack;
    if (color < 0) {
        unsigned index = static_cast<std::uint32_t>(color) & 0xFF;
        if (index < std::size(kSystemColors)) return kSystemColors[index];
        return clBlack;
    }
    return color & 0xFFFFFF;
}

// ---- TFont -----------------------------------------------------------------
TFont::TFont(const TFont& other)
    : name_(other.name_), height_(other.height_), style_(other.style_), color_(other.color_) {}

TFont& TFont::operator=(const TFont& other) {
    Assign(other);
    return *this;
}

void TFont::Change() {
    if (OnChange) OnChange();
}

void TFont::SetName(const AnsiString& name) { StoreTool(name_, name, OnChange); }

int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }

void TFont::SetHeight(int pixels) { StoreTool(height_, pixels, OnChange); }
void TFont::SetStyle(TFontStyles style) { StoreTool(style_, style, OnChange); }
void TFont::SetColor(TColor color) { StoreTool(color_, color, OnChange); }

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_;
}

void TFont::Assign(const TFont& source) {
    if (&source == this || SameAs(source)) return;
    name_ = source.name_;
    height_ = source.height_;
    style_ = source.style_;
    color_ = source.color_;
    Change();
}

// ---- TBrush, TPen ----------------------------------------------------------
TBrush& TBrush::operator=(const TBrush& other) {
    if (color_ == other.color_ && style_ == other.style_) return *this;
    color_ = other.color_;
    style_ = other.style_;
    if (OnChange) OnChange();
    return *this;
}

void TBrush::SetColor(TColor color) { StoreTool(color_, color, OnChange); }
void TBrush::SetStyle(TBrushStyle style) { StoreTool(style_, style, OnChange); }

TPen& TPen::operator=(const TPen& other) {
    if (color_ == other.color_ && width_ == other.width_ && style_ == other.style_) return *this;
    color_ = other.color_;
    width_ = other.width_;
    style_ = other.style_;
    if (OnChange) OnChange();
    return *this;
}

void TPen::SetColor(TColor color) { StoreTool(color_, color, OnChange); }
void TPen::SetWidth(int width) { StoreTool(width_, width, OnChange); }
void TPen::SetStyle(TPenStyle style) { StoreTool(style_, style, OnChange); }

// ---- text measuring --------------------------------------------------------
void SetTextMeasurer(TTextMeasurer measurer) { Measurer() = std::move(measurer); }

TSize MeasureText(const TFont& font, const AnsiString& line) {
    if (Measurer()) return Measurer()(font, line);
    // Estimate: a character cell of 0.55 em by 1.2 em, bold 10 % wider.
    int em = font.Height() < 0 ? -font.Height() : font.Height() * 5 / 6;
    if (em < 1) em = 1;
    int perMille = font.Style().Contains(fsBold) ? 605 : 550;
    long long width = static_cast<long long>(line.size()) * em * perMille / 1000;
    return {static_cast<int>(width), (em * 12 + 5) / 10};
}
