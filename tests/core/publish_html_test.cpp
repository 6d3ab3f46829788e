// The object/embed code, the page around it and the movie references it loads.
#include "publish/html_code.h"
#include "publish/movie_reference.h"
#include "publish/web_player.h"

#include "styles/param_defs.h"

#include "common/scratch_dir.h"
#include "param_test_util.h"
#include "common/qt_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins the lines with CR LF between them and none after the last, so {"a", "b"} gives "a\r\nb".
// The page and the code are expected to use this form.
QString joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return QString::fromStdString(text);
}

TProjectSnapshot movieSnapshot(const QString& outputFolder, int backgroundMode)
{
    TProjectSnapshot snapshot;
    snapshot.MovieOptions.Width = 640;
    snapshot.MovieOptions.Height = 480;
    snapshot.MovieOptions.BackgroundMode = backgroundMode;
    snapshot.MovieOptions.BackgroundColor = 0x00CC8812;  // red 12, green 88, blue CC
    snapshot.PublishOptions.OutputFolder = outputFolder;
    snapshot.PublishOptions.OutputName = QStringLiteral("holiday");
    // The page exactly as the embedding code is specified; the web player's additions are tested apart.
    snapshot.PublishOptions.WebPlayer = false;
    return snapshot;
}

// The embedding code for the preloader reference or the plain one.
QString codeFor(const TProjectSnapshot& snapshot, bool preloader)
{
    return EmbeddingCode(snapshot, preloader ? PreloaderMovieReference(snapshot) : PlainMovieReference(snapshot));
}

// What a run writes: the page around that code, "preloader.html" or the movie's page; returns the code.
QString writtenPage(const TProjectSnapshot& snapshot, bool preloader)
{
    const QString code = codeFor(snapshot, preloader);
    WriteHtmlPage(snapshot,
                  preloader ? QStringLiteral("preloader.html") : snapshot.PublishOptions.OutputName + QStringLiteral(".html"),
                  code);
    return code;
}

// One background mode, with the exact embedding code lines and the body tag its page must use.
struct TBackgroundCase {
    const char* label;
    int backgroundMode;
    std::vector<std::string> code;
    std::string body;
};

// Transparent mode adds a wmode param and a WMODE attribute on embed. Solid mode has neither but
// puts the colour on the body tag, with 0x00CC8812 written as #1288CC.
const TBackgroundCase kBackgroundCases[] = {
    {"transparent", 0,
     {R"(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0" width="640" height="480">)",
      R"(  <param name="movie" value="holiday.swf" />)",
      R"(  <param name="quality" value="high" />)",
      R"(  <param name="allowFullScreen" value="true" />)",
      R"(  <param name="allowScriptAccess" value="always" />)",
      R"(  <param name="wmode" value="transparent">)",
      R"(  <embed src="holiday.swf")",
      R"(         quality="high")",
      R"(         type="application/x-shockwave-flash")",
      R"(         WMODE="transparent")",
      R"(         width="640")",
      R"(         height="480")",
      R"(         allowFullScreen="true")",
      R"(         pluginspage="https://www.adobe.com/go/getflashplayer")",
      R"(         allowScriptAccess="always" />)",
      R"(</object>)"},
     "<body>"},
    {"solid", 1,
     {R"(<object classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" codebase="https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0" width="640" height="480">)",
      R"(  <param name="movie" value="holiday.swf" />)",
      R"(  <param name="quality" value="high" />)",
      R"(  <param name="allowFullScreen" value="true" />)",
      R"(  <param name="allowScriptAccess" value="always" />)",
      R"(  <embed src="holiday.swf")",
      R"(         quality="high")",
      R"(         type="application/x-shockwave-flash")",
      R"(         width="640")",
      R"(         height="480")",
      R"(         allowFullScreen="true")",
      R"(         pluginspage="https://www.adobe.com/go/getflashplayer")",
      R"(         allowScriptAccess="always" />)",
      R"(</object>)"},
     R"(<body bgcolor="#1288CC">)"},
};

