// tbz-pack: the material author's tool for resource packages.  Arguments and
// output are UTF-8; names and paths inside the module are Windows-1250.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "MaterialCommands.h"
#include "PackageCheck.h"
#include "PackageNames.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "sys/Exceptions.h"
#include "text/AnsiString.h"

namespace fs = std::filesystem;

namespace {

// Exit codes.
constexpr int kDone = 0;
// Not a sign that nothing was put out: `list` still prints the entries it read and `extract` still
// writes the bytes it got before returning this.
constexpr int kPackageProblem = 1;
constexpr int kUsageOrFile = 2;

constexpr const char* kHelpCommands =
    "Usage: tbz-pack COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  create OUT.dat DIR     pack every regular file below DIR into OUT.dat; entry\n"
    "                         names are the paths relative to DIR with \"\\\" between\n"
    "                         folders, in Windows-1250, sorted by their lower-cased\n"
    "                         form; the type follows the extension (.txt 1, .jpg and\n"
    "                         .jpeg 2, .wav 3, .bmp 4, else 255)\n"
    "  list PKG               one line per entry in directory order:\n"
    "                         name, type, size, offset (tab-separated, UTF-8), and\n"
    "                         for a sound its format (wave or opus) and its length\n"
    "                         in seconds as the exercise counts it; in\n"
    "                         names, control bytes, bytes Windows-1250 leaves\n"
    "                         undefined and \"%\" are printed as %XX (hexadecimal)\n"
    "  extract PKG NAME [OUT] write the bytes of entry NAME (UTF-8, any letter case,\n"
    "                         %XX as list prints it) to OUT, or to standard output;\n"
    "                         OUT may not be the package itself\n"
    "  check PKG              load the phrase list the way the exercise does and\n"
    "                         report what it loaded and which resources are missing;\n"
    "                         warn about missing words with letters no key of the\n"
    "                         on-screen keyboard types (q, v, x, digits, marks);\n"
    "                         decode every sound once and warn about one that does\n"
    "                         not play or whose length the exercise counts wrong\n"
    ;
// The codes told here are part of what scripts rely on; a changed return value in a command needs
// this text changed with it.
constexpr const char* kHelpRest =
    "  --version              the version of tbz-pack\n"
    "  --help                 this text\n"
    "\n"
    "Exit codes:\n"
    "  0  done\n"
    "  1  the package has a problem, reported on standard error:\n"
    "       create   two files whose names differ only in letter case, a name that\n"
    "                Windows-1250 cannot write, a directory larger than the 256 KiB\n"
    "                window or data past 2 GiB (nothing is written)\n"
    "       list     the directory stops short of its entry count, or an entry's\n"
    "                data lies outside the file (the entries read are still listed)\n"
    "       extract  no entry of that name, or its data runs past the end of the\n"
    "                file (the bytes the file holds are still written)\n"
    "       add      a line no patient can do (each reason named)\n"
    "       remove   N is no phrase line\n"
    "       preview  N is no phrase a patient can do\n"
    "       check    anything list refuses, no phrase list or one that cannot be\n"
    "                loaded, a line the exercise passes over (its missing words do\n"
    "                not fit the phrase, none is missing, one has no letter, one is\n"
    "                named twice or out of order, a level outside the settings'\n"
    "                range, more words, missing words or letters than the window\n"
    "                shows), or no usable phrase at all\n"
    "  2  wrong usage, or a file or folder that cannot be read or written (also\n"
    "     extract's OUT when it is the package)\n";

// Joined from three pieces so that the material commands' lines continue the command list before
// the options. The first piece must be a std::string, since + does not join two plain character
// pointers.
const std::string kHelp = std::string(kHelpCommands) + kMaterialCommandsHelp + kHelpRest;

// Returns the exit code so that a caller can report and leave in one statement. The help goes to
// the error stream here, while --help prints it on standard output.
int Usage(std::string_view problem)
{
    std::cerr << "tbz-pack: " << problem << "\n" << kHelp;
    return kUsageOrFile;
}

// Replaces whatever `bytes` held. The binary mode and the buffer iterator keep line ends and white
// space as they are in the file; an empty file gives true and no bytes.
bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Whether `a` and `b` name the same existing file.
bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Works in stages: gather the names, sort them, refuse bad or clashing ones, read the contents,
// write the package. Every check on names comes before the first file is read, and every file is
// read before the output is touched.
int Create(const std::string& outPath, const std::string& dirPath)
{
    const fs::path dir(dirPath);
    std::error_code ec;
    // With `ec` a missing path simply gives false instead of throwing.
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "tbz-pack: " << dirPath << " is not a folder\n";
        return kUsageOrFile;
    }

