#include "publish/publish_run.h"

#include "base/file_kind.h"
#include "base/file_ops.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "movie/external_movie.h"
#include "publish/external_preloader.h"
#include "publish/gallery_xml.h"
#include "publish/html_code.h"
#include "publish/movie_reference.h"
#include "publish/media_names.h"
#include "publish/media_preparation.h"
#include "publish/movie_assets.h"
#include "publish/music_file.h"
#include "publish/music_script.h"
#include "publish/photo_workers.h"
#include "publish/published_movie.h"
#include "publish/style_movie.h"
#include "publish/video_conversion.h"
#include "publish/web_address.h"
#include "publish/web_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

// One run: the snapshot, its mode and context, the movie being built and the result being gathered. Progress
// goes to the context's window, which the style preview does not show.
struct TRun {
    const TProjectSnapshot& Snapshot;
    TPublishMode Mode;
    const TPublishContext& Context;
    TPublishedMovie& Movie;
    TResultItems& Result;
    TMediaNames& Names;         // the names of every slide's files, and the slides left out
    TPhotoWorkers* Photos;      // prepares the slides; none in the style preview
    QString PreloaderPageCode;  // the embedding code of "preloader.html", with an external preloader

    bool StylePreview() const { return Mode == TPublishMode::StylePreview; }
    const TMovieOptions& MovieOptions() const { return Snapshot.MovieOptions; }
    const TPublishOptions& PublishOptions() const { return Snapshot.PublishOptions; }
    QString Output(const QString& name) const { return PublishOptions().OutputFolder + name; }

    // "<Creating> <what>", the what already in the interface language (or a file name).
    void Creating(const QString& what) const { say(Context.InterfaceText(QStringLiteral("Creating")), what); }
    void Adding(const QString& fileName) const { say(Context.InterfaceText(QStringLiteral("Adding")), fileName); }
    void Counter(int slide, int slides, int album, int albums) const
    {
        counter(QStringLiteral("File: %1/%2,   Album: %3/%4").arg(slide).arg(slides).arg(album).arg(albums));
    }
    void HideCounter() const { counter(QString()); }

private:
    void say(const QString& verb, const QString& what) const
    {
        if (!StylePreview())
            Context.Report(verb + QLatin1Char(' ') + what);
    }
    void counter(const QString& text) const
    {
        if (!StylePreview() && Context.Progress)
            Context.Progress->Counter(text);
    }
};

void copyMedium(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile() || !CopyFileReplacing(source, target))
        throw std::runtime_error("Cannot copy " + source.toStdString() + " to " + target.toStdString());
}

// The reason of a failure with the user's own file named in it: the reasons of the readers name the file
// they read, which may be a prepared copy in the temp or media folder.
QString namingUserFile(const QString& userFile, const std::exception& error)
{
    const QString reason = QString::fromUtf8(error.what());
    if (reason.contains(userFile))
        return reason;
    return QLatin1Char('"') + userFile + QStringLiteral("\": ") + reason;
}

// One slide's, album picture's or music file's work. A failure is reported as one "Error: " message that
// names the user's file and says what the run does about it, and the run goes on. False after a failure.
// The style preview's media are the program's own samples: a failure there ends the run.
template <class Work>
bool guarded(const TRun& run, const QString& userFile, const QString& consequence, Work work)
{
    run.Context.ThrowIfCancelled();
    if (run.StylePreview()) {
        work();
        return true;
    }
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const EPublishInterruptedError&) {
        throw;
    } catch (const std::exception& error) {
        run.Context.Errors.Error(QStringLiteral("Error: ") + namingUserFile(userFile, error) + QStringLiteral("; ") +
                                 consequence);
        return false;
    }
}

const QString kSlideLeftOut = QStringLiteral("the slide is left out");
const QString kNoAlbumThumbnail = QStringLiteral("the album is shown without its picture");

