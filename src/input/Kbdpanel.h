#pragma once
// On-screen keyboard of Polish letters drawn on a panel of the exercise
// window.  A key is chosen with the arrow keys or the mouse and entered with
// one press action; the keyboard reports to the window only by invoking the
// click handlers of three hidden buttons it is given.  Where the keys stand
// is a value computed from the panel's size and the keys shown
// (input/KbdLayout.h); the keyboard applies it to one shape and one label
// per slot and fits the letters' font.

#include <array>
#include <optional>

#include "input/KbdLayout.h"
#include "text/AnsiString.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class TKbdPanel {
public:
    static constexpr int KeyCount = kKbdSlotCount;

    TKbdPanel(TPanel* panel, TButton* pressButton, TButton* activateButton, TButton* escapeButton);
    ~TKbdPanel();
    TKbdPanel(const TKbdPanel&) = delete;
    TKbdPanel& operator=(const TKbdPanel&) = delete;

    // Key-set text: none for the full keyboard; entries " X;" (one key) or
    // " X,n" (n keys), letter case ignored.  Keys beyond the 32 slots are
    // dropped.  With resizeHeight the panel takes its preferred height.
    void SetKeys(const std::optional<AnsiString>& keySpec, bool resizeHeight);

    // Sizes from the panel's current size, then draws every key.
    void Arrange();
    // The panel height at which keys become nearly square.
    double PreferredHeight() const { return layout_.PreferredHeight(); }
    // The width actually covered by keys.
    double KeyAreaWidth() const { return layout_.KeyAreaWidth(); }

    void HandleKeyDown(WORD key);
    void HandleKeyPress(char key);
    void HandleKeyUp(WORD key);

    void Activate();
    void Deactivate();
    // The selected key's letter, empty when that slot is not shown.
    AnsiString SelectedLetter() const;
    bool HasKeys() const;
    void SetMouseDisabled(bool flag) { mouseDisabled_ = flag ? 1 : 0; }

    // What the owner may read: the controls of a slot, the geometry of the
    // last Arrange, the selected slot, the letters' font size, the key-set
    // text of the last SetKeys and whether keyboard mode is on.
    TShape* Shape(int slot) const { return shapes_.at(static_cast<std::size_t>(slot)); }
    TLabel* Label(int slot) const { return labels_.at(static_cast<std::size_t>(slot)); }
    const KbdLayout& Layout() const { return layout_; }
    int Selected() const { return selected_; }
    int FontSize() const { return fontSize_; }
    const AnsiString& KeySpec() const { return keySpec_; }
    bool IsActive() const { return active_ != 0; }

    // Colours of the keys.
    static constexpr TColor FaceColour = 15662335;
    static constexpr TColor FrameColour = 2839808;
    static constexpr TColor SelectedColour = 3178624;
    static constexpr TColor ActiveColour = 3205375;

private:
    // The geometry of the panel's current size and the slots as shown.
    KbdLayout ComputeLayout() const;
    void FitLetters();
    void PositionKeys();
    void MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    bool Shown(int slot) const;
    int RowOf(int slot) const { return layout_.keyRow[static_cast<std::size_t>(slot)]; }
    // Down and Up: the key of row j to move to, -1 when the row has none.
    int KeyInRow(int row) const;
    static void Send(TButton* button);

    AnsiString keySpec_;
    TPanel* panel_;
    TButton* pressButton_;
    TButton* escapeButton_;
    TButton* activateButton_;
    TColor panelColour_;
    std::array<TShape*, KeyCount> shapes_{};
    std::array<TLabel*, KeyCount> labels_{};
    KbdLayout layout_;
    int fontSize_ = 24;
    int selected_ = 0;
    int active_ = 0;
    int selectionShown_ = 1;
    int downLeaves_ = 1;
    int mouseDisabled_ = 0;
    int givenKeySet_ = 0;
    int mouseSendsPress_ = 0;
    unsigned char keyGuard_ = 0;
};
