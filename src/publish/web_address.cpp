/*
 * Percent-encodes relative paths and query values so file names become valid URL parts.
 */
#include "publish/web_address.h"

#include <QUrl>

QString UrlPathOf(const QString& relativePath)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(relativePath, "/"));
}

QString UrlQueryValueOf(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
