#include "project/folder_files.h"

#include "base/paths.h"

#include <QDir>
#include <QFileInfo>

bool IsSlideFileName(const QString& fileName)
{
    const QString extension = fileExtension(fileName).toLower();
    if (extension.isEmpty())
        return false;
    return QLatin1String(kSlideExtensionList).contains(QLatin1Char('*') + extension + QLatin1Char(','));
}

namespace {

void collectFiles(const QString& folder, bool includeSubFolders, QStringList& files)
{
    const QDir dir(folder);
    // In name order without regard to case, as the file systems of the original platform list a folder;
    // the order Linux file systems keep entries in looks random to a photographer.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString path = withTrailingSlash(folder) + entry.fileName();
        if (entry.isDir()) {
            if (includeSubFolders && !entry.isSymLink())
                collectFiles(path, includeSubFolders, files);
        } else if (IsSlideFileName(entry.fileName())) {
            files << path;
        }
    }
}

} // namespace

QStringList FolderFileList(const QString& folder, bool includeSubFolders)
{
    QStringList files;
    if (QFileInfo(folder).isDir())
        collectFiles(normalizeSeparators(folder), includeSubFolders, files);
    return files;
}
