/*
 * Decodes Windows bitmaps into top-to-bottom rows at the file's own depth, each padded to 4 bytes,
 * and converts them to 32-bit pixel buffers. LoadFromBytes checks the 14-byte file header and a
 * 12-byte core or 40-byte-plus info header, and refuses depths, compressions and sizes it cannot
 * handle. It then sets the bitfield masks, reads the palette, allocates the rows and applies the
 * palette alpha rule. Last, it copies the rows or expands RLE data through decodeRLE.
 * LoadFromPixelBuffer builds a 32-bit bitmap directly. PixelValue reads the stored value at any
 * depth, and ToPixelBuffer maps it through the palette, the 24-bit bytes or the masks.
 */
#include "movie/bmp_reader.h"
#include "movie/byte_order.h"

#include "movie/media_error.h"
#include "swf/stream.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

using byteorder::le16;
using byteorder::le32;

// The file header holds the "BM" signature and, at offset 10, the offset of the pixel data; the
// info header starts right after it.
constexpr std::size_t kFileHeaderSize = 14;

bool validDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Scales a masked component of any width to 0..255.
std::uint8_t component(std::uint32_t value, std::uint32_t mask, int shift)
{
    // A channel without a mask always reads as 0.
    if (mask == 0)
        return 0;
    // Example for the 5-bit mask 0x7C00 with shift 10: a field value of 31 gives (31 * 255 + 15) /
    // 31 = 255, and 16 gives 132. Fields of 8 bits or more keep their top 8 bits.
    const int width = std::popcount(mask);
    const std::uint32_t v = (value & mask) >> shift;
    if (width >= 8)
        return static_cast<std::uint8_t>(v >> (width - 8));
    const std::uint32_t maxValue = (1u << width) - 1u;
    return static_cast<std::uint8_t>((v * 255u + maxValue / 2u) / maxValue);
}

} // namespace

// Both loaders call this first, so a load that returns early leaves the reader empty.
void TBMPReader::Clear()
{
    header_ = TBitmapInfoHeader{};
    palette_.fill(TRGBQuad{});
    paletteSize_ = 0;
    pixels_.clear();
    stride_ = 0;
    bitsPerPixel_ = 0;
    width_ = 0;
    height_ = 0;
    masks_.fill(0);
    shifts_.fill(0);
    // -1 means no palette entry is transparent.
    transparentIndex_ = -1;
}

void TBMPReader::LoadFromFile(const std::string& fileName)
{
    TFileStream stream(fileName, TFileMode::Read);
    LoadFromStream(stream);
}

void TBMPReader::LoadFromStream(TStream& stream)
{
    const std::size_t size = stream.Size();
    const std::size_t position = stream.Position();
    // The buffer covers the stream from its current position to the end; a short read shrinks it
    // to the bytes actually read.
    std::vector<std::uint8_t> bytes(position < size ? size - position : 0);
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    LoadFromBytes(bytes.data(), bytes.size());
}

void TBMPReader::allocate(int width, int height, int bitsPerPixel)
{
    width_ = width;
    height_ = height;
    bitsPerPixel_ = bitsPerPixel;
    // Each row's bit count is rounded up to a multiple of 32 and turned into bytes. Example: 3
    // pixels at 24 bits take 72 bits, rounded to 96, so the stride is 12.
    stride_ = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31u) / 32u) * 4u;
    // The rows start at zero, so rows or bytes that the pixel data never reaches stay zero.
    pixels_.assign(stride_ * static_cast<std::size_t>(height), 0);
}

void TBMPReader::setMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    masks_ = {red, green, blue, alpha};
    for (std::size_t i = 0; i < masks_.size(); ++i)
        shifts_[i] = masks_[i] ? std::countr_zero(masks_[i]) : 0;
}

