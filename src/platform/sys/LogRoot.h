#pragma once
// Where the running program's logs go.  Beside the program ("Log/" in its
// folder) while that folder can be written: a build tree, or a copy a user
// keeps in a folder of their own, where the log has always been.  An
// installed program's folder belongs to the system, so its logs go to the
// user's state folder of that program instead: $XDG_STATE_HOME/<program>/Log/
// (~/.local/state/<program>/Log/ by default).  The caller is told nothing
// new: the choice follows from the program's folder alone.
//
// Everything below /usr counts as the system's, also for root (the file
// system hierarchy keeps /usr read-only, and a program run there with sudo
// must leave no folder behind that the package manager does not know).  A
// program folder that does not exist keeps the log beside it, where nothing
// can be made, so the lines are dropped as they always were.

#include "text/AnsiString.h"

// The user's state folder with a trailing separator: $XDG_STATE_HOME when it
// is an absolute path (the XDG rules ignore a relative one), otherwise
// .local/state in the home folder; empty when there is no home folder.
AnsiString UserStateFolder();

// Whether the logs of a program in `programFolder` stay beside it.
bool LogsBesideProgram(const AnsiString& programFolder);

// The folder that holds the logs of the program `programName` in
// `programFolder`, with a trailing separator: `programFolder` + "Log/", or
// UserStateFolder() + `programName` + "/Log/" (empty when there is no home).
AnsiString LogRoot(const AnsiString& programFolder, const AnsiString& programName);

// Makes `folder`, below the user's state folder, with every missing parent;
// the state folder itself, when it is new, only the user may enter (0700, as
// the XDG rules ask).  True when `folder` exists afterwards.
bool ForceStateFolder(const AnsiString& folder);
