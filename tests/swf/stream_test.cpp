/*
 * Checks the two stream classes under the SWF reader and writer. For the memory stream it covers
 * overwriting, seeking past the end, short reads, resizing and handing over its buffer. For the
 * file stream it covers the error text on a failed open, writing right after a read, size, and use
 * after Close, with failures thrown as EStreamError.
 */
#include "swf/stream.h"
#include "swf/swf_error.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(MemoryStream, WriteOverReadSeekAndGrowWithZeroGap)
{
    TMemoryStream s;
    s.Write("abcd", 4);
    s.SetPosition(1);
    s.Write("X", 1);
    // Seeking 2 past the end of the 4 bytes gives position 6, and the write there fills positions
    // 4 and 5 with zeros.
    EXPECT_EQ(s.Seek(2, TSeekOrigin::End), 6u);
    s.Write("Z", 1);
    EXPECT_EQ(ToHex(s.Bytes()), "61 58 63 64 00 00 5A");
    s.SetPosition(5);
    char buf[4] = {};
    // Only 2 bytes remain after position 5 of 7, so Read returns the count it actually read.
    EXPECT_EQ(s.Read(buf, 4), 2u);
    EXPECT_THROW(s.Seek(-1, TSeekOrigin::Begin), EStreamError);
    // Shrinking the stream below the position pulls the position back to the new size, 2.
    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2u);
    // TakeBytes hands over the buffer and leaves the stream empty.
    EXPECT_EQ(s.TakeBytes(), FromHex("61 58"));
    EXPECT_EQ(s.size(), 0u);
}

TEST(MemoryStream, CopyFromStopsAtTheSourceEnd)
{
    TMemoryStream src(FromHex("01 02 03"));
    src.SetPosition(1);
    TMemoryStream dst;
    // Asked for 10 bytes from position 1 of 3, CopyFrom copies the 2 that remain and returns that
    // count.
    EXPECT_EQ(dst.CopyFrom(src, 10), 2u);
    EXPECT_EQ(dst.Bytes(), FromHex("02 03"));
}

TEST(FileStream, OpenFailureNamesTheFile)
{
    const std::string name = "/nonexistent-folder-lumivale/none.swf";
    try {
        TFileStream f(name, TFileMode::Read);
        FAIL() << "opened a missing file";
    } catch (const EStreamError& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

TEST(FileStream, ReadWriteSwitchAndSize)
{
    const auto path = std::filesystem::temp_directory_path() / "lumivale_stream_test.bin";
    {
        TFileStream f(path.string(), TFileMode::Create);
        f.Write("hello", 5);
        f.SetPosition(1);
        char c = 0;
        EXPECT_EQ(f.Read(&c, 1), 1u);
        EXPECT_EQ(c, 'e');
        // After reading e at position 1, the position is 2, so the write replaces the first l with
        // Y and the size stays 5.
        f.Write("Y", 1);  // write right after a read
        EXPECT_EQ(f.Size(), 5u);
        EXPECT_EQ(f.Position(), 3u);
        f.Close();
        // Once the stream is closed, any further use throws.
        EXPECT_THROW(f.Position(), EStreamError);
    }
    TFileStream r(path.string(), TFileMode::Read);
    char buf[8] = {};
    EXPECT_EQ(r.Read(buf, 8), 5u);
    EXPECT_EQ(std::string(buf, 5), "heYlo");
    std::filesystem::remove(path);
}

} // namespace
