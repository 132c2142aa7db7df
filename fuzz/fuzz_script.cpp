// Any bytes as a script of a headless run: either the first faulty line, named
// by a number the text has, and no steps; or steps in line order, each of
// its form: a wait within its range, a key, text the module's code page
// holds as written, control names, file names that stay inside their folder,
// and every "set" before the session's first step.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "script/ScriptParser.h"
#include "text/AnsiString.h"

namespace {

using hostscript::StepKind;

bool IsSafeName(const std::string& name)
{
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool SurvivesCodePage(const std::string& utf8) { return AnsiString::FromUtf8(utf8).ToUtf8() == utf8; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const hostscript::Script script = hostscript::ParseScript(text);
    if (script.error) {
        Check(script.steps.empty());
        Check(script.error->line >= 1 && script.error->line <= lines && !script.error->message.empty());
        Check(hostscript::Describe(*script.error).starts_with("line " + std::to_string(script.error->line) + ": "));
        return 0;
    }
    int previousLine = 0;
    bool sessionStarted = false;
    for (const hostscript::Step& step : script.steps) {
        Check(step.line > previousLine && step.line <= lines);
        previousLine = step.line;
        switch (step.kind) {
        case StepKind::Wait: Check(step.ms >= 0 && step.ms <= 86400000.0); break;
        case StepKind::Key: Check(step.chord.key != 0); break;
        case StepKind::Type: Check(!step.text.empty() && SurvivesCodePage(step.text)); break;
        case StepKind::Click: Check(!step.text.empty()); break;
        case StepKind::Screenshot:
        case StepKind::Dump: Check(IsSafeName(step.text)); break;
        case StepKind::Set:
            Check(!sessionStarted && !step.text.empty() && !step.value.empty() && SurvivesCodePage(step.value));
            break;
        case StepKind::Answer:
        case StepKind::AnswerWrong: break;
        }
        if (step.kind != StepKind::Set) sessionStarted = true;
    }
    return 0;
}
