/*
 * Implements TBitsEngine. When writing, bit fields collect in a 64-bit pending word, and spill
 * moves their whole bytes, oldest bits first, to the stream before any byte-level write; the
 * packed-record writers pick one width per group of fields and end with FlushLastByte so the
 * record finishes on a byte boundary. When reading, the unread rest of the current byte is kept in
 * buffer_ and bitCount_, and a memory stream's bytes are used directly. readRaw applies the limit
 * set by TReadLimitScope: it throws past the limit, and without a limit it fills a short read with
 * zeros and sets shortRead_. The record readers mirror the writers' field order and call
 * FlushLastByte(false) to drop the leftover bits.
 */
#include "swf/bits_engine.h"

#include "swf/swf_error.h"

#include <algorithm>
#include <bit>
#include <cstring>

// ---------------------------------------------------------------- writing

TBitsEngine::~TBitsEngine()
{
    // Whole bytes of bit fields count as written; only a partial byte waits for FlushLastByte.
    try {
        spill();
    } catch (...) {
        // A stream that fails here fails its next write as well; a destructor cannot report it.
    }
}

void TBitsEngine::spill()
{
    // The pending bits are taken oldest first. With pendingCount_ = 13 there is one whole byte
    // (whole = 1, rest = 5): bits 12..5 go out as pending_ >> 5, and the low 5 bits stay pending.
    const int whole = pendingCount_ / 8;
    if (whole == 0)
        return;
    const int rest = pendingCount_ % 8;
    // Eight bytes are enough because WriteBits never lets pendingCount_ go above 64.
    std::uint8_t bytes[8];
    for (int i = 0; i < whole; ++i)
        bytes[i] = static_cast<std::uint8_t>(pending_ >> (rest + 8 * (whole - 1 - i)));
    pendingCount_ = rest;
    // With rest = 0 the mask is 0, so pending_ is cleared completely.
    pending_ &= (std::uint64_t{1} << rest) - 1u;
    writeStream(bytes, static_cast<std::size_t>(whole));
}

void TBitsEngine::writeStream(const void* data, std::size_t count)
{
    // A memory stream is written directly, which avoids the virtual call through stream_.
    if (memory_)
        memory_->Write(data, count);
    else
        stream_.Write(data, count);
}

void TBitsEngine::writeRaw(const void* data, std::size_t count)
{
    // spill moves only whole bytes, so a partial byte would end up behind these raw bytes.
    // WriteWord and WriteDWord call FlushLastByte first for that reason, and WriteByte and
    // WriteBuffer test the alignment first.
    spill();
    writeStream(data, count);
}

void TBitsEngine::FlushLastByte(bool write)
{
    spill();
    if (pendingCount_ > 0 && write) {
        // The partial byte is aligned to the left and padded with zeros: three pending bits 101
        // become 101 << 5 = 0xA0.
        const std::uint8_t byte = static_cast<std::uint8_t>(pending_ << (8 - pendingCount_));
        writeStream(&byte, 1);
    }
    pending_ = 0;
    pendingCount_ = 0;
    // The read state is reset too. A reader calls FlushLastByte(false) to throw away the rest of
    // the current byte, so the next read starts at a byte boundary.
    buffer_ = 0;
    bitCount_ = 0;
}

void TBitsEngine::writeBitsSpilling(std::uint32_t value, int bits)
{
    if (bits < 0 || bits > 32)
        throw ESWFFormatError("A bit field of " + std::to_string(bits) + " bits cannot be written (at most 32)");
    if (bits == 0)
        return;
    // After spill at most 7 bits remain, so adding up to 32 bits stays inside the 64-bit word.
    spill();
    // The mask is built from a 64-bit one, so a 32-bit field is masked correctly.
    pending_ = (pending_ << bits) | (value & ((std::uint64_t{1} << bits) - 1u));
    pendingCount_ += bits;
}

