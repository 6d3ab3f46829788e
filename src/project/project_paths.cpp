/*
 * Path rules for project files. It recognises absolute and Windows-only paths, makes paths
 * program-relative for saving and resolves them back when reading. It also locates the project's
 * folder and its files folder, and strips output names and subfolders down to parts without drives
 * or dot segments. Folder names compare case-insensitively on Windows and case-sensitively
 * elsewhere, while drive letters always compare case-insensitively.
 */
#include "project/project_paths.h"

#include "base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr Qt::CaseSensitivity kFolderCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

bool hasDrive(const QString& text)
{
    // Only an ASCII letter followed by a colon counts as a drive, as in "C:". Texts shorter than
    // two characters have none.
    return text.size() >= 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter() && text.at(0).unicode() < 128;
}

QString driveOf(const QString& path) { return hasDrive(path) ? path.left(2).toUpper() : QString(); }

// The folders of a "/"-separated path; empty parts (a leading "/", doubled separators) are dropped.
QStringList partsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

} // namespace

bool IsAbsoluteProjectPath(const QString& text)
{
    // On Windows only a drive path counts as absolute, so "/x" is resolved against a base folder
    // there.
    if (hasDrive(text)) return true;
#ifdef Q_OS_WIN
    return false;
#else
    return text.startsWith(QLatin1Char('/'));
#endif
}

bool IsWindowsOnlyPath(const QString& text)
{
#ifdef Q_OS_WIN
    (void)text;
    return false;
#else
    return hasDrive(text) || text.startsWith(QLatin1String("\\\\"));
#endif
}

QString MakeProgramRelative(const QString& path, const QString& programFolder)
{
    if (path.isEmpty()) return path;
    const QString target = normalizeSeparators(path);
    const QString base = withTrailingSlash(programFolder);
    // The program folder must occur somewhere in the path, not necessarily at its start. The
    // part-by-part walk below then finds the prefix the two actually share.
    if (base.isEmpty() || !target.contains(base, kFolderCase)) return path;
    if (driveOf(target).compare(driveOf(base), Qt::CaseInsensitive) != 0) return path;

    QStringList baseParts = partsOf(base.mid(driveOf(base).size()));
    QStringList targetParts = partsOf(target.mid(driveOf(target).size()));
    // The file name is set aside so it is never matched against a folder of the base.
    const QString fileName = targetParts.isEmpty() ? QString() : targetParts.takeLast();
    qsizetype shared = 0;
    // Base "/app/" and target "/app/media/a.jpg" share one part, so no ".." is added and the
    // result is "media/a.jpg".
    while (shared < baseParts.size() && shared < targetParts.size()
           && baseParts.at(shared).compare(targetParts.at(shared), kFolderCase) == 0)
        ++shared;
    QStringList result;
    // One ".." is added for each base folder below the shared prefix, then the target's remaining
    // folders and the file name follow.
    for (qsizetype i = shared; i < baseParts.size(); ++i) result << QStringLiteral("..");
    result << targetParts.mid(shared) << fileName;
    return QDir::toNativeSeparators(result.join(QLatin1Char('/')));
}

QString ResolvePath(const QString& text, const QString& baseFolder, const QString& programFolder)
{
    if (text.isEmpty()) return {};
    if (IsAbsoluteProjectPath(text)) return normalizeSeparators(text);
    // An empty baseFolder falls back to programFolder.
    const QString base = withTrailingSlash(baseFolder.isEmpty() ? programFolder : baseFolder);
    // Clean the joined path so "../" parts written for files beside the program folder read back as the
    // path that was saved.
    return QDir::cleanPath(base + normalizeSeparators(text));
}

QString FilesFolderName(const QString& projectFile)
{
    // The project file's base name plus "_files/", always relative and ending in a slash, so
    // callers append it to ProjectFolder.
    return fileBaseName(projectFile) + QStringLiteral("_files/");
}

QString ProjectFolder(const QString& projectFile)
{
    // absolutePath resolves a relative project file against the current directory and drops the
    // file name.
    return withTrailingSlash(QFileInfo(normalizeSeparators(projectFile)).absolutePath());
}

QString SafeOutputName(const QString& name)
{
    const QString last = fileNamePart(name);
    // A last part of "." or ".." gives an empty name.
    return last == QLatin1String(".") || last == QLatin1String("..") ? QString() : last;
}

QString SafeSubfolder(const QString& subfolder)
{
    QString text = normalizeSeparators(subfolder);
    // The drive is dropped, and so are "." and ".." parts, so "C:/../img/./x" becomes "img/x". A
    // leading slash is lost too, so the result is always relative.
    if (hasDrive(text)) text = text.mid(2);
    QStringList kept;
    for (const QString& part : partsOf(text)) {
        if (part != QLatin1String(".") && part != QLatin1String("..")) kept << part;
    }
    return kept.join(QLatin1Char('/'));
}
