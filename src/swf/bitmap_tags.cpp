/*
 * Reads and writes the bitmap definition tags: the JPEG-based DefineBits, DefineBitsJPEG2,
 * JPEGTables and DefineBitsJPEG3, and the zlib-based lossless bitmaps. Each ReadFromStream finds
 * the body's end, bounds reads to it, and reads every field into locals, storing them only after
 * all succeeded. JPEG fields pass through readJPEGField and writeJPEGField, which strip and
 * restore the marker framing, so Data holds only what lies inside it. Lossless pixels and JPEG3
 * alpha stay deflated as read; deflateBlock and inflateBlock convert them when raw bytes are asked
 * for.
 */
#include "swf/bitmap_tags.h"

#include "swf/swf_error.h"

#include <zlib.h>

#include <string>

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;

bool startsWithMarker(const std::vector<std::uint8_t>& bytes, std::size_t at, std::uint8_t marker)
{
    // The length is checked first, so a marker looked for past the end of a short buffer is simply
    // not found.
    return bytes.size() >= at + 2 && bytes[at] == kMarker && bytes[at + 1] == marker;
}

// Where the body being read ends; every read of a tag is bounded to it.
std::size_t bodyEndOf(TBitsEngine& be, std::uint32_t bodySize)
{
    be.FlushLastByte(false);
    return be.Stream().Position() + bodySize;
}

std::size_t bytesBefore(TBitsEngine& be, std::size_t end)
{
    const std::size_t position = be.Stream().Position();
    // A position past the end means the fixed fields already overran the body. Otherwise the
    // result is what the variable-length part may use.
    if (position > end)
        throw ESWFFormatError("The tag's fields run " + std::to_string(position - end) + " byte(s) past its body");
    return end - position;
}

// A JPEG field holds FF D8 <data> FF D9, or the erroneous header of older files FF D9 FF D8 followed by a
// stream that opens with its own FF D8. Only those two forms are accepted: any other would not be written
// back as it was read, and a tag that fails here is kept as raw bytes by the reader instead.
std::vector<std::uint8_t> readJPEGField(TBitsEngine& be, std::size_t length, bool allowEmpty, const char* tagName)
{
    // Only JPEGTables allows an empty field; elsewhere a zero length fails the size test below.
    if (length == 0 && allowEmpty)
        return {};
    std::vector<std::uint8_t> field = be.ReadBytes(length);
    // Example: FF D9 FF D8 FF D8 .. FF D9 yields everything from the second FF D8 on, end marker
    // included. FF D8 AB FF D9 yields just AB.
    if (startsWithMarker(field, 0, kEndOfImage) && startsWithMarker(field, 2, kStartOfImage)) {
        if (!startsWithMarker(field, 4, kStartOfImage))
            throw ESWFFormatError(std::string("The JPEG data of ") + tagName +
                                  " opens with FF D9 FF D8 but no JPEG stream follows");
        return std::vector<std::uint8_t>(field.begin() + 4, field.end());
    }
    if (field.size() < 4 || !startsWithMarker(field, 0, kStartOfImage) ||
        !startsWithMarker(field, field.size() - 2, kEndOfImage))
        throw ESWFFormatError(std::string("The JPEG data of ") + tagName + " is not framed by FF D8 ... FF D9");
    // Data that itself opens with FF D8 would be written back in the other form, so a field
    // starting FF D8 FF D8 is refused.
    if (startsWithMarker(field, 2, kStartOfImage))
        throw ESWFFormatError(std::string("The JPEG data of ") + tagName + " opens with two FF D8 markers");
    return std::vector<std::uint8_t>(field.begin() + 2, field.end() - 2);
}

// Data that already opens with FF D8 is written behind FF D9 FF D8 and gets no end marker; any other data
// is framed by FF D8 and FF D9. Both forms of readJPEGField come back byte for byte.
void writeJPEGField(TBitsEngine& be, const std::vector<std::uint8_t>& data)
{
    // Example: empty data goes out as FF D8 FF D9, four bytes that readJPEGField turns back into
    // empty data.
    const bool opensWithImage = startsWithMarker(data, 0, kStartOfImage);
    if (opensWithImage) {
        be.WriteByte(kMarker);
        be.WriteByte(kEndOfImage);
    }
    be.WriteByte(kMarker);
    be.WriteByte(kStartOfImage);
    if (!data.empty())
        be.WriteBuffer(data.data(), data.size());
    if (!opensWithImage) {
        be.WriteByte(kMarker);
        be.WriteByte(kEndOfImage);
    }
}

