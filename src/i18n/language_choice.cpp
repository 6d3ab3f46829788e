#include "i18n/language_choice.h"

#include "app/languages.h"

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
    SaveLanguageSetting(settings, path);
    return path;
}
