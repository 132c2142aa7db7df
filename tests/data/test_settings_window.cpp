// The data module on the module's own settings window: the controls are found
// under their prefixed names, read, written back and reported.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "settings/PanelCont.h"

namespace {

using datatest::A;
using datatest::BasicRun;
using datatest::DataTest;
using datatest::PhraseList;

class SettingsWindow : public DataTest {
protected:
    // The form must exist before its panel can be handed to the data module. The comparison phrase
    // is there for the test that switches category, which would otherwise find no task.
    void SetUp() override {
        DataTest::SetUp();
        WritePackageItems({PhraseList(BasicRun(1, 2) + BasicRun(2, 2) + "DPOR 1 1 1 biały jak śnieg\n")});
        MakeData(false);
        ASSERT_EQ(data->Failed(), 0);
        form = Create<TKwelmorPanelForm>(nullptr);
        data->SetSettingsPanel(form->Panel_Kwelmor);
    }
    // The data module goes first, while the panel it points to still exists. Its pointer is
    // cleared so that the base TearDown does not meet a deleted object.
    void TearDown() override {
        delete data;
        data = nullptr;
        delete form;
        DataTest::TearDown();
    }
    // Names are given without the window's prefix. The cast yields null when the control is of
    // another class.
    TEdit* WindowEdit(const char* name) const { return dynamic_cast<TEdit*>(FindSettingsControl(form->Panel_Kwelmor, name)); }
    TCheckBox* WindowCheck(const char* name) const {
        return dynamic_cast<TCheckBox*>(FindSettingsControl(form->Panel_Kwelmor, name));
    }

    TKwelmorPanelForm* form = nullptr;
};

TEST_F(SettingsWindow, InitialSnapshotAndProperties) {
    TRN_RESULTS summary;
    // Starting the level reads the window and logs the one properties line expected below.
    // BuildSummary then supplies the snapshot in Props.
    data->StartLevel();
    data->BuildSummary(summary);
    ASSERT_NE(summary.Props, nullptr);
    EXPECT_EQ(std::string(summary.Props), datatest::kInitialSnapshot);
    EXPECT_THAT(LogLinesStartingWith(A("Właściwości: ")),
                ::testing::ElementsAre(A("Właściwości: ") + datatest::kInitialProperties));
}

TEST_F(SettingsWindow, RaisedLevelIsWrittenIntoTheWindow) {
    data->ClearHistory();
    data->StartLevel();
    // Level 1 has two phrases, so the second right answer uses up the run and grades it. 100 %
    // reaches the default upper threshold of 80 and raises the level from 1 to 2. Both remaining
    // times are positive, so neither limit interferes.
    for (int i = 0; i < 2; ++i) {
        SngQuest task;
        ASSERT_EQ(data->GetTask(task), 1);
        task.Given = task.Expected;
        task.AnswerLeft = 5;
        task.SessionLeft = 100;
        ASSERT_EQ(data->SubmitResult(task), 1);
    }
    EXPECT_EQ(data->LevelChangeMark(), 'N');
    EXPECT_EQ(WindowEdit("EPoziom")->Text(), "2");
    EXPECT_EQ(data->CurrentLevel().Level, 2);
    EXPECT_TRUE(WindowCheck("CkPoziom")->Checked());
}

TEST_F(SettingsWindow, CategoryChosenInTheWindowIsTrained) {
    // CkPoziom stays checked. It adds 0 to the set number, so the comparisons' 1 decides.
    WindowCheck("CkPorownania")->SetChecked(true);
    data->StartLevel();
    EXPECT_EQ(data->Settings().Zestaw, 1);
    SngQuest task;
    ASSERT_EQ(data->GetTask(task), 1);
    EXPECT_EQ(task.Category, kCategoryComparisons);
}

}  // namespace