void TBMPReader::LoadFromBytes(const std::uint8_t* data, std::size_t size)
{
    Clear();
    // Data too short for a header leaves the reader empty instead of throwing; only a wrong
    // signature throws at this stage.
    if (size < 2)
        return;
    if (data[0] != 'B' || data[1] != 'M')
        throw EMediaError("Not a BMP file: the \"BM\" signature is missing");
    if (size < kFileHeaderSize + 4)
        return;
    const std::uint32_t offBits = le32(data + 10);
    const std::uint8_t* info = data + kFileHeaderSize;
    const std::uint32_t infoSize = le32(info);
    // A 12-byte core header has 16-bit sizes and no compression field, and its palette entries
    // take 3 bytes.
    const bool core = infoSize == 12;
    if (!core && infoSize < 40)
        throw EMediaError("Unsupported BMP header of " + std::to_string(infoSize) + " bytes");
    if (size < kFileHeaderSize + infoSize)
        return;

    TBitmapInfoHeader h;
    h.Size = infoSize;
    if (core) {
        // le16 values are never negative here, so a core bitmap is always bottom-up.
        h.Width = le16(info + 4);
        h.Height = le16(info + 6);
        h.Planes = le16(info + 8);
        h.BitCount = le16(info + 10);
    } else {
        h.Width = static_cast<std::int32_t>(le32(info + 4));
        h.Height = static_cast<std::int32_t>(le32(info + 8));
        h.Planes = le16(info + 12);
        h.BitCount = le16(info + 14);
        h.Compression = le32(info + 16);
        h.SizeImage = le32(info + 20);
        h.XPelsPerMeter = static_cast<std::int32_t>(le32(info + 24));
        h.YPelsPerMeter = static_cast<std::int32_t>(le32(info + 28));
        h.ClrUsed = le32(info + 32);
        h.ClrImportant = le32(info + 36);
    }

    const int bits = h.BitCount;
    if (!validDepth(bits))
        throw EMediaError("Unsupported BMP depth of " + std::to_string(bits) + " bits per pixel");
    const bool rle8 = h.Compression == BI_RLE8;
    const bool rle4 = h.Compression == BI_RLE4;
    const bool bitfields = h.Compression == BI_BITFIELDS;
    // The accepted forms are any depth uncompressed, RLE8 at 8 bits, RLE4 at 4 bits, and bitfields
    // at 16 or 32 bits.
    if (!(h.Compression == BI_RGB || (rle8 && bits == 8) || (rle4 && bits == 4) ||
          (bitfields && (bits == 16 || bits == 32))))
        throw EMediaError("Unsupported BMP compression " + std::to_string(h.Compression) + " at " +
                          std::to_string(bits) + " bits per pixel");
    const std::int64_t width = h.Width;
    // The negation is done in 64 bits so that the most negative 32-bit height does not overflow.
    const std::int64_t height = h.Height < 0 ? -static_cast<std::int64_t>(h.Height) : h.Height;
    if (width <= 0 || height <= 0)
        throw EMediaError("Invalid BMP size " + std::to_string(h.Width) + " x " + std::to_string(h.Height));
    // The product is taken in 64 bits before anything is allocated. Because both sides are at
    // least 1, each of them also fits in an int for allocate.
    if (width * height > kMaxPixels)
        throw EMediaError("BMP too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    const bool topDown = h.Height < 0;

    // Masks of BI_BITFIELDS follow a 40-byte header; larger headers hold them at the same place.
    std::size_t afterHeader = kFileHeaderSize + infoSize;
    if (bitfields) {
        // 14 + 52 bytes reach the end of the three masks at offsets 54..65.
        if (size < kFileHeaderSize + 52)
            return;
        // Only headers of 56 bytes or more carry an alpha mask; others get none.
        const std::uint32_t alpha = infoSize >= 56 ? le32(data + kFileHeaderSize + 52) : 0;
        setMasks(le32(data + 54), le32(data + 58), le32(data + 62), alpha);
        if (infoSize == 40)
            afterHeader += 12;
    } else if (bits == 16) {
        // Uncompressed 16-bit pixels default to 5-5-5 with no alpha, and 32-bit pixels default to
        // 8-8-8 with an alpha mask in the top byte.
        setMasks(0x7C00, 0x03E0, 0x001F, 0);
    } else if (bits == 32) {
        setMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    }

    if (bits <= 8) {
        const std::uint32_t maxColors = 1u << bits;
        // A ClrUsed of 0, or one larger than the depth allows, means a full palette of 2^bits
        // entries. Example: 8 bits with ClrUsed 16 reads 16 entries of 4 bytes.
        const std::uint32_t count = (h.ClrUsed == 0 || h.ClrUsed > maxColors) ? maxColors : h.ClrUsed;
        const std::size_t entrySize = core ? 3 : 4;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = afterHeader + i * entrySize;
            // A palette cut short by the end of the data stops here, and the entries it does not
            // reach stay zero. paletteSize_ and afterHeader still count the full palette.
            if (at + entrySize > size)
                break;
            palette_[i].Blue = data[at];
            palette_[i].Green = data[at + 1];
            palette_[i].Red = data[at + 2];
            palette_[i].Reserved = core ? 0 : data[at + 3];
        }
        paletteSize_ = static_cast<int>(count);
        afterHeader += count * entrySize;
    }

    header_ = h;
    allocate(static_cast<int>(width), static_cast<int>(height), bits);
    // allocate must run first, because the alpha rule depends on bitsPerPixel_.
    if (bits <= 8)
        applyPaletteAlphaRule();

    // An offBits of 0 places the pixels right after the palette.
    const std::size_t dataStart = offBits != 0 ? offBits : afterHeader;
    if (dataStart >= size)
        return;
    std::size_t dataSize = size - dataStart;
    // SizeImage can only shrink the data that is read, never extend it past the end of the buffer.
    if (h.SizeImage != 0 && h.SizeImage < dataSize)
        dataSize = h.SizeImage;
    const std::uint8_t* pixelData = data + dataStart;

    if (rle8 || rle4) {
        decodeRLE(pixelData, dataSize, rle4, topDown);
        return;
    }
    for (int row = 0; row < height_; ++row) {
        const std::size_t from = static_cast<std::size_t>(row) * stride_;
        if (from >= dataSize)
            break;
        // Rows come in file order, so a bottom-up file fills the last row first. A final row that
        // is cut short is copied only as far as the data goes.
        const int y = topDown ? row : height_ - 1 - row;
        std::memcpy(RowPointer(y), pixelData + from, std::min(stride_, dataSize - from));
    }
}

