// A bitmap character of a movie: JPEG data written as DefineBitsJPEG2 (DefineBitsJPEG3 with an alpha
// plane), or a BMP picture written as lossless data (DefineBitsLossless, DefineBitsLossless2 with alpha).
#pragma once

#include "movie/bmp_reader.h"
#include "movie/flash_object.h"
#include "movie/pixel_buffer.h"
#include "swf/stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Where the image's data is.
enum TFlashImageDataState : std::uint8_t {
    idsNone = 0,        // no data yet
    idsMemory = 1,      // loaded into memory from a stream
    idsLossless = 2,    // lossless data made from the bitmap
    idsFile = 3,        // the JPEG file itself, read when the movie is written
    idsReencoded = 4,   // a JPEG re-encoded in memory
    idsFileStream = 5,  // a file opened as a stream
};

// Lossless formats as the bitmap tags number them.
enum TFlashBitmapFormat : std::uint8_t {
    bfPalette = 3,
    bfRGB15 = 4,
    bfRGB32 = 5,
};

// Errors of loading (an unsupported extension, an unreadable file) are thrown as EMediaError or
// EStreamError. An image that has no data when the movie is written writes nothing.
class TFlashImage : public TFlashIDObject {
public:
    explicit TFlashImage(TFlashMovie& owner);
    ~TFlashImage() override;

    // By the upper-cased extension: "JPG" and "JPEG" keep the file as the data (read when the movie is
    // written), "BMP" is decoded and written as lossless data; anything else throws
    // "Image format \"EXT\" not supported!". The movie's custom-image event, when set, comes first and may
    // take the file over.
    void LoadFromFile(const std::string& fileName);
    // Drops the previous data and copies the whole stream, from position 0. A JPEG must be a complete JPEG
    // file and is written unchanged; other data must be the zlib-compressed 32-bit pixels of format 5.
    void LoadDataFromStream(TStream& stream, bool isJPEG, std::uint16_t width, std::uint16_t height);
    // The same, taking over the bytes.
    void LoadDataFromBytes(std::vector<std::uint8_t> bytes, bool isJPEG, std::uint16_t width, std::uint16_t height);

    bool HasAlpha() const { return hasAlpha_; }
    // Marks the image as having transparency (version 3). A JPEG is written with its alpha plane only once
    // one is loaded.
    void SetHasAlpha(bool value);
    // The alpha plane from a bitmap of the image's size: the index of each pixel of a bitmap of 8 bits or
    // fewer, the alpha byte of a 32-bit one. Other bitmaps change nothing. A lossless image takes the
    // values into its own pixels, which only a 32-bit picture can show.
    void LoadAlphaFromBitmap(const TBMPReader& bitmap);
    // The stand-in for a bitmap handle: the alpha bytes of the buffer (255 everywhere without hasAlpha).
    void LoadAlphaFromBitmap(const TPixelBuffer& bitmap);
    // An alpha plane already made: width x height bytes, top row first; another size changes nothing.
    void LoadAlphaFromPlane(std::vector<std::uint8_t> plane);
    // A BMP file holding the alpha; any other extension throws "Image format \"EXT\" for alpha not
    // supported!".
    void LoadAlphaFromFile(const std::string& fileName);

    // A progressive JPEG file is meant to be re-encoded as baseline when loaded. This layer has no JPEG
    // codec, so such a file is kept as it is; the flag is kept for callers that re-encode it themselves
    // through the movie's custom-image event.
    bool ConvertProgressive = true;

    bool IsJPEG() const { return isJPEG_; }
    std::uint16_t Width() const { return width_; }
    std::uint16_t Height() const { return height_; }
    // Pixels per row as the lossless format pads them.
    std::uint16_t RowWidth() const { return rowWidth_; }
    std::uint8_t BitmapFormat() const { return bitmapFormat_; }
    int PaletteSize() const { return paletteSize_; }
    TFlashImageDataState DataState() const { return dataState_; }
    const std::string& FileName() const { return fileName_; }
    // The encoded data in memory (empty while the data is a file or not made yet).
    const std::vector<std::uint8_t>& Data() const { return data_; }
    const std::vector<std::uint8_t>& AlphaPlane() const { return alphaPlane_; }

    // 3 with alpha, else 2.
    int MinVersion() const override;
    std::size_t SizeHint() const override;
    void WriteToStream(TBitsEngine& be) override;

private:
    void clearData();
    void loadJPEGFile(const std::string& fileName);
    void loadBMPFile(const std::string& fileName);
    // Lossless data from the bitmap, compressed.
    void makeLosslessData();
    std::vector<std::uint8_t> losslessPixels() const;
    void writeJPEG(TBitsEngine& be);
    void writeLossless(TBitsEngine& be);
    void writeJPEGField(TBitsEngine& be) const;
    void alphaChanged();

    std::vector<std::uint8_t> alphaPlane_;
    std::vector<std::uint8_t> compressedAlpha_;  // alphaPlane_ deflated, made when first written
    bool isJPEG_ = false;
    std::unique_ptr<TBMPReader> bitmap_;
    int paletteSize_ = 0;
    std::vector<std::uint8_t> data_;
    TFlashImageDataState dataState_ = idsNone;
    std::string fileName_;
    bool hasAlpha_ = false;
    std::uint16_t height_ = 0;
    std::uint16_t rowWidth_ = 0;
    std::uint16_t width_ = 0;
    std::uint8_t bitmapFormat_ = bfRGB32;
};
