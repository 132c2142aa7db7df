/*
 * Runs the log functions against a scratch host folder and a virtual clock, so that file names,
 * time stamps and file ages can be checked as exact values. The fixture redirects both before each
 * test and puts them back afterwards. WriteLog does not create its folder, so the writing tests
 * call PrepareLogFolder first and then compare the raw bytes of the day's file. The purge tests
 * give files chosen write times, run PurgeOldLogs and look at what is left on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ScopedVariable.h"
#include "data/Parlist.h"
#include "log/Log.h"
#include "sys/SysUtils.h"

namespace {

namespace fs = std::filesystem;

// The folder name keeps the whole string, but the part after the underscore is cut out of the
// logged text.
const AnsiString kSource = "tbz_Kwelmor";

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal clears what an earlier process with the same id may have left.
        host_ = fs::temp_directory_path() / ("kw_log_" + std::to_string(::getpid()));
        fs::remove_all(host_);
        fs::create_directories(host_);
        SetHostFolderOverride(host_.string());
        // The clock stands still until a test calls Advance, so the lines written before that
        // carry 10:20:30.
        kwclock::SetVirtual(EncodeDate(2024, 5, 17) + EncodeTime(10, 20, 30, 0));
    }
    void TearDown() override {
        kwclock::SetReal();
        SetHostFolderOverride("");
        std::error_code ec;
        fs::remove_all(host_, ec);
    }
    fs::path Folder() const { return host_ / "Log" / "tbz_Kwelmor"; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Folder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A log file whose last write is `daysBefore` days before today plus `time`.
    AnsiString OldFile(const std::string& name, int daysBefore, TDateTime time) const {
        const AnsiString path = (Folder() / name).string();
        // The unnamed stream is closed at the end of this statement; were it still open, its flush
        // would overwrite the write time set next.
        std::ofstream(path.c_str()) << "x\r\n";
        EXPECT_TRUE(SetFileLastWrite(path, Date() - daysBefore + time));
        return path;
    }
    fs::path host_;
};

TEST_F(LogTest, FolderAndFileNamesComeFromHostFolderAndShortDate) {
    EXPECT_EQ(HostFolder(), host_.string() + "/");
    EXPECT_EQ(LogFolder(kSource), host_.string() + "/Log/tbz_Kwelmor");
    EXPECT_EQ(TodayLogFile(kSource), host_.string() + "/Log/tbz_Kwelmor/2024-05-17.log");
    EXPECT_FALSE(fs::exists(host_ / "Log"));
    PrepareLogFolder(kSource);
    EXPECT_TRUE(fs::is_directory(Folder()));
    PrepareLogFolder(kSource);  // again: nothing changes, nothing fails
    EXPECT_TRUE(fs::is_directory(Folder()));
}

TEST_F(LogTest, ParameterListIsLoggedWithJoinedPairsAfterTheTime) {
    PrepareLogFolder(kSource);
    LPAR list;
    AddParam(list, "KwelmorEPoziom", "3");
    AddParam(list, "KwelmorCkPoziom", "1");
    AnsiString text;
    FormatParams(list, text);
    ASSERT_EQ(text, "KwelmorCkPoziom=1; KwelmorEPoziom=3; ");
    WriteLog(kSource, "Ustawienia: " + text);
    // Cutting Kwelmor leaves "CkPoziom=1; EPoziom=3; ", then each "; " shrinks to ";". The blank
    // after "Ustawienia:" stays because no semicolon precedes it.
    EXPECT_EQ(Read("2024-05-17.log"), "10:20:30 > Ustawienia: CkPoziom=1;EPoziom=3;\r\n");
}

TEST_F(LogTest, ModuleCodeIsRemovedInAnyLetterCase) {
    PrepareLogFolder(kSource);
    WriteLog(kSource, "KwelmorCkPoziom kWeLmOrEPoziom KWELMOR kwelmo");
    kwclock::Advance(61000);
    WriteLog(kSource, "a;  b");  // one pass: the second blank stays
    EXPECT_EQ(Read("2024-05-17.log"),
              "10:20:30 > CkPoziom EPoziom  kwelmo\r\n"
              "10:21:31 > a; b\r\n");
}

TEST_F(LogTest, PolishModuleCodeIsMatchedByTheCodePageCasing) {
    const AnsiString source = "tbz_Żółw"_a;
    // Folding only ASCII letters would leave Ó and Ł unequal to ó and ł, and the code would not be
    // found.
    EXPECT_EQ(CleanLogText(source, "żÓŁWCkPoziom=1; ŻółwX"_a), "CkPoziom=1;X");
    EXPECT_EQ(CleanLogText("tbz", "a; b"), "a;b");  // no module code: nothing else removed
}

TEST_F(LogTest, TextBytesAreWrittenUnchangedAndInnerLinesEndInCrLf) {
    PrepareLogFolder(kSource);
    const AnsiString polish = "Właściwości: Zestaw=0;"_a;
    WriteLog(kSource, polish);
    // A lone \n gains its \r while an existing \r\n is not doubled, and the whole call gets one
    // time stamp.
    WriteLog(kSource, "first\nsecond\r\nthird");
    EXPECT_EQ(Read("2024-05-17.log"),
              "10:20:30 > " + polish + "\r\n10:20:30 > first\r\nsecond\r\nthird\r\n");
}

TEST_F(LogTest, EachDayGetsItsOwnFile) {
    PrepareLogFolder(kSource);
    WriteLog(kSource, "one");
    // 10:20:30 plus 14 hours is 00:20:30 on the 18th: the file is picked at each write, not when
    // the folder is prepared.
    kwclock::Advance(14 * 3600 * 1000.0);  // past midnight
    WriteLog(kSource, "two");
    EXPECT_EQ(Read("2024-05-17.log"), "10:20:30 > one\r\n");
    EXPECT_EQ(Read("2024-05-18.log"), "00:20:30 > two\r\n");
}

TEST_F(LogTest, MissingLogFolderDropsTheLineSilently) {
    PrepareLogFolder(kSource);
    fs::remove_all(host_ / "Log");
    WriteLog(kSource, "lost");
    EXPECT_FALSE(fs::exists(host_ / "Log"));
}

TEST_F(LogTest, FileThatCannotBeOpenedDropsTheLine) {
    PrepareLogFolder(kSource);
    const AnsiString saved = ShortDateFormat;
    // The quotes make the slashes literal instead of the date separator, so the name becomes
    // 2024/05/17.log under the log folder. The format is a global, hence the restore right after
    // the write.
    ShortDateFormat = "yyyy'/'mm'/'dd";  // a date that names folders that do not exist
    WriteLog(kSource, "lost");
    ShortDateFormat = saved;
    EXPECT_TRUE(fs::is_empty(Folder()));
    WriteLog(kSource, "kept");  // and the log goes on working
    EXPECT_EQ(Read("2024-05-17.log"), "10:20:30 > kept\r\n");
}

TEST_F(LogTest, PurgeDeletesFilesOlderThan92Days) {
    PrepareLogFolder(kSource);
    const AnsiString midnight93 = OldFile("a.log", 93, EncodeTime(0, 0, 0, 0));
    const AnsiString noon93 = OldFile("b.log", 93, EncodeTime(12, 0, 0, 0));
    // One second parts this file from e.log, and both are more than 92 times 24 hours old at
    // 10:20:30. The limit therefore counts calendar days: 14 February goes, 15 February stays.
    const AnsiString late93 = OldFile("c.log", 93, EncodeTime(23, 59, 59, 0));
    // Neither the upper-case extension nor the missing write permission may save a file.
    const AnsiString readOnly93 = OldFile("d.LOG", 93, EncodeTime(8, 0, 0, 0));
    fs::permissions(readOnly93.c_str(), fs::perms::owner_read);
    const AnsiString midnight92 = OldFile("e.log", 92, EncodeTime(0, 0, 0, 0));
    const AnsiString noon92 = OldFile("f.log", 92, EncodeTime(12, 0, 0, 0));
    const AnsiString fresh = OldFile("2024-05-17.log", 0, EncodeTime(9, 0, 0, 0));
    PurgeOldLogs(kSource);
    for (const AnsiString& gone : {midnight93, noon93, late93, readOnly93})
        EXPECT_FALSE(fs::exists(gone.c_str())) << gone;
    for (const AnsiString& kept : {midnight92, noon92, fresh})
        EXPECT_TRUE(fs::exists(kept.c_str())) << kept;
}

TEST_F(LogTest, PurgeLeavesHiddenFilesFoldersOtherNamesAndOtherSources) {
    PrepareLogFolder(kSource);
    PrepareLogFolder("tbz_Inne");
    // OldFile writes only into this source's folder, so the other source's file gets its age by
    // hand.
    const TDateTime old = Date() - 400;
    const AnsiString hidden = OldFile(".old.log", 400, 0.0);
    const AnsiString text = OldFile("old.txt", 400, 0.0);
    fs::create_directory(Folder() / "dir.log");
    ASSERT_TRUE(SetFileLastWrite((Folder() / "dir.log").string(), old));
    const fs::path other = host_ / "Log" / "tbz_Inne" / "old.log";
    std::ofstream(other) << "x";
    ASSERT_TRUE(SetFileLastWrite(other.string(), old));
    PurgeOldLogs(kSource);
    EXPECT_TRUE(fs::exists(hidden.c_str()));
    EXPECT_TRUE(fs::exists(text.c_str()));
    EXPECT_TRUE(fs::is_directory(Folder() / "dir.log"));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(LogTest, PurgeWithoutFolderDoesNothing) {
    PurgeOldLogs(kSource);
    EXPECT_FALSE(fs::exists(host_ / "Log"));
}

// An installed program: the log is made and written under the user's state
// folder, named by the program, and nothing appears beside the program.
TEST_F(LogTest, InstalledProgramLogsUnderTheUsersStateFolder) {
    const fs::path state = host_ / "state";
    const ScopedVariable variable("XDG_STATE_HOME", state.c_str());
    SetHostFolderOverride("/usr/lib/");
    const std::string program = fs::read_symlink("/proc/self/exe").filename().string();
    const fs::path folder = state / program / "Log" / "tbz_Kwelmor";
    EXPECT_EQ(LogFolder(kSource), folder.string());
    PrepareLogFolder(kSource);
    WriteLog(kSource, "Zamknięcie: 1"_a);
    PurgeOldLogs(kSource);
    std::ifstream in(folder / "2024-05-17.log", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "10:20:30 > " + "Zamknięcie: 1"_a + "\r\n");
    // The test did not make this folder, the log code did; mode 0700 keeps other users out of the
    // logs.
    EXPECT_EQ(fs::status(state).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists("/usr/lib/Log"));
}

// No fixture here, since its SetUp would replace the very folder being asked for.
TEST(HostFolder, IsTheFolderOfTheRunningProgram) {
    SetHostFolderOverride("");
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(HostFolder(), exe.parent_path().string() + "/");
}

}  // namespace
