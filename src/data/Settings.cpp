/*
 * Moves the exercise settings between the record and the panel's controls through one table,
 * kRows, which also supplies the defaults and the keyed text line. ReadRow and WriteRow are the
 * two directions of the same mapping, switched on the row's kind, so a new kind needs a case in
 * both. Controls are looked up by name on each access, and a missing one is skipped. ClampEdits
 * and CollectControlValues walk the panel by control class instead of by row. Reading applies no
 * range, so a caller that needs values in range runs ClampEdits first.
 */
#include "data/Settings.h"

#include <cstdint>

#include "data/ModuleCode.h"
#include "sys/SysUtils.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using S = KwelmorSettings;
using K = SettingKind;

// clang-format off
constexpr SettingRow kRows[] = {
    // field            key               kind            control                      partner              min  max def step off write  int field              byte field
    {"PoziomMat1",       "PoziomMat1=",    K::Number,      "EPoziom",                   "UDPoziom",          1,   16,  1,  1,   0,  true,  &S::PoziomMat1,        nullptr},
    {"PoziomMat2",       "PoziomMat2=",    K::Number,      "EPoziomPor",                "UDPoziomPor",       1,   6,   1,  1,   0,  true,  &S::PoziomMat2,        nullptr},
    {"PoziomMat3",       "PoziomMat3=",    K::Number,      "EPoziomPow",                "UDPoziomPow",       1,   7,   1,  1,   0,  true,  &S::PoziomMat3,        nullptr},
    {"PoziomMat4",       "PoziomMat4=",    K::Number,      "EPoziomPrz",                "UDPoziomPrz",       1,   3,   1,  1,   0,  true,  &S::PoziomMat4,        nullptr},
    {"CzasTreningu",     "CzasTreningu=",  K::Number,      "ECzasTreningu",             "UDCzasTreningu",    5,   60,  30, 1,   0,  true,  &S::CzasTreningu,      nullptr},
    {"Analiza",          "Analiza=",       K::Detection,   "RBAnaliza",                 "RBDetekcja",        0,   1,   1,  0,   0,  true,  nullptr,               &S::Analiza},
    {"Zestaw",           "Zestaw=",        K::MaterialSet, "CkPoziom",                  nullptr,             0,   3,   0,  0,   0,  true,  &S::Zestaw,            nullptr},
    {"PierwszaLit",      "PierwszaLit=",   K::Check,       "CkPierwszaLitera",          nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::PierwszaLit},
    {"PierwszaSyl",      "PierwszaSyl=",   K::Check,       "CkPierwszaSylaba",          nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::PierwszaSyl},
    {"PrezDzwiek",       "PrezDzwiek=",    K::Check,       "CkPrezDzw",                 nullptr,             0,   1,   1,  0,   0,  true,  nullptr,               &S::PrezDzwiek},
    {"DodPrezDzw",       "DodPrezDzw=",    K::Check,       "CkDodPrezSluch",            nullptr,             0,   1,   1,  0,   0,  true,  nullptr,               &S::DodPrezDzw},
    {"LPowtorzen",       "LPowtorzen=",    K::Number,      "ELiczbaPowtorzen",          "UDLiczbaPowtorzen", 1,   5,   2,  1,   0,  true,  &S::LPowtorzen,        nullptr},
    {"BrakujLitery",     "BrakujLitery=",  K::Check,       "CkBrakujaceLitery",         nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::BrakujLitery},
    {"LBrakLiter",       "LBrakLiter=",    K::Number,      "EBrakujaceLitery",          "UDBrakujaceLitery", 10,  99,  50, 5,   0,  true,  &S::LBrakLiter,        nullptr},
    {"Litery",           "Litery=",        K::Check,       "CkLiteryNaEkranie",         nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::Litery},
    {"Samogloski",       "Samogloski=",    K::Check,       "CkBrakujaceSamogloski",     nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::Samogloski},
    {"Rozsypanka",       "Rozsypanka=",    K::Check,       "CkRozsypanka",              nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::Rozsypanka},
    {"PlynneCofanie",    "PlynneCofanie=", K::Check,       "CkCofanie",                 nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::PlynneCofanie},
    {"ReactionMinutes",  nullptr,          K::Number,      "ECzasReakcji",              "UDCzasReakcji",     1,   5,   3,  1,   0,  true,  &S::ReactionMinutes,   nullptr},
    {"MaxCorrections",   nullptr,          K::Number,      "ELiczbaPoprawek",           "UDLiczbaPoprawek",  0,   5,   2,  1,   0,  true,  &S::MaxCorrections,    nullptr},
    {"MinTasks",         nullptr,          K::Fixed,       nullptr,                     nullptr,             3,   3,   3,  0,   0,  false, &S::MinTasks,          nullptr},
    {"ReactionLimitOn",  nullptr,          K::Check,       "CkCzasReakcji",             nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::ReactionLimitOn},
    {"LowerThreshold",   nullptr,          K::Number,      "EPoziomNizszy",             "UDPoziomNizszy",    0,   85,  60, 1,   0,  true,  &S::LowerThreshold,    nullptr},
    {"UpperThreshold",   nullptr,          K::Number,      "EPoziomWyzszy",             "UDPoziomWyzszy",    15,  100, 80, 1,   0,  true,  &S::UpperThreshold,    nullptr},
    {"Keyboard",         nullptr,          K::Check,       "CkKlawiatura",              nullptr,             0,   1,   1,  0,   0,  true,  nullptr,               &S::Keyboard},
    {"ButtonPanel",      nullptr,          K::Check,       "CkPanel",                   nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::ButtonPanel},
    {"Mouse",            nullptr,          K::Check,       "CkMysz",                    nullptr,             0,   1,   1,  0,   0,  true,  nullptr,               &S::Mouse},
    {"TouchScreen",      nullptr,          K::Check,       "CkEkran",                   nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::TouchScreen},
    {"VisualFeedback",   nullptr,          K::Check,       "CkInformacjaWzrokowa",      nullptr,             0,   1,   1,  0,   0,  true,  nullptr,               &S::VisualFeedback},
    {"SoundFeedback",    nullptr,          K::Check,       "CkInformacjaSluchowa",      nullptr,             0,   1,   0,  0,   0,  true,  nullptr,               &S::SoundFeedback},
    {"LevelChangeInfo",  nullptr,          K::Check,       "CkInformacjaZmianyPoziomu", nullptr,             0,   1,   0,  0,   0,  false, nullptr,               &S::LevelChangeInfo},
    {"InfoPanelMode",    nullptr,          K::ComboIndex,  "CBInfoPanel",               nullptr,             0,   2,   1,  0,   0,  false, &S::InfoPanelMode,     nullptr},
    {"Pace",             nullptr,          K::ComboIndex,  "CBSzybkosc",                nullptr,             1,   3,   2,  0,   1,  true,  &S::Pace,              nullptr},
};
// clang-format on

