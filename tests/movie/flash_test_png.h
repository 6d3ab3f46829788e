// A small PNG reader for test screenshots: 8-bit RGB or RGBA, not interlaced, inflated with zlib.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace flashtest {

// Whatever the source layout, pixels end up as RGBA; RGB input gets alpha 255.
struct TPngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom

    struct TPixel {
        int r = 0, g = 0, b = 0, a = 0;
    };
    TPixel At(int x, int y) const
    {
        // The byte index is (y × width + x) × 4; in a 10-pixel-wide image, pixel (3, 2) starts at
        // 92. rgba.at throws only past the end of the buffer.
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return TPixel{rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3)};
    }
};

namespace pngdetail {

// PNG stores chunk lengths and the IHDR sizes most significant byte first.
inline std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (static_cast<std::uint32_t>(b.at(at)) << 24) | (static_cast<std::uint32_t>(b.at(at + 1)) << 16) |
           (static_cast<std::uint32_t>(b.at(at + 2)) << 8) | b.at(at + 3);
}

// The Paeth predictor returns the neighbour closest to a + b − c. For a = 10, b = 20, c = 15: p =
// 15, pa = 5, pb = 5, pc = 0, so c wins.
inline int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    // Ties go to a first, then to b.
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

} // namespace pngdetail

// Throws std::runtime_error for anything it does not read.
inline TPngImage ReadPng(const std::string& fileName)
{
    // A file that cannot be opened reads as empty and fails the signature check below.
    std::ifstream in(fileName, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (file.size() < 8 || !std::equal(signature, signature + 8, file.begin()))
        throw std::runtime_error("not a PNG file: " + fileName);

    TPngImage image;
    int channels = 0;
    std::vector<std::uint8_t> compressed;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC. The loop needs at
    // least the 8 header bytes, and CRCs are not checked.
    for (std::size_t pos = 8; pos + 8 <= file.size();) {
        const std::uint32_t length = pngdetail::be32(file, pos);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                               file.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const std::size_t data = pos + 8;
        // The + 4 requires the CRC to be present too, even though it is skipped.
        if (data + length + 4 > file.size())
            throw std::runtime_error("truncated PNG chunk " + type);
        if (type == "IHDR") {
            image.width = static_cast<int>(pngdetail::be32(file, data));
            image.height = static_cast<int>(pngdetail::be32(file, data + 4));
            const int depth = file[data + 8];
            const int colorType = file[data + 9];
            const int interlace = file[data + 12];
            // Only depth 8, no interlacing, and colour type 2 (RGB) or 6 (RGBA) are read.
            if (depth != 8 || interlace != 0 || (colorType != 2 && colorType != 6))
                throw std::runtime_error("unsupported PNG layout");
            channels = colorType == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), file.begin() + static_cast<std::ptrdiff_t>(data),
                              file.begin() + static_cast<std::ptrdiff_t>(data + length));
        } else if (type == "IEND") {
            // Chunks after IEND are ignored, and unknown chunk types are stepped over.
            break;
        }
        pos = data + length + 4;
    }
    // Without an IHDR chunk, channels stays 0.
    if (channels == 0 || image.width <= 0 || image.height <= 0)
        throw std::runtime_error("PNG without a header");

    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // Each decoded row starts with one filter byte. A 10-pixel RGBA image has stride 40 and rows
    // of 41 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated size must match the expected size exactly, so short or extra data is rejected.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error("PNG data does not inflate");

    // The row above the first row counts as zeros, as the filters require.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> current(stride);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        // Each row may use a different filter.
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int x = line[1 + i];
            // a is the same channel one pixel to the left and c is the pixel above it. Both are 0
            // in the first pixel.
            const int a = i >= static_cast<std::size_t>(channels) ? current[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            int value = 0;
            switch (filter) {
            case 0: value = x; break;
            case 1: value = x + a; break;
            case 2: value = x + b; break;
            // The average filter uses the floor of (a + b) / 2.
            case 3: value = x + (a + b) / 2; break;
            case 4: value = x + pngdetail::paeth(a, b, c); break;
            default: throw std::runtime_error("unknown PNG filter");
            }
            // Storing into a byte reduces the sum modulo 256, which is how PNG filters wrap.
            current[i] = static_cast<std::uint8_t>(value);
        }
        // The unfiltered row is copied into RGBA, with alpha filled in for RGB input.
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* out = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
            const std::uint8_t* in = current.data() + static_cast<std::size_t>(x) * channels;
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = channels == 4 ? in[3] : 255;
        }
        // After the swap, this row serves as the row above for the next one. The next row is
        // written in full before it is read, so the old contents of current do no harm.
        std::swap(previous, current);
    }
    return image;
}

} // namespace flashtest
