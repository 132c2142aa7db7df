// The on-screen keyboard: layout arithmetic, key sets, selection moves,
// notifications through the three buttons, the mouse and the key guard.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/Kbdpanel.h"
#include "vcl/Forms.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"

namespace {

// Drives a TKbdPanel directly through its key and mouse handlers and checks what comes out. The
// fixture puts the keyboard on a 960 x 100 panel and gives it three hidden buttons whose click
// handlers log what was sent, by whom and with which letter selected. Tests then change the key
// set or feed strokes and presses, and read back the layout numbers, the shapes and labels, the
// selection and the log. Keys are named by slot, the index into the table below: slots 0 to 23
// fill the first row of the full keyboard and 24 to 31 the second.
const char* const kLowerKeys[TKbdPanel::KeyCount] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "ł", "m", "n", "o",
    "p", "r", "s", "t", "u", "w", "y", "z", "ą", "ć", "ę", "ń", "ó", "ś", "ź", "ż"};

class KbdPanelTest : public ::testing::Test {
protected:
    // The colour and caption are set before the keyboard is built, so the construction test can
    // tell what the constructor keeps and what it clears. The button handlers read kb, so nothing
    // may click them until the last line here has run.
    void SetUp() override {
        app = std::make_unique<TApplication>();
        form = new TForm(app.get());
        form->SetBounds(0, 0, 1000, 400);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(0, 0, 960, 100);
        panel->SetColor(RGB(10, 20, 30));
        panel->SetCaption("KbdPanel");
        press = MakeButton("press");
        activate = MakeButton("activate");
        escape = MakeButton("escape");
        kb = std::make_unique<TKbdPanel>(panel, press, activate, escape);
    }

    // The keyboard removes its shapes and labels from the panel when it is destroyed, so it has to
    // go while the panel still exists. The application owns the form, which owns the panel and
    // buttons, and is therefore freed second.
    void TearDown() override {
        kb.reset();
        app.reset();
    }

    // Makes one notification target. The name is captured by value because the handler outlives
    // this call. Each click appends one entry to sent, senders and letterWhenSent, so the same
    // index in the three vectors describes the same notification.
    TButton* MakeButton(const std::string& what) {
        auto* b = new TButton(form);
        b->SetParent(form);
        b->SetVisible(false);
        b->OnClick = [this, what](TObject* sender) {
            sent.push_back(what);
            senders.push_back(sender);
            letterWhenSent.push_back(kb->SelectedLetter());
        };
        return b;
    }

    // One key stroke: down, then up with a key that does nothing on release.
    void Stroke(WORD key) {
        kb->HandleKeyDown(key);
        // Releases the key guard. Without it the next HandleKeyDown would be taken for a held key
        // and ignored, and with a code such as VK_TAB the release itself would send escape.
        kb->HandleKeyUp(0);
    }

    // Shape bounds are relative to the panel, while the pointer is in screen coordinates, hence
    // the conversion. The bounds are read at the time of the call, so take the point after any
    // change of key set or size.
    TPoint ScreenCentre(int slot) const {
        const TShape* s = kb->Shape(slot);
        return panel->ClientToScreen({s->Left() + s->Width() / 2, s->Top() + s->Height() / 2});
    }

    // A left press with the pointer at `screen`, delivered to `control` as a key's own handler gets it.
    void PressAt(TControl* control, TPoint screen, TMouseButton button = mbLeft) {
        // The pointer is moved before the event is delivered, and the local coordinates come from
        // the same screen point, so both sources a handler could read agree.
        Mouse->SetCursorPos(screen);
        const TPoint local = control->ScreenToClient(screen);
        control->MouseDown(button, {}, local.x, local.y);
    }

    // Selects a slot the way a user does, then empties the three logs together, so that the
    // activate sent by the click does not show up in what the test checks next.
    void ClickKey(int slot) {
        PressAt(kb->Shape(slot), ScreenCentre(slot));
        sent.clear();
        senders.clear();
        letterWhenSent.clear();
    }