// The files of a failed slide are taken off the result. They are not deleted: one may be the user's own
// file, when the slides live in the media folder.
void unlistFilesSince(TRun& run, qsizetype listed)
{
    while (run.Result.SubfolderFiles.size() > listed)
        run.Result.SubfolderFiles.removeLast();
}

void addPreloader(TRun& run)
{
    const TMovieOptions& options = run.MovieOptions();
    run.Creating(run.Context.InterfaceText(QStringLiteral("Preloader")));
    if (options.PreloaderExternal) {
        CopyExternalPreloader(run.Snapshot, run.Context.ProgramFolder, run.PreloaderPageCode);
        run.Result.Files << QStringLiteral("preloader.html") << QStringLiteral("preloader.swf");
    } else {
        run.Movie.AddPreloaderFrame(options, run.Context.ProgramFolder);
    }
}

void addMusic(TRun& run)
{
    const TMovieOptions& options = run.MovieOptions();
    const int loopCount = MusicLoopCount(options.SoundLoopEnabled, options.SoundLoopCount);
    const int rate = CheckMusicFile(options.SoundFile);
    // The music as it is, or resampled to a rate the movie can state.
    const auto place = [&](const QString& target) {
        if (IsSwfSoundRate(rate))
            copyMedium(options.SoundFile, target);
        else
            ResampleMusic(options.SoundFile, rate, target, run.Context);
    };
    if (options.SoundExternal) {
        const QString name = MusicFileName(run.PublishOptions().OutputName, options.SoundFile);
        place(run.Output(name));
        run.Result.Files << name;
        WriteExternalMusicScript(run.Movie.Movie().FrameActions(), loopCount, UrlPathOf(name).toStdString());
        return;
    }
    run.Creating(run.Context.InterfaceText(QStringLiteral("Background Music")));
    const QString copy = run.Context.WorkFolder + QStringLiteral("music") + fileExtension(options.SoundFile);
    place(copy);
    run.Movie.AddEmbeddedMusic(copy);
    WriteEmbeddedMusicScript(run.Movie.Movie().FrameActions(), loopCount);
}

void addPicture(TRun& run, const QString& name)
{
    AddPictureAsset(run.Movie.Movie(), run.Context.TempFolder() + name, name, run.MovieOptions().JpegQuality);
}

void embedSlide(TRun& run, std::size_t album, std::size_t index)
{
    const TSlide& slide = run.Snapshot.Albums[album].Slides[index];
    const TSlideMediaNames& names = run.Names.Slide(album, index);
    if (run.Photos)
        run.Photos->PrepareSlide(album, index, nullptr);
    run.Adding(fileNamePart(slide.File));
    const QString temp = run.Context.TempFolder();
    switch (ClassifyFile(slide.File)) {
    case fkImage:
        addPicture(run, names.Name);
        break;
    case fkSWF: {
        TFlashExternalMovie* clip =
            run.Movie.Movie().AddExternalMovie(QFile::encodeName(temp + names.Name).toStdString(), emSprite, true);
        run.Movie.Movie().ExportAssets(names.Name.toStdString(), clip->CharacterId());
        break;
    }
    case fkFLV:
    case fkVideo:
        AddVideoAsset(run.Movie.Movie(), temp + names.Flv(), names.Flv());
        addPicture(run, names.Preview());
        break;
    default:
        // Nothing was prepared for a file of no known kind, not even a thumbnail.
        return;
    }
    addPicture(run, names.Thumbnail());
}

