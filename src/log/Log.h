#pragma once
// The module's daily log: one plain-text file per day in a folder of its own
// below the host program's folder, or, for an installed program whose folder
// cannot be written, below the user's state folder (sys/LogRoot.h).
// Write-only; every call works from the file system and failures are silent.

#include "text/AnsiString.h"

// Creates "Log" in the host folder and the source's folder in it when missing.
void PrepareLogFolder(const AnsiString& source);
// Deletes the source's log files last written more than 92 days ago.
void PurgeOldLogs(const AnsiString& source);
// Appends one line to today's file of `source`.
void WriteLog(const AnsiString& source, const AnsiString& text);
// The text as it is logged: "; " joined to ";", and the module code (the
// source from its fifth character on) removed in any letter case.
AnsiString CleanLogText(const AnsiString& source, const AnsiString& text);

// The folder of the running program's executable, with a trailing separator.
AnsiString HostFolder();
// Tests and tools point the log somewhere else; an empty text restores the program's folder.
void SetHostFolderOverride(const AnsiString& folder);
// The log folder (LogRoot of the host folder and the program, then the
// source; no trailing separator) and today's file of `source` in it; both
// empty when the log has nowhere to go (no home folder).
AnsiString LogFolder(const AnsiString& source);
AnsiString TodayLogFile(const AnsiString& source);
