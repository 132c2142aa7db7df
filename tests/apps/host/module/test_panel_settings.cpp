// A settings panel as name and value pairs: read, and put back by name with
// unknown names ignored, refused values left alone and the panel's own rules
// given room.
#include <gtest/gtest.h>

#include "common/QtPrinters.h"
#include "module/PanelSettings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace {

// The owner and the parent are separate: the fixture's form owns the controls, while the parent
// places each in the panel or in the group inside it. The name is what the settings functions look
// for.
template <class T>
T* Named(TComponent& owner, const char* name, TWinControl* parent) {
    T* control = new T(&owner);
    control->SetName(name);
    control->SetParent(parent);
    return control;
}

// A small settings panel in a known state, built anew for each test. The level's edit and up-down
// sit one panel deeper than the rest, so reading and applying must go down into nested panels to
// find them.
struct PanelTest : ::testing::Test {
    PanelTest() {
        panel = new TPanel(&form);
        panel->SetParent(&form);
        group = new TPanel(&form);
        group->SetParent(panel);
        level = Named<TEdit>(form, "KwelmorEPoziom", group);
        level->SetMaxLength(2);
        upDown = Named<TUpDown>(form, "KwelmorUDPoziom", group);
        upDown->SetMin(1);
        upDown->SetMax(16);
        // The edit follows the up-down: its text is never set here, yet it reads "1" once the
        // position is 1. Saved values therefore carry the same number for both.
        upDown->SetAssociate(level);
        upDown->SetPosition(1);
        speed = Named<TComboBox>(form, "KwelmorCBSzybkosc", panel);
        speed->SetStyle(csDropDownList);
        // The items come before the index, which has to point into a filled list.
        speed->Items()->Assign({"wolne", "normalne", "szybkie"});
        speed->SetItemIndex(1);
        basic = Named<TCheckBox>(form, "KwelmorCkPoziom", panel);
        basic->SetChecked(true);
        sayings = Named<TCheckBox>(form, "KwelmorCkPowiedzenia", panel);
        // One rule as the real panel has: the basic material and a category exclude each other.
        sayings->OnClick = [this](TObject*) { if (sayings->Checked()) basic->SetChecked(false); };
        // Both rules act only on a tick, so the untick they cause in the other box ends there and
        // does not bounce back.
        basic->OnClick = [this](TObject*) { if (basic->Checked()) sayings->SetChecked(false); };
        detection = Named<TRadioButton>(form, "KwelmorRBDetekcja", panel);
        analysis = Named<TRadioButton>(form, "KwelmorRBAnaliza", panel);
        detection->SetChecked(true);
        // A named control that holds no setting: it must be missing from what is read, and count
        // as unknown when a value is given for it.
        Named<TLabel>(form, "KwelmorLPoziom", group)->SetCaption("Poziom");
    }
    TForm form{nullptr};
    TPanel* panel;
    TPanel* group;
    TEdit* level;
    TUpDown* upDown;
    TComboBox* speed;
    TCheckBox* basic;
    TCheckBox* sayings;
    TRadioButton* detection;
    TRadioButton* analysis;
};

// Boxes and radio buttons read as "0" or "1", the combo box as the text of its chosen item and not
// its index. The whole set is compared, so a stray entry would fail too.
TEST_F(PanelTest, ReadsEverySettingsControlByName) {
    EXPECT_EQ(ReadPanelValues(*panel), (ControlValues{{"KwelmorCBSzybkosc", "normalne"},
                                                       {"KwelmorCkPowiedzenia", "0"},
                                                       {"KwelmorCkPoziom", "1"},
                                                       {"KwelmorEPoziom", "1"},
                                                       {"KwelmorRBAnaliza", "0"},
                                                       {"KwelmorRBDetekcja", "1"},
                                                       {"KwelmorUDPoziom", "1"}}));
}

// The saved state is the reverse of the fixture's for both boxes and both radio buttons, so
// ticking one and unticking its rival both have to come through with the rules switched on.
TEST_F(PanelTest, PutsValuesBackWhateverOrderTheRulesNeed) {
    const ControlValues saved = {{"KwelmorCBSzybkosc", "szybkie"}, {"KwelmorCkPowiedzenia", "1"},
                                 {"KwelmorCkPoziom", "0"},         {"KwelmorEPoziom", "7"},
                                 {"KwelmorRBAnaliza", "1"},        {"KwelmorRBDetekcja", "0"},
                                 {"KwelmorUDPoziom", "7"}};
    const ApplyReport report = ApplyPanelValues(*panel, saved);
    EXPECT_TRUE(report.unknown.empty());
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(ReadPanelValues(*panel), saved);
    // And back to the basic material: "CkPoziom" sorts after "CkPowiedzenia" and its rule undoes it.
    ApplyPanelValues(*panel, {{"KwelmorCkPoziom", "1"}, {"KwelmorCkPowiedzenia", "0"}});
    EXPECT_TRUE(basic->Checked());
    EXPECT_FALSE(sayings->Checked());
}

TEST_F(PanelTest, UnknownNamesAndRefusedValuesLeaveTheControlsAsTheyWere) {
    // Four values break their control's limits: a speed not in the list, a box value other than 0
    // or 1, three characters where two fit, and 17 above the maximum of 16.
    const ApplyReport report = ApplyPanelValues(*panel, {{"KwelmorCBSzybkosc", "błyskawiczne"},
                                                         {"KwelmorCkPoziom", "yes"},
                                                         {"KwelmorEPoziom", "123"},
                                                         {"KwelmorUDPoziom", "17"},
                                                         {"KwelmorLPoziom", "x"},
                                                         {"KwelmorNoSuch", "1"}});
    EXPECT_EQ(report.unknown, (QStringList{"KwelmorLPoziom", "KwelmorNoSuch"}));
    EXPECT_EQ(report.refused,
              (QStringList{"KwelmorCBSzybkosc", "KwelmorCkPoziom", "KwelmorEPoziom", "KwelmorUDPoziom"}));
    EXPECT_EQ(speed->Text(), "normalne");
    EXPECT_TRUE(basic->Checked());
    // Neither the refused "123" nor the refused 17, which could reach the edit through the
    // up-down, has changed it.
    EXPECT_EQ(level->Text(), "1");
    EXPECT_EQ(upDown->Position(), 1);
}

TEST_F(PanelTest, OneValueByNameWithOrWithoutTheModuleCode) {
    // With the code given, "EPoziom" finds KwelmorEPoziom; a name that already has the code is
    // found as well.
    EXPECT_EQ(SetPanelValue(*panel, "EPoziom", "5", "Kwelmor"), SetOutcome::Applied);
    EXPECT_EQ(level->Text(), "5");
    EXPECT_EQ(SetPanelValue(*panel, "KwelmorCBSzybkosc", "wolne", "Kwelmor"), SetOutcome::Applied);
    EXPECT_EQ(speed->ItemIndex(), 0);
    // Without the code a short name matches nothing, which is told apart from a value the control
    // refuses, as the radio button refuses "2" below.
    EXPECT_EQ(SetPanelValue(*panel, "EPoziom", "5"), SetOutcome::UnknownControl);
    EXPECT_EQ(SetPanelValue(*panel, "RBAnaliza", "2", "Kwelmor"), SetOutcome::Refused);
}

}  // namespace