    // `name` goes into the package with its letter case as found; `key` serves only the sorting
    // and the search for clashes.
    struct Found {
        AnsiString name;
        AnsiString key;  // the name as the reader looks it up
        fs::path path;
    };
    std::vector<Found> found;
    // Noted rather than returned at once, so that one run reports the unwritable names and the
    // clashes together.
    bool nameProblem = false;
    // By default the iterator does not go down into links to folders, but a link to a regular file
    // counts as one below.
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // An output file left inside DIR by an earlier run would otherwise be packed into its own
        // successor. When the output does not exist yet, the comparison is false and nothing is
        // skipped.
        if (!it->is_regular_file(ec) || SameFile(it->path(), outPath)) continue;
        // With DIR "mat", the file "mat/img/kot.jpg" becomes "img/kot.jpg" and then "img\kot.jpg".
        // The path is cut as text only, so links in it are not resolved.
        std::string relative = it->path().lexically_relative(dir).generic_string();
        std::replace(relative.begin(), relative.end(), '/', '\\');
        AnsiString name = AnsiString::FromUtf8(relative);
        // A character the code page lacks does not survive the way there and back, so any
        // difference means the name would be stored altered.
        if (name.ToUtf8() != relative) {
            std::cerr << "tbz-pack: " << relative << ": name cannot be written in Windows-1250\n";
            nameProblem = true;
            continue;
        }
        // Must be made before `name` is moved from on the next line.
        AnsiString key = name.LowerCase();
        found.push_back({std::move(name), std::move(key), it->path()});
    }
    // The loop ends the same way on an error as after the last file; without this test a folder
    // read halfway would be packed as if it were whole.
    if (ec) {
        std::cerr << "tbz-pack: cannot read folder " << dirPath << ": " << ec.message() << "\n";
        return kUsageOrFile;
    }

    // Brings equal keys next to each other, which the next loop relies on, and makes the directory
    // order independent of the order in which the file system lists the files.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return cp1250::CompareOrdinal(a.key, b.key) < 0; });
    // Comparing neighbours is enough after the sort: "Kot.jpg" and "kot.JPG" share the key
    // "kot.jpg". Three such names give two messages.
    for (std::size_t i = 1; i < found.size(); ++i) {
        if (found[i].key == found[i - 1].key) {
            std::cerr << "tbz-pack: " << found[i - 1].name.ToUtf8() << " and " << found[i].name.ToUtf8()
                      << " differ only in letter case; only one of them could be found\n";
            nameProblem = true;
        }
    }
    if (nameProblem) return kPackageProblem;

    // Holds the contents of all files in memory at once until the package is written.
    std::vector<PackageItem> items;
    items.reserve(found.size());
    for (const Found& f : found) {
        PackageItem item;
        item.name = f.name;
        item.type = PackageTypeForName(f.name);
        // One unreadable file ends the command before WritePackage is called, so no package is
        // made without it.
        if (!ReadWholeFile(f.path, item.data)) {
            std::cerr << "tbz-pack: cannot read " << f.path.string() << "\n";
            return kUsageOrFile;
        }
        items.push_back(std::move(item));
    }

    try {
        WritePackage(AnsiString::FromUtf8(outPath), items);
    } catch (const EFOpenError& e) {
        // Handlers are tried in order, so this one has to stand before the general one; behind it,
        // an output that cannot be opened would exit with 1 instead of 2.
        std::cerr << "tbz-pack: " << e.Message.ToUtf8() << "\n";
        return kUsageOrFile;
    } catch (const Exception& e) {
        std::cerr << "tbz-pack: " << e.Message.ToUtf8() << "\n";
        return kPackageProblem;
    }
    std::cout << items.size() << " entries written to " << outPath << "\n";
    return kDone;
}

// Prints the message itself, so a caller only has to return kUsageOrFile. It has to come before
// any use of the directory.
bool OpenPackage(const RESDATFILE& package)
{
    if (package.Status() == 0) return true;
    std::cerr << "tbz-pack: cannot open package " << package.Path().ToUtf8() << "\n";
    return false;
}

// Seconds with three decimals.
std::string Seconds(long double seconds)
{
    char text[32];
    // The L is required for a long double. 1.5 gives "1.500".
    std::snprintf(text, sizeof text, "%.3Lf", seconds);
    return text;
}

// Goes on after a bad entry and only remembers the result, so the whole directory is shown. Rows
// go to standard output and problems to the error stream, which keeps the columns whole when the
// output is redirected.
int List(const std::string& packagePath)
{
    RESDATFILE package(AnsiString::FromUtf8(packagePath));
    if (!OpenPackage(package)) return kUsageOrFile;
    int result = kDone;
    for (const FILEENTRY& entry : package.Directory()) {
        std::cout << PrintableName(entry.name) << '\t' << static_cast<int>(entry.type) << '\t' << entry.size << '\t'
                  << entry.offset;
        // The entry's place in the directory, from its address: the third entry gives 2. This
        // holds only while `entry` is a reference into that very vector; a copy in the loop would
        // make the subtraction meaningless.
        const int index = static_cast<int>(&entry - package.Directory().data());
        if (const SoundFormat format = package.SoundFormatOfEntry(index); format != SoundFormat::Unknown)
            std::cout << '\t' << SoundFormatName(format) << '\t' << Seconds(package.WaveDurationAt(index));
        std::cout << '\n';
        // Tested after the row is printed, so a damaged entry is still listed with its size and
        // offset.
        if (!EntryInsideFile(entry, package.FileSize())) {
            std::cerr << "tbz-pack: " << PrintableName(entry.name) << ": data lies outside the file\n";
            result = kPackageProblem;
        }
    }
    // Reported last, since the entries read before the stop are worth showing first.
    if (!package.DirectoryProblem().IsEmpty()) {
        std::cerr << "tbz-pack: directory stops short: " << package.DirectoryProblem().ToUtf8() << "\n";
        result = kPackageProblem;
    }
    return result;
}

