/*
 * Decides what a request below a served folder gets. ServedFileInside checks a percent-encoded
 * path part by part, then uses canonical paths to confirm the file lies inside the folder.
 * ContentTypeOf picks a Content-Type by extension, and ParseByteRange turns a single-range Range
 * header into an inclusive byte span. The three share no state, so a caller may use them in any
 * order for one request.
 */
#include "serve/static_files.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <limits>

QString ServedFileInside(const QString& folder, const QByteArray& relative)
{
    // An empty path names the folder itself, and a folder is never served.
    if (relative.isEmpty())
        return QString();
    QStringList parts;
    for (const QByteArray& encoded : relative.split('/')) {
        // Each part is decoded on its own, so "a%2Fb" decodes to "a/b" and is rejected below
        // rather than becoming two parts, and "../x" fails on its first part.
        const QString part = QUrl::fromPercentEncoding(encoded);
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')) || part.contains(QLatin1Char('/')) ||
            part.contains(QLatin1Char('\\')) || part.contains(QChar(0)))
            return QString();
        parts << part;
    }
    // canonicalFilePath follows links and gives an empty text for a path that does not exist, so a
    // missing folder serves nothing.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QFileInfo file(QDir(root).filePath(parts.join(QLatin1Char('/'))));
    const QString resolved = file.canonicalFilePath();
    // The root plus "/" is required, so a sibling such as "/srv/site2" cannot pass for "/srv/site"
    // by prefix alone, and a link leading out of the folder fails here.
    if (resolved.isEmpty() || !resolved.startsWith(root + QLatin1Char('/')) || !QFileInfo(resolved).isFile())
        return QString();
    return resolved;
}

QByteArray ContentTypeOf(const QString& fileName)
{
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {"html", "text/html; charset=utf-8"},
        {"htm", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"swf", "application/x-shockwave-flash"},
        {"xml", "text/xml; charset=utf-8"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"flv", "video/x-flv"},
        {"mp4", "video/mp4"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"css", "text/css; charset=utf-8"},
        {"json", "application/json"},
        {"txt", "text/plain; charset=utf-8"},
    };
    // Only the text after the last dot counts, so "Index.HTML" gives "html" while "a.tar.gz" gives
    // "gz" and falls through to the octet-stream fallback.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto& entry : kTypes) {
        if (suffix == QLatin1String(entry.suffix))
            return entry.type;
    }
    return "application/octet-stream";
}

namespace {

// A run of decimal digits, or -1 (also on overflow).
qint64 number(const QByteArray& text)
{
    if (text.isEmpty())
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        // Stops before value * 10 + digit could pass the qint64 maximum.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

TRangeAnswer ParseByteRange(const QByteArray& header, qint64 size, TByteRange& range)
{
    const QByteArray value = header.trimmed();
    if (!value.startsWith("bytes="))
        return TRangeAnswer::Whole;
    const QByteArray ranges = value.mid(6).trimmed();
    if (ranges.contains(','))
        return TRangeAnswer::Whole;
    const qsizetype dash = ranges.indexOf('-');
    if (dash < 0)
        return TRangeAnswer::Whole;
    const QByteArray firstText = ranges.left(dash).trimmed();
    const QByteArray lastText = ranges.mid(dash + 1).trimmed();
    if (firstText.isEmpty()) {
        // The last n bytes.
        const qint64 suffix = number(lastText);
        if (suffix < 0)
            return TRangeAnswer::Whole;
        if (suffix == 0 || size == 0)
            return TRangeAnswer::Unsatisfiable;
        // For size 1000, "bytes=-50" gives 950..999 and "bytes=-5000" is clamped to 0..999.
        range = {std::max<qint64>(0, size - suffix), size - 1};
        return TRangeAnswer::Part;
    }
    const qint64 first = number(firstText);
    // An open end means the last byte. For an empty file that is -1, so "bytes=0-" falls to Whole
    // just below.
    const qint64 last = lastText.isEmpty() ? size - 1 : number(lastText);
    if (first < 0 || last < 0 || (!lastText.isEmpty() && last < first))
        return TRangeAnswer::Whole;
    if (first >= size)
        return TRangeAnswer::Unsatisfiable;
    // For size 1000, "bytes=900-2000" is cut to 900..999, while "bytes=1000-" was Unsatisfiable
    // above.
    range = {first, std::min(last, size - 1)};
    return TRangeAnswer::Part;
}
