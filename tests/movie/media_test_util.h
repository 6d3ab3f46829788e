// Helpers of the media reader tests: byte builders, a scratch folder, and running ffmpeg/ffprobe with an
// argument list (never through a shell) to make real media files.
#pragma once

#include "swf/stream.h"

#include "common/bytes.h"
#include "common/player.h"
#include "common/process.h"
#include "common/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace mediatest {

using testcommon::Bytes;
using testcommon::FindProgram;
using testcommon::FromHex;
using testcommon::ReadFileBytes;
using testcommon::RunProgram;
using testcommon::TScratchDir;
using testcommon::ToHex;
using testcommon::WriteFileBytes;

inline void PutLE16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutLE32(Bytes& b, std::uint32_t v)
{
    PutLE16(b, v & 0xFFFF);
    PutLE16(b, v >> 16);
}
inline void PutBE16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
}
inline void PutBE24(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v >> 16));
    PutBE16(b, v & 0xFFFF);
}
inline void PutBE32(Bytes& b, std::uint32_t v)
{
    PutBE16(b, v >> 16);
    PutBE16(b, v & 0xFFFF);
}
inline void PutText(Bytes& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
}
inline void Append(Bytes& b, const Bytes& more)
{
    b.insert(b.end(), more.begin(), more.end());
}

// "0110 1" -> bytes, most significant bit first, the last byte padded with zeros.
inline Bytes FromBits(const std::string& bits)
{
    Bytes out;
    int n = 0;
    unsigned value = 0;
    for (char c : bits) {
        if (c != '0' && c != '1')
            continue;
        value = (value << 1) | static_cast<unsigned>(c - '0');
        if (++n == 8) {
            out.push_back(static_cast<std::uint8_t>(value));
            n = 0;
            value = 0;
        }
    }
    if (n)
        out.push_back(static_cast<std::uint8_t>(value << (8 - n)));
    return out;
}

inline std::unique_ptr<TStream> MemoryStream(const Bytes& bytes)
{
    return std::make_unique<TMemoryStream>(bytes);
}

inline const std::string& FFmpeg()
{
    static const std::string path = FindProgram("ffmpeg");
    return path;
}

inline const std::string& FFprobe()
{
    static const std::string path = FindProgram("ffprobe");
    return path;
}

// ffmpeg quietly, overwriting its output. Fails the test when ffmpeg reports an error.
inline bool RunFFmpeg(std::vector<std::string> args)
{
    args.insert(args.begin(), {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"});
    const int rc = RunProgram(FFmpeg(), args);
    EXPECT_EQ(rc, 0) << "ffmpeg failed";
    return rc == 0;
}

// The number of packets of the first stream of a kind ("a" or "v"), as ffprobe counts them; -1 on failure.
inline long ProbePacketCount(const std::string& file, const std::string& kind, const TScratchDir& dir)
{
    const std::string out = dir.File("probe-" + kind + ".txt");
    const int rc = RunProgram(FFprobe(), {"-v", "error", "-select_streams", kind + ":0", "-count_packets",
                                          "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", file},
                              out);
    if (rc != 0)
        return -1;
    const Bytes text = ReadFileBytes(out);
    return std::strtol(std::string(text.begin(), text.end()).c_str(), nullptr, 10);
}

// Why a test that plays movies with media made by ffmpeg cannot run here, or "" when it can; `ffmpegUse`
// says what the test needs ffmpeg for.
inline std::string PlayerOrFFmpegMissing(const char* ffmpegUse)
{
    if (std::string missing = testcommon::PlayerMissing(); !missing.empty())
        return missing;
    if (FFmpeg().empty())
        return std::string("ffmpeg is not on PATH (") + ffmpegUse + ")";
    return "";
}

} // namespace mediatest

// Skips the test when ffmpeg (and ffprobe) are not installed.
#define SKIP_WITHOUT_FFMPEG()                                                              \
    do {                                                                                   \
        if (mediatest::FFmpeg().empty() || mediatest::FFprobe().empty())                   \
            GTEST_SKIP() << "ffmpeg/ffprobe not found on PATH; media generation skipped"; \
    } while (0)
