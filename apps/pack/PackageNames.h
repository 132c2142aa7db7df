#pragma once
// Entry names on the terminal.  A name is Windows-1250 bytes, any but zero;
// printed raw, a control byte (ESC, BEL, a tab that would split `list`'s
// columns) acts on the terminal, and the five bytes the code page leaves
// undefined show as "?".  So such bytes, and "%" itself, are printed as
// "%" and two hexadecimal digits; everything else as UTF-8.  The escaped
// form reads back to the very bytes.

#include <string>

#include "text/AnsiString.h"

// The name as UTF-8 with the bytes that cannot be printed escaped.
std::string PrintableName(const AnsiString& name);

// A name given on the command line (UTF-8) with its escapes read back; "%"
// not followed by two hexadecimal digits stands for itself.
AnsiString NameFromPrintable(const std::string& printable);
