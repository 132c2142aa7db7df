// A package opened for editing: read whole, changed in memory, written back
// atomically.

#include "MaterialPackage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "AuthoringError.h"
#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "sys/Exceptions.h"

namespace fs = std::filesystem;

namespace authoring {

namespace {

// Written in lower case because it is matched against the keys of entries_, which are lower-cased.
const AnsiString kPictureFolder = "pic\\";

// Needs an already lower-cased name. The two sound folder constants are lowered here so that all
// three prefixes compare alike.
bool IsPhraseMedium(const AnsiString& lowerName) {
    return lowerName.starts_with(kPictureFolder) ||
           lowerName.starts_with(AnsiString(kPhraseSoundFolder).LowerCase()) ||
           lowerName.starts_with(AnsiString(kPromptSoundFolder).LowerCase());
}

std::string Utf8(const fs::path& path) { return path.string(); }

// The records the module makes of one line (none or one) and its bad-line fault.
PhraseRow ReadRow(int number, const AnsiString& text) {
    // The line goes through the module's own list reader, so an editor row and the module cannot
    // disagree about it. Line ends were stripped on loading, hence the CR LF put back below.
    PhraseRow row;
    row.line = number;
    row.text = text;
    const RESDATFILE noPackage{AnsiString()};
    QuestSet material;
    NameList sounds, pictures;
    std::istringstream in(text + "\r\n");
    ReadPhraseList(*in.rdbuf(), noPackage, material, sounds, pictures, [&](const BadLine& bad) {
        // The first fault reported is kept; later ones do not overwrite it.
        if (row.fault == PhraseFault::None) row.fault = bad.fault;
    });
    // The reader sorts records by topic, so the one record may sit in any of them.
    for (QuestTopic& topic : material)
        if (!topic.empty()) row.record = std::move(topic.front());
    return row;
}

// The set and level of a phrase line, also of one the module passes over.
bool SetAndLevel(const AnsiString& line, int& set, int& level) {
    // Extraction takes the leading number and ignores the rest of the line, so a line with later
    // mistakes still finds its place in the list. A missing tag or number gives false, as does an
    // unknown tag.
    std::istringstream in(line);
    std::string tag;
    if (!(in >> tag >> level)) return false;
    set = CategoryOfTag(tag);
    return set >= 0;
}

// Blank lines stay in the result as empty strings. Line numbers therefore match the file, and a
// save keeps them.
std::vector<AnsiString> SplitLines(const std::vector<std::uint8_t>& bytes) {
    std::vector<AnsiString> lines;
    AnsiString line;
    for (const std::uint8_t byte : bytes) {
        if (byte == '\n') {
            lines.push_back(StripLineEnd(line));
            line.clear();
        } else {
            line += static_cast<char>(byte);
        }
    }
    // Keeps a last line that has no newline. After a final newline nothing is left over, so saving
    // and reopening does not add an empty line.
    if (!line.empty()) lines.push_back(StripLineEnd(line));
    return lines;
}

// English comes first here, as in AuthoringError; NameProblem further down holds Polish first.
[[noreturn]] void Fail(const std::string& english, const std::string& polish) { throw AuthoringError(english, polish); }

}  // namespace

PhraseMedia MediaOf(const SngQuest& phrase) {
    PhraseMedia media;
    if (!phrase.NoPictures) media.pictures = phrase.PictureNames;
    const std::size_t n = phrase.Words.size();
    // With no words there is no sound key, and n - 1 below would wrap round.
    if (n == 0) return media;
    const AnsiString all = SoundKeyOf(phrase.Words, n);
    const AnsiString allButLast = SoundKeyOf(phrase.Words, n - 1);
    // The prompt is looked up with all words first, then without the last.
    const AnsiString folder = MissesOnlyLastWord(phrase) ? kPromptSoundFolder : kPhraseSoundFolder;
    // The order is relied on by MissingMedia: the whole phrase stands first and the shortest
    // prompt last. A three-word phrase that misses only its last word gives three names: all words
    // in the phrase folder, then all words and the first two in the prompt folder. Otherwise the
    // folders are the same and two names are enough.
    media.sounds = {kPhraseSoundFolder + all + ".wav"};
    if (folder != kPhraseSoundFolder) media.sounds.push_back(folder + all + ".wav");
    media.sounds.push_back(folder + allButLast + ".wav");
    return media;
}

MaterialPackage MaterialPackage::Open(const fs::path& path) {
    // The error_code form does not throw, so an unreadable path ends in the bilingual error below
    // as a missing file does.
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        Fail("there is no package " + Utf8(path), "nie ma pakietu " + Utf8(path));
    const RESDATFILE package(AnsiString::FromUtf8(Utf8(path)));
    if (package.Status() != 0) Fail("cannot open the package " + Utf8(path), "nie można otworzyć pakietu " + Utf8(path));
    if (!package.DirectoryProblem().IsEmpty())
        Fail("the package " + Utf8(path) + " is damaged: " + package.DirectoryProblem().ToUtf8(),
             "pakiet " + Utf8(path) + " jest uszkodzony (spis wpisów urwany)");
    MaterialPackage opened;
    opened.path_ = path;
    // Stands when the package has no phrase list: the lines stay empty and a save writes the list
    // under this standard name.
    opened.listName_ = kw::kMaterialEntry;
    const AnsiString listKey = AnsiString(kw::kMaterialEntry).LowerCase();
    const auto& directory = package.Directory();
    for (std::size_t i = 0; i < directory.size(); ++i) {
        const FILEENTRY& entry = directory[i];
        // Must come before ReadEntry, so that an entry whose place in the file is wrong stops the
        // opening instead of being read and later saved as if whole.
        if (!EntryInsideFile(entry, package.FileSize()))
            Fail("the package " + Utf8(path) + " is damaged: " + entry.name.ToUtf8() + " lies outside the file",
                 "pakiet " + Utf8(path) + " jest uszkodzony: " + entry.name.ToUtf8() + " poza plikiem");
        std::vector<std::uint8_t> bytes = package.ReadEntry(static_cast<int>(i));
        if (entry.name == listKey) {
            // The stored spelling is kept for writing, while the comparison above uses the
            // lower-cased name. The list is held as lines_ alone; if it were also put in entries_,
            // Bytes would write it twice.
            opened.listName_ = entry.storedName;
            opened.lines_ = SplitLines(bytes);
            continue;
        }
        // A later entry of the same name replaces the earlier one. An entry without a stored
        // spelling is written under its key.
        opened.entries_[entry.name] = {entry.storedName.IsEmpty() ? entry.name : entry.storedName, std::move(bytes)};
    }
    return opened;
}

// The result has no path yet, so Save() without an argument fails until Save has been given a
// target once.
MaterialPackage MaterialPackage::NewFrom(const MaterialPackage& sample) {
    MaterialPackage fresh;
    fresh.listName_ = sample.listName_;
    for (const auto& [key, item] : sample.entries_)
        if (!IsPhraseMedium(key)) fresh.entries_[key] = item;
    return fresh;
}

// Parses every line afresh on each call, so there is no cached row to go stale after an edit.
// Numbers count all lines: if the second of three gives neither record nor fault, the rows are
// numbered 1 and 3.
std::vector<PhraseRow> MaterialPackage::Phrases() const {
    std::vector<PhraseRow> rows;
    rows.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        PhraseRow row = ReadRow(static_cast<int>(i) + 1, lines_[i]);
        if (row.record || row.fault != PhraseFault::None) rows.push_back(std::move(row));
    }
    return rows;
}

