#pragma once
// Byte streams of the class library.

#include <cstdint>
#include <vector>

#include "text/AnsiString.h"

enum TSeekOrigin { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to `count` bytes; returns how many were read.
    virtual long Read(void* buffer, long count) = 0;
    virtual long Write(const void* buffer, long count) = 0;
    virtual long Seek(long offset, TSeekOrigin origin) = 0;
    long Position() const { return const_cast<TStream*>(this)->Seek(0, soFromCurrent); }
    void SetPosition(long position) { Seek(position, soFromBeginning); }
    virtual long Size() const = 0;
    // Reads exactly `count` bytes or raises EReadError.
    void ReadBuffer(void* buffer, long count);
    void WriteBuffer(const void* buffer, long count);
};

// A growable buffer in memory.  `Memory()` stays valid until the next resize.
class TMemoryStream : public TStream {
public:
    long Read(void* buffer, long count) override;
    long Write(const void* buffer, long count) override;
    long Seek(long offset, TSeekOrigin origin) override;
    long Size() const override { return static_cast<long>(data_.size()); }
    // Resizes the buffer (a negative size counts as 0); the position is clipped to it.
    void SetSize(long size);
    void Clear();
    void* Memory() { return data_.data(); }
    const void* Memory() const { return data_.data(); }
    // Raises EFOpenError when the file cannot be read or written.
    void LoadFromFile(const AnsiString& path);
    void SaveToFile(const AnsiString& path) const;
    void LoadFromStream(TStream& source);

private:
    std::vector<std::uint8_t> data_;
    long position_ = 0;
};
