/*
 * Implements the streams. TStream's helpers rest only on its five virtual members. The memory
 * stream keeps a byte vector and a position that may lie past its end. The file stream wraps a C
 * FILE with 64-bit positioning. Failures become EStreamError with the system's reason where errno
 * gives one, while a short Read at the end is not an error.
 */
#include "swf/stream.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

std::size_t TStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = 0;
    switch (origin) {
    case TSeekOrigin::Begin: base = 0; break;
    case TSeekOrigin::Current: base = static_cast<std::int64_t>(Position()); break;
    case TSeekOrigin::End: base = static_cast<std::int64_t>(Size()); break;
    }
    // The target is not checked against Size: from position 10, offset -4 with Current gives 6,
    // and offset -20 gives -10 and throws.
    const std::int64_t target = base + offset;
    if (target < 0)
        throw EStreamError("Seek before the start of the stream");
    SetPosition(static_cast<std::size_t>(target));
    return static_cast<std::size_t>(target);
}

void TStream::ReadExact(void* buffer, std::size_t count)
{
    // On a short read the bytes that were there have still been consumed, so the position has
    // moved by got before the throw.
    const std::size_t got = Read(buffer, count);
    if (got != count)
        throw EStreamError("Stream read error: " + std::to_string(count) + " bytes wanted, " +
                           std::to_string(got) + " available");
}

std::size_t TStream::CopyFrom(TStream& source, std::size_t count)
{
    // The buffer is at most 64 KiB and no larger than the request: 150000 bytes go as 65536, 65536
    // and 18928; a source returning 0 ends the copy early.
    std::vector<std::uint8_t> chunk(std::min<std::size_t>(count, 64 * 1024));
    std::size_t copied = 0;
    while (copied < count) {
        const std::size_t want = std::min(chunk.size(), count - copied);
        const std::size_t got = source.Read(chunk.data(), want);
        if (got == 0)
            break;
        Write(chunk.data(), got);
        copied += got;
    }
    return copied;
}

std::size_t TStream::CopyRest(TStream& source)
{
    const std::size_t size = source.Size();
    const std::size_t position = source.Position();
    return position < size ? CopyFrom(source, size - position) : 0;
}

TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    if (position_ >= bytes_.size() || count == 0)
        return 0;
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (position_ == bytes_.size()) {
        // Appending, the usual case: no zero fill before the copy.
        bytes_.insert(bytes_.end(), bytes, bytes + count);
    } else {
        // Writing at a position past the end first zero-fills the gap: size 4, position 6 and two
        // bytes give size 8 with bytes 4 and 5 zero.
        if (position_ + count > bytes_.size())
            bytes_.resize(position_ + count);
        std::memcpy(bytes_.data() + position_, bytes, count);
    }
    position_ += count;
}

std::vector<std::uint8_t> TMemoryStream::TakeBytes()
{
    std::vector<std::uint8_t> out = std::move(bytes_);
    // Clear gives the moved-from vector a known empty state and rewinds the position.
    Clear();
    return out;
}

void TMemoryStream::Clear()
{
    bytes_.clear();
    position_ = 0;
}

void TMemoryStream::SetSize(std::size_t size)
{
    bytes_.resize(size);
    position_ = std::min(position_, size);
}

namespace {

int seekFile(std::FILE* f, std::int64_t offset, int whence)
{
#ifdef _WIN32
    return _fseeki64(f, offset, whence);
#else
    return fseeko(f, static_cast<off_t>(offset), whence);
#endif
}

std::int64_t tellFile(std::FILE* f)
{
#ifdef _WIN32
    return _ftelli64(f);
#else
    return static_cast<std::int64_t>(ftello(f));
#endif
}

std::string systemReason()
{
    // Callers set errno to 0 before the C call, so an errno left by earlier code is not reported;
    // no errno gives no suffix.
    return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
}

} // namespace

TFileStream::TFileStream(const std::string& fileName, TFileMode mode) : fileName_(fileName)
{
    // Read needs an existing file, Create truncates or creates one, and ReadWrite needs an
    // existing file and keeps its contents.
    const char* how = mode == TFileMode::Read ? "rb" : mode == TFileMode::Create ? "w+b" : "r+b";
    errno = 0;
    file_ = std::fopen(fileName.c_str(), how);
    if (!file_) {
        const char* verb = mode == TFileMode::Create ? "create" : "open";
        throw EStreamError(std::string("Cannot ") + verb + " file \"" + fileName + "\"" + systemReason());
    }
}

TFileStream::~TFileStream()
{
    if (file_)
        std::fclose(file_);
}

std::FILE* TFileStream::handle() const
{
    if (!file_)
        throw EStreamError("File \"" + fileName_ + "\" is closed");
    return file_;
}

// The C library needs a positioning call between a read and a write on the same file.
void TFileStream::switchTo(LastOp op)
{
    // C requires a positioning call between writing and reading, in either order, on an update
    // stream; a zero seek from the current position meets that without moving.
    if (lastOp_ != LastOp::None && lastOp_ != op)
        seekFile(handle(), 0, SEEK_CUR);
    lastOp_ = op;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count)
{
    switchTo(LastOp::Read);
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, count, handle());
    // A short count at the end of the file is a normal result; only the error indicator makes it a
    // failure.
    if (got < count && std::ferror(file_))
        throw EStreamError("Cannot read file \"" + fileName_ + "\"" + systemReason());
    return got;
}

void TFileStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    switchTo(LastOp::Write);
    errno = 0;
    if (std::fwrite(buffer, 1, count, handle()) != count)
        throw EStreamError("Cannot write file \"" + fileName_ + "\"" + systemReason());
}

std::size_t TFileStream::Position() const
{
    const std::int64_t p = tellFile(handle());
    if (p < 0)
        throw EStreamError("Cannot get the position in file \"" + fileName_ + "\"");
    return static_cast<std::size_t>(p);
}

void TFileStream::SetPosition(std::size_t position)
{
    if (seekFile(handle(), static_cast<std::int64_t>(position), SEEK_SET) != 0)
        throw EStreamError("Cannot seek in file \"" + fileName_ + "\"");
    // The seek itself meets the read/write switch rule, so the next operation needs no extra seek.
    lastOp_ = LastOp::None;
}

std::size_t TFileStream::Size() const
{
    std::FILE* f = handle();
    // Flushing first makes buffered writes count in the size; the position is restored before the
    // results are checked.
    std::fflush(f);
    const std::int64_t here = tellFile(f);
    seekFile(f, 0, SEEK_END);
    const std::int64_t end = tellFile(f);
    seekFile(f, here, SEEK_SET);
    if (here < 0 || end < 0)
        throw EStreamError("Cannot get the size of file \"" + fileName_ + "\"");
    return static_cast<std::size_t>(end);
}

void TFileStream::Close()
{
    if (!file_)
        return;
    std::FILE* f = file_;
    // The handle is cleared before fclose, so even when fclose fails the stream counts as closed
    // and the destructor does not close it again.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0)
        throw EStreamError("Cannot write file \"" + fileName_ + "\"" + systemReason());
}
