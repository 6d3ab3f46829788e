// Loading: the header check, plain and compressed files, what is taken as stored, and damaged input.
#include "swf/swf_error.h"
#include "swf/swf_reader.h"

#include "reader_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace {

// Body shared by most cases: a SetBackgroundColor record with three color bytes, then ShowFrame
// and End. Comparing BodyStream against it checks that the bytes after the header come out
// unchanged.
const Bytes kLoadBody = Join({RawRecord(tagSetBackgroundColor, {0x10, 0x20, 0x30}), kShowFrame, kEnd});

struct THeaderCase {
    const char* name;
    Bytes file;
    bool valid;
};

// Lets gtest print a case by its name instead of dumping its bytes in failure messages.
void PrintTo(const THeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderHeaderCheck : public ::testing::TestWithParam<THeaderCase> {};

TEST_P(ReaderHeaderCheck, TellsSWFFromOtherData)
{
    const THeaderCase& c = GetParam();
    TMemoryStream stream(c.file);
    TSWFStreamReader reader(stream);
    EXPECT_EQ(reader.Valid(), c.valid);
    // ReadBody runs even on rejected input. An invalid stream must leave the tag list empty, and
    // any exception it threw would fail the test.
    reader.ReadBody(true, true);
    if (!c.valid) {
        EXPECT_TRUE(reader.TagList().empty());
    }
}

// Only the two files built by MovieFile count as SWF. Foreign or differently cased signatures,
// input shorter than a header and empty input must all be rejected.
INSTANTIATE_TEST_SUITE_P(Signatures, ReaderHeaderCheck,
                         ::testing::Values(THeaderCase{"Gif", FromHex("47 49 46 38 39 61 01 00"), false},
                                           THeaderCase{"ThreeBytesOnly", FromHex("46 57 53"), false},
                                           THeaderCase{"Empty", {}, false},
                                           THeaderCase{"Lzma", FromHex("5A 57 53 0D 00 00 00 00"), false},
                                           THeaderCase{"LowerCase", FromHex("66 77 73 06 00 00 00 00"), false},
                                           THeaderCase{"PlainMovie", MovieFile(kLoadBody), true},
                                           THeaderCase{"CompressedMovie", MovieFile(kLoadBody, 6, true), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderLoad, PlainFileGivesHeaderFieldsAndBody)
{
    // The extra arguments give version 7, no compression and 3 frames. The RECT and frame rate
    // checked below are what MovieFile writes by default.
    const Bytes file = MovieFile(kLoadBody, 7, false, 3);
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    ASSERT_TRUE(reader.Valid());
    EXPECT_FALSE(reader.Compressed());
    EXPECT_EQ(reader.Signature(), "FWS");
    EXPECT_EQ(reader.Version(), 7);
    EXPECT_EQ(reader.FileLength(), file.size());
    EXPECT_EQ(reader.MovieRectTwips().Right, 11000);
    EXPECT_EQ(reader.MovieRectTwips().Bottom, 8000);
    // FPSWord is the stored 8.8 fixed-point rate, so 12 fps reads as 12 * 256 = 3072.
    EXPECT_EQ(reader.FPSWord(), 12 * 256);
    EXPECT_EQ(reader.FramesCount(), 3);
    EXPECT_EQ(reader.BodyStream().Bytes(), kLoadBody);
}

TEST(ReaderLoad, CompressedFileInflatesToTheSameBody)
{
    // Version 8, compressed, 2 frames. The frame count lies in the inflated part, so reading it
    // back shows the inflated header is parsed.
    const Bytes file = MovieFile(kLoadBody, 8, true, 2);
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    ASSERT_TRUE(reader.Valid());
    EXPECT_TRUE(reader.Compressed());
    EXPECT_EQ(reader.Version(), 8);
    EXPECT_EQ(reader.FramesCount(), 2);
    EXPECT_EQ(reader.BodyStream().Bytes(), kLoadBody);
}

TEST(ReaderLoad, StreamIsReadFromItsStartWhereverItIsPositioned)
{
    const Bytes file = MovieFile(kLoadBody);
    TMemoryStream stream(file);
    // Leaves the stream three bytes before its end. The reader must still find the header, so it
    // cannot start from the current position.
    stream.SetPosition(file.size() - 3);
    TSWFStreamReader reader(stream);
    EXPECT_TRUE(reader.Valid());
    EXPECT_EQ(reader.BodyStream().Bytes(), kLoadBody);
}

TEST(ReaderLoad, VersionAndFileLengthAreTakenAsStored)
{
    // A compressed movie that claims version 5 and a file length of its own.
    Bytes file = MovieFile(kLoadBody, 6, true);
    // Byte 3 is the version. The reader keeps 5 as stored on a compressed file, neither rejecting
    // nor correcting it.
    file[3] = 5;
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    EXPECT_EQ(reader.Version(), 5);
    EXPECT_TRUE(reader.Compressed());

    Bytes plain = MovieFile(kLoadBody);
    plain[4] = 0xFF;  // a length far from the truth
    TMemoryStream plainStream(plain);
    TSWFStreamReader plainReader(plainStream);
    // Only the changed low byte is compared. The body below still comes out whole, so a plain file
    // is read to its end whatever length it stores.
    EXPECT_EQ(plainReader.FileLength() & 0xFF, 0xFFu);
    EXPECT_EQ(plainReader.BodyStream().Bytes(), kLoadBody);
}

TEST(ReaderLoad, CompressedBodyStopsAtTheStoredFileLength)
{
    Bytes file = MovieFile(kLoadBody, 6, true);
    // A compressed movie's length field counts the header plus the inflated body, which is the
    // size of the same movie stored plain. Minus kEnd.size(), it ends just before the End record.
    const std::uint32_t shorter = static_cast<std::uint32_t>(MovieFile(kLoadBody).size() - kEnd.size());
    // Bytes 4 to 7 hold the length, low byte first; the upper two are cleared.
    file[4] = static_cast<std::uint8_t>(shorter);
    file[5] = static_cast<std::uint8_t>(shorter >> 8);
    file[6] = file[7] = 0;
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    // Inflation stops at the stored length, so the body lacks its last two bytes, the End record.
    const Bytes withoutEnd(kLoadBody.begin(), kLoadBody.end() - 2);
    EXPECT_EQ(reader.BodyStream().Bytes(), withoutEnd);
}

TEST(ReaderLoad, TruncatedCompressedFileKeepsWhatInflates)
{
    // A body long enough that cutting the compressed data loses whole records.
    Bytes body;
    // Each pass adds a FrameLabel whose text is 'f', one digit and a terminating zero, plus a
    // ShowFrame, giving many small records.
    for (int i = 0; i < 200; ++i)
        body = Join({body, RawRecord(tagFrameLabel, Bytes{'f', static_cast<std::uint8_t>('0' + i % 10), 0}), kShowFrame});
    body = Join({body, kEnd});
    Bytes file = MovieFile(body, 6, true);
    // Halving the file cuts the compressed stream in the middle. The reader must keep what
    // inflated so far instead of failing.
    file.resize(file.size() / 2);
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    ASSERT_TRUE(reader.Valid());
    const Bytes& got = reader.BodyStream().Bytes();
    ASSERT_LT(got.size(), body.size());
    // std::equal walks only got's range, which the ASSERT_LT above keeps within body, so this
    // checks that got is a prefix of body.
    EXPECT_TRUE(std::equal(got.begin(), got.end(), body.begin()));
    reader.ReadBody(true, true);
    EXPECT_GT(reader.TagCount(), 0u);
}

TEST(ReaderLoad, CorruptCompressedDataThrowsAClearError)
{
    Bytes file = MovieFile(kLoadBody, 6, true);
    // XORs bytes 10 onward with 0x5A, leaving the eight-byte header and the first compressed bytes
    // as written, so the damage is met during inflation.
    for (std::size_t i = 10; i < file.size(); ++i)
        file[i] ^= 0x5A;
    TMemoryStream stream(file);
    try {
        TSWFStreamReader reader(stream);
        FAIL() << "no exception";
    } catch (const ESWFFormatError& error) {
        // Only ESWFFormatError is caught; any other exception escapes and fails the test.
        EXPECT_NE(std::string(error.what()).find("compressed SWF body"), std::string::npos) << error.what();
    }
}

TEST(ReaderLoad, MissingFileThrowsNamingIt)
{
    try {
        TSWFStreamReader reader("/nonexistent/folder/movie.swf");
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/folder/movie.swf"), std::string::npos);
    }
}

// The frame RECT as files store it: written back as read while the size is unchanged, and in the
// shortest form once it changes. Each header is the RECT of a plain movie of kLoadBody at 12 fps, 1 frame.
struct THeaderRectCase {
    const char* name;
    const char* rect;  // hex
    TRect twips;
};

// Each case is parsed, written back unchanged, and changed then restored. PaddingBitsSet shows
// that nonzero trailing bits are kept as read.
const THeaderRectCase kHeaderRectCases[] = {
    // 4000 x 3000 twips needs 13-bit fields; other tools write 15.
    {"FifteenBitsWhereThirteenSuffice", "78 00 01 F4 00 00 05 DC 00", {0, 0, 4000, 3000}},
    {"WidestFieldsAndNegativeOrigin", "FF FF FF FE C0 00 01 F4 1F FF FF FB 00 00 05 DC 00", {-20, -20, 4000, 3000}},
    {"AlreadyShortest", "68 00 1F 40 00 05 DC 00", {0, 0, 4000, 3000}},
    {"PaddingBitsSet", "68 00 1F 40 00 05 DC 07", {0, 0, 4000, 3000}},
};

void PrintTo(const THeaderRectCase& c, std::ostream* os)
{
    *os << c.name;
}

// A 100 x 50 pixel frame in its shortest form: 12-bit fields.
constexpr TRect kChangedRect = {0, 0, 2000, 1000};
// The exact RECT bytes the saved file must hold after SetMovieRect(kChangedRect), whatever form
// the input used.
const char* const kChangedRectHex = "60 00 3E 80 00 1F 40";

// Builds a plain version 8 movie around the given RECT bytes, with 12 fps, one frame and
// kLoadBody, storing its true total size as the length.
Bytes plainMovieWithRect(const Bytes& rect)
{
    // The rate word is stored low byte first, so 0x00 then 0x0C is 12.0. The 16-bit frame count
    // follows, also low byte first.
    const Bytes tail = Join({{0x00, 0x0C, 0x01, 0x00}, kLoadBody});  // 12 fps, 1 frame, body
    // Eight bytes cover the signature, the version and the length field itself. With the 8-byte
    // AlreadyShortest RECT the length is 20 + kLoadBody.size().
    const auto length = static_cast<std::uint32_t>(8 + rect.size() + tail.size());
    const Bytes head = {'F', 'W', 'S', 8, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                        static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    return Join({head, rect, tail});
}

// Parses the body into tags, rebuilds it with MakeStream, and saves the header plus the rebuilt
// body. The result is what the reader writes, not the bytes it loaded.
Bytes savedAfterRewrite(TSWFStreamReader& reader)
{
    reader.ReadBody(true, true);
    reader.MakeStream();
    TMemoryStream out;
    reader.SaveToStream(out);
    return out.TakeBytes();
}

class ReaderHeaderRect : public ::testing::TestWithParam<THeaderRectCase> {};

TEST_P(ReaderHeaderRect, ReadsTheRectangle)
{
    const Bytes file = plainMovieWithRect(FromHex(GetParam().rect));
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    EXPECT_EQ(reader.MovieRectTwips(), GetParam().twips);
    EXPECT_EQ(reader.BodyStream().Bytes(), kLoadBody);
}

TEST_P(ReaderHeaderRect, UnchangedSizeWritesTheFileBackByteForByte)
{
    const Bytes file = plainMovieWithRect(FromHex(GetParam().rect));
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    reader.SetFPS(24);  // the header's other fields do not touch the RECT
    reader.SetFPS(12);
    // HeaderSize counts the RECT as read, for example all nine bytes of the fifteen-bit case.
    EXPECT_EQ(reader.HeaderSize(), static_cast<int>(file.size() - kLoadBody.size()));
    EXPECT_EQ(savedAfterRewrite(reader), file);
}

TEST_P(ReaderHeaderRect, ChangedSizeIsWrittenInItsShortestForm)
{
    TMemoryStream stream(plainMovieWithRect(FromHex(GetParam().rect)));
    TSWFStreamReader reader(stream);
    reader.SetMovieRect(kChangedRect);
    EXPECT_EQ(savedAfterRewrite(reader), plainMovieWithRect(FromHex(kChangedRectHex)));
    // Back to the size as read: the bytes as read again.
    reader.SetMovieRect(GetParam().twips);
    EXPECT_EQ(savedAfterRewrite(reader), plainMovieWithRect(FromHex(GetParam().rect)));
}

INSTANTIATE_TEST_SUITE_P(Rects, ReaderHeaderRect, ::testing::ValuesIn(kHeaderRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderLoad, AFileCutShortInsideItsRectIsSavedWithAWholeOne)
{
    // Three of the nine bytes of a 15-bit RECT: the rest reads as zeros, and is not kept as read.
    const Bytes file = Join({{'F', 'W', 'S', 8, 11, 0, 0, 0}, FromHex("78 00 01")});
    TMemoryStream stream(file);
    TSWFStreamReader reader(stream);
    // The frame rate and frame count lie past the end of the data, so they are set before saving.
    reader.SetFPS(12);
    reader.SetFramesCount(3);
    TMemoryStream saved;
    reader.SaveToStream(saved);
    TSWFStreamReader again(saved);
    EXPECT_EQ(again.MovieRectTwips(), reader.MovieRectTwips());
    EXPECT_EQ(again.FPSWord(), 12 * 256);
    EXPECT_EQ(again.FramesCount(), 3);
    // Nothing of a body follows, so the saved size equals the header size the reader reports.
    EXPECT_EQ(static_cast<int>(saved.size()), reader.HeaderSize());
}

TEST(ReaderLoad, FileLoadsLikeTheStreamAndSavesWithItsOwnCompression)
{
    // The process id in the folder name keeps concurrent runs from sharing files.
    const auto dir = std::filesystem::temp_directory_path() / ("reader_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Bytes file = MovieFile(kLoadBody, 6, true);
    const auto path = (dir / "in.swf").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    TSWFStreamReader reader(path);
    reader.ReadBody(true, true);
    reader.MakeStream();
    reader.SaveToFile((dir / "out.swf").string());
    TSWFStreamReader again((dir / "out.swf").string());
    // The output is compressed like the input, although nothing here asks for compression.
    EXPECT_TRUE(again.Compressed());
    EXPECT_EQ(again.BodyStream().Bytes(), kLoadBody);
    // Still reached when an EXPECT fails, since those do not leave the test; an exception thrown
    // above would skip it.
    std::filesystem::remove_all(dir);
}

} // namespace
