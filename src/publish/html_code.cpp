/*
 * Builds the HTML that shows the published movie. EmbeddingCode makes the object/embed block,
 * HtmlPageText wraps that block in a whole page, and PastableHtmlCode puts the web player's script
 * line before it for a page of the user's own. WriteHtmlPage saves the page into the output
 * folder. Every part joins its lines with CR LF, and the movie options' background mode decides
 * both the transparent lines of the embedding code and the page's body colour.
 */
#include "publish/html_code.h"

#include "publish/web_player.h"

#include <QSaveFile>
#include <QStringList>

namespace {

// join puts this between lines only, so no text built here ends with a line break.
const QString kLineBreak = QStringLiteral("\r\n");

bool transparentBackground(const TProjectSnapshot& snapshot)
{
    // Mode 0 is transparent. HtmlPageText gives mode 1 a body colour; any other mode gets neither
    // the colour nor the transparent lines.
    return snapshot.MovieOptions.BackgroundMode == 0;
}

// A half-written page must never stand in for the old one, so the old file stays until the new one is
// committed.
void writePageFile(const QString& fileName, const QString& text)
{
    // QSaveFile writes to a temporary file and replaces fileName only on commit. A file that
    // cannot be opened ends the call quietly and keeps any old page.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // toUtf8 adds no byte-order mark.
    const QByteArray bytes = text.toUtf8();
    // A short write discards the temporary file, so the old page stays as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

} // namespace

QString HtmlAttributeText(const QString& text)
{
    // Escapes only grow the text, so the input length is a lower bound.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // For example, a"b<c becomes a&quot;b&lt;c, while "&amp;" passes through unchanged.
        if (c == u'"')
            escaped += QStringLiteral("&quot;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

QString EmbeddingCode(const TProjectSnapshot& snapshot, const QString& movieReference)
{
    const QString width = QString::number(snapshot.MovieOptions.Width);
    const QString height = QString::number(snapshot.MovieOptions.Height);
    // Escaped once here; the same text goes into both the movie param and the embed src.
    const QString reference = HtmlAttributeText(movieReference);
    const bool transparent = transparentBackground(snapshot);

    QStringList lines;
    lines << QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"") +
                 QLatin1String(kFlashCabinetAddress) + QStringLiteral("#version=8,0,0,0\" width=\"") + width +
                 QStringLiteral("\" height=\"") + height + QStringLiteral("\">");
    lines << QStringLiteral("  <param name=\"movie\" value=\"") + reference + QStringLiteral("\" />");
    lines << QStringLiteral("  <param name=\"quality\" value=\"high\" />");
    lines << QStringLiteral("  <param name=\"allowFullScreen\" value=\"true\" />");
    lines << QStringLiteral("  <param name=\"allowScriptAccess\" value=\"always\" />");
    // This line and the WMODE attribute below are the two extra lines that make 16 lines instead
    // of 14.
    if (transparent)
        lines << QStringLiteral("  <param name=\"wmode\" value=\"transparent\">");
    // The embed tag is spread over nine lines and closed by the last attribute's "/>".
    lines << QStringLiteral("  <embed src=\"") + reference + u'"';
    lines << QStringLiteral("         quality=\"high\"");
    lines << QStringLiteral("         type=\"application/x-shockwave-flash\"");
    if (transparent)
        lines << QStringLiteral("         WMODE=\"transparent\"");
    lines << QStringLiteral("         width=\"") + width + u'"';
    lines << QStringLiteral("         height=\"") + height + u'"';
    lines << QStringLiteral("         allowFullScreen=\"true\"");
    lines << QStringLiteral("         pluginspage=\"") + QLatin1String(kFlashPlayerPageAddress) + u'"';
    lines << QStringLiteral("         allowScriptAccess=\"always\" />");
    lines << QStringLiteral("</object>");
    return lines.join(kLineBreak);
}

QString HtmlPageText(const TProjectSnapshot& snapshot, const QString& embeddingCode)
{
    const bool webPlayer = snapshot.PublishOptions.WebPlayer;
    QStringList lines{QStringLiteral("<html>"), QStringLiteral("<head>")};
    if (webPlayer)
        lines << QStringLiteral("<meta charset=\"utf-8\">");
    lines << QStringLiteral("<title>Lumivale</title>");
    if (webPlayer)
        lines << WebPlayerHeadLines(snapshot);
    lines << QStringLiteral("</head>");
    // ColorToHtmlHex supplies the digits after "#".
    if (snapshot.MovieOptions.BackgroundMode == 1)
        lines << QStringLiteral("<body bgcolor=\"#") + ColorToHtmlHex(snapshot.MovieOptions.BackgroundColor) +
                     QStringLiteral("\">");
    else
        lines << QStringLiteral("<body>");
    // The empty strings become blank lines around the embedding code once the lines are joined.
    lines << QStringLiteral("<div align=\"center\">") << QString() << embeddingCode << QString()
          << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(kLineBreak);
}

QString PastableHtmlCode(const TProjectSnapshot& snapshot, const QString& embeddingCode)
{
    // Without the web player, the code is passed through unchanged.
    if (!snapshot.PublishOptions.WebPlayer)
        return embeddingCode;
    return WebPlayerScriptLine(snapshot) + kLineBreak + embeddingCode;
}

void WriteHtmlPage(const TProjectSnapshot& snapshot, const QString& pageName, const QString& embeddingCode)
{
    // The folder and name are joined with no separator added, so OutputFolder must already end in
    // one.
    writePageFile(snapshot.PublishOptions.OutputFolder + pageName, HtmlPageText(snapshot, embeddingCode));
}
