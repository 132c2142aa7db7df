// Any file opened as a package: the reader keeps status 0 and a directory
// sorted by lower-cased name in which every name is found again; no entry
// read gives more bytes than its size or reaches past the end of the file;
// and every read the module makes of an entry (JPEG and bitmap pictures,
// waves played from the sound buffer, text streams) either works or fails the
// way its caller handles, inside its buffers.  Last, the package tool checks
// the package as the module loads it, phrase list and resource report.
#include <cstdint>
#include <cstring>
#include <sstream>

#include "FuzzSupport.h"
#include "PackageCheck.h"
#include "data/ResDatFile.h"
#include "log/Log.h"
#include "sys/Exceptions.h"
#include "vcl/Graphics.h"
#include "win/WinApi.h"

namespace {

// The reads the module makes of one entry.
void ReadEveryWay(RESDATFILE& package, int index)
{
    const FILEENTRY& entry = package.Directory()[static_cast<std::size_t>(index)];
    const std::vector<std::uint8_t> bytes = package.ReadEntry(index);
    Check(static_cast<std::int64_t>(bytes.size()) <= std::max<std::int32_t>(entry.size, 0));
    Check(bytes.empty() || entry.offset + static_cast<std::int64_t>(bytes.size()) <= package.FileSize());
    Check(package.WaveDurationAt(index) >= 0.0L);

    // A text stream by name holds the bytes of the entry the name finds (one
    // of several of that name), or one zero byte when it has none.
    const std::vector<std::uint8_t> named = package.ReadEntry(package.FindEntry(entry.name));
    memistream text(&package, entry.name, false);
    if (named.empty()) {
        Check(text.BufferSize() == 0 || (text.BufferSize() == 1 && text.Buffer()[0] == '\0'));
    } else {
        Check(text.BufferSize() == named.size() && std::memcmp(text.Buffer(), named.data(), named.size()) == 0);
    }

    TPicture picture;
    try {
        Check(package.LoadJpegAt(index, &picture) == 1);
    } catch (const Exception&) {
        // The presentation shows no picture then.
    }
    const int bitmap = package.LoadBitmapAt(index, &picture);
    Check(bitmap == 0 || bitmap == 1);
    package.PlayWaveAt(index, SND_ASYNC);
}

const ScratchFile& Scratch()
{
    static const ScratchFile file("kw_fuzz_package");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    UseDummySound();
    // Refused sounds and pictures are logged; a folder that cannot exist keeps the log out of the run.
    SetHostFolderOverride("/dev/null/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ScratchFile& file = Scratch();
    file.Write(data, size);

    RESDATFILE package(file.Path());
    Check(package.Status() == 0);
    Check(package.FileSize() == static_cast<long>(size));
    const RESDATFILEHDR& directory = package.Directory();
    for (std::size_t i = 0; i < directory.size(); ++i) {
        const AnsiString& name = directory[i].name;
        Check(name == name.LowerCase());
        Check(i == 0 || cp1250::CompareOrdinal(directory[i - 1].name, name) <= 0);
        const int found = package.FindEntry(name.UpperCase());
        Check(found >= 0 && directory[static_cast<std::size_t>(found)].name == name);
        ReadEveryWay(package, static_cast<int>(i));
    }
    // A name the directory lacks: no index, no duration, one empty line.
    const AnsiString absent = "\x01" "absent";
    if (package.FindEntry(absent) < 0) {
        Check(package.WaveDuration(absent) == 0.0L);
        memistream missing(&package, absent, false);
        Check(missing.BufferSize() == 1 && missing.Buffer()[0] == '\0');
    }

    PlaySoundA(nullptr, nullptr, SND_SYNC);

    std::ostringstream out, err;
    const int checked = RunPackageCheck(file.Path(), out, err);
    Check(checked == 0 || (checked == 1 && !err.str().empty()));
    return 0;
}
