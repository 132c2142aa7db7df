#pragma once
// Reader of the resource package: a flat archive whose directory of named
// entries lies in the first 256 KiB of the file, followed by the entries' bytes.
// The reader keeps the file open and reads an entry only when asked.
//
// Malformed packages never make the reader read outside its buffers or the
// file, and never change its status (0 once the file opened):
// - a count, or an entry's name or fields, running past the bytes read (the
//   window, or the whole file when shorter) ends the directory there: the
//   whole entries before the fault are kept and DirectoryProblem() says why;
// - a file too short for the count, or a negative count, gives an empty
//   directory, also with a DirectoryProblem();
// - an entry whose offset or size lies outside the file stays in the
//   directory; reading it (ReadEntry, so every picture, sound and text read)
//   gives only the bytes the file holds, nothing for an offset outside it, and
//   a negative size reads 0 bytes; WaveDuration counts a negative size as 0.
// A sound entry is a wave or an Ogg Opus stream, told apart by its first
// bytes.  A wave's length is its size / 88,200 (16-bit mono at 44.1 kHz, its
// header not subtracted); an Opus stream's is read from the stream.
// A sound read from the package is played from the reader's one sound
// buffer, as long as the entry is (a RIFF length that claims more is not
// believed).  An entry that is no sound the sound service plays, or one
// longer than kMaxSoundSeconds, plays nothing (0) and is logged once, as is
// a picture that fails to decode (too large included: 4096 pixels a side at
// most).  The operations by index give -1 (WaveDurationAt 0) for an index
// outside the directory.

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <istream>
#include <memory>
#include <sstream>
#include <vector>

#include "sys/Classes.h"
#include "text/AnsiString.h"
#include "win/SoundDecoder.h"

class TPicture;

// One directory entry; the name is already lower-cased.  `storedName` is the
// name as the package writes it, for a tool that writes the package anew
// without changing how its names read.
struct FILEENTRY {
    AnsiString name;
    std::int32_t size = 0;
    std::int32_t offset = 0;
    std::uint8_t type = 0;
    AnsiString storedName;
};

// The directory, sorted by name in ascending ordinal order.
using RESDATFILEHDR = std::vector<FILEENTRY>;

// Type codes of directory entries.
enum ResEntryType : std::uint8_t {
    resText = 1,
    resJpeg = 2,
    resWave = 3,
    resBitmap = 4,
    resByExtension = 255,
};

// The directory window: the count and every entry must lie in it.
constexpr std::int32_t kResDirectoryWindow = 262144;
// Directory bytes of an entry besides its name: four skipped bytes, the
// name's terminator, then offset, size and type of four bytes each.
constexpr long kResEntryOverhead = 17;

class RESDATFILE {
public:
    explicit RESDATFILE(const AnsiString& path);
    ~RESDATFILE();
    RESDATFILE(const RESDATFILE&) = delete;
    RESDATFILE& operator=(const RESDATFILE&) = delete;

    // 0 when the package was opened, -1 when opening failed.
    int Status() const { return status_; }
    const AnsiString& Path() const { return path_; }
    const RESDATFILEHDR& Directory() const { return directory_; }
    // Length of the package file in bytes (0 when it did not open).
    long FileSize() const { return fileSize_; }

    int FindEntry(const AnsiString& name) const;

    int LoadJpeg(const AnsiString& name, TPicture* picture, bool fromDisk);
    int LoadJpegAt(int index, TPicture* picture);
    int LoadBitmap(const AnsiString& name, TPicture* picture, bool fromDisk);
    int LoadBitmapAt(int index, TPicture* picture);

    int PlayWave(const AnsiString& name, unsigned flags, bool fromDisk);
    int PlayWaveAt(int index, unsigned flags);

    long double WaveDurationAt(int index) const;
    long double WaveDuration(const AnsiString& name) const;

    // The entry's bytes, clipped to what the file holds and to `limit`
    // (empty for a bad index).  Every entry read goes through here, so none
    // reads outside the file.
    std::vector<std::uint8_t> ReadEntry(int index, std::size_t limit = SIZE_MAX) const;
    // What the entry's first bytes say it is: a wave, an Ogg Opus stream, or neither.
    SoundFormat SoundFormatOfEntry(int index) const;

    // Why the directory stopped short of its count, empty when it did not.
    const AnsiString& DirectoryProblem() const { return directoryProblem_; }

private:
    void ReadDirectory();
    // Logs once per entry why it was not shown or played.
    void LogRefusal(int index, const AnsiString& what, const AnsiString& why);
    bool HasIndex(int index) const { return index >= 0 && index < static_cast<int>(directory_.size()); }

    AnsiString path_;
    RESDATFILEHDR directory_;
    std::FILE* file_ = nullptr;
    int status_ = -1;
    std::unique_ptr<TMemoryStream> sound_;
    long fileSize_ = 0;
    AnsiString directoryProblem_;
    std::vector<int> refused_;  // entries whose refusal is logged
};

// Whether the entry's data lies wholly inside a file of `fileSize` bytes.
// A package with an entry outside its file, or a DirectoryProblem(), is
// damaged: the package tool and the host refuse it.
inline bool EntryInsideFile(const FILEENTRY& entry, long fileSize)
{
    const std::int64_t end = static_cast<std::int64_t>(entry.offset) + entry.size;
    return entry.offset >= 0 && entry.size >= 0 && end <= fileSize;
}

// An input stream over one text entry of a package, or over a loose file.
// A missing entry or file gives a stream over one zero byte, which reads as one
// empty line (by character-buffer getline) before the end.
class memistream {
public:
    memistream(RESDATFILE* package, const AnsiString& name, bool fromDisk);
    ~memistream();
    memistream(const memistream&) = delete;
    memistream& operator=(const memistream&) = delete;

    std::istream& Stream() { return *stream_; }
    const char* Buffer() const { return buffer_.get(); }
    std::size_t BufferSize() const { return bufferSize_; }

private:
    std::unique_ptr<std::istream> stream_;
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_ = 0;
};
