/*
 * Turns a TResultItems into the numbered rows the result window lists, and copies the result's
 * files, subfolder and web player folder somewhere else. Both jobs work from the same Files,
 * SubfolderFiles and PlayerFiles lists, with the folder names taken relative to OutputFolder.
 */
#include "publish/result_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString withSeparator(const QString& folder)
{
    // Either separator counts, so "out/" and "out\" stay as they are and "out" becomes "out/".
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

bool replaceFile(const QString& source, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the old one is removed first. If that
    // removal fails, the copy fails and is not counted.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    return QFile::copy(source, target);
}

} // namespace

TResultIcon ResultFileIcon(const QString& fileName)
{
    if (fileName.endsWith(QLatin1String(".html")))
        return riHtml;
    if (fileName.endsWith(QLatin1String(".xml")))
        return riXml;
    if (fileName.endsWith(QLatin1String(".swf")))
        return riSwf;
    if (fileName.endsWith(QLatin1String(".mp3")) || fileName.endsWith(QLatin1String(".wav")))
        return riSound;
    return riNone;
}

bool ResultOutputExists(const TResultItems& result)
{
    // QDir("") would be the current folder, which must not count as a result.
    return !result.OutputFolder.isEmpty() && QFileInfo(result.OutputFolder).isDir();
}

std::vector<TResultRow> ResultRows(const TResultItems& result)
{
    std::vector<TResultRow> rows;
    if (!ResultOutputExists(result))
        return rows;
    for (const QString& name : result.Files)
        rows.push_back(TResultRow{static_cast<int>(rows.size()) + 1, name, ResultFileIcon(name)});
    if (!result.SubfolderFiles.isEmpty())
        rows.push_back(TResultRow{static_cast<int>(rows.size()) + 1, result.Subfolder, riFolder});
    if (!result.PlayerFiles.isEmpty())
        rows.push_back(TResultRow{static_cast<int>(rows.size()) + 1, result.PlayerFolder, riFolder});
    return rows;
}

int CopyGeneratedFiles(const TResultItems& result, const QString& destination)
{
    const QString target = withSeparator(destination);
    const QString source = withSeparator(result.OutputFolder);
    // The result of mkpath is not checked; a folder that cannot be made shows up only as copies
    // that fail.
    QDir().mkpath(target);
    int copied = 0;
    for (const QString& name : result.Files)
        copied += replaceFile(source + name, target + name) ? 1 : 0;
    const auto copyFolder = [&](const QString& folder, const QStringList& names) {
        if (names.isEmpty())
            return;
        const QString from = source + folder + QLatin1Char('/');
        const QString to = target + folder + QLatin1Char('/');
        QDir().mkpath(to);
        for (const QString& name : names)
            copied += replaceFile(from + name, to + name) ? 1 : 0;
    };
    copyFolder(result.Subfolder, result.SubfolderFiles);
    copyFolder(result.PlayerFolder, result.PlayerFiles);
    return copied;
}