void embedMedia(TRun& run)
{
    const auto& albums = run.Snapshot.Albums;
    for (std::size_t a = 0; a < albums.size(); ++a) {
        const TAlbum& album = albums[a];
        const QString thumbnail = run.Names.AlbumThumbnail(a);
        const bool made = guarded(run, album.ImageFile, kNoAlbumThumbnail, [&] {
            if (!run.StylePreview())
                PrepareAlbumImage(run.Snapshot, album, thumbnail, nullptr, run.Context);
            if (!album.ImageFile.isEmpty() && QFileInfo(album.ImageFile).isFile() &&
                QFileInfo(run.Context.TempFolder() + thumbnail).isFile())
                addPicture(run, thumbnail);
        });
        if (!made)
            run.Names.LeaveOutAlbumThumbnail(a);
        for (std::size_t s = 0; s < album.Slides.size(); ++s) {
            run.Counter(static_cast<int>(s + 1), album.SlideCount(), static_cast<int>(a + 1),
                        static_cast<int>(albums.size()));
            const TSlide& slide = album.Slides[s];
            if (!guarded(run, slide.File, kSlideLeftOut, [&] { embedSlide(run, a, s); }))
                run.Names.LeaveOut(a, s);
        }
    }
    run.HideCounter();
    // Embedded videos keep their files open: they are read when the movie is written, and stay readable
    // after their names are gone.
    DeleteFilesSilently(run.Context.TempFolder());
    QDir().mkpath(run.Context.TempFolder());
}

// Gallery mode: the media go to the subfolder and the gallery XML file beside the movie.
bool writeGallery(TRun& run)
{
    const TPublishOptions& options = run.PublishOptions();
    if (!options.NotProcessImages) {
        const QString folder = MediaFolder(run.Snapshot, run.Context);
        QDir().mkpath(folder);
        const auto& albums = run.Snapshot.Albums;
        for (std::size_t a = 0; a < albums.size(); ++a) {
            const TAlbum& album = albums[a];
            qsizetype listed = run.Result.SubfolderFiles.size();
            if (!run.StylePreview() &&
                !guarded(run, album.ImageFile, kNoAlbumThumbnail, [&] {
                    PrepareAlbumImage(run.Snapshot, album, run.Names.AlbumThumbnail(a), &run.Result, run.Context);
                })) {
                run.Names.LeaveOutAlbumThumbnail(a);
                unlistFilesSince(run, listed);
            }
            for (std::size_t s = 0; s < album.Slides.size(); ++s) {
                run.Counter(static_cast<int>(s + 1), album.SlideCount(), static_cast<int>(a + 1),
                            static_cast<int>(albums.size()));
                const TSlide& slide = album.Slides[s];
                listed = run.Result.SubfolderFiles.size();
                if (run.Photos &&
                    !guarded(run, slide.File, kSlideLeftOut, [&] { run.Photos->PrepareSlide(a, s, &run.Result); })) {
                    run.Names.LeaveOut(a, s);
                    unlistFilesSince(run, listed);
                }
            }
        }
        run.HideCounter();
    }
    if (options.NotProcessImages && options.OnlyFlashFile)
        return false;
    GenerateGalleryXML(run.Snapshot, run.Names, run.Context.Errors);
    return true;
}

// The player that plays the page in browsers without Flash goes beside it; without it the page still
// works where Flash is installed, so a failed copy is reported and the run goes on.
void addWebPlayer(TRun& run)
{
    try {
        run.Result.PlayerFiles = CopyWebPlayer(run.Context.ProgramFolder, run.PublishOptions().OutputFolder);
        run.Result.PlayerFolder = QLatin1String(kWebPlayerFolder);
    } catch (const std::exception& error) {
        run.Context.Errors.Error(QStringLiteral("Error: ") + QString::fromStdString(error.what()));
    }
}

// Found before any media work: a folder that cannot be made or written into, by a file of our own that is
// written there and removed again.
void checkOutputFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        throw EPublishRefusedError("Cannot create the output folder \"" + folder.toStdString() + "\": " + error.message());
    QTemporaryFile probe(folder + QStringLiteral(".lumivale-write-test-XXXXXX"));
    if (!probe.open())
        throw EPublishRefusedError("Cannot write into the output folder \"" + folder.toStdString() + "\": " +
                                   probe.errorString().toStdString());
}

} // namespace

