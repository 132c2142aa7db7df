/*
 * Builds a letter cell from three controls and keeps them aligned. The face holds the position and
 * size; the letter is centred on it and the highlight's bounds are derived from it, so the setters
 * change the face or a stored value and then refit or refresh what depends on it. Refitting only
 * shrinks the letter, and GrowLetter is the way to enlarge it to the cell.
 */
#include "input/Lettergrid.h"

#include <algorithm>

#include "vcl/FontFit.h"

TLetterGrid::TLetterGrid(TWinControl* parent_) : parent(parent_) {
    TComponent* owner = parent->Owner();
    face = new TShape(owner);
    face->SetParent(parent);
    face->Brush()->SetStyle(bsSolid);
    highlight = new TShape(owner);
    highlight->SetParent(parent);
    highlight->Brush()->SetStyle(bsClear);
    // Hidden matches the initial StatePlain; SetState returns early for an unchanged state and
    // would not hide it.
    highlight->SetVisible(false);
    letter = new TLabel(owner);
    letter->SetParent(parent);
    letter->SetTransparent(true);
    letter->SetAutoSize(true);
    letter->SetParentFont(false);
    // One change of the font, so that the letter sizes itself once.
    TFont font = *letter->Font();
    font.SetName("Arial");
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(clBlack);
    letter->Font()->Assign(font);

    face->SetBounds(0, 0, face->Width(), face->Height());
    face->Brush()->SetColor(DefaultFaceColour);
    face->Pen()->SetColor(frameColour);
    SetSize(60);
    // GrowLetter measures this X, so it sets the starting font size; a wider text set later
    // shrinks the letter.
    SetText("X");
    GrowLetter();
}

TLetterGrid::~TLetterGrid() {
    delete highlight;
    delete letter;
    delete face;
}

void TLetterGrid::CentreLetterX() { letter->SetLeft((face->Width() - letter->Width()) / 2 + face->Left()); }

void TLetterGrid::CentreLetterY() { letter->SetTop((face->Height() - letter->Height()) / 2 + face->Top()); }

void TLetterGrid::SetLeft(int x) {
    face->SetLeft(x);
    CentreLetterX();
    RefreshHighlight();
}

void TLetterGrid::SetTop(int y) {
    face->SetTop(y);
    CentreLetterY();
    RefreshHighlight();
}

void TLetterGrid::SetInnerWidth(int w) {
    // The width given is that of the inside, so the frame is added on both sides: 60 with a
    // 5-pixel pen makes a face 70 wide.
    face->SetWidth(w + 2 * FramePenWidth());
    FitLetter();
    RefreshHighlight();
}

void TLetterGrid::SetInnerHeight(int h) {
    face->SetHeight(h + 2 * FramePenWidth());
    FitLetter();
    RefreshHighlight();
}

void TLetterGrid::SetSize(int s) {
    // Integer division truncates: a size of 60 gives highlight widths 8 and 6, a frame of 5 and a
    // gap of 3. The pen must be set before the inner sizes, which add it to the face.
    currentHighlightWidth = s * 2 / 15;
    otherHighlightWidth = s / 9;
    // A frame and a gap of at least one pixel, however small the cell.
    face->Pen()->SetWidth(std::max(1, s / 12));
    gap = std::max(1, s / 16);
    SetInnerWidth(s);
    SetInnerHeight(s);
}

void TLetterGrid::SetFramePenWidth(int w) {
    // The face keeps its outer size, so a wider pen narrows the inside: going from 5 to 7 takes 4
    // pixels off InnerWidth.
    face->Pen()->SetWidth(w);
    RefreshHighlight();
}

void TLetterGrid::SetGap(int g) {
    gap = g;
    RefreshHighlight();
}

void TLetterGrid::SetCurrentHighlightWidth(int w) {
    currentHighlightWidth = w;
    RefreshHighlight();
}

void TLetterGrid::SetOtherHighlightWidth(int w) {
    otherHighlightWidth = w;
    RefreshHighlight();
}

void TLetterGrid::SetFrameColour(TColor c) {
    frameColour = c;
    face->Pen()->SetColor(c);
}

void TLetterGrid::SetCurrentColour(TColor c) {
    currentColour = c;
    RefreshHighlight();
}

void TLetterGrid::SetKeyboardColour(TColor c) {
    keyboardColour = c;
    RefreshHighlight();
}

void TLetterGrid::SetWrongColour(TColor c) {
    wrongColour = c;
    // The pen goes first, because in this state RefreshHighlight copies its colour from the pen.
    if (state == StateWrong) face->Pen()->SetColor(c);
    RefreshHighlight();
}