std::vector<std::uint8_t> deflateBlock(const std::vector<std::uint8_t>& input)
{
    uLongf size = compressBound(static_cast<uLong>(input.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EStreamError("zlib compression failed");
    out.resize(size);
    return out;
}

// Inflates a zlib block that must give exactly expectedSize bytes; never writes more than that.
std::vector<std::uint8_t> inflateBlock(const std::vector<std::uint8_t>& input, std::size_t expectedSize,
                                       const char* what)
{
    // One spare byte lets an overlong stream show itself. With 100 expected and 150 in the stream,
    // 101 bytes come out and the size check reports "more".
    std::vector<std::uint8_t> out(expectedSize + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EStreamError("Cannot start the zlib decompressor");
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    // Z_BUF_ERROR and Z_OK are let through because a full buffer or truncated input ends inflate
    // without Z_STREAM_END; the checks below tell those cases apart.
    if (rc != Z_STREAM_END && rc != Z_BUF_ERROR && rc != Z_OK)
        throw ESWFFormatError(std::string("The ") + what + " is not valid zlib data");
    if (produced != expectedSize)
        throw ESWFFormatError(std::string("The ") + what + " holds " +
                              (produced > expectedSize ? "more" : "fewer") + " bytes than the " +
                              std::to_string(expectedSize) + " expected");
    // Example: a stream cut right after the expected 100 bytes passes the size check but lacks its
    // end, and fails here.
    if (rc != Z_STREAM_END)
        throw ESWFFormatError(std::string("The ") + what + " is cut short");
    out.resize(produced);
    return out;
}

} // namespace

// ---------------------------------------------------------------- TSWFImageTag

// ---------------------------------------------------------------- DefineBits, JPEG2

void TSWFDefineBits::WriteImagePart(TBitsEngine& be)
{
    if (OnDataWrite)
        OnDataWrite(*this, be);
    else
        writeJPEGField(be, Data);
}

void TSWFDefineBits::ReadFromStream(TBitsEngine& be)
{
    const std::size_t end = bodyEndOf(be, BodySize);
    TReadLimitScope bound(be, end);
    const std::uint16_t id = be.ReadWord();
    std::vector<std::uint8_t> data =
        readJPEGField(be, bytesBefore(be, end), false, TagID == tagDefineBits ? "DefineBits" : "DefineBitsJPEG2");
    CharacterID = id;
    Data = std::move(data);
}

void TSWFDefineBits::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    WriteImagePart(be);
}

// ---------------------------------------------------------------- JPEGTables

void TSWFJPEGTables::ReadFromStream(TBitsEngine& be)
{
    const std::size_t end = bodyEndOf(be, BodySize);
    TReadLimitScope bound(be, end);
    Data = readJPEGField(be, bytesBefore(be, end), true, "JPEGTables");
}

void TSWFJPEGTables::WriteTagBody(TBitsEngine& be)
{
    if (OnDataWrite)
        OnDataWrite(*this, be);
    else if (!Data.empty())
        writeJPEGField(be, Data);
}

// ---------------------------------------------------------------- DefineBitsJPEG3

void TSWFDefineBitsJPEG3::SetAlphaPlane(const std::vector<std::uint8_t>& plane)
{
    AlphaData = deflateBlock(plane);
}

std::vector<std::uint8_t> TSWFDefineBitsJPEG3::AlphaPlane(std::size_t expectedSize) const
{
    return inflateBlock(AlphaData, expectedSize, "alpha plane of DefineBitsJPEG3");
}

void TSWFDefineBitsJPEG3::Assign(const TBasedSWFObject& source)
{
    TSWFDefineBitsJPEG2::Assign(source);
    const auto* s = dynamic_cast<const TSWFDefineBitsJPEG3*>(&source);
    if (!s)
        return;
    // With a callback set, only the callback is copied; AlphaData and OwnsAlphaData keep their
    // current values.
    if (s->OnAlphaDataWrite) {
        OnAlphaDataWrite = s->OnAlphaDataWrite;
    } else {
        OnAlphaDataWrite = nullptr;
        AlphaData = s->AlphaData;
        OwnsAlphaData = s->OwnsAlphaData;
    }
}

void TSWFDefineBitsJPEG3::ReadFromStream(TBitsEngine& be)
{
    const std::size_t end = bodyEndOf(be, BodySize);
    TReadLimitScope bound(be, end);
    const std::uint16_t id = be.ReadWord();
    const std::uint32_t alphaDataOffset = be.ReadDWord();
    // AlphaDataOffset is the length of the JPEG field, and the rest of the body is the alpha data.
    // Example: 1000 bytes left and an offset of 800 give 800 JPEG bytes and 200 alpha bytes.
    if (alphaDataOffset > bytesBefore(be, end))
        throw ESWFFormatError("The AlphaDataOffset " + std::to_string(alphaDataOffset) +
                              " of DefineBitsJPEG3 lies past the end of its body");
    std::vector<std::uint8_t> data = readJPEGField(be, alphaDataOffset, false, "DefineBitsJPEG3");
    std::vector<std::uint8_t> alpha = be.ReadBytes(bytesBefore(be, end));
    CharacterID = id;
    Data = std::move(data);
    AlphaData = std::move(alpha);
}

void TSWFDefineBitsJPEG3::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    TStream& stream = be.Stream();
    const std::size_t offsetAt = stream.Position();
    be.WriteDWord(0);  // AlphaDataOffset, patched once the image part's length is known
    const std::size_t imageStart = stream.Position();
    WriteImagePart(be);
    // Flushing before measuring makes the length include anything WriteImagePart or its callback
    // left buffered in the bit engine.
    be.FlushLastByte(true);
    const std::size_t imageEnd = stream.Position();
    stream.SetPosition(offsetAt);
    // The stream goes back to the placeholder and overwrites it with the image part's length. It
    // then returns to the end, so the alpha data follows the image.
    be.WriteDWord(static_cast<std::uint32_t>(imageEnd - imageStart));
    stream.SetPosition(imageEnd);
    if (OnAlphaDataWrite)
        OnAlphaDataWrite(*this, be);
    else if (!AlphaData.empty())
        be.WriteBuffer(AlphaData.data(), AlphaData.size());
}

