/*
 * Builds the project file's XML in memory: ProjectXml opens a buffer over a byte array, and
 * TProjectXmlWriter writes into it one options element holding the movie, file and publish
 * sections. Every attribute passes through attribute(), which refuses characters XML cannot hold
 * and records the name in written_. start() empties that set at each new element, so a parameter
 * cannot repeat a name already on the same tag. where_ is set before each section, album and
 * slide, so an error names what was being written. Any failure throws EProjectFileError.
 */
#include "project/project_xml_writer.h"

#include "base/paths.h"
#include "base/xml_text.h"
#include "project/project_file_error.h"
#include "project/project_values.h"
#include "styles/param_defs.h"

#include <QBuffer>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

class TProjectXmlWriter {
public:
    explicit TProjectXmlWriter(QIODevice* device)
        : xml_(device)
    {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    // bSavedFiles is written right after options opens, before any child element, because
    // attributes must come before children. hasError is checked once at the end and also reports a
    // failed write to the device.
    void write(const TProjectSnapshot& snapshot, bool savedFiles)
    {
        xml_.writeStartDocument();
        start(QStringLiteral("options"));
        flag("bSavedFiles", savedFiles);
        writeMovie(snapshot.MovieOptions);
        writeAlbums(snapshot.Albums);
        writePublish(snapshot.PublishOptions);
        xml_.writeEndElement();
        xml_.writeEndDocument();
        if (xml_.hasError())
            throw EProjectFileError("Cannot build the project file's XML text");
    }

private:
    // Clears the recorded names, because the duplicate test is per start tag. An element opened
    // without start keeps the previous set.
    void start(const QString& name)
    {
        xml_.writeStartElement(name);
        written_.clear();
    }
    void text(const char* name, const QString& value) { attribute(QLatin1String(name), value); }
    // Qt's writer empties a value holding a character XML cannot store, and no escape can carry one, so
    // the save stops with a message that says where the character is; the old file stays.
    void attribute(const QString& name, const QString& value)
    {
        if (const qsizetype at = FirstNonXmlCharacter(value); at >= 0) {
            // The code is the UTF-16 unit at the first bad index as four upper-case hex digits:
            // 0x1B gives U+001B. The quoted context is at most the 40 characters before it.
            const QString code =
                QStringLiteral("%1").arg(static_cast<uint>(value.at(at).unicode()), 4, 16, QLatin1Char('0')).toUpper();
            throw EProjectFileError(QStringLiteral("A text of %1 holds the character U+%2 after \"%3\", which a project "
                                                   "file cannot store; remove it and save again")
                                        .arg(where_, code, value.left(at).right(40))
                                        .toStdString());
        }
        xml_.writeAttribute(name, value);
        // Recorded so that writeParams can skip a parameter with the same name.
        written_.insert(name);
    }
    void number(const char* name, int value) { text(name, QString::number(value)); }
    // Booleans are written as True or False, which ReadBoolText accepts in any case.
    void flag(const char* name, bool value) { text(name, BoolText(value)); }

    // The set's name, its parameter count and one attribute per parameter. A parameter whose name is not
    // an XML name or repeats an attribute already written is left out, so the file stays readable.
    void writeParams(const TParamsDefine* set)
    {
        // Without a set, both attributes are still written, with 0 parameters, so the element
        // carries the same attributes either way. iParams is the set's full count, even when some
        // parameters are skipped below.
        text("StrTemplate", set ? set->Name : QString());
        number("iParams", set ? set->ParamCount() : 0);
        if (!set) return;
        for (const TParamDef& param : set->Params) {
            // A parameter named StrStyle or bPL would clash with a fixed attribute on its tag and
            // is dropped, as is one named "2x".
            if (!isXmlName(param.Name) || written_.contains(param.Name)) continue;
            attribute(param.Name, param.Value);
        }
    }

    // A narrow test: a letter (any script, as QChar judges it) or an underscore anywhere, and
    // digits, '.' and '-' only after the first character. Colons and other name characters are
    // refused. For example, "a-1" passes, while "-a" and "a b" fail.
    static bool isXmlName(const QString& name)
    {
        if (name.isEmpty()) return false;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar c = name.at(i);
            const bool first = c.isLetter() || c == QLatin1Char('_');
            const bool later = c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-');
            if (!(first || (i > 0 && later))) return false;
        }
        return true;
    }

