/*
 * Gives each test a data module in surroundings that repeat exactly: the folder, the clock and the
 * panel start the same each time. A test usually writes a package into the folder, calls MakeData,
 * changes controls or drives the module, and reads the log back as lines. The panel comes from one
 * table of rows, which BuildPanel walks twice, first to create the controls and then to pair them.
 * The module holds a plain pointer to the panel, so TearDown deletes the module first and gives up
 * the sandbox last.
 */
#pragma once
// Fixtures for the data module: a scratch folder that is the host folder (the
// package lies in it and the log goes below it), a virtual clock, recorded
// message boxes, small phrase-list packages, and a settings panel built here
// with the controls of the settings window under their prefixed names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Sandbox.h"
#include "data/DataModule.h"
#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "log/Log.h"
#include "sys/SysUtils.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "win/WinApi.h"

namespace datatest {

// Converts from UTF-8, the encoding of the tests' own literals. LogText does not use it, because
// the bytes of the log are already in their code page.
inline AnsiString A(const std::string& utf8) { return AnsiString::FromUtf8(utf8); }

inline PackageItem PhraseList(const std::string& utf8) {
    // The entry's bytes are those of the converted text, not of the UTF-8 that was passed in.
    const AnsiString text = A(utf8);
    return {kw::kMaterialEntry, std::vector<std::uint8_t>(text.begin(), text.end()), 1};
}

// Any other entry; only its name matters here.
inline PackageItem Entry(const AnsiString& name) { return {name, {0x52, 0x49}, 255}; }

// `count` basic-set phrases of level `level`, each with its own first word.
inline std::string BasicRun(int level, int count) {
    // BasicRun(2, 2) gives "PDST 2 1 1 slowo2x0 ma kota" and "PDST 2 1 1 slowo2x1 ma kota", each
    // ended by a newline. The level is part of the word and the x parts it from the index, so runs
    // of different levels share no first word either. A count of 0 gives an empty text.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "PDST " + std::to_string(level) + " 1 1 slowo" + std::to_string(level) + "x" + std::to_string(i) +
                " ma kota\n";
    return text;
}

// ---- the settings panel ------------------------------------------------------

// The snapshot of the settings window as it is created: every edit, up-down,
// combo box, check box and radio button, sorted by prefixed name.
inline const char* const kInitialSnapshot =
    "KwelmorCBInfoPanel=poziom; KwelmorCBSzybkosc=normalne; KwelmorCkBrakujaceLitery=0; "
    "KwelmorCkBrakujaceSamogloski=0; KwelmorCkCofanie=0; KwelmorCkCzasReakcji=0; KwelmorCkCzasTreningu=1; "
    "KwelmorCkDodPrezSluch=1; KwelmorCkEkran=0; KwelmorCkInformacjaSluchowa=0; KwelmorCkInformacjaWzrokowa=1; "
    "KwelmorCkInformacjaZmianyPoziomu=0; KwelmorCkKlawiatura=1; KwelmorCkLiczbaPoprawek=1; "
    "KwelmorCkLiteryNaEkranie=0; KwelmorCkMysz=1; KwelmorCkPanel=0; KwelmorCkPierwszaLitera=0; "
    "KwelmorCkPierwszaSylaba=0; KwelmorCkPorownania=0; KwelmorCkPowiedzenia=0; KwelmorCkPoziom=1; "
    "KwelmorCkPrezDzw=1; KwelmorCkPrzyslowia=0; KwelmorCkRozsypanka=0; KwelmorEBrakujaceLitery=50; "
    "KwelmorECzasReakcji=3; KwelmorECzasTreningu=30; KwelmorELiczbaPoprawek=2; KwelmorELiczbaPowtorzen=2; "
    "KwelmorEPoziom=1; KwelmorEPoziomAktualny=60-80; KwelmorEPoziomNizszy=60; KwelmorEPoziomPor=1; "
    "KwelmorEPoziomPow=1; KwelmorEPoziomPrz=1; KwelmorEPoziomWyzszy=80; KwelmorRBAnaliza=0; KwelmorRBDetekcja=1; "
    "KwelmorUDBrakujaceLitery=50; KwelmorUDCzasReakcji=3; KwelmorUDCzasTreningu=30; KwelmorUDLiczbaPoprawek=2; "
    "KwelmorUDLiczbaPowtorzen=2; KwelmorUDPoziom=1; KwelmorUDPoziomNizszy=60; KwelmorUDPoziomPor=1; "
    "KwelmorUDPoziomPow=1; KwelmorUDPoziomPrz=1; KwelmorUDPoziomWyzszy=80; ";

// The 30, 2 and 50 agree with the training time, repetition and missing-letter rows of PanelRows.
// Analiza=1, though, stands beside an RBAnaliza row of 0, so it is not a copy of that button's
// state.
inline const char* const kInitialProperties =
    "PoziomMat1=1;PoziomMat2=1;PoziomMat3=1;PoziomMat4=1;CzasTreningu=30;Analiza=1;Zestaw=0;PierwszaLit=0;"
    "PierwszaSyl=0;PrezDzwiek=1;DodPrezDzw=1;LPowtorzen=2;BrakujLitery=0;LBrakLiter=50;Litery=0;Samogloski=0;"
    "Rozsypanka=0;PlynneCofanie=0;";


// Decides which control class BuildPanel creates and which fields of the row it reads.
enum class Kind { Check, Radio, Edit, UpDown, Combo, Label };

// Up-down rows have a null text, so the kind must be checked before the text is made into a
// string. Combo rows use only the position among the numbers, and the other kinds use none of
// them.
struct ControlRow {
    int group;         // index of the group panel the control sits on
    Kind kind;
    const char* name;  // without the module-code prefix
    const char* text;  // edit text, combo items "a|b|c", check "1"/"0"
    int min = 0, max = 0, position = 0;  // up-down; combo: selected index
};

// The groups and controls of the settings window with their initial states.
inline const std::vector<ControlRow>& PanelRows() {
    // These states must stay in step with kInitialSnapshot, which lists them with the prefix and
    // without the label. A combo appears there by its selected text: index 1 of
    // "brak|poziom|wszystko" is "poziom". Each up-down also needs an edit row with the same stem.
    static const std::vector<ControlRow> rows = {
        {0, Kind::Check, "CkPoziom", "1"},
        {0, Kind::Edit, "EPoziom", "1"},
        {0, Kind::UpDown, "UDPoziom", nullptr, 1, 16, 1},
        {0, Kind::Check, "CkCzasTreningu", "1"},
        {0, Kind::Edit, "ECzasTreningu", "30"},
        {0, Kind::UpDown, "UDCzasTreningu", nullptr, 5, 60, 30},
        {0, Kind::Check, "CkCzasReakcji", "0"},
        {0, Kind::Edit, "ECzasReakcji", "3"},
        {0, Kind::UpDown, "UDCzasReakcji", nullptr, 1, 5, 3},
        {0, Kind::Check, "CkLiczbaPoprawek", "1"},
        {0, Kind::Edit, "ELiczbaPoprawek", "2"},
        {0, Kind::UpDown, "UDLiczbaPoprawek", nullptr, 0, 5, 2},
        {0, Kind::Label, "LSzybkosc", "Tempo zadania"},
        {0, Kind::Combo, "CBInfoPanel", "brak|poziom|wszystko", 0, 0, 1},
        {0, Kind::Combo, "CBSzybkosc", "wolne|normalne|szybkie", 0, 0, 1},
        {1, Kind::UpDown, "UDPoziomWyzszy", nullptr, 15, 100, 80},
        {1, Kind::UpDown, "UDPoziomNizszy", nullptr, 0, 85, 60},
        {1, Kind::Edit, "EPoziomWyzszy", "80"},
        {1, Kind::Edit, "EPoziomNizszy", "60"},
        {1, Kind::Edit, "EPoziomAktualny", "60-80"},
        {2, Kind::Check, "CkInformacjaWzrokowa", "1"},
        {2, Kind::Check, "CkInformacjaSluchowa", "0"},
        {2, Kind::Check, "CkInformacjaZmianyPoziomu", "0"},
        {3, Kind::Radio, "RBDetekcja", "1"},
        {3, Kind::Radio, "RBAnaliza", "0"},
        {4, Kind::Check, "CkKlawiatura", "1"},
        {4, Kind::Check, "CkPanel", "0"},
        {4, Kind::Check, "CkMysz", "1"},
        {4, Kind::Check, "CkEkran", "0"},
        {5, Kind::Check, "CkPowiedzenia", "0"},
        {5, Kind::Check, "CkPorownania", "0"},
        {5, Kind::Check, "CkPrzyslowia", "0"},
        {5, Kind::Edit, "EPoziomPow", "1"},
        {5, Kind::UpDown, "UDPoziomPow", nullptr, 1, 7, 1},
        {5, Kind::Edit, "EPoziomPor", "1"},
        {5, Kind::UpDown, "UDPoziomPor", nullptr, 1, 6, 1},
        {5, Kind::Edit, "EPoziomPrz", "1"},
        {5, Kind::UpDown, "UDPoziomPrz", nullptr, 1, 3, 1},
        {6, Kind::Check, "CkPierwszaSylaba", "0"},
        {6, Kind::Check, "CkPierwszaLitera", "0"},
        {6, Kind::Check, "CkPrezDzw", "1"},
        {6, Kind::Check, "CkDodPrezSluch", "1"},
        {6, Kind::UpDown, "UDLiczbaPowtorzen", nullptr, 1, 5, 2},
        {6, Kind::Edit, "ELiczbaPowtorzen", "2"},
        {7, Kind::Check, "CkBrakujaceLitery", "0"},
        {7, Kind::Check, "CkBrakujaceSamogloski", "0"},
        {7, Kind::Edit, "EBrakujaceLitery", "50"},
        {7, Kind::UpDown, "UDBrakujaceLitery", nullptr, 10, 99, 50},
        {7, Kind::Check, "CkRozsypanka", "0"},
        {7, Kind::Check, "CkLiteryNaEkranie", "0"},
        {8, Kind::Check, "CkCofanie", "0"},
    };
    return rows;
}

// Must be greater than the highest group index in PanelRows, now 8, because BuildPanel indexes its
// groups without a bounds check.
constexpr int kGroupCount = 9;

// A host panel with one group per row group (the error group is a group box,
// the others panels), each up-down paired with the edit of the same stem.
inline std::unique_ptr<TPanel> BuildPanel() {
    // Only this panel has no owner and is held by the unique_ptr. The groups are created with the
    // panel as owner and the controls with their group, and in the VCL's scheme the owner frees
    // them.
    auto panel = std::make_unique<TPanel>(nullptr);
    panel->SetName("Panel_Kwelmor");
    std::vector<TWinControl*> groups;
    for (int g = 0; g < kGroupCount; ++g) {
        // Both branches are cast to the base class because pointers to two sibling classes have no
        // common type for the conditional.
        TWinControl* group = g == 3 ? static_cast<TWinControl*>(new TGroupBox(panel.get()))
                                    : static_cast<TWinControl*>(new TPanel(panel.get()));
        group->SetName(AnsiString(kw::kModuleCode) + "Group" + std::to_string(g));
        group->SetParent(panel.get());
        groups.push_back(group);
    }
    auto prefixed = [](const char* name) { return AnsiString(kw::kModuleCode) + name; };
    for (const ControlRow& row : PanelRows()) {
        TWinControl* parent = groups[static_cast<std::size_t>(row.group)];
        TControl* control = nullptr;
        switch (row.kind) {
        case Kind::Check: {
            auto* box = new TCheckBox(parent);
            box->SetChecked(std::string(row.text) == "1");
            control = box;
            break;
        }
        case Kind::Radio: {
            auto* radio = new TRadioButton(parent);
            // Left unchecked here even when the row says "1"; the state is set once the button has
            // its parent.
            control = radio;
            break;
        }
        case Kind::Edit: {
            auto* edit = new TEdit(parent);
            edit->SetText(row.text);
            control = edit;
            break;
        }
        case Kind::UpDown: {
            auto* upDown = new TUpDown(parent);
            // The range comes before the position, since a VCL up-down keeps its position within
            // the limits in force at that moment. UDCzasTreningu, for one, gets 5 to 60 and then
            // 30.
            upDown->SetMin(row.min);
            upDown->SetMax(row.max);
            upDown->SetPosition(row.position);
            control = upDown;
            break;
        }
        case Kind::Combo: {
            auto* combo = new TComboBox(parent);
            combo->SetStyle(csDropDownList);
            std::string items = row.text;
            std::size_t start = 0;
            // For "brak|poziom|wszystko" the bars are found at 4 and 11, so the items start at 0,
            // 5 and 12, and the last takes the rest. With <= rather than <, a text ending in a bar
            // would still yield its empty last item.
            while (start <= items.size()) {
                const std::size_t bar = items.find('|', start);
                combo->Items()->Add(items.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
            // The index can only select an item that is already in the list, so this follows the
            // loop.
            combo->SetItemIndex(row.position);
            control = combo;
            break;
        }
        case Kind::Label: {
            auto* label = new TLabel(parent);
            label->SetCaption(row.text);
            control = label;
            break;
        }
        }
        control->SetName(prefixed(row.name));
        control->SetParent(parent);
        // In the VCL, checking a radio button clears the others under the same parent, so it waits
        // for SetParent. The test of the kind must come first, as the text of an up-down is null.
        if (row.kind == Kind::Radio && std::string(row.text) == "1") static_cast<TRadioButton*>(control)->SetChecked(true);
    }
    // Pair every up-down with its edit ("UDPoziom" with "EPoziom").
    for (const ControlRow& row : PanelRows()) {
        // A second pass is needed because an up-down may stand before its edit in the table, as
        // UDPoziomWyzszy does.
        if (row.kind != Kind::UpDown) continue;
        const std::string stem = std::string(row.name).substr(2);
        auto* upDown = static_cast<TUpDown*>(FindSettingsControl(panel.get(), row.name));
        // A VCL up-down writes its position into the edit it is paired with; the rows give both
        // the same number, so the initial texts stay as they are. The casts are unchecked and rely
        // on the UD and E names.
        upDown->SetAssociate(static_cast<TEdit*>(FindSettingsControl(panel.get(), ("E" + stem).c_str())));
    }
    return panel;
}

// ---- the test fixture ----------------------------------------------------------

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The module prepares its own log folder; some tests check that it does.
        sandbox_.emplace("kw_data", false);
        // A fixed time makes the name of today's log and the times in its entries predictable.
        kwclock::SetVirtual(EncodeDate(2024, 3, 5) + EncodeTime(10, 0, 0, 0));
        app_ = std::make_unique<TApplication>();
    }
    void TearDown() override {
        // The order matters: the module goes before the panel it points to, and the sandbox last,
        // so that the folder and the host override outlast everything that may use them. Deleting
        // a null pointer does nothing, so a test need not have called MakeData.
        delete data;
        data = nullptr;
        panel.reset();
        app_.reset();
        kwclock::SetReal();
        sandbox_.reset();
    }

    // Ends in a delimiter, so a file name can be appended directly.
    AnsiString Folder() const { return IncludeTrailingPathDelimiter(sandbox_->Dir().string()); }

    void WritePackageItems(const std::vector<PackageItem>& items) const {
        WritePackage(Folder() + kw::kPackageFileName, items);
    }

    // A data module over the package in the scratch folder, with the fixture panel.
    TKwelmorData* MakeData(bool withPanel = true) {
        // Created without an owner, so the fixture deletes it. Call this once per test, because
        // TearDown deletes only the object that data points to then.
        data = Create<TKwelmorData>(nullptr, Folder());
        if (withPanel) {
            panel = BuildPanel();
            data->SetSettingsPanel(panel.get());
        }
        return data;
    }

    template <class T>
    T* Control(const char* name) const {
        // The name is given without the prefix. A control of another class gives null, so
        // Control<TEdit>("CkPoziom") is null although the check box exists.
        return dynamic_cast<T*>(FindSettingsControl(panel.get(), name));
    }
    TEdit* Edit(const char* name) const { return Control<TEdit>(name); }
    TCheckBox* Check(const char* name) const { return Control<TCheckBox>(name); }

    // Today's log, Windows-1250.
    AnsiString LogText() const {
        // Binary mode keeps the "\r\n" pairs that LogLines splits on. If there is no log yet, the
        // text is empty.
        std::ifstream in(TodayLogFile(kw::kLogSource).ToUtf8(), std::ios::binary);
        return AnsiString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // The texts of the log's entries (after "hh:mm:ss > "), continuation lines as their own items.
    std::vector<AnsiString> LogLines() const {
        std::vector<AnsiString> lines;
        const AnsiString text = LogText();
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            AnsiString line = text.substr(start, end - start);
            const std::size_t mark = line.find(" > ");
            // The time takes 8 characters and the mark 3, so "10:00:00 > tekst" is cut at 11 and
            // leaves "tekst". A mark at any other place belongs to the text, and the line stays
            // whole.
            if (mark == 8) line = line.substr(11);
            lines.push_back(line);
            // Skips the line end. After a last line without one, this passes the size and ends the
            // loop; a final "\r\n" adds no empty item.
            start = end + 2;
        }
        return lines;
    }
    std::vector<AnsiString> LogLinesStartingWith(const AnsiString& prefix) const {
        // The prefix is compared after the time has been cut off, so it is written without one.
        // Searching backwards from position 0 matches only at the start of the line.
        std::vector<AnsiString> out;
        for (const AnsiString& line : LogLines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    // Null until MakeData is called; the panel also stays null when MakeData is told to do without
    // it.
    TKwelmorData* data = nullptr;
    std::unique_ptr<TPanel> panel;

private:
    // Optional, so that it is made in SetUp, when the running test that names the folder is known,
    // and can be ended at a chosen point in TearDown.
    std::optional<Sandbox> sandbox_;
    std::unique_ptr<TApplication> app_;
};

}  // namespace datatest
