/*
 * Holds a bitmap character and writes it as a JPEG or lossless bitmap tag. JPEG and BMP files are
 * loaded by extension, and raw bytes are taken from a stream or vector. A JPEG file is only
 * measured at load and streamed into the tag when the movie is written. A BMP is decoded into
 * bitmap_, and its deflated lossless data is built on first write, then cached in data_ under
 * idsLossless. Alpha loaders fill alphaPlane_ and reset the cached compressedAlpha_ and lossless
 * data, so the next write rebuilds them.
 */
#include "movie/flash_image.h"

#include "movie/flash_movie.h"
#include "movie/jpeg_info.h"
#include "movie/media_error.h"
#include "swf/bitmap_tags.h"
#include "swf/swf_error.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <limits>

namespace {

// The JPEG field of the bitmap tags is written with the old players' leading end/start marker pair in
// front of the whole file.
constexpr std::array<std::uint8_t, 4> kJPEGFieldPrefix = {0xFF, 0xD9, 0xFF, 0xD8};

std::string upperExtension(const std::string& fileName)
{
    // For "photo.jpeg" this yields "JPEG". A name without an extension yields "", which the
    // callers reject as unsupported.
    std::string ext = std::filesystem::path(fileName).extension().string();
    if (!ext.empty() && ext.front() == '.')
        ext.erase(ext.begin());
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

std::vector<std::uint8_t> deflateDefault(const std::vector<std::uint8_t>& input)
{
    // compressBound gives zlib's worst-case output size, so compress2 cannot run out of room. It
    // then sets size to the real length, which the resize below trims to.
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    std::vector<std::uint8_t> out(size);
    const int rc = compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw EStreamError("zlib compression of bitmap data failed");
    out.resize(size);
    return out;
}

// The frame size from any start-of-frame header (baseline, extended, progressive, lossless), for the files
// that the baseline-only size reader leaves at 0 x 0.
TJPEGSize anyFrameSize(const std::vector<std::uint8_t>& bytes)
{
    // Scanning starts just after the two-byte signature checked below. Any byte that breaks the
    // marker layout ends the search with the empty size.
    std::size_t pos = 2;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return {};
    while (pos + 4 <= bytes.size()) {
        if (bytes[pos] != 0xFF)
            return {};
        std::uint8_t marker = bytes[pos + 1];
        // A run of 0xFF fill bytes is skipped one byte at a time until a real marker code follows.
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // These codes are standalone markers without a length field, so only their two marker
        // bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        // Reaching these markers means no frame header came before them, so the size stays
        // unknown.
        if (marker == 0xDA || marker == 0xD9)
            return {};
        const std::size_t length = (static_cast<std::size_t>(bytes[pos + 2]) << 8) | bytes[pos + 3];
        // Codes C0 to CF count as frame headers, except C4, C8 and CC.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > bytes.size())
                return {};
            // Height and width follow the two length bytes and one more byte, each stored
            // big-endian. That is why nine bytes from pos must be present.
            const int height = (bytes[pos + 5] << 8) | bytes[pos + 6];
            const int width = (bytes[pos + 7] << 8) | bytes[pos + 8];
            return {width, height};
        }
        if (length < 2)
            return {};
        // The length counts itself but not the marker. A segment at pos 2 with length 16 therefore
        // moves pos to 20.
        pos += 2 + length;
    }
    return {};
}

std::vector<std::uint8_t> readWholeFile(const std::string& fileName)
{
    TFileStream file(fileName, TFileMode::Read);
    std::vector<std::uint8_t> bytes(file.Size());
    file.ReadExact(bytes.data(), bytes.size());
    return bytes;
}

std::uint16_t toWord(int value)
{
    // Sizes outside the tag's 16-bit fields are clamped, so -5 becomes 0 and 70000 becomes 65535.
    return static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
}

std::uint8_t premultiply(std::uint8_t colour, std::uint8_t alpha)
{
    // The division rounds to the nearest value. Colour 200 at alpha 128 gives (25600 + 127) / 255
    // = 100, and alpha 255 leaves any colour unchanged.
    return static_cast<std::uint8_t>((colour * alpha + 127) / 255);
}

} // namespace

TFlashImage::TFlashImage(TFlashMovie& owner) : TFlashIDObject(owner) {}

TFlashImage::~TFlashImage() = default;

void TFlashImage::clearData()
{
    // shrink_to_fit releases the memory of a large previous image. hasAlpha_, the alpha plane and
    // fileName_ are not reset here.
    data_.clear();
    data_.shrink_to_fit();
    bitmap_.reset();
    dataState_ = idsNone;
    isJPEG_ = false;
    paletteSize_ = 0;
    bitmapFormat_ = bfRGB32;
    width_ = height_ = rowWidth_ = 0;
}

