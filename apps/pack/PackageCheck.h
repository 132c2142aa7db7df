#pragma once
// `tbz-pack check`: loads the phrase list from a package the way the module
// does and prints what it loaded, the messages it raised and the resources the
// package lacks.

#include <ostream>

#include "text/AnsiString.h"

// 0 done, 1 the package has no phrase list (or it cannot be loaded), 2 the
// package cannot be opened.  Output is UTF-8.
[[nodiscard]] int RunPackageCheck(const AnsiString& packagePath, std::ostream& out, std::ostream& err);
