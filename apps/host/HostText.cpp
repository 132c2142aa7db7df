/*
 * Holds one language setting for the whole process and passes text between the host and the module
 * by way of UTF-8.
 */
#include "HostText.h"

#include <cstring>

#include "text/AnsiString.h"

namespace {
HostLanguage gLanguage = HostLanguage::Polish;
}

void SetHostLanguage(HostLanguage language) { gLanguage = language; }

QString Say(const char* polish, const char* english) {
    return QString::fromUtf8(gLanguage == HostLanguage::Polish ? polish : english);
}

QString FromModuleText(const AnsiString& text) { return QString::fromStdString(text.ToUtf8()); }

AnsiString ToModuleText(const QString& text) { return AnsiString::FromUtf8(text.toStdString()); }

// strnlen stops at `size`, so a field filled to its last byte needs no terminator.
QString ModuleText(const char* field, std::size_t size) {
    return FromModuleText(AnsiString(std::string_view(field, strnlen(field, size))));
}