// The panel's numbers that hold no field of the record: only the settings
// snapshot reports them.  This module builds neither row.
constexpr NumberControl kUnreadNumbers[] = {
    // edit              up-down              min max def step
    {"ELiczbaPowtPrez", "UDLiczbaPowtPrez",  0,   4, 2, 1},
    {"EMinLiczbaZadan", "UDMinLiczbaZadan",  1, 100, 1, 1},
};

// A null control name matches nothing, which lets the callers pass the empty control and partner
// columns of a row unchecked.
bool Names(const char* control, const AnsiString& name) { return control && cp1250::SameText(name, control); }

template <class T>
T* Find(TWinControl* panel, const char* name) {
    // A control of another class gives nullptr just like a missing one, so ReadRow and WriteRow
    // skip both alike. The null test comes first because a Fixed row has no name to search for.
    return name ? dynamic_cast<T*>(FindSettingsControl(panel, name)) : nullptr;
}

// Stores a value only when the control was found; otherwise the field keeps what it had. Fixed is
// the exception and is set regardless of the panel.
void ReadRow(TWinControl* panel, const SettingRow& row, KwelmorSettings& settings) {
    switch (row.kind) {
    case K::Number:
        // StrToInt raises on an empty or non-numeric text. The exception leaves the function
        // before Set, so this field is unchanged, while rows handled earlier are already stored.
        if (auto* edit = Find<TEdit>(panel, row.control)) row.Set(settings, StrToInt(edit->Text()));
        break;
    case K::Check:
        if (auto* box = Find<TCheckBox>(panel, row.control)) row.Set(settings, box->Checked() ? 1 : 0);
        break;
    case K::Detection:
        // Reading the analysis button is enough, since the two radio buttons exclude each other.
        // The value is inverted: checked means 0.
        if (auto* analysis = Find<TRadioButton>(panel, row.control)) row.Set(settings, analysis->Checked() ? 0 : 1);
        break;
    case K::MaterialSet: {
        int set = 0;
        bool any = false;
        // Box i stands for set i + 1, so the second box alone gives 2, and no checked box gives 0,
        // the basic set. The basic set's own box is not consulted.
        for (int i = 0; i < 3; ++i)
            if (auto* box = Find<TCheckBox>(panel, kMaterialSetBoxes[i])) {
                any = true;
                if (box->Checked()) set += i + 1;
            }
        // Without this test a panel that has none of the three boxes would reset the field to 0.
        if (any) row.Set(settings, set);
        break;
    }
    case K::ComboIndex:
        // The offset turns the item index into the stored value: for Pace it is 1, so the first
        // item gives 1 and the third gives 3. WriteRow subtracts it again.
        if (auto* combo = Find<TComboBox>(panel, row.control)) row.Set(settings, combo->ItemIndex() + row.offset);
        break;
    case K::Fixed:
        row.Set(settings, row.def);
        break;
    }
}

