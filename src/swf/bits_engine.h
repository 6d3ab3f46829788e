// Bit-granular writing and reading of SWF data on top of a byte stream: the integer, fixed-point, string
// and packed record types of the file format.
#pragma once

#include "swf/stream.h"
#include "swf/swf_types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One engine is used either for writing or for reading, never both; several engines may work on the same
// stream one after the other. The engine does not own the stream.
//
// Running out of data. Without a read limit a short read gives zero bytes, as the format's readers expect,
// and ShortRead() becomes true. With a read limit (SetReadLimit, or a TReadLimitScope around a tag body)
// any read that needs a byte at or past the limit, or past the end of the stream, throws ESWFFormatError
// instead; tag readers run bounded so that a malformed tag becomes an exception and never garbage.
// GetBits with more than 32 bits throws ESWFFormatError in either mode. ReadBytes (a bulk block) always
// throws when the stream does not hold the bytes, so a corrupt length never allocates a huge zero block.
class TBitsEngine {
public:
    explicit TBitsEngine(TStream& stream) : stream_(stream), memory_(dynamic_cast<TMemoryStream*>(&stream)) {}
    ~TBitsEngine();
    TBitsEngine(const TBitsEngine&) = delete;
    TBitsEngine& operator=(const TBitsEngine&) = delete;

    // The stream, with every whole byte of written bit fields in it (a partial byte waits for
    // FlushLastByte), so that its position is where the next byte-aligned write goes.
    TStream& Stream()
    {
        if (pendingCount_ >= 8)
            spill();
        return stream_;
    }

    // --- writing ---
    // Pads pending bits with zeros and writes them when write is true; empties the bit buffer either way.
    void FlushLastByte(bool write = true);
    void WriteBits(std::uint32_t value, int bits)
    {
        // Fields gather in a 64-bit word and go to the stream a few bytes at a time, not a call per byte.
        if (bits > 0 && bits <= 32 && pendingCount_ + bits <= 64) {
            pending_ = (pending_ << bits) | (value & ((std::uint64_t{1} << bits) - 1u));
            pendingCount_ += bits;
            return;
        }
        writeBitsSpilling(value, bits);
    }
    void WriteBit(bool value) { WriteBits(value ? 1u : 0u, 1); }
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDWord(std::uint32_t value);
    void WriteSingle(float value);
    void WriteFixed(float value);
    void WriteDouble(double value);
    void WriteEncodedU32(std::uint32_t value);
    void WriteAS3String(const std::string& s);
    void WriteRGB(TPackedColor value);
    void WriteRGBA(TPackedColor value);
    void WriteSWFRect(const TSWFOrderRect& rect);
    void WriteRect(const TRect& rect);
    void WriteMatrix(const MatrixRecord& m);
    void WriteColorTransform(const CXFormRecord& c);
    // UTF-8 conversion is an identity here: strings are already UTF-8.
    void WriteString(const std::string& s, bool nullTerminate = true, bool utf8 = false);
    void WriteBuffer(const void* data, std::size_t length, bool nullTerminate = false);

    // --- reading ---
    std::uint32_t GetBits(int n)
    {
        // Most fields of shape records are served from the byte already at hand.
        if (static_cast<unsigned>(n) <= static_cast<unsigned>(bitCount_)) {
            bitCount_ -= n;
            return (static_cast<std::uint32_t>(buffer_) >> bitCount_) & ((1u << n) - 1u);
        }
        return getBitsAcross(n);
    }
    std::int32_t GetSBits(int n)
    {
        const std::uint32_t raw = GetBits(n);
        if (n == 0 || n == 32)
            return static_cast<std::int32_t>(raw);
        const std::uint32_t sign = 1u << (n - 1);
        return static_cast<std::int32_t>((raw ^ sign) - sign);
    }
    bool GetBit() { return GetBits(1) != 0; }
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDWord();
    std::uint16_t ReadBEWord();
    std::uint32_t ReadUIntN(int count);
    float ReadSingle();
    float ReadFixed();
    double ReadDouble();
    double ReadBEDouble();
    std::uint32_t ReadEncodedU32();
    std::string ReadString();
    std::string ReadFixedString(std::uint8_t length);
    std::string ReadLongString(bool useEncodedLength);
    TPackedColor ReadRGB();
    TPackedColor ReadRGBA();
    TRect ReadRect();
    MatrixRecord ReadMatrix();
    CXFormRecord ReadColorTransform(bool withAlpha);
    std::vector<std::uint8_t> ReadBytes(std::size_t count);
    void ReadBuffer(void* buffer, std::size_t count);

    // --- direct reading, for decoders of long runs of bit fields ---
    // The readable bytes of a stream in memory (up to the read limit) and the bit of them that the next
    // field starts at, counted from the first bit of data[0]; data is null for other streams.
    struct TBitView {
        const std::uint8_t* data = nullptr;
        std::size_t end = 0;  // bytes readable
        std::size_t bit = 0;
    };
    TBitView BitView() const;
    // Goes on reading at bit of the view, as if every field before it had been read through GetBits.
    void SkipToBit(std::size_t bit);

    // --- bounds of reading ---
    void SetReadLimit(std::size_t endPosition) { limit_ = endPosition; }
    void ClearReadLimit() { limit_.reset(); }
    std::optional<std::size_t> ReadLimit() const { return limit_; }
    // Bytes from the current position to the limit (or to the end of the stream, whichever is first).
    std::size_t BytesLeft() const;
    // True once a read without a limit ran past the end of the stream and was filled with zeros.
    bool ShortRead() const { return shortRead_; }

private:
    // Byte-level writes: writeRaw puts the gathered whole bytes of bit fields out first.
    void writeRaw(const void* data, std::size_t count);
    void writeStream(const void* data, std::size_t count);
    // Writes the whole bytes of the gathered bit fields and keeps the partial byte.
    void spill();
    // WriteBits when the gathered bits must go out first, or the width is out of range.
    void writeBitsSpilling(std::uint32_t value, int bits);
    void readRaw(void* data, std::size_t count);
    // The next byte for the bit buffer; straight from memory when the stream is a memory stream.
    std::uint8_t nextByte();
    // GetBits for a field that needs more bytes than the one at hand.
    std::uint32_t getBitsAcross(int n);

    TStream& stream_;
    // The same stream when it is in memory: bit fields then go to and from its bytes without a virtual call
    // per byte, which is most of the cost of shape records.
    TMemoryStream* memory_;
    // Reading: the rest of the current byte.
    std::uint8_t buffer_ = 0;
    int bitCount_ = 0;
    // Writing: bit fields not yet in the stream, the last pendingCount_ bits of pending_.
    std::uint64_t pending_ = 0;
    int pendingCount_ = 0;
    std::optional<std::size_t> limit_;
    bool shortRead_ = false;
};

// Bounds reading to [current data .. endPosition) for its lifetime; nested scopes never widen an outer
// bound. The previous limit comes back when the scope ends.
class TReadLimitScope {
public:
    TReadLimitScope(TBitsEngine& engine, std::size_t endPosition);
    ~TReadLimitScope();
    TReadLimitScope(const TReadLimitScope&) = delete;
    TReadLimitScope& operator=(const TReadLimitScope&) = delete;

private:
    TBitsEngine& engine_;
    std::optional<std::size_t> previous_;
};
