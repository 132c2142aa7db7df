#include "HostText.h"

namespace {
HostLanguage gLanguage = HostLanguage::Polish;
}

void SetHostLanguage(HostLanguage language) { gLanguage = language; }

QString Say(const char* polish, const char* english) {
    return QString::fromUtf8(gLanguage == HostLanguage::Polish ? polish : english);
}
