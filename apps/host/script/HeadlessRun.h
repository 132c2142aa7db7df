#pragma once
// The runs of tbz-host without its window: a scripted session (--script,
// --demo), printed as JSON on standard output, and the report and export of
// stored sessions (--report, --export).  Messages go to standard error.

#include "HostOptions.h"

class TApplication;

// Exit status: 0 when the session returned 2 and is stored, 1 when the
// module or the session failed or the database did not take the session
// (it is then kept beside the database), 2 for a script that cannot be read
// or parsed.
int RunScriptedSession(const HostOptions& options, TApplication& app);
// Prints the program's version, the module's long name and the number of
// phrases it loaded from its package, each from the files themselves.  Exit
// status: 0 printed, 1 the module or its package cannot be used (the
// version is printed all the same).
int PrintVersion(const HostOptions& options, TApplication& app);
// Exit status: 0 written, 1 the database or the file failed (a damaged
// database's report is written from what can be read), 2 unknown patient.
int RunReports(const HostOptions& options);
// --import FILE --database URI|FILE, and --init-clinic URI --admin ROLE
// (store/PracticeImport.h, store/ClinicSetup.h): what was done goes to
// standard output.  Exit status: 0 done, 1 failed (nothing of it written).
int RunClinicCommand(const HostOptions& options);
