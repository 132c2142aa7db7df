// The input path: key preview, default keys, tab order, typing, mouse routing.

#include <string>
#include <vector>

#include "FormsFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Input.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// The parent is also the owner, so deleting the form deletes the controls made here. The order of
// the calls decides the tab order and which control lies on top, so moving an Add line can change
// what a test checks.
template <class T>
T* Add(TWinControl* parent, int left, int top, int width, int height) {
    auto* c = new T(parent);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

// A shown form with one edit that logs its key events and the form's.
struct KeyForm {
    // The handlers capture this, so a KeyForm must stay where it is for as long as its form gets
    // keys. They read consumeDown and consumePress when a key arrives, which lets a test set both
    // after construction. Show comes last and gives the edit the focus.
    explicit KeyForm(TComponent* owner) : form(new TForm(owner)) {
        edit = Add<TEdit>(form, 10, 10, 100, 24);
        form->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { Log("form down", key, consumeDown); };
        form->OnKeyUp = [this](TObject*, WORD& key, TShiftState) { Log("form up", key, 0); };
        form->OnKeyPress = [this](TObject*, char& key) {
            log.push_back("form press");
            if (key == consumePress) key = 0;
        };
        edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { Log("edit down", key, 0); };
        edit->OnKeyUp = [this](TObject*, WORD& key, TShiftState) { Log("edit up", key, 0); };
        edit->OnKeyPress = [this](TObject*, char&) { log.push_back("edit press"); };
        form->Show();
    }
    // Setting the key to 0 consumes it for whoever comes next. The name is logged first, so a
    // consumed key still leaves an entry. A consume of 0 means none, since it could match only a
    // key that is 0 already.
    void Log(const char* what, WORD& key, WORD consume) {
        log.push_back(what);
        if (key == consume) key = 0;
    }
    TForm* form;
    TEdit* edit;
    std::vector<std::string> log;
    WORD consumeDown = 0;
    char consumePress = 0;
};

TEST_F(FormsTest, ComboBoxClickRunsOnlyWhenTheUserSelectsAnItem) {
    TForm* form = new TForm(&app);
    // Takes the focus when the form opens, so that the click on the combo box has to move it.
    Add<TEdit>(form, 0, 0, 100, 20);
    auto* combo = Add<TComboBox>(form, 0, 40, 100, 21);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("jeden");
    combo->Items()->Add("dwa");
    std::vector<std::string> log;
    // The index is logged along with the click, so "click 1" shows that the new item is already in
    // place when OnClick runs, before OnChange. The mouse click on the box itself gives just "up".
    combo->OnClick = [&](TObject*) { log.push_back("click " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&](TObject*) { log.push_back("change"); };
    combo->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    TInputScript script;
    script.Click(*combo)
        .Do([&] {
            EXPECT_EQ(TWinControl::FocusedControl(), combo);
            combo->SetItemIndex(0);  // by code: no events
            combo->UserSelect(1);    // the user's choice from the list
        })
        .Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"up", "click 1", "change"}));
    EXPECT_EQ(combo->Text(), "dwa");
}

TEST_F(FormsTest, PressingAnUpDownStepsItByTheArrowUnderThePointer) {
    TForm* form = new TForm(&app);
    auto* edit = Add<TEdit>(form, 0, 0, 40, 24);
    auto* upDown = Add<TUpDown>(form, 40, 0, 17, 24);
    upDown->SetMax(10);
    upDown->SetAssociate(edit);
    upDown->SetPosition(5);
    std::vector<std::string> log;
    upDown->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int y) {
        log.push_back("down " + std::to_string(y));
    };
    // Reads the edit and not the position, so the log shows that the paired edit has its new text
    // before this event runs.
    upDown->OnArrowClick = [&](TObject*, TUDBtnType b) {
        log.push_back((b == btNext ? "next " : "prev ") + edit->Text());
    };
    TInputScript script;
    script.Click(*form, {48, 3})             // upper half
        .Click(*form, {48, 20})              // lower half
        .Click(*upDown)                      // the centre lies in the lower half
        .Click(*form, {48, 3}, mbRight)      // only the left button steps
        .MouseDown(*form, {48, 11})          // steps on the press, before any release
        .Do([&] { EXPECT_EQ(edit->Text(), "5"); })
        .MouseUp(*form, {48, 11})
        .Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    // The up-down is 24 high, so y from 0 to 11 steps up and y from 12 steps down; the centre, 12,
    // just falls in the lower half. The position goes 5, 6, 5, 4, stays 4 for the right button,
    // whose press is still reported, and ends at 5. OnMouseDown comes before each step.
    EXPECT_EQ(log, (std::vector<std::string>{"down 3", "next 6", "down 20", "prev 5", "down 12", "prev 4",
                                             "down 3", "down 11", "next 5"}));
    EXPECT_EQ(upDown->Position(), 5);
}

