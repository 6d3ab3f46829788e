/*
 * Builds the gallery XML, which lists every album with the slides TMediaNames does not leave out,
 * and the movie parameter XML. writeGallery drives the work. Each slide gets media attributes with
 * addresses from TMediaAddress, then its effect, scaling, text and link attributes, then its
 * pan-zoom points as child elements. Text attributes go through TElementWriter, which throws
 * EXmlBuildError for characters XML cannot store. The public functions catch any std::exception,
 * report "Error: " + its message, and return empty. For a slideshow the gallery is returned as one
 * line of text; otherwise it is saved as OutputFolder + OutputName + ".xml".
 */
#include "publish/gallery_xml.h"

#include "base/file_kind.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "base/xml_text.h"
#include "imaging/picture_io.h"
#include "project/option_tables.h"
#include "publish/media_names.h"
#include "publish/web_address.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace {

// Thrown only inside this file, and caught as std::exception by the public functions, together
// with errors from the helpers they call.
class EXmlBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes attributes after checking their texts, so every attribute goes through one place.
class TElementWriter {
public:
    explicit TElementWriter(QXmlStreamWriter& writer) : writer_(writer) {}

    void text(const QString& name, const QString& value)
    {
        // The writer would drop such a value, or put it out as it is and leave a document no reader
        // accepts; the build stops instead.
        if (!IsXmlText(value))
            throw EXmlBuildError("The value of attribute \"" + name.toStdString() +
                                 "\" holds a character that XML cannot store");
        writer_.writeAttribute(name, value);
    }
    // Numbers and flags skip the text check, because their values are only digits, a minus sign,
    // or True and False.
    void number(const QString& name, int value) { writer_.writeAttribute(name, QString::number(value)); }
    void flag(const QString& name, bool value)
    {
        writer_.writeAttribute(name, value ? QStringLiteral("True") : QStringLiteral("False"));
    }

private:
    QXmlStreamWriter& writer_;
};

// Where the movie finds a medium: its export name when the media are in the movie, otherwise the file's
// address below the subfolder (percent-encoded; a typed URL prefix is taken as it stands).
class TMediaAddress {
public:
    explicit TMediaAddress(const TPublishOptions& options) : inMovie_(options.IsSlideshow())
    {
        // For a slideshow no prefix is built, and media are named by their export names.
        if (inMovie_) return;
        const QString folder = UrlPathOf(options.Subfolder) + QLatin1Char('/');
        // With FullUrlEnabled the typed URL is put before the subfolder path as it stands, without
        // encoding.
        prefix_ = options.FullUrlEnabled ? options.FullUrl + folder : folder;
    }

    QString operator()(const QString& name) const { return inMovie_ ? name : prefix_ + UrlPathOf(name); }

private:
    bool inMovie_;
    QString prefix_;
};

void writeAlbumAttributes(TElementWriter& out, const TAlbum& album, const QString& thumbnail,
                          const TMediaAddress& address)
{
    if (!album.ShortDescription.isEmpty()) out.text(QStringLiteral("name"), LineBreaksToHtml(album.ShortDescription));
    if (!album.LongDescription.isEmpty())
        out.text(QStringLiteral("description"), LineBreaksToHtml(album.LongDescription));
    // The thumbnail attribute is written only when a name was given and the album's image file
    // exists. Its scale mode is written only together with it.
    if (!thumbnail.isEmpty() && QFileInfo(album.ImageFile).isFile()) {
        out.text(QStringLiteral("tnsrc"), address(thumbnail));
        if (album.ImageScaleEnabled) out.text(QStringLiteral("tnscalemode"), ScaleModeName(album.ImageScaleMode));
    }
}

void writeMediaAttributes(TElementWriter& out, const TSlide& slide, const TSlideMediaNames& names,
                          const TMediaAddress& address)
{
    const QString thumbnail = address(names.Thumbnail());
    const TFileKind kind = ClassifyFile(slide.File);
    // An unknown file kind writes no type, src or tnsrc, but the slide element and its other
    // attributes are still written.
    switch (kind) {
    case fkImage:
    case fkSWF:
        // Pictures and SWF files use the exported file itself. Video kinds point at the converted
        // FLV and its preview picture instead.
        out.text(QStringLiteral("type"), kind == fkImage ? QStringLiteral("img") : QStringLiteral("swf"));
        out.text(QStringLiteral("src"), address(names.Name));
        out.text(QStringLiteral("tnsrc"), thumbnail);
        break;
    case fkFLV:
    case fkVideo:
        out.text(QStringLiteral("type"), QStringLiteral("flv"));
        out.text(QStringLiteral("src"), address(names.Flv()));
        out.text(QStringLiteral("previewsrc"), address(names.Preview()));
        out.text(QStringLiteral("tnsrc"), thumbnail);
        break;
    case fkUnknown:
        break;
    }
}

