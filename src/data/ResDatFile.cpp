#include "data/ResDatFile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <streambuf>
#include <string_view>

#include "data/ModuleCode.h"
#include "data/PackageWriter.h"
#include "log/Log.h"
#include "sys/Exceptions.h"
#include "sys/SysUtils.h"
#include "vcl/Graphics.h"
#include "win/SoundDecoder.h"
#include "win/WinApi.h"

namespace {

std::int32_t ReadInt32(const std::uint8_t* p)
{
    const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(v);
}

// Where a directory fault lies: the bytes read end either at the window or at
// the end of a shorter file.
AnsiString LimitName(long bytesRead)
{
    return bytesRead >= kResDirectoryWindow ? AnsiString("the 256 KiB directory window")
                                            : AnsiString("the end of the file");
}

// Paths are Windows-1250 text like every other; the file system speaks UTF-8.
std::FILE* OpenForReading(const AnsiString& path)
{
    return std::fopen(path.ToUtf8().c_str(), "rb");
}

// A read-only character stream over a buffer it does not own.
class BufferStreamBuf : public std::streambuf {
public:
    BufferStreamBuf(char* data, std::size_t size) { setg(data, data, data + size); }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        off_type base = 0;
        if (dir == std::ios_base::cur) base = gptr() - eback();
        else if (dir == std::ios_base::end) base = egptr() - eback();
        const off_type target = base + off;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

class BufferIStream : public std::istream {
public:
    BufferIStream(char* data, std::size_t size) : std::istream(nullptr), buf_(data, size) { rdbuf(&buf_); }

private:
    BufferStreamBuf buf_;
};

}  // namespace

RESDATFILE::RESDATFILE(const AnsiString& path) : path_(path)
{
    // A folder is not a package, although the C library would open it.
    if (!FileExists(path)) return;
    file_ = OpenForReading(path);
    if (file_ == nullptr) return;
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        const long end = std::ftell(file_);
        fileSize_ = end > 0 ? end : 0;
    }
    status_ = 0;
    ReadDirectory();
    sound_ = std::make_unique<TMemoryStream>();
}

RESDATFILE::~RESDATFILE()
{
    if (file_ != nullptr) std::fclose(file_);
}

void RESDATFILE::ReadDirectory()
{
    // The window, or the whole file when it is shorter: the same bytes either way.
    const long window = fileSize_ > 0 ? std::min<long>(kResDirectoryWindow, fileSize_) : kResDirectoryWindow;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(window));
    long bytesRead = 0;
    if (std::fseek(file_, 0, SEEK_SET) == 0)
        bytesRead = static_cast<long>(std::fread(buffer.data(), 1, buffer.size(), file_));

    if (bytesRead < 4) {
        directoryProblem_ = "the entry count does not fit in the file";
        return;
    }
    const std::int32_t count = ReadInt32(buffer.data());
    if (count < 0) {
        directoryProblem_ = "negative entry count " + std::to_string(count);
        return;
    }

    long pos = 4;
    for (std::int32_t i = 0; i < count; ++i) {
        // Named only for a problem: a package has thousands of entries.
        auto where = [&] { return "entry " + std::to_string(i + 1) + " of " + std::to_string(count); };
        if (pos + 4 >= bytesRead) {
            directoryProblem_ = where() + " runs past " + LimitName(bytesRead);
            break;
        }
        const char* nameStart = reinterpret_cast<const char*>(buffer.data() + pos + 4);
        const void* terminator = std::memchr(nameStart, 0, static_cast<std::size_t>(bytesRead - pos - 4));
        if (terminator == nullptr) {
            directoryProblem_ = where() + ": name runs past " + LimitName(bytesRead);
            break;
        }
        const long nameLength = static_cast<const char*>(terminator) - nameStart;
        if (pos + nameLength + kResEntryOverhead > bytesRead) {
            directoryProblem_ = where() + ": offset, size and type run past " + LimitName(bytesRead);
            break;
        }
        const std::uint8_t* fields = buffer.data() + pos + 5 + nameLength;
        FILEENTRY entry;
        entry.storedName = AnsiString(std::string_view(nameStart, static_cast<std::size_t>(nameLength)));
        entry.name = entry.storedName.LowerCase();
        entry.offset = ReadInt32(fields);
        entry.size = ReadInt32(fields + 4);
        entry.type = static_cast<std::uint8_t>(ReadInt32(fields + 8) & 0xFF);
        if (entry.type == resByExtension) entry.type = PackageTypeForName(entry.name);
        directory_.push_back(std::move(entry));
        pos += nameLength + kResEntryOverhead;
    }

    // tbz-pack writes the entries in this order already: then there is nothing to sort.
    const auto byName = [](const FILEENTRY& a, const FILEENTRY& b) { return cp1250::CompareOrdinal(a.name, b.name) < 0; };
    if (!std::is_sorted(directory_.begin(), directory_.end(), byName))
        std::sort(directory_.begin(), directory_.end(), byName);
}

