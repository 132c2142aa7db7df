// The settings table against the built panel: every setting the table
// declares stands in the panel's controls with the table's range, default
// and step, and every number and combo box of the panel is declared there.

#include <string>

#include "SettingsFixture.h"
#include "data/ModuleCode.h"
#include "data/Settings.h"

namespace {

using SettingsTableBinding = SettingsFixture;

// Holds only for a panel nobody has changed, since position and text are compared with the
// default. Both are checked because the arrows and the edit each keep the number in their own
// form, and Associate proves that they belong together.
void ExpectNumber(const CBasePanelCont* form, const NumberControl& number) {
    auto* edit = form->FindEdit(number.edit);
    auto* upDown = form->FindUpDown(number.upDown);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next row.
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(upDown, nullptr);
    EXPECT_EQ(upDown->Associate(), edit);
    EXPECT_EQ(upDown->Min(), number.min);
    EXPECT_EQ(upDown->Max(), number.max);
    EXPECT_EQ(upDown->Position(), number.def);
    EXPECT_EQ(upDown->Increment(), number.step);
    EXPECT_EQ(edit->Text(), AnsiString(number.def));
}

// Cuts off as many characters as the module code has, without comparing them, so it must be given
// a full control name: KwelmorEPoziom becomes EPoziom, the form in which the table names it.
AnsiString Unprefixed(const AnsiString& name) { return name.substr(std::string(kw::kModuleCode).size()); }

}  // namespace

// Goes from the table to the panel; the next test goes the other way. How a row's default is read
// depends on its kind, so a new kind needs its own case here.
TEST_F(SettingsTableBinding, EverySettingStandsInThePanelAsTheTableDeclaresIt) {
    for (const SettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.field);
        switch (row.kind) {
        case SettingKind::Number: {
            const std::optional<NumberControl> number = FindNumberControl(row.control);
            ASSERT_TRUE(number.has_value());
            // The row and the number control found for it must agree on the arrows' name and the
            // step before the panel is measured against them.
            EXPECT_STREQ(number->upDown, row.partner);
            EXPECT_EQ(number->step, row.step);
            ExpectNumber(form, *number);
            break;
        }
        case SettingKind::Check:
            ASSERT_NE(form->FindCheckBox(row.control), nullptr);
            EXPECT_EQ(form->FindCheckBox(row.control)->Checked(), row.def == 1);
            break;
        case SettingKind::Detection:
            // One setting spread over two radio buttons: default 0 means the control is checked,
            // default 1 its partner.
            EXPECT_EQ(form->FindRadioButton(row.control)->Checked(), row.def == 0);
            EXPECT_EQ(form->FindRadioButton(row.partner)->Checked(), row.def == 1);
            break;
        case SettingKind::MaterialSet:
            // Default 0 stands for the basic set and 1 to 3 for the category boxes, whose array
            // starts at zero, hence set - 1. Checking all four boxes also proves that no second
            // one is checked.
            EXPECT_EQ(form->FindCheckBox(kBasicSetBox)->Checked(), row.def == 0);
            for (int set = 1; set <= 3; ++set)
                EXPECT_EQ(form->FindCheckBox(kMaterialSetBoxes[set - 1])->Checked(), row.def == set) << set;
            break;
        case SettingKind::ComboIndex: {
            auto* combo = form->FindComboBox(row.control);
            ASSERT_NE(combo, nullptr);
            // The range includes both ends, so a range of 1 to 3 needs three items.
            EXPECT_EQ(combo->Items()->Count(), row.max - row.min + 1);
            // Item indexes start at zero, and the offset turns them into the table's values: with
            // an offset of 1, item 0 stands for value 1.
            EXPECT_EQ(combo->ItemIndex() + row.offset, row.def);
            break;
        }
        case SettingKind::Fixed:
            EXPECT_EQ(row.control, nullptr);
            break;
        }
    }
}

TEST_F(SettingsTableBinding, EveryNumberAndComboBoxOfThePanelIsDeclaredInTheTable) {
    int upDowns = 0, combos = 0;
    // An ASSERT inside the lambda ends only the visit to that one control, and the walk continues.
    Walk(form->Panel_Kwelmor, [&](TControl* control) {
        const AnsiString name = Unprefixed(control->Name());
        if (dynamic_cast<TUpDown*>(control)) {
            ++upDowns;
            // The lookup accepts the name of the arrows as well as that of the edit, so the edits
            // need no branch of their own.
            const std::optional<NumberControl> number = FindNumberControl(name);
            ASSERT_TRUE(number.has_value()) << name.ToUtf8();
            ExpectNumber(form, *number);
        } else if (dynamic_cast<TComboBox*>(control)) {
            ++combos;
            const SettingRow* row = FindSettingOfControl(name);
            ASSERT_NE(row, nullptr) << name.ToUtf8();
            EXPECT_EQ(row->kind, SettingKind::ComboIndex);
        }
    });
    // The totals keep the test from passing when the walk meets no controls. They have to be
    // changed along with the panel when a number or combo box is added.
    EXPECT_EQ(upDowns, 11);
    EXPECT_EQ(combos, 2);
}

