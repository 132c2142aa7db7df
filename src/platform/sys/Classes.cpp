/*
 * Implements exact-count stream access on top of the virtual Read and Write, and a memory stream
 * kept in one byte vector with a single position. Reading, writing and seeking share that
 * position, which may lie beyond the end after a Seek; Read then yields nothing and Write fills
 * the gap. Loading replaces the whole content and rewinds to the start.
 */
#include "sys/Classes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sys/Exceptions.h"

// One Read call must deliver everything, since a short result is not continued but raises the
// error. A zero or negative count does nothing.
void TStream::ReadBuffer(void* buffer, long count)
{
    if (count > 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, long count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EReadError("Stream write error");
}

long TMemoryStream::Read(void* buffer, long count)
{
    const long available = Size() - position_;
    // After a seek past the end `available` is negative, so the lower bound turns it into a read
    // of 0 bytes.
    const long n = std::max(0L, std::min(count, available));
    if (n > 0) {
        std::memcpy(buffer, data_.data() + position_, static_cast<std::size_t>(n));
        position_ += n;
    }
    return n;
}

long TMemoryStream::Write(const void* buffer, long count)
{
    if (count <= 0)
        return 0;
    const long end = position_ + count;
    // The resize zero-fills a gap: with 4 bytes held and the position at 10, writing 2 bytes gives
    // a size of 12 and zeros at 4 to 9.
    if (end > Size())
        data_.resize(static_cast<std::size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<std::size_t>(count));
    position_ = end;
    return count;
}

long TMemoryStream::Seek(long offset, TSeekOrigin origin)
{
    long base = 0;
    if (origin == soFromCurrent)
        base = position_;
    else if (origin == soFromEnd)
        base = Size();
    // Past the end is allowed (a later write fills the gap); before the start is not.
    position_ = std::max(0L, base + offset);
    return position_;
}

void TMemoryStream::SetSize(long size)
{
    data_.resize(static_cast<std::size_t>(std::max(0L, size)));
    position_ = std::min(position_, Size());
}

void TMemoryStream::Clear()
{
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const AnsiString& path)
{
    // A folder opens as a stream on Linux and then fails on the first read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path.ToUtf8(), ec))
        throw EFOpenError("Cannot open file \"" + path + "\"");
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    if (!in)
        throw EFOpenError("Cannot open file \"" + path + "\"");
    // Bytes gather in a local vector first, so a failed read leaves the old content and position
    // as they were.
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        throw EReadError("Cannot read file \"" + path + "\"");
    }
    if (in.bad())
        throw EReadError("Cannot read file \"" + path + "\"");
    data_ = std::move(bytes);
    position_ = 0;
}

void TMemoryStream::SaveToFile(const AnsiString& path) const
{
    std::ofstream out(path.ToUtf8(), std::ios::binary | std::ios::trunc);
    if (!out)
        throw EFOpenError("Cannot create file \"" + path + "\"");
    out.write(reinterpret_cast<const char*>(data_.data()), static_cast<std::streamsize>(data_.size()));
    if (!out)
        throw EFOpenError("Cannot write file \"" + path + "\"");
}

void TMemoryStream::LoadFromStream(TStream& source)
{
    source.SetPosition(0);
    const long size = source.Size();
    data_.assign(static_cast<std::size_t>(std::max(0L, size)), 0);
    const long n = size > 0 ? source.Read(data_.data(), size) : 0;
    data_.resize(static_cast<std::size_t>(n));
    position_ = 0;
}
