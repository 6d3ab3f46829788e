#include "project/snapshot.h"

#include "base/paths.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The name without its last extension; a "." inside a folder name is not an extension.
QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return dot > separator ? name.left(dot) : name;
}

// The output folder with a trailing separator. An empty text falls back to the default output folder, and
// a relative one is taken inside the work folder, so a run never writes into the file-system root or
// wherever the program happened to be started.
QString normaliseOutputFolder(const QString& typed, const QString& workFolder)
{
    QString folder = typed.trimmed();
    if (folder.isEmpty()) folder = workFolder + QStringLiteral("output");
    folder = normalizeSeparators(folder);
    if (QDir::isRelativePath(folder) && !workFolder.isEmpty()) folder = QDir(workFolder).filePath(folder);
    return withTrailingSlash(folder);
}

int resizeMode(TResizeChoice choice)
{
    switch (choice) {
    case TResizeChoice::NotResize: return 0;
    case TResizeChoice::ResizeTo: return 2;
    case TResizeChoice::ResizeToMovie: break;
    }
    return 1;
}

TMovieOptions snapshotMovieOptions(const TMovieOptions& typed)
{
    TMovieOptions options = typed;
    options.SoundFile = typed.SoundFile.trimmed();
    options.SoundEnabled = typed.SoundEnabled && !options.SoundFile.isEmpty() && QFileInfo(options.SoundFile).isFile();
    options.BackgroundMode = typed.BackgroundMode == 1 ? 1 : 0;
    options.MovieLinkURL = typed.MovieLinkURL.trimmed();
    options.MovieLinkTarget = typed.MovieLinkTarget.trimmed();
    return options;
}

TPublishOptions snapshotPublishOptions(const TPublishInput& typed, const TResizeChoices& resize,
                                       const QString& workFolder)
{
    TPublishOptions options;
    options.OutputFolder = normaliseOutputFolder(typed.OutputFolder, workFolder);
    QDir().mkpath(options.OutputFolder);
    options.OutputName = withoutExtension(typed.OutputName.trimmed());
    if (options.OutputName.isEmpty()) options.OutputName = QStringLiteral("slide");
    options.Subfolder = typed.Subfolder.trimmed();
    options.NotResizeImages = typed.NotResizeImages;
    options.NotResizeVideos = typed.NotResizeVideos;
    options.NotProcessImages = typed.NotProcessImages;
    options.OnlyFlashFile = typed.OnlyFlashFile;
    options.OnlyFlashAndXml = typed.OnlyFlashAndXml;
    options.Kind = typed.Slideshow ? 1 : 0;
    options.FullUrlEnabled = typed.FullUrlEnabled;
    // An empty prefix stays empty: "/" alone would turn every media address into a site-root address.
    options.FullUrl = typed.FullUrl.trimmed();
    if (!options.FullUrl.isEmpty() && !options.FullUrl.endsWith(QLatin1Char('/'))) options.FullUrl += QLatin1Char('/');
    options.ImageResizeMode = resizeMode(resize.Image);
    options.ImageResizeWidth = resize.ImageWidth;
    options.ImageResizeHeight = resize.ImageHeight;
    options.VideoResizeMode = resizeMode(resize.Video);
    options.VideoResizeWidth = resize.VideoWidth;
    options.VideoResizeHeight = resize.VideoHeight;
    options.WebPlayer = typed.WebPlayer;
    return options;
}

} // namespace

TProjectSnapshot BuildProjectSnapshot(const TProject& project)
{
    TProjectSnapshot snapshot;
    snapshot.MovieOptions = snapshotMovieOptions(project.movie);
    snapshot.Albums = project.albums();
    snapshot.PublishOptions = snapshotPublishOptions(project.publish, project.resize, project.workFolder());
    return snapshot;
}
