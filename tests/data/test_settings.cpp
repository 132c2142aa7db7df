// The settings record: reading the panel's controls, bringing edits into
// range, writing back, the properties line and the settings snapshot.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DataFixtures.h"
#include "sys/Exceptions.h"

namespace {

using datatest::A;
using datatest::BasicRun;
using datatest::DataTest;
using datatest::kInitialProperties;
using datatest::kInitialSnapshot;
using datatest::PhraseList;

// The defaults of every field of the record.
const std::map<std::string, int> kDefaults = {
    {"Zestaw", 0},         {"PoziomMat1", 1},     {"PoziomMat2", 1},      {"PoziomMat3", 1},
    {"PoziomMat4", 1},     {"CzasTreningu", 30},  {"ReactionMinutes", 3}, {"MaxCorrections", 2},
    {"LPowtorzen", 2},     {"MinTasks", 3},       {"Analiza", 1},         {"LBrakLiter", 50},
    {"ReactionLimitOn", 0}, {"LowerThreshold", 60}, {"UpperThreshold", 80}, {"Keyboard", 1},
    {"ButtonPanel", 0},    {"Mouse", 1},          {"TouchScreen", 0},     {"Litery", 0},
    {"VisualFeedback", 1}, {"SoundFeedback", 0},  {"PlynneCofanie", 0},   {"PierwszaLit", 0},
    {"PierwszaSyl", 0},    {"BrakujLitery", 0},   {"Samogloski", 0},      {"Rozsypanka", 0},
    {"PrezDzwiek", 1},     {"DodPrezDzw", 1},     {"LevelChangeInfo", 0}, {"InfoPanelMode", 1},
    {"Pace", 2},
};

class Settings : public DataTest {
protected:
    // A gtest fatal assertion in SetUp keeps the test body from running, so no test works on data
    // whose material failed to load. The phrases cover level 1 of the basic set with two entries
    // and add a single proverb.
    void SetUp() override {
        DataTest::SetUp();
        WritePackageItems({PhraseList(BasicRun(1, 2) + "DPRZ 2 1 1 kto rano wstaje\n")});
        MakeData();
        ASSERT_EQ(data->Failed(), 0);
    }
    std::vector<AnsiString> PropertiesLines() const { return LogLinesStartingWith(A("Właściwości: ")); }
};

TEST(SettingsTable, EveryFieldOnceWithTheRecordsDefault) {
    const KwelmorSettings fresh;
    std::map<std::string, int> seen;
    // The count is looked up before the field is stored. A second row for the same field would
    // simply overwrite the first, and the final map comparison could not tell.
    for (const SettingRow& row : SettingsTable()) {
        EXPECT_EQ(seen.count(row.field), 0u) << row.field;
        seen[row.field] = row.def;
        EXPECT_EQ(row.Get(fresh), row.def) << row.field;
        EXPECT_TRUE(row.def >= row.min && row.def <= row.max) << row.field;
    }
    // Comparing whole maps catches a row missing from the table as well as a field that kDefaults
    // does not list.
    EXPECT_EQ(seen, kDefaults);
}

TEST_F(Settings, InitialPanelReadsTheDefaultsAndLogsTheProperties) {
    KwelmorSettings& s = data->Settings();
    // No default equals 7, so a field that ReadSettings skipped would still hold 7 and fail the
    // comparison below.
    for (const SettingRow& row : SettingsTable()) row.Set(s, 7);
    data->ReadSettings();
    for (const SettingRow& row : SettingsTable()) EXPECT_EQ(row.Get(s), kDefaults.at(row.field)) << row.field;
    EXPECT_THAT(PropertiesLines(), ::testing::ElementsAre(A("Właściwości: ") + kInitialProperties));
}

TEST_F(Settings, SnapshotOfTheInitialPanel) {
    LPAR list;
    TKwelmorData::CollectControlValues(panel.get(), list);
    EXPECT_EQ(list.size(), 50u);
    AnsiString text;
    FormatParams(list, text);
    EXPECT_EQ(text, kInitialSnapshot);
}

// The position passes through a signed byte on its way into the snapshot: 200 is beyond 127 and
// comes out as 200 - 256 = -56.
TEST_F(Settings, SnapshotTakesUpDownPositionsAsSignedBytes) {
    TPanel box(nullptr);
    auto* upDown = new TUpDown(&box);
    upDown->SetName("Wide");
    upDown->SetParent(&box);
    // The maximum goes up before the position is set, so that 200 lies within the control's range.
    upDown->SetMax(300);
    upDown->SetPosition(200);
    // A label has no value to report. The list must still hold a single entry, that of the
    // up-down.
    auto* label = new TLabel(&box);
    label->SetParent(&box);
    LPAR list;
    CollectControlValues(&box, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().Key, "Wide");
    EXPECT_EQ(list.front().Value, "-56");
}

struct ReadCase {
    std::string name;
    std::vector<std::pair<const char*, bool>> checks;  // check boxes / radio buttons set
    std::vector<std::pair<const char*, const char*>> edits;
    std::string expectedInLine;  // a piece of the properties line
    int level;                   // level of the record after StartLevel
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsRead : public Settings, public ::testing::WithParamInterface<ReadCase> {};

// Boxes and texts are changed on the panel alone. StartLevel then reads them into the record, logs
// the properties line and opens the level, taking its number from the edit that belongs to the
// chosen set.
TEST_P(SettingsRead, ChoosesSetAndLevel) {
    const ReadCase& c = GetParam();
    for (const auto& [name, value] : c.checks) {
        // Check gives null for a name that is no check box, and the name is then looked up as a
        // radio button.
        if (auto* box = Check(name))
            box->SetChecked(value);
        else
            Control<TRadioButton>(name)->SetChecked(value);
    }
    for (const auto& [name, text] : c.edits) Edit(name)->SetText(text);
    data->StartLevel();
    const auto lines = PropertiesLines();
    // Fatal, because lines[0] is read next. It also shows that starting a level logs the
    // properties once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.expectedInLine), std::string::npos) << lines[0];
    EXPECT_EQ(data->CurrentLevel().Level, c.level);
    EXPECT_EQ(data->CurrentLevel().SetIndex, data->Settings().Zestaw);
}

// The checked boxes add up to the set number: comparisons give 1, sayings 2, proverbs 3 and the
// basic box 0. The cases therefore uncheck CkPoziom for clarity of the panel, not to change the
// sum. The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        ReadCase{"Basic", {}, {{"EPoziom", "5"}}, "PoziomMat1=5;", 5},
        ReadCase{"Proverbs", {{"CkPoziom", false}, {"CkPrzyslowia", true}}, {{"EPoziomPrz", "2"}}, "Zestaw=3;", 2},
        ReadCase{"Comparisons", {{"CkPoziom", false}, {"CkPorownania", true}}, {{"EPoziomPor", "6"}}, "Zestaw=1;", 6},
        ReadCase{"Sayings", {{"CkPoziom", false}, {"CkPowiedzenia", true}}, {{"EPoziomPow", "4"}}, "Zestaw=2;", 4},
        ReadCase{"Analysis", {{"RBAnaliza", true}}, {}, "Analiza=0;", 1},
        // Out of range before the level starts: brought to the up-down's maximum.
        ReadCase{"LevelClamped", {}, {{"EPoziom", "20"}}, "PoziomMat1=16;", 16}),
    [](const auto& info) { return info.param.name; });

