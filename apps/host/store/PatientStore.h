#pragma once
// The host's database: patients, the settings each last trained with (per
// module) and every session with its whole results record, through Qt SQL
// on one of two engines (store/StoreEngine.h): an SQLite file (one
// computer; the default) or a clinic's PostgreSQL server (a location
// postgresql://..., store/ServerAddress.h).  Every write runs in a
// transaction of its own that either happens whole or not at all; several
// copies of the program may work on one database at once, and what one copy
// writes the others see.  The SQL is one body for both engines with bound
// values only; what belongs to one engine is in its engine.
//
// Where the file lives: DefaultDatabasePath() follows the XDG rules
// ($XDG_DATA_HOME, else ~/.local/share, then "tbz-host/tbz-host.sqlite").
// A new database is made whole under a temporary name and linked into
// place; it and its folder are the owner's only (0600, 0700), and opening
// takes group and other permissions away from an existing file (and from
// the default folder).
//
// What opening finds, each said once with the file's name and what the
// therapist can do: a folder, an empty file, a file that is not SQLite's,
// one of another program (not our tables), a locked one (named within a
// few seconds).  A file, folder or file system that takes no writes is
// opened read-only (also for root, who could write it anyway), as is a
// database of a newer schema than this program knows, and one that is cut
// off or that SQLite's quick check finds damaged (nothing is written into
// a damaged file, so what can still be read stays as it is); writes then
// fail with a message instead of changing it.
//
// A server: its address is checked (no password in it) and the connection
// made with the therapist's own role; the server's rights and row-level
// security decide what the role sees and may write.  A connection the
// server or the network loses is made anew by the next write (and by
// KeepConnected, at most every few seconds, for reading); a write that
// finds the server unreachable fails like any other write, so its session
// goes to the file beside the user's data.
//
// Sessions: the row is written as the session starts (state running, the
// patient's next number allocated in the same transaction under a unique
// constraint) and completed as it ends; a session whose row another copy
// still holds running is left alone, one whose copy is gone is marked
// interrupted (MarkInterrupted, at a program's start).  Results are never
// lost: a session the database cannot take goes to a file beside it (or
// beside the user's data, for a server), and the program's next start takes
// such files in (store/UnsavedSessions.h); the session's token makes that
// idempotent.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <functional>
#include <memory>

#include "module/PanelSettings.h"
#include "store/PracticeImport.h"
#include "store/SessionRecord.h"
#include "store/StoreEngine.h"

struct Patient {
    std::int64_t id = 0;
    QString name;
    bool archived = false;
    QString created;  // local time, ISO 8601
    int birthYear = 0;   // 0 when not given
    QString diagnosis;   // the diagnosis and the therapist's notes on the patient
    QString therapist;   // who treats the patient
    QString owner;       // the role of the therapist the patient belongs to, on a server; empty in a file
};

// The folder of the default database ($XDG_DATA_HOME/tbz-host) and the file in it.
QString DefaultDataFolder();
QString DefaultDatabasePath();

// What is wrong with a patient's name (empty, too long, a control
// character such as NUL); empty for a name that may be kept.
QString PatientNameProblem(const QString& name);
// What is wrong with the rest of a patient's particulars (a birth year
// outside 1900 to this year, a text too long or with control characters).
QString PatientDetailsProblem(const Patient& patient);
inline constexpr int kEarliestBirthYear = 1900;
inline constexpr int kMaxNoteLength = 4000;  // characters of a diagnosis or a session's note

// What a write of a patient's settings that checks for other copies came to.
struct SettingsWrite {
    QString error;              // empty when written (or when nothing was to be written)
    bool changedElsewhere = false;  // another copy kept other settings since: nothing written
    std::int64_t revision = 0;  // the stored settings' revision now
};

class PatientStore {
public:
    // How long a statement waits for another program's lock: long enough for
    // another host's write, each of which is one short transaction.
    static constexpr int kLockWaitMs = 5000;
    // How long opening waits before it names a lock another program holds.
    static constexpr int kOpenLockWaitMs = 2000;

    explicit PatientStore(int lockWaitMs = kLockWaitMs);
    ~PatientStore();
    PatientStore(const PatientStore&) = delete;
    PatientStore& operator=(const PatientStore&) = delete;

