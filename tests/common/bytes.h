// Byte strings for tests: hex text to bytes and back, and whole files read or written as bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testcommon {

using Bytes = std::vector<std::uint8_t>;

// "9B 06 00" -> {0x9B, 0x06, 0x00}; anything but hex digits is ignored.
inline Bytes FromHex(const std::string& hex)
{
    // Two hex digits make one byte, the first one high: "9B" gives 9×16+11 = 155 = 0x9B.
    // Separators are skipped, so "9B06" and "9 B 0 6" give the same bytes. A lone final digit is
    // dropped, because nibbles never reaches 2 for it.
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
            // The next byte's first digit starts from zero.
            value = 0;
        }
    }
    return out;
}

// {0x9B, 0x06} -> "9B 06".
inline std::string ToHex(const Bytes& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i)
            s += ' ';
        // The high nibble comes first, so 0x9B gives '9' then 'B'. A space is added only before
        // the second and later bytes, so there is no trailing space.
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

inline Bytes ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFileText(const std::filesystem::path& path)
{
    const Bytes bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    // write takes a signed std::streamsize and a char pointer, hence both casts.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testcommon
