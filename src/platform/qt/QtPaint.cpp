#include "qt/QtPaint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainterPath>
#include <algorithm>

#include "vcl/TextExtentCache.h"

namespace qtpaint {
namespace {

struct FamilyMapping {
    const char* name;
    const char* family;
    QFont::StyleHint hint;
    bool crisp;  // stems fitted to whole pixels, as on the bitmap font it stands in for
};

// Families the module names, each with an installed one of the same kind:
// Liberation fonts keep the metrics of the families they stand in for, and
// Liberation Sans comes close to the old dialog font's widths too; DejaVu
// Sans has Verdana's proportions and its condensed cut Tahoma's.
constexpr FamilyMapping kFamilies[] = {
    {"Arial", "Liberation Sans", QFont::SansSerif, false},
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif, true},
    {"Verdana", "DejaVu Sans", QFont::SansSerif, false},
    {"Tahoma", "DejaVu Sans Condensed", QFont::SansSerif, false},
    {"Times New Roman", "Liberation Serif", QFont::Serif, false},
    {"Courier New", "Liberation Mono", QFont::TypeWriter, false},
};

const FamilyMapping* FindFamily(const AnsiString& name) {
    for (const FamilyMapping& m : kFamilies)
        if (cp1250::SameText(name, m.name)) return &m;
    return nullptr;
}

// The em size of the default font height (-11).
constexpr int kDefaultPixelSize = 11;

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

bool HasFill(const TBrush& brush) { return brush.Style() != bsClear; }
bool HasOutline(const TPen& pen) { return pen.Style() != psClear; }
// A pen of width 0 still draws one pixel.
int OutlineWidth(const TPen& pen) { return std::max(1, pen.Width()); }

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style) {
    switch (style) {
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;
        case bsBDiagonal: return Qt::BDiagPattern;
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
        case bsClear: return Qt::NoBrush;
        case bsSolid: break;
    }
    return Qt::SolidPattern;
}

Qt::PenStyle ToQtPenStyle(TPenStyle style) {
    switch (style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
        case psSolid:
        case psInsideFrame: break;
    }
    return Qt::SolidLine;
}

bool IsDashed(const TPen& pen) {
    return pen.Style() == psDash || pen.Style() == psDot || pen.Style() == psDashDot ||
           pen.Style() == psDashDotDot;
}

QBrush ToQBrush(const TBrush& brush) { return QBrush(ToQColor(brush.Color()), ToQtBrushStyle(brush.Style())); }

// Every extent the font engine gives, for automatic sizing through the
// installed measurer and for painting through the canvas device alike.
TextExtentCache& Extents() {
    static TextExtentCache extents;
    return extents;
}

TSize Measure(const TFont& font, const AnsiString& text) {
    return Extents().Extent(font, text, [](const TFont& f, const AnsiString& t) -> TSize {
        QFontMetrics metrics(ToQFont(f));
        return {metrics.horizontalAdvance(ToQString(t)), metrics.ascent() + metrics.descent()};
    });
}

// Fills `outer` minus `inner` with the pen colour and `inner` with the brush:
// the outline lies inside the shape's rectangle, as rectangles draw theirs.
void FillShape(QPainter& painter, const QPainterPath& outer, const QPainterPath& inner, const TPen& pen,
               const TBrush& brush) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    if (HasFill(brush)) painter.fillPath(HasOutline(pen) ? inner : outer, ToQBrush(brush));
    if (HasOutline(pen)) painter.fillPath(outer.subtracted(inner), ToQColor(pen.Color()));
    painter.restore();
}

}  // namespace

