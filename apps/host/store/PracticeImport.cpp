/*
 * Copies one open patient store into another inside a write transaction of the target, building
 * maps from source ids to target ids as it goes. Patients come first because sessions need their
 * new ids, sessions next because their rows need the new session ids, then the remaining tables of
 * schema::Tables() in listed order, sorted by their target columns into four kinds. A failed
 * statement returns its error text out of the transaction's body; an empty text means success.
 * Statements are built from column lists, and the helpers at the top tie each column to its
 * placeholder by position, so one list must serve both the statement and the binding.
 */
#include "store/PracticeImport.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <map>

#include "HostText.h"
#include "store/PatientStore.h"
#include "store/Schema.h"

namespace {

// Ignores case because one engine may report DateTime and the other datetime for the same column.
bool Has(const QStringList& columns, const QString& name) { return columns.contains(name, Qt::CaseInsensitive); }

// Asks the driver for the table's columns; a table the database does not have gives an empty list,
// not an error.
QStringList ColumnsOf(const QSqlDatabase& db, const QString& table) {
    QStringList names;
    const QSqlRecord record = db.record(table);
    for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
    return names;
}

// The columns of `table` both databases have, in the source's spelling (the
// server reports them folded to lower case), without `skip`.
QStringList SharedColumns(const QSqlDatabase& from, const QSqlDatabase& to, const QString& table, const QStringList& skip) {
    // The target's columns are read once, then the source's are walked, so the result keeps the
    // source's order as well as its spelling.
    const QStringList target = ColumnsOf(to, table);
    QStringList shared;
    for (const QString& column : ColumnsOf(from, table))
        if (Has(target, column) && !Has(skip, column)) shared << column;
    return shared;
}

// Numbers the placeholders by position, so three columns give ":c0, :c1, :c2". BindRow counts the
// same way.
QString Placeholders(const QStringList& columns) {
    QStringList names;
    for (int i = 0; i < columns.size(); ++i) names << QString(":c%1").arg(i);
    return names.join(", ");
}

// INSERT of `columns` into `table`, each bound from the row read (by name) or from `values`.
QString InsertStatement(const QString& table, const QStringList& columns, const QString& tail = {}) {
    // The tail goes after the values, for a RETURNING or ON CONFLICT clause. The four texts are
    // put in by one arg call, so a percent sign in one of them is not taken for a place marker.
    return QString("INSERT INTO %1 (%2) VALUES (%3)%4").arg(table, columns.join(", "), Placeholders(columns), tail);
}

// A value in `values` wins over the row's own; this is how new ids replace the source's. Its keys
// must be lower case, since the column name is lowered before the lookup: a key "Patient_Id" would
// never be found. `columns` must be the list the statement was built from, or values land in the
// wrong columns.
void BindRow(QSqlQuery& insert, const QStringList& columns, const QSqlQuery& row, const std::map<QString, QVariant>& values = {}) {
    for (int i = 0; i < columns.size(); ++i) {
        const auto given = values.find(columns[i].toLower());
        insert.bindValue(QString(":c%1").arg(i), given != values.end() ? given->second : row.value(columns[i]));
    }
}

// A token for a session stored by a program that gave none: the same for
// the same session at every run.
QString TokenOf(const QString& patient, int number, const QString& started, const QString& ended) {
    // The line breaks keep neighbouring fields apart, so number 1 before a start of "23" does not
    // read like number 12 before "3". A change to this text or its order would give old sessions
    // new tokens, and the next import would copy them again.
    const QByteArray what = QString("%1\n%2\n%3\n%4").arg(patient).arg(number).arg(started, ended).toUtf8();
    // The result has 39 characters: the prefix of 7 and the first 32 of the hash's 40 hexadecimal
    // digits.
    return "import-" + QString::fromLatin1(QCryptographicHash::hash(what, QCryptographicHash::Sha1).toHex().left(32));
}

QString ErrorOf(const QSqlQuery& query) { return query.lastError().text(); }

}  // namespace

// Both languages share one chain of arguments, so the markers %1 to %8 must mean the same counts
// in each text.
QString ImportSummary::Text() const {
    return Say("pacjenci: %1 nowych, %2 już byli; ustawienia: %3; sesje: %4 skopiowanych, %5 już były, %6 w toku "
               "(zostają na następny raz); odpowiedzi i inne dane sesji: %7; inne: %8",
               "patients: %1 added, %2 there already; settings: %3; sessions: %4 copied, %5 there already, %6 "
               "running (left for another run); answers and other session rows: %7; other rows: %8")
        .arg(patients)
        .arg(patientsFound)
        .arg(settings)
        .arg(sessions)
        .arg(sessionsFound)
        .arg(sessionsRunning)
        .arg(related)
        .arg(other);
}

