#pragma once
// The store's failures in words a therapist can act on: SQLite's errors (a
// lock another program holds, a damaged file, a full disk, a file that takes
// no writes; any other error keeps SQLite's own text) and what opening a
// database file may find, each naming the file, what is wrong with it and
// what the therapist can do.

#include <QSqlError>
#include <QString>

// "the database is damaged (what)".
QString DamagedText(const QString& what);
QString DescribeSqlError(const QSqlError& error);

// What opening the file at `path` found.
QString FolderNotFileText(const QString& path);
QString EmptyFileText(const QString& path);
QString NotADatabaseText(const QString& path);
QString CutOffText(const QString& path, qint64 size, qint64 expected);
QString ForeignDatabaseText(const QString& path, const QString& what);
QString LockedText(const QString& path);
QString LockedForWritesText(const QString& path);