void TFlashImage::LoadFromFile(const std::string& fileName)
{
    // The name is stored before the event runs, so a handler that takes the file over can read it
    // through FileName().
    fileName_ = fileName;
    if (Owner().OnLoadCustomImage && Owner().OnLoadCustomImage(*this, fileName))
        return;
    const std::string ext = upperExtension(fileName);
    if (ext == "JPG" || ext == "JPEG")
        loadJPEGFile(fileName);
    else if (ext == "BMP")
        loadBMPFile(fileName);
    else
        throw EMediaError("Image format \"" + ext + "\" not supported!");
}

void TFlashImage::loadJPEGFile(const std::string& fileName)
{
    // The size is read before clearData, so a read that throws leaves the previous image as it
    // was. The whole file is read only when the first reader reports a zero size.
    TJPEGSize size = ReadJPEGFrameSize(fileName);
    if (size.width == 0 || size.height == 0)
        size = anyFrameSize(readWholeFile(fileName));
    clearData();
    isJPEG_ = true;
    width_ = toWord(size.width);
    height_ = toWord(size.height);
    rowWidth_ = width_;
    // data_ stays empty. writeJPEGField reads the file when the movie is written, so the file must
    // still exist then.
    dataState_ = idsFile;
}

void TFlashImage::loadBMPFile(const std::string& fileName)
{
    auto bitmap = std::make_unique<TBMPReader>();
    // The bitmap is decoded before the old data is dropped, so a failing load changes nothing.
    bitmap->LoadFromFile(fileName);
    clearData();
    width_ = toWord(bitmap->Width());
    height_ = toWord(bitmap->Height());
    const int bits = bitmap->BitsPerPixel();
    if (bits <= 8) {
        bitmapFormat_ = bfPalette;
        // A palette-less 4-bit bitmap gets 1 << 4 = 16 entries.
        paletteSize_ = bitmap->PaletteSize() > 0 ? bitmap->PaletteSize() : (1 << bits);
        // Palette rows are padded to a multiple of 4 pixels, so width 5 becomes 8.
        rowWidth_ = toWord((width_ + 3) & ~3);
        if (bitmap->TransparentIndex() >= 0)
            hasAlpha_ = true;
    } else if (bits == 16) {
        bitmapFormat_ = bfRGB15;
        // Two bytes per pixel with an even pixel count keeps rows 4-byte aligned, so width 5
        // becomes 6.
        rowWidth_ = toWord((width_ + 1) & ~1);
    } else {
        bitmapFormat_ = bfRGB32;
        rowWidth_ = width_;
        if (bits == 32)
            hasAlpha_ = true;
    }
    // dataState_ stays idsNone, so writeLossless compresses the pixels on the first write.
    bitmap_ = std::move(bitmap);
}

void TFlashImage::LoadDataFromStream(TStream& stream, bool isJPEG, std::uint16_t width, std::uint16_t height)
{
    // The whole stream is taken from its start, whatever its current position.
    stream.SetPosition(0);
    std::vector<std::uint8_t> bytes(stream.Size());
    stream.ReadExact(bytes.data(), bytes.size());
    LoadDataFromBytes(std::move(bytes), isJPEG, width, height);
}

void TFlashImage::LoadDataFromBytes(std::vector<std::uint8_t> bytes, bool isJPEG, std::uint16_t width,
                                    std::uint16_t height)
{
    clearData();
    isJPEG_ = isJPEG;
    width_ = width;
    height_ = height;
    rowWidth_ = width;
    data_ = std::move(bytes);
    dataState_ = idsMemory;
}

void TFlashImage::SetHasAlpha(bool value)
{
    if (hasAlpha_ == value)
        return;
    hasAlpha_ = value;
    // Lossless data carries the alpha in its layout (palette entries, tag kind): make it again.
    if (dataState_ == idsLossless && bitmap_) {
        data_.clear();
        dataState_ = idsNone;
    }
}

void TFlashImage::alphaChanged()
{
    // Clearing the cache makes writeJPEG deflate the new plane again on the next write.
    compressedAlpha_.clear();
    if (dataState_ == idsLossless && bitmap_) {
        data_.clear();
        dataState_ = idsNone;
    }
}

