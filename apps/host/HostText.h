#pragma once
// The host's own texts, each written once in both languages it speaks: the
// window a therapist uses is Polish, the terminal of headless runs and tools
// is English.  Headless runs switch to English before they say anything.
// The module's texts come in Windows-1250 and are turned into QString here.
//
// Text in tbz-host, one string type per layer:
//   QString     the host's own string: every folder holds, passes and
//               stores its text as QString.
//   AnsiString  only where a call crosses into the module or its class
//               library (its exports, controls, message boxes and records),
//               and only for that call: FromModuleText, ToModuleText and
//               ModuleText below convert there, Windows-1250 on the module's
//               side.  A character Windows-1250 lacks becomes "?" on the way in.
//   std::string only in what is built without Qt: analysis/ and
//               script/ScriptParser (the fuzz build compiles it alone); the
//               script runner turns the parser's texts into QString as it
//               takes each step.

#include <QString>
#include <cstddef>

class AnsiString;

enum class HostLanguage { Polish, English };

void SetHostLanguage(HostLanguage language);

// The text in the current language; both are UTF-8 and may hold %1... for QString::arg.
QString Say(const char* polish, const char* english);

QString FromModuleText(const AnsiString& text);
AnsiString ToModuleText(const QString& text);
// A text field of a record the module fills: Windows-1250, zero-terminated
// within its `size` bytes (or filling them).
QString ModuleText(const char* field, std::size_t size);
