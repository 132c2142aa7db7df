#pragma once
// On-screen keyboard of Polish letters drawn on a panel of the exercise
// window.  A key is chosen with the arrow keys or the mouse and entered with
// one press action; the keyboard reports to the window only by invoking the
// click handlers of three hidden buttons it is given.

#include <array>
#include <optional>

#include "text/AnsiString.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class TKbdPanel {
public:
    static constexpr int KeyCount = 32;
    static constexpr int TableRows = 2;

    // One key of the fixed table: its text (UTF-8 here, shown lower-cased in
    // Windows-1250), its row and its column; a second-row key's column names
    // the first-row key it stands under.
    struct TKey {
        const char* text;
        int row;
        int column;
    };
    static const std::array<TKey, KeyCount> Keys;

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
    double PreferredHeight() const;
    // The width actually covered by keys.
    double KeyAreaWidth() const;

    void HandleKeyDown(WORD key);
    void HandleKeyPress(char key);
    void HandleKeyUp(WORD key);

    void Activate();
    void Deactivate();
    // The selected key's letter, empty when that slot is not shown.
    AnsiString SelectedLetter() const;
    bool HasKeys() const;
    void SetMouseDisabled(bool flag) { mouseDisabled = flag ? 1 : 0; }

    // Read access for the owner and for checks of the layout.
    TShape* Shape(int slot) const { return shapes.at(static_cast<std::size_t>(slot)); }
    TLabel* Label(int slot) const { return labels.at(static_cast<std::size_t>(slot)); }
    const AnsiString& KeySpec() const { return keySpec; }
    float RowHeight() const { return rowHeight; }
    float ColumnWidth() const { return columnWidth; }
    float ColumnsPerRow() const { return columnsPerRow; }
    float WidestRow() const { return widestRow; }
    float KeyX(int slot) const { return keyX.at(static_cast<std::size_t>(slot)); }
    int KeyRow(int slot) const { return keyRow.at(static_cast<std::size_t>(slot)); }
    int KeyHeight() const { return keyHeight; }
    int KeyWidth() const { return keyWidth; }
    int WideKeyWidth() const { return wideKeyWidth; }
    int FontSize() const { return fontSize; }
    int PenWidth() const { return penWidth; }
    int SelectedPenWidth() const { return selectedPenWidth; }
    int RowCount() const { return rowCount; }
    int ShownCount() const { return shownCount; }
    int Selected() const { return selected; }
    bool IsActive() const { return active != 0; }
    bool MouseDisabled() const { return mouseDisabled != 0; }
    bool KeyGuard() const { return keyGuard != 0; }

    // Colours of the keys.
    static constexpr TColor FaceColour = 15662335;
    static constexpr TColor FrameColour = 2839808;
    static constexpr TColor SelectedColour = 3178624;
    static constexpr TColor ActiveColour = 3205375;

private:
    void ComputeLayout();
    void PositionKeys();
    void MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    // Width of a slot's key in key units.
    float KeyUnits(int slot) const;
    bool Shown(int slot) const;
    // Down and Up: the key of row j to move to, -1 when the row has none.
    int KeyInRow(int row) const;
    static void Send(TButton* button);

    AnsiString keySpec;
    TPanel* panel;
    TButton* pressButton;
    TButton* escapeButton;
    TButton* activateButton;
    TColor panelColour;
    std::array<TShape*, KeyCount> shapes{};
    std::array<TLabel*, KeyCount> labels{};
    float rowHeight = 0;
    float columnWidth = 0;
    float columnsPerRow = 24;
    float widestRow = 0;
    std::array<float, TableRows> rowFill{};
    std::array<float, KeyCount> keyX{};
    int keyHeight = 0;
    int keyWidth = 0;
    int wideKeyWidth = 0;
    int fontSize = 24;
    int penWidth = 0;
    int selectedPenWidth = 0;
    int rowCount = TableRows;
    std::array<int, KeyCount> keyRow{};
    int shownCount = KeyCount;
    int selected = 0;
    int active = 0;
    int selectionShown = 1;
    int downLeaves = 1;
    int mouseDisabled = 0;
    int givenKeySet = 0;
    int mouseSendsPress = 0;
    unsigned char keyGuard = 0;
};
