/*
 * Tests TBitsEngine, which reads and writes bit fields, little-endian integers, strings and the
 * SWF records (rectangle, matrix, colour transform) over a stream. One table gives, for each case,
 * a writer, its exact bytes and a reader. The writer must produce the bytes, and the reader must
 * get the values back and use up the whole input under a read limit. Further tests cover partial
 * and big-endian reads, reads that run out of data with and without a bound, nested
 * TReadLimitScope bounds, values too wide to write, whole bytes reaching the stream while bits are
 * still pending, agreement between memory and file streams, and the free fixed-point, bit-count
 * and colour helpers.
 */
#include "swf/bits_engine.h"
#include "swf/swf_error.h"

#include "common/scratch_dir.h"
#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// One table drives both directions: the writer must give exactly the bytes, and reading the bytes back
// must give the values (checked inside the read step).
struct BitsCase {
    const char* name;
    std::function<void(TBitsEngine&)> write;
    const char* hex;
    std::function<void(TBitsEngine&)> read;
};

// With a scale of 1.0 (65536 in 16.16), both values need 18 signed bits. So the bytes are flag 1,
// width 10010, the two 18-bit values, a 0 rotate flag and a 5-bit translation width of 0, which
// gives C9 00 00 40 00 00.
MatrixRecord scaleOne()
{
    MatrixRecord m;
    m.HasScale = true;
    m.ScaleX = m.ScaleY = 65536;
    return m;
}

// SkewX is 2^17 and needs 19 signed bits, so the skew width is 10011, seen in 67 E0 after the 0
// scale flag and the 1 skew flag. The translations 20 and -40 each fit in 7 signed bits.
MatrixRecord skewAndMove()
{
    MatrixRecord m;
    m.HasSkew = true;
    m.SkewX = 131072;
    m.SkewY = -32768;
    m.X = 20;
    m.Y = -40;
    return m;
}

// The first byte 0x68 is 0 (no add), 1 (multiply) and a 4-bit width of 1010 = 10, because 256
// needs 10 signed bits. Then 128, 256 and 0 follow as 10-bit fields.
CXFormRecord multNoAlpha()
{
    CXFormRecord c;
    c.HasMult = true;
    c.MultR = 128;
    c.MultG = 256;
    c.MultB = 0;
    return c;
}

// The first byte 0xE9 starts with both flags set and a width of 10. The multiply terms are written
// before the add terms, with the alpha term last in each group. -255 fits in the 10 bits as well.
CXFormRecord bothWithAlpha()
{
    CXFormRecord c;
    c.HasAdd = c.HasMult = c.HasAlpha = true;
    c.MultR = c.MultG = c.MultB = 256;
    c.MultA = 128;
    c.AddR = -255;
    c.AddG = 0;
    c.AddB = 10;
    c.AddA = 5;
    return c;
}

