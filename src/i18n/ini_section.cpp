#include "i18n/ini_section.h"

#include <QRegularExpression>

namespace {

bool isSectionHeader(const QString& line)
{
    return line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']');
}

} // namespace

QList<TIniEntry> readIniSection(const QString& text, const QString& section)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<TIniEntry> entries;
    bool inSection = false;
    for (const QString& rawLine : text.split(lineBreak)) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (isSectionHeader(line)) {
            const QString name = line.sliced(1, line.size() - 2).trimmed();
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
