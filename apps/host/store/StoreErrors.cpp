/*
 * Turns store faults and file states into messages for the user, each given to Say in Polish and
 * English. Some are lower-case clauses without a full stop, fit for a longer message; others are
 * whole sentences that also say what to do next. The functions keep no state and touch no file:
 * paths, sizes and error details come from the caller. Both wordings of a message need the same
 * numbered markers, because arg fills in whatever Say returns.
 */
#include "store/StoreErrors.h"

#include "HostText.h"

QString DamagedText(const QString& what) { return Say("baza jest uszkodzona (%1)", "the database is damaged (%1)").arg(what); }

// The caller passes the fault already sorted by the engine's FaultOf; the error itself only
// supplies details. Locked, DiskFull and ReadOnly drop the driver's text, since the fault says it
// all.
QString DescribeSqlError(StoreFault fault, const QSqlError& error) {
    switch (fault) {
    case StoreFault::Locked: return Say("baza jest zablokowana przez inny program", "the database is locked by another program");
    case StoreFault::Damaged: return DamagedText(error.databaseText());
    case StoreFault::DiskFull: return Say("na dysku nie ma miejsca", "the disk is full");
    case StoreFault::ReadOnly: return Say("bazy nie można zapisać (tylko do odczytu)", "the database cannot be written (read-only)");
    case StoreFault::Unreachable:
        return Say("połączenie z serwerem bazy zostało przerwane albo nie da się go nawiązać (%1)",
                   "the connection to the database server was lost or cannot be made (%1)")
            .arg(error.text().trimmed());
    case StoreFault::Refused:
        return Say("serwer bazy nie pozwala na to tej roli (%1); uprawnienia nadaje administrator przychodni",
                   "the database server does not let this role do that (%1); the clinic's administrator grants rights")
            .arg(error.databaseText().trimmed());
    // Covers the faults without a wording here, such as Duplicate, Conflict and NotADatabase, with
    // Qt's own combined driver and database text.
    default: return error.text();
    }
}

QString FolderNotFileText(const QString& path) {
    return Say("%1 jest folderem, a nie plikiem bazy danych: wskaż plik.", "%1 is a folder, not a database file: choose a file.")
        .arg(path);
}

QString EmptyFileText(const QString& path) {
    return Say("Plik bazy danych %1 jest pusty (0 bajtów): nie ma w nim już pacjentów ani sesji. Przywróć go z kopii "
               "zapasowej albo przenieś go w inne miejsce, a przy następnym uruchomieniu powstanie nowa, pusta baza.",
               "The database file %1 is empty (0 bytes): it holds no patients or sessions any more. Restore it from a "
               "backup, or move it elsewhere and a new, empty database is made at the next start.")
        .arg(path);
}

QString NotADatabaseText(const QString& path) {
    return Say("%1 nie jest bazą danych (to nie jest plik SQLite): może wskazano inny plik. Wskaż właściwy albo przenieś "
               "ten w inne miejsce, a przy następnym uruchomieniu powstanie nowa baza.",
               "%1 is not a database (it is not an SQLite file): perhaps another file was given. Choose the right one, "
               "or move this one elsewhere and a new database is made at the next start.")
        .arg(path);
}

// The numbers match FileState's size and expectedSize: 30000 and 40960 read as "30000 of the 40960
// bytes". For a file shorter than SQLite's header the expected size is just the 100 bytes of that
// header.
QString CutOffText(const QString& path, qint64 size, qint64 expected) {
    return Say("baza %1 jest ucięta: ma %2 z %3 bajtów, które powinna mieć (kopia albo dysk przerwały zapis); "
               "przywróć ją z kopii zapasowej",
               "the database %1 is cut off: it holds %2 of the %3 bytes it should (a copy or a disk stopped short); "
               "restore it from a backup")
        .arg(path)
        .arg(size)
        .arg(expected);
}

// Both values go into one arg call, which replaces the markers in a single pass, so a "%2" inside
// the path stays as it is.
QString ForeignDatabaseText(const QString& path, const QString& what) {
    return Say("%1 jest bazą SQLite, ale nie bazą tbz-host (%2): wskaż właściwy plik; ten zostaje nietknięty.",
               "%1 is an SQLite database, but not one of tbz-host (%2): choose the right file; this one is left as it is.")
        .arg(path, what);
}

// For a lock that stops the start altogether, hence the advice to start again; LockedForWritesText
// is for a database that can still be read.
QString LockedText(const QString& path) {
    return Say("Baza %1 jest zablokowana przez inny program (może zapisuje do niej inny tbz-host). Zamknij tamten "
               "program albo zaczekaj, aż skończy, i uruchom ponownie.",
               "The database %1 is locked by another program (another tbz-host may be writing to it). Close that "
               "program, or wait for it to finish, and start again.")
        .arg(path);
}

QString LockedForWritesText(const QString& path) {
    return Say("Baza %1 jest zablokowana do zapisu przez inny program (może inny tbz-host): czytać można, ale zapis "
               "czeka, aż tamten program ją zwolni; jeśli nie zwolni jej do końca sesji, wyniki trafią do pliku obok bazy.",
               "The database %1 is locked for writing by another program (another tbz-host may be writing to it): "
               "it can be read, but writes wait until that program lets go; if it still holds it when a session "
               "ends, the results go to a file beside the database.")
        .arg(path);
}
