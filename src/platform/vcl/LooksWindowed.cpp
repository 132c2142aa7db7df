// The standard looks of the windowed controls: a plain background, panel
// bevels and caption, the group box's frame and caption, and the edit, check
// box, radio button, combo box, button and up-down drawn whole.
#include <algorithm>

#include "vcl/LookParts.h"

namespace looks {
namespace {

constexpr int kCheckSide = 13;   // check box square
constexpr int kRadioSide = 12;   // radio button circle
constexpr int kCaptionGap = 4;   // between the box and its caption
constexpr int kArrowButton = 17;  // width of a combo box's arrow button

TRect Inset(const TRect& r, int by) { return Rect(r.Left + by, r.Top + by, r.Right - by, r.Bottom - by); }

// The two colours of a bevel: raised lit from the top left, lowered the reverse.
void BevelColors(TBevelCut cut, TColor face, TColor& topLeft, TColor& bottomRight) {
    topLeft = cut == bvLowered ? clBtnShadow : cut == bvRaised ? clBtnHighlight : face;
    bottomRight = cut == bvLowered ? clBtnHighlight : cut == bvRaised ? clBtnShadow : face;
}

// A small solid triangle, 7 pixels wide and 4 high, centred on (cx, cy).
void Arrow(TCanvas& canvas, int cx, int cy, bool up, TColor color) {
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    for (int row = 0; row < 4; ++row) {
        const int inset = up ? 3 - row : row;
        const int y = cy - 2 + row;
        canvas.FillRect(Rect(cx - 3 + inset, y, cx + 4 - inset, y + 1));
    }
}

// The caption of a check box or radio button beside its box, centred vertically.
int CaptionBeside(TWinControl& control, TCanvas& canvas, int boxSide, TAlignment alignment) {
    const int boxLeft = alignment == taLeftJustify ? control.Width() - boxSide : 0;
    canvas.Font()->Assign(*control.Font());
    const AnsiString caption = ShownCaption(control.Caption());
    if (!caption.empty()) {
        const TSize size = canvas.TextExtent(caption);
        const int x = alignment == taLeftJustify ? 0 : boxSide + kCaptionGap;
        DrawText(canvas, x, (control.Height() - size.cy) / 2, caption, control.Enabled());
    }
    return boxLeft;
}

// The text of an edit or a combo box in the control's font (grey while
// disabled), `indent` pixels in from the left of `r` and centred down it;
// `selected` shows it selected.
void FieldText(TWinControl& control, TCanvas& canvas, const TRect& r, int indent, bool selected = false) {
    canvas.Font()->Assign(*control.Font());
    if (!control.Enabled()) canvas.Font()->SetColor(clGrayText);
    const AnsiString text = control.Text();
    if (text.empty()) return;
    const int top = r.Top + std::max(0, (r.Height() - canvas.TextHeight(text)) / 2);
    if (selected) {
        const TSize size = canvas.TextExtent(text);
        Fill(canvas, Rect(r.Left + indent, top, r.Left + indent + size.cx, top + size.cy), clHighlight);
        canvas.Font()->SetColor(clHighlightText);
    }
    DrawText(canvas, r.Left + indent, top, text, true);
}

}  // namespace

void PaintSurface(TWinControl& control, TCanvas& canvas) { Fill(canvas, control.ClientRect(), control.Color()); }

void PaintPanel(TPanel& panel, TCanvas& canvas) {
    TRect r = panel.ClientRect();
    Fill(canvas, r, panel.Color());
    if (panel.BorderStyle() == bsSingle) {
        FrameRect(canvas, r, clWindowFrame);
        r = Inset(r, 1);
    }
    TColor topLeft, bottomRight;
    if (panel.BevelOuter() != bvNone) {
        BevelColors(panel.BevelOuter(), panel.Color(), topLeft, bottomRight);
        r = Frame3D(canvas, r, topLeft, bottomRight, panel.BevelWidth());
    }
    r = Inset(r, std::max(0, panel.BorderWidth()));
    if (panel.BevelInner() != bvNone) {
        BevelColors(panel.BevelInner(), panel.Color(), topLeft, bottomRight);
        r = Frame3D(canvas, r, topLeft, bottomRight, panel.BevelWidth());
    }
    const AnsiString caption = panel.Caption();
    if (caption.empty()) return;
    canvas.Font()->Assign(*panel.Font());
    const int width = canvas.TextWidth(caption);
    const int top = (r.Top + r.Bottom - canvas.TextHeight("W")) / 2;
    int x = (r.Left + r.Right - width) / 2;
    if (panel.Alignment() == taLeftJustify) x = r.Left;
    if (panel.Alignment() == taRightJustify) x = r.Right - width;
    DrawText(canvas, x, top, caption, panel.Enabled());
}

void PaintGroupBox(TGroupBox& box, TCanvas& canvas) {
    const int w = box.Width(), h = box.Height();
    Fill(canvas, box.ClientRect(), box.Color());
    canvas.Font()->Assign(*box.Font());
    const int textHeight = canvas.TextHeight("0");
    // An etched frame through the middle of the caption line.
    FrameRect(canvas, Rect(1, textHeight / 2, w, h), clBtnHighlight);
    FrameRect(canvas, Rect(0, textHeight / 2 - 1, w - 1, h - 1), clBtnShadow);
    const AnsiString caption = ShownCaption(box.Caption());
    if (caption.empty()) return;
    const TSize size = canvas.TextExtent(caption);
    Fill(canvas, Rect(8, 0, 8 + size.cx, size.cy), box.Color());
    DrawText(canvas, 8, 0, caption, box.Enabled());
}

void PaintEdit(TEdit& edit, TCanvas& canvas) {
    TRect r = edit.ClientRect();
    Fill(canvas, r, edit.Color());
    if (edit.BorderStyle() == bsSingle) {
        if (edit.Ctl3D()) {
            r = Sunken(canvas, r);
        } else {
            FrameRect(canvas, r, clWindowFrame);
            r = Inset(r, 1);
        }
    }
    FieldText(edit, canvas, r, 1, edit.AllSelected() && edit.Focused());
}

void PaintCheckBox(TCheckBox& box, TCanvas& canvas) {
    Fill(canvas, box.ClientRect(), box.Color());
    const int left = CaptionBeside(box, canvas, kCheckSide, box.Alignment());
    const int top = (box.Height() - kCheckSide) / 2;
    const TRect inner = Sunken(canvas, Rect(left, top, left + kCheckSide, top + kCheckSide));
    Fill(canvas, inner, box.Enabled() ? clWindow : clBtnFace);
    if (box.State() == cbUnchecked) return;
    // A tick: three-pixel strokes going down to the right, then up.
    canvas.Brush()->SetColor(box.State() == cbGrayed || !box.Enabled() ? clBtnShadow : clWindowText);
    for (int c = 0; c < 7; ++c) {
        const int y = top + (c <= 2 ? 5 + c : 9 - c);
        canvas.FillRect(Rect(left + 3 + c, y, left + 4 + c, y + 3));
    }
}

void PaintRadioButton(TRadioButton& radio, TCanvas& canvas) {
    Fill(canvas, radio.ClientRect(), radio.Color());
    const int left = CaptionBeside(radio, canvas, kRadioSide, radio.Alignment());
    const int top = (radio.Height() - kRadioSide) / 2;
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(clBtnShadow);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(radio.Enabled() ? clWindow : clBtnFace);
    canvas.Ellipse(left, top, left + kRadioSide, top + kRadioSide);
    if (!radio.Checked()) return;
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(radio.Enabled() ? clWindowText : clBtnShadow);
    canvas.Ellipse(left + 4, top + 4, left + kRadioSide - 4, top + kRadioSide - 4);
}

void PaintComboBox(TComboBox& combo, TCanvas& canvas) {
    TRect r = combo.ClientRect();
    Fill(canvas, r, combo.Color());
    r = Sunken(canvas, r);
    const TRect button = Rect(std::max(r.Left, r.Right - kArrowButton), r.Top, r.Right, r.Bottom);
    Fill(canvas, button, clBtnFace);
    Raised(canvas, button);
    Arrow(canvas, (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2, false,
          combo.Enabled() ? clBtnText : clGrayText);
    FieldText(combo, canvas, r, 2);
}

void PaintButton(TButton& button, TCanvas& canvas) {
    TRect r = button.ClientRect();
    Fill(canvas, r, clBtnFace);
    if (button.Default()) {
        FrameRect(canvas, r, clWindowFrame);
        r = Inset(r, 1);
    }
    Raised(canvas, r);
    const AnsiString caption = ShownCaption(button.Caption());
    if (caption.empty()) return;
    canvas.Font()->Assign(*button.Font());
    const TSize size = canvas.TextExtent(caption);
    DrawText(canvas, (button.Width() - size.cx) / 2, (button.Height() - size.cy) / 2, caption, button.Enabled());
}

void PaintUpDown(TUpDown& upDown, TCanvas& canvas) {
    const int w = upDown.Width(), h = upDown.Height(), half = h / 2;
    const TColor arrow = upDown.Enabled() ? clBtnText : clGrayText;
    const TRect halves[] = {Rect(0, 0, w, half), Rect(0, half, w, h)};
    for (int i = 0; i < 2; ++i) {
        Fill(canvas, halves[i], clBtnFace);
        Raised(canvas, halves[i]);
        Arrow(canvas, w / 2, (halves[i].Top + halves[i].Bottom) / 2, i == 0, arrow);
    }
}

}  // namespace looks