void TBitsEngine::WriteByte(std::uint8_t value)
{
    // An unaligned byte is shifted in as an 8-bit field. An aligned one is written raw, after
    // writeRaw has spilled any whole pending bytes.
    if (pendingCount_ % 8 != 0)
        WriteBits(value, 8);
    else
        writeRaw(&value, 1);
}

void TBitsEngine::WriteWord(std::uint16_t value)
{
    FlushLastByte(true);
    // Little-endian: 0x1234 is written as 34 12.
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    writeRaw(bytes, 2);
}

void TBitsEngine::WriteDWord(std::uint32_t value)
{
    FlushLastByte(true);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    writeRaw(bytes, 4);
}

void TBitsEngine::WriteSingle(float value)
{
    WriteDWord(std::bit_cast<std::uint32_t>(value));
}

void TBitsEngine::WriteFixed(float value)
{
    // The value returned by SingleToFixed16 is written as one 32-bit little-endian word.
    WriteDWord(static_cast<std::uint32_t>(SingleToFixed16(value)));
}

void TBitsEngine::WriteDouble(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // The bytes go out low byte first. ReadDouble reverses this and ReadBEDouble reads the
    // big-endian order.
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    writeRaw(bytes, 8);
}

void TBitsEngine::WriteEncodedU32(std::uint32_t value)
{
    do {
        // Seven bits per byte, lowest group first, with the high bit set while more bytes follow.
        // For 300: 0xAC (0x2C | 0x80), then 0x02. The do-while writes a single 0x00 for zero.
        std::uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value != 0)
            byte |= 0x80;
        WriteByte(byte);
    } while (value != 0);
}

void TBitsEngine::WriteAS3String(const std::string& s)
{
    // The whole length is written: cutting it to 16 bits would leave the bytes disagreeing with it.
    WriteEncodedU32(static_cast<std::uint32_t>(s.size()));
    WriteBuffer(s.data(), s.size());
}

void TBitsEngine::WriteRGB(TPackedColor value)
{
    // The packed colour's low three bytes go out low byte first, and the top byte is not written.
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16)};
    writeRaw(bytes, 3);
}

void TBitsEngine::WriteRGBA(TPackedColor value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    writeRaw(bytes, 4);
}

namespace {

// The Nbits fields of RECT and MATRIX hold at most 31; CXFORM's hold at most 15.
int checkedWidth(std::uint32_t maxAbs, int limit, const char* record)
{
    const int n = GetBitsCount(static_cast<std::int64_t>(maxAbs), 1);
    // If the width exceeded what the record's count field can hold, the count would be cut short
    // and every field after it would be read at the wrong bits.
    if (n > limit)
        throw ESWFFormatError(std::string("A value of ") + std::to_string(maxAbs) + " is too large for a " + record +
                              " record");
    return n;
}

} // namespace

void TBitsEngine::WriteSWFRect(const TSWFOrderRect& rect)
{
    // All four coordinates share one width, taken from the largest magnitude among them.
    const int n = checkedWidth(MaxAbs(rect.XMin, rect.XMax, rect.YMin, rect.YMax), 31, "RECT");
    WriteBits(static_cast<std::uint32_t>(n), 5);
    WriteBits(static_cast<std::uint32_t>(rect.XMin), n);
    WriteBits(static_cast<std::uint32_t>(rect.XMax), n);
    WriteBits(static_cast<std::uint32_t>(rect.YMin), n);
    WriteBits(static_cast<std::uint32_t>(rect.YMax), n);
    FlushLastByte(true);
}

void TBitsEngine::WriteRect(const TRect& rect)
{
    WriteSWFRect(SWFRectFromRect(rect, false));
}