// A number outside the list gives an empty result here, whereas the editing methods raise an error
// through CheckLineNumber.
std::optional<PhraseRow> MaterialPackage::Phrase(int number) const {
    if (number < 1 || number > static_cast<int>(lines_.size())) return std::nullopt;
    PhraseRow row = ReadRow(number, lines_[static_cast<std::size_t>(number) - 1]);
    if (!row.record && row.fault == PhraseFault::None) return std::nullopt;
    return row;
}

// The editing methods call this before their first change, so a wrong number leaves the package as
// it was.
void MaterialPackage::CheckLineNumber(int number) const {
    if (number < 1 || number > static_cast<int>(lines_.size()))
        Fail("the phrase list has no line " + std::to_string(number) + " (it has " + std::to_string(lines_.size()) +
                 ")",
             "lista fraz nie ma wiersza " + std::to_string(number));
}

int MaterialPackage::AddLine(const AnsiString& line) {
    int set = -1, level = 0;
    const AnsiString bare = StripLineEnd(line);
    // The end of the list is the place for a line whose set or level cannot be read, and for the
    // first line of a set.
    std::size_t at = lines_.size();
    if (SetAndLevel(bare, set, level)) {
        // After the last line of the set and level; else after the last
        // line of the set with a lower level; else before its first line.
        std::optional<std::size_t> same, lower, higher;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            int lineSet = -1, lineLevel = 0;
            if (!SetAndLevel(lines_[i], lineSet, lineLevel) || lineSet != set) continue;
            if (lineLevel == level) same = i;
            else if (lineLevel < level) lower = i;
            else if (!higher) higher = i;
        }
        if (same) at = *same + 1;
        else if (lower) at = *lower + 1;
        else if (higher) at = *higher;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), bare);
    // Lines from this place on have moved down by one, so numbers a caller noted earlier for them
    // no longer fit.
    return static_cast<int>(at) + 1;
}