// Worked encodings: 5 in 3 bits twice is 101 101 00 = B4, and -4 in 4 bits is 1100 = C0. An
// encoded U32 keeps 7 bits per byte, with the high bit meaning more follows: 200 gives C8 01 and
// 65536 gives 80 80 04. A rectangle is 5 bits of width and then xmin, xmax, ymin, ymax. For
// {1,1,-1,-1}, normalized to -1..1, that is 00010 11 01 11 01 = 16 E8. A zero rectangle takes 5
// bits and so one byte.
const BitsCase kCases[] = {
    {"bits_5_3_twice", [](TBitsEngine& be) { be.WriteBits(5, 3); be.WriteBits(5, 3); }, "B4",
     [](TBitsEngine& be) { EXPECT_EQ(be.GetBits(3), 5u); EXPECT_EQ(be.GetBits(3), 5u); }},
    {"bits_zero_width_writes_nothing", [](TBitsEngine& be) { be.WriteBits(0xFF, 0); }, "",
     [](TBitsEngine& be) { EXPECT_EQ(be.GetBits(0), 0u); }},
    {"signed_minus4_in_4_bits", [](TBitsEngine& be) { be.WriteBits(static_cast<std::uint32_t>(-4), 4); }, "C0",
     [](TBitsEngine& be) { EXPECT_EQ(be.GetSBits(4), -4); }},
    {"bits_full_32", [](TBitsEngine& be) { be.WriteBits(0xDEADBEEF, 32); }, "DE AD BE EF",
     [](TBitsEngine& be) { EXPECT_EQ(be.GetBits(32), 0xDEADBEEFu); }},
    {"bits_32_after_pending", [](TBitsEngine& be) { be.WriteBit(true); be.WriteBits(0xFFFFFFFF, 32); },
     "FF FF FF FF 80",
     [](TBitsEngine& be) { EXPECT_TRUE(be.GetBit()); EXPECT_EQ(be.GetSBits(32), -1); }},
    {"byte_after_odd_bits_lands_unaligned", [](TBitsEngine& be) { be.WriteBits(1, 3); be.WriteByte(0xFF); },
     "3F E0", [](TBitsEngine& be) { EXPECT_EQ(be.GetBits(3), 1u); EXPECT_EQ(be.GetBits(8), 0xFFu); }},
    {"word_after_pending_bits_pads_first", [](TBitsEngine& be) { be.WriteBit(true); be.WriteWord(0x1234); },
     "80 34 12",
     [](TBitsEngine& be) {
         // WriteWord padded the single pending bit to a byte, so the reader must also drop the
         // rest of that byte before reading the word.
         EXPECT_TRUE(be.GetBit());
         be.FlushLastByte(false);
         EXPECT_EQ(be.ReadWord(), 0x1234);
     }},
    {"dword", [](TBitsEngine& be) { be.WriteDWord(0x12345678); }, "78 56 34 12",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadDWord(), 0x12345678u); }},
    {"single", [](TBitsEngine& be) { be.WriteSingle(1.0f); }, "00 00 80 3F",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadSingle(), 1.0f); }},
    {"fixed_16_16", [](TBitsEngine& be) { be.WriteFixed(1.5f); }, "00 80 01 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadFixed(), 1.5f); }},
    {"double_little_endian", [](TBitsEngine& be) { be.WriteDouble(1.0); }, "00 00 00 00 00 00 F0 3F",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadDouble(), 1.0); }},
    {"u32_0", [](TBitsEngine& be) { be.WriteEncodedU32(0); }, "00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 0u); }},
    {"u32_127", [](TBitsEngine& be) { be.WriteEncodedU32(127); }, "7F",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 127u); }},
    {"u32_128", [](TBitsEngine& be) { be.WriteEncodedU32(128); }, "80 01",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 128u); }},
    {"u32_200", [](TBitsEngine& be) { be.WriteEncodedU32(200); }, "C8 01",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 200u); }},
    {"u32_65536", [](TBitsEngine& be) { be.WriteEncodedU32(65536); }, "80 80 04",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 65536u); }},
    {"u32_max", [](TBitsEngine& be) { be.WriteEncodedU32(0xFFFFFFFF); }, "FF FF FF FF 0F",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadEncodedU32(), 0xFFFFFFFFu); }},
    {"string_terminated", [](TBitsEngine& be) { be.WriteString("ab"); }, "61 62 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadString(), "ab"); }},
    {"string_unterminated", [](TBitsEngine& be) { be.WriteString("ab", false); }, "61 62",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadFixedString(2), "ab"); }},
    {"as3_string", [](TBitsEngine& be) { be.WriteAS3String("ab"); }, "02 61 62",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadLongString(true), "ab"); }},
    {"buffer_with_zero", [](TBitsEngine& be) { be.WriteBuffer("xy", 2, true); }, "78 79 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadString(), "xy"); }},
    {"rgb", [](TBitsEngine& be) { be.WriteRGB(MakeRGBA(1, 2, 3, 4)); }, "01 02 03",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRGB(), MakeRGBA(1, 2, 3, 0)); }},
    {"rgba", [](TBitsEngine& be) { be.WriteRGBA(MakeRGBA(1, 2, 3, 4)); }, "01 02 03 04",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRGBA(), MakeRGBA(1, 2, 3, 4)); }},
    {"rect_550x400_uses_15_bit_fields", [](TBitsEngine& be) { be.WriteRect(TRect{0, 0, 11000, 8000}); },
     "78 00 05 5F 00 00 0F A0 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRect(), (TRect{0, 0, 11000, 8000})); }},
    {"rect_zero_is_one_byte", [](TBitsEngine& be) { be.WriteRect(TRect{}); }, "00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRect(), TRect{}); }},
    {"rect_negative_and_unordered", [](TBitsEngine& be) { be.WriteRect(TRect{1, 1, -1, -1}); }, "16 E8",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRect(), (TRect{-1, -1, 1, 1})); }},
    {"swf_order_rect", [](TBitsEngine& be) { be.WriteSWFRect(TSWFOrderRect{-1, 1, -1, 1}); }, "16 E8",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadRect(), (TRect{-1, -1, 1, 1})); }},
    {"matrix_zero_translation_is_one_byte", [](TBitsEngine& be) { be.WriteMatrix(MatrixRecord{}); }, "00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadMatrix(), MatrixRecord{}); }},
    {"matrix_scale_one_uses_18_bits", [](TBitsEngine& be) { be.WriteMatrix(scaleOne()); }, "C9 00 00 40 00 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadMatrix(), scaleOne()); }},
    {"matrix_skew_order_and_translation", [](TBitsEngine& be) { be.WriteMatrix(skewAndMove()); },
     "67 E0 00 10 00 01 CA 58", [](TBitsEngine& be) { EXPECT_EQ(be.ReadMatrix(), skewAndMove()); }},
    {"cxform_empty_is_one_byte", [](TBitsEngine& be) { be.WriteColorTransform(CXFormRecord{}); }, "00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadColorTransform(false), CXFormRecord{}); }},
    {"cxform_mult_without_alpha", [](TBitsEngine& be) { be.WriteColorTransform(multNoAlpha()); }, "68 80 40 00 00",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadColorTransform(false), multNoAlpha()); }},
    {"cxform_with_alpha_mult_then_add", [](TBitsEngine& be) { be.WriteColorTransform(bothWithAlpha()); },
     "E9 00 40 10 02 03 01 00 00 A0 14",
     [](TBitsEngine& be) { EXPECT_EQ(be.ReadColorTransform(true), bothWithAlpha()); }},
};

