// Helpers of the SWF tests: hex text to bytes and back, and running a writer into memory.
#pragma once

#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// "9B 06 00" -> {0x9B, 0x06, 0x00}; spaces are ignored.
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
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        s += buf;
    }
    return s;
}

// Runs a writer on a fresh engine over a memory stream, flushes pending bits, returns the bytes.
inline Bytes WriteWith(const std::function<void(TBitsEngine&)>& write)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    write(be);
    be.FlushLastByte(true);
    return stream.Bytes();
}