// Each case gets a new scratch folder, so the check that no preloader.html exists concerns that
// case alone.
TEST(PublishHtml, CodeAndPageForEachBackground)
{
    for (const TBackgroundCase& c : kBackgroundCases) {
        SCOPED_TRACE(c.label);
        testcommon::TScratchDir dir;
        // The output folder is given with a trailing slash, the form the snapshot's normalisation
        // produces.
        const QString folder = QString::fromStdString(dir.Path().string()) + u'/';
        const TProjectSnapshot snapshot = movieSnapshot(folder, c.backgroundMode);

        const QString code = writtenPage(snapshot, false);
        EXPECT_EQ(code, joinCrLf(c.code));

        // The expected page: a fixed head and title, the body tag, a centred div followed by an
        // empty line, the code lines, another empty line, and the closing tags.
        std::vector<std::string> page{"<html>", "<head>", "<title>Lumivale</title>", "</head>", c.body,
                                      R"(<div align="center">)", ""};
        page.insert(page.end(), c.code.begin(), c.code.end());
        page.insert(page.end(), {"", "</div>", "</body>", "</html>"});
        // Written as is: no byte-order mark, no final line break.
        EXPECT_EQ(testcommon::ReadFile(folder + QStringLiteral("holiday.html")), joinCrLf(page).toUtf8());
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("preloader.html")));
    }
}

// A preloader parameter set, with the bgcolor and color values expected in its reference.
struct TReferenceCase {
    const char* label;
    std::vector<TParamDef> params;
    const char* bgColor;
    const char* color;
};

// bg.bgcolor feeds bgcolor and bg.color feeds color, with names and the type "color" matched in
// any letter case. A missing parameter or one of another type leaves 0x000000, hex digits come out
// in upper case, and of two parameters with the same name the later one wins.
const TReferenceCase kReferenceCases[] = {
    {"pure red foreground, no background parameter", {TypedParam("Bg.Color", "color", "0xFF0000")}, "0x000000",
     "0xFF0000"},
    {"names and type in any case, digits normalised",
     {TypedParam("bg.bgcolor", "COLOR", "0xa0b0c0"), TypedParam("BG.COLOR", "Color", "0x12ab34")}, "0xA0B0C0", "0x12AB34"},
    {"later duplicates win", {TypedParam("Bg.Color", "color", "0x111111"), TypedParam("Bg.Color", "color", "0x222222")},
     "0x000000", "0x222222"},
    {"only colour parameters count", {TypedParam("Bg.Color", "text", "0x333333")}, "0x000000", "0x000000"},
    {"no parameters", {}, "0x000000", "0x000000"},
};

TEST(PublishHtml, PreloaderReferenceCarriesNameColoursAndSize)
{
    for (const TReferenceCase& c : kReferenceCases) {
        SCOPED_TRACE(c.label);
        TParamsDefine set;
        set.Params = c.params;
        TProjectSnapshot snapshot = movieSnapshot(QString(), 0);
        // The snapshot only points at set, which lives until the end of this iteration.
        snapshot.MovieOptions.Preloader = &set;
        EXPECT_EQ(PreloaderMovieReference(snapshot),
                  QStringLiteral("preloader.swf?swffile=holiday.swf&bgcolor=%1&color=%2&width=640&height=480")
                      .arg(QLatin1String(c.bgColor), QLatin1String(c.color)));
    }
    // With no preloader set at all, both colours fall back to 0x000000.
    TProjectSnapshot withoutSet = movieSnapshot(QString(), 0);
    EXPECT_EQ(PreloaderMovieReference(withoutSet),
              QStringLiteral("preloader.swf?swffile=holiday.swf&bgcolor=0x000000&color=0x000000&width=640&height=480"));
}

// Writes the preloader page and then the movie page into the same folder. Each file must equal
// HtmlPageText for its own code, and only the preloader code may refer to the preloader.
TEST(PublishHtml, PreloaderPageEmbedsPreloaderAndMoviePageTheMovie)
{
    testcommon::TScratchDir dir;
    const QString folder = QString::fromStdString(dir.Path().string()) + u'/';
    TParamsDefine set;
    set.Params = {TypedParam("Bg.Color", "color", "0xFF0000")};
    TProjectSnapshot snapshot = movieSnapshot(folder, 0);
    snapshot.MovieOptions.Preloader = &set;

    const QString preloaderCode = writtenPage(snapshot, true);
    const QString movieCode = writtenPage(snapshot, false);
    const QString reference = PreloaderMovieReference(snapshot);
    // The "&" of the query stays raw in the attribute.
    EXPECT_TRUE(preloaderCode.contains(QStringLiteral("<param name=\"movie\" value=\"") + reference + u'"'));
    EXPECT_TRUE(preloaderCode.contains(QStringLiteral("<embed src=\"") + reference + u'"'));
    EXPECT_TRUE(reference.contains(QStringLiteral("&color=0xFF0000&")));
    EXPECT_FALSE(movieCode.contains(QStringLiteral("preloader")));

    // HtmlPageText gives the page text without writing a file, so these checks tie the written
    // files to it rather than to a literal.
    EXPECT_EQ(testcommon::ReadFile(folder + QStringLiteral("preloader.html")), HtmlPageText(snapshot, preloaderCode).toUtf8());
    EXPECT_EQ(testcommon::ReadFile(folder + QStringLiteral("holiday.html")), HtmlPageText(snapshot, movieCode).toUtf8());
}