class BitsTable : public ::testing::TestWithParam<BitsCase> {};

TEST_P(BitsTable, WritesExactBytes)
{
    // Both sides go through hex so that a failure shows the bytes readably.
    EXPECT_EQ(ToHex(WriteWith(GetParam().write)), ToHex(FromHex(GetParam().hex)));
}

TEST_P(BitsTable, ReadsBackTheValuesAndConsumesEverything)
{
    TMemoryStream stream(FromHex(GetParam().hex));
    TBitsEngine be(stream);
    // The bound makes an over-long read throw rather than fill with zeros. Dropping the partial
    // last byte afterwards lets the position be compared with the stream size.
    be.SetReadLimit(stream.Size());
    GetParam().read(be);
    be.FlushLastByte(false);
    EXPECT_EQ(stream.Position(), stream.Size());
}

INSTANTIATE_TEST_SUITE_P(Records, BitsTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitsEngineRead, BigEndianAndPartialIntegers)
{
    TMemoryStream a(FromHex("40 59 00 00 00 00 00 00 3F B9 99 99 99 99 99 9A 12 34 01 02 03"));
    TBitsEngine be(a);
    EXPECT_EQ(be.ReadBEDouble(), 100.0);
    EXPECT_EQ(be.ReadBEDouble(), 0.1);
    EXPECT_EQ(be.ReadBEWord(), 0x1234);
    // ReadUIntN takes 3 bytes little-endian: 01 02 03 gives 0x030201.
    EXPECT_EQ(be.ReadUIntN(3), 0x030201u);
}

TEST(BitsEngineRead, LongStringWithWordLengthAndEmpty)
{
    TMemoryStream a(FromHex("00 02 61 62 00 00"));
    TBitsEngine be(a);
    // Without the U32 form, the length is a big-endian word: 00 02 means 2, and 00 00 gives an
    // empty string.
    EXPECT_EQ(be.ReadLongString(false), "ab");
    EXPECT_EQ(be.ReadLongString(false), "");
}

TEST(BitsEngineRead, ByteReadsKeepTheBitBuffer)
{
    // Byte reads go straight to the stream; the bits already taken from the first byte stay usable.
    TMemoryStream a(FromHex("A0 7F"));
    TBitsEngine be(a);
    EXPECT_EQ(be.GetBits(1), 1u);
    EXPECT_EQ(be.ReadByte(), 0x7F);
    // ReadByte took the second byte, 0x7F, while the first byte stays buffered, so the next two
    // bits come from 0xA0.
    EXPECT_EQ(be.GetBits(2), 1u);  // 0xA0 = 1 01 00000
}

