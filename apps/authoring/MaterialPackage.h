#pragma once
// A resource package opened for editing: its phrase list as lines, every
// entry's bytes, and the changes a therapist makes to them, written back as
// a package the module reads unchanged.
//
// - Lines are kept as written (Windows-1250, without their line ends); a
//   new phrase goes where the lines of its set and level stand, so that a
//   level's phrases stay together as the module expects.
// - A phrase's media are the entries the module looks up for it: its
//   pictures (pic\<answer>.jpg) and its sounds (wav\kwelp\, wav\kweln\).
//   Removing or changing a phrase removes the media no remaining phrase
//   names; the window's own resources (std\, the feedback tones) are never
//   touched.
// - Save writes a temporary file beside the target, flushes it to the disk
//   and renames it over the target, so a package is never half written; it
//   refuses any place below /usr (the installed program's folder).
// Raises AuthoringError for a package that cannot be read or written.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Material.h"
#include "text/AnsiString.h"

namespace authoring {

// One line of the phrase list as the module reads it.
struct PhraseRow {
    int line = 0;                    // 1-based number in the phrase list
    AnsiString text;                 // as written, without its line end
    std::optional<SngQuest> record;  // the module's record; empty when it passes the line over
    PhraseFault fault = PhraseFault::None;  // why it passes it over (None: a phrase line it skips silently)
};

// The entries the module looks up for one phrase: its pictures (unless it
// shows none) and the sounds it may play.
struct PhraseMedia {
    std::vector<AnsiString> pictures;
    std::vector<AnsiString> sounds;
};
PhraseMedia MediaOf(const SngQuest& phrase);

class MaterialPackage {
public:
    // Reads the whole package.
    static MaterialPackage Open(const std::filesystem::path& path);
    // A package with the window resources of `sample` (every entry that is
    // not a phrase's medium nor the phrase list) and an empty phrase list.
    static MaterialPackage NewFrom(const MaterialPackage& sample);

    const std::filesystem::path& Path() const { return path_; }

    // ---- the phrase list --------------------------------------------------
    const std::vector<AnsiString>& Lines() const { return lines_; }
    // Every line the module reads as a phrase line, in list order: those it
    // makes a record of and those it passes over as bad lines.
    std::vector<PhraseRow> Phrases() const;
    // The row of line `number` (1-based); empty when it is no phrase line.
    std::optional<PhraseRow> Phrase(int number) const;
    // Inserts the line after the last line of its set and level (or where
    // its level falls among its set's), at the end when its set has none;
    // the number it got.
    int AddLine(const AnsiString& line);
    // Line `number` becomes `line` (and stays where it is).
    void ReplaceLine(int number, const AnsiString& line);
    // A copy of line `number` right after it; the copy's number.
    int DuplicateLine(int number);
    // Removes line `number` and the media no other line names.
    void RemoveLine(int number);

    // ---- entries ----------------------------------------------------------
    bool HasEntry(const AnsiString& name) const;
    // The entry's bytes, null when there is none.
    const std::vector<std::uint8_t>* Entry(const AnsiString& name) const;
    void PutEntry(const AnsiString& name, std::vector<std::uint8_t> bytes);
    std::size_t EntryCount() const { return entries_.size(); }
    // The media of `phrase` the package lacks.
    PhraseMedia MissingMedia(const SngQuest& phrase) const;
    // Side of the package's answer pictures: the first picture's width, or
    // `fallback` when it has none.
    int PictureSide(int fallback) const;

    // ---- writing ----------------------------------------------------------
    // The package as bytes: the phrase list (CR LF) and every entry, by name.
    std::vector<std::uint8_t> Bytes() const;
    // Written atomically to `path` (its folder made when missing); the
    // package's path becomes `path`.
    void Save(const std::filesystem::path& path);
    void Save() { Save(path_); }

private:
    struct Item {
        AnsiString name;  // as stored
        std::vector<std::uint8_t> bytes;
    };
    void CheckLineNumber(int number) const;
    // Media of the removed phrases that no line names any more go.
    void DropUnusedMedia(const std::vector<AnsiString>& candidates);
    std::vector<AnsiString> MediaOfLine(int number) const;

    std::filesystem::path path_;
    AnsiString listName_;  // the phrase list's entry name as stored
    std::vector<AnsiString> lines_;
    std::map<AnsiString, Item> entries_;  // by lower-cased name, the phrase list not among them
};

// Where a therapist's package of that name lives:
// $XDG_DATA_HOME/tbz-host/packages/NAME/tbz_Kwelmor.dat (~/.local/share/...).
std::filesystem::path UserPackagePath(const std::string& name);
// The folder that holds them all: $XDG_DATA_HOME/tbz-host/packages.
std::filesystem::path UserPackagesFolder();
// What is wrong with a package's name (UTF-8) as the name of its folder:
// empty, longer than kMaxPackageName characters, a control character, a
// slash, a character the module's Windows-1250 cannot pass on, or a name
// that begins with a dot (".", "..", a hidden folder) or a space, in
// Polish and English; empty for a name that may be used.
inline constexpr std::size_t kMaxPackageName = 60;
struct NameProblem {
    std::string polish;
    std::string english;
};
std::optional<NameProblem> PackageNameProblem(const std::string& name);
// The names of the therapist's packages: the folders of UserPackagesFolder()
// that hold a package and have a usable name, in the order of their names.
std::vector<std::string> UserPackageNames();
// Whether writing to `path` is refused: anything below /usr.
bool IsInstalledPlace(const std::filesystem::path& path);

}  // namespace authoring
