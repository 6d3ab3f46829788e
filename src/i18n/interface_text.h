// The text a window shows for a key: the language's translation followed by the suffix the program adds
// for that window (":" after field labels and so on), so no translation has to carry the punctuation.
#pragma once

#include "i18n/interface_keys.h"
#include "i18n/language.h"

#include <QString>

QString suffixText(TTextSuffix suffix);

// The suffix of key in window; tsNone when the window does not list the key.
TTextSuffix textSuffix(TInterfaceWindow window, const QString& key);

// language.Text(key) + its suffix in window.
QString interfaceText(const TLanguage& language, TInterfaceWindow window, const QString& key);
QString interfaceText(const TLanguage& language, const TInterfaceText& text);