// Asking for the code alone must not create the page. A later write must replace a longer existing
// file completely, with nothing left of its 5000 bytes.
TEST(PublishHtml, ExistingPageIsReplacedAndCodeOnlyRunWritesNothing)
{
    testcommon::TScratchDir dir;
    const QString folder = QString::fromStdString(dir.Path().string()) + u'/';
    const TProjectSnapshot snapshot = movieSnapshot(folder, 1);
    const QString page = folder + QStringLiteral("holiday.html");

    codeFor(snapshot, false);
    EXPECT_FALSE(QFile::exists(page));

    {
        // The QFile closes at the end of this block, before the page is written over it.
        QFile old(page);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    const QString code = writtenPage(snapshot, false);
    EXPECT_EQ(testcommon::ReadFile(page), HtmlPageText(snapshot, code).toUtf8());
}

// Writing the page fails in both cases, yet the returned code must match what EmbeddingCode gives
// directly, and nothing may be created in place of the missing folder or the folder standing where
// the page would go.
TEST(PublishHtml, PageThatCannotBeWrittenStillGivesTheCode)
{
    testcommon::TScratchDir dir;
    const QString folder = QString::fromStdString(dir.Path().string()) + u'/';
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("holiday.html")));  // a folder where the page would go

    struct TCase {
        const char* label;
        QString outputFolder;
    };
    const TCase cases[] = {
        {"output folder missing", folder + QStringLiteral("missing/")},
        {"a folder in the page's place", folder},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        const TProjectSnapshot snapshot = movieSnapshot(c.outputFolder, 0);
        EXPECT_EQ(writtenPage(snapshot, false), EmbeddingCode(snapshot, QStringLiteral("holiday.swf")));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("missing")));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("holiday.html")).isDir());
    }
}

// An output name with the percent-encoded forms expected in the page and in the preloader's
// swffile query.
struct TAddressCase {
    const char* label;
    const char* outputName;
    const char* movieAddress;  // in the page and the embedding code
    const char* queryValue;    // as the external preloader's swffile
};

// Names are encoded as UTF-8 and then percent-encoded: a space becomes %20, ü its two bytes
// %C3%BC, and #, ?, &, =, +, ", < and > are encoded too. This way the name can neither end the
// attribute nor change the query or fragment. The same form serves both places.
const TAddressCase kAddressCases[] = {
    {"plain", "holiday", "holiday.swf", "holiday.swf"},
    {"spaces and letters beyond ASCII", "Sommer am M\u00FCggelsee", "Sommer%20am%20M%C3%BCggelsee.swf",
     "Sommer%20am%20M%C3%BCggelsee.swf"},
    {"fragment and query marks", "best #1?", "best%20%231%3F.swf", "best%20%231%3F.swf"},
    {"query separators in the name", "a&b=c+d", "a%26b%3Dc%2Bd.swf", "a%26b%3Dc%2Bd.swf"},
    {"characters that would end the attribute", "a\"b<c>", "a%22b%3Cc%3E.swf", "a%22b%3Cc%3E.swf"},
};

TEST(PublishHtml, AddressesOfTheMovieAreValidUrlsWhateverItsName)
{
    for (const TAddressCase& c : kAddressCases) {
        SCOPED_TRACE(c.label);
        // The output folder is empty because only the returned code is checked here.
        TProjectSnapshot snapshot = movieSnapshot(QString(), 1);
        snapshot.PublishOptions.OutputName = QString::fromUtf8(c.outputName);
        const QString code = codeFor(snapshot, false);
        const QString address = QString::fromLatin1(c.movieAddress);
        EXPECT_TRUE(code.contains(QStringLiteral("<param name=\"movie\" value=\"") + address + QStringLiteral("\" />")))
            << code.toStdString();
        EXPECT_TRUE(code.contains(QStringLiteral("<embed src=\"") + address + u'"'));
        // Only the start of the reference, up to "&bgcolor=", is compared; that is enough to show
        // the encoded name is the whole swffile value.
        EXPECT_TRUE(PreloaderMovieReference(snapshot).startsWith(QStringLiteral("preloader.swf?swffile=") +
                                                                 QLatin1String(c.queryValue) + QStringLiteral("&bgcolor=")));
    }
}

