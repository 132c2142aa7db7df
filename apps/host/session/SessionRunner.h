#pragma once
// One training session for one patient: the panel's settings are kept for
// the patient, ShowExerForm runs with the patient's id and session number,
// the record the callback hands over is copied whole, and the session is
// stored, or, when the database cannot take it, written to a file beside it.
// A session that returns -1 or -2 is stored as failed, with the reason.

#include <QString>
#include <functional>

#include "store/PatientStore.h"
#include "store/SessionRecord.h"

class ModuleHost;

struct SessionOutcome {
    SessionRecord record;
    QString storeError;  // why the database did not take the session
    QString savedTo;     // the file that holds it then; empty when stored
    QString settingsError;  // why the settings were not kept
};

class SessionRunner {
public:
    SessionRunner(ModuleHost& module, PatientStore& store);
    ~SessionRunner();
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    // `beforeShow` runs just before the exercise window opens (a scripted run queues its steps there).
    [[nodiscard]] SessionOutcome Run(const Patient& patient, const std::function<void()>& beforeShow = {});

private:
    static void ReceiveResults(TRN_RESULTS& results);
    [[nodiscard]] QString KeepSettings(const Patient& patient) const;

    ModuleHost& module_;
    PatientStore& store_;
    std::optional<ResultsCopy> received_;
};

// The library clock (days since 1899-12-30) as local time, "yyyy-MM-ddTHH:mm:ss".
QString ClockText(double days);
