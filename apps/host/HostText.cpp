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

QString ModuleText(const char* field, std::size_t size) {
    return QString::fromStdString(AnsiString(field, strnlen(field, size)).ToUtf8());
}
