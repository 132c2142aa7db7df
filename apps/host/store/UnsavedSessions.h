#pragma once
// Sessions the database could not take: each one written as a JSON file
// beside the database (or, when that folder takes no file, in the user's data
// folder or the temporary folder), and taken in again once the database is
// open and takes writes.  A session's results are never lost: what the
// database refuses is on disk until the next start stores it.  Everything
// goes through the store's public operations, so a file taken in is checked
// and stored as any other session is.

#include <QString>
#include <QStringList>

#include "store/PatientStore.h"
#include "store/SessionRecord.h"

// Writes the session as JSON beside the store's database.  Returns the
// file's path; empty with `error` set when nothing could be written.
[[nodiscard]] QString SaveBeside(const PatientStore& store, const SessionRecord& record, const QString& module, QString* error);

// Takes in the files SaveBeside left beside the store's database and deletes
// each one stored; returns how many were stored, with a line in `problems`
// for each one that was not.  Nothing while the store is closed or takes no
// writes.
int ImportUnsaved(PatientStore& store, QStringList* problems);

// What opening the database at a program's start came to.
struct StoreOpening {
    QString error;         // why the database is not open; empty when it is
    int imported = 0;      // sessions kept beside it earlier, stored now
    QStringList problems;  // a line for each kept session that could not be stored
};

// Opens the database at `path` and takes in the sessions kept beside it.
[[nodiscard]] StoreOpening OpenAndTakeIn(PatientStore& store, const QString& path);