void TBitsEngine::WriteMatrix(const MatrixRecord& m)
{
    // Each group has its own flag and its own 5-bit width. ReadMatrix reads the groups, and the
    // skew pair (SkewY before SkewX), in the same order.
    WriteBit(m.HasScale);
    if (m.HasScale) {
        const int n = checkedWidth(MaxAbs(m.ScaleX, m.ScaleY), 31, "MATRIX");
        WriteBits(static_cast<std::uint32_t>(n), 5);
        WriteBits(static_cast<std::uint32_t>(m.ScaleX), n);
        WriteBits(static_cast<std::uint32_t>(m.ScaleY), n);
    }
    WriteBit(m.HasSkew);
    if (m.HasSkew) {
        const int n = checkedWidth(MaxAbs(m.SkewX, m.SkewY), 31, "MATRIX");
        WriteBits(static_cast<std::uint32_t>(n), 5);
        WriteBits(static_cast<std::uint32_t>(m.SkewY), n);
        WriteBits(static_cast<std::uint32_t>(m.SkewX), n);
    }
    const int n = checkedWidth(MaxAbs(m.X, m.Y), 31, "MATRIX");
    WriteBits(static_cast<std::uint32_t>(n), 5);
    // With a width of 0 no translation fields are written. On reading, GetSBits(0) returns 0 for
    // both, so the matrix reads back unchanged.
    if (n > 0) {
        WriteBits(static_cast<std::uint32_t>(m.X), n);
        WriteBits(static_cast<std::uint32_t>(m.Y), n);
    }
    FlushLastByte(true);
}

void TBitsEngine::WriteColorTransform(const CXFormRecord& c)
{
    WriteBit(c.HasAdd);
    WriteBit(c.HasMult);
    if (c.HasAdd || c.HasMult) {
        // Without alpha, h is 0, so the alpha terms never widen the shared width.
        const std::int32_t h = c.HasAlpha ? 1 : 0;
        int n = 0;
        if (c.HasAdd)
            n = std::max(n, checkedWidth(MaxAbs(c.AddR, c.AddG, c.AddB, c.AddA * h), 15, "CXFORM"));
        if (c.HasMult)
            n = std::max(n, checkedWidth(MaxAbs(c.MultR, c.MultG, c.MultB, c.MultA * h), 15, "CXFORM"));
        // The flags are written add first, but the terms are written multiply first;
        // ReadColorTransform follows the same order.
        WriteBits(static_cast<std::uint32_t>(n), 4);
        auto terms = [&](std::int16_t r, std::int16_t g, std::int16_t b, std::int16_t a) {
            // int16 is sign-extended to 32 bits, and WriteBits keeps the low n bits, which gives
            // an n-bit two's-complement field.
            WriteBits(static_cast<std::uint32_t>(static_cast<std::int32_t>(r)), n);
            WriteBits(static_cast<std::uint32_t>(static_cast<std::int32_t>(g)), n);
            WriteBits(static_cast<std::uint32_t>(static_cast<std::int32_t>(b)), n);
            if (c.HasAlpha)
                WriteBits(static_cast<std::uint32_t>(static_cast<std::int32_t>(a)), n);
        };
        if (c.HasMult)
            terms(c.MultR, c.MultG, c.MultB, c.MultA);
        if (c.HasAdd)
            terms(c.AddR, c.AddG, c.AddB, c.AddA);
    }
    FlushLastByte(true);
}

void TBitsEngine::WriteString(const std::string& s, bool nullTerminate, bool /*utf8*/)
{
    // The utf8 flag is ignored; the string's bytes are written as they are.
    WriteBuffer(s.data(), s.size(), nullTerminate);
}

void TBitsEngine::WriteBuffer(const void* data, std::size_t length, bool nullTerminate)
{
    // An aligned buffer is written in one call. Otherwise each byte is shifted in through the bit
    // accumulator so it follows the pending bits.
    if (pendingCount_ % 8 == 0) {
        writeRaw(data, length);
    } else {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < length; ++i)
            WriteByte(bytes[i]);
    }
    if (nullTerminate)
        WriteByte(0);
}

// ---------------------------------------------------------------- reading

std::size_t TBitsEngine::BytesLeft() const
{
    const std::size_t position = stream_.Position();
    std::size_t end = stream_.Size();
    if (limit_)
        end = std::min(end, *limit_);
    // If the position is past the end or the limit, the result is 0, not a wrapped-around value.
    return position < end ? end - position : 0;
}

