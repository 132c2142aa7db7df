#pragma once
// The settings of the patient whose settings the module's panel shows, kept
// in step with the database and with the other copies of the program that
// work on it.  What was loaded (and its revision in the database) is
// remembered, so that
//
// - keeping the panel's values writes them only while the stored settings
//   are still the ones loaded; when another copy kept others meanwhile,
//   nothing is written over them: the panel shows the other copy's settings
//   with this panel's own changes on top, and the caller says so before
//   anything is written (the therapist sees them first);
// - settings another copy kept are taken into the panel the same way as
//   soon as the caller looks (the window does every few seconds).
//
// A patient without stored settings trains with the module's defaults.

#include <QString>
#include <cstdint>

#include "module/PanelSettings.h"

class ModuleHost;
class PatientStore;

// The panel's values with the other copy's changes and this panel's own:
// for each name, the panel's value where it differs from what was loaded
// (`base`), else the stored one (`theirs`).
ControlValues MergeValues(const ControlValues& base, const ControlValues& mine, const ControlValues& theirs);

struct SettingsKeeping {
    QString error;                  // why they were not written; empty when they were (or nothing was to be)
    bool changedElsewhere = false;  // another copy kept other settings: the panel shows them now, nothing written
};

class PatientSettings {
public:
    PatientSettings(PatientStore& store, ModuleHost& module);

    // The panel's values as the module made them, for patients without their own.
    void SetDefaults(const ControlValues& defaults) { defaults_ = defaults; }
    // Puts the patient's stored settings (over the defaults) into the panel.
    void Load(std::int64_t patientId);
    std::int64_t PatientId() const { return patientId_; }

    // Keeps the panel's values for the patient unless another copy kept
    // other settings since they were loaded (see above).
    [[nodiscard]] SettingsKeeping Keep();
    // Takes settings another copy kept since into the panel; true when there were any.
    bool TakeInOtherChanges();

private:
    ControlValues Stored() const;

    PatientStore& store_;
    ModuleHost& module_;
    ControlValues defaults_;
    std::int64_t patientId_ = 0;
    ControlValues loaded_;        // what the panel showed as loaded, or as last kept
    std::int64_t revision_ = -1;  // of the stored settings then; -1 before anything is loaded
};
