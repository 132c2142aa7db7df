#pragma once
// Why the module's resource package cannot serve a session, said so that a
// therapist knows which file to replace.  The file itself is looked at
// first (missing, a folder, unreadable); then the data module the module
// exports, whose package reader and material are the very objects the
// module works on (host and module share the class library).
//
// The module counts some packages as ready that no session can use: a
// directory cut short keeps the entries read before the cut, entries whose
// bytes lie past the end of the file read as nothing, and a phrase list with
// no usable line is no error to it.  A session on such a package would end
// at once or run without its sounds and pictures, so the host refuses it too.

#include <QString>

class TKwelmorData;

struct PackageSubject {
    QString path;        // the package file
    QString phraseList;  // the phrase list's entry name, "Kwelmor.txt"
    QString logFolder;   // where the module's log says more
};

// What is wrong, as the words that follow "Cannot initialise the module M: ";
// empty when nothing is (or nothing more can be said).  `data` may be null.
QString PackageFault(const PackageSubject& package, TKwelmorData* data);
