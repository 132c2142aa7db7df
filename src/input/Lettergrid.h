#pragma once
// One letter cell of the answer: a face with its own frame, an outer
// highlight frame for the highlighted looks, and the letter centred on the
// face.  The three controls live on a window control given to the cell.

#include "text/AnsiString.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class TLetterGrid {
public:
    // Looks of a cell.
    enum : unsigned char {
        StatePlain = 0,
        StateCurrent = 1,
        StateKeyboard = 2,  // current cell while the on-screen keyboard chooses, or answer over
        StateWrong = 3,
        StateRight = 4,
    };

    static constexpr TColor DefaultFaceColour = 15662335;
    static constexpr TColor DefaultFrameColour = clBlack;
    static constexpr TColor DefaultCurrentColour = 65535;
    static constexpr TColor DefaultKeyboardColour = 50886;
    static constexpr TColor DefaultWrongColour = 255;
    static constexpr TColor DefaultRightColour = 65280;

    explicit TLetterGrid(TWinControl* parent);
    ~TLetterGrid();
    TLetterGrid(const TLetterGrid&) = delete;
    TLetterGrid& operator=(const TLetterGrid&) = delete;

    // Position and size of the face, in the parent's pixels.
    int Left() const { return face->Left(); }
    int Top() const { return face->Top(); }
    int Width() const { return face->Width(); }
    int Height() const { return face->Height(); }
    int Right() const { return Left() + Width(); }
    int Bottom() const { return Top() + Height(); }
    int InnerWidth() const { return face->Width() - 2 * FramePenWidth(); }
    int InnerHeight() const { return face->Height() - 2 * FramePenWidth(); }
    int FramePenWidth() const { return face->Pen()->Width(); }
    int WidthLessFrame() const { return face->Width() - FramePenWidth(); }
    void SetLeft(int x);
    void SetTop(int y);
    void SetInnerWidth(int w);
    void SetInnerHeight(int h);
    // Pen widths and gap follow the size; the face's inside becomes s × s.
    void SetSize(int s);
    void SetFramePenWidth(int w);
    void SetGap(int g);
    void SetCurrentHighlightWidth(int w);
    void SetOtherHighlightWidth(int w);
    int CurrentHighlightWidth() const { return currentHighlightWidth; }
    int OtherHighlightWidth() const { return otherHighlightWidth; }
    int Gap() const { return gap; }

    void SetFaceColour(TColor c) { face->Brush()->SetColor(c); }
    void SetLetterColour(TColor c) { letter->Font()->SetColor(c); }
    void SetFontName(const AnsiString& name) { letter->Font()->SetName(name); }
    void SetFrameColour(TColor c);
    void SetCurrentColour(TColor c);
    void SetKeyboardColour(TColor c);
    void SetWrongColour(TColor c);
    void SetRightColour(TColor c);
    TColor FrameColour() const { return frameColour; }
    TColor CurrentColour() const { return currentColour; }
    TColor KeyboardColour() const { return keyboardColour; }
    TColor WrongColour() const { return wrongColour; }
    TColor RightColour() const { return rightColour; }
    int FontSize() const { return letter->Font()->Size(); }
    void SetFontSize(int n);

    AnsiString Text() const { return letter->Caption(); }
    void SetText(const AnsiString& t);
    unsigned char State() const { return state; }
    void SetState(unsigned char s);
    void SetVisible(bool v);
    bool IsVisible() const { return face->Visible(); }
    // Whether the control is one of the cell's own.
    bool Contains(const TObject* control) const;
    // Mouse-down handler of the face and the letter (the highlight has none).
    void SetMouseDown(const TMouseEvent& handler);

    // Shrinks the letter until it fits inside the frame (never below size 1)
    // and centres it on the face.
    void FitLetter();
    // Grows the letter to fill the face, then fits it.
    void GrowLetter();

    int Index() const { return index; }
    void SetIndex(int i) { index = i; }

    // The controls, for the owner's checks and drawing.
    TShape* Face() const { return face; }
    TShape* Highlight() const { return highlight; }
    TLabel* Letter() const { return letter; }

private:
    void RefreshHighlight();
    // The letter within the face's inside (FitLetter's test), and strictly
    // smaller than it both ways (GrowLetter's).
    bool LetterFits() const;
    bool LetterBelowInside() const;
    // The size that would fill the inside, judged from the size now.
    int GuessLetterSize() const;
    void CentreLetterX();
    void CentreLetterY();

    TWinControl* parent;
    TShape* face;
    TShape* highlight;
    TLabel* letter;
    int currentHighlightWidth = 0;
    int otherHighlightWidth = 0;
    int gap = 0;
    TColor frameColour = DefaultFrameColour;
    TColor currentColour = DefaultCurrentColour;
    TColor keyboardColour = DefaultKeyboardColour;
    TColor wrongColour = DefaultWrongColour;
    TColor rightColour = DefaultRightColour;
    int index = 0;
    unsigned char state = StatePlain;
};