int RESDATFILE::FindEntry(const AnsiString& name) const
{
    // Lower-cased on the stack when it fits: the material looks thousands
    // of names up as it loads.
    std::array<char, 256> shortName;
    AnsiString longName;
    std::string_view wanted;
    if (name.size() <= shortName.size()) {
        cp1250::LowerCaseInto(name, shortName.data());
        wanted = std::string_view(shortName.data(), name.size());
    } else {
        longName = name.LowerCase();
        wanted = longName;
    }
    int lo = 0;
    int hi = static_cast<int>(directory_.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int order = cp1250::CompareOrdinal(directory_[static_cast<std::size_t>(mid)].name, wanted);
        if (order == 0) return mid;
        if (order >= 0) hi = mid;
        else lo = mid + 1;
    }
    return -1;
}

std::vector<std::uint8_t> RESDATFILE::ReadEntry(int index, std::size_t limit) const
{
    std::vector<std::uint8_t> bytes;
    if (file_ == nullptr || !HasIndex(index)) return bytes;
    const FILEENTRY& entry = directory_[static_cast<std::size_t>(index)];
    const std::int64_t begin = entry.offset;
    const std::int64_t length = std::min<std::int64_t>(std::max<std::int32_t>(entry.size, 0),
                                                       static_cast<std::int64_t>(std::min<std::size_t>(limit, INT32_MAX)));
    const std::int64_t end = std::min<std::int64_t>(begin + length, fileSize_);
    if (begin < 0 || begin >= end) return bytes;
    if (std::fseek(file_, static_cast<long>(begin), SEEK_SET) != 0) return bytes;
    bytes.resize(static_cast<std::size_t>(end - begin));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
    return bytes;
}

namespace {

// A picture by name: a loose file loaded by the picture itself, or the
// package entry of that name through `loadAt`.
template <class LoadAt>
int LoadPictureByName(const RESDATFILE& package, const AnsiString& name, TPicture* picture, bool fromDisk,
                      LoadAt loadAt)
{
    if (fromDisk) {
        if (!FileExists(name)) return -1;
        picture->LoadFromFile(name);
        return 1;
    }
    const int index = package.FindEntry(name);
    return index < 0 ? -1 : loadAt(index);
}

// `stream` holding exactly `bytes`, positioned at its start.
void Refill(TMemoryStream& stream, const std::vector<std::uint8_t>& bytes)
{
    stream.SetSize(static_cast<long>(bytes.size()));
    if (!bytes.empty()) std::memcpy(stream.Memory(), bytes.data(), bytes.size());
    stream.SetPosition(0);
}

// Gives `picture` a fresh graphic of kind G and loads it from the entry's bytes.
template <class G>
void LoadFreshGraphic(TPicture* picture, const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    Refill(stream, bytes);
    auto fresh = std::make_unique<G>();
    G* graphic = fresh.get();
    picture->SetGraphic(std::move(fresh));
    graphic->LoadFromStream(stream);
}

}  // namespace

int RESDATFILE::LoadJpeg(const AnsiString& name, TPicture* picture, bool fromDisk)
{
    return LoadPictureByName(*this, name, picture, fromDisk, [&](int index) { return LoadJpegAt(index, picture); });
}

int RESDATFILE::LoadJpegAt(int index, TPicture* picture)
{
    if (!HasIndex(index)) return -1;
    try {
        LoadFreshGraphic<TJPEGImage>(picture, ReadEntry(index));
    } catch (const Exception& e) {
        LogRefusal(index, "Nie wczytano obrazu "_a, e.Message);
        throw;  // a decoding error goes to the caller
    }
    return 1;
}

int RESDATFILE::LoadBitmap(const AnsiString& name, TPicture* picture, bool fromDisk)
{
    return LoadPictureByName(*this, name, picture, fromDisk, [&](int index) { return LoadBitmapAt(index, picture); });
}