TEST_F(FormsTest, PressingAComboBoxOpensItsListUntilAChoiceOrLeavingIt) {
    TForm* form = new TForm(&app);
    auto* edit = Add<TEdit>(form, 0, 0, 100, 20);
    auto* combo = Add<TComboBox>(form, 0, 40, 100, 21);
    auto* empty = Add<TComboBox>(form, 0, 80, 100, 21);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("jeden");
    combo->Items()->Add("dwa");
    int drops = 0, clicks = 0;
    combo->OnDropDown = [&](TObject*) { ++drops; };
    combo->OnClick = [&](TObject*) { ++clicks; };
    // Makes a script step that checks the list. The step runs long after this call has returned,
    // so the box and the expected state are captured by value; references to the parameters would
    // dangle.
    auto open = [](TComboBox* c, bool expected) { return [c, expected] { EXPECT_EQ(c->DroppedDown(), expected); }; };
    TInputScript script;
    script.Click(*combo)
        .Do(open(combo, true))
        .Click(*combo)  // a second press closes it
        .Do(open(combo, false))
        .Click(*combo)
        .Do([&] { combo->UserSelect(1); })
        .Do(open(combo, false))
        .Click(*combo)
        .Key(VK_TAB)  // the focus leaves the box
        .Do(open(combo, false))
        .Click(*empty)  // nothing to list
        .Do(open(empty, false))
        .Do([&] {
            combo->SetFocus();
            combo->SetDroppedDown(true);  // by code as well
            edit->SetFocus();
        })
        .Do(open(combo, false))
        .Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    // The list opens on the first, third and fourth press of the box and once by code. The second
    // press closes it, and the empty box is not connected to this counter. Just the user's choice
    // counts as a click.
    EXPECT_EQ(drops, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo->ItemIndex(), 1);
}

}  // namespace

TEST_F(FormsTest, KeyPreviewLetsTheFormSeeKeysFirstAndConsumeThem) {
    struct Case {
        bool preview;
        WORD consumeDown;
        char consumePress;
        std::vector<std::string> log;
        const char* text;
    };
    // In the third case the form consumes the key going down, yet the character still arrives,
    // because press is a separate event sent by its own call. In the fourth the character is
    // consumed, so the edit neither sees the press nor gets the text.
    const Case cases[] = {
        {false, 0, 0, {"edit down", "edit press", "edit up"}, "k"},
        {true, 0, 0, {"form down", "edit down", "form press", "edit press", "form up", "edit up"}, "k"},
        {true, 'K', 0, {"form down", "form press", "edit press", "form up", "edit up"}, "k"},
        {true, 0, 'k', {"form down", "edit down", "form press", "form up", "edit up"}, ""},
    };
    for (const Case& c : cases) {
        KeyForm kf(&app);
        kf.form->SetKeyPreview(c.preview);
        kf.consumeDown = c.consumeDown;
        kf.consumePress = c.consumePress;
        ASSERT_EQ(TWinControl::FocusedControl(), kf.edit);
        // The three calls answer true in each case, also where the form consumes the key.
        EXPECT_TRUE(kwinput::KeyDown('K'));
        EXPECT_TRUE(kwinput::KeyPress('k'));
        EXPECT_TRUE(kwinput::KeyUp('K'));
        EXPECT_EQ(kf.log, c.log) << "preview " << c.preview;
        EXPECT_EQ(kf.edit->Text(), c.text);
        // The form belongs to app and would outlive kf, whose address its handlers hold, so it is
        // deleted before the round ends.
        delete kf.form;
    }
}

