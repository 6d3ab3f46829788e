#include "imaging/picture_io.h"

#include "base/file_ops.h"
#include "base/paths.h"
#include "movie/bmp_reader.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>

using vips::VImage;

namespace {

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError("Cannot open picture " + path.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

bool looksLikeBmp(const QByteArray& bytes)
{
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// libvips here has no BMP loader; the movie layer's reader decodes those.
VImage decodeBmp(const QByteArray& bytes)
{
    TBMPReader reader;
    reader.LoadFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    if (reader.Empty())
        throw EPictureError("The bitmap holds no pixels");
    const TPixelBuffer pixels = reader.ToPixelBuffer(TPixelOrder::RGBA);
    VImage image = VImage::new_from_memory(const_cast<std::uint8_t*>(pixels.pixels.data()), pixels.pixels.size(),
                                           pixels.width, pixels.height, 4, VIPS_FORMAT_UCHAR);
    if (!pixels.hasAlpha)
        image = image.extract_band(0, VImage::option()->set("n", 3));
    // Rendered into memory of its own before the pixel buffer goes away.
    return image.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)).copy_memory();
}

int freeBlobData(void* data, void*)
{
    g_free(data);
    return 0;
}

// The decoder reads from a blob that libvips owns, so the picture stays valid after the file changes and
// a cached load can never be matched by a later one (each load has a source object of its own).
// With strict, a file cut short or damaged fails instead of decoding what it can.
// A shrink above 1 decodes a JPEG file at that fraction of its size.
VImage decodeWithVips(const QByteArray& bytes, bool strict, int shrink = 1)
{
    void* copy = g_malloc(static_cast<gsize>(bytes.size()));
    std::memcpy(copy, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    VipsBlob* blob = vips_blob_new(freeBlobData, copy, static_cast<std::size_t>(bytes.size()));
    VipsSource* raw = vips_source_new_from_blob(blob);
    vips_area_unref(VIPS_AREA(blob));
    if (!raw)
        throw vips::VError();
    vips::VSource source(raw, vips::STEAL);
    vips::VOption* options = VImage::option()->set("access", VIPS_ACCESS_RANDOM);
    if (strict)
        options->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (shrink > 1)
        options->set("shrink", shrink);
    return VImage::new_from_source(source, "", options);
}

QString saverName(const QString& path)
{
    // Only the extension decides; the real name may hold characters libvips reads as save options.
    const QByteArray probe = ("picture" + fileExtension(path).toLower()).toUtf8();
    const char* typeName = vips_foreign_find_save(probe.constData());
    if (!typeName) {
        vips_error_clear();
        return {};
    }
    return QString::fromUtf8(vips_nickname_find(g_type_from_name(typeName)));
}

// The words of a failure. libvips keeps its messages in one buffer for the whole process and its exceptions
// copy it without emptying it: emptied here, a message says this failure only and not every earlier one.
std::string failureText(const std::exception& error)
{
    std::string text = error.what();
    vips_error_clear();
    return text;
}

// Why a picture did not load: libvips' own words, or what is known when it gives none.
std::string loadFailure(const QByteArray& bytes, const std::exception& error)
{
    std::string reason = failureText(error);
    if (bytes.isEmpty())
        return "the file is empty";
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back())))
        reason.pop_back();
    return reason.empty() ? "the file holds no picture in a format this program reads" : reason;
}

// EXIF orientations 5 to 8 turn the picture a quarter, so its stored width is its shown height.
bool turnedAQuarter(const VImage& image)
{
    if (image.get_typeof(VIPS_META_ORIENTATION) == 0)
        return false;
    const int orientation = image.get_int(VIPS_META_ORIENTATION);
    return orientation >= 5 && orientation <= 8;
}

bool isJpeg(const VImage& header)
{
    if (header.get_typeof("vips-loader") == 0)
        return false;
    return std::strncmp(header.get_string("vips-loader"), "jpegload", 8) == 0;
}

// A JPEG decoded at a reduced scale is cut off sharply at its new resolution, where Lanczos-3 rolls off
// gently; left a reduction of at least 7/4 on each side, the resize filters away every difference (within a
// grey level on average, even for noisy pictures), and below that it does not.
constexpr int kReductionLeftNum = 7;
constexpr int kReductionLeftDen = 4;

// The largest JPEG scale (1/2, 1/4, 1/8) that leaves the resize to output that reduction on both shown sides.
// The decoder rounds a scaled side down, and the orientation only swaps the sides.
int jpegShrinkFor(const VImage& header, TPictureSize output)
{
    int width = header.width();
    int height = header.height();
    if (turnedAQuarter(header))
        std::swap(width, height);
    const auto leaves = [](int side, int shrink, int out) {
        return static_cast<std::int64_t>(side / shrink) * kReductionLeftDen >=
               static_cast<std::int64_t>(out) * kReductionLeftNum;
    };
    for (const int shrink : {8, 4, 2}) {
        if (leaves(width, shrink, output.Width) && leaves(height, shrink, output.Height))
            return shrink;
    }
    return 1;
}

} // namespace