void TFlashImage::LoadAlphaFromBitmap(const TBMPReader& bitmap)
{
    if (bitmap.Empty())
        return;
    const int bits = bitmap.BitsPerPixel();
    // Only palette-sized or 32-bit bitmaps are read. For the former the pixel index itself becomes
    // the alpha value.
    if (bits > 8 && bits != 32)
        return;
    // A bitmap of another size would leave the plane short or read past the bitmap.
    if (bitmap.Width() != width_ || bitmap.Height() != height_)
        return;
    SetHasAlpha(true);
    alphaPlane_.clear();
    // A palette or 16-bit lossless image keeps no plane, so only its hasAlpha_ and rebuilt data
    // change.
    const bool ownPixels = !isJPEG_ && bitmap_ && bitmap_->BitsPerPixel() == 32;
    if (isJPEG_ || ownPixels) {
        alphaPlane_.resize(static_cast<std::size_t>(width_) * height_);
        std::size_t i = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t value = bitmap.PixelValue(x, y);
                // Values are stored row by row from the top, matching the index that
                // losslessPixels walks.
                alphaPlane_[i++] = static_cast<std::uint8_t>(bits == 32 ? value >> 24 : value);
            }
        }
    }
    alphaChanged();
}

void TFlashImage::LoadAlphaFromBitmap(const TPixelBuffer& bitmap)
{
    TBMPReader reader;
    reader.LoadFromPixelBuffer(bitmap);
    LoadAlphaFromBitmap(reader);
}

void TFlashImage::LoadAlphaFromPlane(std::vector<std::uint8_t> plane)
{
    if (width_ == 0 || height_ == 0 || plane.size() != static_cast<std::size_t>(width_) * height_)
        return;
    SetHasAlpha(true);
    const bool ownPixels = !isJPEG_ && bitmap_ && bitmap_->BitsPerPixel() == 32;
    alphaPlane_.clear();
    if (isJPEG_ || ownPixels)
        alphaPlane_ = std::move(plane);
    alphaChanged();
}

void TFlashImage::LoadAlphaFromFile(const std::string& fileName)
{
    const std::string ext = upperExtension(fileName);
    if (ext != "BMP")
        throw EMediaError("Image format \"" + ext + "\" for alpha not supported!");
    TBMPReader reader;
    reader.LoadFromFile(fileName);
    LoadAlphaFromBitmap(reader);
}

std::size_t TFlashImage::SizeHint() const
{
    // The estimate is 64 bytes of tag overhead plus data already held in memory.
    std::size_t size = 64 + data_.size();
    if (dataState_ == idsFile) {
        std::error_code ec;
        const auto fileSize = std::filesystem::file_size(fileName_, ec);
        if (!ec)
            size += static_cast<std::size_t>(fileSize);
    } else if (dataState_ == idsNone && bitmap_) {
        // Unbuilt lossless data is bounded by four bytes per padded pixel plus zlib overhead. A
        // 100 x 50 bitmap adds 21024.
        size += static_cast<std::size_t>(rowWidth_) * height_ * 4 + 1024;  // deflate never grows much
    }
    // Before its first compression the raw alpha plane stands in for the deflated size.
    size += compressedAlpha_.empty() ? alphaPlane_.size() + 64 : compressedAlpha_.size();
    return size;
}

int TFlashImage::MinVersion() const
{
    return hasAlpha_ ? 3 : 2;
}

void TFlashImage::WriteToStream(TBitsEngine& be)
{
    if (isJPEG_)
        writeJPEG(be);
    else
        writeLossless(be);
}

void TFlashImage::writeJPEGField(TBitsEngine& be) const
{
    // The prefix precedes both the in-memory data and the file contents.
    be.WriteBuffer(kJPEGFieldPrefix.data(), kJPEGFieldPrefix.size());
    if (dataState_ != idsFile) {
        be.WriteBuffer(data_.data(), data_.size());
        return;
    }
    TFileStream file(fileName_, TFileMode::Read);
    std::vector<std::uint8_t> chunk(64 * 1024);
    for (;;) {
        // The file is copied in 64 KiB pieces until Read returns 0, so a large JPEG is never held
        // whole in memory.
        const std::size_t n = file.Read(chunk.data(), chunk.size());
        if (n == 0)
            break;
        be.WriteBuffer(chunk.data(), n);
    }
}

void TFlashImage::writeJPEG(TBitsEngine& be)
{
    // An image with neither a file nor bytes writes no tag at all.
    if (dataState_ != idsFile && data_.empty())
        return;
    // The callback runs inside tag.WriteToStream below, while this image is still alive.
    const auto field = [this](TSWFDataObject&, TBitsEngine& out) { writeJPEGField(out); };
    if (alphaPlane_.empty()) {
        TSWFDefineBitsJPEG2 tag;
        tag.CharacterID = CharacterId();
        tag.OnDataWrite = field;
        tag.WriteToStream(be);
        return;
    }
    // The deflated plane is kept between MakeStream calls until the alpha changes again.
    if (compressedAlpha_.empty())
        compressedAlpha_ = deflateDefault(alphaPlane_);
    TSWFDefineBitsJPEG3 tag;
    tag.CharacterID = CharacterId();
    tag.OnDataWrite = field;
    tag.OnAlphaDataWrite = [this](TSWFDefineBitsJPEG3&, TBitsEngine& out) {
        out.WriteBuffer(compressedAlpha_.data(), compressedAlpha_.size());
    };
    tag.WriteToStream(be);
}

