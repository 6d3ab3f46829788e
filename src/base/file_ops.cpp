/*
 * Deletes paths or wildcard matches with no user interaction, and writes files through a temporary
 * sibling that is renamed over the target. DeleteFilesSilently normalises the pattern, then
 * removes either one entry or every match in its folder through removeEntry. TReplacingFile owns
 * the temporary path from construction until Commit renames it. CopyFileReplacing copies into that
 * temporary and commits.
 */
#include "base/file_ops.h"

#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

bool removeEntry(const QFileInfo& entry)
{
    // A link to a folder fails the first test and is removed with QFile::remove, so its target's
    // contents are kept.
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

} // namespace

bool DeleteFilesSilently(const QString& pattern)
{
    QString path = normalizeSeparators(pattern);
    // Trailing slashes are stripped down to one character, so "/" survives and is refused as a
    // root.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || QFileInfo(path).isRoot())
        return false;

    const QString name = fileNamePart(path);
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        const QFileInfo entry(path);
        // A dangling symbolic link reports exists() false, so isSymLink keeps it deletable.
        if (!entry.exists() && !entry.isSymLink())
            return false;
        return removeEntry(entry);
    }

    // The folder part keeps its trailing "/". It is empty for a bare name, which then matches in
    // the current directory.
    const QString folder = path.left(path.size() - name.size());
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    bool ok = true;
    // As on Windows, "*.*" also matches names without a ".".
    const QString filter = name == QLatin1String("*.*") ? QStringLiteral("*") : name;
    const QFileInfoList entries =
        dir.entryInfoList({filter}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        ok = removeEntry(entry) && ok;
    return ok;
}

TReplacingFile::TReplacingFile(const QString& target) : target_(target)
{
    const QString name = fileNamePart(target);
    temp_ = target.left(target.size() - name.size()) + QStringLiteral(".part-") + name;
    // Removes a leftover temporary from an earlier run, since QFile::copy into an existing file
    // fails.
    QFile::remove(temp_);
}

TReplacingFile::~TReplacingFile()
{
    if (!committed_)
        QFile::remove(temp_);
}

void TReplacingFile::Commit()
{
    // One rename, which replaces the target in a single step where the system can.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp_).toStdString()),
                            std::filesystem::path(QFile::encodeName(target_).toStdString()), error);
    if (error)
        throw std::runtime_error("Cannot write " + target_.toStdString() + ": " + error.message());
    committed_ = true;
}

bool CopyFileReplacing(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    // canonicalFilePath is empty for a missing file, so this comparison is made only when the
    // target exists.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return from.isFile();
    TReplacingFile copy(target);
    // On failure the destructor removes whatever partial temporary was written.
    if (!QFile::copy(source, copy.TempPath()))
        return false;
    try {
        copy.Commit();
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}
