/*
 * Writes the media files of slides and album pictures into the media folder. PrepareSlideMedia
 * classifies the slide file and passes it to the photo, SWF or video helper. Each helper adds the
 * names it writes to an optional TResultItems, reports progress through the context, and makes
 * thumbnails and previews with the scaling functions. PrepareAlbumImage makes an album picture's
 * thumbnail the same way. Names come from TMediaNames when a run supplies them, otherwise from the
 * slide file's own names.
 */
#include "publish/media_preparation.h"

#include "base/file_kind.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "publish/image_scaling.h"
#include "publish/photo_files.h"
#include "imaging/picture_io.h"
#include "publish/video_conversion.h"
#include "swf/swf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void listFile(TResultItems* result, const QString& name)
{
    // A null result means the caller is not collecting names.
    if (result)
        result->SubfolderFiles << name;
}

void copyOver(const QString& source, const QString& destination)
{
    // The slide may already sit in the media folder; CopyFileReplacing leaves it alone then.
    if (!CopyFileReplacing(source, destination))
        throw EPrepareError("Cannot copy " + source.toStdString() + " to " + destination.toStdString());
}

QString enginePicture(const TPublishContext& context, const char* name)
{
    return context.ProgramFolder + QStringLiteral("engine/") + QLatin1String(name);
}

// A thumbnail of the picture file by the slide's preview scale switch and mode.
void saveThumbnail(const QString& source, const TSlide& slide, const QString& path, int quality)
{
    // With preview scaling off the rule is Fill, so the thumbnail covers 160x120.
    SaveScaledFromFile(source, {ScaleRuleOf(slide.PreviewScaleEnabled, slide.PreviewScaleMode), kThumbnailWidth,
                                kThumbnailHeight},
                       path, quality);
}

void preparePhoto(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names, const QString& folder,
                  TResultItems* result, const TPublishContext& context)
{
    listFile(result, names.Name);
    listFile(result, names.Thumbnail());
    // The names are listed before MakePhotoFiles runs, so they stay listed even when it throws.
    MakePhotoFiles(snapshot, slide, names, folder, [&](const QString& file) { ReportCreating(context, file); });
}

// Read once here, so that a file that is not a movie, or one whose compressed body is damaged, is named
// now and not found later as an empty clip.
void checkSwfSlide(const QString& file)
{
    try {
        // encodeName gives the file system's byte form of the path, so paths with non-ASCII
        // characters open too.
        const TSWFStreamReader reader(QFile::encodeName(file).toStdString());
        if (!reader.Valid())
            throw EPrepareError("\"" + file.toStdString() + "\" is not a Flash movie: it does not start with FWS or CWS");
    } catch (const EPrepareError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw EPrepareError("\"" + file.toStdString() + "\" cannot be read as a Flash movie: " + error.what());
    }
}

void prepareSwf(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names, const QString& folder,
                TResultItems* result, const TPublishContext& context)
{
    // Checked first, so an invalid SWF file leads to no listing, no copy and no thumbnail.
    checkSwfSlide(slide.File);
    listFile(result, names.Name);
    listFile(result, names.Thumbnail());
    ReportCreating(context, names.Thumbnail());
    copyOver(slide.File, folder + names.Name);
    const QString source = HasOwnPreview(slide) ? slide.PreviewFile : enginePicture(context, "pv_swf.jpg");
    saveThumbnail(source, slide, folder + names.Thumbnail(), OutputQuality(snapshot.MovieOptions));
}

