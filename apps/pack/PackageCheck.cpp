#include "PackageCheck.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/PhraseCheck.h"
#include "PackageNames.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "win/SoundDecoder.h"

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

// The package's own bytes, judged as `list` and the host judge them.
bool ReportDamage(const RESDATFILE& package, std::ostream& err) {
    bool damaged = false;
    for (const FILEENTRY& entry : package.Directory()) {
        if (EntryInsideFile(entry, package.FileSize())) continue;
        err << PrintableName(entry.name) << ": data lies outside the file\n";
        damaged = true;
    }
    if (!package.DirectoryProblem().IsEmpty()) {
        err << "directory stops short: " << package.DirectoryProblem().ToUtf8() << "\n";
        damaged = true;
    }
    return damaged;
}

// Every sound decoded once: one the module would play nothing of, or whose
// length it counts more than 10 ms off, is worth a warning (the module
// carries on without it, as without a missing one).
void CheckSounds(const RESDATFILE& package, std::ostream& err) {
    for (std::size_t i = 0; i < package.Directory().size(); ++i) {
        const FILEENTRY& entry = package.Directory()[i];
        const int index = static_cast<int>(i);
        const SoundFormat format = package.SoundFormatOfEntry(index);
        if (format == SoundFormat::Unknown && entry.type != resWave) continue;
        const std::vector<std::uint8_t> bytes = package.ReadEntry(index);
        std::string problem;
        const std::int64_t frames = DecodeWholeSound(bytes.data(), bytes.size(), problem);
        const SoundProbe probe = ProbeSound(bytes.data(), bytes.size());
        if (!problem.empty()) {
            err << "warning: " << PrintableName(entry.name) << ": the exercise plays nothing of it: " << problem << "\n";
            continue;
        }
        const double lasts = static_cast<double>(frames) / probe.info.rate;
        const auto counted = static_cast<double>(package.WaveDurationAt(index));
        if (std::fabs(lasts - counted) > 0.010)
            err << "warning: " << PrintableName(entry.name) << ": lasts " << lasts << " s, the exercise waits " << counted
                << " s (a wave other than 16-bit mono at 44.1 kHz)\n";
    }
}

}  // namespace

int RunPackageCheck(const AnsiString& packagePath, std::ostream& out, std::ostream& err) {
    RESDATFILE package(packagePath);
    if (package.Status() != 0) {
        err << "cannot open package " << packagePath.ToUtf8() << "\n";
        return 2;
    }
    bool problem = ReportDamage(package, err);
    const AnsiString entry = kw::kMaterialEntry;
    if (package.FindEntry(entry) < 0) {
        err << "the package has no phrase list " << entry.ToUtf8() << "\n";
        return 1;
    }

    QuestSet material;
    NameList sounds;
    NameList pictures;
    // The lines the module would show in message boxes, printed instead.
    std::vector<BadLine> badLines;
    int loaded = 0;
    {
        LogSilencer silence;
        loaded = LoadMaterial(package, entry, material, sounds, pictures,
                              [&badLines](const BadLine& bad) { badLines.push_back(bad); });
    }
    if (loaded != 0) {
        err << "the phrase list " << entry.ToUtf8() << " cannot be loaded\n";
        return 1;
    }

    int usable = 0;
    for (const auto& topic : material)
        for (const auto& quest : topic) {
            out << quest.Describe().ToUtf8() << "\n";
            const PhraseCheck check = CheckPhrase(quest);
            if (check.Usable()) ++usable;
            if (!check.untypeable.empty())
                err << "warning: " << quest.Describe().ToUtf8() << ": " << UntypeableWarning(check.untypeable) << "\n";
        }
    for (const BadLine& bad : badLines) {
        const std::string line = StripLineEnd(bad.line).ToUtf8();
        out << "message: " << line << "\n";
        err << entry.ToUtf8() << " line " << bad.number << ": " << PhraseFaultText(bad.fault) << ": " << line << "\n";
        problem = true;
    }
    if (usable == 0) {
        err << "the phrase list " << entry.ToUtf8() << " holds no usable phrase: every session would end at once\n";
        problem = true;
    }
    CheckSounds(package, err);
    // The report as the log file holds it (the log cleans every text it writes).
    out << CleanLogText(kw::kLogSource, MissingResourceReport(package, sounds, pictures)).ToUtf8() << "\n";
    return problem ? 1 : 0;
}