// A line without a record names no media, and the empty result makes DropUnusedMedia do nothing.
std::vector<AnsiString> MaterialPackage::MediaOfLine(int number) const {
    std::vector<AnsiString> names;
    if (const std::optional<PhraseRow> row = Phrase(number); row && row->record) {
        const PhraseMedia media = MediaOf(*row->record);
        names = media.pictures;
        names.insert(names.end(), media.sounds.begin(), media.sounds.end());
    }
    return names;
}

void MaterialPackage::ReplaceLine(int number, const AnsiString& line) {
    CheckLineNumber(number);
    // Has to be collected before the line is overwritten. The clean-up afterwards reads the new
    // text, so media that both versions name are kept.
    const std::vector<AnsiString> before = MediaOfLine(number);
    lines_[static_cast<std::size_t>(number) - 1] = StripLineEnd(line);
    DropUnusedMedia(before);
}

int MaterialPackage::DuplicateLine(int number) {
    CheckLineNumber(number);
    const auto at = static_cast<std::ptrdiff_t>(number);
    lines_.insert(lines_.begin() + at, lines_[static_cast<std::size_t>(number) - 1]);
    return number + 1;
}

void MaterialPackage::RemoveLine(int number) {
    CheckLineNumber(number);
    // Taken while the line still exists; after the erase its number belongs to the next line.
    const std::vector<AnsiString> before = MediaOfLine(number);
    lines_.erase(lines_.begin() + number - 1);
    DropUnusedMedia(before);
}

void MaterialPackage::DropUnusedMedia(const std::vector<AnsiString>& candidates) {
    if (candidates.empty()) return;
    // All remaining phrases are gathered before anything is erased, because several phrases may
    // share a picture or a sound. Names are lowered to compare as the keys of entries_ do.
    std::set<AnsiString> used;
    for (const PhraseRow& row : Phrases()) {
        if (!row.record) continue;
        const PhraseMedia media = MediaOf(*row.record);
        for (const AnsiString& name : media.pictures) used.insert(name.LowerCase());
        for (const AnsiString& name : media.sounds) used.insert(name.LowerCase());
    }
    // Only names from the changed line are candidates, so an entry that no phrase ever named is
    // left alone. Erasing a name the package lacks does nothing.
    for (const AnsiString& name : candidates)
        if (!used.contains(name.LowerCase())) entries_.erase(name.LowerCase());
}

bool MaterialPackage::HasEntry(const AnsiString& name) const { return entries_.contains(name.LowerCase()); }

// The pointer leads into the map. It survives changes to other entries, but not the removal of
// this one, and PutEntry under the same name changes what it points to.
const std::vector<std::uint8_t>* MaterialPackage::Entry(const AnsiString& name) const {
    const auto found = entries_.find(name.LowerCase());
    return found == entries_.end() ? nullptr : &found->second.bytes;
}

// A name that differs only in case replaces the entry, its stored spelling included.
void MaterialPackage::PutEntry(const AnsiString& name, std::vector<std::uint8_t> bytes) {
    entries_[name.LowerCase()] = {name, std::move(bytes)};
}

