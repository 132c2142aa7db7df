#pragma once
// Why the module's resource package cannot serve a session, said so that a
// therapist knows which file to replace.  The file itself is looked at
// first (missing, a folder, unreadable); then what the module's data module
// made of it, as the module reports it (GetPackageState, abi/ModuleQueries.h).
//
// The module counts some packages as ready that no session can use: a
// directory cut short keeps the entries read before the cut, entries whose
// bytes lie past the end of the file read as nothing, and a phrase list with
// no usable line (CheckPhrase, the test its loader and window apply) is no
// error to it.  A session on such a package would end
// at once or run without its sounds and pictures, so the host refuses it too.

#include <QString>

#include "abi/ModuleQueries.h"

struct PackageSubject {
    QString path;        // the package file
    QString phraseList;  // the phrase list's entry name, "Kwelmor.txt"
    QString logFolder;   // where the module's log says more
};

// What is wrong, as the words that follow "Cannot initialise the module M: ";
// empty when nothing is (or nothing more can be said).  `state` may be null.
[[nodiscard]] QString PackageFault(const PackageSubject& package, const PackageState* state);
