#include "base/file_ops.h"

#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool removeEntry(const QFileInfo& entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

} // namespace

bool DeleteFilesSilently(const QString& pattern)
{
    QString path = normalizeSeparators(pattern);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty() || QFileInfo(path).isRoot())
        return false;

    const QString name = fileNamePart(path);
    if (!name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?'))) {
        const QFileInfo entry(path);
        if (!entry.exists() && !entry.isSymLink())
            return false;
        return removeEntry(entry);
    }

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

bool CopyFileReplacing(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return from.isFile();
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    QFile::remove(target);
    if (QFile::rename(partial, target))
        return true;
    QFile::remove(partial);
    return false;
}