PhraseMedia MaterialPackage::MissingMedia(const SngQuest& phrase) const {
    PhraseMedia missing;
    const PhraseMedia media = MediaOf(phrase);
    for (const AnsiString& name : media.pictures)
        if (!HasEntry(name)) missing.pictures.push_back(name);
    // The phrase's sounds are there when the module finds one for each of
    // its two uses: the prompt and the whole phrase.
    const bool promptElsewhere = MissesOnlyLastWord(phrase);
    const bool wholeThere = HasEntry(media.sounds.front());
    // When the prompt shares the phrase folder, the whole-phrase sound serves both uses. When only
    // the last word is missing, the prompt has its own folder and the whole-phrase sound does not
    // count for it.
    bool promptThere = !promptElsewhere && wholeThere;
    for (std::size_t i = 1; i < media.sounds.size() && !promptThere; ++i) promptThere = HasEntry(media.sounds[i]);
    if (!wholeThere) missing.sounds.push_back(media.sounds.front());
    // Of the possible prompts the shortest, without the last word, is the one reported. With no
    // sounds at all, both the whole phrase and this prompt are listed.
    if (!promptThere) missing.sounds.push_back(media.sounds.back());
    return missing;
}

// Pictures are tried in key order, and one without a readable header passes the search on to the
// next.
int MaterialPackage::PictureSide(int fallback) const {
    for (const auto& [key, item] : entries_) {
        if (!key.starts_with(kPictureFolder)) continue;
        // The frame header of a baseline or progressive JPEG: FF C0..C2, then
        // length, precision, height and width.
        const std::vector<std::uint8_t>& b = item.bytes;
        // Starts after the two bytes of the JPEG start marker. The bound keeps b[i + 8], the last
        // byte read, inside the data even for a tiny or empty entry.
        for (std::size_t i = 2; i + 9 < b.size(); ++i) {
            if (b[i] != 0xFF || b[i + 1] < 0xC0 || b[i + 1] > 0xC2) continue;
            // Big-endian, high byte first: 01 2C gives 256 + 44 = 300.
            const int width = b[i + 7] << 8 | b[i + 8];
            if (width > 0) return width;
        }
    }
    return fallback;
}

std::vector<std::uint8_t> MaterialPackage::Bytes() const {
    std::vector<PackageItem> items;
    items.reserve(entries_.size() + 1);
    AnsiString list;
    // The last line gets its CR LF too, which SplitLines takes back without adding a line.
    for (const AnsiString& line : lines_) list += line + "\r\n";
    items.push_back({listName_, std::vector<std::uint8_t>(list.begin(), list.end()), PackageTypeForName(listName_)});
    for (const auto& [key, item] : entries_) items.push_back({item.name, item.bytes, PackageTypeForName(item.name)});
    // The reader sorts its directory; written in its order, the file reads the same in any tool.
    std::sort(items.begin(), items.end(), [](const PackageItem& a, const PackageItem& b) {
        return cp1250::CompareOrdinal(a.name.LowerCase(), b.name.LowerCase()) < 0;
    });
    try {
        return BuildPackage(items);
    } catch (const Exception& e) {
        // Turns the writer's exception into the type callers of this class expect, with a text for
        // the user.
        Fail("the package cannot be written: " + e.Message.ToUtf8(),
             "nie można zapisać pakietu: za dużo wpisów albo danych (" + e.Message.ToUtf8() + ")");
    }
}

