#pragma once
// The host's own texts, each written once in both languages it speaks: the
// window a therapist uses is Polish, the terminal of headless runs and tools
// is English.  Headless runs switch to English before they say anything.
// The module's texts come in Windows-1250 and are turned into QString here.

#include <QString>
#include <cstddef>

enum class HostLanguage { Polish, English };

void SetHostLanguage(HostLanguage language);

// The text in the current language; both are UTF-8 and may hold %1... for QString::arg.
QString Say(const char* polish, const char* english);

// A text field of a record the module fills: Windows-1250, zero-terminated
// within its `size` bytes (or filling them).
QString ModuleText(const char* field, std::size_t size);
