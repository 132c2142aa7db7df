/*
 * Reads a settings panel into name and value pairs and puts such pairs back. Reading walks the
 * tree of controls with Collect, and ValueOf decides which kinds count as settings. Writing finds
 * a control by name, lets SetValue check the text against that control's limits, and reports the
 * outcome. ApplyPanelValues repeats the writing and rereads the panel after each pass, because
 * setting one control may change another. ValueOf and SetValue must know the same kinds of
 * control, or a value could be read that cannot be put back.
 */
#include "module/PanelSettings.h"

#include <algorithm>

#include "HostText.h"
#include "sys/SysUtils.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// Strict on purpose of a clear refusal: "true", " 1" and an empty text all fail, and `flag` is
// then left untouched.
bool ParseFlag(const QString& value, bool& flag) {
    if (value != "0" && value != "1") return false;
    flag = value == "1";
    return true;
}

// The value of a settings control, or false for a control of another kind.
bool ValueOf(const TControl& control, QString& value) {
    if (auto* edit = dynamic_cast<const TEdit*>(&control)) value = FromModuleText(edit->Text());
    else if (auto* upDown = dynamic_cast<const TUpDown*>(&control)) value = QString::number(upDown->Position());
    else if (auto* combo = dynamic_cast<const TComboBox*>(&control)) value = FromModuleText(combo->Text());
    else if (auto* box = dynamic_cast<const TCheckBox*>(&control)) value = box->Checked() ? "1" : "0";
    else if (auto* radio = dynamic_cast<const TRadioButton*>(&control)) value = radio->Checked() ? "1" : "0";
    else return false;
    return true;
}

// Goes down into containers at any depth, but not into a control that ValueOf recognises. The
// names form one flat map, so if two controls share a name, the one visited later replaces the
// earlier value.
void Collect(const TWinControl& container, ControlValues& values) {
    for (int i = 0; i < container.ControlCount(); ++i) {
        const TControl* child = container.Controls(i);
        QString value;
        if (ValueOf(*child, value)) values[FromModuleText(child->Name())] = value;
        else if (auto* inner = dynamic_cast<const TWinControl*>(child)) Collect(*inner, values);
    }
}

// Whether an up-down shows its position in `edit`: then the edit holds a number.
bool HoldsANumber(const TEdit& edit) {
    // Only the edit's siblings are searched, so an up-down in another container is not noticed; an
    // edit without a parent counts as plain text.
    const TWinControl* parent = edit.Parent();
    if (!parent) return false;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (const auto* upDown = dynamic_cast<const TUpDown*>(parent->Controls(i)); upDown && upDown->Associate() == &edit)
            return true;
    return false;
}

bool SetValue(TControl& control, const QString& value) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        // The length is measured after conversion, in the module's Windows-1250, where a Polish
        // letter is one byte: "żółw" counts as 4, not as its 7 bytes of UTF-8. A MaxLength of 0
        // sets no limit.
        const AnsiString text = ToModuleText(value);
        if (edit->MaxLength() > 0 && text.Length() > edit->MaxLength()) return false;
        // A number's edit takes whole numbers only, as the panel's own check of typing does.
        int number = 0;
        if (HoldsANumber(*edit) && !TryStrToInt(text, number)) return false;
        edit->SetText(text);
        return true;
    }
    if (auto* upDown = dynamic_cast<TUpDown*>(&control)) {
        int position = 0;
        // Both ends of the range are allowed: with Min 1 and Max 10, "10" is set, while "11" and
        // "abc" are refused before the control is touched.
        if (!TryStrToInt(ToModuleText(value), position) || position < upDown->Min() || position > upDown->Max()) return false;
        upDown->SetPosition(position);
        return true;
    }
    if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
        const AnsiString text = ToModuleText(value);
        // A drop-down list can only show one of its items, so a text it lacks is refused; the
        // other styles take free text.
        if (combo->Style() == csDropDownList) {
            const int index = combo->Items()->IndexOf(text);
            if (index < 0) return false;
            combo->SetItemIndex(index);
        } else {
            combo->SetText(text);
        }
        return true;
    }
    bool flag = false;
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) {
        if (!ParseFlag(value, flag)) return false;
        box->SetChecked(flag);
        return true;
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
        if (!ParseFlag(value, flag)) return false;
        radio->SetChecked(flag);
        return true;
    }
    return false;
}

// How many values differ between the panel and `values` (names it has only).
int Differences(TWinControl& panel, const ControlValues& values) {
    // Names missing from the panel are not counted, since no pass could ever settle them.
    const ControlValues now = ReadPanelValues(panel);
    return static_cast<int>(std::count_if(values.begin(), values.end(), [&now](const auto& entry) {
        const auto it = now.find(entry.first);
        return it != now.end() && it->second != entry.second;
    }));
}

}  // namespace

ControlValues ReadPanelValues(TWinControl& panel) {
    ControlValues values;
    Collect(panel, values);
    return values;
}

// The name is tried as given first, and only then with the module code in front: with code "M",
// "Speed" is looked up as "Speed", then as "MSpeed".
SetOutcome SetPanelValue(TWinControl& panel, const QString& name, const QString& value, const QString& moduleCode) {
    const auto named = [](const QString& wanted) {
        // The converted name is held by value in the returned predicate, which outlives this
        // call's argument.
        return [component = ToModuleText(wanted)](const TControl& control) { return control.Name() == component; };
    };
    TControl* control = FindControl(panel, named(name));
    if (!control && !moduleCode.isEmpty()) control = FindControl(panel, named(moduleCode + name));
    // ValueOf serves here only to test the kind: a control that holds no setting, such as a plain
    // container, is reported as unknown, not as refused.
    QString ignored;
    if (!control || !ValueOf(*control, ignored)) return SetOutcome::UnknownControl;
    return SetValue(*control, value) ? SetOutcome::Applied : SetOutcome::Refused;
}

ApplyReport ApplyPanelValues(TWinControl& panel, const ControlValues& values) {
    ApplyReport report;
    // A pass sets every value; the rules of one control may undo another's,
    // so passes repeat while they bring the panel closer to the values.
    constexpr int kMaxPasses = 4;
    int before = Differences(panel, values);
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Started afresh on each pass, so a name is not listed once per pass; the caller gets the
        // findings of the last pass alone.
        report = {};
        for (const auto& [name, value] : values) {
            // No module code is passed on, so the names must match the components in full. They
            // are set in the map's sorted order, not in the order of the panel.
            switch (SetPanelValue(panel, name, value)) {
            case SetOutcome::UnknownControl: report.unknown.push_back(name); break;
            case SetOutcome::Refused: report.refused.push_back(name); break;
            case SetOutcome::Applied: break;
            }
        }
        const int after = Differences(panel, values);
        // Refused values keep counting as differences, so lack of progress must end the loop too.
        // With 5 differences at first, then 2, then 2 again, it stops after the second pass; a
        // result of 0 stops it at once.
        if (after == 0 || after >= before) break;
        before = after;
    }
    return report;
}
