/*
 * Drives the standard controls directly, with no form or message loop, and checks both the state
 * they end in and the events they raise. Changes come either from setters, as program code makes
 * them, or from calls that stand for the user, such as PerformClick, Toggle and UserSelect; which
 * events run can depend on that difference. Handlers log into local variables that the test then
 * compares. The label tests in the GridMeasure fixture replace the shared text measurer so that
 * sizes can be worked out by hand, and put the default back afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vcl/StdCtrls.h"

namespace {

TEST(CheckBox, OnClickRunsOnEveryStateChangeFromCode) {
    TCheckBox box(nullptr);
    int clicks = 0;
    box.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &box);
        ++clicks;
    };
    box.SetChecked(true);
    box.SetChecked(true);  // same value: nothing
    box.SetChecked(false);
    box.Toggle();  // the user's click
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(box.Checked());
    // With clicks disabled, unchecking the box must not reach the handler, so the count stays at
    // 3.
    box.SetClicksDisabled(true);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 3);
}

TEST(CheckBox, HandlerThatRechecksItsBoxLeavesItChecked) {
    // The rule "at least one device stays selected" re-checks the box from its own handler.
    TCheckBox only(nullptr);
    only.SetChecked(true);
    int clicks = 0;
    // The click unchecks the box and runs the handler, which checks it again and so runs itself a
    // second time. That nested run finds the box checked and stops, giving two clicks and no
    // endless recursion.
    only.OnClick = [&](TObject*) {
        ++clicks;
        if (!only.Checked()) only.SetChecked(true);
    };
    only.PerformClick();
    EXPECT_TRUE(only.Checked());
    EXPECT_EQ(clicks, 2);
}

// From unchecked the cycle is grayed, checked, unchecked, so the third toggle returns to the
// start.
TEST(CheckBox, ToggleWithGrayedGoesThroughThreeStates) {
    TCheckBox box(nullptr);
    box.SetAllowGrayed(true);
    std::vector<TCheckBoxState> seen;
    for (int i = 0; i < 3; ++i) {
        box.Toggle();
        seen.push_back(box.State());
    }
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsOnly) {
    // The groups are declared before the buttons, so each parent outlives its children when the
    // test ends.
    TGroupBox groupA(nullptr), groupB(nullptr);
    TRadioButton a1(nullptr), a2(nullptr), b1(nullptr);
    a1.SetParent(&groupA);
    a2.SetParent(&groupA);
    b1.SetParent(&groupB);
    std::vector<std::string> clicks;
    a1.OnClick = [&](TObject*) { clicks.push_back("a1"); };
    a2.OnClick = [&](TObject*) { clicks.push_back("a2"); };
    b1.OnClick = [&](TObject*) { clicks.push_back("b1"); };

    a1.SetChecked(true);
    b1.SetChecked(true);
    EXPECT_TRUE(a1.Checked());
    // Checking a2 unchecks a1 without running a1's OnClick, which is why "a1" appears only once in
    // the log. b1 has another parent and keeps its state.
    a2.PerformClick();
    EXPECT_FALSE(a1.Checked());
    EXPECT_TRUE(a2.Checked());
    EXPECT_TRUE(b1.Checked());
    a2.PerformClick();        // already checked: nothing
    a2.SetChecked(false);     // unchecking runs nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"a1", "b1", "a2"}));
    // The tab stop follows the checked state: a2 has just been unchecked, while b1 is still
    // checked.
    EXPECT_FALSE(a2.TabStop());
    EXPECT_TRUE(b1.TabStop());
}

TEST(ComboBox, DropDownListTextIsTheSelectedItem) {
    TComboBox combo(nullptr);
    combo.SetStyle(csDropDownList);
    for (const char* s : {"wolne", "normalne", "szybkie"}) combo.Items()->Add(s);
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.Text(), "normalne");
    // In this style setting the text is a search of the list: a match selects its item, and a miss
    // keeps the old selection.
    combo.SetText("SZYBKIE");  // letter case ignored
    EXPECT_EQ(combo.ItemIndex(), 2);
    combo.SetText("bardzo szybkie");  // no such item: unchanged
    EXPECT_EQ(combo.ItemIndex(), 2);
    combo.SetItemIndex(3);  // out of range: nothing selected
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}

TEST(ComboBox, ItemChangesKeepTheSelectionOnItsItem) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(TItemStrings&);
        int expectedIndex;
        const char* expectedText;
    };
    const Case cases[] = {
        {"insert before", [](TItemStrings& s) { s.Insert(0, "x"); }, 2, "poziom"},
        {"insert after", [](TItemStrings& s) { s.Add("x"); }, 1, "poziom"},
        {"delete before", [](TItemStrings& s) { s.Delete(0); }, 0, "poziom"},
        {"delete selected", [](TItemStrings& s) { s.Delete(1); }, -1, ""},
        {"replace selected", [](TItemStrings& s) { s.SetStrings(1, "level"); }, 1, "level"},
        {"clear", [](TItemStrings& s) { s.Clear(); }, -1, ""},
    };
    for (const Case& c : cases) {
        // A new combo for each case, so that every change starts from "poziom" selected at index
        // 1. Inserting at 0 pushes it to 2 and deleting item 0 pulls it to 0; deleting the item
        // itself selects no neighbour but gives -1.
        TComboBox combo(nullptr);
        combo.SetStyle(csDropDownList);
        combo.Items()->Assign({"brak", "poziom", "wszystko"});
        combo.SetItemIndex(1);
        c.change(*combo.Items());
        EXPECT_EQ(combo.ItemIndex(), c.expectedIndex) << c.what;
        EXPECT_EQ(combo.Text(), c.expectedText) << c.what;
    }
}

TEST(ComboBox, OnChangeRunsForTheUserNotForCode) {
    TComboBox combo(nullptr);
    combo.SetStyle(csDropDownList);
    combo.Items()->Assign({"brak", "poziom"});
    std::vector<std::string> events;
    combo.OnClick = [&](TObject*) { events.push_back("click " + combo.Text()); };
    combo.OnChange = [&](TObject*) { events.push_back("change " + combo.Text()); };
    combo.SetItemIndex(0);
    combo.SetText("poziom");
    EXPECT_TRUE(events.empty());
    // UserSelect stands for a choice from the list. Both handlers already see the new text, and
    // OnClick runs before OnChange.
    combo.UserSelect(0);
    EXPECT_EQ(events, (std::vector<std::string>{"click brak", "change brak"}));
}

// The style is left at its default, which accepts text that matches no item. The index still
// follows the text: -1 for "inne", 1 for "poziom".
TEST(ComboBox, EditableComboKeepsAnyText) {
    TComboBox combo(nullptr);
    combo.Items()->Assign({"brak", "poziom"});
    combo.SetText("inne");
    EXPECT_EQ(combo.Text(), "inne");
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetText("poziom");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetItemIndex(0);
    EXPECT_EQ(combo.Text(), "brak");
}

TEST(Edit, OnChangeRunsWhenTheTextChanges) {
    TEdit edit(nullptr);
    std::vector<std::string> seen;
    edit.OnChange = [&](TObject*) { seen.push_back(edit.Text()); };
    // The repeated "30" raises no event, but clearing the text is a change like any other.
    edit.SetText("30");
    edit.SetText("30");
    edit.SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"30", ""}));
}

// Text measuring with a fixed grid: 10 pixels a character, 20 a line.
class GridMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        SetTextMeasurer([](const TFont& font, const AnsiString& s) {
            // Multiplying before dividing keeps the integer result exact for these sizes: a
            // character is 10 by 20 at size 10, and 20 by 40 at size 20.
            return TSize{static_cast<int>(s.size()) * 10 * font.Size() / 10, 20 * font.Size() / 10};
        });
    }
    // The measurer is shared by all labels, so it must be reset, or later tests that expect the
    // default measure would get the grid.
    void TearDown() override { SetTextMeasurer(nullptr); }
};

TEST_F(GridMeasure, AutoSizedLabelTakesItsTextSize) {
    TLabel label(nullptr);
    label.SetBounds(100, 10, 65, 17);
    label.Font()->SetSize(10);
    label.SetCaption("DOBRZE");
    // Six characters make 60 by 20, so the right edge is 100 + 60 and the bottom 10 + 20. The 65
    // by 17 set earlier gives way to the text.
    EXPECT_EQ(label.BoundsRect(), Rect(100, 10, 160, 30));
    label.Font()->SetSize(20);
    EXPECT_EQ(label.Width(), 120);
    EXPECT_EQ(label.Height(), 40);
    label.SetCaption("");  // measured as one space
    EXPECT_EQ(label.Width(), 20);

    label.SetAutoSize(false);
    label.SetCaption("PROSZĘ POPRAWIĆ"_a);
    EXPECT_EQ(label.Width(), 20);
}

TEST_F(GridMeasure, RightJustifiedLabelKeepsItsRightEdge) {
    TLabel label(nullptr);
    label.Font()->SetSize(10);
    label.SetAlignment(taRightJustify);
    label.SetBounds(0, 0, 100, 20);
    // Three characters need 30 pixels. The right edge stays at 100, so the left one moves to 70.
    label.SetCaption("abc");
    EXPECT_EQ(label.BoundsRect(), Rect(70, 0, 100, 20));
}

TEST_F(GridMeasure, WordWrapBreaksBetweenWordsAtTheWidth) {
    TLabel label(nullptr);
    label.Font()->SetSize(10);
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetBounds(0, 0, 100, 20);
    label.SetCaption("Maksymalna liczba dostępnych\nodtworzeń"_a);
    // "Maksymalna" fills the 100 pixels exactly and still fits. "liczba dostępnych" would need
    // 170, so it is split, and the newline forces the last break.
    EXPECT_EQ(label.TextLines(100),
              (std::vector<AnsiString>{"Maksymalna", "liczba"_a, "dostępnych"_a, "odtworzeń"_a}));
    label.SetAutoSize(true);
    // Four lines of 20 pixels. When wrapping, auto-size changes the height and keeps the width.
    EXPECT_EQ(label.Height(), 80);
    EXPECT_EQ(label.Width(), 100);
}

// Runs outside the fixture, so it gets the built-in measurer. Neighbouring sizes may round to
// equal dimensions, hence "not smaller" in the loop; strict growth is asked only of the
// 15-character text at size 40 and of one more character.
TEST(Label, DefaultMeasureGrowsWithSizeAndLength) {
    TLabel label(nullptr);
    label.SetCaption("PROSZĘ POPRAWIĆ"_a);
    int lastWidth = 0, lastHeight = 0;
    for (int size = 1; size <= 40; ++size) {
        label.Font()->SetSize(size);
        EXPECT_GE(label.Width(), lastWidth);
        EXPECT_GE(label.Height(), lastHeight);
        lastWidth = label.Width();
        lastHeight = label.Height();
    }
    EXPECT_GT(lastWidth, 15 * 10);
    label.SetCaption("PROSZĘ POPRAWIĆ."_a);
    EXPECT_GT(label.Width(), lastWidth);
}

}  // namespace