std::uint8_t TBitsEngine::nextByte()
{
    if (memory_) {
        const std::size_t position = memory_->Position();
        // The fast path stops at the limit. readRaw then handles the missing byte, throwing under
        // a limit or filling a zero otherwise.
        if (position < memory_->size() && (!limit_ || position < *limit_)) {
            memory_->SetPosition(position + 1);
            return memory_->data()[position];
        }
    }
    std::uint8_t byte = 0;
    readRaw(&byte, 1);
    return byte;
}

void TBitsEngine::readRaw(void* data, std::size_t count)
{
    // A zero-length read returns before the limit check, so it never throws, even at the limit.
    if (count == 0)
        return;
    if (limit_) {
        const std::size_t position = stream_.Position();
        // The limit is checked before any byte is consumed, so a read that fails here leaves the
        // position where it was.
        if (position + count > *limit_)
            throw ESWFFormatError("Unexpected end of data: " + std::to_string(count) + " byte(s) needed at offset " +
                                  std::to_string(position) + ", the record ends at " + std::to_string(*limit_));
    }
    const std::size_t got = memory_ ? memory_->Read(data, count) : stream_.Read(data, count);
    if (got < count) {
        if (limit_)
            throw ESWFFormatError("Unexpected end of data: the stream ends " + std::to_string(count - got) +
                                  " byte(s) early");
        // Only an unlimited read reaches this line. The caller gets zeros and can check
        // ShortRead().
        std::memset(static_cast<std::uint8_t*>(data) + got, 0, count - got);
        shortRead_ = true;
    }
}

std::uint32_t TBitsEngine::getBitsAcross(int n)
{
    if (n < 0 || n > 32)
        throw ESWFFormatError("A bit field of " + std::to_string(n) + " bits cannot be read (at most 32)");
    if (memory_) {
        // The bytes the field needs, straight from memory when they are all there.
        const std::size_t need = static_cast<std::size_t>(n - bitCount_ + 7) / 8;
        const std::size_t position = memory_->Position();
        std::size_t end = memory_->size();
        if (limit_ && *limit_ < end)
            end = *limit_;
        // Testing position < end first keeps end - position from wrapping around.
        if (position < end && need <= end - position) {
            const std::uint8_t* bytes = memory_->data() + position;
            std::uint64_t acc = buffer_ & ((1u << bitCount_) - 1u);
            for (std::size_t i = 0; i < need; ++i)
                acc = (acc << 8) | bytes[i];
            memory_->SetPosition(position + need);
            bitCount_ = bitCount_ + static_cast<int>(8 * need) - n;
            // The last byte becomes the current byte, and its low bitCount_ bits are still unread.
            buffer_ = bytes[need - 1];
            return static_cast<std::uint32_t>((acc >> bitCount_) & ((std::uint64_t{1} << n) - 1u));
        }
    }
    std::uint64_t result = 0;
    // The slow path gives the same result as the fast path: the rest of the current byte, then
    // whole bytes from nextByte, then the top bits of the last byte.
    while (n > bitCount_) {
        result = (result << bitCount_) | (buffer_ & ((1u << bitCount_) - 1u));
        n -= bitCount_;
        buffer_ = nextByte();
        bitCount_ = 8;
    }
    if (n > 0) {
        result = (result << n) | ((buffer_ >> (bitCount_ - n)) & ((1u << n) - 1u));
        bitCount_ -= n;
    }
    return static_cast<std::uint32_t>(result);
}

TBitsEngine::TBitView TBitsEngine::BitView() const
{
    if (!memory_)
        return {};
    const std::size_t position = memory_->Position();
    std::size_t end = memory_->size();
    if (limit_ && *limit_ < end)
        end = *limit_;
    // The partial byte at hand was read already: the next field starts bitCount_ bits before position.
    const std::size_t bit = position * 8 - static_cast<std::size_t>(bitCount_);
    // end is never less than position, so end minus the view's byte offset does not wrap around.
    return TBitView{memory_->data(), std::max(end, position), bit};
}