// ---------------------------------------------------------------- DefineBitsLossless, Lossless2

std::size_t TSWFDefineBitsLossless::PixelDataSize() const
{
    const std::size_t width = Width;
    const std::size_t height = Height;
    // Rows are padded to multiples of 4 bytes. Format 3 stores one index byte per pixel after
    // (table size + 1) palette entries, format 4 two bytes per pixel, and format 5 four bytes with
    // no padding. Example: width 3 in format 4 gives 6 bytes, padded to 8 per row.
    switch (BitmapFormat) {
    case 3:
        return (static_cast<std::size_t>(BitmapColorTableSize) + 1) * PaletteEntrySize() + ((width + 3) & ~3u) * height;
    case 4:
        return ((width * 2 + 3) & ~3u) * height;
    case 5:
        return width * height * 4;
    default:
        throw ESWFFormatError("Unknown lossless bitmap format " + std::to_string(BitmapFormat));
    }
}

void TSWFDefineBitsLossless::SetPixelData(const std::vector<std::uint8_t>& pixels)
{
    Data = deflateBlock(pixels);
}

std::vector<std::uint8_t> TSWFDefineBitsLossless::PixelData() const
{
    // Throws for an unknown format before inflating, since the expected size comes from the header
    // fields.
    return inflateBlock(Data, PixelDataSize(), "pixel data of a lossless bitmap");
}

void TSWFDefineBitsLossless::ReadFromStream(TBitsEngine& be)
{
    const std::size_t end = bodyEndOf(be, BodySize);
    TReadLimitScope bound(be, end);
    const std::uint16_t id = be.ReadWord();
    const std::uint8_t format = be.ReadByte();
    const std::uint16_t width = be.ReadWord();
    const std::uint16_t height = be.ReadWord();
    // Only format 3 has a colour table size byte; for other formats the size is stored as 0.
    const std::uint8_t tableSize = format == 3 ? be.ReadByte() : 0;
    // The rest of the body is kept as compressed bytes and is not inflated while reading.
    std::vector<std::uint8_t> data = be.ReadBytes(bytesBefore(be, end));
    CharacterID = id;
    BitmapFormat = format;
    Width = width;
    Height = height;
    BitmapColorTableSize = tableSize;
    Data = std::move(data);
}

void TSWFDefineBitsLossless::WriteTagBody(TBitsEngine& be)
{
    be.WriteWord(CharacterID);
    be.WriteByte(BitmapFormat);
    be.WriteWord(Width);
    be.WriteWord(Height);
    if (BitmapFormat == 3)
        be.WriteByte(BitmapColorTableSize);
    WriteData(be);
}
