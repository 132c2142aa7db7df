#pragma once
// Names that tie the module's files, forms and log together.

#include "text/AnsiString.h"

namespace kw {
// The module code: part of class, form and file names and the prefix of every settings control.
extern const char* const kModuleCode;       // "Kwelmor"
extern const char* const kPackageFileName;  // "tbz_Kwelmor.dat", in the host program's directory
extern const char* const kLogSource;        // "tbz_Kwelmor", the log's source name
extern const char* const kMaterialEntry;    // "Kwelmor.txt", the phrase list inside the package
extern const char* const kDisplayName;      // "Kwelmor Trelvan"
extern const char* const kShortName;        // "Trelvan"
}  // namespace kw
