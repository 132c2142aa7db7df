#include "store/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <set>

#include "store/PatientNames.h"

namespace schema {

namespace {

// Before a patient's session numbers become unique: the first session of a
// number keeps it, every later one of the same number (two copies of an
// older program numbered alike) takes the next free number after the
// patient's highest, in the order they were stored.
QString RenumberDuplicateSessions(QSqlDatabase& db) {
    QSqlQuery rows(db);
    if (!rows.exec("SELECT id, patient_id, number FROM sessions ORDER BY patient_id, number, id"))
        return rows.lastError().text();
    std::map<qlonglong, int> highest;
    std::map<qlonglong, std::set<int>> used;
    std::vector<std::pair<qlonglong, qlonglong>> renumber;  // row id, patient
    while (rows.next()) {
        const qlonglong patient = rows.value(1).toLongLong();
        const int number = rows.value(2).toInt();
        highest[patient] = std::max(highest[patient], number);
        if (number < 1 || !used[patient].insert(number).second) renumber.emplace_back(rows.value(0).toLongLong(), patient);
    }
    rows.finish();
    QSqlQuery update(db);
    update.prepare("UPDATE sessions SET number = :number WHERE id = :id");
    for (const auto& [id, patient] : renumber) {
        update.bindValue(":number", ++highest[patient]);
        update.bindValue(":id", id);
        if (!update.exec()) return update.lastError().text();
    }
    return {};
}

// Each patient's name key (store/PatientNames.h), before the keys become
// unique: a name whose key an earlier patient has already (two patients that
// differ only in the case of a Polish letter, which older programs let in)
// keeps its row and its sessions and gets a key of its own, so that both
// stay until the therapist renames or merges them.
QString FillNameKeys(QSqlDatabase& db) {
    QSqlQuery rows(db);
    if (!rows.exec("SELECT id, name FROM patients ORDER BY id")) return rows.lastError().text();
    std::vector<std::pair<qlonglong, QString>> keys;
    std::set<QString> taken;
    while (rows.next()) {
        QString key = NameKey(rows.value(1).toString());
        if (!taken.insert(key).second) key += QString("#%1").arg(rows.value(0).toLongLong());
        keys.emplace_back(rows.value(0).toLongLong(), key);
    }
    rows.finish();
    QSqlQuery update(db);
    update.prepare("UPDATE patients SET name_key = :key WHERE id = :id");
    for (const auto& [id, key] : keys) {
        update.bindValue(":key", key);
        update.bindValue(":id", id);
        if (!update.exec()) return update.lastError().text();
    }
    return {};
}

}  // namespace

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> migrations = {
        // 1: patients, the settings they last trained with, their sessions
        // with the whole results record.
        {1,
         {
             "CREATE TABLE patients ("
             " id {key},"
             " name TEXT NOT NULL COLLATE NOCASE UNIQUE,"
             " archived INTEGER NOT NULL DEFAULT 0,"
             " created TEXT NOT NULL)",
             "CREATE TABLE patient_settings ("
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " name TEXT NOT NULL,"
             " value TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, name))",
             "CREATE TABLE sessions ("
             " id {key},"
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " number INTEGER NOT NULL,"
             " started TEXT NOT NULL,"
             " ended TEXT NOT NULL,"
             " return_value INTEGER NOT NULL,"
             " failure TEXT NOT NULL DEFAULT '',"
             " has_results INTEGER NOT NULL,"
             " DateTime {real}, CzasPracy {real}, PauseTime {real},"
             " HostValue1 INTEGER, HostValue2 INTEGER, LevelStart INTEGER, LevelStop INTEGER,"
             " Correct INTEGER, Incorrect INTEGER, Total INTEGER, TimeExp INTEGER,"
             " PausesAvg INTEGER, Replays INTEGER, CorrectionsAvg INTEGER,"
             " Score {real}, ReactionMin {real}, ReactionMax {real}, ReactionMean {real},"
             " Script TEXT, Props TEXT, Completion {real}, UserClosed INTEGER)",
             "CREATE INDEX sessions_by_patient ON sessions(patient_id, number)",
         }},
        // 2: one database serves every module of the suite: sessions and
        // settings say which module they belong to (the earlier ones all
        // came from this exercise).
        {2,
         {
             "ALTER TABLE sessions ADD COLUMN module TEXT NOT NULL DEFAULT 'Kwelmor'",
             "CREATE TABLE patient_module_settings ("
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " module TEXT NOT NULL,"
             " name TEXT NOT NULL,"
             " value TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, module, name))",
             "INSERT INTO patient_module_settings (patient_id, module, name, value)"
             " SELECT patient_id, 'Kwelmor', name, value FROM patient_settings",
             "DROP TABLE patient_settings",
         }},
        // 3: a session's row exists from its start: its state (running,
        // interrupted by a program that ended in it, done, failed), the
        // settings it started with, and a token of its own that a record kept
        // beside the database carries, so that taking the record in twice
        // stores it once.  A patient's session numbers are unique.  The
        // settings carry a revision, so that a copy of the program sees that
        // another one changed them before it writes over them.
        {3,
         {
             "ALTER TABLE sessions ADD COLUMN state TEXT NOT NULL DEFAULT 'done'",
             "UPDATE sessions SET state = 'failed' WHERE failure <> ''",
             "ALTER TABLE sessions ADD COLUMN uid TEXT",
             "ALTER TABLE sessions ADD COLUMN settings TEXT NOT NULL DEFAULT ''",
             RenumberDuplicateSessions,
             "DROP INDEX sessions_by_patient",
             "CREATE UNIQUE INDEX sessions_number ON sessions(patient_id, number)",
             "CREATE UNIQUE INDEX sessions_uid ON sessions(uid)",
             "CREATE INDEX sessions_by_state ON sessions(state)",
             "ALTER TABLE patient_module_settings ADD COLUMN revision INTEGER NOT NULL DEFAULT 0",
         }},
        // 4: what a therapist keeps about a patient (birth year, diagnosis and
        // notes, who treats them) and about a session (a note; whether a
        // script or the demonstration ran it rather than a patient); names
        // unique in Polish letter case; the clinic's name for the reports.
        {4,
         {
             "ALTER TABLE patients ADD COLUMN birth_year INTEGER NOT NULL DEFAULT 0",
             "ALTER TABLE patients ADD COLUMN diagnosis TEXT NOT NULL DEFAULT ''",
             "ALTER TABLE patients ADD COLUMN therapist TEXT NOT NULL DEFAULT ''",
             "ALTER TABLE patients ADD COLUMN name_key TEXT NOT NULL DEFAULT ''",
             FillNameKeys,
             // Not patients_name_key: the server names the name column's unique constraint so.
             "CREATE UNIQUE INDEX patients_by_name_key ON patients(name_key)",
             "ALTER TABLE sessions ADD COLUMN note TEXT NOT NULL DEFAULT ''",
             "ALTER TABLE sessions ADD COLUMN origin TEXT NOT NULL DEFAULT ''",
             "CREATE TABLE host_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
         }},
        // 5: the resource package a patient trains with in a module, when it
        // is one of the therapist's own (by its name); a patient without a
        // row trains with the package beside the program.
        {5,
         {
             "CREATE TABLE patient_packages ("
             " patient_id INTEGER NOT NULL REFERENCES patients(id),"
             " module TEXT NOT NULL,"
             " package TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, module))",
         }},
        // 6: on a clinic's server, a patient belongs to the therapist whose
        // role added them (the connected user; '' in a file, which has one
        // user) and may be shared with other therapists' roles; the server's
        // row-level security lets each role see only its own and shared
        // patients (store/ClinicSetup.h).  A share names the patient's owner
        // too, so that what a role sees of the shares needs no look at the
        // patients (whose own rule looks at the shares); it follows the
        // patient when the patient is given to another therapist.
        {6,
         {
             "ALTER TABLE patients ADD COLUMN owner TEXT NOT NULL DEFAULT {user}",
             "CREATE UNIQUE INDEX patients_by_owner ON patients(id, owner)",
             "CREATE TABLE patient_shares ("
             " patient_id INTEGER NOT NULL,"
             " owner TEXT NOT NULL,"
             " role TEXT NOT NULL,"
             " PRIMARY KEY (patient_id, role),"
             " FOREIGN KEY (patient_id, owner) REFERENCES patients(id, owner) ON UPDATE CASCADE ON DELETE CASCADE)",
         }},
        // 7: every attempt of a session, stored as it is judged (so a session
        // that never ended keeps the attempts it had), with one row per
        // missing word: what the task expected and what the patient wrote,
        // cell by cell.  An attempt's ordinal is its place among the
        // session's attempts, unique within it, so an attempt stored once
        // while the session runs and again with the whole session is kept once.
        {7,
         {
             "CREATE TABLE answers ("
             " id {key},"
             " session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
             " ordinal INTEGER NOT NULL,"
             " session_ms INTEGER NOT NULL,"
             " category TEXT NOT NULL,"
             " level INTEGER NOT NULL,"
             " task INTEGER NOT NULL,"
             " phrase TEXT NOT NULL,"
             " attempt INTEGER NOT NULL,"
             " corrections_left INTEGER NOT NULL,"
             " outcome TEXT NOT NULL,"
             " last_attempt INTEGER NOT NULL,"
             " answer_ms INTEGER NOT NULL,"
             " replays INTEGER NOT NULL,"
             " first_letter INTEGER NOT NULL,"
             " first_syllable INTEGER NOT NULL,"
             " vowels_only INTEGER NOT NULL,"
             " letter_share INTEGER NOT NULL,"
             " letter_share_percent INTEGER NOT NULL,"
             " scramble INTEGER NOT NULL,"
             " letters_on_screen INTEGER NOT NULL)",
             "CREATE UNIQUE INDEX answers_of_session ON answers(session_id, ordinal)",
             "CREATE TABLE answer_words ("
             " answer_id INTEGER NOT NULL REFERENCES answers(id) ON DELETE CASCADE,"
             " word_index INTEGER NOT NULL,"
             " number INTEGER NOT NULL,"
             " expected TEXT NOT NULL,"
             " typed TEXT NOT NULL,"
             " given TEXT NOT NULL,"
             " PRIMARY KEY (answer_id, word_index))",
         }},
    };
    return migrations;
}