void writePanZoomPoints(QXmlStreamWriter& writer, const TPanZoomPath& path)
{
    for (const TPanZoomPoint& point : path.Points) {
        writer.writeStartElement(QStringLiteral("panzoompoint"));
        TElementWriter out(writer);
        out.number(QStringLiteral("x"), point.X);
        out.number(QStringLiteral("y"), point.Y);
        out.number(QStringLiteral("alpha"), point.Alpha);
        out.number(QStringLiteral("scale"), point.Scale);
        out.number(QStringLiteral("pausetime"), point.PauseTime);
        out.number(QStringLiteral("movetime"), point.MoveTime);
        if (!point.Text.isEmpty()) out.text(QStringLiteral("text"), point.Text);
        // The link is written only when it is enabled and not empty. The target is written with it
        // even when the target is empty.
        if (point.LinkEnabled && !point.Link.isEmpty()) {
            out.text(QStringLiteral("link"), point.Link);
            out.text(QStringLiteral("target"), point.Target);
        }
        writer.writeEndElement();
    }
}

// The points lie in the picture as the anchor editor showed it. At its usual zoom of 100 that is the
// picture just covering the movie, which a style can work out alone; any other zoom is written, and for
// the picture at its own size (zoom -1) also that size, which the prepared picture may no longer have.
void writePanZoomSpace(TElementWriter& out, const TSlide& slide)
{
    const int zoom = slide.PanZoom.ImageZoom;
    // Zoom 100 writes nothing. For example, 150 writes imagezoom="150" and stops there. Zero or
    // below writes -1, plus the picture's size when it can be read.
    if (zoom == 100) return;
    out.number(QStringLiteral("imagezoom"), zoom > 0 ? zoom : -1);
    if (zoom > 0) return;
    TPictureSize size;
    try {
        size = ReadPictureSize(slide.File);
    } catch (const std::exception&) {
        return;  // the picture's own error is reported where it is prepared
    }
    // The size is written only when both sides are positive, so an unreadable header adds nothing.
    if (size.Width > 0 && size.Height > 0) {
        out.number(QStringLiteral("imagewidth"), size.Width);
        out.number(QStringLiteral("imageheight"), size.Height);
    }
}

void writeSlide(QXmlStreamWriter& writer, const TSlide& slide, const TSlideMediaNames& names,
                const TMediaAddress& address)
{
    writer.writeStartElement(QStringLiteral("slide"));
    TElementWriter out(writer);
    writeMediaAttributes(out, slide, names, address);

    // Attributes must all precede the first child, so the points wait until the slide's own are written.
    const bool panZoom = slide.Effect == 0;
    if (slide.Effect < 0) {
        out.text(QStringLiteral("effect"), QStringLiteral("noeffect"));
        out.number(QStringLiteral("duration"), slide.Duration);
    } else if (slide.Effect > 0) {
        out.text(QStringLiteral("effect"), EffectXmlName(slide.Effect));
        out.number(QStringLiteral("duration"), slide.Duration);
        out.number(QStringLiteral("effectspeed"), slide.EffectSpeed);
    } else {
        out.text(QStringLiteral("effect"), QStringLiteral("panzoom"));
    }
    if (slide.ImageScaleEnabled) out.text(QStringLiteral("scalemode"), ScaleModeName(slide.ImageScaleMode));
    if (slide.PreviewScaleEnabled) out.text(QStringLiteral("tnscalemode"), ScaleModeName(slide.PreviewScaleMode));
    if (!slide.ShortDescription.isEmpty()) out.text(QStringLiteral("name"), LineBreaksToHtml(slide.ShortDescription));
    if (!slide.LongDescription.isEmpty())
        out.text(QStringLiteral("description"), LineBreaksToHtml(slide.LongDescription));
    if (slide.LinkEnabled) {
        // LinkType 1 writes the fixed clickTAG reference instead of the slide's URL. Any other
        // type writes LinkURL.
        out.text(QStringLiteral("link"), slide.LinkType == 1 ? QStringLiteral("_level0.clickTAG") : slide.LinkURL);
        out.text(QStringLiteral("target"), slide.LinkTarget);
    }
    if (panZoom) writePanZoomSpace(out, slide);
    if (panZoom) writePanZoomPoints(writer, slide.PanZoom);
    writer.writeEndElement();
}