void EnsureVipsStarted()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (VIPS_INIT("lumivale") != 0)
            throw EPictureError("The imaging library could not start: " + std::string(vips_error_buffer()));
        // Every picture is decoded from a source of its own and resized once, so no operation is ever met
        // again: a cache of them would only hold memory (the last hundred pictures' pixels).
        vips_cache_set_max(0);
    });
}

VImage LoadPicture(const QString& path)
{
    return TPictureFile(path).Decode({});
}

TPictureSize ReadPictureSize(const QString& path)
{
    return TPictureFile(path).Size();
}

TPictureFile::TPictureFile(const QString& path) : path_(path)
{
    EnsureVipsStarted();
    bytes_ = readWholeFile(path);
}

TPictureSize TPictureFile::Size() const
{
    try {
        if (looksLikeBmp(bytes_)) {
            const VImage image = decodeBmp(bytes_);
            return {image.width(), image.height()};
        }
        // The header alone tells the size; the pixels are not decoded.
        const VImage& image = header();
        if (turnedAQuarter(image))
            return {image.height(), image.width()};
        return {image.width(), image.height()};
    } catch (const std::exception& e) {
        throw EPictureError("Cannot read picture " + path_.toStdString() + ": " + loadFailure(bytes_, e));
    }
}

const VImage& TPictureFile::header() const
{
    if (!header_)
        header_ = decodeWithVips(bytes_, false);
    return *header_;
}

VImage TPictureFile::Decode(TPictureSize largestOutput) const
{
    try {
        if (looksLikeBmp(bytes_))
            return decodeBmp(bytes_);
        int shrink = 1;
        if (largestOutput.Width > 0 && largestOutput.Height > 0 && isJpeg(header()))
            shrink = jpegShrinkFor(header(), largestOutput);
        // Decoded at once and completely: a damaged or cut-off file fails here, naming its file, instead of
        // turning into grey pixels or an error of a later save. Shown upright, as cameras mean it.
        return decodeWithVips(bytes_, true, shrink).autorot().copy_memory();
    } catch (const std::exception& e) {
        throw EPictureError("Cannot read picture " + path_.toStdString() + ": " + loadFailure(bytes_, e));
    }
}

void SavePicture(const VImage& picture, const QString& path, int quality)
{
    EnsureVipsStarted();
    const QString saver = saverName(path);
    if (saver.isEmpty())
        throw EPictureError("No picture format is known for " + path.toStdString());
    VImage image = picture;
    // Written beside the target and renamed over it when complete: an interrupted save leaves the old
    // picture, never part of a new one.
    TReplacingFile file(path);
    vips::VOption* options = VImage::option()->set("in", image)->set("filename", file.TempPath().toUtf8().constData());
    if (quality >= 1 && quality <= 100 && saver.startsWith(QLatin1String("jpegsave")))
        options->set("Q", quality);
    try {
        VImage::call(saver.toUtf8().constData(), options);
        file.Commit();
    } catch (const std::exception& e) {
        throw EPictureError("Cannot write picture " + path.toStdString() + ": " + failureText(e));
    }
}

VImage EightBitRGB(const VImage& picture)
{
    EnsureVipsStarted();
    try {
        VImage image = picture;
        if (image.interpretation() != VIPS_INTERPRETATION_sRGB)
            image = image.colourspace(VIPS_INTERPRETATION_sRGB);
        if (image.format() != VIPS_FORMAT_UCHAR)
            image = image.cast(VIPS_FORMAT_UCHAR);
        return image;
    } catch (const std::exception& e) {
        throw EPictureError(std::string("Cannot convert the picture to RGB: ") + failureText(e));
    }
}

std::vector<std::uint8_t> EncodeJpeg(const VImage& picture, int quality)
{
    VImage image = EightBitRGB(picture);
    try {
        if (image.has_alpha())
            image = image.extract_band(0, VImage::option()->set("n", image.bands() - 1));
        VipsBlob* blob = image.jpegsave_buffer(VImage::option()->set("Q", std::clamp(quality, 1, 100)));
        std::size_t size = 0;
        const auto* data = static_cast<const std::uint8_t*>(vips_blob_get(blob, &size));
        std::vector<std::uint8_t> bytes(data, data + size);
        vips_area_unref(VIPS_AREA(blob));
        return bytes;
    } catch (const std::exception& e) {
        throw EPictureError(std::string("Cannot encode the picture as JPEG: ") + failureText(e));
    }
}

std::vector<std::uint8_t> AlphaPlane(const VImage& picture)
{
    if (!picture.has_alpha())
        return {};
    const VImage image = EightBitRGB(picture);
    try {
        const VImage alpha = image.extract_band(image.bands() - 1);
        std::size_t size = 0;
        void* data = alpha.write_to_memory(&size);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::vector<std::uint8_t> plane(bytes, bytes + size);
        g_free(data);
        return plane;
    } catch (const std::exception& e) {
        throw EPictureError(std::string("Cannot read the picture's transparency: ") + failureText(e));
    }
}
