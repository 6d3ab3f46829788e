// Helpers of the media reader tests: byte builders, a scratch folder, and running ffmpeg/ffprobe with an
// argument list (never through a shell) to make real media files.
#pragma once

#include "swf/stream.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace mediatest {

using Bytes = std::vector<std::uint8_t>;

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

// "9B 06 00" -> {0x9B, 0x06, 0x00}; anything but hex digits is ignored.
inline Bytes FromHex(const std::string& hex)
{
    Bytes out;
    int nibbles = 0;
    unsigned value = 0;
    for (char c : hex) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            continue;
        value = value * 16 + static_cast<unsigned>(d);
        if (++nibbles == 2) {
            out.push_back(static_cast<std::uint8_t>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return out;
}

inline std::string ToHex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += ' ';
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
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

inline Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TScratchDir {
public:
    TScratchDir()
    {
        std::random_device rd;
        const auto base = std::filesystem::temp_directory_path();
        do {
            path_ = base / ("lumivale-media-" + std::to_string(rd()));
        } while (std::filesystem::exists(path_));
        std::filesystem::create_directories(path_);
    }
    ~TScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The full path of a program on PATH, or an empty string.
inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// Runs a program with an argument list; its standard output goes to stdoutFile (or /dev/null) and its error
// output to /dev/null. Returns the exit code, or -1 when it could not be run.
inline int RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdoutFile = std::string())
{
    std::vector<std::string> all;
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.empty() ? "/dev/null" : stdoutFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

} // namespace mediatest

// Skips the test when ffmpeg (and ffprobe) are not installed.
#define SKIP_WITHOUT_FFMPEG()                                                              \
    do {                                                                                   \
        if (mediatest::FFmpeg().empty() || mediatest::FFprobe().empty())                   \
            GTEST_SKIP() << "ffmpeg/ffprobe not found on PATH; media generation skipped"; \
    } while (0)