TEST_F(FormsTest, FormWithoutFocusedControlGetsItsKeysOnce) {
    TForm* form = new TForm(&app);
    form->SetKeyPreview(true);
    std::vector<WORD> keys;
    form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { keys.push_back(key); };
    form->Show();
    kwinput::KeyDown(VK_PAUSE);
    // Here the form is both the previewer and the target of the key, two ways to the same handler;
    // a single entry shows that it runs once.
    EXPECT_EQ(keys, (std::vector<WORD>{VK_PAUSE}));
}

TEST_F(FormsTest, EnterAndEscPressTheDefaultAndCancelButtons) {
    struct Case {
        WORD key;
        bool previewEats;
        TModalResult result;
    };
    // A consumed Esc presses nothing, so Enter ends that run.
    const Case cases[] = {{VK_RETURN, false, mrOk}, {VK_ESCAPE, false, mrCancel}, {VK_ESCAPE, true, mrOk}};
    for (const Case& c : cases) {
        TForm* form = new TForm(&app);
        Add<TEdit>(form, 10, 10, 100, 24);
        auto* ok = Add<TButton>(form, 10, 50, 75, 25);
        ok->SetModalResult(mrOk);
        ok->SetDefault(true);
        auto* cancel = Add<TButton>(form, 100, 50, 75, 25);
        cancel->SetModalResult(mrCancel);
        cancel->SetCancel(true);
        form->SetKeyPreview(true);
        form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
            if (c.previewEats && key == VK_ESCAPE) key = 0;
        };
        TInputScript script;
        // In the first two cases the form closes on the first key and the later Enter is never
        // needed. In the third, the Esc is consumed and the form stays open until the Enter at 10
        // presses OK.
        script.Key(c.key).Wait(10).Key(VK_RETURN);
        EXPECT_EQ(form->ShowModal(), c.result) << "key " << c.key;
        delete form;
    }
}

TEST_F(FormsTest, EnterPressesTheFocusedButtonRatherThanTheDefault) {
    TForm* form = new TForm(&app);
    auto* ok = Add<TButton>(form, 10, 50, 75, 25);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* retry = Add<TButton>(form, 100, 50, 75, 25);
    retry->SetModalResult(mrRetry);
    // Without this the OK button, made first, would take the focus, and Enter would give mrOk
    // whichever rule applied.
    form->SetActiveControl(retry);
    TInputScript script;
    script.Key(VK_RETURN);
    EXPECT_EQ(form->ShowModal(), mrRetry);
}

