// Which interface language file to use, remembering the user's choice, and the list of languages the
// Languages menu offers. The texts inside the files are read elsewhere.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// The language file every other language falls back to.
inline const QString kFallbackLanguageFile = QStringLiteral("English.ini");

// programFolder + "languages/".
QString languagesFolder(const QString& programFolder);

// The language file to use: the file named by the `Language` setting in the languages folder, or the
// languages folder's "English.ini" (whether it exists or not) when that is no plain file. Only the
// file-name part of the setting counts, so a hand-edited value cannot point outside the folder.
QString GetLanguageFilePath(QSettings& settings, const QString& programFolder);

// Stores the file-name part of path as the `Language` setting.
void SaveLanguageSetting(QSettings& settings, const QString& path);

// File names of the plain files "*.ini" in the languages folder, sorted by name without regard to case
// (names equal but for case in case-sensitive order), whatever order the file system lists them in.
QStringList listLanguageFiles(const QString& programFolder);

// The menu text of a language file: its name without the last four characters ("A.b.ini" gives "A.b").
QString languageMenuCaption(const QString& fileName);

// The menu texts of listLanguageFiles, in the same order.
QStringList languageMenuEntries(const QString& programFolder);
