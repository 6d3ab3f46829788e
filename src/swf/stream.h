// Byte streams under the SWF library: an abstract stream, an in-memory stream and a file stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class TSeekOrigin { Begin, Current, End };

// A positioned sequence of bytes. Read returns how many bytes it could give (fewer at the end); Write
// either writes everything or throws EStreamError.
class TStream {
public:
    virtual ~TStream() = default;

    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual void Write(const void* buffer, std::size_t count) = 0;
    virtual std::size_t Position() const = 0;
    virtual void SetPosition(std::size_t position) = 0;
    virtual std::size_t Size() const = 0;

    // Moves relative to the origin; a target before the start throws EStreamError. Returns the new position.
    std::size_t Seek(std::int64_t offset, TSeekOrigin origin);
    // Reads exactly count bytes or throws EStreamError.
    void ReadExact(void* buffer, std::size_t count);
    // Copies up to count bytes from the source's current position to this stream's; returns the number copied.
    std::size_t CopyFrom(TStream& source, std::size_t count);
    // Copies everything from the source's current position to its end.
    std::size_t CopyRest(TStream& source);
};

// A stream over an owned, growable byte vector. Writing past the end grows it; a position set beyond the
// end is allowed and the gap is filled with zeros by the next write.
class TMemoryStream final : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes);

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::size_t Position() const override { return position_; }
    void SetPosition(std::size_t position) override { position_ = position; }
    std::size_t Size() const override { return bytes_.size(); }

    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t* data() { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Hands the bytes out and leaves the stream empty.
    std::vector<std::uint8_t> TakeBytes();

    // Empties the stream and rewinds it.
    void Clear();
    // Truncates or zero-extends; the position is kept unless it would lie past the new end.
    void SetSize(std::size_t size);
    // Room for this many bytes in all, so that writing up to there never moves the bytes.
    void Reserve(std::size_t size) { bytes_.reserve(size); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

enum class TFileMode {
    Read,       // existing file, read only
    Create,     // new or truncated file, read and write
    ReadWrite,  // existing file, read and write
};

// A stream over a file opened with the C library. Open failures throw EStreamError naming the file.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, TFileMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::size_t Position() const override;
    void SetPosition(std::size_t position) override;
    std::size_t Size() const override;

    const std::string& FileName() const { return fileName_; }
    // Flushes and closes; errors of the final flush throw. Later use of the stream throws.
    void Close();

private:
    enum class LastOp { None, Read, Write };
    std::FILE* handle() const;
    void switchTo(LastOp op);

    std::string fileName_;
    std::FILE* file_ = nullptr;
    LastOp lastOp_ = LastOp::None;
};
