#pragma once
// Fixtures for the material tests: phrase lists written here in UTF-8 and
// stored in Windows-1250 in small packages, a scratch folder that also takes
// the log, and the bad lines the loading reports collected.

#include <gtest/gtest.h>

#include "common/Sandbox.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/Material.h"
#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "win/WinApi.h"

namespace mattest {

// The phrase list entry with `utf8` as its text.
inline PackageItem PhraseList(const std::string& utf8) {
    const AnsiString text = AnsiString::FromUtf8(utf8);
    return {kw::kMaterialEntry, std::vector<std::uint8_t>(text.begin(), text.end()), 1};
}

// Any other entry; only its name matters to the material (a sound is an empty wave).
inline PackageItem Entry(const std::string& utf8Name) {
    const AnsiString name = AnsiString::FromUtf8(utf8Name);
    if (!name.LowerCase().ends_with(".wav")) return {name, {0x52, 0x49}, 255};
    const std::vector<std::uint8_t> emptyWave = {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                                 16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0,
                                                 2, 0, 16, 0, 'd', 'a', 't', 'a', 0, 0, 0, 0};
    return {name, emptyWave, 255};
}

inline std::vector<std::string> Utf8(const std::vector<AnsiString>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(t.ToUtf8());
    return out;
}

// What one load produced.
struct Loaded {
    int result = -1;
    QuestSet material;
    NameList sounds;
    NameList pictures;
    std::vector<std::string> describes;  // categories 0..3, records in file order
    std::vector<std::string> messages;   // the bad lines, each the text of one message box
    std::vector<PhraseFault> faults;     // what is wrong with each, in the same order
};

// A scratch folder per test that also holds the log.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { sandbox_.emplace("kw_mat"); dir_ = sandbox_->Dir(); }
    void TearDown() override { sandbox_.reset(); }

    AnsiString PackagePath() const { return (dir_ / "tbz_Kwelmor.dat").string(); }

    AnsiString Write(const std::vector<PackageItem>& items) const {
        WritePackage(PackagePath(), items);
        return PackagePath();
    }

    // `badLine` receives the bad lines besides the collection (a test may make it throw).
    Loaded Load(const std::vector<PackageItem>& items, const BadLineSink& badLine = {}) const {
        RESDATFILE package(Write(items));
        Loaded l;
        l.result = LoadMaterial(package, kw::kMaterialEntry, l.material, l.sounds, l.pictures,
                                [&l, &badLine](const BadLine& bad) {
                                    l.messages.push_back(bad.line.ToUtf8());
                                    l.faults.push_back(bad.fault);
                                    if (badLine) badLine(bad);
                                });
        for (const auto& topic : l.material)
            for (const auto& q : topic) l.describes.push_back(q.Describe().ToUtf8());
        return l;
    }

    Loaded LoadLines(const std::string& utf8, const BadLineSink& badLine = {}) const {
        return Load({PhraseList(utf8)}, badLine);
    }

    // Today's log file, in Windows-1250; empty when nothing was written.
    AnsiString LogText() const {
        std::ifstream in(TodayLogFile(kw::kLogSource).ToUtf8(), std::ios::binary);
        return AnsiString(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::optional<Sandbox> sandbox_;
    std::filesystem::path dir_;
};

}  // namespace mattest