void CheckProjectHasSlides(const TProjectSnapshot& snapshot)
{
    const bool any = std::any_of(snapshot.Albums.begin(), snapshot.Albums.end(),
                                 [](const TAlbum& album) { return !album.Slides.empty(); });
    if (!any)
        throw EPublishRefusedError("The project has no slides to publish: add pictures, Flash movies or videos to "
                                   "an album first");
}

TResultItems PublishMovie(const TProjectSnapshot& snapshot, TPublishMode mode, const TPublishContext& context)
{
    const TMovieOptions& movieOptions = snapshot.MovieOptions;
    const TPublishOptions& publishOptions = snapshot.PublishOptions;
    const bool slideshow = publishOptions.IsSlideshow();
    checkOutputFolder(publishOptions.OutputFolder);

    TProgressSink* window = mode == TPublishMode::StylePreview ? nullptr : context.Progress;
    if (window)
        window->Start();
    const auto closeWindow = qScopeGuard([window] {
        if (window)
            window->Finish();
    });

    TResultItems result;
    result.OutputFolder = publishOptions.OutputFolder;
    result.Subfolder = slideshow ? QString() : publishOptions.Subfolder;
    const bool externalPreloader = movieOptions.PreloaderEnabled && movieOptions.PreloaderExternal;
    const QString pageCode = EmbeddingCode(snapshot, PlainMovieReference(snapshot));
    const QString preloaderCode =
        externalPreloader ? EmbeddingCode(snapshot, PreloaderMovieReference(snapshot)) : QString();
    result.HtmlCode = PastableHtmlCode(snapshot, externalPreloader ? preloaderCode : pageCode);
    result.HtmlFile = externalPreloader ? QStringLiteral("preloader.html") : publishOptions.OutputName + QStringLiteral(".html");

    TPublishedMovie movie(movieOptions);
    TMediaNames names(snapshot, mode == TPublishMode::StylePreview);
    // Photos are prepared from here on while the run adds the preloader and music; after an exception the
    // photos begun are finished before the run's data goes away.
    std::optional<TPhotoWorkers> photos;
    const bool prepareMedia = slideshow || !publishOptions.NotProcessImages;
    if (mode != TPublishMode::StylePreview && prepareMedia)
        photos.emplace(snapshot, names, context);
    TRun run{snapshot, mode, context, movie, result, names, photos ? &*photos : nullptr, preloaderCode};

    if (movieOptions.PreloaderEnabled)
        addPreloader(run);
    if (movieOptions.SoundEnabled)
        guarded(run, movieOptions.SoundFile, QStringLiteral("the movie is published without music"),
                [&] { addMusic(run); });
    movie.AddBackgroundClip(movieOptions);

    bool xmlWritten = false;
    if (slideshow)
        embedMedia(run);
    else
        xmlWritten = writeGallery(run);

    context.ThrowIfCancelled();
    run.Creating(context.InterfaceText(QStringLiteral("Slide Flash Movie")));
    if (movieOptions.Style)
        AddStyleFonts(movie.Movie(), *movieOptions.Style);
    {
        const std::unique_ptr<TFlashMovie> style =
            BuildStyleMovie(snapshot, names, context.ProgramFolder, context.Errors);
        movie.AddStyle(*style);
    }
    movie.Finish();

    const QString movieName = publishOptions.OutputName + QStringLiteral(".swf");
    context.ThrowIfCancelled();
    run.Creating(movieName);
    movie.Save(run.Output(movieName));

    WriteHtmlPage(snapshot, publishOptions.OutputName + QStringLiteral(".html"), pageCode);
    result.Files << publishOptions.OutputName + QStringLiteral(".html") << movieName;
    if (xmlWritten)
        result.Files << publishOptions.OutputName + QStringLiteral(".xml");
    if (publishOptions.WebPlayer)
        addWebPlayer(run);

    if (mode == TPublishMode::Publish && context.ShowResult)
        context.ShowResult(result);
    return result;
}
