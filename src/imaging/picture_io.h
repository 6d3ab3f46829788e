// Reading and writing pictures through libvips. Pictures are decoded from a copy of the file in memory,
// so a picture can be written back over its own file and a file rewritten on disk is never served from
// libvips' operation cache.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "imaging/vips_include.h"

// A picture that cannot be read or written.
class EPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Starts libvips once per process; every function below calls it.
void EnsureVipsStarted();

// The picture in the file, its format judged by its contents (BMP files included), decoded completely and
// turned upright by its EXIF orientation. A file that is empty, damaged or cut short throws EPictureError
// naming the file and what is wrong.
vips::VImage LoadPicture(const QString& path);

// Pixel width and height of the picture in the file as shown, after its EXIF orientation (from the header).
struct TPictureSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TPictureSize&) const = default;
};
TPictureSize ReadPictureSize(const QString& path);

// A picture file read into memory once, so that its shown size is learned from the header before its pixels
// are decoded at the smallest scale that still serves: a JPEG file decodes at 1/2, 1/4 or 1/8 of its size
// directly, at a fraction of the cost of a full decode. Other formats decode at full size.
class TPictureFile {
public:
    // Throws EPictureError when the file cannot be opened.
    explicit TPictureFile(const QString& path);
    // As ReadPictureSize.
    TPictureSize Size() const;
    // The picture as LoadPicture gives it, decoded at the smallest scale from which a Lanczos-3 resize to
    // largestOutput (shown sides, after the EXIF orientation) matches one from the full picture; at full size
    // when largestOutput is empty or as large as the picture. Throws EPictureError.
    vips::VImage Decode(TPictureSize largestOutput) const;

private:
    // The file's header, read once for the size and for the decode's scale (not for BMP files).
    const vips::VImage& header() const;

    QString path_;
    QByteArray bytes_;
    mutable std::optional<vips::VImage> header_;
};

// Saves in the format the file extension names. A quality of 1..100 is used by JPEG files; any other
// value keeps libvips' own settings. Throws EPictureError.
inline constexpr int kLibraryQuality = -1;
void SavePicture(const vips::VImage& picture, const QString& path, int quality = kLibraryQuality);

// The picture as 8-bit sRGB, with its alpha band when it has one: the form pictures are embedded in.
vips::VImage EightBitRGB(const vips::VImage& picture);

// The colour of the picture as a baseline JPEG file in memory at the quality (1..100); an alpha band is
// left out. Throws EPictureError.
std::vector<std::uint8_t> EncodeJpeg(const vips::VImage& picture, int quality);

// The picture's alpha as one byte per pixel, top row first; empty when it has no alpha band.
std::vector<std::uint8_t> AlphaPlane(const vips::VImage& picture);
