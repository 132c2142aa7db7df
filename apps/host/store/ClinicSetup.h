#pragma once
// A clinic's database on a PostgreSQL server made ready for its therapists
// (`tbz-host --init-clinic ADDRESS --admin ROLE`), run by the database's
// owner (a role that may create roles), as often as wanted: each run brings
// everything to the state below and changes nothing that already is.
//
// - the schema: every migration the database lacks (store/Schema.h), with
//   the server's change notices;
// - two group roles of the database's own (roles are the whole server's,
//   so their names start with the database's): DB_therapists, which each
//   therapist's login role is given (GRANT DB_therapists TO anna), with the
//   right to read and write the host's tables; and DB_admins, the clinic's
//   administrators, given to ROLE, who see every patient;
// - row-level security: a role sees the patients it owns and those shared
//   with it, and of every other table (a patient's sessions, settings and
//   package; a session's answers, whatever table names a session) only the
//   rows of those patients; only a patient's owner (or an administrator)
//   erases or shares them; the schema's version is read-only to
//   therapists.  The rules are made from the schema's tables, so that a
//   table a later migration adds is covered by the next run.
//
// The administrator's name is outside input: it reaches the server as a
// bound value only, and the server quotes it where a statement names it.

#include <QString>

// Returns an error text, empty when done; `summary` says what the clinic's
// roles are and how a therapist is given access.
[[nodiscard]] QString InitClinic(const QString& address, const QString& admin, QString* summary);