// Each pair holds the text typed and the text expected after one ClampEdits over the whole panel.
// Both ends are covered: 20 falls to the maximum 16, 0 rises to the minimum 15. An empty text
// stays empty instead of becoming the minimum.
TEST_F(Settings, ClampEditsKeepsTextsInTheirUpDownsRange) {
    const std::vector<std::pair<const char*, std::pair<const char*, const char*>>> cases = {
        {"EPoziom", {"20", "16"}},          {"EPoziomWyzszy", {"0", "15"}}, {"EPoziomNizszy", {"-3", "0"}},
        {"ECzasTreningu", {"45", "45"}},    {"EBrakujaceLitery", {"", ""}}, {"ELiczbaPowtorzen", {"9", "5"}},
        {"EPoziomAktualny", {"60-80", "60-80"}},  // no up-down: not touched
    };
    for (const auto& [name, texts] : cases) Edit(name)->SetText(texts.first);
    ClampEdits(panel.get());
    for (const auto& [name, texts] : cases) EXPECT_EQ(Edit(name)->Text(), texts.second) << name;
}

TEST_F(Settings, TextsThatAreNoNumbersRaiseTheConversionError) {
    Edit("ELiczbaPoprawek")->SetText("");
    EXPECT_THROW(data->StartLevel(), EConvertError);  // empty: not clamped, then not converted
    // The valid text is put back first, so the second exception can come only from "x1".
    Edit("ELiczbaPoprawek")->SetText("2");
    Edit("ECzasReakcji")->SetText("x1");
    EXPECT_THROW(data->StartLevel(), EConvertError);
}