// Returns an empty text on success, otherwise the error. The source is only read here; the
// transaction covers the target. The body may run more than once, so whatever it gathers, the id
// maps included, is made inside it.
QString PatientStore::ImportFrom(PatientStore& source, ImportSummary* summary) {
    // Returns before the transaction starts and leaves `summary` as the caller passed it.
    if (!source.IsOpen() || !source.Connected()) return Say("baza źródłowa nie jest otwarta", "the source database is not open");
    ImportSummary counts;
    const QString error = InTransaction([&]() -> QString {
        counts = {};  // a write tried again starts afresh
        std::map<qlonglong, qlonglong> patientIds;
        std::map<qlonglong, QString> patientNames;

        // Patients, by name.
        const QStringList patientColumns = SharedColumns(source.db_, db_, "patients", {"id", "owner"});
        // Leaving out `owner` lets the target's column default name the importing user. `id` is
        // left out so that the target gives its own.
        QSqlQuery patients(source.db_);
        if (!patients.exec(QString("SELECT id, %1 FROM patients ORDER BY id").arg(patientColumns.join(", "))))
            return ErrorOf(patients);
        QSqlQuery addPatient(db_);
        addPatient.prepare(InsertStatement("patients", patientColumns, " RETURNING id"));
        while (patients.next()) {
            const qlonglong from = patients.value(0).toLongLong();
            const QString name = patients.value("name").toString();
            patientNames[from] = name;
            // A patient already there keeps the target's details; only the id is noted, so that
            // sessions and settings can still be added to them.
            if (const std::optional<Patient> found = FindPatient(name)) {
                patientIds[from] = found->id;
                ++counts.patientsFound;
                continue;
            }
            BindRow(addPatient, patientColumns, patients);
            std::int64_t id = 0;
            if (QString failed = ExecReturningId(addPatient, &id); !failed.isEmpty()) return failed;
            patientIds[from] = id;
            ++counts.patients;
        }

        // Sessions, by token, and the rows that belong to them.
        const QStringList sessionColumns = SharedColumns(source.db_, db_, "sessions", {"id", "patient_id", "uid", "state", "number"});
        // The five leading columns are read by index below (id 0, patient_id 1, uid 2, state 3,
        // number 4), so their order must stay. Sorting by patient keeps each source patient's
        // sessions together, which lets one lock serve the whole run of them.
        QSqlQuery sessions(source.db_);
        if (!sessions.exec(QString("SELECT id, patient_id, uid, state, number, %1 FROM sessions ORDER BY patient_id, number, id")
                               .arg(sessionColumns.join(", "))))
            return ErrorOf(sessions);
        const QStringList insertColumns = QStringList{"patient_id", "uid", "state", "number"} + sessionColumns;
        QSqlQuery addSession(db_);
        addSession.prepare(InsertStatement("sessions", insertColumns, " RETURNING id"));
        QSqlQuery known(db_);
        known.prepare("SELECT COUNT(*) FROM sessions WHERE uid = :uid");
        QSqlQuery taken(db_);
        taken.prepare("SELECT COUNT(*) FROM sessions WHERE patient_id = :patient AND number = :number");
        // Holds only sessions inserted by this run. A session found in the target or left running
        // is absent, so its answers are not copied either, and a repeated import does not double
        // them.
        std::map<qlonglong, qlonglong> sessionIds;       // source id -> target id
        std::map<qlonglong, qlonglong> sessionPatients;  // target session -> its target patient
        qlonglong lockedPatient = -1;
        while (sessions.next()) {
            const qlonglong from = sessions.value(0).toLongLong();
            const auto patient = patientIds.find(sessions.value(1).toLongLong());
            if (patient == patientIds.end()) continue;  // a row of no patient: nothing to copy it to
            int number = sessions.value(4).toInt();
            QString uid = sessions.value(2).toString();
            // The token is made from the source's name and number, before the number can change
            // below. Made from the changed number, it would differ from one run to the next and
            // the session would be copied twice.
            if (uid.isEmpty())
                uid = TokenOf(patientNames[sessions.value(1).toLongLong()], number, sessions.value("started").toString(),
                              sessions.value("ended").toString());
            known.bindValue(":uid", uid);
            if (QString failed = Exec(known); !failed.isEmpty()) return failed;
            // The check also sees sessions inserted earlier in this run, so of two source sessions
            // with one token only the first is copied.
            if (known.next() && known.value(0).toInt() > 0) {
                ++counts.sessionsFound;
                continue;
            }
            QString state = sessions.value(3).toString();
            if (state == StateCode(SessionState::Running)) {
                // The stored state alone cannot tell a live session from one whose program ended
                // abruptly, so the source's engine is asked whether a copy still holds it. A
                // skipped session leaves no token in the target, so a later run meets it as new.
                if (source.engine_->SessionRunning(source.db_, from)) {
                    ++counts.sessionsRunning;
                    continue;
                }
                state = StateCode(SessionState::Interrupted);
            }
            // The lock comes before the number is looked up, so that another writer taking the
            // same lock cannot claim the number between the look and the insert. It is taken only
            // once there is a session to store.
            if (patient->second != lockedPatient) {
                QSqlError lockError;
                if (!engine_->LockPatient(db_, patient->second, &lockError)) return Describe(lockError);
                lockedPatient = patient->second;
            }
            taken.bindValue(":patient", QVariant::fromValue(patient->second));
            taken.bindValue(":number", number);
            if (QString failed = Exec(taken); !failed.isEmpty()) return failed;
            // Keeping a free number preserves the source's numbering. A session moved to a new
            // number may take one that a later source session carries; that one then finds its
            // number taken and moves on too. Without this the unique index on patient and number
            // would refuse the insert.
            if (number < 1 || (taken.next() && taken.value(0).toInt() > 0)) number = NextSessionNumber(patient->second);
            BindRow(addSession, insertColumns, sessions,
                    {{"patient_id", QVariant::fromValue(patient->second)}, {"uid", uid}, {"state", state}, {"number", number}});
            std::int64_t id = 0;
            if (QString failed = ExecReturningId(addSession, &id); !failed.isEmpty()) return failed;
            sessionIds[from] = id;
            sessionPatients[id] = patient->second;
            ++counts.sessions;
        }

        // The ids given to the rows of a session's tables, source id -> target
        // id by table: a table of their own rows (an attempt's words) refers to
        // them by "<row>_id" and must follow the new ids, not the source's.
        std::map<QString, std::map<qlonglong, qlonglong>> rowIds;
        // Finds the column that points to a table already copied: "answer_id" loses its last 3
        // characters, gains an "s" and gives "answers", which must be in rowIds. So a parent table
        // has to stand before its child in schema::Tables(), as answers does before answer_words.
        const auto rowTableOf = [&rowIds](const QStringList& columns) -> QString {
            for (const QString& column : columns)
                if (column.endsWith("_id") && column != "session_id" && column != "patient_id")
                    if (const QString table = column.chopped(3) + "s"; rowIds.count(table)) return column;
            return {};
        };
        for (const schema::Table& table : schema::Tables()) {
            const QString name = table.name;
            if (name == "patients" || name == "sessions") continue;
            // The order of the tests below matters: a table with both session_id and patient_id
            // counts as a session's, and its rows come only with a copied session.
            const QStringList target = ColumnsOf(db_, name);
            if (Has(target, "session_id")) {
                // Rows of a session, copied with it; their new ids noted.
                const QStringList columns = SharedColumns(source.db_, db_, name, {"id", "session_id", "patient_id"});
                const bool ofPatient = Has(target, "patient_id");
                // Old and new ids can be paired only when both sides have an `id` column;
                // otherwise the rows are inserted without asking for one back.
                const bool numbered = Has(ColumnsOf(source.db_, name), "id") && Has(target, "id");
                const QStringList insert = QStringList{"session_id"} + (ofPatient ? QStringList{"patient_id"} : QStringList{}) + columns;
                QSqlQuery rows(source.db_);
                // Reading in id order makes the target insert the rows in the order they were
                // first stored. The source's id is selected last, for the pairing below, and is
                // not among the inserted columns.
                rows.prepare(QString("SELECT %1 FROM %2 WHERE session_id = :session ORDER BY %3")
                                 .arg(QStringList(columns + QStringList{"session_id"} + (numbered ? QStringList{"id"} : QStringList{}))
                                          .join(", "),
                                      name, numbered ? "id" : "session_id"));
                QSqlQuery add(db_);
                add.prepare(InsertStatement(name, insert, numbered ? " RETURNING id" : ""));
                std::map<qlonglong, qlonglong>& ids = rowIds[name];
                for (const auto& [from, to] : sessionIds) {
                    rows.bindValue(":session", QVariant::fromValue(from));
                    if (!rows.exec()) return ErrorOf(rows);
                    while (rows.next()) {
                        BindRow(add, insert, rows,
                                {{"session_id", QVariant::fromValue(to)},
                                 {"patient_id", QVariant::fromValue(sessionPatients[to])}});
                        if (numbered) {
                            std::int64_t id = 0;
                            if (QString failed = ExecReturningId(add, &id); !failed.isEmpty()) return failed;
                            // If source answer 7 is stored as 40, this notes 7 -> 40, and the
                            // words that name answer 7 are later inserted with answer_id 40.
                            ids[rows.value("id").toLongLong()] = id;
                        } else if (QString failed = Exec(add); !failed.isEmpty()) {
                            return failed;
                        }
                        ++counts.related;
                    }
                }
                // The entry was made before the loop, even for a table without ids. Removing it
                // keeps rowTableOf from taking that table for a parent with no rows.
                if (!numbered) rowIds.erase(name);
            } else if (const QString reference = rowTableOf(target); !reference.isEmpty()) {
                // Rows of a session's row (an attempt's words), copied with it.
                const QStringList columns = SharedColumns(source.db_, db_, name, {reference});
                const QStringList insert = QStringList{reference} + columns;
                QSqlQuery rows(source.db_);
                rows.prepare(QString("SELECT %1 FROM %2 WHERE %3 = :row").arg(columns.join(", "), name, reference));
                QSqlQuery add(db_);
                add.prepare(InsertStatement(name, insert));
                // Walks only the parent rows this run inserted, so words of an answer that was not
                // copied are never read.
                for (const auto& [from, to] : rowIds[reference.chopped(3) + "s"]) {
                    rows.bindValue(":row", QVariant::fromValue(from));
                    if (!rows.exec()) return ErrorOf(rows);
                    while (rows.next()) {
                        BindRow(add, insert, rows, {{reference, QVariant::fromValue(to)}});
                        if (QString failed = Exec(add); !failed.isEmpty()) return failed;
                        ++counts.related;
                    }
                }
            } else if (Has(target, "patient_id")) {
                // A patient's rows (per module where the table has one), copied where the target has none.
                const QStringList columns = SharedColumns(source.db_, db_, name, {"patient_id"});
                const bool perModule = Has(columns, "module");
                const QStringList insert = QStringList{"patient_id"} + columns;
                QSqlQuery rows(source.db_);
                if (!rows.exec(QString("SELECT patient_id, %1 FROM %2 ORDER BY patient_id%3")
                                   .arg(columns.join(", "), name, perModule ? ", module" : "")))
                    return ErrorOf(rows);
                QSqlQuery present(db_);
                present.prepare(QString("SELECT COUNT(*) FROM %1 WHERE patient_id = :patient%2")
                                    .arg(name, perModule ? " AND module = :module" : ""));
                QSqlQuery add(db_);
                add.prepare(InsertStatement(name, insert));
                // The decision is made at a group's first row and remembered. Asked again at the
                // second row, the count would already be 1 from the row just inserted, and the
                // rest of the group would be dropped. With no module column the group is the whole
                // patient.
                std::map<std::pair<qlonglong, QString>, bool> copying;  // (patient, module): the target had none
                while (rows.next()) {
                    const auto patient = patientIds.find(rows.value(0).toLongLong());
                    if (patient == patientIds.end()) continue;
                    const std::pair<qlonglong, QString> group{patient->second, perModule ? rows.value("module").toString() : QString()};
                    auto decided = copying.find(group);
                    if (decided == copying.end()) {
                        present.bindValue(":patient", QVariant::fromValue(patient->second));
                        if (perModule) present.bindValue(":module", group.second);
                        if (QString failed = Exec(present); !failed.isEmpty()) return failed;
                        const bool none = present.next() && present.value(0).toInt() == 0;
                        decided = copying.emplace(group, none).first;
                        // Counts groups, not rows: twelve settings of one patient in one module
                        // add 1. Other tables with a patient_id add to the same count.
                        if (none) ++counts.settings;
                    }
                    if (!decided->second) continue;
                    BindRow(add, insert, rows, {{"patient_id", QVariant::fromValue(patient->second)}});
                    if (QString failed = Exec(add); !failed.isEmpty()) return failed;
                }
            } else {
                // Other rows: where the target lacks their key.
                const QStringList columns = SharedColumns(source.db_, db_, name, {"id"});
                // Nothing is shared when, for example, the source does not have the table; an
                // empty column list would make an invalid SELECT.
                if (columns.isEmpty()) continue;
                QSqlQuery rows(source.db_);
                if (!rows.exec(QString("SELECT %1 FROM %2").arg(columns.join(", "), name))) return ErrorOf(rows);
                QSqlQuery add(db_);
                // On a clash of keys the target's row stays as it is, so an import does not
                // replace a clinic's name already set.
                add.prepare(InsertStatement(name, columns, " ON CONFLICT DO NOTHING"));
                while (rows.next()) {
                    BindRow(add, columns, rows);
                    if (QString failed = Exec(add); !failed.isEmpty()) return failed;
                    // A row skipped for a clash affects 0 rows and is not counted.
                    counts.other += add.numRowsAffected() > 0 ? 1 : 0;
                }
            }
        }
        return {};
    });
    // After an error the counts describe work that was not kept, so the caller gets zeros.
    // `summary` may be null.
    if (summary) *summary = error.isEmpty() ? counts : ImportSummary{};
    return error;
}
