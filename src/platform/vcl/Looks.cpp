// The table of looks, one painter per kind, and the parts the looks share.
#include "vcl/Looks.h"

#include <cstddef>
#include <iterator>

#include "vcl/LookParts.h"

namespace looks {

// Each round draws a ring one pixel wide and shrinks the rectangle, ending early when no width or
// height is left. Rect(0, 0, 10, 8) with width 1 returns Rect(1, 1, 9, 7). The canvas brush is
// left solid, in the last colour set.
TRect Frame3D(TCanvas& canvas, TRect r, TColor topLeft, TColor bottomRight, int width) {
    TBrush* brush = canvas.Brush();
    brush->SetStyle(bsSolid);
    for (int i = 0; i < width && r.Width() > 0 && r.Height() > 0; ++i) {
        brush->SetColor(topLeft);
        // These two strips stop one pixel short, so the top-right and bottom-left corners take the
        // bottom-right colour.
        canvas.FillRect(Rect(r.Left, r.Top, r.Right - 1, r.Top + 1));
        canvas.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
        brush->SetColor(bottomRight);
        canvas.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    return r;
}

TRect Sunken(TCanvas& canvas, TRect r) {
    // The outer ring comes first; the rectangle it returns is where the inner one goes.
    r = Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    return Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
}

TRect Raised(TCanvas& canvas, TRect r) {
    r = Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
    return Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
}

void Fill(TCanvas& canvas, const TRect& rect, TColor color) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(rect);
}

void FrameRect(TCanvas& canvas, const TRect& rect, TColor color) {
    // A clear brush makes Rectangle draw the outline only and keep what is inside.
    canvas.Brush()->SetStyle(bsClear);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(color);
    canvas.Rectangle(rect);
}

AnsiString ShownCaption(const AnsiString& caption) {
    AnsiString shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Skipping the marker takes the next character as it is: "&File" gives "File" and "&&"
        // gives "&". A single "&" at the very end has nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

void DrawText(TCanvas& canvas, int x, int y, const AnsiString& text, bool enabled) {
    // The text gets no filled background, which would let the second embossed pass cover the
    // first.
    canvas.Brush()->SetStyle(bsClear);
    if (enabled) {
        canvas.TextOut(x, y, text);
        return;
    }
    // The light copy goes one pixel right and down, then the shadow copy over it; the font's own
    // colour is put back afterwards.
    const TColor color = canvas.Font()->Color();
    canvas.Font()->SetColor(clBtnHighlight);
    canvas.TextOut(x + 1, y + 1, text);
    canvas.Font()->SetColor(clBtnShadow);
    canvas.TextOut(x, y, text);
    canvas.Font()->SetColor(color);
}

namespace {

using Painter = void (*)(TControl& control, TCanvas& canvas);

// A painter of one class as a painter of any control: the kind a control
// names is the look of a class it derives from.
template <class Control, void (*Paint)(Control&, TCanvas&)>
void As(TControl& control, TCanvas& canvas) {
    // The cast is unchecked, so a control must derive from the class that its kind's row names.
    Paint(static_cast<Control&>(control), canvas);
}

void Nothing(TControl&, TCanvas&) {}

struct LookRow {
    LookKind kind;
    Painter paint;
};

// In the order of LookKind, so that a kind is its row's index.
constexpr LookRow kLooks[] = {
    {LookKind::None, &Nothing},
    {LookKind::Surface, &As<TWinControl, PaintSurface>},
    {LookKind::Panel, &As<TPanel, PaintPanel>},
    {LookKind::GroupBox, &As<TGroupBox, PaintGroupBox>},
    {LookKind::Edit, &As<TEdit, PaintEdit>},
    {LookKind::CheckBox, &As<TCheckBox, PaintCheckBox>},
    {LookKind::RadioButton, &As<TRadioButton, PaintRadioButton>},
    {LookKind::ComboBox, &As<TComboBox, PaintComboBox>},
    {LookKind::Button, &As<TButton, PaintButton>},
    {LookKind::UpDown, &As<TUpDown, PaintUpDown>},
    {LookKind::Label, &As<TLabel, PaintLabel>},
    {LookKind::Shape, &As<TShape, PaintShape>},
    {LookKind::Image, &As<TImage, PaintImage>},
    {LookKind::SpeedButton, &As<TSpeedButton, PaintSpeedButton>},
};

// This compile-time check is what uses the kind column; PaintLook indexes the table without
// comparing kinds.
constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < std::size(kLooks); ++i)
        if (static_cast<std::size_t>(kLooks[i].kind) != i) return false;
    return true;
}
static_assert(InKindOrder(), "kLooks lists the kinds in the order of LookKind");
// SpeedButton stands for the last kind, so a kind added after it must take its place here.
static_assert(std::size(kLooks) == static_cast<std::size_t>(LookKind::SpeedButton) + 1, "a row for every kind");

}  // namespace
}  // namespace looks

void PaintLook(TControl& control, TCanvas& canvas) {
    const auto index = static_cast<std::size_t>(control.Look());
    // A value beyond the table draws nothing.
    if (index < std::size(looks::kLooks)) looks::kLooks[index].paint(control, canvas);
}