int RESDATFILE::LoadBitmapAt(int index, TPicture* picture)
{
    if (!HasIndex(index)) return -1;
    try {
        LoadFreshGraphic<TBitmap>(picture, ReadEntry(index));
    } catch (const Exception& e) {
        LogRefusal(index, "Nie wczytano obrazu "_a, e.Message);
        return 0;
    } catch (...) {
        return 0;
    }
    return 1;
}

int RESDATFILE::PlayWave(const AnsiString& name, unsigned flags, bool fromDisk)
{
    if (fromDisk) {
        const BOOL result = sndPlaySoundA(name.c_str(), flags);
        return result != 0 ? result : -1;
    }
    const int index = FindEntry(name);
    return index < 0 ? -1 : PlayWaveAt(index, flags);
}

int RESDATFILE::PlayWaveAt(int index, unsigned flags)
{
    if (!sound_ || !HasIndex(index)) return -1;
    // The buffer may only be refilled once the sound playing from it has stopped.
    PlaySoundA(nullptr, nullptr, SND_SYNC);
    const std::vector<std::uint8_t> bytes = ReadEntry(index);
    Refill(*sound_, bytes);
    // A sound that cannot play (not a sound, or longer than a sound may be)
    // is silent, as a missing one is; the log says why, once.
    const SoundProbe probe = ProbeSound(bytes.data(), bytes.size());
    if (!probe.Playable()) {
        LogRefusal(index, "Nie odtworzono dźwięku "_a, AnsiString::FromUtf8(probe.problem));
        return 0;
    }
    return winapi::PlaySoundBytes(sound_->Memory(), bytes.size(), flags | SND_MEMORY);
}

void RESDATFILE::LogRefusal(int index, const AnsiString& what, const AnsiString& why)
{
    if (std::find(refused_.begin(), refused_.end(), index) != refused_.end()) return;
    refused_.push_back(index);
    WriteLog(kw::kLogSource, what + directory_[static_cast<std::size_t>(index)].name + ": " + why);
}

long double RESDATFILE::WaveDurationAt(int index) const
{
    if (!HasIndex(index)) return 0.0L;
    // An Ogg Opus stream knows its length; a wave's is computed from its
    // size alone, as 16-bit mono at 44.1 kHz (its header not subtracted).
    if (SoundFormatOfEntry(index) == SoundFormat::Opus) {
        const std::vector<std::uint8_t> bytes = ReadEntry(index);
        const SoundProbe probe = ProbeSound(bytes.data(), bytes.size());
        return probe.info.frames > 0 ? static_cast<long double>(probe.info.frames) / probe.info.rate : 0.0L;
    }
    const std::int32_t size = std::max<std::int32_t>(directory_[static_cast<std::size_t>(index)].size, 0);
    return static_cast<long double>(size) * 0.5L / 44100.0L;
}

SoundFormat RESDATFILE::SoundFormatOfEntry(int index) const
{
    const std::vector<std::uint8_t> head = ReadEntry(index, 4);
    return SoundFormatOf(head.data(), head.size());
}

long double RESDATFILE::WaveDuration(const AnsiString& name) const
{
    const int index = FindEntry(name);
    return index < 0 ? 0.0L : WaveDurationAt(index);
}

memistream::memistream(RESDATFILE* package, const AnsiString& name, bool fromDisk)
{
    if (fromDisk) {
        if (FileExists(name)) {
            if (std::FILE* f = OpenForReading(name)) {
                long length = 0;
                if (std::fseek(f, 0, SEEK_END) == 0) length = std::max(std::ftell(f), 0L);
                std::fseek(f, 0, SEEK_SET);
                buffer_ = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
                bufferSize_ = std::fread(buffer_.get(), 1, static_cast<std::size_t>(length), f);
                buffer_[bufferSize_] = '\0';
                std::fclose(f);
            }
        }
    } else if (package != nullptr) {
        const int index = package->FindEntry(name);
        if (index >= 0) {
            const std::vector<std::uint8_t> bytes = package->ReadEntry(index);
            buffer_ = std::make_unique<char[]>(bytes.size());
            if (!bytes.empty()) std::memcpy(buffer_.get(), bytes.data(), bytes.size());
            bufferSize_ = bytes.size();
        }
    }
    if (!buffer_) {
        // Missing: one zero byte, read as one empty line.
        buffer_ = std::make_unique<char[]>(1);
        buffer_[0] = '\0';
        bufferSize_ = 1;
    }
    stream_ = std::make_unique<BufferIStream>(buffer_.get(), bufferSize_);
}

memistream::~memistream()
{
    stream_.reset();
}
