/*
 * Rewrites a snapshot's file paths into the form stored in the project file and copies media into
 * the project's files folder. StoreProjectPaths walks the music file, the albums and their slides.
 * With saveAll, music and slide files go through storedCopy, which copies each one with
 * CopyIntoFolder and returns its stored relative name. Other paths are made program-relative.
 */
#include "project/project_media_copy.h"

#include "base/file_ops.h"
#include "base/paths.h"
#include "project/project_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString storedCopy(const QString& path, const QString& projectFile)
{
    // The stored text is FilesFolderName plus the file name with native separators, whatever
    // CopyIntoFolder returned.
    CopyIntoFolder(path, ProjectFolder(projectFile) + FilesFolderName(projectFile));
    return QDir::toNativeSeparators(FilesFolderName(projectFile) + fileNamePart(path));
}

} // namespace

bool CopyIntoFolder(const QString& source, const QString& folder)
{
    const QFileInfo from(normalizeSeparators(source));
    const QString name = fileNamePart(source);
    // Rejecting "." and ".." keeps the target from resolving to folder itself or its parent.
    if (!from.isFile() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    const QString target = withTrailingSlash(folder) + name;
    const QFileInfo to(target);
    // Replacing a file with itself would delete the only copy.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath()) return false;

    return CopyFileReplacing(from.filePath(), target);
}

void StoreProjectPaths(TProjectSnapshot& snapshot, const QString& projectFile, bool saveAll,
                       const QString& programFolder)
{
    auto relative = [&](const QString& path) { return MakeProgramRelative(path, programFolder); };

    TMovieOptions& movie = snapshot.MovieOptions;
    // Music is copied only when it names an existing file. Otherwise it is made program-relative
    // like unsaved media. Slide files, by contrast, always go through storedCopy when saveAll is
    // set.
    const bool copySound = saveAll && !movie.SoundFile.isEmpty() && QFileInfo(movie.SoundFile).isFile();
    movie.SoundFile = copySound ? storedCopy(movie.SoundFile, projectFile) : relative(movie.SoundFile);

    for (TAlbum& album : snapshot.Albums) {
        album.ImageFile = relative(album.ImageFile);
        for (TSlide& slide : album.Slides) {
            slide.File = saveAll ? storedCopy(slide.File, projectFile) : relative(slide.File);
            // Album and preview pictures are never copied, only made relative, even with saveAll.
            slide.PreviewFile = relative(slide.PreviewFile);
        }
    }
    snapshot.PublishOptions.OutputFolder = QDir::toNativeSeparators(snapshot.PublishOptions.OutputFolder);
}