std::vector<std::uint8_t> TFlashImage::losslessPixels() const
{
    const TBMPReader& bitmap = *bitmap_;
    std::vector<std::uint8_t> out;
    if (bitmapFormat_ == bfPalette) {
        const int transparent = bitmap.TransparentIndex();
        // Palette entries take 4 bytes with alpha and 3 without. The colour table is followed by
        // the padded index rows.
        out.reserve(static_cast<std::size_t>(paletteSize_) * 4 + static_cast<std::size_t>(rowWidth_) * height_);
        for (int i = 0; i < paletteSize_; ++i) {
            const TRGBQuad entry = bitmap.PaletteEntry(i);
            if (hasAlpha_ && i == transparent) {
                // With alpha, the bitmap's transparent index becomes a fully transparent black
                // entry.
                out.insert(out.end(), {0, 0, 0, 0});
                continue;
            }
            out.insert(out.end(), {entry.Red, entry.Green, entry.Blue});
            if (hasAlpha_)
                out.push_back(255);
        }
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < rowWidth_; ++x)
                out.push_back(x < width_ ? static_cast<std::uint8_t>(bitmap.PixelValue(x, y)) : 0);
        }
        return out;
    }

    const TPixelBuffer pixels = bitmap.ToPixelBuffer(TPixelOrder::RGBA);
    if (bitmapFormat_ == bfRGB15) {
        out.reserve(static_cast<std::size_t>(rowWidth_) * height_ * 2);
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* row = pixels.Row(y);
            for (int x = 0; x < rowWidth_; ++x) {
                std::uint16_t value = 0;
                if (x < width_) {
                    const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                    // Each channel keeps its top 5 bits, red highest. Red 255, green 0 and blue 8
                    // give 0x7C01, written as bytes 7C then 01.
                    value = static_cast<std::uint16_t>(((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3));
                }
                out.push_back(static_cast<std::uint8_t>(value >> 8));
                out.push_back(static_cast<std::uint8_t>(value));
            }
        }
        return out;
    }

    // Format 5: alpha first. Pixels with transparency are stored premultiplied, as the players expect.
    const bool ownAlpha = bitmap.BitsPerPixel() == 32;
    // Format 5 has no row padding, so width_ is used here rather than rowWidth_.
    out.reserve(static_cast<std::size_t>(width_) * height_ * 4);
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = pixels.Row(y);
        for (int x = 0; x < width_; ++x, ++i) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            std::uint8_t alpha = 255;
            if (ownAlpha)
                alpha = !alphaPlane_.empty() ? alphaPlane_[i] : (pixels.hasAlpha ? p[3] : 255);
            out.insert(out.end(), {alpha, premultiply(p[0], alpha), premultiply(p[1], alpha), premultiply(p[2], alpha)});
        }
    }
    return out;
}

void TFlashImage::makeLosslessData()
{
    data_ = deflateDefault(losslessPixels());
    // idsLossless keeps later writes from rebuilding the data until SetHasAlpha or alphaChanged
    // reset the state.
    dataState_ = idsLossless;
}

void TFlashImage::writeLossless(TBitsEngine& be)
{
    // Bytes loaded by LoadDataFromBytes are written as they are, with the bfRGB32 format that
    // clearData set.
    if (dataState_ == idsNone && bitmap_ && !bitmap_->Empty())
        makeLosslessData();
    if (data_.empty())
        return;
    std::unique_ptr<TSWFDefineBitsLossless> tag;
    // The tag kind follows hasAlpha_, which also decided the palette layout when the data was
    // built.
    if (hasAlpha_)
        tag = std::make_unique<TSWFDefineBitsLossless2>();
    else
        tag = std::make_unique<TSWFDefineBitsLossless>();
    tag->CharacterID = CharacterId();
    tag->BitmapFormat = bitmapFormat_;
    tag->Width = width_;
    tag->Height = height_;
    if (bitmapFormat_ == bfPalette)
        tag->BitmapColorTableSize = static_cast<std::uint8_t>(std::clamp(paletteSize_, 1, 256) - 1);
    tag->OnDataWrite = [this](TSWFDataObject&, TBitsEngine& out) { out.WriteBuffer(data_.data(), data_.size()); };
    tag->WriteToStream(be);
}
