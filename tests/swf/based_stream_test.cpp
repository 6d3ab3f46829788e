/*
 * Tests the movie container that wraps a tag body with an SWF header. The tests cover the header
 * fields and their defaults, the exact bytes that SaveToStream produces with and without zlib
 * compression, the ChangeHeader hook, who owns the body stream, and how SaveToFile replaces a file
 * on disk. makeMovie builds the small movie that most tests start from. save captures one run of
 * SaveToStream in memory. inflateAll undoes the compression so a test can check the compressed
 * part against the plain layout.
 */
#include "swf/based_stream.h"
#include "swf/swf_error.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace {

// Inflates a complete zlib stream into memory, 4096 bytes at a time, looping while inflate returns
// Z_OK. The test fails unless the loop ends with Z_STREAM_END and no input is left over, so any
// trailing bytes after the stream are caught.
Bytes inflateAll(const Bytes& data)
{
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    std::uint8_t buf[4096];
    int rc;
    do {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        // Only the bytes produced in this round are kept: the buffer size minus what remains in
        // avail_out.
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    EXPECT_EQ(rc, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the zlib stream";
    inflateEnd(&z);
    return out;
}

// Each call writes into a fresh memory stream, so two calls on one movie can be compared byte for
// byte.
Bytes save(TBasedSWFStream& movie)
{
    TMemoryStream out;
    movie.SaveToStream(out);
    return out.Bytes();
}

// A 550 x 400 pixel movie at 12 frames per second, with one ShowFrame and End in its body.
std::unique_ptr<TBasedSWFStream> makeMovie()
{
    // The rectangle is given here as 550 x 400 and reads back as 11000 x 8000 twips, which is 20
    // twips per unit.
    auto movie = std::make_unique<TBasedSWFStream>(0, 0, 550, 400, 12.0f, true);
    movie->SetFramesCount(1);
    // These four bytes follow the header unchanged in the saved file, as the byte test below
    // shows.
    const Bytes body = FromHex("40 00 00 00");
    movie->BodyStream().Write(body.data(), body.size());
    return movie;
}

TEST(BasedSwfStream, Defaults)
{
    TBasedSWFStream s;
    EXPECT_EQ(s.Version(), 5);
    EXPECT_FALSE(s.SystemCoord());
    EXPECT_EQ(s.TwipsFactor(), 1);
    EXPECT_FALSE(s.Compressed());
    EXPECT_EQ(s.FPS(), 0.0f);
    EXPECT_EQ(s.MovieRect(), TRect{});
}

TEST(BasedSwfStream, PixelCoordinatesAreStoredInTwips)
{
    auto movie = makeMovie();
    // 550 * 20 = 11000 and 400 * 20 = 8000. The header size of 21 is 3 signature bytes, 1 version
    // byte, 4 length bytes, 9 rectangle bytes, 2 rate bytes and 2 frame-count bytes.
    EXPECT_EQ(movie->MovieRectTwips(), (TRect{0, 0, 11000, 8000}));
    EXPECT_EQ(movie->MovieRect(), (TRect{0, 0, 550, 400}));
    EXPECT_EQ(movie->Width(), 550);
    EXPECT_EQ(movie->Height(), 400);
    EXPECT_EQ(movie->HeaderSize(), 21);
}

TEST(BasedSwfStream, FpsIsEightDotEight)
{
    TBasedSWFStream s;
    s.SetFPS(29.97f);
    // The rate is stored in 8.8 fixed point. 29.97 * 256 = 7672.32, which rounds to 7672 = 0x1DF8,
    // and 7672 / 256 gives back 29.96875.
    EXPECT_EQ(s.FPSWord(), 0x1DF8);
    EXPECT_EQ(s.FPS(), 29.96875f);
}

TEST(BasedSwfStream, HeaderSizeFollowsTheRectWidth)
{
    struct Case {
        TRect rect;
        int size;
    };
    // The header size is 8 + ceil((5 + 4n) / 8) + 4, where n is the signed bit width of the widest
    // rectangle field. For -20, n is 6, so 5 + 24 = 29 bits, which is 4 bytes, and 8 + 4 + 4 = 16.
    const Case cases[] = {
        {TRect{}, 13},                    // 5 bits -> 1 byte
        {TRect{0, 0, 1, 1}, 14},          // n = 2: 13 bits -> 2 bytes
        {TRect{0, 0, 11000, 8000}, 21},   // n = 15: 65 bits -> 9 bytes
        {TRect{-20, 0, 0, 0}, 16},        // n = 6: 29 bits -> 4 bytes
    };
    for (const auto& c : cases) {
        TBasedSWFStream s;
        s.SetMovieRect(c.rect);
        EXPECT_EQ(s.HeaderSize(), c.size);
        TMemoryStream header;
        s.WriteHeader(header, 0);
        // HeaderSize must predict exactly what WriteHeader emits, because the file length is
        // computed from it.
        EXPECT_EQ(static_cast<int>(header.size()), c.size);
    }
}

TEST(BasedSwfStream, UncompressedFileBytes)
{
    auto movie = makeMovie();
    const Bytes file = save(*movie);
    // The bytes are FWS, version 5, a little-endian length of 0x19 = 25, the 9 rectangle bytes,
    // the rate 00 0C (12.0 in 8.8), a frame count of 1, and then the body.
    EXPECT_EQ(ToHex(file), "46 57 53 05 19 00 00 00 78 00 05 5F 00 00 0F A0 00 00 0C 01 00 40 00 00 00");
    EXPECT_EQ(movie->FileLength(), 25u);
    EXPECT_EQ(movie->Signature(), "FWS");
}

TEST(BasedSwfStream, CompressionRaisesTheVersionAndKeepsIt)
{
    auto movie = makeMovie();
    // Turning compression on raises version 5 to 6. After that, SetVersion will not go below 6 but
    // accepts higher values.
    movie->SetCompressed(true);
    EXPECT_EQ(movie->Version(), 6);
    movie->SetVersion(4);
    EXPECT_EQ(movie->Version(), 6);
    movie->SetVersion(8);
    EXPECT_EQ(movie->Version(), 8);
}

TEST(BasedSwfStream, CompressedFileLengthIsTheInflatedLengthPlusEight)
{
    auto movie = makeMovie();
    Bytes body(5000);
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<std::uint8_t>(i % 251);
    movie->BodyStream().Write(body.data(), body.size());
    movie->SetCompressed(true);
    const Bytes file = save(*movie);
    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "CWS");
    EXPECT_EQ(file[3], 6);
    // This is the little-endian 32-bit length. The top byte is widened to unsigned before the
    // shift by 24 so that a high bit cannot land in the sign of an int.
    const std::uint32_t length = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<std::uint32_t>(file[7]) << 24);
    const Bytes inflated = inflateAll(Bytes(file.begin() + 8, file.end()));
    // The length field counts the uncompressed file: the 8 plain bytes (signature, version,
    // length) plus everything that inflates from the rest.
    EXPECT_EQ(length, inflated.size() + 8);
    // The inflated data is the header's rectangle, rate and count followed by the body.
    EXPECT_EQ(ToHex(Bytes(inflated.begin(), inflated.begin() + 17)),
              "78 00 05 5F 00 00 0F A0 00 00 0C 01 00 40 00 00 00");
    // Offset 17 is 9 rectangle bytes + 2 rate bytes + 2 count bytes + the 4 body bytes from
    // makeMovie. Write appends, so the 5000 extra bytes follow them.
    EXPECT_EQ(Bytes(inflated.begin() + 17, inflated.end()), body);
}

