/*
 * Reads a language file's INTERFACE section into a hash keyed by the case-folded key, so Text and
 * contains find a key whatever its case.
 */
#include "i18n/language.h"

#include "i18n/ini_section.h"
#include "i18n/text_decoding.h"

#include <QFile>

namespace {

const QString kInterfaceSection = QStringLiteral("INTERFACE");

} // namespace

TLanguage TLanguage::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromBytes(file.readAll());
}

TLanguage TLanguage::fromBytes(const QByteArray& bytes)
{
    TLanguage language;
    for (const TIniEntry& entry : readIniSection(decodeLanguageText(bytes), kInterfaceSection)) {
        const QString folded = entry.key.toCaseFolded();
        // The first entry of a key wins: "Save" followed by "SAVE" keeps the value of "Save".
        if (!language.texts_.contains(folded))
            language.texts_.insert(folded, entry.value);
    }
    return language;
}

QString TLanguage::Text(const QString& key) const
{
    const auto found = texts_.constFind(key.toCaseFolded());
    // An absent key is returned as given, not case-folded.
    return found == texts_.cend() ? key : *found;
}

bool TLanguage::contains(const QString& key) const
{
    return texts_.contains(key.toCaseFolded());
}