void MaterialPackage::Save(const fs::path& target) {
    if (target.empty()) Fail("no file to write the package to", "nie podano pliku pakietu");
    // Refused before any folder or file is made.
    if (IsInstalledPlace(target))
        Fail(Utf8(target) + " is below /usr, where the installed program lives: give a place of your own",
             Utf8(target) + " leży w /usr, w folderze zainstalowanego programu: wybierz własne miejsce");
    // Built before the disk is touched, so a package that cannot be built leaves the target alone.
    const std::vector<std::uint8_t> bytes = Bytes();
    // Made absolute first, since a bare file name has no parent folder to put the temporary file
    // in.
    const fs::path folder = fs::absolute(target).parent_path();
    std::error_code error;
    // A failure is not reported here; mkstemp then fails in the missing folder and gives the
    // reason.
    fs::create_directories(folder, error);
    const std::string cannot = "cannot write " + Utf8(target) + ": ";
    const std::string cannotPolish = "nie można zapisać " + Utf8(target) + ": ";
    // In the target's own folder, because rename cannot cross file systems. mkstemp replaces the
    // six X with a unique ending.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) Fail(cannot + std::strerror(errno), cannotPolish + std::strerror(errno));
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp makes the file readable by its owner alone. This gives it the rights of an ordinary
    // new file, for example 0644 with a mask of 022.
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; written && done < bytes.size();) {
        // write may take fewer bytes than asked, so the loop goes on from done. An interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    const int why = errno;
    written = written && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write; otherwise the descriptor
    // would leak.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        const int reason = written ? errno : why;
        ::unlink(temporary.c_str());
        Fail(cannot + std::strerror(reason), cannotPolish + std::strerror(reason));
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Reached only after the rename, so a failed save leaves the package's path unchanged.
    path_ = target;
}

fs::path UserPackagesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative value is ignored, as the XDG rules ask. Without a usable HOME either, the
    // temporary folder serves.
    if (data && *data == '/') base = data;
    else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
    else base = fs::temp_directory_path();
    return base / "tbz-host" / "packages";
}

// The name must have passed PackageNameProblem: a slash in it would lead out of the packages
// folder.
fs::path UserPackagePath(const std::string& name) { return UserPackagesFolder() / name / kw::kPackageFileName; }

std::optional<NameProblem> PackageNameProblem(const std::string& name) {
    std::size_t characters = 0;
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes: "żaba" has five bytes
    // and counts as 4.
    for (const unsigned char c : name) characters += (c & 0xC0) != 0x80 ? 1 : 0;
    // Also catches the empty name, which the front() and back() calls below depend on.
    if (name.find_first_not_of(" \t") == std::string::npos) return NameProblem{"podaj nazwę pakietu", "give the package a name"};
    if (characters > kMaxPackageName)
        return NameProblem{"nazwa ma więcej niż " + std::to_string(kMaxPackageName) + " znaków",
                           "the name is longer than " + std::to_string(kMaxPackageName) + " characters"};
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return NameProblem{"nazwa zawiera znak sterujący", "the name holds a control character"};
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return NameProblem{"nazwa nie może zawierać ukośnika", "the name may not hold a slash"};
    // A character that Windows-1250 lacks does not survive the way there and back, so the texts
    // differ.
    if (AnsiString::FromUtf8(name).ToUtf8() != name)
        return NameProblem{"nazwa zawiera znak spoza polskiego alfabetu (Windows-1250)",
                           "the name holds a character Windows-1250 cannot write"};
    if (name.front() == '.') return NameProblem{"nazwa nie może zaczynać się kropką", "the name may not begin with a dot"};
    if (name.front() == ' ' || name.back() == ' ')
        return NameProblem{"nazwa nie może zaczynać się ani kończyć spacją", "the name may not begin or end with a space"};
    return std::nullopt;
}

std::vector<std::string> UserPackageNames() {
    std::vector<std::string> names;
    std::error_code error;
    // A packages folder that does not exist yet sets error, and the list is simply empty. An error
    // on the way ends the loop with the names found so far.
    for (fs::directory_iterator it(UserPackagesFolder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Kept apart from error, so that one unreadable folder does not end the listing.
        std::error_code ignored;
        if (!PackageNameProblem(name) && fs::is_regular_file(it->path() / kw::kPackageFileName, ignored))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsInstalledPlace(const fs::path& path) {
    std::error_code error;
    // Follows symbolic links in the part of the path that exists, so a link into /usr is
    // recognised, and a target not yet created is accepted too.
    const fs::path real = fs::weakly_canonical(fs::absolute(path), error);
    const std::string text = (error ? fs::absolute(path) : real).lexically_normal().string();
    // The slash in the prefix keeps a neighbour such as /usrdata from matching.
    return text == "/usr" || text.starts_with("/usr/");
}

}  // namespace authoring
