#pragma once
// The store's failures in words a therapist can act on: an engine's errors,
// sorted into faults by the engine (store/StoreEngine.h: a lock another
// program holds, a damaged file, a full disk, a database that takes no
// writes, a server out of reach, a right the role lacks; any other error
// keeps the engine's own text) and what opening a database file may find,
// each naming the file, what is wrong with it and what the therapist can do.

#include <QSqlError>
#include <QString>

#include "store/StoreEngine.h"

// "the database is damaged (what)".
QString DamagedText(const QString& what);
QString DescribeSqlError(StoreFault fault, const QSqlError& error);

// What opening the file at `path` found.
QString FolderNotFileText(const QString& path);
QString EmptyFileText(const QString& path);
QString NotADatabaseText(const QString& path);
QString CutOffText(const QString& path, qint64 size, qint64 expected);
QString ForeignDatabaseText(const QString& path, const QString& what);
QString LockedText(const QString& path);
QString LockedForWritesText(const QString& path);
