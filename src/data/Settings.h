#pragma once
// The exercise settings: the record the data module reads from the settings
// panel's controls, the one table that ties every field to its control, key,
// range, default and arrow step, and the two texts made from them (the
// properties line of the log and the settings snapshot of the results).  The
// settings panels build their numeric controls and combo boxes from this
// table by control name, so a range or a default is declared here only.

#include <cstdint>
#include <optional>
#include <span>

#include "data/Parlist.h"
#include "text/AnsiString.h"

class TControl;
class TWinControl;

// Field order is that of the record; booleans are bytes holding 0 or 1.  A
// new record holds the defaults of the settings table.
struct KwelmorSettings {
    KwelmorSettings();

    std::int32_t Zestaw{};  // material set = category 0..3
    std::int32_t PoziomMat1{};
    std::int32_t PoziomMat2{};
    std::int32_t PoziomMat3{};
    std::int32_t PoziomMat4{};
    std::int32_t CzasTreningu{};     // minutes
    std::int32_t ReactionMinutes{};  // per task, when ReactionLimitOn
    std::int32_t MaxCorrections{};
    std::int32_t LPowtorzen{};  // replays of the spoken phrase per task
    std::int32_t MinTasks{};    // fixed; the panel's minimum-tasks edit is not read
    std::uint8_t Analiza{};     // 1 detection, 0 analysis letter by letter
    std::int32_t LBrakLiter{};  // percent of letters left out
    std::uint8_t ReactionLimitOn{};
    std::int32_t LowerThreshold{};
    std::int32_t UpperThreshold{};
    std::uint8_t Keyboard{};
    std::uint8_t ButtonPanel{};
    std::uint8_t Mouse{};
    std::uint8_t TouchScreen{};
    std::uint8_t Litery{};
    std::uint8_t VisualFeedback{};
    std::uint8_t SoundFeedback{};
    std::uint8_t PlynneCofanie{};
    std::uint8_t PierwszaLit{};
    std::uint8_t PierwszaSyl{};
    std::uint8_t BrakujLitery{};
    std::uint8_t Samogloski{};
    std::uint8_t Rozsypanka{};
    std::uint8_t PrezDzwiek{};
    std::uint8_t DodPrezDzw{};
    std::uint8_t LevelChangeInfo{};
    std::int32_t InfoPanelMode{};  // 0 "brak", 1 "poziom", 2 "wszystko"
    std::int32_t Pace{};           // combo item index + 1: 1 slow, 2 normal, 3 fast

    // The level setting of material set `set` (PoziomMat1..4), nullptr outside 0..3.
    std::int32_t* LevelOfSet(int set);
};

// The levels a material set (category 0..3) can be trained at: the range of
// its level setting.  Nothing outside 0..3.
struct LevelRange {
    int min;
    int max;
};
std::optional<LevelRange> LevelRangeOfSet(int set);

// How a field is held by its control(s).
enum class SettingKind {
    Number,       // decimal text of an edit paired with an up-down
    Check,        // a check box, 0 or 1
    Detection,    // 0 exactly when the analysis radio button is checked
    MaterialSet,  // 1 x comparisons + 2 x sayings + 3 x proverbs check boxes
    ComboIndex,   // item index of a combo box plus an offset
    Fixed,        // no control: always the default
};

struct SettingRow {
    const char* field;    // the record's field name
    const char* key;      // key in the properties line, nullptr when not logged
    SettingKind kind;
    const char* control;  // control name without the module-code prefix
    const char* partner;  // up-down of an edit, the other radio button; else nullptr
    int min;
    int max;
    int def;
    int step;         // Number: what one arrow click adds or takes away
    int offset;       // ComboIndex: value = item index + offset
    bool writeBack;   // written into the controls by WriteSettings
    std::int32_t KwelmorSettings::*intField;
    std::uint8_t KwelmorSettings::*byteField;

    int Get(const KwelmorSettings& settings) const {
        return intField ? settings.*intField : settings.*byteField;
    }
    void Set(KwelmorSettings& settings, int value) const {
        if (intField)
            settings.*intField = value;
        else
            settings.*byteField = static_cast<std::uint8_t>(value);
    }
};

// Every setting once.  The rows with a key come first, in the order of the
// properties line.
std::span<const SettingRow> SettingsTable();

// One numeric control of the settings panel: an edit with its up-down, the
// up-down's range and arrow step, and the default both start with.
struct NumberControl {
    const char* edit;
    const char* upDown;
    int min;
    int max;
    int def;
    int step;
};
// The numeric control whose edit or up-down is named `name` (without the
// module-code prefix): a Number row of the settings table, or one of the
// panel's numbers that the record does not read (the replay count
// ELiczbaPowtPrez and the minimum task count EMinLiczbaZadan, which only the
// settings snapshot reports).  Nothing for any other name.
std::optional<NumberControl> FindNumberControl(const AnsiString& name);
// The row of the settings table held by the control `name` (its control or
// its partner), nullptr when none is.
const SettingRow* FindSettingOfControl(const AnsiString& name);

// The three material check boxes; their number in the list is the set number.
extern const char* const kMaterialSetBoxes[3];  // CkPorownania, CkPowiedzenia, CkPrzyslowia
extern const char* const kBasicSetBox;          // CkPoziom

// The control named module code + `name` anywhere inside `root` (panels and
// group boxes walked recursively), nullptr when there is none.
TControl* FindSettingsControl(TWinControl* root, const AnsiString& name);

// Reads every control of the table found inside `panel` into `settings`;
// a field whose control is missing keeps its value.  Raises EConvertError
// for an edit that does not hold a whole number.  MinTasks becomes 3.
void ReadSettingsFrom(TWinControl* panel, KwelmorSettings& settings);
// Writes the record back into the controls (all but InfoPanelMode,
// LevelChangeInfo and MinTasks).
void WriteSettingsTo(TWinControl* panel, const KwelmorSettings& settings);

// "PoziomMat1=1;PoziomMat2=1;...;PlynneCofanie=0;": the keyed fields in order.
AnsiString PropertiesLine(const KwelmorSettings& settings);

// Brings the text of every up-down's associated edit inside `container`
// (recursively through panels and group boxes) into the up-down's range;
// empty texts are left alone, other non-numbers raise EConvertError.
void ClampEdits(TWinControl* container);

// The settings snapshot of `container`: name and value of every edit, up-down,
// combo box, check box and radio button, panels and group boxes merged in.
void CollectControlValues(TWinControl* container, LPAR& list);
