#include <algorithm>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "text/AnsiString.h"
#include "win/WinApi.h"

// Only the program itself is asked for (a null module): the module's paths all
// derive from the host program's folder.
DWORD GetModuleFileNameA(HMODULE, char* buffer, DWORD size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    path[n] = '\0';
    const AnsiString text = AnsiString::FromUtf8(path);
    // As the system call does: truncate to the buffer and report its size.
    const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied == text.size() ? copied : size);
}