TEST(BasedSwfStream, CompressedVersion5MovieIsSavedAsVersion6)
{
    // A descendant that bypasses the setters still gets the invariant on saving.
    struct Raw : TBasedSWFStream {
        // Sets the protected fields directly, without going through SetCompressed, which would
        // raise the version itself.
        void force() { compressed_ = true; version_ = 5; }
    } movie;
    movie.force();
    const Bytes file = save(movie);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 3), "CWS");
    EXPECT_EQ(file[3], 6);
}

TEST(BasedSwfStream, SavingTwiceGivesIdenticalFiles)
{
    for (bool compressed : {false, true}) {
        auto movie = makeMovie();
        movie->SetCompressed(compressed);
        // Saving must not change the movie's state, so a second save gives the same bytes in both
        // modes.
        EXPECT_EQ(save(*movie), save(*movie)) << compressed;
    }
}

TEST(BasedSwfStream, EmptyBodyStillGivesAValidHeader)
{
    TBasedSWFStream s;
    const Bytes file = save(s);
    // An empty movie gives a length of 13 = 0x0D, a zero rectangle of one byte, a rate of 0 and a
    // frame count of 0.
    EXPECT_EQ(ToHex(file), "46 57 53 05 0D 00 00 00 00 00 00 00 00");
    EXPECT_EQ(s.FileLength(), static_cast<std::uint32_t>(s.HeaderSize()));
}

