// add, remove, phrases and preview: a therapist's material from the command
// line, on the authoring library.

#include "MaterialCommands.h"

#include <QApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "AuthoringError.h"
#include "MaterialPackage.h"
#include "PhraseLine.h"
#include "PhraseMedia.h"
#include "PhrasePictures.h"
#include "PhraseSounds.h"
#include "TaskPreview.h"
#include "common/ScratchPath.h"
#include "data/ModuleCode.h"
#include "pictures/PictureJpeg.h"
#include "qt/QtBackend.h"
#include "vcl/Forms.h"

namespace fs = std::filesystem;
using namespace authoring;

// Nothing ties this text to the option parsing in AddPhrase() and PreviewPhrase(); a change to
// either has to be made in both places.
const char* const kMaterialCommandsHelp =
    "  add PKG \"LINE\" [--picture NAME=FILE|NAME=PICTOGRAM]... [--speak | --sound NAME=FILE.wav...]\n"
    "                         [--from SAMPLE]\n"
    "                         add a phrase line to PKG where its set and level stand,\n"
    "                         after checking it as the exercise does (a line no patient\n"
    "                         can do is refused with its reason); a PKG that does not\n"
    "                         exist is made with the window resources of SAMPLE (the\n"
    "                         sample package beside the program unless given). Each\n"
    "                         picture NAME the phrase shows (its answer: \"kot\" for\n"
    "                         pic\\kot.jpg) comes from a photo FILE (JPEG or PNG, cut to\n"
    "                         its middle square), a PICTOGRAM (\"noto:EMOJI\", an emoji,\n"
    "                         or a Polish word of the pictogram names), or, when not\n"
    "                         given and PKG lacks it, from the pictogram of the word\n"
    "                         itself; --speak speaks the phrase's sounds with espeak-ng\n"
    "                         as the sample's are, --sound phrase=FILE.wav and\n"
    "                         prompt=FILE.wav take recordings instead (trimmed and\n"
    "                         brought to the sample's loudness)\n"
    "  remove PKG N           remove phrase line N (as phrases numbers it) and the\n"
    "                         pictures and sounds no other phrase uses\n"
    "  phrases PKG            one line per phrase line: number, set, level, the line,\n"
    "                         and what the exercise finds wrong with it\n"
    "  preview PKG N --screen WxH OUT.png [--keyboard] [--first-letter]\n"
    "                         [--first-syllable] [--module PATH]\n"
    "                         the task of phrase line N as the patient sees it on a\n"
    "                         screen of WxH (PNG), drawn by the exercise module itself\n"
    "                         in a session on that phrase alone; --keyboard shows the\n"
    "                         on-screen letters, the others the hints\n";

