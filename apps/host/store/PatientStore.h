#pragma once
// The host's database: patients, the settings each last trained with (per
// module) and every session with its whole results record, in one SQLite
// file through Qt SQL.  Every write runs in a transaction of its own and
// either happens whole or not at all.
//
// Where the file lives: DefaultDatabasePath() follows the XDG rules
// ($XDG_DATA_HOME, else ~/.local/share, then "tbz-host/tbz-host.sqlite").
// A file without any write permission is opened read-only (also for root,
// who could write it anyway), as is a database of a newer schema than this
// program knows, and one that SQLite's quick check finds damaged (nothing is
// written into a damaged file, so what can still be read stays as it is);
// writes then fail with a message instead of changing it.  A database
// another program holds locked is waited for (lockWaitMs) and then reported
// as locked; one that cannot be opened or read is closed again.
//
// Results are never lost: a session the database cannot take goes to a JSON
// file beside it, and the program's next start takes such files in
// (store/UnsavedSessions.h).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "module/PanelSettings.h"
#include "store/SessionRecord.h"

struct Patient {
    std::int64_t id = 0;
    QString name;
    bool archived = false;
    QString created;  // local time, ISO 8601
};

QString DefaultDatabasePath();

class PatientStore {
public:
    // How long a statement waits for another program's lock: long enough for
    // another host's write, each of which is one short transaction.
    static constexpr int kLockWaitMs = 5000;

    explicit PatientStore(int lockWaitMs = kLockWaitMs);
    ~PatientStore();
    PatientStore(const PatientStore&) = delete;
    PatientStore& operator=(const PatientStore&) = delete;

    // Opens the file, making it (and its folder) when missing and applying
    // the migrations it lacks.  Returns an error text, empty on success.
    [[nodiscard]] QString Open(const QString& path);
    bool IsOpen() const { return db_.isOpen(); }
    QString Path() const { return path_; }
    // Why the database takes no writes; empty when it does.
    QString ReadOnlyReason() const { return readOnlyReason_; }
    // What SQLite's quick check found wrong as it opened; empty for an intact
    // database.  What it reads from a damaged one may lack what the damage hides.
    QString Damage() const { return damage_; }
    int SchemaVersion() const;

    std::vector<Patient> Patients(bool withArchived) const;
    std::optional<Patient> FindPatient(const QString& name) const;
    std::optional<Patient> PatientById(std::int64_t id) const;
    // Writes; each returns an error text, empty on success.
    [[nodiscard]] QString AddPatient(const QString& name, std::int64_t* id);
    [[nodiscard]] QString RenamePatient(std::int64_t id, const QString& name);
    [[nodiscard]] QString SetArchived(std::int64_t id, bool archived);

    // The settings the patient last trained with in the module; empty when none are kept.
    ControlValues Settings(std::int64_t patientId, const QString& module) const;
    [[nodiscard]] QString SaveSettings(std::int64_t patientId, const QString& module, const ControlValues& values);

    // 1 more than the highest session number of the patient.
    int NextSessionNumber(std::int64_t patientId) const;
    [[nodiscard]] QString AddSession(const SessionRecord& record, const QString& module);
    std::vector<SessionRecord> Sessions(std::int64_t patientId) const;

private:
    // What SQLite's quick check found; `locked`: another program kept it from looking.
    struct IntegrityCheck {
        QString faults;
        bool locked = false;
    };
    [[nodiscard]] QString Connect();
    void Close();
    QString Locked() const;
    IntegrityCheck CheckIntegrity() const;
    [[nodiscard]] QString Migrate();
    [[nodiscard]] QString ValidName(const QString& name, std::int64_t exceptId) const;
    // Runs `work` in a transaction; its error text rolls back.
    template <class Work>
    [[nodiscard]] QString InTransaction(Work&& work);

    int lockWaitMs_;
    QString connection_;
    QSqlDatabase db_;
    QString path_;
    QString readOnlyReason_;
    QString damage_;
};
