#pragma once
// Sessions the database could not take: each one written as a JSON file
// beside the database or, when that folder takes no file (a read-only
// mount, a full disk) or the database is on a server (out of reach), in the
// user's data folder or the temporary folder,
// and taken in again from every one of those places once the database is
// open and takes writes.  A session's results are never lost, and never said
// to be kept when they are not:
//
// - a record is written under a temporary name, flushed to disk (the file
//   and its folder), renamed into place and read back; only a record that
//   reads back whole counts as kept, and a place that fails leaves nothing
//   behind (no empty or cut-off file);
// - a record is claimed by an atomic rename before it is stored, so two
//   copies of the program starting at once never both take it, and the
//   session's token makes storing it a second time (after a crash between
//   storing and deleting) a no-op;
// - a record that breaks the record's rules (CheckSessionRecord, the
//   patient name's rules) or cannot be read is set aside under NAME.refused
//   with a message naming it, and is not read again;
// - only the user's own regular files are read (not links, not another
//   user's file planted in the shared temporary folder), and a record in
//   one of the shared places is taken only by the database it names.
//
// Records are the owner's only (0600).  Everything goes through the
// store's public operations, so a file taken in is stored as any other
// session is.

#include <QString>
#include <QStringList>
#include <vector>

#include "store/PatientStore.h"
#include "store/SessionRecord.h"

// The places a record may go, in the order they are tried.
QStringList UnsavedFolders(const QString& databasePath);

// Writes the session as JSON in the first of UnsavedFolders that takes it.
// Returns the file's path; empty with `error` set (every place and why)
// when no place took it.
[[nodiscard]] QString SaveBeside(const PatientStore& store, const SessionRecord& record, const QString& module, QString* error);

// What keeping a session that ended came to.
struct SessionKeeping {
    QString storeError;  // why the database did not take it; empty when it did
    QString savedTo;     // the file that holds it then
    QString saveError;   // why no file took it either
    bool Kept() const { return storeError.isEmpty() || !savedTo.isEmpty(); }
};

// Stores the session, or, when the database does not take it, writes it beside.
[[nodiscard]] SessionKeeping KeepSession(PatientStore& store, const SessionRecord& record, const QString& module);

// Takes in the records SaveBeside left in UnsavedFolders and deletes each
// one stored; returns how many were stored, with a line in `problems` for
// each one that was not (it stays for a later start) or was set aside.
// Nothing while the store is closed or takes no writes.
int ImportUnsaved(PatientStore& store, QStringList* problems);

// What opening the database at a program's start came to.
struct StoreOpening {
    QString error;         // why the database is not open; empty when it is
    QString warning;       // another program holds its write lock (it takes writes again later)
    int imported = 0;      // sessions kept beside it earlier, stored now
    QStringList problems;  // a line for each kept session that could not be stored
    std::vector<SessionRecord> interrupted;  // sessions a program ended inside, now marked so
};

// Opens the database at `path`, takes in the sessions kept beside it and
// marks the sessions that never ended as interrupted.
[[nodiscard]] StoreOpening OpenAndTakeIn(PatientStore& store, const QString& path);
