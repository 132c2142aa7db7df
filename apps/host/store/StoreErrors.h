#pragma once
// SQLite's errors, as Qt's driver reports them, in words a therapist can act
// on: a lock another program holds and a damaged file are said plainly; any
// other error keeps SQLite's own text.  The store reports its failures
// through these.

#include <QSqlError>
#include <QString>

// Another connection holds the lock the statement needed (it waited first).
bool IsLockedError(const QSqlError& error);
// "the database is damaged (what)".
QString DamagedText(const QString& what);
QString DescribeSqlError(const QSqlError& error);
