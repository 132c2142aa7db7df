#pragma once
// Moving a practice: everything of one database copied into another (a
// therapist's SQLite file into the clinic's server, `tbz-host --import FILE
// --database URI`), once: a second run adds nothing.
//
// - patients: by name (the same patient in both is one; a new one belongs
//   to the role that imports, on a server);
// - sessions: by their token (sessions of a program too old to have given
//   them one get one made from the patient's name, the number and the start
//   and end, the same at every run); a number the patient has in the target
//   already goes to the next free one; a session still running in another
//   copy of the program on the source is left for a later run, one whose
//   copy is gone is copied as interrupted;
// - what belongs to a session (a table with a session_id column: the
//   answers) comes with it, when the session is copied;
// - what belongs to a patient (a table with a patient_id column: the
//   settings) is copied for each module the target has none for yet;
// - any other table's rows (the clinic's name) when the target lacks their key.
//
// Columns are those both databases have (each table's own columns as the
// engines report them), so a newer source schema migrated on opening and an
// older one read as it is both copy what they hold.  Everything goes in one
// transaction of the target: the import happens whole or not at all.

#include <QString>

struct ImportSummary {
    int patients = 0;          // added
    int patientsFound = 0;     // already in the target
    int settings = 0;          // a patient's settings for a module
    int sessions = 0;          // copied
    int sessionsFound = 0;     // already in the target
    int sessionsRunning = 0;   // left for a later run: another copy runs them
    int related = 0;           // rows that came with their session (answers)
    int other = 0;             // rows of other tables
    QString Text() const;      // one line for the therapist
};
