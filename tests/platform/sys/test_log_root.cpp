// Where a program's logs go: beside it while its folder can be written,
// otherwise under the user's state folder; the folders of the cases are made
// for each test, and asked as an ordinary user would ask them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "common/ScopedVariable.h"
#include "common/ScratchFolder.h"
#include "sys/LogRoot.h"

namespace {

namespace fs = std::filesystem;

// LogsBesideProgram as a user without special rights sees it: root may write
// anywhere, so a test run as root asks in a child process that has become
// "nobody".
bool BesideForAnOrdinaryUser(const fs::path& folder) {
    if (::geteuid() != 0) return LogsBesideProgram(folder.string());
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(LogsBesideProgram(folder.string()) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become an ordinary user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct FolderCase {
    const char* name;
    fs::perms programFolder;               // the program folder's permissions
    std::optional<fs::perms> logFolder;    // its Log folder's, when it has one
    bool beside;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

const fs::perms kOpen = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
const fs::perms kEveryone = fs::perms::all;

// A scratch folder for the program folders of the cases.
class LogRootTest : public ::testing::Test {
protected:
    ScratchFolder scratch_{"kw_log_root"};
};

class LogPlaceTest : public LogRootTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(LogPlaceTest, ProgramFolderThatCanBeWrittenKeepsTheLog) {
    const FolderCase& c = GetParam();
    const fs::path program = scratch_.Dir() / "program";
    fs::create_directories(program);
    if (c.logFolder) {
        fs::create_directory(program / "Log");
        fs::permissions(program / "Log", *c.logFolder);
    }
    fs::permissions(program, c.programFolder);
    // The folders are the asking user's own, as a build tree is its developer's.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(program.c_str(), 65534, 65534), 0);
        if (c.logFolder) {
            ASSERT_EQ(::chown((program / "Log").c_str(), 65534, 65534), 0);
        }
    }
    EXPECT_EQ(BesideForAnOrdinaryUser(program), c.beside);
    fs::permissions(program, kOpen);  // so that the fixture can remove it
}

const FolderCase kFolderCases[] = {
    {"WritableFolder", kOpen, std::nullopt, true},
    {"WritableFolderWithItsLogFolder", kOpen, kOpen, true},
    {"ReadOnlyFolder", kReadOnly, std::nullopt, false},
    {"WritableFolderWithAReadOnlyLogFolder", kOpen, kReadOnly, false},
    {"ReadOnlyFolderWithALogFolderEveryoneMayWrite", kReadOnly, kEveryone, true},
};
INSTANTIATE_TEST_SUITE_P(Folders, LogPlaceTest, ::testing::ValuesIn(kFolderCases),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(LogRootTest, EverythingBelowUsrIsTheSystemsAndAMissingFolderKeepsTheLogBesideIt) {
    EXPECT_FALSE(LogsBesideProgram("/usr/lib/"));  // also for root
    const fs::path link = scratch_.Dir() / "installed";
    fs::create_directory_symlink("/usr/lib", link);
    EXPECT_FALSE(LogsBesideProgram(link.string()));  // the folder a link leads to counts
    EXPECT_TRUE(LogsBesideProgram((scratch_.Dir() / "missing").string()));
    EXPECT_TRUE(LogsBesideProgram("/dev/null/"));
}

TEST_F(LogRootTest, StateFolderFollowsTheXdgRules) {
    const ScopedVariable home("HOME", "/home/terapeuta");
    {
        const ScopedVariable state("XDG_STATE_HOME", "/var/tmp/stan");
        EXPECT_EQ(UserStateFolder(), "/var/tmp/stan/");
    }
    {
        const ScopedVariable state("XDG_STATE_HOME", "stan");  // relative: ignored
        EXPECT_EQ(UserStateFolder(), "/home/terapeuta/.local/state/");
    }
    const ScopedVariable state("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(UserStateFolder(), "/home/terapeuta/.local/state/");
    EXPECT_EQ(LogRoot("/usr/lib/tbz-host/", "tbz-host"), "/home/terapeuta/.local/state/tbz-host/Log/");
    EXPECT_EQ(LogRoot(scratch_.Dir().string(), "tbz-host"), scratch_.Dir().string() + "/Log/");
}

}  // namespace