// The value is fetched once through Get, which hides whether the field is an int or a byte.
// Numbers are written as they are, without a check against the row's range.
void WriteRow(TWinControl* panel, const SettingRow& row, const KwelmorSettings& settings) {
    const int value = row.Get(settings);
    switch (row.kind) {
    case K::Number:
        if (auto* edit = Find<TEdit>(panel, row.control)) edit->SetText(IntToStr(value));
        break;
    case K::Check:
        if (auto* box = Find<TCheckBox>(panel, row.control)) box->SetChecked(value != 0);
        break;
    // The reverse of the inversion in ReadRow: 1 picks the partner button, 0 the row's own
    // control.
    case K::Detection: {
        // Checking one radio button unchecks the other.
        auto* chosen = Find<TRadioButton>(panel, value ? row.partner : row.control);
        if (chosen) chosen->SetChecked(true);
        break;
    }
    case K::MaterialSet:
        // The basic box is handled apart because kMaterialSetBoxes leaves it out. For value 0 it
        // is the one checked and the loop unchecks the other three; for value 2 only the second
        // box of the list ends up checked.
        if (auto* basic = Find<TCheckBox>(panel, kBasicSetBox)) basic->SetChecked(value == 0);
        for (int i = 0; i < 3; ++i)
            if (auto* box = Find<TCheckBox>(panel, kMaterialSetBoxes[i])) box->SetChecked(value == i + 1);
        break;
    case K::ComboIndex:
        if (auto* combo = Find<TComboBox>(panel, row.control)) combo->SetItemIndex(value - row.offset);
        break;
    // A Fixed row has no control to write to.
    case K::Fixed:
        break;
    }
}

// The one definition of what the recursive walks descend into, shared by FindSettingsControl,
// ClampEdits and CollectControlValues. They cast a control to TWinControl on the strength of a
// true result, so a class added here must derive from it. Controls inside other kinds of parent
// are not reached.
bool IsContainer(const TControl* control) {
    return dynamic_cast<const TPanel*>(control) || dynamic_cast<const TGroupBox*>(control);
}

AnsiString Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

// The order matters: ReadRow and WriteRow take the position plus 1 as the set number, so moving a
// name changes which set its box selects.
const char* const kMaterialSetBoxes[3] = {"CkPorownania", "CkPowiedzenia", "CkPrzyslowia"};
const char* const kBasicSetBox = "CkPoziom";

// Points into this object, so the result lives no longer than the record. Callers must test for
// nullptr before using it.
std::int32_t* KwelmorSettings::LevelOfSet(int set) {
    switch (set) {
    case 0: return &PoziomMat1;
    case 1: return &PoziomMat2;
    case 2: return &PoziomMat3;
    case 3: return &PoziomMat4;
    default: return nullptr;
    }
}

// Finds the table row by address: LevelOfSet gives the level field inside a local record, and the
// row whose field lies at the same address holds the range. Set 2 leads to PoziomMat3 and so to
// 1..7.
std::optional<LevelRange> LevelRangeOfSet(int set) {
    // Serves only as an object to take field addresses in; its values are not used.
    KwelmorSettings settings;
    const std::int32_t* level = settings.LevelOfSet(set);
    for (const SettingRow& row : kRows)
        if (level && row.intField && &(settings.*row.intField) == level) return LevelRange{row.min, row.max};
    // Reached for a set outside 0..3, where level is nullptr and no row can match.
    return std::nullopt;
}

KwelmorSettings::KwelmorSettings() {
    // The member initialisers have already set the fields to 0, so one without a row in the table
    // would stay 0.
    for (const SettingRow& row : kRows) row.Set(*this, row.def);
}

// The table is a constant with static storage, so the span stays valid for the whole run.
std::span<const SettingRow> SettingsTable() { return kRows; }

// Sees only the names in the table's two control columns. The three boxes of kMaterialSetBoxes are
// in neither, so they give nullptr, while CkPoziom finds the Zestaw row.
const SettingRow* FindSettingOfControl(const AnsiString& name) {
    for (const SettingRow& row : kRows)
        if (Names(row.control, name) || Names(row.partner, name)) return &row;
    return nullptr;
}