// ---------------------------------------------------------------- running out of data

TEST(BitsEngineBounds, UnboundedShortReadGivesZerosAndIsFlagged)
{
    TMemoryStream a(FromHex("34 12"));
    TBitsEngine be(a);
    // Without a limit, the two missing bytes read as zero, giving 0x00001234. ShortRead records
    // that this happened.
    EXPECT_EQ(be.ReadDWord(), 0x1234u);
    EXPECT_TRUE(be.ShortRead());
    EXPECT_EQ(be.ReadString(), "");
}

struct MalformedDataCase {
    const char* name;
    const char* hex;
    std::function<void(TBitsEngine&)> read;
};

const MalformedDataCase kMalformedData[] = {
    {"truncated_rect", "78 00 05", [](TBitsEngine& be) { be.ReadRect(); }},
    {"truncated_matrix", "C9 00", [](TBitsEngine& be) { be.ReadMatrix(); }},
    {"truncated_cxform", "E9 00 40", [](TBitsEngine& be) { be.ReadColorTransform(true); }},
    {"truncated_dword", "01 02", [](TBitsEngine& be) { be.ReadDWord(); }},
    {"unterminated_string", "61 62", [](TBitsEngine& be) { be.ReadString(); }},
    {"encoded_u32_running_off", "80 80", [](TBitsEngine& be) { be.ReadEncodedU32(); }},
    {"long_string_longer_than_data", "FF FF FF FF 0F 61", [](TBitsEngine& be) { be.ReadLongString(true); }},
    {"bit_count_over_32", "FF FF FF FF FF", [](TBitsEngine& be) { be.GetBits(33); }},
    {"negative_bit_count", "FF", [](TBitsEngine& be) { be.GetSBits(-1); }},
};

class MalformedTable : public ::testing::TestWithParam<MalformedDataCase> {};

TEST_P(MalformedTable, BoundedReadThrowsFormatError)
{
    TMemoryStream stream(FromHex(GetParam().hex));
    TBitsEngine be(stream);
    // The scope bounds reading at the end of the data, so every case must throw rather than yield
    // zero-filled values.
    TReadLimitScope bound(be, stream.Size());
    EXPECT_THROW(GetParam().read(be), ESWFFormatError);
}

INSTANTIATE_TEST_SUITE_P(Data, MalformedTable, ::testing::ValuesIn(kMalformedData),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitsEngineBounds, LimitInsideTheStreamStopsThereAndScopesNest)
{
    TMemoryStream stream(FromHex("01 02 03 04 05 06"));
    TBitsEngine be(stream);
    {
        TReadLimitScope outer(be, 4);
        {
            // A nested scope can only narrow the bound. Asking for 10 inside a bound of 4 keeps 4.
            TReadLimitScope inner(be, 10);  // cannot widen the outer bound
            EXPECT_EQ(be.ReadLimit(), 4u);
            EXPECT_EQ(be.ReadWord(), 0x0201);
            EXPECT_EQ(be.BytesLeft(), 2u);
            // 4 bytes are needed and only 2 are allowed.
            EXPECT_THROW(be.ReadDWord(), ESWFFormatError);
        }
        EXPECT_EQ(be.ReadLimit(), 4u);
    }
    EXPECT_FALSE(be.ReadLimit().has_value());
    // The failed ReadDWord consumed nothing, so after the scopes close, bytes 3 and 4 are still
    // there to read.
    EXPECT_EQ(be.ReadWord(), 0x0403);
}

TEST(BitsEngineBounds, BlockLongerThanTheDataThrowsEvenUnbounded)
{
    TMemoryStream stream(FromHex("01 02"));
    TBitsEngine be(stream);
    // A length beyond the data throws even without a limit, and consumes nothing, so the next read
    // still starts at 01.
    EXPECT_THROW(be.ReadBytes(0x7FFFFFFF), ESWFFormatError);
    EXPECT_EQ(be.ReadBytes(2), FromHex("01 02"));
}

