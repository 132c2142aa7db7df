/*
 * Chooses the folder for a program's logs and creates folders below the user's state folder.
 * LogRoot asks LogsBesideProgram first, which rejects a folder under /usr before it tests write
 * access, and falls back to UserStateFolder. The environment and the file system are read anew on
 * each call, so nothing is cached between the choice and ForceStateFolder.
 */
#include "sys/LogRoot.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "sys/SysUtils.h"

namespace fs = std::filesystem;

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

// Links and ".." are resolved first, and whole path components are compared, so /usr/bin counts
// but /usrdata does not. If resolving fails, the path is judged as given.
bool BelowUsr(const fs::path& folder) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(folder, ec);
    const fs::path& checked = ec ? folder : real;
    auto part = checked.begin();
    return part != checked.end() && *part == "/" && ++part != checked.end() && *part == "usr";
}

}  // namespace

AnsiString UserStateFolder() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return IncludeTrailingPathDelimiter(AnsiString::FromUtf8(state));
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return IncludeTrailingPathDelimiter(AnsiString::FromUtf8(home)) + ".local/state/";
}

bool LogsBesideProgram(const AnsiString& programFolder) {
    const fs::path folder(programFolder.ToUtf8());
    if (BelowUsr(folder)) return false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return true;
    // An existing log folder decides for itself; without one the program's
    // folder must take a new one.
    const fs::path logs = folder / "Log";
    const fs::path& asked = fs::is_directory(logs, ec) ? logs : folder;
    return ::access(asked.c_str(), W_OK | X_OK) == 0;
}

AnsiString LogRoot(const AnsiString& programFolder, const AnsiString& programName) {
    if (LogsBesideProgram(programFolder)) return IncludeTrailingPathDelimiter(programFolder) + "Log/";
    const AnsiString state = UserStateFolder();
    if (state.empty()) return {};
    return state + programName + "/Log/";
}

bool ForceStateFolder(const AnsiString& folder) {
    const AnsiString state = UserStateFolder();
    if (state.empty()) return false;
    const fs::path base = fs::path(state.ToUtf8()).parent_path();  // without the final separator
    std::error_code ec;
    if (!fs::exists(base, ec)) {
        // Only the last folder gets mode 0700; its parents are made with default permissions. The
        // result is left to ForceDirectories, which checks that the folder exists.
        fs::create_directories(base.parent_path(), ec);
        ::mkdir(base.c_str(), 0700);
    }
    return ForceDirectories(folder);
}
