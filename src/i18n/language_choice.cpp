/*
 * Maps the Language setting to a file in the program's languages folder and back. The menu lists
 * the folder's sorted ini files without their extension. chooseLanguage rebuilds a path from a
 * menu entry and stores its file name, which GetLanguageFilePath and loadChosenLanguage later
 * resolve.
 */
#include "i18n/language_choice.h"

#include "base/paths.h"
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString languagesFolder(const QString& programFolder)
{
    return withTrailingSlash(programFolder) + QStringLiteral("languages/");
}

QString GetLanguageFilePath(QSettings& settings, const QString& programFolder)
{
    const QString folder = languagesFolder(programFolder);
    const QString name = fileNamePart(ReadLanguage(settings));
    // A folder, or no file of that name, counts as no choice.
    if (!name.isEmpty() && QFileInfo(folder + name).isFile())
        return folder + name;
    return folder + kFallbackLanguageFile;
}

void SaveLanguageSetting(QSettings& settings, const QString& path)
{
    WriteLanguage(settings, fileNamePart(path));
}

QStringList listLanguageFiles(const QString& programFolder)
{
    QStringList names = QDir(languagesFolder(programFolder))
                            .entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        // Only names equal but for case tie here, and they are ordered by character code:
        // "English.ini" sorts before "english.ini".
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString languageMenuCaption(const QString& fileName)
{
    // Clamped at zero so a name under four characters gives the empty caption instead of a
    // negative length.
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QStringList languageMenuEntries(const QString& programFolder)
{
    QStringList captions;
    for (const QString& name : listLanguageFiles(programFolder))
        captions << languageMenuCaption(name);
    return captions;
}

QString languageFileForEntry(const QString& programFolder, const QString& menuEntry)
{
    return languagesFolder(programFolder) + menuEntry + QStringLiteral(".ini");
}

TLanguage loadChosenLanguage(QSettings& settings, const QString& programFolder)
{
    return TLanguage::fromFile(GetLanguageFilePath(settings, programFolder));
}

QString chooseLanguage(QSettings& settings, const QString& programFolder, const QString& menuEntry)
{
    const QString path = languageFileForEntry(programFolder, menuEntry);
    // Stored whether or not the file exists.
    SaveLanguageSetting(settings, path);
    return path;
}