TEST_F(FormsTest, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt) {
    TForm* form = new TForm(&app);
    auto* e1 = Add<TEdit>(form, 0, 0, 50, 20);
    auto* panel = Add<TPanel>(form, 0, 40, 200, 100);
    auto* e3 = Add<TEdit>(panel, 0, 0, 50, 20);
    auto* hidden = Add<TEdit>(panel, 0, 30, 50, 20);
    hidden->Hide();
    auto* off = Add<TCheckBox>(panel, 0, 60, 50, 20);
    off->SetEnabled(false);
    auto* e2 = Add<TEdit>(form, 60, 0, 50, 20);
    e2->SetTabOrder(1);  // before the panel
    std::vector<std::string> log;
    for (auto [edit, name] : {std::pair{e1, "e1"}, {e2, "e2"}, {e3, "e3"}}) {
        // The name is copied into a string of the handler's own. Capturing a structured binding by
        // its plain name is not allowed before C++20; the initialised capture avoids that.
        edit->OnEnter = [&log, name = std::string(name)](TObject*) { log.push_back("enter " + name); };
        edit->OnExit = [&log, name = std::string(name)](TObject*) { log.push_back("exit " + name); };
    }
    form->Show();
    std::vector<TWinControl*> visited{TWinControl::FocusedControl()};
    for (int i = 0; i < 3; ++i) {
        kwinput::KeyDown(VK_TAB);
        visited.push_back(TWinControl::FocusedControl());
    }
    kwinput::KeyDown(VK_TAB, {ssShift});
    visited.push_back(TWinControl::FocusedControl());
    // The third Tab finds the hidden edit and the disabled check box after e3, skips both and
    // wraps round to e1. Shift+Tab from there wraps the other way, back to e3 inside the panel.
    EXPECT_EQ(visited, (std::vector<TWinControl*>{e1, e2, e3, e1, e3}));
    EXPECT_EQ(log, (std::vector<std::string>{"enter e1", "exit e1", "enter e2", "exit e2", "enter e3",
                                             "exit e3", "enter e1", "exit e1", "enter e3"}));
}

// What a settings panel needs of the keyboard alone: Tab selects an edit's
// text so that what is typed replaces it, Up and Down step the up-down it is
// paired with and a combo box, the arrows move among radio buttons.
TEST_F(FormsTest, TheKeyboardAloneChangesEditsUpDownsCombosAndRadioButtons) {
    TForm* form = new TForm(&app);
    auto* start = Add<TCheckBox>(form, 0, 0, 50, 20);
    auto* minutes = Add<TEdit>(form, 0, 30, 50, 20);
    auto* upDown = Add<TUpDown>(form, 50, 30, 16, 20);
    upDown->SetMin(5);
    upDown->SetMax(60);
    upDown->SetAssociate(minutes);
    upDown->SetPosition(30);
    auto* pace = Add<TComboBox>(form, 0, 60, 80, 20);
    for (const char* item : {"wolne", "normalne", "szybkie"}) pace->Items()->Add(item);
    pace->SetItemIndex(1);
    auto* group = Add<TPanel>(form, 0, 90, 200, 60);
    auto* detection = Add<TRadioButton>(group, 0, 0, 90, 20);
    auto* analysis = Add<TRadioButton>(group, 0, 20, 90, 20);
    detection->SetChecked(true);
    int analysisClicks = 0;
    analysis->OnClick = [&](TObject*) { ++analysisClicks; };
    form->Show();
    ASSERT_EQ(TWinControl::FocusedControl(), start);

    kwinput::KeyDown(VK_TAB);
    ASSERT_EQ(TWinControl::FocusedControl(), minutes);
    EXPECT_TRUE(minutes->AllSelected());
    kwinput::KeyPress('1');
    kwinput::KeyPress('5');
    EXPECT_EQ(minutes->Text(), "15") << "the first digit replaced the text, the second went after it";
    // The steps start from the typed 15, not from the 30 set earlier, so the up-down has to take
    // over what was typed in its edit: 15, 16, 17, then down to 16.
    kwinput::KeyDown(VK_UP);
    kwinput::KeyDown(VK_UP);
    EXPECT_EQ(minutes->Text(), "17");
    kwinput::KeyDown(VK_DOWN);
    EXPECT_EQ(upDown->Position(), 16);

    kwinput::KeyDown(VK_TAB);
    ASSERT_EQ(TWinControl::FocusedControl(), pace);
    kwinput::KeyDown(VK_DOWN);
    kwinput::KeyDown(VK_DOWN);
    EXPECT_EQ(pace->ItemIndex(), 2) << "the last item stays the last";
    kwinput::KeyDown(VK_UP);
    EXPECT_EQ(pace->Text(), "normalne");

    // Only the checked radio button is a tab stop; the arrows reach the others.
    kwinput::KeyDown(VK_TAB);
    ASSERT_EQ(TWinControl::FocusedControl(), detection);
    // An arrow moves the focus and the check mark together and runs OnClick as a mouse click
    // would. Right then goes on from the last button to the first.
    kwinput::KeyDown(VK_DOWN);
    EXPECT_EQ(TWinControl::FocusedControl(), analysis);
    EXPECT_TRUE(analysis->Checked());
    EXPECT_FALSE(detection->Checked());
    EXPECT_EQ(analysisClicks, 1);
    kwinput::KeyDown(VK_RIGHT);
    EXPECT_TRUE(detection->Checked()) << "round to the first again";

    // Back by Shift+Tab into the edit: Backspace clears a text selected whole; a click selects nothing.
    kwinput::KeyDown(VK_TAB, {ssShift});
    // The first Shift+Tab goes from the radio button to the combo box, the second to the edit.
    kwinput::KeyDown(VK_TAB, {ssShift});
    ASSERT_EQ(TWinControl::FocusedControl(), minutes);
    kwinput::KeyPress(VK_BACK);
    EXPECT_EQ(minutes->Text(), "");
    minutes->SetText("20");
    kwinput::KeyDown(VK_TAB);
    // The point is inside the edit, which spans 30 to 50 down. The focus now comes by mouse, so
    // nothing is selected and the 5 is added to 20 instead of replacing it.
    kwinput::Click(*form, {10, 40});
    EXPECT_FALSE(minutes->AllSelected());
    kwinput::KeyPress('5');
    EXPECT_EQ(minutes->Text(), "205");
}