TEST(BitsEngineWrite, RejectsBitCountsOver32AndValuesTooWideForRecords)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    EXPECT_THROW(be.WriteBits(1, 33), ESWFFormatError);
    // A rectangle field of INT32_MAX needs 33 signed bits, more than the 5-bit width can state.
    // The colour-transform width has 4 bits, so fields stop at 15 bits, and -32768 needs 16.
    EXPECT_THROW(be.WriteRect(TRect{0, 0, std::numeric_limits<std::int32_t>::max(), 0}), ESWFFormatError);
    CXFormRecord c;
    c.HasAdd = true;
    c.AddR = std::numeric_limits<std::int16_t>::min();
    EXPECT_THROW(be.WriteColorTransform(c), ESWFFormatError);
}

// Bit fields gather in the engine; whoever looks at the stream must still find every whole byte there.
TEST(BitsEngineWrite, WholeBytesOfBitFieldsAreInTheStreamWhenLookedAt)
{
    TMemoryStream stream;
    {
        TBitsEngine be(stream);
        be.WriteBits(0xABC, 12);
        // 12 bits make one whole byte, AB, which is already in the stream, while the C nibble is
        // still held by the engine.
        EXPECT_EQ(be.Stream().Position(), 1u);  // AB written, C pending
        be.WriteBits(0xDEF01234, 32);
        be.WriteBits(0x56789ABC, 32);  // past 64 gathered bits
        be.WriteBits(0xFFFFF, 20);     // 96 bits in all, 12 whole bytes
        // 12 + 32 + 32 + 20 = 96 bits, which is exactly 12 bytes.
        EXPECT_EQ(be.Stream().Position(), 12u);
    }
    // The engine went away without a flush: the whole bytes stay, the partial one is dropped, and the
    // next engine carries on after them.
    EXPECT_EQ(stream.Bytes(), FromHex("AB CD EF 01 23 45 67 89 AB CF FF FF"));
    TBitsEngine next(stream);
    next.WriteBits(0x5, 4);
    // A nibble of 5 is padded to 50 before the little-endian word 01 02 is written.
    next.WriteWord(0x0201);  // flushes the nibble first
    EXPECT_EQ(stream.Bytes(), FromHex("AB CD EF 01 23 45 67 89 AB CF FF FF 50 01 02"));
}

// Memory streams are read and written through a fast path; a file stream takes the general one. Both
// must agree on every width and alignment.
TEST(BitsEngine, FileAndMemoryStreamsGiveTheSameBits)
{
    // A fixed seed gives the same 2000 fields in every run. Widths run from 0 to 32.
    std::mt19937 random(7);
    std::vector<std::pair<std::uint32_t, int>> fields;
    for (int i = 0; i < 2000; ++i) {
        const int width = static_cast<int>(random() % 33);
        // Width 32 is handled apart, because 1u << 32 is undefined. Other values are masked to
        // their width.
        const std::uint32_t value = width == 32 ? random() : static_cast<std::uint32_t>(random()) & ((1u << width) - 1u);
        fields.emplace_back(value, width);
    }
    auto writeAll = [&](TBitsEngine& be) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            be.WriteBits(fields[i].first, fields[i].second);
            if (i % 97 == 0)
                be.WriteByte(static_cast<std::uint8_t>(i));
        }
        // Writes out the pending partial byte so that both outputs end the same way.
        be.FlushLastByte(true);
    };
    testcommon::TScratchDir dir;
    TMemoryStream memory;
    {
        TBitsEngine be(memory);
        writeAll(be);
    }
    {
        TFileStream file(dir.File("bits.bin"), TFileMode::Create);
        TBitsEngine be(file);
        writeAll(be);
    }
    TFileStream file(dir.File("bits.bin"), TFileMode::Read);
    // The file and memory outputs must match byte for byte before the read comparison starts.
    ASSERT_EQ(file.Size(), memory.size());
    std::vector<std::uint8_t> fromFile(file.Size());
    file.ReadExact(fromFile.data(), fromFile.size());
    EXPECT_EQ(fromFile, memory.Bytes());

    file.SetPosition(0);
    memory.SetPosition(0);
    TBitsEngine a(memory);
    TBitsEngine b(file);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        ASSERT_EQ(a.GetBits(fields[i].second), fields[i].first) << "field " << i;
        ASSERT_EQ(b.GetBits(fields[i].second), fields[i].first) << "field " << i;
        if (i % 97 == 0) {
            // WriteByte joins the bit fields when they are not at a byte boundary.
            ASSERT_EQ(a.GetBits(8), i % 256);
            ASSERT_EQ(b.GetBits(8), i % 256);
        }
    }
}

// ---------------------------------------------------------------- free functions