TEST_F(Settings, WriteBackChangesOnlyTheWrittenControls) {
    // Record and panel agree after this read, so any control that differs after WriteSettings was
    // changed by one of the assignments below.
    data->ReadSettings();
    KwelmorSettings& s = data->Settings();
    s.PoziomMat2 = 4;
    s.Zestaw = 2;
    s.Analiza = 0;
    s.Pace = 3;
    s.PierwszaSyl = 1;
    s.InfoPanelMode = 2;    // not written back
    s.LevelChangeInfo = 1;  // not written back
    data->WriteSettings();
    // PoziomMat2 belongs to the comparisons. The levels of the basic set and the sayings must stay
    // at 1.
    EXPECT_EQ(Edit("EPoziomPor")->Text(), "4");
    EXPECT_EQ(Edit("EPoziom")->Text(), "1");
    EXPECT_EQ(Edit("EPoziomPow")->Text(), "1");
    EXPECT_TRUE(Check("CkPowiedzenia")->Checked());
    EXPECT_FALSE(Check("CkPoziom")->Checked());
    EXPECT_FALSE(Check("CkPorownania")->Checked());
    EXPECT_FALSE(Check("CkPrzyslowia")->Checked());
    EXPECT_TRUE(Control<TRadioButton>("RBAnaliza")->Checked());
    EXPECT_FALSE(Control<TRadioButton>("RBDetekcja")->Checked());
    // The combo box counts from 0 while Pace counts from 1, so Pace 3 selects index 2.
    EXPECT_EQ(Control<TComboBox>("CBSzybkosc")->ItemIndex(), 2);
    EXPECT_TRUE(Check("CkPierwszaSylaba")->Checked());
    EXPECT_EQ(Control<TComboBox>("CBInfoPanel")->ItemIndex(), 1);
    EXPECT_FALSE(Check("CkInformacjaZmianyPoziomu")->Checked());

    // And back: the basic set checks CkPoziom alone, detection its radio button.
    s.Zestaw = 0;
    s.Analiza = 1;
    data->WriteSettings();
    EXPECT_TRUE(Check("CkPoziom")->Checked());
    EXPECT_FALSE(Check("CkPowiedzenia")->Checked());
    EXPECT_TRUE(Control<TRadioButton>("RBDetekcja")->Checked());
    EXPECT_FALSE(Control<TRadioButton>("RBAnaliza")->Checked());
}

// With no panel, ReadSettings leaves the record alone: the 9 survives instead of falling back to
// the default 1. CollectControlValues accepts the null panel too and adds nothing to the list.
TEST_F(Settings, WithoutAPanelTheRecordKeepsItsValues) {
    data->SetSettingsPanel(nullptr);
    data->Settings().PoziomMat1 = 9;
    data->ReadSettings();
    EXPECT_EQ(data->Settings().PoziomMat1, 9);
    LPAR list;
    CollectControlValues(data->SettingsPanel(), list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Settings, APanelDestroyedFirstIsForgotten) {
    // The panel goes before the data module here. The module's pointer must turn null by itself,
    // since nothing in the test calls SetSettingsPanel.
    panel.reset();
    EXPECT_EQ(data->SettingsPanel(), nullptr);
    data->ReadSettings();  // reads nothing, must not touch the destroyed controls
    EXPECT_EQ(data->Settings().CzasTreningu, 30);
}

// The result is a TDateTime, which counts in days, so multiplying by 1440 gives minutes. Up to 60
// the setting passes through unchanged, and 90 is cut to 60. The tolerance absorbs the rounding of
// the day fraction.
TEST_F(Settings, TrainingTimeIsAtMostOneHour) {
    const std::vector<std::pair<int, double>> cases = {{5, 5.0}, {30, 30.0}, {59, 59.0}, {60, 60.0}, {90, 60.0}};
    for (const auto& [minutes, expected] : cases) {
        data->Settings().CzasTreningu = minutes;
        EXPECT_NEAR(static_cast<double>(data->TrainingTime()) * 1440.0, expected, 1e-9) << minutes;
    }
}

}  // namespace