TEST_F(FormsTest, TypingGoesIntoTheFocusedEdit) {
    TForm* form = new TForm(&app);
    auto* edit = Add<TEdit>(form, 0, 0, 100, 20);
    auto* limited = Add<TEdit>(form, 0, 30, 100, 20);
    limited->SetMaxLength(3);
    auto* readOnly = Add<TEdit>(form, 0, 60, 100, 20);
    readOnly->SetReadOnly(true);
    readOnly->SetText("stały"_a);
    std::vector<WORD> downs;
    std::vector<TShiftState> shifts;
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
        downs.push_back(key);
        shifts.push_back(shift);
    };
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    TInputScript script;
    script.Type("Żółw 1,"_a)
        .Key(VK_BACK)
        .Key(VK_TAB)
        .Type("abcdef")
        .Key(VK_TAB)
        .Type("x")
        .Key(VK_BACK)
        .Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    EXPECT_EQ(edit->Text(), "Żółw 1"_a);
    // Seven typed characters and one Backspace. The accented letters count once each, although
    // AltGr is needed to type them.
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(limited->Text(), "abc");
    // Tab selects the text of the edit it enters, but neither the x nor the Backspace may replace
    // it here.
    EXPECT_EQ(readOnly->Text(), "stały"_a);
    ASSERT_GE(downs.size(), 4u);
    EXPECT_EQ(downs[0], 'Z');
    EXPECT_EQ(shifts[0], (TShiftState{ssAlt, ssShift})) << "AltGr counts as Alt";
    EXPECT_EQ(downs[1], 'O');
    EXPECT_EQ(shifts[1], (TShiftState{ssAlt}));
    EXPECT_EQ(downs[3], 'W');
    EXPECT_EQ(shifts[3], TShiftState{});
}

TEST_F(FormsTest, KeyCharsFollowTheShiftState) {
    struct Case {
        WORD key;
        TShiftState shift;
        char ch;
    };
    // A 0 means that the key gives no character, as with the arrows, F1 and a letter with Alt.
    // Ctrl turns a letter into its control code: Q is the seventeenth letter, hence 17.
    const Case cases[] = {{'A', {}, 'a'}, {'A', {ssShift}, 'A'}, {'Q', {ssCtrl}, 17}, {'A', {ssAlt}, 0},
                          {'7', {}, '7'}, {VK_NUMPAD4, {}, '4'}, {VK_ADD, {}, '+'}, {VK_RETURN, {}, '\r'},
                          {VK_ESCAPE, {}, 27}, {VK_LEFT, {}, 0}, {VK_F1, {}, 0}, {VK_SPACE, {}, ' '}};
    for (const Case& c : cases) EXPECT_EQ(TInputScript::KeyChar(c.key, c.shift), c.ch) << "key " << c.key;
}