// ---- colours, fonts, text ----------------------------------------------------
QColor ToQColor(TColor color) {
    TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QString MapFontFamily(const AnsiString& name) {
    if (const FamilyMapping* m = FindFamily(name)) return QString::fromLatin1(m->family);
    return ToQString(name);
}

QFont ToQFont(const TFont& font) {
    QFont q;
    const FamilyMapping* m = FindFamily(font.Name());
    q.setFamily(m ? QString::fromLatin1(m->family) : ToQString(font.Name()));
    q.setStyleHint(m ? m->hint : QFont::AnyStyle);
    if (m && m->crisp) q.setHintingPreference(QFont::PreferFullHinting);
    q.setBold(font.Style().Contains(fsBold));
    q.setItalic(font.Style().Contains(fsItalic));
    q.setUnderline(font.Style().Contains(fsUnderline));
    q.setStrikeOut(font.Style().Contains(fsStrikeOut));
    // The class library lays text out glyph by glyph, without pair kerning.
    q.setKerning(false);
    const int height = font.Height();
    int pixels = kDefaultPixelSize;
    if (height < 0) {
        pixels = -height;
    } else if (height > 0) {
        // A cell height: find the em size whose ascent plus descent is that height.
        q.setPixelSize(height);
        QFontMetrics metrics(q);
        const int cell = std::max(1, metrics.ascent() + metrics.descent());
        pixels = (height * height + cell / 2) / cell;
    }
    q.setPixelSize(std::max(1, pixels));
    return q;
}

QString ToQString(const AnsiString& text) { return QString::fromStdString(text.ToUtf8()); }

AnsiString FromQString(const QString& text) { return AnsiString::FromUtf8(text.toStdString()); }

void InstallTextMeasurer() {
    if (!QGuiApplication::instance()) return;
    // A new application may have other fonts: what was measured before no longer holds.
    Extents().Clear();
    SetTextMeasurer(&Measure);
}

// ---- QtCanvasDevice -----------------------------------------------------------
void QtCanvasDevice::FillRect(const TRect& rect, const TBrush& brush) {
    if (!HasFill(brush) || rect.Width() <= 0 || rect.Height() <= 0) return;
    painter_.fillRect(ToQRect(rect), ToQBrush(brush));
}

void QtCanvasDevice::Rectangle(const TRect& rect, const TPen& pen, const TBrush& brush) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    FillRect(rect, brush);
    if (!HasOutline(pen)) return;
    const QColor color = ToQColor(pen.Color());
    if (IsDashed(pen)) {
        // Dashed pens are one pixel wide, on the rectangle's outermost pixels.
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(QPen(color, 1, ToQtPenStyle(pen.Style()), Qt::FlatCap, Qt::MiterJoin));
        painter_.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
        painter_.restore();
        return;
    }
    const int w = std::min({OutlineWidth(pen), (rect.Width() + 1) / 2, (rect.Height() + 1) / 2});
    const QRect r = ToQRect(rect);
    painter_.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
    painter_.fillRect(QRect(r.left(), r.top() + r.height() - w, r.width(), w), color);
    painter_.fillRect(QRect(r.left(), r.top(), w, r.height()), color);
    painter_.fillRect(QRect(r.left() + r.width() - w, r.top(), w, r.height()), color);
}

void QtCanvasDevice::Ellipse(const TRect& rect, const TPen& pen, const TBrush& brush) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    const QRectF outerRect = ToQRect(rect);
    const double w = HasOutline(pen) ? OutlineWidth(pen) : 0.0;
    QPainterPath outer, inner;
    outer.addEllipse(outerRect);
    const QRectF innerRect = outerRect.adjusted(w, w, -w, -w);
    if (innerRect.width() > 0 && innerRect.height() > 0) inner.addEllipse(innerRect);
    FillShape(painter_, outer, inner, pen, brush);
}

void QtCanvasDevice::RoundRect(const TRect& rect, int cornerWidth, int cornerHeight, const TPen& pen,
                               const TBrush& brush) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    const QRectF outerRect = ToQRect(rect);
    const double w = HasOutline(pen) ? OutlineWidth(pen) : 0.0;
    const double rx = std::max(0, cornerWidth) / 2.0, ry = std::max(0, cornerHeight) / 2.0;
    QPainterPath outer, inner;
    outer.addRoundedRect(outerRect, rx, ry);
    const QRectF innerRect = outerRect.adjusted(w, w, -w, -w);
    if (innerRect.width() > 0 && innerRect.height() > 0)
        inner.addRoundedRect(innerRect, std::max(0.0, rx - w), std::max(0.0, ry - w));
    FillShape(painter_, outer, inner, pen, brush);
}

void QtCanvasDevice::Line(TPoint from, TPoint to, const TPen& pen) {
    if (!HasOutline(pen)) return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // A flat cap leaves the end point out, as line drawing does in the class library.
    painter_.setPen(QPen(ToQColor(pen.Color()), OutlineWidth(pen), ToQtPenStyle(pen.Style()), Qt::FlatCap,
                         Qt::MiterJoin));
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    painter_.restore();
}

void QtCanvasDevice::TextOut(int x, int y, const AnsiString& text, const TFont& font, const TBrush& brush) {
    if (text.empty()) return;
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont);
    const QString qtext = ToQString(text);
    if (HasFill(brush))
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.ascent() + metrics.descent()),
                          ToQColor(brush.Color()));
    painter_.save();
    painter_.setFont(qfont);
    painter_.setPen(ToQColor(font.Color()));
    painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
    painter_.restore();
}

void QtCanvasDevice::StretchDraw(const TRect& rect, const RgbaImage& image) {
    if (image.IsEmpty() || rect.Width() <= 0 || rect.Height() <= 0) return;
    const std::size_t need = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.pixels.size() < need) return;
    const QImage source(image.pixels.data(), image.width, image.height, image.width * 4,
                        QImage::Format_RGBA8888);
    painter_.save();
    // Pixels are repeated or dropped, not blended, as a stretched copy of a bitmap is.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(ToQRect(rect), source);
    painter_.restore();
}

TSize QtCanvasDevice::TextExtent(const TFont& font, const AnsiString& text) {
    return Measure(font, text);
}

}  // namespace qtpaint