void TBitsEngine::SkipToBit(std::size_t bit)
{
    if (!memory_)
        throw ESWFFormatError("Reading at a bit position needs a stream in memory");
    // This is the inverse of BitView: bit 77 gives position 10, bitCount_ 3 and buffer_ = data[9];
    // bit 80 gives position 10 with an empty buffer.
    const std::size_t position = (bit + 7) / 8;
    bitCount_ = static_cast<int>(position * 8 - bit);
    buffer_ = bitCount_ > 0 ? memory_->data()[position - 1] : 0;
    memory_->SetPosition(position);
}

std::uint8_t TBitsEngine::ReadByte()
{
    // The next stream byte is returned; buffer_ and bitCount_ are left as they were.
    return nextByte();
}

std::uint16_t TBitsEngine::ReadWord()
{
    std::uint8_t b[2];
    readRaw(b, 2);
    // Little-endian. The bytes come through readRaw, so the limit and short-read rules apply.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t TBitsEngine::ReadDWord()
{
    return ReadUIntN(4);
}

std::uint16_t TBitsEngine::ReadBEWord()
{
    std::uint8_t b[2];
    readRaw(b, 2);
    // Big-endian: the bytes 12 34 read as 0x1234.
    return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t TBitsEngine::ReadUIntN(int count)
{
    // count is clamped to 0..4, and the missing high bytes stay zero: three bytes 01 02 03 read as
    // 0x030201.
    const int n = std::clamp(count, 0, 4);
    std::uint8_t b[4] = {0, 0, 0, 0};
    readRaw(b, static_cast<std::size_t>(n));
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

float TBitsEngine::ReadSingle()
{
    return std::bit_cast<float>(ReadDWord());
}

float TBitsEngine::ReadFixed()
{
    // The word is reinterpreted as signed before Fixed16ToSingle, so a set top bit gives a
    // negative value.
    return Fixed16ToSingle(static_cast<std::int32_t>(ReadDWord()));
}

double TBitsEngine::ReadDouble()
{
    std::uint8_t b[8];
    readRaw(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[i];
    return std::bit_cast<double>(bits);
}

double TBitsEngine::ReadBEDouble()
{
    std::uint8_t b[8];
    readRaw(b, 8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | b[i];
    return std::bit_cast<double>(bits);
}

std::uint32_t TBitsEngine::ReadEncodedU32()
{
    std::uint32_t result = 0;
    // At most five bytes are read, even when the fifth has its continuation bit set. Its bits past
    // the 32nd are shifted out.
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t b = ReadByte();
        result |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0)
            break;
    }
    return result;
}

std::string TBitsEngine::ReadString()
{
    std::string s;
    for (;;) {
        std::uint8_t b = 0;
        if (limit_) {
            // Under a limit, a string with no terminator throws at the limit instead of ending
            // quietly.
            b = ReadByte();
        } else if (stream_.Read(&b, 1) == 0) {
            // Without a bound an unterminated string simply ends with the data.
            shortRead_ = true;
            break;
        }
        if (b == 0)
            break;
        s.push_back(static_cast<char>(b));
    }
    return s;
}

std::string TBitsEngine::ReadFixedString(std::uint8_t length)
{
    std::string s(length, '\0');
    // Exactly length bytes are kept, including any NUL bytes among them.
    readRaw(s.data(), length);
    return s;
}

std::string TBitsEngine::ReadLongString(bool useEncodedLength)
{
    // The length is either an EncodedU32 or a big-endian word. Before allocating, ReadBytes checks
    // the length against BytesLeft.
    const std::uint32_t length = useEncodedLength ? ReadEncodedU32() : ReadBEWord();
    if (length == 0)
        return std::string();
    std::vector<std::uint8_t> bytes = ReadBytes(length);
    return std::string(bytes.begin(), bytes.end());
}

TPackedColor TBitsEngine::ReadRGB()
{
    std::uint8_t b[3];
    readRaw(b, 3);
    // RGB carries no alpha byte, so the alpha is set to 0.
    return MakeRGBA(b[0], b[1], b[2], 0);
}

TPackedColor TBitsEngine::ReadRGBA()
{
    std::uint8_t b[4];
    readRaw(b, 4);
    return MakeRGBA(b[0], b[1], b[2], b[3]);
}

TRect TBitsEngine::ReadRect()
{
    const int n = static_cast<int>(GetBits(5));
    TRect r;
    // The fields are read in the order XMin, XMax, YMin, YMax, which is the order WriteSWFRect
    // writes them.
    r.Left = GetSBits(n);
    r.Right = GetSBits(n);
    r.Top = GetSBits(n);
    r.Bottom = GetSBits(n);
    FlushLastByte(false);
    return r;
}

MatrixRecord TBitsEngine::ReadMatrix()
{
    MatrixRecord m;
    m.HasScale = GetBit();
    if (m.HasScale) {
        const int n = static_cast<int>(GetBits(5));
        m.ScaleX = GetSBits(n);
        m.ScaleY = GetSBits(n);
    }
    m.HasSkew = GetBit();
    if (m.HasSkew) {
        const int n = static_cast<int>(GetBits(5));
        m.SkewY = GetSBits(n);
        m.SkewX = GetSBits(n);
    }
    const int n = static_cast<int>(GetBits(5));
    m.X = GetSBits(n);
    m.Y = GetSBits(n);
    FlushLastByte(false);
    return m;
}

CXFormRecord TBitsEngine::ReadColorTransform(bool withAlpha)
{
    CXFormRecord c;
    // Whether alpha terms are present comes from the caller, not from the data.
    c.HasAlpha = withAlpha;
    c.HasAdd = GetBit();
    c.HasMult = GetBit();
    if (c.HasAdd || c.HasMult) {
        const int n = static_cast<int>(GetBits(4));
        auto terms = [&](std::int16_t& r, std::int16_t& g, std::int16_t& b, std::int16_t& a) {
            r = static_cast<std::int16_t>(GetSBits(n));
            g = static_cast<std::int16_t>(GetSBits(n));
            b = static_cast<std::int16_t>(GetSBits(n));
            if (withAlpha)
                a = static_cast<std::int16_t>(GetSBits(n));
        };
        if (c.HasMult)
            terms(c.MultR, c.MultG, c.MultB, c.MultA);
        if (c.HasAdd)
            terms(c.AddR, c.AddG, c.AddB, c.AddA);
    }
    FlushLastByte(false);
    return c;
}

std::vector<std::uint8_t> TBitsEngine::ReadBytes(std::size_t count)
{
    // This check runs even without a limit, so a corrupt count fails before the vector is
    // allocated.
    if (count > BytesLeft())
        throw ESWFFormatError("Unexpected end of data: a block of " + std::to_string(count) + " bytes at offset " +
                              std::to_string(stream_.Position()) + " has only " + std::to_string(BytesLeft()) +
                              " bytes left");
    std::vector<std::uint8_t> bytes(count);
    readRaw(bytes.data(), count);
    return bytes;
}

void TBitsEngine::ReadBuffer(void* buffer, std::size_t count)
{
    readRaw(buffer, count);
}

TReadLimitScope::TReadLimitScope(TBitsEngine& engine, std::size_t endPosition)
    : engine_(engine), previous_(engine.ReadLimit())
{
    // A nested scope takes the smaller bound: an outer limit of 100 and an inner end of 120 give
    // 100.
    engine_.SetReadLimit(previous_ ? std::min(*previous_, endPosition) : endPosition);
}

TReadLimitScope::~TReadLimitScope()
{
    // If there was no limit before the scope, the limit is cleared rather than left at the scope's
    // value.
    if (previous_)
        engine_.SetReadLimit(*previous_);
    else
        engine_.ClearReadLimit();
}