TEST(SwfFunctions, BitCounts)
{
    // The unsigned form counts significant bits: 255 needs 8 and 256 needs 9.
    EXPECT_EQ(GetBitsCount(0u), 0);
    EXPECT_EQ(GetBitsCount(1u), 1);
    EXPECT_EQ(GetBitsCount(255u), 8);
    EXPECT_EQ(GetBitsCount(256u), 9);
    EXPECT_EQ(GetBitsCount(0x80000000u), 32);
    EXPECT_EQ(GetBitsCount(std::int64_t{0}, 1), 0);
    // For the signed form with 1 as the second argument, each case here is the magnitude's bit
    // count plus one: -1 gives 2, -4 gives 4, 11000 gives 15, and 0 gives 0.
    EXPECT_EQ(GetBitsCount(std::int64_t{-1}, 1), 2);
    EXPECT_EQ(GetBitsCount(std::int64_t{-4}, 1), 4);
    EXPECT_EQ(GetBitsCount(std::int64_t{11000}, 1), 15);
    EXPECT_EQ(MaxAbs(3, -7), 7u);
    // INT32_MIN has no positive int32 counterpart, so its magnitude comes back as 0x80000000
    // unsigned.
    EXPECT_EQ(MaxAbs(1, 2, std::numeric_limits<std::int32_t>::min(), 4), 0x80000000u);
    // CheckBit counts from 1: bit 16 of 0x8000 is set and bit 15 is not.
    EXPECT_TRUE(CheckBit(0x8000, 16));
    EXPECT_FALSE(CheckBit(0x8000, 15));
    EXPECT_TRUE(CheckBit(0x0001, 1));
}

struct Fixed8Case {
    float value;
    std::uint16_t word;
};

TEST(SwfFunctions, SingleToFixed8RoundsHalfToEvenAndCarries)
{
    const Fixed8Case cases[] = {
        {12.5f, 0x0C80},  {29.999f, 0x1E00}, {29.97f, 0x1DF8}, {0.5f / 256, 0x0000},
        {1.5f / 256, 0x0002}, {12.0f, 0x0C00}, {-1.5f, 0xFE80},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleToFixed8(c.value), c.word) << c.value;
    EXPECT_EQ(Fixed8ToSingle(0x1DF8), 29.96875f);
    EXPECT_EQ(Fixed8ToSingle(0x000C << 8), 12.0f);
}

TEST(SwfFunctions, SingleToFixed16TruncatesTowardZero)
{
    // -0.5 * 65536 = -32768 exactly. 1.99999 * 65536 = 131071.3, truncated to 131071 in both
    // signs. 1e12 saturates at INT32_MAX.
    EXPECT_EQ(SingleToFixed16(-0.5f), -32768);
    EXPECT_EQ(SingleToFixed16(1.99999f), 131071);
    EXPECT_EQ(SingleToFixed16(-1.99999f), -131071);
    EXPECT_EQ(SingleToFixed16(1e12f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Fixed16ToSingle(-32768), -0.5f);
}

TEST(SwfFunctions, ColoursAndRectangles)
{
    // The colour word is read as 0x00BBGGRR, so its low byte is red.
    EXPECT_EQ(SWFRGB(0x00332211), (RGBRecord{0x11, 0x22, 0x33}));
    EXPECT_EQ(SWFRGBA(0x00332211, 0x80), 0x80332211u);
    EXPECT_EQ(MakeRGBA(0x11, 0x22, 0x33, 0x44), 0x44332211u);
    EXPECT_EQ(MakeRGBA(0xFF332211u, 0x10), 0x10332211u);
    // With true, the coordinates are multiplied by 20 and put in xmin, xmax, ymin, ymax order: 5 *
    // 20 = 100, 10 * 20 = 200, 2 * 20 = 40 and 20 * 20 = 400.
    EXPECT_EQ(SWFRectFromRect(TRect{10, 20, 5, 2}, true), (TSWFOrderRect{100, 200, 40, 400}));
    EXPECT_EQ(NormalizeRect(TRect{10, 20, 5, 2}), (TRect{5, 2, 10, 20}));
    EXPECT_DOUBLE_EQ(BezierPoint(0, 1, 2, 0.5, 3), 1.5);
    EXPECT_DOUBLE_EQ(BezierPoint(0, 0, 1, 1.0, 1), 1.0);
}

} // namespace
