#include "publish/web_player.h"

#include "base/colors.h"
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace {

constexpr qint64 kChunk = 1 << 20;

std::runtime_error copyError(const QString& text)
{
    return std::runtime_error(text.toStdString());
}

// Whether two files hold the same bytes; read in chunks, as the player's WebAssembly is large.
bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        if (first.read(kChunk) != second.read(kChunk))
            return false;
    }
    return true;
}

void copyThroughTemporary(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw copyError(QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw copyError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw copyError(QStringLiteral("Cannot read %1: %2").arg(source, in.errorString()));
        if (out.write(chunk) != chunk.size())
            throw copyError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    }
    if (!out.commit())
        throw copyError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
}

QString scriptAddress(const TProjectSnapshot& snapshot)
{
    const TPublishOptions& options = snapshot.PublishOptions;
    const QString prefix = !options.IsSlideshow() && options.FullUrlEnabled ? options.FullUrl : QString();
    return prefix + QLatin1String(kWebPlayerFolder) + QStringLiteral("/ruffle.js");
}

// The script address goes into an attribute: a typed URL prefix must not be able to end it.
QString attributeSafe(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

} // namespace

QStringList CopyWebPlayer(const QString& programFolder, const QString& outputFolder)
{
    const QString source = withTrailingSlash(programFolder) + QStringLiteral("engine/ruffle");
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files, QDir::Name);
    QStringList names;
    for (const QFileInfo& file : files) {
        if (!file.fileName().endsWith(QLatin1String(".map")))
            names << file.fileName();
    }
    if (!names.contains(QStringLiteral("ruffle.js")))
        throw copyError(QStringLiteral("The web player is missing: %1 holds no ruffle.js").arg(source));

    const QString target = withTrailingSlash(outputFolder) + QLatin1String(kWebPlayerFolder);
    if (!QDir().mkpath(target))
        throw copyError(QStringLiteral("Cannot create the folder %1").arg(target));
    for (const QString& name : names) {
        const QString from = source + QLatin1Char('/') + name;
        const QString to = target + QLatin1Char('/') + name;
        if (!QFileInfo(to).isFile() || !sameContents(from, to))
            copyThroughTemporary(from, to);
    }
    return names;
}

QString WebPlayerScriptLine(const TProjectSnapshot& snapshot)
{
    return QStringLiteral("<script src=\"") + attributeSafe(scriptAddress(snapshot)) + QStringLiteral("\"></script>");
}

QStringList WebPlayerHeadLines(const TProjectSnapshot& snapshot)
{
    const TMovieOptions& movie = snapshot.MovieOptions;
    const QString background = movie.BackgroundMode == 1
                                   ? QStringLiteral("\"backgroundColor\": \"#") +
                                         ColorToHtmlHex(movie.BackgroundColor) + QLatin1Char('"')
                                   : QStringLiteral("\"wmode\": \"transparent\"");
    return {QStringLiteral("<script>"),
            QStringLiteral("window.RufflePlayer = window.RufflePlayer || {};"),
            QStringLiteral("window.RufflePlayer.config = {\"autoplay\": \"on\", \"splashScreen\": false, "
                           "\"unmuteOverlay\": \"hidden\", ") +
                background + QStringLiteral("};"),
            WebPlayerRendererLine(),
            QStringLiteral("</script>"),
            WebPlayerScriptLine(snapshot)};
}

// WebGL drawn in software costs the player several times the processor time of its canvas renderer (a
// 50-photo show of prints on a table: 36.5 s against 9.5 s in 20 s), and a style with several pictures on
// screen then falls behind its frame rate on a machine without a graphics card (a virtual machine, a remote desktop, a browser that blocks the card). Chromium and Safari hide the
// renderer's name behind "WebKit WebGL" unless asked through the debug extension; Firefox gives it at once.
// The probe's context is given back so that it does not count against the page's WebGL contexts.
QString WebPlayerRendererLine()
{
    return QStringLiteral(
        "(function (config) { try { var gl = document.createElement(\"canvas\").getContext(\"webgl\"); if (!gl) return; "
        "var name = String(gl.getParameter(gl.RENDERER)); if (/^webkit webgl$/i.test(name)) { "
        "var info = gl.getExtension(\"WEBGL_debug_renderer_info\"); if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)); } "
        "var lose = gl.getExtension(\"WEBGL_lose_context\"); if (lose) lose.loseContext(); "
        "if (/swiftshader|llvmpipe|softpipe|software|basic render driver/i.test(name)) config.preferredRenderer = \"canvas\"; "
        "} catch (e) {} })(window.RufflePlayer.config);");
}