// The head that loads the web player, for each background.
struct TWebPlayerCase {
    const char* label;
    int backgroundMode;
    // Together with slideshow, this decides whether the player script is loaded through the URL
    // prefix.
    bool fullUrl;
    bool slideshow;
    std::string settings;  // the player's settings line
    std::string script;    // the script line
};

// Transparent mode sets "wmode" in the player's settings; solid mode sets "backgroundColor" to the
// same #1288CC as the body tag. The script is loaded through the URL prefix only for a gallery
// (slideshow false) with the prefix switched on; otherwise it comes from the relative
// ruffle/ruffle.js.
const TWebPlayerCase kWebPlayerCases[] = {
    {"transparent", 0, false, false,
     R"(window.RufflePlayer.config = {"autoplay": "on", "splashScreen": false, "unmuteOverlay": "hidden", "wmode": "transparent"};)",
     R"(<script src="ruffle/ruffle.js"></script>)"},
    {"solid", 1, false, true,
     R"(window.RufflePlayer.config = {"autoplay": "on", "splashScreen": false, "unmuteOverlay": "hidden", "backgroundColor": "#1288CC"};)",
     R"(<script src="ruffle/ruffle.js"></script>)"},
    {"gallery with the URL prefix", 1, true, false,
     R"(window.RufflePlayer.config = {"autoplay": "on", "splashScreen": false, "unmuteOverlay": "hidden", "backgroundColor": "#1288CC"};)",
     R"(<script src="https://site.example/show/ruffle/ruffle.js"></script>)"},
    {"the URL prefix is a gallery option", 1, true, true,
     R"(window.RufflePlayer.config = {"autoplay": "on", "splashScreen": false, "unmuteOverlay": "hidden", "backgroundColor": "#1288CC"};)",
     R"(<script src="ruffle/ruffle.js"></script>)"},
};

TEST(PublishHtml, WithTheWebPlayerThePageLoadsItBeforeTheUnchangedCode)
{
    for (const TWebPlayerCase& c : kWebPlayerCases) {
        SCOPED_TRACE(c.label);
        testcommon::TScratchDir dir;
        const QString folder = QString::fromStdString(dir.Path().string()) + u'/';
        TProjectSnapshot snapshot = movieSnapshot(folder, c.backgroundMode);
        snapshot.PublishOptions.Kind = c.slideshow ? 1 : 0;
        snapshot.PublishOptions.FullUrlEnabled = c.fullUrl;
        snapshot.PublishOptions.FullUrl = QStringLiteral("https://site.example/show/");
        // The plain code is taken before WebPlayer is switched on, so the comparison below shows
        // the switch leaves the object/embed code unchanged.
        const QString plainCode = codeFor(snapshot, false);
        snapshot.PublishOptions.WebPlayer = true;

        const QString code = writtenPage(snapshot, false);
        EXPECT_EQ(code, plainCode) << "the object/embed code stays as it is";
        const std::string body = c.backgroundMode == 1 ? R"(<body bgcolor="#1288CC">)" : "<body>";
        // The head gains a charset meta tag before the title, then an inline script with the
        // settings and the renderer line, then the player's script tag. From the body onward, the
        // page follows the plain layout.
        const std::vector<std::string> page{"<html>", "<head>", R"(<meta charset="utf-8">)",
                                            "<title>Lumivale</title>", "<script>",
                                            "window.RufflePlayer = window.RufflePlayer || {};", c.settings,
                                            WebPlayerRendererLine().toStdString(), "</script>", c.script, "</head>", body, R"(<div align="center">)", ""};
        // The code follows the empty line after the opening div, then come another empty line and
        // the closing tags, with no final line break.
        EXPECT_EQ(testcommon::ReadFile(folder + QStringLiteral("holiday.html")),
                  (joinCrLf(page) + QStringLiteral("\r\n") + code +
                   QStringLiteral("\r\n\r\n</div>\r\n</body>\r\n</html>")).toUtf8());
        // With the web player on, the pastable code is the script tag line followed by the code;
        // with it off, the code is returned alone.
        EXPECT_EQ(PastableHtmlCode(snapshot, code), QString::fromStdString(c.script) + QStringLiteral("\r\n") + code);

        snapshot.PublishOptions.WebPlayer = false;
        EXPECT_EQ(PastableHtmlCode(snapshot, code), code);
    }
}

} // namespace
