// The language the user chose: loading the file the `Language` setting names (English when that file is
// gone) and storing a new choice made from the Languages menu.
#pragma once

#include "i18n/language.h"

#include <QSettings>
#include <QString>

// programFolder + "languages/" + menuEntry + ".ini".
QString languageFileForEntry(const QString& programFolder, const QString& menuEntry);

// The language of GetLanguageFilePath: the chosen file, or "English.ini" when it is missing; the empty
// language (every text its English key) when neither can be read.
TLanguage loadChosenLanguage(QSettings& settings, const QString& programFolder);

// Remembers the menu entry's file as the `Language` setting and returns that file's path, which the
// windows then apply. The path is returned even when the file has gone since the menu was built.
QString chooseLanguage(QSettings& settings, const QString& programFolder, const QString& menuEntry);