namespace {

constexpr int kDone = 0;
constexpr int kPackageProblem = 1;
constexpr int kUsageOrFile = 2;

// Returns the exit code so that a caller can report and leave in one return statement.
int Usage(std::ostream& err, const std::string& problem) {
    err << "tbz-pack: " << problem << " (tbz-pack --help says more)\n";
    return kUsageOrFile;
}

int Failed(std::ostream& err, const AuthoringError& e) {
    err << "tbz-pack: " << e.what() << "\n";
    return kUsageOrFile;
}

// The whole text must be a number: stoi() reads 12 from "12x" but uses only two of three
// characters, so the result is false. Text without digits or beyond int throws, which is false
// too. A sign is accepted, so the range is the caller's to check, and `number` is meaningful only
// after true.
bool ParseNumber(const std::string& text, int& number) {
    try {
        std::size_t used = 0;
        number = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// "NAME=VALUE" split at its first "=".
bool SplitAssignment(const std::string& text, std::string& name, std::string& value) {
    const auto at = text.find('=');
    // Neither side may be empty: "=x" and "x=" are refused with the outputs untouched. Later
    // equals signs belong to the value, so "kot=a=b.png" gives "kot" and "a=b.png".
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
    name = text.substr(0, at);
    value = text.substr(at + 1);
    return true;
}

// The GUI application pictures and previews need, on the offscreen platform
// unless the environment names another; `extra` goes to Qt's command line.
class QtForTool {
public:
    explicit QtForTool(std::vector<std::string> extra = {}) : arguments_(std::move(extra)) {
        // Has to happen before the QApplication is built, which is when Qt reads the variable.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && arguments_.empty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        arguments_.insert(arguments_.begin(), "tbz-pack");
        // The pointers lead into the strings of arguments_, so they are taken after the program
        // name is inserted. Changing arguments_ later would leave them dangling.
        for (std::string& a : arguments_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        argc_ = static_cast<int>(arguments_.size());
        app_ = std::make_unique<QApplication>(argc_, argv_.data());
        InstallQtWindowSystem();
    }
    // The body runs before the members are destroyed, so the window system is taken out while the
    // application still exists.
    ~QtForTool() { UninstallQtWindowSystem(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    // A member and not a local, because QApplication keeps a reference to the count for its whole
    // life.
    int argc_ = 0;
    // Declared last so that it is destroyed first, while the arguments it refers to are still
    // there.
    std::unique_ptr<QApplication> app_;
};

fs::path SamplePackagePath() { return DefaultModulePath().parent_path() / kw::kPackageFileName; }

}  // namespace

// Goes from cheap checks to costly work: the options, then the line itself, then pictures and
// sounds, and last the line and Save(). Every refusal on the way returns before Save() is reached,
// so the command never saves a package with only part of the phrase's material.
int AddPhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2) return Usage(err, "add needs PKG and LINE");
    const fs::path packagePath = args[0];
    const AnsiString line = AnsiString::FromUtf8(args[1]);
    // A character lost in the conversion shows up when the text is turned back and compared; the
    // line is then refused instead of being stored altered.
    if (line.ToUtf8() != args[1]) return Usage(err, "the line has a character Windows-1250 cannot write");
    std::map<std::string, std::string> pictures;  // by folded picture name
    std::map<std::string, fs::path> sounds;
    bool speak = false;
    fs::path sample = SamplePackagePath();
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        std::string name, value;
        if (option == "--speak") {
            speak = true;
        } else if ((option == "--picture" || option == "--sound" || option == "--from") && i + 1 < args.size()) {
            const std::string& operand = args[++i];
            if (option == "--from") {
                sample = operand;
            } else if (!SplitAssignment(operand, name, value)) {
                return Usage(err, option + " needs NAME=VALUE, not \"" + operand + "\"");
            } else if (option == "--picture") {
                // The folded name is what the phrase's pictures are looked up by below.
                // "Kot=a.png" followed by "KOT=b.png" leaves one entry, "kot" with "b.png".
                pictures[AnsiString::FromUtf8(name).LowerCase().ToUtf8()] = value;
            } else if (name == "phrase" || name == "prompt") {
                sounds[name] = value;
            } else {
                return Usage(err, "--sound names phrase or prompt, not \"" + name + "\"");
            }
        } else {
            // An option that needs an operand but stands last on the command line ends here too.
            return Usage(err, "add does not take \"" + option + "\"");
        }
    }
    if (speak && !sounds.empty()) return Usage(err, "give --speak or --sound, not both");

    const LineCheck check = CheckLine(line);
    for (const PhraseProblem& problem : check.problems)
        if (problem.warning) err << "tbz-pack: warning: " << problem.english << " (" << problem.polish << ")\n";
    // Warnings alone do not stop the command; they have been printed above, and only the other
    // problems are listed here.
    if (!check.Usable()) {
        err << "tbz-pack: the line is refused, no patient can do it:\n";
        for (const PhraseProblem& problem : check.problems)
            if (!problem.warning) err << "  " << problem.english << " (" << problem.polish << ")\n";
        return kPackageProblem;
    }
    // Valid only after Usable() has been checked. The reference goes through `check`, which must
    // live as long as the phrase is used.
    const SngQuest& phrase = *check.record;

    try {
        std::error_code error;
        // The overload with an error code does not throw, and the handler below catches
        // AuthoringError only.
        const bool fresh = !fs::exists(packagePath, error);
        MaterialPackage package =
            fresh ? MaterialPackage::NewFrom(MaterialPackage::Open(sample)) : MaterialPackage::Open(packagePath);
        if (IsInstalledPlace(packagePath))
            throw AuthoringError(packagePath.string() + " is below /usr, where the installed program lives",
                                 packagePath.string() + " leży w /usr, w folderze zainstalowanego programu");

        // Pictures: the ones given, else the package's own, else the word's pictogram.
        const PhraseMedia media = MediaOf(phrase);
        // Starts with every name given and loses each one the phrase shows. What remains was given
        // for a picture the phrase does not have: "--picture pies=..." for a phrase showing only
        // "kot" leaves "pies" and ends in a usage error.
        std::map<std::string, std::string> unused = pictures;
        // Started by the first picture that has to be made, so a phrase whose pictures are all in
        // the package needs no QApplication. It is shared by the pictures after it.
        std::optional<QtForTool> qt;
        const int side = package.PictureSide(kPictureSide);
        for (const AnsiString& entry : media.pictures) {
            const std::string name = PictureNameOf(entry);
            const auto given = pictures.find(name);
            unused.erase(name);
            if (given == pictures.end() && package.HasEntry(entry)) continue;
            const std::string value = given != pictures.end() ? given->second : name;
            // Only the word standing in for a missing option is looked up first, because lacking a
            // pictogram for it is just a warning. A value the user gave goes straight to
            // PictureFromValue().
            if (given == pictures.end() && !PictogramsOf(value)) {
                err << "tbz-pack: warning: no picture for \"" << name
                    << "\" (give --picture " << name << "=FILE or a pictogram); the task shows none there\n";
                continue;
            }
            if (!qt) qt.emplace();
            package.PutEntry(entry, PictureFromValue(value, side));
            out << "picture " << entry.ToUtf8() << " from " << value << "\n";
        }
        if (!unused.empty()) return Usage(err, "the phrase shows no picture \"" + unused.begin()->first + "\"");

        // Sounds: the whole phrase, and its prompt when it has one of its own.
        const std::vector<SpeechJob> jobs = PhraseSoundJobs(phrase);
        // The first job is the whole phrase and a second one is its own prompt. A recording for a
        // prompt that is not there would otherwise be passed over silently by the loop.
        if (sounds.count("prompt") && jobs.size() < 2)
            return Usage(err, "this phrase has no prompt of its own: its prompt is the whole phrase");
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            const char* role = j == 0 ? "phrase" : "prompt";
            // A recording comes first, then speech. With neither, a sound already in the package
            // stays as it is, and a missing one brings a warning while the phrase is still added.
            if (const auto file = sounds.find(role); file != sounds.end()) {
                package.PutEntry(jobs[j].name, SoundFromFile(file->second));
                out << "sound " << jobs[j].name.ToUtf8() << " from " << file->second.string() << "\n";
            } else if (speak) {
                package.PutEntry(jobs[j].name, SpokenSound(jobs[j].text));
                out << "sound " << jobs[j].name.ToUtf8() << " spoken: " << jobs[j].text.ToUtf8() << "\n";
            } else if (!package.HasEntry(jobs[j].name)) {
                err << "tbz-pack: warning: no sound " << jobs[j].name.ToUtf8()
                    << " (give --speak or --sound " << role << "=FILE.wav); the phrase is not heard\n";
            }
        }

        // The number is held back for the message, which is printed only once Save() has returned.
        const int number = package.AddLine(line);
        package.Save(packagePath);
        if (fresh) out << "made " << packagePath.string() << " with the window resources of " << sample.string() << "\n";
        out << "added as line " << number << ": " << StripLineEnd(line).ToUtf8() << "\n";
    } catch (const AuthoringError& e) {
        return Failed(err, e);
    }
    return kDone;
}

int RemovePhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int number = 0;
    if (args.size() != 2 || !ParseNumber(args[1], number)) return Usage(err, "remove needs PKG and a line number N");
    try {
        MaterialPackage package = MaterialPackage::Open(args[0]);
        // Taken before RemoveLine() because the text is printed after the line is gone. A number
        // that belongs to no phrase line gives nothing here and ends with exit code 1.
        const std::optional<PhraseRow> row = package.Phrase(number);
        if (!row) {
            err << "tbz-pack: line " << number << " of " << args[0] << " is no phrase line (tbz-pack phrases lists them)\n";
            return kPackageProblem;
        }
        // The message reports the difference: 40 entries before and 37 after means that 3 went
        // with the line.
        const std::size_t before = package.EntryCount();
        package.RemoveLine(number);
        package.Save();
        out << "removed line " << number << ": " << row->text.ToUtf8() << " (" << before - package.EntryCount()
            << " pictures and sounds no other phrase uses went with it)\n";
    } catch (const AuthoringError& e) {
        return Failed(err, e);
    }
    return kDone;
}

