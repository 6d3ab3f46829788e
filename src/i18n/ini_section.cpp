/*
 * Reads one section's key=value entries out of ini text line by line, tracking whether the most
 * recent header named the wanted section.
 */
#include "i18n/ini_section.h"

#include <QStringView>

namespace {

bool isSectionHeader(const QString& line)
{
    // Requiring two characters keeps a lone "[" from opening a section. "[]" still counts, as a
    // section with an empty name.
    return line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']');
}

// Splits at CR LF, LF or CR. Done by hand: a pattern matcher refuses text with a lone surrogate.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        // CR LF is taken as one break, so it does not produce an empty line between the two
        // characters.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The text after the last break is always appended, even when empty; an empty line is skipped
    // by the reader anyway.
    lines.append(text.sliced(start));
    return lines;
}

} // namespace

QList<TIniEntry> readIniSection(const QString& text, const QString& section)
{
    QList<TIniEntry> entries;
    bool inSection = false;
    for (const QStringView rawLine : splitLines(text)) {
        const QString line = rawLine.trimmed().toString();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (isSectionHeader(line)) {
            const QString name = line.sliced(1, line.size() - 2).trimmed();
            // Any later header that names another section ends the wanted one until it is named
            // again.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        entries.append({line.left(equals).trimmed(), line.sliced(equals + 1).trimmed()});
    }
    return entries;
}