    void writeMovie(const TMovieOptions& movie)
    {
        where_ = QStringLiteral("the movie options");
        // movie carries no attributes, so it is opened without start. basic stays open below so
        // that preloader becomes its child, which is where readBasic looks for it.
        xml_.writeStartElement(QStringLiteral("movie"));
        start(QStringLiteral("basic"));
        number("iWidth", movie.Width);
        number("iHeight", movie.Height);
        number("iFrameRate", movie.FrameRate);
        number("iVersion", movie.VersionIndex);
        flag("bBgSound", movie.SoundEnabled);
        text("StrBgSound", movie.SoundFile);
        flag("bBgSoundLoop", movie.SoundLoopEnabled);
        number("iBgSoundLoop", movie.SoundLoopCount);
        flag("bBgSoundExternal", movie.SoundExternal);
        flag("bLoop", movie.LoopEnabled);
        number("iLoop", movie.LoopCount);
        flag("bJPEGQuality", movie.JpegQualityEnabled);
        number("iJPEGQuality", movie.JpegQuality);
        number("iBgColor", movie.BackgroundMode == 1 ? 1 : 0);
        text("ColorBgSolidColor", ColorToHexText(movie.BackgroundColor));
        flag("bPauseOnMouseover", movie.PauseOnMouseOver);
        flag("bVideoWithPreview", movie.VideoGalleryWithPreview);
        flag("bMovieURL", movie.MovieLinkEnabled);
        text("StrMovieURL", movie.MovieLinkURL);
        text("StrMovieTarget", movie.MovieLinkTarget);

        where_ = QStringLiteral("the preloader parameters");
        start(QStringLiteral("preloader"));
        flag("bPL", movie.PreloaderEnabled);
        text("StrPL", movie.PreloaderName);
        flag("bPLExternal", movie.PreloaderExternal);
        writeParams(movie.Preloader);
        xml_.writeEndElement(); // preloader
        // Closing basic only here, after preloader, is what nests preloader inside it.
        xml_.writeEndElement(); // basic

        where_ = QStringLiteral("the style parameters");
        start(QStringLiteral("style"));
        text("StrStyle", movie.StyleName);
        writeParams(movie.Style);
        xml_.writeEndElement(); // style
        xml_.writeEndElement(); // movie
    }