const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        {"patients", {"id", "name", "archived", "created", "birth_year", "diagnosis", "therapist", "name_key", "owner"}},
        {"patient_module_settings", {"patient_id", "module", "name", "value", "revision"}},
        {"sessions",
         {"id", "patient_id", "module", "number", "started", "ended", "return_value", "failure", "has_results",
          "state", "uid", "settings", "DateTime", "CzasPracy", "PauseTime", "HostValue1", "HostValue2",
          "LevelStart", "LevelStop", "Correct", "Incorrect", "Total", "TimeExp", "PausesAvg", "Replays",
          "CorrectionsAvg", "Score", "ReactionMin", "ReactionMax", "ReactionMean", "Script", "Props",
          "Completion", "UserClosed", "note", "origin"}},
        {"host_settings", {"name", "value"}},
        {"patient_packages", {"patient_id", "module", "package"}},
        {"patient_shares", {"patient_id", "owner", "role"}},
        {"answers",
         {"id", "session_id", "ordinal", "session_ms", "category", "level", "task", "phrase", "attempt",
          "corrections_left", "outcome", "last_attempt", "answer_ms", "replays", "first_letter", "first_syllable",
          "vowels_only", "letter_share", "letter_share_percent", "scramble", "letters_on_screen"}},
        {"answer_words", {"answer_id", "word_index", "number", "expected", "typed", "given"}},
    };
    return tables;
}

}  // namespace schema
