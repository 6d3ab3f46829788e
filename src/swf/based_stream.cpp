/*
 * Holds the movie header state (signature, version, file length, frame rectangle in twips, frame
 * rate, frame count, compression) and the body stream, and writes them out as a complete file. The
 * header setters end in the virtual ChangeHeader. SaveToStream computes the file length, then
 * writes either the whole header and the raw body, or the first 8 header bytes followed by a zlib
 * stream of the rest of the header and the body. SaveToFile runs this into a temporary file.
 */
#include "swf/based_stream.h"

#include "swf/bits_engine.h"
#include "swf/swf_error.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

TBasedSWFStream::TBasedSWFStream() = default;

TBasedSWFStream::TBasedSWFStream(std::int32_t xMin, std::int32_t yMin, std::int32_t xMax, std::int32_t yMax,
                                 float fps, bool systemCoord)
{
    // The factor must be set before the rectangle is scaled. With pixels, 0,0,550,400 becomes
    // 0,0,11000,8000 twips.
    SetSystemCoord(systemCoord);
    movieRect_ = TRect{xMin * twipsFactor_, yMin * twipsFactor_, xMax * twipsFactor_, yMax * twipsFactor_};
    // The ChangeHeader reached from here runs the base version, as any virtual call made from a
    // constructor does.
    SetFPS(fps);
}

TBasedSWFStream::~TBasedSWFStream() = default;

TMemoryStream& TBasedSWFStream::BodyStream()
{
    if (!body_) {
        ownedBody_ = std::make_unique<TMemoryStream>();
        body_ = ownedBody_.get();
    }
    return *body_;
}

void TBasedSWFStream::SetBodyStream(TMemoryStream* stream)
{
    // Destroys any owned stream, so references taken from BodyStream before this call no longer
    // refer to a live stream.
    ownedBody_.reset();
    body_ = stream;
}

void TBasedSWFStream::SetBodyStream(std::unique_ptr<TMemoryStream> stream)
{
    ownedBody_ = std::move(stream);
    body_ = ownedBody_.get();
}

void TBasedSWFStream::SetFPS(float value)
{
    fps_ = SingleToFixed8(value);
    ChangeHeader();
}

TRect TBasedSWFStream::MovieRect() const
{
    // Division truncates: 30 twips in pixel mode read back as 1.
    return TRect{movieRect_.Left / twipsFactor_, movieRect_.Top / twipsFactor_, movieRect_.Right / twipsFactor_,
                 movieRect_.Bottom / twipsFactor_};
}

void TBasedSWFStream::SetMovieRect(const TRect& rect)
{
    movieRect_ = TRect{rect.Left * twipsFactor_, rect.Top * twipsFactor_, rect.Right * twipsFactor_,
                       rect.Bottom * twipsFactor_};
    ChangeHeader();
}

std::int32_t TBasedSWFStream::Width() const
{
    return (movieRect_.Right - movieRect_.Left) / twipsFactor_;
}

std::int32_t TBasedSWFStream::Height() const
{
    return (movieRect_.Bottom - movieRect_.Top) / twipsFactor_;
}

void TBasedSWFStream::SetSystemCoord(bool pix)
{
    systemCoord_ = pix;
    twipsFactor_ = pix ? 20 : 1;
}

void TBasedSWFStream::SetVersion(std::uint8_t value)
{
    // Example: SetVersion(4) while compressed stores 6. While compression is off, any value is
    // kept as given.
    version_ = (compressed_ && value < 6) ? 6 : value;
    ChangeHeader();
}

void TBasedSWFStream::SetCompressed(bool value)
{
    compressed_ = value;
    if (value && version_ < 6)
        version_ = 6;
    ChangeHeader();
}

int TBasedSWFStream::HeaderSize() const
{
    // The 12 fixed bytes are signature (3), version (1), file length (4), rate (2) and frame count
    // (2); the rest is the RECT.
    if (!readRectBytes_.empty() && movieRect_ == readRect_)
        return 12 + static_cast<int>(readRectBytes_.size());
    const TSWFOrderRect r = SWFRectFromRect(movieRect_, false);
    const int n = GetBitsCount(static_cast<std::int64_t>(MaxAbs(r.XMin, r.XMax, r.YMin, r.YMax)), 1);
    // A RECT is a 5-bit width field plus four n-bit fields, padded to whole bytes. With n = 15
    // that is 65 bits, or 9 bytes, giving a 21-byte header.
    return 12 + (5 + 4 * n + 7) / 8;
}