// A null `outPath` means standard output. Whatever can refuse the request, a missing entry or a
// forbidden target, is settled before OUT is opened, because opening it for writing empties an
// existing file.
int Extract(const std::string& packagePath, const std::string& name, const std::string* outPath)
{
    RESDATFILE package(AnsiString::FromUtf8(packagePath));
    if (!OpenPackage(package)) return kUsageOrFile;
    // The name as `list` prints it, escapes read back; else the name as typed.
    int index = package.FindEntry(NameFromPrintable(name));
    // An entry really named "a%41.txt" is first sought as "aA.txt", and found here only if that
    // one does not exist. Typed as `list` prints it, "a%2541.txt", it is found by the first
    // lookup.
    if (index < 0) index = package.FindEntry(AnsiString::FromUtf8(name));
    if (index < 0) {
        std::cerr << "tbz-pack: no entry " << name << " in " << packagePath << "\n";
        return kPackageProblem;
    }
    // Writing over the package would destroy it before its entry is saved.
    if (outPath && SameFile(*outPath, packagePath)) {
        std::cerr << "tbz-pack: " << *outPath << " is the package itself; give another file to write to\n";
        return kUsageOrFile;
    }
    const FILEENTRY& entry = package.Directory()[static_cast<std::size_t>(index)];
    // May hold fewer bytes than `entry.size` when the data runs past the end of the file; the
    // check after the writing reports that.
    const std::vector<std::uint8_t> bytes = package.ReadEntry(index);

    std::FILE* out = outPath ? std::fopen(outPath->c_str(), "wb") : stdout;
    if (out == nullptr) {
        std::cerr << "tbz-pack: cannot create " << *outPath << "\n";
        return kUsageOrFile;
    }
    // An empty entry, or one whose data lies wholly past the end, has no
    // bytes and so no buffer to hand to the C library.
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The close or flush stands before `&& written` so that it happens even after a failed write.
    // Buffered bytes may reach the disk only now, so a full disk can show up here first. Standard
    // output is flushed but not closed.
    written = (outPath ? std::fclose(out) : std::fflush(out)) == 0 && written;
    if (!written) {
        std::cerr << "tbz-pack: cannot write " << (outPath ? *outPath : std::string("standard output")) << "\n";
        return kUsageOrFile;
    }
    // Comes after the write check, so a failed write (2) takes precedence over a truncated entry
    // (1).
    if (!EntryInsideFile(entry, package.FileSize())) {
        std::cerr << "tbz-pack: " << name << ": data lies outside the file; " << bytes.size() << " of "
                  << entry.size << " bytes written\n";
        return kPackageProblem;
    }
    return kDone;
}

}  // namespace

// Tries the commands in turn; each branch returns, and its value is the exit code of the process.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string& command = args[0];
    // Needs the empty test above: the size is unsigned, and 0 - 1 would wrap to a huge count.
    const std::size_t operands = args.size() - 1;

    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kHelp;
        return kDone;
    }
    if (command == "--version") {
        std::cout << "tbz-pack " << KW_VERSION << "\n";
        return kDone;
    }
    if (command == "create") {
        if (operands != 2) return Usage("create needs OUT.dat and DIR");
        return Create(args[1], args[2]);
    }
    if (command == "list") {
        if (operands != 1) return Usage("list needs PKG");
        return List(args[1]);
    }
    if (command == "extract") {
        if (operands != 2 && operands != 3) return Usage("extract needs PKG, NAME and optionally OUT");
        // The pointer leads into `args`, which lives until main returns.
        return Extract(args[1], args[2], operands == 3 ? &args[3] : nullptr);
    }
    // The operands without the command's name. For the four material commands they are passed on
    // uncounted, unlike for the others, where main checks the number.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "add") return AddPhrase(rest, std::cout, std::cerr);
    if (command == "remove") return RemovePhrase(rest, std::cout, std::cerr);
    if (command == "phrases") return ListPhrases(rest, std::cout, std::cerr);
    if (command == "preview") return PreviewPhrase(rest, std::cout, std::cerr);
    if (command == "check") {
        if (operands != 1) return Usage("check needs PKG");
        return RunPackageCheck(AnsiString::FromUtf8(args[1]), std::cout, std::cerr);
    }
    // Reached only when no command matched.
    return Usage("unknown command " + command);
}
