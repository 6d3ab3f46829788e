// The language the user chose: which language file the `Language` setting names (English when that file
// is gone), the list the Languages menu offers, loading the chosen file and storing a new choice.
#pragma once

#include "i18n/language.h"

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

// programFolder + "languages/" + menuEntry + ".ini".
QString languageFileForEntry(const QString& programFolder, const QString& menuEntry);

// The language of GetLanguageFilePath: the chosen file, or "English.ini" when it is missing; the empty
// language (every text its English key) when neither can be read.
TLanguage loadChosenLanguage(QSettings& settings, const QString& programFolder);

// Remembers the menu entry's file as the `Language` setting and returns that file's path, which the
// windows then apply. The path is returned even when the file has gone since the menu was built.
QString chooseLanguage(QSettings& settings, const QString& programFolder, const QString& menuEntry);
