// The pace dialog: its layout, the option checked at the start and the pace
// it returns however it is closed.

#include <memory>

#include <gtest/gtest.h>

#include "status/PaceDialog.h"
#include "status/UntControlPanel.h"
#include "sys/SysUtils.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Script.h"
#include "vcl/StdCtrls.h"

namespace {

// Tests TPaceDialog in two ways: built directly to read its layout and starting option, and run
// through ControlPanel::AskPace, which returns a pace once the dialog has closed. That call does
// not return while the dialog is open, so those tests queue a TInputScript beforehand and let it
// act on the active form. The fixture gives each test its own application and a virtual clock set
// to one date.
class PaceDialogTest : public testing::Test {
protected:
    void SetUp() override { kwclock::SetVirtual(EncodeDate(2024, 3, 1)); }
    TApplication app;
};

TEST_F(PaceDialogTest, Layout) {
    std::unique_ptr<TPaceDialog> dialog(Create<TPaceDialog>(nullptr, 2));
    EXPECT_EQ(dialog->Width(), 200);
    EXPECT_EQ(dialog->Height(), 185);
    EXPECT_EQ(dialog->Caption(), "Przyspieszenie");
    EXPECT_EQ(dialog->BorderStyle(), bsDialog);
    EXPECT_EQ(dialog->Position(), poScreenCenter);
    EXPECT_EQ(dialog->Prompt()->BoundsRect(), Rect(8, 8, 185, 28));
    EXPECT_EQ(dialog->Prompt()->Caption(), "Określ tempo zadania:"_a);
    EXPECT_EQ(dialog->Group()->BoundsRect(), Rect(8, 28, 8 + 176, 113));
    EXPECT_EQ(dialog->Group()->Caption(), "Tempo");
    const char* captions[] = {"wolne (domyślne)", "normalne", "szybkie"};
    for (int pace = 1; pace <= 3; ++pace) {
        TRadioButton* option = dialog->Option(pace);
        EXPECT_EQ(option->Parent(), dialog->Group());
        EXPECT_EQ(option->Left(), 28);
        // Tops are relative to the group box: 18, 38 and 58 for paces 1, 2 and 3.
        EXPECT_EQ(option->Top(), 18 + 20 * (pace - 1));
        EXPECT_EQ(option->Caption(), AnsiString::FromUtf8(captions[pace - 1]));
    }
    EXPECT_EQ(dialog->OkButton()->BoundsRect(), Rect(100, 120, 182, 150));
    EXPECT_EQ(dialog->OkButton()->Caption(), "OK");
    EXPECT_TRUE(dialog->OkButton()->Default());
    // OK carries mrCancel, so the modal result does not mark a confirmed choice; the pace has to
    // come from the checked option.
    EXPECT_EQ(dialog->OkButton()->ModalResult(), mrCancel);
}

TEST_F(PaceDialogTest, StartingOption) {
    struct Case {
        int current, checked;
    };
    // 0, 7 and -1 lie outside 1 to 3 and must fall back to option 1, so that one option is checked
    // from the start.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{7, 1}, Case{-1, 1}}) {
        std::unique_ptr<TPaceDialog> dialog(Create<TPaceDialog>(nullptr, c.current));
        EXPECT_EQ(dialog->ChosenPace(), c.checked) << c.current;
    }
}

TEST_F(PaceDialogTest, EnterKeepsTheCurrentPace) {
    TInputScript script;
    script.Key(VK_RETURN);
    EXPECT_EQ(ControlPanel::AskPace(nullptr, 2), 2);
    // Shows that the Enter was consumed, not that the dialog closed for some other reason.
    EXPECT_TRUE(script.Finished());
}

TEST_F(PaceDialogTest, ChoosingAnOptionThenClosing) {
    struct Case {
        int current, chosen;
        bool byEsc;  // closed without the OK button
    };
    for (const Case c : {Case{1, 3, false}, Case{3, 2, true}, Case{2, 1, false}}) {
        SCOPED_TRACE(c.chosen);
        TInputScript script;
        // Choosing and closing are separate steps, so the dialog stays open with the new option
        // checked before it is closed.
        script.Do([c] {
                  auto* dialog = dynamic_cast<TPaceDialog*>(Screen->ActiveForm());
                  ASSERT_NE(dialog, nullptr);
                  dialog->Option(c.chosen)->SetChecked(true);
              })
            .Do([c] {
                if (c.byEsc)
                    Screen->ActiveForm()->Close();
                else
                    dynamic_cast<TPaceDialog*>(Screen->ActiveForm())->OkButton()->Click();
            });
        TPanel owner(nullptr);
        // The owner outlives the call, so a dialog left among its components would raise this
        // count.
        const int before = owner.ComponentCount();
        EXPECT_EQ(ControlPanel::AskPace(&owner, c.current), c.chosen);
        EXPECT_EQ(owner.ComponentCount(), before) << "the dialog is freed";
    }
}

}  // namespace