// Needs no form, as it asks the table alone. Rows with a null edit leave the numbers at zero, and
// the loop moves on before reading them.
TEST(SettingsNumbers, TheTableKnowsTheNumbersOfBothNamesAndNothingElse) {
    struct Case {
        const char* name;
        const char* edit;  // nullptr: not a number
        int min, max, def, step;
    };
    const Case cases[] = {
        {"EBrakujaceLitery", "EBrakujaceLitery", 10, 99, 50, 5},
        {"UDBrakujaceLitery", "EBrakujaceLitery", 10, 99, 50, 5},
        {"udpoziom", "EPoziom", 1, 16, 1, 1},  // names compare without letter case
        {"ELiczbaPowtPrez", "ELiczbaPowtPrez", 0, 4, 2, 1},  // panel numbers the record does not read
        {"UDMinLiczbaZadan", "EMinLiczbaZadan", 1, 100, 1, 1},
        {"CkPoziom", nullptr},       // a setting, but no number
        {"CBSzybkosc", nullptr},
        {"KwelmorEPoziom", nullptr},  // the table names controls without the module code
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NumberControl> number = FindNumberControl(c.name);
        ASSERT_EQ(number.has_value(), c.edit != nullptr);
        if (!number) continue;
        EXPECT_STREQ(number->edit, c.edit);
        EXPECT_EQ(number->min, c.min);
        EXPECT_EQ(number->max, c.max);
        EXPECT_EQ(number->def, c.def);
        EXPECT_EQ(number->step, c.step);
    }
}

namespace {

// The base window with every row it can build; the building blocks opened up.
class FullBasePanel : public CBasePanelCont {
public:
    // The repeats row is built without a switch while the other rows are optional, so one window
    // shows both looks: a plain caption label and a check box.
    explicit FullBasePanel(TComponent* owner)
        : CBasePanelCont(owner, {.showRepeatsRow = true,
                                 .showMinTasksRow = true,
                                 .optionalLevel = true,
                                 .optionalTrainingTime = true,
                                 .optionalReactionTime = true,
                                 .optionalCorrections = true,
                                 .optionalRepeats = false}) {
        panel = new TPanel(this);
        panel->SetParent(this);
        panel->SetBounds(0, 0, 608, 420);
        BuildBaseGroups(panel, this, this, false, clSkyBlue);
    }
    using CBasePanelCont::MakeEdit;
    using CBasePanelCont::MakeUpDown;
    // Owned by the window through the owner passed to its constructor, so it is not deleted here.
    TPanel* panel;
};

}  // namespace

TEST_F(SettingsTableBinding, OptionalRowsTakeTheirNumbersFromTheTableToo) {
    auto* base = Create<FullBasePanel>(app.get());
    EXPECT_EQ(base->PBasic->Height(), 227);
    for (const char* edit : {"EMinLiczbaZadan", "ELiczbaPowtPrez", "EPoziom", "ELiczbaPoprawek"}) {
        SCOPED_TRACE(edit);
        ExpectNumber(base, *FindNumberControl(edit));
    }
    // The text cannot be typed over, which leaves the arrows as the way to change this number.
    EXPECT_TRUE(base->ELiczbaPowtPrez->ReadOnly());
    // The switches: the replays row shows its caption label, the others their boxes.
    EXPECT_FALSE(base->CkLiczbaPowtPrez->Visible());
    EXPECT_TRUE(base->LLiczbaPowtPrez->Visible());
    for (TCheckBox* box : {base->CkPoziom, base->CkCzasTreningu, base->CkCzasReakcji, base->CkLiczbaPoprawek})
        EXPECT_TRUE(box->Visible()) << box->Name();
}

// The edit can be made under an unknown name, so it is built outside the EXPECT_THROW. The arrows
// take their limits from the table, and making them for a name it lacks throws instead of using
// made-up limits.
TEST_F(SettingsTableBinding, ANumberTheTableDoesNotDeclareCannotBeBuilt) {
    auto* base = Create<FullBasePanel>(app.get());
    TEdit* edit = base->MakeEdit(base->panel, base, "ENieznany", 0, 25);
    EXPECT_THROW(base->MakeUpDown(base->panel, base, {.name = "UDNieznany", .edit = edit}), EInvalidOperation);
}
