#include "publish/player_page.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// A JavaScript string literal; "</" is broken up so no value can close the script element.
QString scriptString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    literal.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return literal;
}

} // namespace

bool IsPlayerBackground(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(text).hasMatch();
}

QString PlayerPageHtml(const QString& ruffleScript, const QString& movieUrl, const QString& background)
{
    const QString colour = QLatin1Char('#') + (IsPlayerBackground(background) ? background : QStringLiteral("FFFFFF"));
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n"
        "<html><head><meta charset=\"utf-8\">\n"
        "<style>html, body { margin: 0; padding: 0; overflow: hidden; width: 100%; height: 100%; background: @COLOUR@; }\n"
        "#stage { position: absolute; left: 0; top: 0; }</style>\n"
        "<script>window.RufflePlayer = window.RufflePlayer || {};\n"
        "window.RufflePlayer.config = { autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false,\n"
        "  letterbox: \"off\", scale: \"noScale\", quality: \"high\", backgroundColor: \"@COLOUR@\",\n"
        "  contextMenu: \"off\", allowScriptAccess: false, openUrlMode: \"deny\" };</script>\n"
        "<script src=\"@RUFFLE@\"></script>\n"
        "</head><body><div id=\"stage\"></div>\n"
        "<script>(function () {\n"
        "  var movie = @MOVIE@;\n"
        "  if (!movie || !window.RufflePlayer || !window.RufflePlayer.newest) return;\n"
        "  var player = window.RufflePlayer.newest().createPlayer();\n"
        "  player.style.width = window.innerWidth + \"px\";\n"
        "  player.style.height = window.innerHeight + \"px\";\n"
        "  document.getElementById(\"stage\").appendChild(player);\n"
        "  player.addEventListener(\"loadedmetadata\", function () {\n"
        "    var data = player.ruffle().metadata;\n"
        "    if (data && data.width && data.height) {\n"
        "      player.style.width = data.width + \"px\";\n"
        "      player.style.height = data.height + \"px\";\n"
        "    }\n"
        "  });\n"
        "  player.ruffle().load({ url: movie, base: new URL(\".\", movie).href });\n"
        "})();</script>\n"
        "</body></html>\n");
    page.replace(QStringLiteral("@COLOUR@"), colour);
    page.replace(QStringLiteral("@RUFFLE@"), ruffleScript.toHtmlEscaped());
    page.replace(QStringLiteral("@MOVIE@"), scriptString(movieUrl));
    return page;
}