std::optional<NumberControl> FindNumberControl(const AnsiString& name) {
    // Both names of a pair lead to the same result: EPoziom and UDPoziom each give range 1..16,
    // default 1 and step 1. A row of another kind is passed over, so a check box name falls
    // through to the end.
    if (const SettingRow* row = FindSettingOfControl(name); row && row->kind == K::Number)
        return NumberControl{row->control, row->partner, row->min, row->max, row->def, row->step};
    // These two pairs have no table row, so they are looked up separately; the settings panel
    // still needs their range and step.
    for (const NumberControl& number : kUnreadNumbers)
        if (Names(number.edit, name) || Names(number.upDown, name)) return number;
    return std::nullopt;
}

// Depth-first search in control order; the first match wins. The root's own name is not compared,
// only those of the controls below it.
TControl* FindSettingsControl(TWinControl* root, const AnsiString& name) {
    if (!root) return nullptr;
    // The prefix is added at each depth, so the recursive call below passes the bare name; passing
    // the full one would prefix it twice.
    const AnsiString full = AnsiString(kw::kModuleCode) + name;
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* child = root->Controls(i);
        // The child is compared before it is entered, so a panel or group box can itself be the
        // result.
        if (cp1250::SameText(child->Name(), full)) return child;
        if (IsContainer(child))
            if (TControl* found = FindSettingsControl(static_cast<TWinControl*>(child), name)) return found;
    }
    return nullptr;
}

// Rows are read in table order, and an exception from one edit ends the loop with the later rows
// unread. With a null panel just the Fixed row takes effect.
void ReadSettingsFrom(TWinControl* panel, KwelmorSettings& settings) {
    for (const SettingRow& row : kRows) ReadRow(panel, row, settings);
}

void WriteSettingsTo(TWinControl* panel, const KwelmorSettings& settings) {
    // Rows with writeBack false are still read by ReadSettingsFrom, apart from MinTasks, which has
    // no control; their controls simply keep what they show.
    for (const SettingRow& row : kRows)
        if (row.writeBack) WriteRow(panel, row, settings);
}

AnsiString PropertiesLine(const KwelmorSettings& settings) {
    AnsiString line;
    // The key column already carries its equals sign, so a row such as PoziomMat1 at 1 becomes
    // "PoziomMat1=1;". Rows without a key are left out, and the table's row order is the order of
    // the text, so moving a keyed row changes the line.
    for (const SettingRow& row : kRows)
        if (row.key) line += AnsiString(row.key) + IntToStr(row.Get(settings)) + ";";
    return line;
}

// Starts from the up-downs because they hold the limits, and reaches each edit through Associate.
// An edit without an up-down is therefore not checked.
void ClampEdits(TWinControl* container) {
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (auto* upDown = dynamic_cast<TUpDown*>(child)) {
            auto* edit = dynamic_cast<TEdit*>(upDown->Associate());
            // An empty text has to be skipped before StrToInt, which would raise on it.
            if (!edit || edit->Text().IsEmpty()) continue;
            const int value = StrToInt(edit->Text());
            // The text is rewritten only when it is out of range: with limits 10 and 99, "120"
            // becomes "99" and "5" becomes "10", while "50" is not touched.
            if (value > upDown->Max())
                edit->SetText(IntToStr(upDown->Max()));
            else if (value < upDown->Min())
                edit->SetText(IntToStr(upDown->Min()));
        } else if (IsContainer(child)) {
            ClampEdits(static_cast<TWinControl*>(child));
        }
    }
}

// The entries keep the control's full name, module-code prefix included, unlike the bare names
// used in the table. Controls of classes not tested below, such as labels, add nothing.
void CollectControlValues(TWinControl* container, LPAR& list) {
    // Clearing first means a call replaces the list's contents, and a null container yields an
    // empty list.
    list.clear();
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        const AnsiString& name = child->Name();
        if (auto* edit = dynamic_cast<TEdit*>(child)) {
            AddParam(list, name, edit->Text());
        } else if (auto* upDown = dynamic_cast<TUpDown*>(child)) {
            // The position is narrowed to a signed byte before it is turned into text, so values
            // up to 127 come out unchanged and 200 would come out as -56. The highest limit in
            // this file's tables is 100.
            AddParam(list, name, IntToStr(static_cast<int>(static_cast<std::int8_t>(upDown->Position()))));
        } else if (auto* combo = dynamic_cast<TComboBox*>(child)) {
            AddParam(list, name, combo->Text());
        } else if (auto* box = dynamic_cast<TCheckBox*>(child)) {
            AddParam(list, name, Flag(box->Checked()));
        } else if (auto* radio = dynamic_cast<TRadioButton*>(child)) {
            AddParam(list, name, Flag(radio->Checked()));
        } else if (IsContainer(child)) {
            // The nested call clears the list it is given, so it needs one of its own; passing
            // list would wipe the entries gathered so far.
            LPAR inner;
            CollectControlValues(static_cast<TWinControl*>(child), inner);
            MergeParams(list, inner);
        }
    }
}
