#pragma once
// Which database the window opens, remembered for the user: a file, or a
// clinic's server (store/ServerAddress.h), chosen in the window (Plik →
// Baza danych…) and kept in the user's settings ($XDG_CONFIG_HOME, else
// ~/.config, then tbz-host/tbz-host.ini).  --database on the command line
// goes before the remembered one for that run, and changes nothing kept.
// A server's address is kept only when it could be used (no password, so
// none is ever written there); a file's path is kept absolute.

#include <QString>

// The remembered location; empty when none is (or it is not one to use).
QString RememberedDatabase();
// Checks and keeps `location` (empty: back to the default file); returns an
// error text, empty when kept.
[[nodiscard]] QString RememberDatabase(const QString& location);
// What the window opens: `commandLine` when given, else the remembered one,
// else the default file.
QString DatabaseToOpen(const QString& commandLine);
