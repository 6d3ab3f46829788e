/*
 * Text-only path helpers: withTrailingSlash first turns every "\" into "/", while the name,
 * extension and base-name lookups accept either separator and split at the last one found.
 */
#include "base/paths.h"

QString normalizeSeparators(const QString& path)
{
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

QString withTrailingSlash(const QString& path)
{
    QString result = normalizeSeparators(path);
    // Collapses a run of trailing slashes to one, so "a///" becomes "a/"; "//" stops at "/"
    // because the size must stay above 1.
    while (result.size() > 1 && result.endsWith(QLatin1String("//")))
        result.chop(1);
    if (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString fileNamePart(const QString& path)
{
    // With no separator both lookups give -1, so mid(0) returns the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QString fileExtension(const QString& path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString fileBaseName(const QString& path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}