TEST(BasedSwfStream, ProgressWhileCompressingStaysWithinAHundred)
{
    // The sizes cover an empty body, a tiny one and one large enough to be compressed in several
    // steps. Only a non-empty body is required to report anything, and its last report must be
    // 100.
    for (std::size_t bodySize : {std::size_t{0}, std::size_t{10}, std::size_t{200000}}) {
        TBasedSWFStream s;
        s.SetCompressed(true);
        Bytes body(bodySize, 0x41);
        s.BodyStream().Write(body.data(), body.size());
        std::vector<int> reports;
        s.OnProgress = [&](TBasedSWFStream&, int percent, int kind) {
            // Every report during a save must be of the compressing kind.
            EXPECT_EQ(kind, pkCompressing);
            reports.push_back(percent);
        };
        save(s);
        for (int p : reports) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 100);
        }
        if (bodySize > 0) {
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(reports.back(), 100);
        }
    }
}

TEST(BasedSwfStream, BodyStreamOwnership)
{
    TBasedSWFStream s;
    // No body stream exists until BodyStream is first called. That call creates one, and the movie
    // owns it.
    EXPECT_FALSE(s.OwnsBody());
    s.BodyStream();
    EXPECT_TRUE(s.OwnsBody());
    TMemoryStream external(FromHex("00 00"));
    // A raw pointer leaves ownership with the caller. Handing over a unique_ptr gives ownership
    // back to the movie.
    s.SetBodyStream(&external);
    EXPECT_FALSE(s.OwnsBody());
    EXPECT_EQ(&s.BodyStream(), &external);
    s.SetBodyStream(std::make_unique<TMemoryStream>());
    EXPECT_TRUE(s.OwnsBody());
}

TEST(BasedSwfStream, ChangeHeaderIsCalledByTheHeaderSetters)
{
    struct Counting : TBasedSWFStream {
        int calls = 0;
        // Counts the calls instead of rebuilding the header. The four header setters each call it
        // once, and SetSystemCoord does not.
        void ChangeHeader() override { ++calls; }
    } s;
    s.SetFPS(1);
    s.SetMovieRect(TRect{});
    s.SetVersion(7);
    s.SetCompressed(true);
    s.SetSystemCoord(true);  // not a header change
    EXPECT_EQ(s.calls, 4);
}

class SaveToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name includes the run's random seed, so runs with different seeds use
        // different folders. TearDown removes the folder and everything in it.
        dir = std::filesystem::temp_directory_path() /
              ("lumivale_swf_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SaveToFileTest, ReplacesAnExistingFileAndLeavesNoTemporary)
{
    const auto target = dir / "movie.swf";
    std::ofstream(target) << "old contents";
    auto movie = makeMovie();
    movie->SaveToFile(target.string());
    EXPECT_EQ(ReadFileBytes(target), save(*movie));
    // Exactly one entry is left in the folder, the target itself, so no temporary file survives a
    // successful save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(SaveToFileTest, FailureLeavesTheExistingFileAlone)
{
    // The target is a non-empty folder: the rename fails after the new data was written.
    const auto target = dir / "busy.swf";
    // The target is a directory with something inside it, so it cannot be replaced by the new
    // file.
    std::filesystem::create_directories(target / "inside");
    auto movie = makeMovie();
    EXPECT_THROW(movie->SaveToFile(target.string()), EStreamError);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    // The temporary file, named after the target with .saving added, must be removed after the
    // failure.
    EXPECT_FALSE(std::filesystem::exists(dir / "busy.swf.saving"));
}

TEST_F(SaveToFileTest, MissingFolderThrowsWithTheFileName)
{
    auto movie = makeMovie();
    const std::string target = (dir / "no" / "such" / "movie.swf").string();
    try {
        movie->SaveToFile(target);
        FAIL() << "saved into a missing folder";
    } catch (const EStreamError& e) {
        // The error message must name the file, not just report that a write failed.
        EXPECT_NE(std::string(e.what()).find("movie.swf"), std::string::npos) << e.what();
    }
}

} // namespace
