/*
 * Turns a key into a window's text: textSuffix finds the key's suffix in that window's list,
 * suffixText spells it out, and each interfaceText overload appends it to language.Text of the
 * key.
 */
#include "i18n/interface_text.h"

QString suffixText(TTextSuffix suffix)
{
    switch (suffix) {
    case TTextSuffix::tsNone:
        return {};
    case TTextSuffix::tsColon:
        return QStringLiteral(":");
    case TTextSuffix::tsFullStop:
        return QStringLiteral(".");
    case TTextSuffix::tsEllipsis:
        return QStringLiteral(" ...");
    case TTextSuffix::tsLongEllipsis:
        return QStringLiteral(" ......");
    }
    return {};
}

TTextSuffix textSuffix(TInterfaceWindow window, const QString& key)
{
    for (const TInterfaceText& text : windowTexts(window)) {
        // Exact, case-sensitive match, unlike TLanguage::Text: "about" gets tsNone where the
        // window lists "About".
        if (key == QLatin1String(text.key))
            return text.suffix;
    }
    return TTextSuffix::tsNone;
}

QString interfaceText(const TLanguage& language, TInterfaceWindow window, const QString& key)
{
    return language.Text(key) + suffixText(textSuffix(window, key));
}

QString interfaceText(const TLanguage& language, const TInterfaceText& text)
{
    return language.Text(QString::fromUtf8(text.key)) + suffixText(text.suffix);
}