TEST_F(FormsTest, ClickingACheckBoxFocusesAndTogglesIt) {
    TForm* form = new TForm(&app);
    auto* edit = Add<TEdit>(form, 0, 0, 100, 20);
    auto* box = Add<TCheckBox>(form, 0, 40, 100, 20);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    TInputScript script;
    script.Do([&] { EXPECT_EQ(TWinControl::FocusedControl(), edit); })
        .Click(*box)
        .Do([&] {
            EXPECT_TRUE(box->Checked());
            EXPECT_EQ(TWinControl::FocusedControl(), box);
        })
        .Key(VK_SPACE)  // Space on the focused box toggles it back
        .Do([&] { EXPECT_FALSE(box->Checked()); })
        .MouseDown(*box)
        .MouseUp(*edit)  // released elsewhere: no click
        .Do([&] { form->SetModalResult(mrOk); });
    form->ShowModal();
    // One click by mouse and one by Space; the press released over the edit adds none and leaves
    // the box as Space had set it.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->Checked());
}

TEST_F(FormsTest, MouseGoesToTheTopmostEnabledControlInItsCoordinates) {
    TForm* form = new TForm(&app);
    form->SetBorderStyle(bsSingle);
    auto* panel = Add<TPanel>(form, 20, 30, 200, 100);
    auto* label = new TLabel(panel);
    // Set before the bounds, so that the label keeps the 80 by 20 it is given instead of fitting
    // itself to its text.
    label->SetAutoSize(false);
    label->SetParent(panel);
    label->SetBounds(10, 10, 80, 20);
    auto* cover = Add<TShape>(panel, 50, 10, 80, 20);  // above the label where they overlap
    auto* disabled = Add<TButton>(panel, 150, 10, 40, 40);
    disabled->SetEnabled(false);
    form->Show();

    struct Hit {
        TControl* control = nullptr;
        TMouseButton button = mbLeft;
        int x = 0, y = 0;
    } hit;
    auto record = [&hit](TObject* sender, TMouseButton b, TShiftState, int x, int y) {
        hit = {static_cast<TControl*>(sender), b, x, y};
    };
    for (TControl* c : std::vector<TControl*>{form, panel, label, cover, disabled}) c->OnMouseDown = record;

    struct Case {
        TPoint at;
        TControl* control;
        TPoint local;
    };
    // The points are in the form's client coordinates. The panel starts at 20, 30 and the label at
    // 10, 10 within it, so 35, 45 is 5, 5 on the label. The shape starts at 70, 40 on the form, so
    // 75, 45 is 5, 5 on it. The disabled button starts at 170, 40; a press at 175, 45 goes to the
    // panel below as 155, 15.
    const Case cases[] = {
        {{35, 45}, label, {5, 5}},      // on the label only
        {{75, 45}, cover, {5, 5}},      // where the shape covers the label
        {{175, 45}, panel, {155, 15}},  // the disabled button is skipped
        {{5, 5}, form, {5, 5}},         // no control there
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a press that reaches no handler shows as a null control and
        // not as the hit of the case before.
        hit = {};
        EXPECT_TRUE(kwinput::MouseDown(*form, c.at, mbRight));
        kwinput::MouseUp(*form, c.at, mbRight);
        EXPECT_EQ(hit.control, c.control) << c.at.x << "," << c.at.y;
        EXPECT_EQ((TPoint{hit.x, hit.y}), c.local);
        EXPECT_EQ(hit.button, mbRight);
    }
    EXPECT_EQ(Mouse->CursorPos(), form->ClientToScreen({5, 5})) << "headless, the input moves the pointer";

    int formClicks = 0;
    form->OnClick = [&](TObject*) { ++formClicks; };
    kwinput::Click(*form, {5, 5});
    EXPECT_EQ(formClicks, 1);
}