    // Opens the file, making it (and its folder) when missing, or connects to
    // the server at a postgresql:// address, and applies the migrations the
    // database lacks.  Returns an error text, empty on success.
    [[nodiscard]] QString Open(const QString& location);
    void Close();
    // Opened and not closed (a server's connection may be down for a while).
    bool IsOpen() const { return opened_; }
    // The file, or the server's address (never with a password).
    QString Path() const { return path_; }
    bool OnServer() const { return engine_ && engine_->EngineKind() == StoreEngine::Kind::Server; }
    // The connection is up.
    bool Connected() const { return db_.isOpen(); }
    // Makes a server's lost connection anew when the last try is a few
    // seconds past; true when it connected now.
    bool KeepConnected();
    // How many times the connection was made, the first included: a change
    // tells that the database may take what it could not take before.
    int Connections() const { return connections_; }
    // Why the database takes no writes; empty when it does.
    QString ReadOnlyReason() const { return readOnlyReason_; }
    // What SQLite's quick check found wrong as it opened, or that the file is
    // cut off; empty for an intact database.  What it reads from a damaged
    // one may lack what the damage hides.
    QString Damage() const { return damage_; }
    // Set when another program held the write lock as the database opened
    // (it takes writes again once that program lets go).
    QString LockWarning() const { return lockWarning_; }
    int SchemaVersion() const;

    // Another copy of the program has this database file open.
    bool OtherCopyOpen() const { return engine_ && engine_->OtherCopyOpen(); }
    // A value that changes whenever another copy writes to the database.
    qint64 ChangeStamp() const;
    // Called as soon as the engine learns of another copy's write (a server's
    // notice, through the event loop); nothing comes by itself from a file,
    // whose ChangeStamp is polled.
    void SetChangeListener(std::function<void()> listener);

    // In the order of surnames (store/PatientNames.h).
    std::vector<Patient> Patients(bool withArchived) const;
    // By name, letter case aside (Polish letters too).
    std::optional<Patient> FindPatient(const QString& name) const;
    std::optional<Patient> PatientById(std::int64_t id) const;
    // Writes; each returns an error text, empty on success.
    [[nodiscard]] QString AddPatient(const QString& name, std::int64_t* id);
    // A patient with their particulars (the id is not read).
    [[nodiscard]] QString AddPatient(const Patient& patient, std::int64_t* id);
    // The patient of that name, added when there is none yet (also when
    // another copy adds the same name at the same moment).
    [[nodiscard]] QString FindOrAddPatient(const QString& name, std::int64_t* id);
    [[nodiscard]] QString RenamePatient(std::int64_t id, const QString& name);
    // Writes the patient's name and particulars (birth year, diagnosis, therapist).
    [[nodiscard]] QString UpdatePatient(const Patient& patient);
    [[nodiscard]] QString SetArchived(std::int64_t id, bool archived);
    // Erases the patient with every session and setting kept of them, at once
    // (a patient's right to erasure); refused while a session of theirs runs.
    [[nodiscard]] QString DeletePatient(std::int64_t id);

    // On a clinic's server: the other therapists' roles the patient is shared
    // with (they see and train the patient; only the owner and the clinic's
    // administrator share, erase or give them away).  A file has one user
    // and keeps no shares.
    QStringList PatientShares(std::int64_t patientId) const;
    [[nodiscard]] QString SharePatient(std::int64_t patientId, const QString& role);
    [[nodiscard]] QString UnsharePatient(std::int64_t patientId, const QString& role);

    // The settings the patient last trained with in the module; empty when none are kept.
    ControlValues Settings(std::int64_t patientId, const QString& module) const;
    // Rises with every write of those settings; 0 while none are kept.
    std::int64_t SettingsRevision(std::int64_t patientId, const QString& module) const;
    [[nodiscard]] QString SaveSettings(std::int64_t patientId, const QString& module, const ControlValues& values);
    // Writes only while the stored settings are still of `knownRevision`.
    [[nodiscard]] SettingsWrite SaveSettingsIfUnchanged(std::int64_t patientId, const QString& module, const ControlValues& values,
                                          std::int64_t knownRevision);

