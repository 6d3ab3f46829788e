// The bitmap tags: JPEG pictures (DefineBits with the movie's JPEGTables, DefineBitsJPEG2, DefineBitsJPEG3
// with a compressed alpha plane) and lossless pictures (DefineBitsLossless, DefineBitsLossless2). They frame
// encoded picture data and carry it byte-exact; they never decode a picture.
#pragma once

#include "swf/swf_object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A bitmap character: the data block of TSWFDataObject plus the character id.
class TSWFImageTag : public TSWFTagOf<TSWFImageTag, TSWFDataObject> {
public:
    std::uint16_t CharacterID = 0;

protected:
    explicit TSWFImageTag(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

// JPEG image data whose tables are in the movie's JPEGTables. Data holds the JPEG stream without the
// start-of-image marker that opens the field and, normally, without the final end-of-image marker, so that
// a picture read from a file and one produced by the movie builder are written the same way. OnDataWrite,
// when set, writes the whole image part (markers included) instead.
class TSWFDefineBits : public TSWFTagOf<TSWFDefineBits, TSWFImageTag> {
public:
    TSWFDefineBits() : TSWFTagOf(tagDefineBits) {}

    int MinVersion() const override { return 1; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFDefineBits(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    // The image part: the callback's output, or Data between the JPEG markers.
    void WriteImagePart(TBitsEngine& be);
};

// The JPEG encoding tables shared by every DefineBits of a movie; Data follows the marker rule of
// TSWFDefineBits, and an empty Data is an empty body.
class TSWFJPEGTables : public TSWFTagOf<TSWFJPEGTables, TSWFDataObject> {
public:
    TSWFJPEGTables() : TSWFTagOf(tagJPEGTables) {}

    int MinVersion() const override { return 1; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// A JPEG picture that carries its own tables.
class TSWFDefineBitsJPEG2 : public TSWFTagOf<TSWFDefineBitsJPEG2, TSWFDefineBits> {
public:
    TSWFDefineBitsJPEG2() : TSWFTagOf(tagDefineBitsJPEG2) {}

    int MinVersion() const override { return 2; }

protected:
    explicit TSWFDefineBitsJPEG2(std::uint16_t tagId) : TSWFTagOf(tagId) {}
};

// A JPEG picture with an alpha plane: AlphaData is the zlib-compressed plane (one byte per pixel), kept
// compressed. OnAlphaDataWrite, when set, writes the alpha part instead of AlphaData.
class TSWFDefineBitsJPEG3 : public TSWFAssignedTagOf<TSWFDefineBitsJPEG3, TSWFDefineBitsJPEG2> {
public:
    using TAlphaDataWriteEvent = std::function<void(TSWFDefineBitsJPEG3& sender, TBitsEngine& be)>;

    std::vector<std::uint8_t> AlphaData;
    TAlphaDataWriteEvent OnAlphaDataWrite;
    bool OwnsAlphaData = true;

    TSWFDefineBitsJPEG3() : TSWFAssignedTagOf(tagDefineBitsJPEG3) {}

    std::uint32_t AlphaDataSize() const { return static_cast<std::uint32_t>(AlphaData.size()); }
    // Compresses a plane of alpha bytes into AlphaData.
    void SetAlphaPlane(const std::vector<std::uint8_t>& plane);
    // Inflates AlphaData; throws ESWFFormatError unless it gives exactly expectedSize bytes.
    std::vector<std::uint8_t> AlphaPlane(std::size_t expectedSize) const;

    int MinVersion() const override { return 3; }
    void Assign(const TBasedSWFObject& source) override;
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;
};

// A lossless picture: the header fields, then Data = the zlib-compressed colour table and pixel rows
// (format 3: palette and 8-bit indices, rows padded to 4 bytes; 4: 16-bit pixels; 5: 32-bit pixels).
class TSWFDefineBitsLossless : public TSWFTagOf<TSWFDefineBitsLossless, TSWFImageTag> {
public:
    std::uint8_t BitmapColorTableSize = 0;  // palette entries minus one; written for format 3 only
    std::uint8_t BitmapFormat = 5;
    std::uint16_t Height = 0;
    std::uint16_t Width = 0;

    TSWFDefineBitsLossless() : TSWFTagOf(tagDefineBitsLossless) {}

    // The size of the uncompressed colour table and pixel rows that the header fields describe.
    std::size_t PixelDataSize() const;
    // Compresses the colour table and pixel rows into Data.
    void SetPixelData(const std::vector<std::uint8_t>& pixels);
    // Inflates Data; throws ESWFFormatError unless it gives exactly PixelDataSize() bytes.
    std::vector<std::uint8_t> PixelData() const;

    int MinVersion() const override { return 2; }
    void ReadFromStream(TBitsEngine& be) override;
    void WriteTagBody(TBitsEngine& be) override;

protected:
    explicit TSWFDefineBitsLossless(std::uint16_t tagId) : TSWFTagOf(tagId) {}
    // Bytes per colour-table entry: 3 here, 4 with alpha.
    virtual std::size_t PaletteEntrySize() const { return 3; }
};

// A lossless picture whose colours carry alpha (32-bit pixels with the alpha byte first).
class TSWFDefineBitsLossless2 : public TSWFTagOf<TSWFDefineBitsLossless2, TSWFDefineBitsLossless> {
public:
    TSWFDefineBitsLossless2() : TSWFTagOf(tagDefineBitsLossless2) {}

    int MinVersion() const override { return 3; }

protected:
    std::size_t PaletteEntrySize() const override { return 4; }
};
