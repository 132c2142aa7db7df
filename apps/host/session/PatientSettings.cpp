/*
 * Keeps the panel, a remembered copy of the values and the store's revision number in step. Load
 * sets all three. Keep and TakeInOtherChanges compare against them later, and do nothing while the
 * revision is still -1.
 */
#include "session/PatientSettings.h"

#include "module/ModuleHost.h"
#include "store/PatientStore.h"
#include "vcl/ExtCtrls.h"

// With base 3, mine 5 and theirs 4 the result is 5; with mine still 3 it is 4. A name that base
// lacks counts as changed here.
ControlValues MergeValues(const ControlValues& base, const ControlValues& mine, const ControlValues& theirs) {
    ControlValues merged = theirs;
    for (const auto& [name, value] : mine) {
        const auto loaded = base.find(name);
        if (loaded == base.end() || loaded->second != value) merged[name] = value;
    }
    return merged;
}

PatientSettings::PatientSettings(PatientStore& store, ModuleHost& module) : store_(store), module_(module) {}

ControlValues PatientSettings::Stored() const {
    ControlValues values = defaults_;
    for (const auto& [name, value] : store_.Settings(patientId_, module_.ModuleCode())) values[name] = value;
    return values;
}

void PatientSettings::Load(std::int64_t patientId) {
    patientId_ = patientId;
    TPanel* panel = module_.Panel();
    revision_ = store_.IsOpen() ? store_.SettingsRevision(patientId, module_.ModuleCode()) : 0;
    if (!panel) return;
    // The defaults first, so that a name the patient's record lacks does not
    // keep the previous patient's value.
    ApplyPanelValues(*panel, defaults_);
    ApplyPanelValues(*panel, store_.Settings(patientId, module_.ModuleCode()));
    // Read back from the controls, so Keep later compares like with like.
    loaded_ = ReadPanelValues(*panel);
}

SettingsKeeping PatientSettings::Keep() {
    TPanel* panel = module_.Panel();
    if (!panel || !store_.IsOpen() || revision_ < 0) return {};
    // A revision of 0 is written even when the values are unchanged.
    const ControlValues now = ReadPanelValues(*panel);
    // Nothing new to keep for a patient whose settings are kept already;
    // but the panel must not go on with settings another copy has replaced.
    if (now == loaded_ && revision_ > 0) return {{}, TakeInOtherChanges()};
    const SettingsWrite write = store_.SaveSettingsIfUnchanged(patientId_, module_.ModuleCode(), now, revision_);
    if (!write.error.isEmpty()) return {write.error, false};
    if (write.changedElsewhere) {
        TakeInOtherChanges();
        return {{}, true};
    }
    loaded_ = now;
    revision_ = write.revision;
    return {};
}

bool PatientSettings::TakeInOtherChanges() {
    TPanel* panel = module_.Panel();
    if (!panel || !store_.IsOpen() || revision_ < 0) return false;
    const std::int64_t revision = store_.SettingsRevision(patientId_, module_.ModuleCode());
    if (revision == revision_) return false;
    const ControlValues theirs = Stored();
    ApplyPanelValues(*panel, MergeValues(loaded_, ReadPanelValues(*panel), theirs));
    // The stored values, not the merged ones: this panel's own changes still differ from them, so
    // the next Keep writes them.
    loaded_ = theirs;
    revision_ = revision;
    return true;
}