    // 1 more than the highest session number of the patient (what the next
    // session would be given; BeginSession allocates it).
    int NextSessionNumber(std::int64_t patientId) const;
    // Writes the row of a session that starts: state running, the patient's
    // next number, the token (made when the record has none); sets the
    // record's id, number and uid, and holds the session as running in this
    // copy until EndSession.
    [[nodiscard]] QString BeginSession(SessionRecord& record, const QString& module);
    // Stores the session whole: into its row when it has one that is not
    // done yet, else as a row of its own (its number kept when the patient
    // has no session of that number, else the next); a session whose token
    // is stored as done or failed already is not stored again
    // (`alreadyStored`).  Lets go of the running mark.
    [[nodiscard]] QString StoreSession(const SessionRecord& record, const QString& module, bool* alreadyStored = nullptr);
    // Marks every running session whose copy of the program is gone as
    // interrupted and returns them.
    [[nodiscard]] std::vector<SessionRecord> MarkInterrupted();
    std::vector<SessionRecord> Sessions(std::int64_t patientId) const;
    // The therapist's note on a session (by its row's id).
    [[nodiscard]] QString SetSessionNote(std::int64_t sessionId, const QString& note);

    // The package the patient trains with in the module: the name of one of
    // the therapist's packages, empty for the one beside the program.
    QString PatientPackage(std::int64_t patientId, const QString& module) const;
    // An empty name goes back to the package beside the program.
    [[nodiscard]] QString SetPatientPackage(std::int64_t patientId, const QString& module, const QString& package);

    // The clinic or practice that heads the reports; empty when not given.
    QString Clinic() const;
    [[nodiscard]] QString SetClinic(const QString& clinic);

    // ---- every attempt of a session ------------------------------------------
    // Stores one attempt of the session whose row is `sessionId`, in a
    // transaction of its own, as the module reports it; an attempt of that
    // ordinal stored already is left as it is.  StoreSession stores the
    // record's attempts the same way, so one that could not be stored as it
    // came is stored with the session.
    [[nodiscard]] QString AddAnswer(std::int64_t sessionId, const AnswerRecord& answer);
    // The session's attempts, in order.
    std::vector<AnswerRecord> Answers(std::int64_t sessionId) const;
    // The attempts of every session of the patient, by session row id.
    std::map<std::int64_t, std::vector<AnswerRecord>> PatientAnswers(std::int64_t patientId) const;

    // Copies everything of `source` into this database, once
    // (store/PracticeImport.h); what was copied in `summary`.
    [[nodiscard]] QString ImportFrom(PatientStore& source, ImportSummary* summary);

private:
    [[nodiscard]] QString OpenFile();
    [[nodiscard]] QString OpenServer(const QString& address);
    [[nodiscard]] QString Connect(bool readOnly);
    [[nodiscard]] bool Reconnect(QString* error);
    // The engine's error in words; `fault_` keeps its kind for InTransaction.
    QString Describe(const QSqlError& error) const;
    // Runs one statement with its bound values; error text, empty on success.
    [[nodiscard]] QString Exec(QSqlQuery& query) const;
    // An INSERT ... RETURNING id: the new row's id in `id`.
    [[nodiscard]] QString ExecReturningId(QSqlQuery& query, std::int64_t* id) const;
    QString Locked() const;
    [[nodiscard]] QString CheckTables() const;
    void ProbeWriteLock();
    [[nodiscard]] QString ValidName(const QString& name, std::int64_t exceptId) const;
    // A name another therapist's patient has, on a server where this role does not see them.
    QString NameTakenUnseen(const QString& name) const;
    // Within a write transaction: the row of a new patient.
    [[nodiscard]] QString InsertPatient(const Patient& patient, std::int64_t* id);
    // Why no write can be made now (closed, read-only); empty when one can.
    QString WriteRefused() const;
    // The row of the session with that token: its id, number and state only.
    std::optional<SessionRecord> SessionByUid(const QString& uid) const;
    // Inside a write transaction: the attempt with its words, unless stored already.
    [[nodiscard]] QString InsertAnswer(std::int64_t sessionId, const AnswerRecord& answer);
    // The attempts whose session matches `where` (with :id bound to `id`), by session.
    std::map<std::int64_t, std::vector<AnswerRecord>> ReadAnswers(const char* where, std::int64_t id) const;
    // Runs `work` in a write transaction; its error text rolls back.
    [[nodiscard]] QString InTransaction(const std::function<QString()>& work);

    int lockWaitMs_;
    QString connection_;
    std::unique_ptr<StoreEngine> engine_;
    QSqlDatabase db_;
    bool opened_ = false;
    QString path_;
    QString connectOptions_;  // a server's
    QString readOnlyReason_;
    QString damage_;
    QString lockWarning_;
    int connections_ = 0;
    qint64 lastConnectTry_ = 0;  // ms since the epoch
    std::function<void()> changeListener_;
    mutable StoreFault fault_ = StoreFault::None;  // the last failed statement's
};
