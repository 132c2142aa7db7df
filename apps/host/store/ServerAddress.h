#pragma once
// A clinic's database server as a therapist names it: a libpq connection
// URI, postgresql://[ROLE@]HOST[:PORT][,HOST[:PORT]...]/DATABASE[?KEY=VALUE&...]
// (or postgres://), read by libpq's own parser, so that every form libpq
// takes means here what it means to libpq (a Unix socket's folder as the
// host, percent-encoded or as ?host=/run/postgresql; several hosts; every
// parameter libpq knows).
//
// Authentication is the server's: peer (the Unix user), a password from
// libpq's password file (~/.pgpass, or PGPASSFILE) or a client certificate.
// An address that carries a password (ROLE:PASSWORD@, ?password=, or the
// certificate key's ?sslpassword=) is refused with a message that points to
// the password file and never repeats the address: the address is shown on
// screen, kept in the user's settings and written into records kept beside
// the user's data, and a password has no place in any of them.
//
// TLS: the address's sslmode is honoured as given (and libpq's PGSSLMODE
// when the address gives none).  Otherwise a server reached over the
// network is asked for `require`: the connection is encrypted or not made.
// Over a Unix socket and the loopback (localhost, 127.0.0.0/8, ::1) nothing
// leaves the computer, so there libpq's own default stands (`prefer`: TLS
// when the server offers it).  The server's certificate is checked against
// a root certificate only when the address asks (verify-ca, verify-full
// with sslrootcert), as libpq does.
//
// Also added unless given: connect_timeout (a server that does not answer
// is named within seconds, not minutes) and application_name (tbz-host, as
// the server's administrator sees its connections).

#include <QString>

struct ServerAddress {
    QString error;           // why the address cannot be used; empty when it can
    QString display;         // postgresql://ROLE@HOST:PORT/DATABASE, for messages and settings
    QString key;             // the server, port, database and role, to tell databases apart
    QString connectOptions;  // for QSqlDatabase::setConnectOptions: libpq's keyword='value' pairs
    QString sslMode;         // the sslmode in effect: given, or the default chosen here
    bool local = false;      // a Unix socket or the loopback
};

// A location names a server rather than a file.
bool IsServerLocation(const QString& location);

ServerAddress ParseServerAddress(const QString& uri);

// How long a connection attempt waits for the server, unless the address says.
inline constexpr int kConnectTimeoutSeconds = 5;