void TLetterGrid::SetRightColour(TColor c) {
    rightColour = c;
    if (state == StateRight) face->Pen()->SetColor(c);
    RefreshHighlight();
}

void TLetterGrid::SetFontSize(int n) {
    // The size is an upper limit, as FitLetter lowers it when the letter does not fit.
    letter->Font()->SetSize(n);
    FitLetter();
}

void TLetterGrid::SetText(const AnsiString& t) {
    letter->SetCaption(t);
    FitLetter();
}

void TLetterGrid::SetState(unsigned char s) {
    if (s == state) return;
    state = s;
    // Visibility is set before RefreshHighlight, which does nothing for a hidden highlight.
    highlight->SetVisible(s != StatePlain);
    // Going back to the plain frame colour first removes the colour of an earlier wrong or right
    // state.
    face->Pen()->SetColor(frameColour);
    if (s == StateWrong || s == StateRight) {
        face->Pen()->SetColor(s == StateWrong ? wrongColour : rightColour);
        face->BringToFront();
        letter->BringToFront();
    }
    RefreshHighlight();
}

void TLetterGrid::SetVisible(bool v) {
    face->SetVisible(v);
    letter->SetVisible(v);
    letter->BringToFront();
    highlight->SetVisible(v && state != StatePlain);
    // Moves and size changes made while the highlight was hidden did not reach it, so it catches
    // up here.
    RefreshHighlight();
}

bool TLetterGrid::Contains(const TObject* control) const {
    return control != nullptr && (control == face || control == highlight || control == letter);
}

void TLetterGrid::SetMouseDown(const TMouseEvent& handler) {
    face->OnMouseDown = handler;
    letter->OnMouseDown = handler;
}

void TLetterGrid::RefreshHighlight() {
    if (!highlight->Visible()) return;
    TColor colour = keyboardColour;
    if (state == StateWrong || state == StateRight)
        colour = face->Pen()->Color();
    else if (state == StateCurrent)
        colour = currentColour;
    const int w = state == StateCurrent ? currentHighlightWidth : otherHighlightWidth;
    highlight->Pen()->SetColor(colour);
    highlight->Pen()->SetWidth(w);
    // The highlight stands `gap` off the face's frame, its pen outside it.
    const int a = FramePenWidth() - gap;
    // For a size of 60 in StateCurrent, a is 5 - 3 = 2 and w is 8, so the bounds reach 6 pixels
    // beyond the face on each side and the width is 70 + 12 = 82.
    highlight->SetBounds(face->Left() + a - w, face->Top() + a - w, face->Width() + 2 * (w - a),
                         face->Height() + 2 * (w - a));
    // This order leaves the letter on top and the face over the part of the highlight that
    // overlaps it.
    highlight->BringToFront();
    face->BringToFront();
    letter->BringToFront();
}

bool TLetterGrid::LetterFits() const { return InnerWidth() >= letter->Width() && InnerHeight() >= letter->Height(); }

bool TLetterGrid::LetterBelowInside() const {
    return letter->Width() < InnerWidth() && letter->Height() < InnerHeight();
}

// Only a starting point for the searches, which measure the label at the sizes they try.
int TLetterGrid::GuessLetterSize() const {
    return ProportionalFontSize(FontSize(), {letter->Width(), letter->Height()}, {InnerWidth(), InnerHeight()});
}

void TLetterGrid::FitLetter() {
    // Stepping the size down by one while the letter does not fit, never
    // below 1, stops at the largest smaller size that fits, or at 1.
    const int size = FontSize();
    if (size > 1 && !LetterFits()) {
        const int fitted = LargestFittingSize(1, size - 1, GuessLetterSize(), [this](int s) {
            letter->Font()->SetSize(s);
            return LetterFits();
        });
        // The search leaves the font at the last size tried, so the result is set here, raised to
        // 1 if no size fitted.
        letter->Font()->SetSize(std::max(1, fitted));
    }
    CentreLetterX();
    CentreLetterY();
}

void TLetterGrid::GrowLetter() {
    // Stepping the size up by one while the letter is narrower and lower than
    // the face's inside stops one above the largest size that still is.
    if (LetterBelowInside()) {
        const int below = LargestFittingSize(FontSize() + 1, kLargestFontSize, GuessLetterSize(), [this](int s) {
            letter->Font()->SetSize(s);
            return LetterBelowInside();
        });
        // One size more may still fit, since LetterFits accepts a letter exactly as large as the
        // inside. If 40 is the largest size strictly inside, 41 is set, and FitLetter keeps it or
        // steps back.
        letter->Font()->SetSize(below + 1);
    }
    FitLetter();
}
