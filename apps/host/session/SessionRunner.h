#pragma once
// One training session for one patient: the panel's settings are kept for
// the patient, the session's row is written as it starts (state running,
// the patient's next number, the settings it starts with), ShowExerForm
// runs with the patient's id and that number, the record the callback hands
// over is copied whole, and the row is completed, or, when the database
// cannot take it, the session is written to a file beside it (and when no
// place takes it, the outcome says so: the caller keeps it until one does).
// A session that returns -1 or -2 is stored as failed, with the reason and
// what the module handed back.
//
// The module works on the patient's package (session/PatientPackage.h);
// when it cannot, no session runs and the outcome says why.
//
// The settings are kept through PatientSettings: when another copy of the
// program changed the patient's settings since the panel showed them, no
// session runs; the panel shows them now and the outcome says so, so the
// therapist sees them before anything is written over them.
//
// Every attempt the module reports (where it reports them) is stored at
// once in its own transaction, tied to the session's row, and kept in the
// record as well: an attempt the database did not take as it came is
// stored with the session, or kept beside the database with it.  So a
// program that ends inside a session leaves its row with the attempts
// made so far.
//
// A program asked to end during the session (SIGTERM, session/SessionEnd.h)
// ends the session as Esc would; the outcome says which signal it was.

#include <QString>
#include <functional>

#include "session/PatientSettings.h"
#include "store/PatientStore.h"
#include "store/SessionRecord.h"
#include "store/UnsavedSessions.h"

class ModuleHost;

struct SessionOutcome {
    SessionRecord record;
    QString startError;     // why the database did not take the session's start (it ran all the same)
    QString storeError;     // why the database did not take the session
    QString savedTo;        // the file that holds it then; empty when stored
    QString saveError;      // why no file took it either: only the caller holds it now
    QString settingsError;  // why the settings were not kept
    QString answerError;    // why an attempt was not stored as it came (the first such); it went with the session
    QString packageError;   // why the patient's package could not be used: no session ran
    bool settingsChangedElsewhere = false;  // no session ran: the panel shows another copy's settings now
    int endSignal = 0;      // the signal that ended the session, 0 when none did

    bool Kept() const { return storeError.isEmpty() || !savedTo.isEmpty(); }
};

class SessionRunner {
public:
    SessionRunner(ModuleHost& module, PatientStore& store);
    ~SessionRunner();
    SessionRunner(const SessionRunner&) = delete;
    SessionRunner& operator=(const SessionRunner&) = delete;

    // `settings` has the patient loaded; `beforeShow` runs just before the
    // exercise window opens (a scripted run queues its steps there).
    [[nodiscard]] SessionOutcome Run(const Patient& patient, PatientSettings& settings,
                                     const std::function<void()>& beforeShow = {});
    // Who runs the sessions (the window's patient unless said otherwise); kept with each.
    void SetOrigin(SessionOrigin origin) { origin_ = origin; }

private:
    static void ReceiveResults(TRN_RESULTS& results);
    static void ReceiveAnswer(const TRN_ANSWER& answer, void* runner);
    QString FailureOf(int returnValue, std::size_t boxesBefore, bool hasResults) const;

    ModuleHost& module_;
    PatientStore& store_;
    std::optional<ResultsCopy> received_;
    SessionOrigin origin_ = SessionOrigin::Window;
    // The session under way, while Run runs.
    SessionOutcome* current_ = nullptr;
};

// The library clock (days since 1899-12-30) as local time, "yyyy-MM-ddTHH:mm:ss".
QString ClockText(double days);

// A panel's values as the module's settings snapshot writes them: "name=value; " each.
QString SettingsText(const ControlValues& values);