    // Goes by slot and skips hidden keys, so the result shows both which keys are visible and
    // their order. The slots behind a short key set still exist and are left out here.
    std::vector<std::string> ShownCaptions() const {
        std::vector<std::string> out;
        for (int i = 0; i < TKbdPanel::KeyCount; ++i)
            if (kb->Shape(i)->Visible()) out.push_back(kb->Label(i)->Caption().ToUtf8());
        return out;
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TButton* press = nullptr;
    TButton* activate = nullptr;
    TButton* escape = nullptr;
    // Declared after app, so member destruction order alone would also release the keyboard before
    // the form and panel under it.
    std::unique_ptr<TKbdPanel> kb;
    std::vector<std::string> sent;
    std::vector<TObject*> senders;
    // Filled while the handler runs. It proves whether the selection was already up to date when
    // the notification went out, which looking at Selected() afterwards could not.
    std::vector<AnsiString> letterWhenSent;
};

// ---- construction and layout -------------------------------------------------

TEST_F(KbdPanelTest, FullKeyboardShowsTheTableInLowerCaseOnTwoRowsOf24Columns) {
    std::vector<std::string> expected(std::begin(kLowerKeys), std::end(kLowerKeys));
    EXPECT_EQ(ShownCaptions(), expected);
    const KbdLayout& layout = kb->Layout();
    EXPECT_EQ(layout.rowCount, 2);
    EXPECT_EQ(layout.shownCount, 32);
    EXPECT_FLOAT_EQ(layout.columnsPerRow, 24.0f);
    EXPECT_FLOAT_EQ(layout.widestRow, 24.0f);
    EXPECT_EQ(kb->Selected(), 0);
    EXPECT_FALSE(kb->IsActive());
    EXPECT_TRUE(kb->KeySpec().empty());
    // The panel's size went in: the layout is that of its 960 x 100.
    EXPECT_FLOAT_EQ(layout.columnWidth, 40.0f);
    // 960 / 24 columns gives 40 and 100 / 2 rows gives 50.
    EXPECT_FLOAT_EQ(layout.rowHeight, 50.0f);
    // The second row is not packed to the left: ź stands under y and ż under z. Neither key of a
    // pair is selected, so their left edges can be compared without the 2 pixels a selected key
    // grows.
    EXPECT_EQ(kb->Shape(30)->Left(), kb->Shape(22)->Left());
    EXPECT_EQ(kb->Shape(31)->Left(), kb->Shape(23)->Left());
    // The keyboard takes over the panel's look.
    EXPECT_EQ(panel->BevelInner(), bvNone);
    EXPECT_EQ(panel->BevelOuter(), bvNone);
    EXPECT_TRUE(panel->Caption().empty());
    // The bevels and caption go, but the colour given in SetUp has to survive.
    EXPECT_EQ(panel->Color(), RGB(10, 20, 30));
}

TEST_F(KbdPanelTest, KeysOn960x100SitWhereTheArithmeticPutsThem) {
    // A plain key starts 2 pixels into its 40 pixel column and 3 into its 50 pixel row, and is 36
    // x 43. For slot 23 that is 23 × 40 + 2 = 922 to 958; for slot 24, in column 0 of row 1, the
    // top is 50 + 3 = 53.
    const struct { int slot; TRect bounds; int pen; } keys[] = {
        {0, Rect(0, 1, 40, 48), 5},     // "a", selected: grows outward by 2
        {1, Rect(42, 3, 78, 46), 3},    // "b"
        {23, Rect(922, 3, 958, 46), 3}, // "z"
        {24, Rect(2, 53, 38, 96), 3},   // "ą"
        {31, Rect(922, 53, 958, 96), 3},// "ż"
    };
    for (const auto& k : keys) {
        EXPECT_EQ(kb->Shape(k.slot)->BoundsRect(), k.bounds) << kb->Label(k.slot)->Caption().ToUtf8();
        EXPECT_EQ(kb->Shape(k.slot)->Pen()->Width(), k.pen) << k.slot;
    }
    // Every shape stands where the layout puts it.
    for (int i = 0; i < TKbdPanel::KeyCount; ++i)
        EXPECT_EQ(kb->Shape(i)->BoundsRect(), kb->Layout().KeyBounds(i, i == kb->Selected())) << i;
    // Moving the selection gives the old key its plain size back.
    Stroke(VK_RIGHT);
    EXPECT_EQ(kb->Shape(0)->BoundsRect(), Rect(2, 3, 38, 46));
    // The newly selected b grows from 42, 3, 78, 46 by 2 on each side and so touches the column
    // borders at 40 and 80.
    EXPECT_EQ(kb->Shape(1)->BoundsRect(), Rect(40, 1, 80, 48));
}

// The size is shared, so the tightest key decides it. The test checks that the size fits on every
// key and that one size more fails on at least one, which together make it the largest.
TEST_F(KbdPanelTest, LettersShareTheLargestSizeThatFitsEveryKeyAndAreCentred) {
    const int size = kb->FontSize();
    ASSERT_GT(size, 0);
    ASSERT_LE(size, 24);
    // 24 is the upper limit, so at that size there is no larger one that has to fail.
    bool oneLargerFails = size == 24;
    for (int i = 0; i < TKbdPanel::KeyCount; ++i) {
        const TShape* s = kb->Shape(i);
        const TLabel* l = kb->Label(i);
        // Selection does not change the room for the letter: a plain key has 36 - 2 × 3 = 30
        // pixels across and the selected one 40 - 2 × 5 = 30; in height it is 43 - 6 = 37 and 47 -
        // 10 = 37. Moving the selection therefore needs no new font size.
        const int frame = s->Pen()->Width();
        EXPECT_EQ(l->Font()->Size(), size) << i;
        EXPECT_EQ(l->Font()->Name(), AnsiString("Verdana"));
        EXPECT_GE(s->Width() - 2 * frame, l->Width()) << i;
        // The height must leave 2 pixels spare beyond the label, the width need not. The trial
        // with the larger font below uses the same margin.
        EXPECT_GE(s->Height() - 2 * frame, l->Height() + 2) << i;
        EXPECT_EQ(l->Left(), (s->Width() - l->Width()) / 2 + s->Left()) << i;
        EXPECT_EQ(l->Top(), (s->Height() - l->Height()) / 2 + s->Top()) << i;
        EXPECT_EQ(l->Color(), TKbdPanel::FaceColour);
        EXPECT_EQ(l->Font()->Color(), clBlack);
        EXPECT_FALSE(l->ParentFont());
        EXPECT_EQ(s->Brush()->Color(), TKbdPanel::FaceColour);
        EXPECT_EQ(s->Shape(), stRectangle);
        // A copy, so that measuring the larger size leaves the label's own font alone.
        TFont bigger = *l->Font();
        bigger.SetSize(size + 1);
        const TSize ext = MeasureText(bigger, l->Caption());
        if (s->Width() - 2 * frame < ext.cx || s->Height() - 2 * frame < ext.cy + 2) oneLargerFails = true;
    }
    EXPECT_TRUE(oneLargerFails) << "size " << size << " is not the largest that fits";
}

TEST_F(KbdPanelTest, LetterFittingStopsAtZeroOnATinyPanel) {
    // With 24 columns and 2 rows this leaves 1 x 2 pixels per key, less than any letter needs. The
    // search for a size has to end at 0 instead of going on into negative sizes.
    panel->SetBounds(0, 0, 24, 4);
    kb->Arrange();
    EXPECT_EQ(kb->FontSize(), 0);
    EXPECT_EQ(kb->Label(5)->Font()->Size(), 0);
}

TEST_F(KbdPanelTest, FrameColoursShowSelectionAndKeyboardMode) {
    EXPECT_EQ(kb->Shape(0)->Pen()->Color(), TKbdPanel::SelectedColour);
    EXPECT_EQ(kb->Shape(1)->Pen()->Color(), TKbdPanel::FrameColour);
    // Keyboard mode recolours the frame of the selected key and leaves the other frames as they
    // were.
    kb->Activate();
    EXPECT_TRUE(kb->IsActive());
    EXPECT_EQ(kb->Shape(0)->Pen()->Color(), TKbdPanel::ActiveColour);
    EXPECT_EQ(kb->Shape(1)->Pen()->Color(), TKbdPanel::FrameColour);
    // From a to ą. The active colour has to move along with the selection, and the key left behind
    // returns to the plain frame colour.
    Stroke(VK_DOWN);
    EXPECT_EQ(kb->Shape(24)->Pen()->Color(), TKbdPanel::ActiveColour);
    EXPECT_EQ(kb->Shape(0)->Pen()->Color(), TKbdPanel::FrameColour);
    kb->Deactivate();
    EXPECT_FALSE(kb->IsActive());
    EXPECT_EQ(kb->Shape(24)->Pen()->Color(), TKbdPanel::SelectedColour);
    EXPECT_EQ(TKbdPanel::FaceColour, RGB(255, 252, 238));
    EXPECT_EQ(TKbdPanel::FrameColour, RGB(0, 85, 43));
    EXPECT_EQ(TKbdPanel::SelectedColour, RGB(128, 128, 48));
    EXPECT_EQ(TKbdPanel::ActiveColour, RGB(255, 232, 48));
}

// ---- key sets ----------------------------------------------------------------

struct KeySetCase {
    const char* keySet;  // UTF-8
    // The expected captions in slot order, with a repeated letter listed once per copy.
    std::vector<std::string> shown;
};

TEST_F(KbdPanelTest, KeySetsShowTheirKeysInTableOrderInOneRow) {
    // An entry is a space, a capital letter and then either a semicolon for one key or a comma and
    // a count. A comma with no number counts as one, while 0, a negative count or a letter with
    // neither sign gives no key. When a letter is listed twice the first entry decides: A; before
    // A,3 shows one a. The order of entries has no effect, since the letters come out in table
    // order.
    const KeySetCase cases[] = {
        {" A,2 E,1", {"a", "a", "e"}},
        {" E,1 A,2", {"a", "a", "e"}},
        {" A; E; I; O; U; Y; Ą; Ę; Ó;", {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"}},
        {" A; A,3", {"a"}},
        {" A,", {"a"}},
        {" ł,2 Ż,1", {"ł", "ł", "ż"}},
        {" A,0 B,-1 C D", {}},
        {"A; B;", {"b"}},  // an entry needs its leading space
    };
    for (const KeySetCase& c : cases) {
        SCOPED_TRACE(c.keySet);
        // The false leaves the panel's height alone, so the 960 x 100 arithmetic holds for every
        // case.
        kb->SetKeys(AnsiString::FromUtf8(c.keySet), false);
        const KbdLayout& layout = kb->Layout();
        EXPECT_EQ(ShownCaptions(), c.shown);
        EXPECT_EQ(layout.shownCount, static_cast<int>(c.shown.size()));
        EXPECT_EQ(layout.rowCount, 1);
        EXPECT_EQ(kb->KeySpec(), AnsiString::FromUtf8(c.keySet));
        // A short set does not stretch its keys: the row is still divided into 24 columns, so
        // three keys take 3 × 40 = 120 pixels.
        EXPECT_FLOAT_EQ(layout.columnsPerRow, 24.0f);
        EXPECT_DOUBLE_EQ(kb->KeyAreaWidth(), 40.0 * static_cast<double>(c.shown.size()));
        EXPECT_EQ(kb->HasKeys(), !c.shown.empty());
        for (int i = 0; i < static_cast<int>(c.shown.size()); ++i) {
            EXPECT_EQ(layout.keyRow[static_cast<std::size_t>(i)], 0);
            // keyX counts columns, not pixels, so consecutive keys differ by 1.
            EXPECT_FLOAT_EQ(layout.keyX[static_cast<std::size_t>(i)], static_cast<float>(i));
            // Slot 0 is selected and has grown upwards by 2, which puts the tops of its neighbours
            // 2 pixels lower.
            EXPECT_EQ(kb->Shape(i)->Top(), kb->Shape(0)->Top() + (i == 0 ? 0 : 2));
        }
        // With no key shown the selection ends up on the last slot, 31, and SelectedLetter is
        // empty. Code that uses the selection after SetKeys can ask HasKeys first.
        EXPECT_EQ(kb->Selected(), c.shown.empty() ? 31 : 0);
        EXPECT_EQ(kb->SelectedLetter().ToUtf8(), c.shown.empty() ? "" : c.shown[0]);
    }
}

TEST_F(KbdPanelTest, VowelsWithResizeTakeThePreferredHeight) {
    kb->SetKeys(" A; E; I; O; U; Y; Ą; Ę; Ó;"_a, true);
    // One row on 960 x 100: key 36 x 87, preferred height 100 × 0.94 × 36 / 87 = 38.9.
    EXPECT_EQ(panel->Height(), 38);
    EXPECT_EQ(panel->Width(), 960);
    // The keys are laid out again after the resize: the height falls from 87 to 33, while the
    // width stays 36 because the panel is still 960 wide.
    EXPECT_EQ(kb->Layout().keyHeight, 33);
    EXPECT_EQ(kb->Layout().keyWidth, 36);
    EXPECT_EQ(ShownCaptions().size(), 9u);
}

TEST_F(KbdPanelTest, KeySetAskingForMoreThan32KeysFillsTheSlotsAndDropsTheRest) {
    kb->SetKeys(" A,20 B,20 C,5"_a, false);
    // 20 a's leave 12 of the 32 slots for b; the other 8 b's and all the c's are dropped.
    std::vector<std::string> expected(20, "a");
    expected.insert(expected.end(), 12, "b");
    EXPECT_EQ(ShownCaptions(), expected);
    EXPECT_EQ(kb->Layout().shownCount, 32);
    EXPECT_EQ(kb->Layout().rowCount, 1);  // 32 keys narrowed into one row of the panel
    // At 40 pixels each, 32 keys would need 1280 of the panel's 960, so the columns have to shrink
    // for the last key to stay inside.
    EXPECT_LE(kb->Shape(31)->Left() + kb->Shape(31)->Width(), kb->Layout().KeyAreaWidth());
    EXPECT_EQ(kb->Layout().keyRow[31], 0);
    // The count has twenty digits and exceeds even a 64-bit integer. Reading it must not overflow
    // into a negative or small number; it ends as a full set of 32.
    kb->SetKeys(" A,99999999999999999999"_a, false);
    EXPECT_EQ(kb->Layout().shownCount, 32);
}

TEST_F(KbdPanelTest, NoKeySetRestoresTheFullKeyboard) {
    // Narrowed first, so that the next call really has hidden keys and a one-row layout to undo.
    kb->SetKeys(" A,2 E,1"_a, false);
    kb->SetKeys(std::nullopt, false);
    std::vector<std::string> expected(std::begin(kLowerKeys), std::end(kLowerKeys));
    EXPECT_EQ(ShownCaptions(), expected);
    EXPECT_EQ(kb->Layout().rowCount, 2);
    EXPECT_TRUE(kb->KeySpec().empty());
    EXPECT_EQ(kb->Shape(24)->BoundsRect(), Rect(2, 53, 38, 96));
}

// A panel too flat for any key height would divide by a key height of 0:
// the preferred height is then the panel's own.
TEST_F(KbdPanelTest, PreferredHeightOfAPanelTooFlatForKeysIsItsHeight) {
    panel->SetBounds(0, 0, 960, 1);
    kb->SetKeys(" A; E;"_a, true);
    EXPECT_EQ(kb->Layout().keyHeight, 0);
    EXPECT_DOUBLE_EQ(kb->PreferredHeight(), 1.0);
    EXPECT_EQ(panel->Height(), 1);
    // With no width either, the two keys still count as shown: shownCount follows the key set and
    // not the space available.
    panel->SetBounds(0, 0, 0, 0);
    kb->SetKeys(" A; E;"_a, true);
    EXPECT_EQ(panel->Height(), 0);
    EXPECT_EQ(kb->Layout().shownCount, 2);
}

// ---- selection moves ---------------------------------------------------------

struct MoveCase {
    const char* keySet;  // nullptr: full keyboard
    // The slot clicked before the stroke; it must be a visible key, or the click selects nothing
    // and the assertion on it fails.
    int start;
    WORD key;
    int expected;
    // Whether the stroke must send escape, which happens when Down finds no row below.
    bool escapes;
};

TEST_F(KbdPanelTest, ArrowKeysMoveTheSelection) {
    // Slots of the full keyboard: a0 b1 c2 d3 e4 f5 ... n14 o15 ... s18 t19 ... y22 z23,
    // then ą24 ć25 ę26 ń27 ó28 ś29 ź30 ż31.
    const MoveCase cases[] = {
        {nullptr, 0, VK_RIGHT, 1, false},
        {nullptr, 23, VK_RIGHT, 23, false},   // end of the first row
        {nullptr, 24, VK_RIGHT, 25, false},   // ą → ć
        {nullptr, 30, VK_RIGHT, 31, false},
        {nullptr, 31, VK_RIGHT, 31, false},
        {nullptr, 0, VK_LEFT, 0, false},
        {nullptr, 1, VK_LEFT, 0, false},
        {nullptr, 24, VK_LEFT, 24, false},    // start of the second row
        {nullptr, 25, VK_LEFT, 24, false},
        {nullptr, 14, VK_DOWN, 27, false},    // n → ń, same column
        {nullptr, 0, VK_DOWN, 24, false},     // a → ą
        {nullptr, 1, VK_DOWN, 24, false},     // b: ą and ć both 1 away, lower slot wins
        {nullptr, 3, VK_DOWN, 25, false},     // d: ć and ę both 1 away
        {nullptr, 5, VK_DOWN, 26, false},     // f → ę
        {nullptr, 19, VK_DOWN, 29, false},    // t → ś
        {nullptr, 21, VK_DOWN, 30, false},    // w → ź
        {nullptr, 22, VK_DOWN, 30, false},    // y → ź
        {nullptr, 23, VK_DOWN, 31, false},    // z → ż
        {nullptr, 24, VK_DOWN, 24, true},     // below the last row: leave
        {nullptr, 31, VK_DOWN, 31, true},
        {nullptr, 24, VK_UP, 0, false},
        {nullptr, 29, VK_UP, 18, false},
        {nullptr, 30, VK_UP, 22, false},
        {nullptr, 0, VK_UP, 0, false},
        {nullptr, 1, VK_INSERT, 1, false},
        {nullptr, 1, VK_RETURN, 1, false},
        // a a e in one row, slots 3 to 31 hidden.
        {" A,2 E,1", 0, VK_RIGHT, 1, false},
        {" A,2 E,1", 1, VK_RIGHT, 2, false},
        {" A,2 E,1", 2, VK_RIGHT, 2, false},  // hidden slots follow: stays
        {" A,2 E,1", 0, VK_LEFT, 0, false},
        {" A,2 E,1", 2, VK_LEFT, 1, false},
        {" A,2 E,1", 1, VK_DOWN, 1, true},
        {" A,2 E,1", 1, VK_UP, 1, false},
        // Second-row letters of a key set stand in the first row.
        {" Ą; Ż;", 0, VK_RIGHT, 1, false},
        {" Ą; Ż;", 1, VK_LEFT, 0, false},
        {" Ą; Ż;", 0, VK_DOWN, 0, true},
        // 26 keys: two rows' height, all in row 0; Down finds nothing below and leaves.
        {" A,26", 3, VK_DOWN, 3, true},
        {" A,26", 25, VK_RIGHT, 25, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.keySet ? c.keySet : "full") + " from " + std::to_string(c.start) + " key " +
                     std::to_string(c.key));
        if (c.keySet)
            kb->SetKeys(AnsiString::FromUtf8(c.keySet), false);
        else
            kb->SetKeys(std::nullopt, false);
        // The keys were laid out afresh just above, so the click lands on the current position of
        // the start slot. The log is empty again afterwards, and whatever it holds later comes
        // from the stroke.
        ClickKey(c.start);
        ASSERT_EQ(kb->Selected(), c.start);
        Stroke(c.key);
        EXPECT_EQ(kb->Selected(), c.expected);
        const bool escaped = !sent.empty() && sent.back() == "escape";
        EXPECT_EQ(escaped, c.escapes);
        const bool pressed = !sent.empty() && sent.back() == "press";
        // Insert is the one key in the table that presses; Return neither presses nor moves.
        EXPECT_EQ(pressed, c.key == VK_INSERT);
        EXPECT_LE(sent.size(), 1u);
        // The frame follows the selection.
        EXPECT_EQ(kb->Shape(c.expected)->Pen()->Width(), kb->Layout().selectedPenWidth);
    }
}

// ---- notifications -----------------------------------------------------------

TEST_F(KbdPanelTest, PressActivateAndEscapeReachTheirButtonsClickHandlers) {
    ClickKey(2);
    kb->HandleKeyDown(VK_INSERT);
    kb->HandleKeyUp(VK_INSERT);
    kb->HandleKeyDown(VK_NUMPAD0);
    kb->HandleKeyUp(VK_NUMPAD0);
    // The characters arrive by HandleKeyPress, which sets the guard too, so each is followed by a
    // release before the next one can count.
    kb->HandleKeyPress('-');
    kb->HandleKeyUp(0);
    kb->HandleKeyPress('`');
    kb->HandleKeyUp(0);
    kb->HandleKeyPress(kEscapeChar);
    kb->HandleKeyUp(0);
    // Tab acts on its release, without a key down before it.
    kb->HandleKeyUp(VK_TAB);
    // An ordinary letter sends nothing but still sets the guard. The release of Return after it
    // clears the guard and adds nothing to the log either.
    kb->HandleKeyPress('a');
    kb->HandleKeyUp(VK_RETURN);
    PressAt(kb->Label(4), ScreenCentre(4));
    const std::vector<std::string> expected = {"press", "press", "press", "press", "escape", "escape", "activate"};
    EXPECT_EQ(sent, expected);
    const std::vector<TObject*> buttons = {press, press, press, press, escape, escape, activate};
    // The handlers get their own button as sender, as they would from a real click.
    EXPECT_EQ(senders, buttons);
    // Synchronous: each handler ran while the selection it concerns was current.
    EXPECT_EQ(letterWhenSent.front(), AnsiString("c"));
    EXPECT_EQ(letterWhenSent.back(), AnsiString("e"));
}

TEST_F(KbdPanelTest, LeavingDownwardsKeepsTheSelection) {
    ClickKey(27);
    Stroke(VK_DOWN);
    ASSERT_EQ(sent, std::vector<std::string>{"escape"});
    // The selection had not moved when escape went out, so a handler can still read the letter
    // being left.
    EXPECT_EQ(letterWhenSent.front(), "ń"_a);
    EXPECT_EQ(kb->Selected(), 27);
}

TEST_F(KbdPanelTest, ButtonsWithoutHandlersAreSkipped) {
    // A button may have no handler, and the keyboard has to check for one before calling it.
    press->OnClick = nullptr;
    kb->HandleKeyDown(VK_INSERT);
    EXPECT_TRUE(sent.empty());
}

// ---- key guard ---------------------------------------------------------------

TEST_F(KbdPanelTest, HeldKeyMovesOnceUntilItComesUp) {
    // The first down moves from 0 to 1 and sets the guard; the two repeats find it set and are
    // ignored.
    kb->HandleKeyDown(VK_RIGHT);
    kb->HandleKeyDown(VK_RIGHT);
    kb->HandleKeyDown(VK_RIGHT);
    EXPECT_EQ(kb->Selected(), 1);
    kb->HandleKeyPress('-');  // the held key's character is ignored too
    EXPECT_TRUE(sent.empty());
    kb->HandleKeyUp(VK_RIGHT);
    kb->HandleKeyDown(VK_RIGHT);
    EXPECT_EQ(kb->Selected(), 2);
    kb->HandleKeyUp(VK_RIGHT);
    kb->HandleKeyPress('-');  // with the key up, the next character counts
    EXPECT_EQ(sent, std::vector<std::string>{"press"});
}

TEST_F(KbdPanelTest, KeyPressSetsTheGuardAndActivateClearsIt) {
    kb->HandleKeyPress('x');
    kb->HandleKeyDown(VK_RIGHT);  // guarded: the press set it
    EXPECT_EQ(kb->Selected(), 0);
    // Activating frees the guard although no release came in, so the first arrow key in keyboard
    // mode counts.
    kb->Activate();
    kb->HandleKeyDown(VK_RIGHT);
    EXPECT_EQ(kb->Selected(), 1);
}

// ---- mouse -------------------------------------------------------------------

TEST_F(KbdPanelTest, LeftPressOnAKeySelectsItAndSendsActivate) {
    PressAt(kb->Shape(5), ScreenCentre(5));
    EXPECT_EQ(kb->Selected(), 5);
    EXPECT_EQ(sent, std::vector<std::string>{"activate"});
    // The selection changes first and activate is sent second, so the handler already sees f and
    // not the former a.
    EXPECT_EQ(letterWhenSent.front(), AnsiString("f"));
    EXPECT_EQ(kb->Shape(5)->Pen()->Width(), kb->Layout().selectedPenWidth);
    EXPECT_EQ(kb->Shape(0)->Pen()->Width(), kb->Layout().penWidth);
}

TEST_F(KbdPanelTest, PressOutsideEveryKeyOrWithAnotherButtonChangesNothing) {
    const TShape* b = kb->Shape(1);
    // The selected a reaches to x = 40 and b starts at 42, so 41 belongs to neither.
    const TPoint gap = panel->ClientToScreen({41, 20});                 // between a and b
    const TPoint edge = panel->ClientToScreen({b->Left(), b->Top() + 5});  // on b's left edge: not inside
    // The event goes to b's own shape and still selects nothing: the pointer position decides, not
    // the control that received the press.
    PressAt(kb->Shape(1), gap);
    PressAt(kb->Shape(1), edge);
    PressAt(kb->Shape(1), ScreenCentre(1), mbRight);
    PressAt(kb->Label(1), ScreenCentre(1), mbMiddle);
    EXPECT_EQ(kb->Selected(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(KbdPanelTest, HiddenKeysAreNotHit) {
    kb->SetKeys(" A,2 E,1"_a, false);
    // The visible first key receives the event, so a handler that trusted its sender would send
    // activate here.
    PressAt(kb->Shape(0), ScreenCentre(3));  // slot 3 is hidden, just right of e
    EXPECT_EQ(kb->Selected(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(KbdPanelTest, DisabledMouseIgnoresPresses) {
    kb->SetMouseDisabled(true);
    PressAt(kb->Shape(7), ScreenCentre(7));
    // Shape and label each have a handler, so the switch is tried on both.
    PressAt(kb->Label(7), ScreenCentre(7));
    EXPECT_EQ(kb->Selected(), 0);
    EXPECT_TRUE(sent.empty());
    kb->SetMouseDisabled(false);
    PressAt(kb->Label(7), ScreenCentre(7));
    EXPECT_EQ(kb->Selected(), 7);
    EXPECT_EQ(sent, std::vector<std::string>{"activate"});
}

TEST_F(KbdPanelTest, PressThroughTheInputPathUsesThePointerPosition) {
    form->Show();
    const TShape* key = kb->Shape(29);
    // From key to panel to form, then 3 pixels in from the corner, because the edge itself does
    // not count as inside.
    const TPoint inForm = {panel->Left() + key->Left() + 3, panel->Top() + key->Top() + 3};
    // Unlike PressAt, nothing here sets the pointer; the input path has to do that before the
    // key's handler runs.
    ASSERT_TRUE(kwinput::MouseDown(*form, inForm));
    kwinput::MouseUp(*form, inForm);
    EXPECT_EQ(kb->Selected(), 29);
    EXPECT_EQ(sent, std::vector<std::string>{"activate"});
    EXPECT_EQ(letterWhenSent.front(), "ś"_a);
}

TEST_F(KbdPanelTest, DestructorFreesItsControls) {
    const int before = panel->ControlCount();
    // One shape and one label for each of the 32 slots, hidden or not.
    EXPECT_EQ(before, 64);
    kb.reset();
    EXPECT_EQ(panel->ControlCount(), 0);
}

}  // namespace
