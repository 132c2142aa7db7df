#pragma once
// Text in tbz-host: one string type per layer.
//
//   QString     the host's own string: every folder holds, passes and
//               stores its text as QString.
//   AnsiString  only where a call crosses into the module or its class
//               library (the module's exports, its controls, its message
//               boxes), and only for that call: ToModuleText and
//               FromModuleText below convert there, Windows-1250 on the
//               module's side, UTF-16 on ours.
//   std::string only in what is built without Qt: analysis/ and
//               script/ScriptParser (the fuzz build compiles it alone); the
//               script runner turns the parser's texts into QString as it
//               takes each step.
//
// A character Windows-1250 lacks becomes "?" on the way into the module.

#include <QString>

#include "text/AnsiString.h"

inline QString FromModuleText(const AnsiString& text) { return QString::fromStdString(text.ToUtf8()); }

inline AnsiString ToModuleText(const QString& text) { return AnsiString::FromUtf8(text.toStdString()); }