void prepareVideo(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names, const QString& folder,
                  TResultItems* result, const TPublishContext& context)
{
    ReportCreating(context, names.Flv());
    const bool ownPreview = HasOwnPreview(slide);
    // Without a preview of its own, the source is the preview file in the media folder, which
    // conversion or frame extraction writes.
    QString previewSource = ownPreview ? slide.PreviewFile : folder + names.Preview();
    // An FLV file the movie cannot play as it is (H.264 or AAC, say) is converted like any other video.
    if (ClassifyFile(slide.File) != fkFLV || slide.Flv.Reencode || !FlvUnplayableReason(slide.File).isEmpty()) {
        const QString converting =
            context.InterfaceText(QStringLiteral("Converting")) + QLatin1Char(' ') + names.Flv();
        // The same message is reported before the conversion and again after it, with the two
        // values the context takes.
        context.Report(converting, 0);
        ConvertToFLV(slide.File, folder + names.Flv(), snapshot, slide, context);
        context.Report(converting, -1);
    } else {
        // Written under the listed name even when the extension's case differs, so the gallery finds it.
        copyOver(slide.File, folder + names.Flv());
        if (!ownPreview)
            ExtractVideoFrame(slide.File, previewSource, context);
    }
    if (!QFileInfo(previewSource).isFile())
        previewSource = enginePicture(context, "pv_flv.jpg");

    listFile(result, names.Flv());
    listFile(result, names.Preview());
    listFile(result, names.Thumbnail());

    const TMovieOptions& movie = snapshot.MovieOptions;
    const int quality = OutputQuality(movie);
    const TScaleRule rule = ScaleRuleOf(slide.PreviewScaleEnabled, slide.PreviewScaleMode);
    // The preview is scaled towards the movie size. The thumbnail below is scaled from this saved
    // preview, so the source is decoded only once.
    const vips::VImage preview =
        SaveScaledFromFile(previewSource, {rule, movie.Width, movie.Height}, folder + names.Preview(), quality);
    SaveScaled(preview, rule, kThumbnailWidth, kThumbnailHeight, folder + names.Thumbnail(), quality);
}

} // namespace

void ReportCreating(const TPublishContext& context, const QString& file)
{
    context.Report(context.InterfaceText(QStringLiteral("Creating")) + QLatin1Char(' ') + file);
}

int OutputQuality(const TMovieOptions& movie)
{
    // With the switch off the result is 100, whatever JpegQuality holds.
    return movie.JpegQualityEnabled ? movie.JpegQuality : 100;
}

void PrepareAlbumImage(const TProjectSnapshot& snapshot, const TAlbum& album, TResultItems* result,
                       const TPublishContext& context)
{
    // This is the name TMediaNames gives an album when no other file has taken it.
    PrepareAlbumImage(snapshot, album, QStringLiteral("tn_") + fileBaseName(album.ImageFile) + QStringLiteral(".jpg"),
                      result, context);
}

void PrepareAlbumImage(const TProjectSnapshot& snapshot, const TAlbum& album, const QString& thumbnail,
                       TResultItems* result, const TPublishContext& context)
{
    // An album without a picture, or with one that is missing, lists nothing.
    if (album.ImageFile.isEmpty() || !QFileInfo(album.ImageFile).isFile())
        return;
    const QString folder = MediaFolder(snapshot, context);
    // mkpath also creates any missing parent folders. If it fails, the save below reports the
    // failure.
    QDir().mkpath(folder);
    listFile(result, thumbnail);
    SaveScaledFromFile(album.ImageFile,
                       {ScaleRuleOf(album.ImageScaleEnabled, album.ImageScaleMode), kThumbnailWidth, kThumbnailHeight},
                       folder + thumbnail, OutputQuality(snapshot.MovieOptions));
}

void PrepareSlideMedia(const TProjectSnapshot& snapshot, const TSlide& slide, TResultItems* result,
                       const TPublishContext& context)
{
    // The slide file's own names, without the suffixes that TMediaNames adds.
    PrepareSlideMedia(snapshot, slide, TSlideMediaNames::Of(slide.File), result, context);
}

void PrepareSlideMedia(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names,
                       TResultItems* result, const TPublishContext& context)
{
    const TFileKind kind = ClassifyFile(slide.File);
    // Unknown files return before the media folder is created.
    if (kind == fkUnknown)
        return;
    const QString folder = MediaFolder(snapshot, context);
    QDir().mkpath(folder);
    switch (kind) {
    case fkImage:
        preparePhoto(snapshot, slide, names, folder, result, context);
        break;
    case fkSWF:
        prepareSwf(snapshot, slide, names, folder, result, context);
        break;
    case fkFLV:
    case fkVideo:
        prepareVideo(snapshot, slide, names, folder, result, context);
        break;
    case fkUnknown:
        break;
    }
}