void writeGallery(QXmlStreamWriter& writer, const TProjectSnapshot& snapshot, const TMediaNames& names)
{
    const TMediaAddress address(snapshot.PublishOptions);
    writer.writeStartElement(QStringLiteral("gallery"));
    for (std::size_t a = 0; a < snapshot.Albums.size(); ++a) {
        const TAlbum& album = snapshot.Albums[a];
        writer.writeStartElement(QStringLiteral("album"));
        TElementWriter out(writer);
        // The indexes a and s are handed to names, so names has to come from this same snapshot
        // for thumbnails and slides to match.
        writeAlbumAttributes(out, album, names.AlbumThumbnail(a), address);
        for (std::size_t s = 0; s < album.Slides.size(); ++s)
            if (!names.LeftOut(a, s)) writeSlide(writer, album.Slides[s], names.Slide(a, s), address);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Writes the whole document into memory first, then replaces the file in one step.
void saveGalleryFile(const TProjectSnapshot& snapshot, const TMediaNames& names, const QString& fileName)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writeGallery(writer, snapshot, names);
    writer.writeEndDocument();
    // Checked before the file is opened, so a failed build never touches an existing file.
    if (writer.hasError()) throw EXmlBuildError("Cannot build the gallery XML");
    // The indenting writer opens with a line break where a declaration would have gone.
    if (bytes.startsWith('\n')) bytes.remove(0, 1);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EXmlBuildError("Cannot write " + fileName.toStdString() + ": " + file.errorString().toStdString());
    // A short write and a failed commit both throw. The uncommitted QSaveFile is then dropped, and
    // the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EXmlBuildError("Cannot write " + fileName.toStdString() + ": " + file.errorString().toStdString());
}

QString galleryText(const TProjectSnapshot& snapshot, const TMediaNames& names)
{
    QString text;
    // Auto formatting is off here, so the whole gallery comes out as one line of text.
    QXmlStreamWriter writer(&text);
    writeGallery(writer, snapshot, names);  // no writeEndDocument: it would end the one line with a line break
    if (writer.hasError()) throw EXmlBuildError("Cannot build the gallery XML");
    return text;
}

QString errorText(const std::exception& error)
{
    return QStringLiteral("Error: ") + QString::fromStdString(error.what());
}

} // namespace

QString GenerateGalleryXML(const TProjectSnapshot& snapshot, TErrorSink& errors)
{
    return GenerateGalleryXML(snapshot, TMediaNames(snapshot), errors);
}

QString GenerateGalleryXML(const TProjectSnapshot& snapshot, const TMediaNames& names, TErrorSink& errors)
{
    try {
        const TPublishOptions& options = snapshot.PublishOptions;
        // Both branches end in an empty result on error. After a successful save the result is
        // empty too, because the text is only needed for a slideshow.
        if (options.IsSlideshow()) return galleryText(snapshot, names);
        saveGalleryFile(snapshot, names, options.OutputFolder + options.OutputName + QStringLiteral(".xml"));
    } catch (const std::exception& error) {
        errors.Error(errorText(error));
    }
    return {};
}

QString GenerateMovieParamXML(const TMovieOptions& movieOptions, TErrorSink& errors)
{
    try {
        QString text;
        QXmlStreamWriter writer(&text);
        writer.writeStartElement(QStringLiteral("movie"));
        TElementWriter out(writer);
        out.number(QStringLiteral("width"), movieOptions.Width);
        out.number(QStringLiteral("height"), movieOptions.Height);
        out.number(QStringLiteral("fps"), movieOptions.FrameRate);
        out.flag(QStringLiteral("videopreview"), movieOptions.VideoGalleryWithPreview);
        out.flag(QStringLiteral("pauseonmouseover"), movieOptions.PauseOnMouseOver);
        // A disabled loop is written as -1; otherwise the count itself is written.
        out.number(QStringLiteral("loop"), movieOptions.LoopEnabled ? movieOptions.LoopCount : -1);
        if (movieOptions.MovieLinkEnabled) {
            out.text(QStringLiteral("link"), movieOptions.MovieLinkURL);
            out.text(QStringLiteral("target"), movieOptions.MovieLinkTarget);
        }
        writer.writeEndElement();
        // On this error, and on an invalid link text, the caller gets an empty string after the
        // message has been reported.
        if (writer.hasError()) throw EXmlBuildError("Cannot build the movie parameter XML");
        return text;
    } catch (const std::exception& error) {
        errors.Error(errorText(error));
    }
    return {};
}