int ListPhrases(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return Usage(err, "phrases needs PKG");
    try {
        const MaterialPackage package = MaterialPackage::Open(args[0]);
        for (const PhraseRow& row : package.Phrases()) {
            // The columns are separated by tabs. A line without a record gets "-" for both set and
            // level, so the text stays in the fourth column, and the fault follows as a fifth.
            out << row.line << '\t';
            if (row.record) out << CategoryTag(row.record->Category) << '\t' << row.record->Level;
            else out << "-\t-";
            out << '\t' << row.text.ToUtf8();
            if (!row.record) out << '\t' << PhraseFaultText(row.fault);
            out << '\n';
        }
    } catch (const AuthoringError& e) {
        return Failed(err, e);
    }
    return kDone;
}

// Writes a package for the one phrase into a scratch folder, starts Qt with a screen of the
// requested size, lets RenderPreview() draw the task and saves the image as PNG. All arguments are
// checked before the package is opened.
int PreviewPhrase(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int number = 0;
    std::optional<QSize> screen;
    std::optional<fs::path> output;
    PreviewOptions options;
    if (args.size() < 2 || !ParseNumber(args[1], number)) return Usage(err, "preview needs PKG and a line number N");
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--screen" && i + 1 < args.size()) {
            int width = 0, height = 0;
            const std::string& size = args[++i];
            const auto x = size.find('x');
            // Splits at the first "x": "1024x768" gives 1024 and 768, while "1024x768x2" fails
            // because "768x2" is no number. The limits themselves are allowed.
            if (x == std::string::npos || !ParseNumber(size.substr(0, x), width) ||
                !ParseNumber(size.substr(x + 1), height) || width < 640 || height < 480 || width > 7680 ||
                height > 4320)
                return Usage(err, "--screen needs a size from 640x480 to 7680x4320, not \"" + size + "\"");
            screen = QSize(width, height);
        } else if (option == "--module" && i + 1 < args.size()) {
            options.module = args[++i];
        } else if (option == "--keyboard") {
            options.onScreenKeyboard = true;
        } else if (option == "--first-letter") {
            options.firstLetter = true;
        } else if (option == "--first-syllable") {
            options.firstSyllable = true;
        } else if (!option.starts_with("--") && !output) {
            // The first argument without leading dashes is the output, wherever it stands among
            // the options; a second one is a usage error.
            output = option;
        } else {
            return Usage(err, "preview does not take \"" + option + "\"");
        }
    }
    if (!screen) return Usage(err, "preview needs --screen WxH");
    if (!output) return Usage(err, "preview needs OUT.png");
    try {
        const MaterialPackage package = MaterialPackage::Open(args[0]);
        const std::optional<PhraseRow> row = package.Phrase(number);
        // Stricter than RemovePhrase(): a faulty line has a row but no record, so it can be listed
        // and removed but not drawn.
        if (!row || !row->record) {
            err << "tbz-pack: line " << number << " of " << args[0] << " is no phrase a patient can do\n";
            return kPackageProblem;
        }
        // Declared before `qt`, whose arguments are made from this path, so that it is destroyed
        // after Qt has shut down.
        const ScratchPath scratch("tbz_preview");
        fs::create_directories(scratch.Path() / "package");
        WritePreviewPackage(package, number, scratch.Path() / "package");
        // The preview's screen is the patient's: Qt starts offscreen at that size.
        const QtForTool qt(OffscreenScreenArguments(*screen, scratch.Path()));
        // Outside the block below so that the image outlives the TApplication, which is gone
        // before the file is written and before `qt` is destroyed.
        QImage shot;
        {
            TApplication app;
            shot = RenderPreview(app, scratch.Path() / "package", *row->record, options);
        }
        // The format is named, so the file holds a PNG whatever suffix the output has.
        if (!shot.save(QString::fromStdString(output->string()), "PNG")) {
            err << "tbz-pack: cannot write " << output->string() << "\n";
            return kUsageOrFile;
        }
        out << output->string() << ": line " << number << " at " << screen->width() << "x" << screen->height() << "\n";
    } catch (const AuthoringError& e) {
        return Failed(err, e);
    } catch (const fs::filesystem_error& e) {
        // create_directories() reports failure with this exception, which is not an
        // AuthoringError.
        err << "tbz-pack: " << e.what() << "\n";
        return kUsageOrFile;
    }
    return kDone;
}
