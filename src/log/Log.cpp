#include "log/Log.h"

#include <cstdio>

#include "sys/LogRoot.h"
#include "sys/SysUtils.h"
#include "win/WinApi.h"

namespace {

AnsiString g_hostFolderOverride;

// `text` with every occurrence of `pattern` in `searched` replaced by `to`.
// `searched` is `text` or a copy of it cased byte for byte (the code page's
// casing maps byte to byte), so its positions are positions in `text`.
AnsiString ReplaceFound(const AnsiString& text, const AnsiString& searched, const AnsiString& pattern,
                        const AnsiString& to) {
    if (pattern.empty()) return text;
    AnsiString out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t hit = searched.find(pattern, from);
        if (hit == std::string::npos) break;
        out.append(text, from, hit - from);
        out += to;
        from = hit + pattern.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

// Every physical line of the file ends in CR LF, also those inside a text.
AnsiString WithCrLf(const AnsiString& text) {
    AnsiString out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// The running program's own file (links resolved), not this library's.
AnsiString ProgramPath() {
    char buffer[4096] = {};
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return AnsiString(buffer);
}

}  // namespace

AnsiString CleanLogText(const AnsiString& source, const AnsiString& text) {
    const AnsiString joined = ReplaceFound(text, text, "; ", ";");
    // The module code goes in any letter case.
    return ReplaceFound(joined, joined.UpperCase(), source.SubString(5, source.Length()).UpperCase(), "");
}

AnsiString HostFolder() {
    if (!g_hostFolderOverride.empty()) return g_hostFolderOverride;
    return ExtractFilePath(ProgramPath());
}

void SetHostFolderOverride(const AnsiString& folder) {
    g_hostFolderOverride = folder.empty() ? folder : IncludeTrailingPathDelimiter(folder);
}

AnsiString LogFolder(const AnsiString& source) {
    const AnsiString root = LogRoot(HostFolder(), ExtractFileName(ProgramPath()));
    return root.empty() ? AnsiString() : root + source;
}

AnsiString TodayLogFile(const AnsiString& source) {
    const AnsiString folder = LogFolder(source);
    return folder.empty() ? AnsiString() : folder + "/" + FormatDateTime(ShortDateFormat, Date()) + ".log";
}

void PrepareLogFolder(const AnsiString& source) {
    const AnsiString folder = LogFolder(source);
    if (folder.empty()) return;
    if (!LogsBesideProgram(HostFolder())) {
        ForceStateFolder(folder);
        return;
    }
    // Beside the program one folder at a time, so that a program folder that
    // is missing stays missing.
    const AnsiString logRoot = HostFolder() + "Log";
    if (!DirectoryExists(logRoot)) CreateDir(logRoot);
    if (!DirectoryExists(folder)) CreateDir(folder);
}

void PurgeOldLogs(const AnsiString& source) {
    const TDateTime today = Date();
    const AnsiString folder = LogFolder(source);
    if (folder.empty()) return;
    TSearchRec rec;
    // Ordinary and read-only files only: hidden, system and folder entries are not asked for.
    if (FindFirst(folder + "/*.log", faReadOnly | faArchive, rec) != 0) return;
    do {
        if (rec.Attr & faDirectory) continue;
        const double age = today - rec.Time;
        if (age > 92.0) DeleteFile(folder + "/" + rec.Name);
    } while (FindNext(rec) == 0);
    FindClose(rec);
}

void WriteLog(const AnsiString& source, const AnsiString& text) {
    if (!DirectoryExists(LogFolder(source))) return;
    const AnsiString file = TodayLogFile(source);
    const AnsiString line = TimeToStr(Now()) + " > " + WithCrLf(CleanLogText(source, text)) + "\r\n";
    std::FILE* f = std::fopen(file.ToUtf8().c_str(), "ab");
    if (!f) return;  // a name the file system refuses: the line is lost, the module goes on
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}
