// The on-screen keyboard driven the way a patient drives it: scripted keys
// and mouse clicks delivered through the input path to a modal form that
// hands its keys to the keyboard, as the exercise window does in keyboard
// mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/Kbdpanel.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"

namespace {

class KbdScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        kwclock::SetVirtual(EncodeDate(2024, 3, 1));
        app = std::make_unique<TApplication>();
        form = new TForm(app.get());
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 1000, 500);
        form->SetKeyPreview(true);
        panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBounds(20, 300, 960, 100);
        press = Notifier("press");
        activate = Notifier("activate");
        escape = Notifier("escape");
        kb = std::make_unique<TKbdPanel>(panel, press, activate, escape);
        // Keyboard mode: every key goes to the keyboard and goes no further.
        form->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
            kb->HandleKeyDown(key);
            key = 0;
        };
        form->OnKeyPress = [this](TObject*, char& key) {
            kb->HandleKeyPress(key);
            key = 0;
        };
        form->OnKeyUp = [this](TObject*, WORD& key, TShiftState) {
            kb->HandleKeyUp(key);
            key = 0;
        };
    }

    void TearDown() override {
        kb.reset();
        app.reset();
    }

    TButton* Notifier(const std::string& what) {
        auto* b = new TButton(form);
        b->SetParent(form);
        b->SetVisible(false);
        // What was sent, with the letter selected at that moment.
        b->OnClick = [this, what](TObject*) { sent.push_back(what + " " + kb->SelectedLetter().ToUtf8()); };
        return b;
    }

    // Runs the script on the modal form, closing it at the end.
    void Run(TInputScript& script) {
        script.Do([this] { form->SetModalResult(mrOk); });
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_TRUE(script.Finished());
    }

    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TButton* press = nullptr;
    TButton* activate = nullptr;
    TButton* escape = nullptr;
    std::unique_ptr<TKbdPanel> kb;
    std::vector<std::string> sent;
};

TEST_F(KbdScriptTest, ArrowsPressKeysAndClicksOnTheFullKeyboard) {
    std::vector<std::string> selected;  // the selection after each checked step
    auto note = [&] { selected.push_back(kb->SelectedLetter().ToUtf8()); };
    TInputScript script;
    script.Key(VK_RIGHT).Key(VK_RIGHT).Do(note)               // c
        .Key(VK_DOWN).Do(note)                                // ć, under c
        .Key(VK_INSERT)                                       // press ć
        .KeyDown(VK_LEFT).KeyDown(VK_LEFT).KeyUp(VK_LEFT).Do(note)  // held: one move, to ą
        .Key(VK_UP).Do(note)                                  // a
        .Key(VK_NUMPAD0)                                      // press a; its '0' is guarded
        .Click(*kb->Label(14)).Do(note)                       // n, activate
        .Key(VK_DOWN).Do(note)                                // ń
        .Key(VK_DOWN).Do(note)                                // below the last row: escape, stays
        .Key(VK_TAB)                                          // escape on release
        .KeyPress('-').KeyUp(VK_OEM_MINUS)                    // a bare '-' presses
        .Key(VK_ESCAPE)                                       // its character is guarded by the down
        .Do([this] { kb->SetMouseDisabled(true); })
        .Click(*kb->Shape(20)).Click(*kb->Label(3)).Do(note)  // ignored: still ń
        .Do([this] { kb->SetMouseDisabled(false); })
        .Click(*kb->Shape(29)).Do(note);                      // ś, activate
    Run(script);
    EXPECT_EQ(selected, (std::vector<std::string>{"c", "ć", "ą", "a", "n", "ń", "ń", "ń", "ś"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"press ć", "press a", "activate n", "escape ń", "escape ń",
                                              "press ń", "activate ś"}));
    // The frame of the selected key, drawn in the selection colour outside keyboard mode.
    EXPECT_EQ(kb->Shape(29)->Pen()->Width(), kb->Layout().selectedPenWidth);
    EXPECT_EQ(kb->Shape(29)->Pen()->Color(), TKbdPanel::SelectedColour);
    EXPECT_EQ(kb->Shape(27)->Pen()->Width(), kb->Layout().penWidth);
}

TEST_F(KbdScriptTest, KeySetRowKeepsTheSelectionOnShownKeys) {
    kb->SetKeys(" E,1 A,2"_a, false);  // a a e, slots 3 to 31 hidden
    kb->Activate();
    std::vector<std::string> selected;
    auto note = [&] { selected.push_back(std::to_string(kb->Selected()) + kb->SelectedLetter().ToUtf8()); };
    TInputScript script;
    script.Key(VK_RIGHT).Key(VK_RIGHT).Do(note)  // the e
        .Key(VK_RIGHT).Do(note)                  // last shown: stays
        .Key(VK_LEFT).Do(note)                   // the second a
        .Click(*kb->Shape(0)).Do(note)           // the first a, activate
        .Key(VK_UP).Do(note)                     // no row above
        .Key(VK_DOWN);                           // one row only: escape
    Run(script);
    EXPECT_EQ(selected, (std::vector<std::string>{"2e", "2e", "1a", "0a", "0a"}));
    EXPECT_EQ(sent, (std::vector<std::string>{"activate a", "escape a"}));
    EXPECT_EQ(kb->Shape(0)->Pen()->Color(), TKbdPanel::ActiveColour);
}

}  // namespace
