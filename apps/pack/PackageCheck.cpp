#include "PackageCheck.h"

#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/ResDatFile.h"
#include "log/Log.h"

namespace {

// A folder that can never be created (its parent is a file): log lines aimed
// below it are dropped.  A check is not a session of the module, so it leaves
// the module's log beside the program alone.
const char* const kNoLogFolder = "/dev/null/";

// Points the log at nowhere for as long as it lives, then back where it was.
class LogSilencer {
public:
    LogSilencer() : saved_(HostFolder()) { SetHostFolderOverride(kNoLogFolder); }
    ~LogSilencer() { SetHostFolderOverride(saved_); }
    LogSilencer(const LogSilencer&) = delete;
    LogSilencer& operator=(const LogSilencer&) = delete;

private:
    AnsiString saved_;
};

// A message's text is the faulty line as read; its line ending is not part of
// what the author wrote.
std::string MessageLine(const AnsiString& text) {
    std::string line = text.ToUtf8();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

}  // namespace

int RunPackageCheck(const AnsiString& packagePath, std::ostream& out, std::ostream& err) {
    RESDATFILE package(packagePath);
    if (package.Status() != 0) {
        err << "cannot open package " << packagePath.ToUtf8() << "\n";
        return 2;
    }
    const AnsiString entry = kw::kMaterialEntry;
    if (package.FindEntry(entry) < 0) {
        err << "the package has no phrase list " << entry.ToUtf8() << "\n";
        return 1;
    }

    QuestSet material;
    NameList sounds;
    NameList pictures;
    // The lines the module would show in message boxes, printed instead.
    std::vector<AnsiString> badLines;
    int loaded = 0;
    {
        LogSilencer silence;
        loaded = LoadMaterial(package, entry, material, sounds, pictures,
                              [&badLines](const AnsiString& line) { badLines.push_back(line); });
    }
    if (loaded != 0) {
        err << "the phrase list " << entry.ToUtf8() << " cannot be loaded\n";
        return 1;
    }

    for (const auto& topic : material)
        for (const auto& quest : topic) out << quest.Describe().ToUtf8() << "\n";
    for (const auto& line : badLines) out << "message: " << MessageLine(line) << "\n";
    // The report as the log file holds it (the log cleans every text it writes).
    out << CleanLogText(kw::kLogSource, MissingResourceReport(package, sounds, pictures)).ToUtf8() << "\n";
    return 0;
}
