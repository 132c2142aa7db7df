#include "log/Log.h"

#include <cstdio>

#include "sys/SysUtils.h"
#include "win/WinApi.h"

namespace {

AnsiString g_hostFolderOverride;

// Every occurrence of `pattern` removed, letter case ignored.  The code
// page's casing maps byte to byte, so positions in the upper-cased copy are
// positions in the text.
AnsiString RemoveIgnoringCase(const AnsiString& text, const AnsiString& pattern) {
    if (pattern.empty()) return text;
    const AnsiString upperText = text.UpperCase();
    const AnsiString upperPattern = pattern.UpperCase();
    AnsiString out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t hit = upperText.find(upperPattern, from);
        if (hit == std::string::npos) break;
        out.append(text, from, hit - from);
        from = hit + pattern.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

AnsiString ReplaceAll(const AnsiString& text, const AnsiString& from, const AnsiString& to) {
    AnsiString out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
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

}  // namespace

AnsiString CleanLogText(const AnsiString& source, const AnsiString& text) {
    const AnsiString joined = ReplaceAll(text, "; ", ";");
    return RemoveIgnoringCase(joined, source.SubString(5, source.Length()));
}

AnsiString HostFolder() {
    if (!g_hostFolderOverride.empty()) return g_hostFolderOverride;
    char buffer[4096] = {};
    GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    return ExtractFilePath(AnsiString(buffer));
}

void SetHostFolderOverride(const AnsiString& folder) {
    g_hostFolderOverride = folder.empty() ? folder : IncludeTrailingPathDelimiter(folder);
}

AnsiString LogFolder(const AnsiString& source) { return HostFolder() + "Log/" + source; }

AnsiString TodayLogFile(const AnsiString& source) {
    return LogFolder(source) + "/" + FormatDateTime(ShortDateFormat, Date()) + ".log";
}

void PrepareLogFolder(const AnsiString& source) {
    const AnsiString logRoot = HostFolder() + "Log";
    if (!DirectoryExists(logRoot)) CreateDir(logRoot);
    const AnsiString folder = LogFolder(source);
    if (!DirectoryExists(folder)) CreateDir(folder);
}

void PurgeOldLogs(const AnsiString& source) {
    const TDateTime today = Date();
    TSearchRec rec;
    // Ordinary and read-only files only: hidden, system and folder entries are not asked for.
    if (FindFirst(LogFolder(source) + "/*.log", faReadOnly | faArchive, rec) != 0) return;
    do {
        if (rec.Attr & faDirectory) continue;
        const double age = today - rec.Time;
        if (age > 92.0) DeleteFile(LogFolder(source) + "/" + rec.Name);
    } while (FindNext(rec) == 0);
    FindClose(rec);
}

void WriteLog(const AnsiString& source, const AnsiString& text) {
    const AnsiString file = TodayLogFile(source);
    const AnsiString line = TimeToStr(Now()) + " > " + WithCrLf(CleanLogText(source, text)) + "\r\n";
    if (!DirectoryExists(LogFolder(source))) return;
    std::FILE* f = std::fopen(file.ToUtf8().c_str(), "ab");
    if (!f) return;  // a name the file system refuses: the line is lost, the module goes on
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}