// 1- and 4-bit palettes are always opaque. In an 8-bit palette that mixes reserved bytes of 0 and 255, the
// first 0 marks the transparent colour; a palette of only zeros (the common case) is simply opaque.
void TBMPReader::applyPaletteAlphaRule()
{
    if (bitsPerPixel_ < 8) {
        for (auto& entry : palette_)
            entry.Reserved = 255;
        return;
    }
    // With ClrUsed 0 all 256 entries are scanned. Example: reserved bytes 0, 255, 0 make entry 0
    // transparent, while all zeros make every entry opaque. Palettes without any zero byte are
    // left as they are.
    const int count = header_.ClrUsed == 0 ? 256 : paletteSize_;
    int firstZero = -1;
    bool has255 = false;
    for (int i = 0; i < count; ++i) {
        if (palette_[i].Reserved == 0 && firstZero < 0)
            firstZero = i;
        if (palette_[i].Reserved == 255)
            has255 = true;
    }
    if (firstZero >= 0 && has255) {
        transparentIndex_ = firstZero;
    } else if (firstZero >= 0) {
        for (auto& entry : palette_)
            entry.Reserved = 255;
    }
}

// RLE bitmaps are stored bottom-up. Runs and deltas that leave the bitmap are clipped, not followed.
void TBMPReader::decodeRLE(const std::uint8_t* data, std::size_t size, bool fourBit, bool topDown)
{
    int x = 0;
    // row counts from the first row in the file, which is the bottom row unless topDown is set.
    int row = 0;
    auto put = [&](std::uint8_t index) {
        if (x < width_ && row < height_) {
            std::uint8_t* line = RowPointer(topDown ? row : height_ - 1 - row);
            // At 4 bits two pixels share a byte, with the even x in the high nibble.
            if (fourBit) {
                std::uint8_t& b = line[x / 2];
                b = (x % 2 == 0) ? static_cast<std::uint8_t>((b & 0x0F) | (index << 4))
                                 : static_cast<std::uint8_t>((b & 0xF0) | (index & 0x0F));
            } else {
                line[x] = index;
            }
        }
        // x stops growing at width_ + 1, so long runs past the right edge are dropped without
        // overflowing.
        if (x <= width_)
            ++x;
    };

    std::size_t i = 0;
    while (i + 1 < size && row < height_) {
        const std::uint8_t count = data[i];
        const std::uint8_t value = data[i + 1];
        i += 2;
        if (count > 0) {
            // At 4 bits an encoded run alternates the two nibbles of value. Example: count 5 with
            // value 0x12 gives 1, 2, 1, 2, 1.
            for (int k = 0; k < count; ++k)
                put(fourBit ? static_cast<std::uint8_t>(k % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        // A count of 0 escapes: 0 ends the line, 1 ends the bitmap, 2 moves by the next two bytes,
        // and 3 or more starts an absolute run of that many pixels.
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= size)
                break;
            // The horizontal move stops at the right edge. The vertical move is not limited here;
            // the loop condition and put end the work once row reaches height_.
            x = std::min(x + data[i], width_);
            row += data[i + 1];
            i += 2;
        } else {
            // Absolute runs are padded to an even number of bytes. Example: 5 pixels at 4 bits
            // take 3 bytes, so i advances by 4.
            const std::size_t bytes = fourBit ? (value + 1u) / 2u : value;
            for (int k = 0; k < value; ++k) {
                const std::size_t at = i + (fourBit ? static_cast<std::size_t>(k / 2) : static_cast<std::size_t>(k));
                if (at >= size)
                    break;
                put(fourBit ? static_cast<std::uint8_t>(k % 2 == 0 ? data[at] >> 4 : data[at] & 0x0F) : data[at]);
            }
            i += (bytes + 1u) & ~std::size_t(1);
        }
    }
}

void TBMPReader::LoadFromPixelBuffer(const TPixelBuffer& buffer)
{
    Clear();
    // A buffer with fewer bytes than Stride() * height leaves the reader empty.
    if (buffer.Empty() || buffer.pixels.size() < buffer.Stride() * static_cast<std::size_t>(buffer.height))
        return;
    if (static_cast<std::int64_t>(buffer.width) * buffer.height > kMaxPixels)
        throw EMediaError("Bitmap too large: " + std::to_string(buffer.width) + " x " +
                          std::to_string(buffer.height) + " pixels");
    header_.Size = 40;
    header_.Width = buffer.width;
    header_.Height = buffer.height;
    header_.Planes = 1;
    header_.BitCount = 32;
    header_.Compression = BI_RGB;
    allocate(buffer.width, buffer.height, 32);
    // Pixels are stored as little-endian 0xAARRGGBB words, so byte 0 of each pixel is blue.
    setMasks(0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
    const bool rgba = buffer.order == TPixelOrder::RGBA;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* from = buffer.Row(y);
        std::uint8_t* to = RowPointer(y);
        for (int x = 0; x < width_; ++x, from += 4, to += 4) {
            // RGBA sources swap red and blue to fit that order. A buffer without alpha is stored
            // as fully opaque.
            to[0] = rgba ? from[2] : from[0];
            to[1] = from[1];
            to[2] = rgba ? from[0] : from[2];
            to[3] = buffer.hasAlpha ? from[3] : 255;
        }
    }
}

TRGBQuad TBMPReader::PaletteEntry(int index) const
{
    // An index outside 0..255 returns an all-zero entry.
    return index >= 0 && index < 256 ? palette_[static_cast<std::size_t>(index)] : TRGBQuad{};
}

std::uint32_t TBMPReader::PixelValue(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const std::uint8_t* row = RowPointer(y);
    switch (bitsPerPixel_) {
    // 1-bit rows start at the most significant bit, and 4-bit rows at the high nibble.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case 8: return row[x];
    case 16: return le16(row + 2 * x);
    // The bytes are stored blue, green, red, so the value reads as 0xRRGGBB.
    case 24: return row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
    case 32: return le32(row + 4 * x);
    default: return 0;
    }
}

TPixelBuffer TBMPReader::ToPixelBuffer(TPixelOrder order) const
{
    TPixelBuffer out(width_, height_, order);
    if (Empty())
        return out;
    const bool masked = bitsPerPixel_ == 16 || bitsPerPixel_ == 32;
    bool useAlpha = false;
    // The image is scanned until one pixel has a non-zero alpha. If none does, the alpha mask is
    // ignored and every pixel is opaque.
    if (masked && masks_[3] != 0) {
        for (int y = 0; y < height_ && !useAlpha; ++y)
            for (int x = 0; x < width_ && !useAlpha; ++x)
                useAlpha = (PixelValue(x, y) & masks_[3]) != 0;
    }
    out.hasAlpha = useAlpha || (bitsPerPixel_ <= 8 && transparentIndex_ >= 0);
    const bool rgba = order == TPixelOrder::RGBA;
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* to = out.Row(y);
        for (int x = 0; x < width_; ++x, to += 4) {
            const std::uint32_t v = PixelValue(x, y);
            std::uint8_t r, g, b, a = 255;
            if (bitsPerPixel_ <= 8) {
                // At 8 bits or fewer, v is at most 255 and so always indexes the palette.
                const TRGBQuad& entry = palette_[v];
                r = entry.Red;
                g = entry.Green;
                b = entry.Blue;
                if (static_cast<int>(v) == transparentIndex_)
                    a = 0;
            } else if (bitsPerPixel_ == 24) {
                b = static_cast<std::uint8_t>(v);
                g = static_cast<std::uint8_t>(v >> 8);
                r = static_cast<std::uint8_t>(v >> 16);
            } else {
                r = component(v, masks_[0], shifts_[0]);
                g = component(v, masks_[1], shifts_[1]);
                b = component(v, masks_[2], shifts_[2]);
                if (useAlpha)
                    a = component(v, masks_[3], shifts_[3]);
            }
            // BGRA output keeps the stored byte order; RGBA output swaps red and blue.
            to[0] = rgba ? r : b;
            to[1] = g;
            to[2] = rgba ? b : r;
            to[3] = a;
        }
    }
    return out;
}
