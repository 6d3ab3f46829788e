/*
 * Builds the Ruffle preview page from a fixed HTML template by replacing its @…@ placeholders, and
 * also the short script that switches the movie in a page already loaded. Both fall back to a
 * white background and turn the movie address into a JavaScript string literal. The page's own
 * script keeps a single player element and reuses it for every lvShow call. It counts those calls
 * to report progress through the document title, and it remembers the playing switch so that a
 * newly loaded movie is suspended while playback is off.
 */
#include "publish/player_page.h"

#include "publish/web_player.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// A JavaScript string literal; "</" is broken up so no value can close the script element.
QString scriptString(const QString& text)
{
    // Qt escapes the text as a JSON string inside a one-element array, and a JSON string is also a
    // valid JavaScript literal. For the text ab the JSON is ["ab"].
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Dropping the first and last byte removes the brackets and keeps the quotes.
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    literal.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return literal;
}

} // namespace

bool IsPlayerBackground(const QString& text)
{
    // Anchored at both ends, so a leading # or any extra character fails the match.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(text).hasMatch();
}

QString PlayerPageHtml(const QString& ruffleScript, const QString& movieUrl, const QString& background,
                       const QSize& movieSize)
{
    // Any text that is not exactly six hex digits becomes white.
    const QString colour = QLatin1Char('#') + (IsPlayerBackground(background) ? background : QStringLiteral("FFFFFF"));
    // The stage is centred by its automatic margins inside a flex body: unlike centring by alignment,
    // a stage larger than the view then starts at the top-left corner and the rest scrolls into view.
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n"
        "<html><head><meta charset=\"utf-8\"><title>loading</title>\n"
        "<style>html, body { margin: 0; padding: 0; width: 100%; height: 100%; background: @COLOUR@; }\n"
        "body { display: flex; overflow: auto; }\n"
        "#stage { margin: auto; flex: none; }\n"
        "#stage > * { display: block; }</style>\n"
        "<script>window.RufflePlayer = window.RufflePlayer || {};\n"
        "window.RufflePlayer.config = { autoplay: \"on\", unmuteOverlay: \"hidden\", splashScreen: false,\n"
        "  letterbox: \"off\", scale: \"noScale\", quality: \"high\", backgroundColor: \"@COLOUR@\",\n"
        "  contextMenu: \"off\", allowScriptAccess: false, openUrlMode: \"deny\" };\n"
        "@RENDERER@</script>\n"
        "<script src=\"@RUFFLE@\"></script>\n"
        "</head><body><div id=\"stage\"></div>\n"
        "<script>(function () {\n"
        "  var player = null, asked = 0, playing = true;\n"
        "  function size(width, height) {\n"
        "    player.style.width = (width > 0 ? width : window.innerWidth) + \"px\";\n"
        "    player.style.height = (height > 0 ? height : window.innerHeight) + \"px\";\n"
        "  }\n"
        "  window.lvShow = function (movie, colour, width, height) {\n"
        "    document.body.style.background = \"#\" + colour;\n"
        "    asked += 1;\n"
        "    if (!movie && player) { player.remove(); player = null; }\n"
        "    if (!movie || !window.RufflePlayer || !window.RufflePlayer.newest) { document.title = \"playing \" + asked; return; }\n"
        "    if (!player) {\n"
        "      player = window.RufflePlayer.newest().createPlayer();\n"
        "      document.getElementById(\"stage\").appendChild(player);\n"
        "      player.addEventListener(\"loadedmetadata\", function () {\n"
        "        var data = player.ruffle().metadata;\n"
        "        if (data && data.width && data.height) size(data.width, data.height);\n"
        "        var number = asked;\n"
        "        requestAnimationFrame(function () { requestAnimationFrame(function () {\n"
        "          document.title = \"playing \" + number;\n"
        "        }); });\n"
        "      });\n"
        "    }\n"
        "    size(width, height);\n"
        "    document.title = \"loading\";\n"
        "    player.ruffle().load({ url: movie, base: new URL(\".\", movie).href, backgroundColor: \"#\" + colour });\n"
        "    if (!playing) player.ruffle().suspend();\n"
        "  };\n"
        "  window.lvSetPlaying = function (on) {\n"
        "    playing = on;\n"
        "    if (!player) return;\n"
        "    if (on) player.ruffle().resume(); else player.ruffle().suspend();\n"
        "  };\n"
        "  lvShow(@MOVIE@, \"@BARE@\", @WIDTH@, @HEIGHT@);\n"
        "})();</script>\n"
        "</body></html>\n");
    // @COLOUR@ appears in both the CSS and the Ruffle configuration; replace changes every
    // occurrence.
    page.replace(QStringLiteral("@COLOUR@"), colour);
    // The bare digits go to the first lvShow call, which adds its own #.
    page.replace(QStringLiteral("@BARE@"), colour.mid(1));
    // HTML-escaped because it sits inside a double-quoted src attribute.
    page.replace(QStringLiteral("@RUFFLE@"), ruffleScript.toHtmlEscaped());
    // The renderer line lands in the first script, after the configuration object exists and
    // before ruffle.js loads.
    page.replace(QStringLiteral("@RENDERER@"), WebPlayerRendererLine());
    // An empty address becomes an empty literal. lvShow treats that as no movie: it removes any
    // player and only paints the background.
    page.replace(QStringLiteral("@MOVIE@"), scriptString(movieUrl));
    // 0 stands for an unknown size; the page script then sizes the player to the window until
    // Ruffle's metadata gives the movie's size.
    page.replace(QStringLiteral("@WIDTH@"), QString::number(movieSize.isValid() ? movieSize.width() : 0));
    page.replace(QStringLiteral("@HEIGHT@"), QString::number(movieSize.isValid() ? movieSize.height() : 0));
    return page;
}

QString PlayerShowScript(const QString& movieUrl, const QString& background, const QSize& movieSize)
{
    const QString colour = IsPlayerBackground(background) ? background : QStringLiteral("FFFFFF");
    // Takes the same values as the page's first lvShow call. After it runs, the title reads
    // loading until the new movie's first frame has been drawn two animation frames later.
    return QStringLiteral("lvShow(%1, \"%2\", %3, %4);")
        .arg(scriptString(movieUrl), colour)
        .arg(movieSize.isValid() ? movieSize.width() : 0)
        .arg(movieSize.isValid() ? movieSize.height() : 0);
}
