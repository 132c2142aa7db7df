#pragma once
// `tbz-pack check`: loads the phrase list from a package the way the module
// does and prints what it loaded, the messages it raised and the resources the
// package lacks; says on the error stream everything for which the module
// would pass a line over, or for which `list` or the host would refuse the
// package, and warns about missing words the on-screen keyboard cannot type
// and about sounds that do not decode or whose length is counted wrong
// (every sound is decoded once).

#include <ostream>

#include "text/AnsiString.h"

// 0 done (warnings allowed), 1 the package has a problem: its directory
// stops short or an entry lies outside the file, it has no phrase list or
// the list cannot be loaded, a line is a bad line, or no phrase is usable;
// 2 the package cannot be opened.  Output is UTF-8.
[[nodiscard]] int RunPackageCheck(const AnsiString& packagePath, std::ostream& out, std::ostream& err);
