// Windows bitmaps (BMP files, or a 32-bit pixel buffer in place of a bitmap handle) decoded into rows of
// pixels at their own depth, with the palette, bitfield masks and the transparent palette entry.
#pragma once

#include "movie/pixel_buffer.h"
#include "swf/stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TRGBQuad {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t Reserved = 0;  // the palette's alpha, after the transparency rule of the loader
    bool operator==(const TRGBQuad&) const = default;
};

// The fields of BITMAPINFOHEADER (the larger V4/V5 headers start the same way).
struct TBitmapInfoHeader {
    std::uint32_t Size = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;  // negative for a top-down bitmap
    std::uint16_t Planes = 0;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = 0;
    std::uint32_t SizeImage = 0;
    std::int32_t XPelsPerMeter = 0;
    std::int32_t YPelsPerMeter = 0;
    std::uint32_t ClrUsed = 0;
    std::uint32_t ClrImportant = 0;
};

enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// The reader always holds an uncompressed copy of the pixels (RLE data is expanded when loaded), rows padded
// to 4 bytes. RowPointer(y) counts rows from the top whatever the file's row order was.
//
// A stream too short for its headers leaves the reader empty. A header that cannot describe a bitmap (wrong
// signature, unknown depth or compression, absurd size) raises EMediaError. Pixel data that ends early is
// read as far as it goes; the rest stays zero.
class TBMPReader {
public:
    // Bitmaps above this many pixels are refused (they would need gigabytes at 32 bits per pixel).
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

    TBMPReader() = default;

    void LoadFromFile(const std::string& fileName);
    // Reads a whole BMP file from the stream's current position.
    void LoadFromStream(TStream& stream);
    void LoadFromBytes(const std::uint8_t* data, std::size_t size);
    // The stand-in for a bitmap handle: a 32-bit bitmap with the buffer's pixels and alpha.
    void LoadFromPixelBuffer(const TPixelBuffer& buffer);
    void Clear();

    bool Empty() const { return width_ == 0 || height_ == 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitsPerPixel() const { return bitsPerPixel_; }
    std::size_t Stride() const { return stride_; }
    const TBitmapInfoHeader& InfoHeader() const { return header_; }

    const std::uint8_t* RowPointer(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }
    std::uint8_t* RowPointer(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride_; }

    // Palette entries that the bitmap uses (0 above 8 bits per pixel).
    int PaletteSize() const { return paletteSize_; }
    TRGBQuad PaletteEntry(int index) const;
    // The palette entry that stands for transparency, or -1.
    int TransparentIndex() const { return transparentIndex_; }

    // Masks of 16- and 32-bit pixels (BI_BITFIELDS, or the defaults 5-5-5 and 8-8-8); the shift is the
    // position of the lowest bit of each mask.
    std::uint32_t RedMask() const { return masks_[0]; }
    std::uint32_t GreenMask() const { return masks_[1]; }
    std::uint32_t BlueMask() const { return masks_[2]; }
    std::uint32_t AlphaMask() const { return masks_[3]; }
    int RedShift() const { return shifts_[0]; }
    int GreenShift() const { return shifts_[1]; }
    int BlueShift() const { return shifts_[2]; }
    int AlphaShift() const { return shifts_[3]; }

    // The stored value of a pixel: a palette index up to 8 bits, else the little-endian pixel word.
    std::uint32_t PixelValue(int x, int y) const;
    // The bitmap as 32-bit pixels. Alpha comes from the transparent palette entry, or from the alpha bits of
    // 16- and 32-bit pixels when any of them is non-zero (an all-zero alpha byte means "no alpha").
    TPixelBuffer ToPixelBuffer(TPixelOrder order = TPixelOrder::RGBA) const;

private:
    void allocate(int width, int height, int bitsPerPixel);
    void setMasks(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha);
    void applyPaletteAlphaRule();
    void decodeRLE(const std::uint8_t* data, std::size_t size, bool fourBit, bool topDown);

    TBitmapInfoHeader header_;
    std::array<TRGBQuad, 256> palette_{};
    int paletteSize_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::size_t stride_ = 0;
    int bitsPerPixel_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::array<std::uint32_t, 4> masks_{};
    std::array<int, 4> shifts_{};
    int transparentIndex_ = -1;
};