    void writeAlbums(const std::vector<TAlbum>& albums)
    {
        start(QStringLiteral("file"));
        // The counts written in this section are not used to read the list back, since the reader
        // walks the elements themselves.
        number("iAlbumCount", static_cast<int>(albums.size()));
        for (const TAlbum& album : albums) {
            where_ = QStringLiteral("the album \"%1\"").arg(album.Name);
            start(QStringLiteral("album"));
            text("StrName", album.Name);
            text("StrShortDescription", album.ShortDescription);
            text("StrLongDescription", album.LongDescription);
            text("StrPreviewImage", album.ImageFile);
            flag("bPreviewStretch", album.ImageScaleEnabled);
            number("iPreviewStretch", album.ImageScaleMode);
            number("iFileCount", album.SlideCount());
            for (const TSlide& slide : album.Slides) {
                where_ = QStringLiteral("the slide \"%1\" of the album \"%2\"").arg(fileNamePart(slide.File), album.Name);
                writeSlide(slide);
            }
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void writeSlide(const TSlide& slide)
    {
        // A slide is an element named file inside album, the same name as the section; the two are
        // told apart only by depth.
        start(QStringLiteral("file"));
        text("StrFile", slide.File);
        text("StrDescription", slide.ShortDescription);
        text("StrLongDescription", slide.LongDescription);
        number("iEffect", slide.Effect);
        number("iDuration", slide.Duration);
        number("iEffectSpeed", slide.EffectSpeed);
        // The reader ignores this count and rebuilds it from the point elements.
        number("PanZoomPoints.iCount", slide.PanZoom.PointCount());
        number("PanZoomPoints.iImgZoom", slide.PanZoom.ImageZoom);
        number("iPreviewImage", slide.PreviewMode);
        text("StrPreviewImage", slide.PreviewFile);
        number("iPreviewStretch", slide.PreviewScaleMode);
        number("iImageStretch", slide.ImageScaleMode);
        flag("bPreviewStretch", slide.PreviewScaleEnabled);
        flag("bImageStretch", slide.ImageScaleEnabled);
        number("FLVOption.iPreset", slide.Flv.Preset);
        number("FLVOption.iFrameRate", slide.Flv.FrameRate);
        number("FLVOption.iVideoBitrate", slide.Flv.VideoBitrateIndex);
        number("FLVOption.iAudioSampleRate", slide.Flv.SampleRateIndex);
        number("FLVOption.iAudioBitRate", slide.Flv.AudioBitrateIndex);
        number("FLVOption.iAudioChannels", slide.Flv.ChannelsIndex);
        flag("FLVOption.bReencodeFLV", slide.Flv.Reencode);
        flag("bWebLink", slide.LinkEnabled);
        text("StrTarget", slide.LinkTarget);
        number("iWebLinkType", slide.LinkType);
        text("StrURLAddress", slide.LinkURL);
        for (const TPanZoomPoint& point : slide.PanZoom.Points) {
            start(QStringLiteral("point"));
            number("iX", point.X);
            number("iY", point.Y);
            number("iAlpha", point.Alpha);
            number("iScale", point.Scale);
            number("iPause", point.PauseTime);
            number("iSpeed", point.MoveTime);
            text("StrText", point.Text);
            flag("bLink", point.LinkEnabled);
            text("StrLink", point.Link);
            text("StrTarget", point.Target);
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void writePublish(const TPublishOptions& publish)
    {
        where_ = QStringLiteral("the publish options");
        start(QStringLiteral("publish"));
        text("StrFolder", publish.OutputFolder);
        text("StrName", publish.OutputName);
        text("StrSubfolder", publish.Subfolder);
        flag("bNotResize", publish.NotResizeImages);
        flag("bNotResizeVideo", publish.NotResizeVideos);
        flag("bNotProcessImage", publish.NotProcessImages);
        flag("bOnlyFlashXML", publish.OnlyFlashAndXml);
        flag("bOnlyFlash", publish.OnlyFlashFile);
        // Any kind other than 1 is written as 0.
        number("iType", publish.Kind == 1 ? 1 : 0);
        flag("bFullURL", publish.FullUrlEnabled);
        text("StrFullURL", publish.FullUrl);
        number("iResizeImage", publish.ImageResizeMode);
        number("iResizeImageWidth", publish.ImageResizeWidth);
        number("iResizeImageHeight", publish.ImageResizeHeight);
        number("iResizeVideo", publish.VideoResizeMode);
        number("iResizeVideoWidth", publish.VideoResizeWidth);
        number("iResizeVideoHeight", publish.VideoResizeHeight);
        flag("bWebPlayer", publish.WebPlayer);
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
    QSet<QString> written_; // attribute names of the open start tag
    QString where_;         // what the attributes being written belong to, for messages
};

} // namespace

// data is returned only when write did not throw, so no partial text reaches the caller.
QByteArray ProjectXml(const TProjectSnapshot& snapshot, bool savedFiles)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    TProjectXmlWriter(&buffer).write(snapshot, savedFiles);
    return data;
}