std::vector<std::uint8_t> TBasedSWFStream::frameRectBytes() const
{
    if (!readRectBytes_.empty() && movieRect_ == readRect_)
        return readRectBytes_;
    TMemoryStream rect;
    TBitsEngine be(rect);
    be.WriteRect(movieRect_);
    be.FlushLastByte(true);
    return rect.TakeBytes();
}

void TBasedSWFStream::WriteHeader(TStream& stream, int part)
{
    TBitsEngine be(stream);
    if (part == 0 || part == 1) {
        be.WriteBuffer(signature_.data(), signature_.size());
        be.WriteByte(version_);
        be.WriteDWord(fileLength_);
    }
    if (part == 0 || part == 2) {
        const std::vector<std::uint8_t> rect = frameRectBytes();
        be.WriteBuffer(rect.data(), rect.size());
        be.WriteWord(fps_);
        be.WriteWord(framesCount_);
    }
}

int TBasedSWFStream::FrameTagIndex(std::uint16_t /*frame*/)
{
    return 0;
}

void TBasedSWFStream::MoveResource(int /*toFrame*/, int /*startFrom*/, int /*endFrom*/) {}

void TBasedSWFStream::reportProgress(int percent, int kind)
{
    if (OnProgress)
        OnProgress(*this, percent, kind);
}

void TBasedSWFStream::SaveToStream(TStream& stream)
{
    TMemoryStream& body = BodyStream();
    // The length counts the uncompressed header and body, and the same value is written for FWS
    // and CWS output.
    fileLength_ = static_cast<std::uint32_t>(body.size() + static_cast<std::size_t>(HeaderSize()));
    body.SetPosition(0);
    if (!compressed_) {
        signature_ = {'F', 'W', 'S'};
        WriteHeader(stream, 0);
        if (body.size() > 0)
            stream.Write(body.data(), body.size());
        return;
    }
    signature_ = {'C', 'W', 'S'};
    if (version_ < 6)
        version_ = 6;
    // Only the first 8 bytes stay uncompressed; the rectangle, rate and count go into the deflated
    // stream with the body.
    WriteHeader(stream, 1);
    compressBody(stream);
}

void TBasedSWFStream::compressBody(TStream& target)
{
    TMemoryStream head;
    WriteHeader(head, 2);
    const TMemoryStream& body = BodyStream();

    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EStreamError("Cannot start the zlib compressor");
    std::vector<std::uint8_t> out(64 * 1024);
    // The reported share is relative to the body less 22 bytes; tiny bodies would divide by zero or
    // less, so the divisor never drops below one byte and the percentage never passes 100.
    const double divisor = std::max<double>(1.0, static_cast<double>(body.size()) - 22.0);
    std::size_t consumed = 0;

    // Feeds one block to deflate and writes each filled or partial output buffer to target. The
    // zlib state is ended before any exception leaves, so it is not leaked.
    auto pump = [&](const std::uint8_t* data, std::size_t size, bool finish) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        for (;;) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            const int rc = deflate(&z, finish ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&z);
                throw EStreamError("zlib compression failed");
            }
            const std::size_t produced = out.size() - z.avail_out;
            if (produced > 0) {
                try {
                    target.Write(out.data(), produced);
                } catch (...) {
                    deflateEnd(&z);
                    throw;
                }
            }
            // Without finishing, the loop stops once all input is taken and deflate left room in
            // the buffer, so no output is pending. When finishing, it runs until Z_STREAM_END.
            if (finish ? rc == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
                break;
        }
    };

    pump(head.data(), head.size(), false);
    const std::size_t chunk = 64 * 1024;
    for (std::size_t offset = 0; offset < body.size(); offset += chunk) {
        const std::size_t n = std::min(chunk, body.size() - offset);
        pump(body.data() + offset, n, false);
        consumed += n;
        // Example: a 1,000,022-byte body gives a divisor of 1,000,000, so after the first 65,536
        // bytes the report is 7 percent. An empty body reports nothing.
        reportProgress(static_cast<int>(std::min(100.0, std::round(100.0 * consumed / divisor))), pkCompressing);
    }
    pump(nullptr, 0, true);
    deflateEnd(&z);
}

void TBasedSWFStream::SaveToFile(const std::string& fileName)
{
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    fs::path temp = target;
    temp += ".saving";
    try {
        {
            // The inner scope closes the temporary file before the rename. The temporary name is
            // the target with ".saving" appended.
            TFileStream file(temp.string(), TFileMode::Create);
            SaveToStream(file);
            file.Close();
        }
        std::error_code ec;
        fs::rename(temp, target, ec);
        if (ec)
            throw EStreamError("Cannot replace file \"" + fileName + "\": " + ec.message());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw;
    }
}
