// The preview player and the effect preview window: why a player cannot play, what it keeps, and the
// window's size and caption. The web engine itself only starts when LUMIVALE_WEBENGINE_OFFSCREEN is 1.
#include "i18n/language.h"
#include "publish/ui/movie_player.h"
#include "publish/ui/player_server.h"
#include "publish/ui/preview_window.h"
#include "windows/qt_app.h"

#include "common/scratch_dir.h"
#include "common/qt_files.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>

#ifdef LUMIVALE_HAVE_WEBENGINE
#include <QTcpSocket>
#include <QWebEngineView>
#endif

#include <gtest/gtest.h>

namespace {

// Tests the Flash preview player and its preview window against a shared Qt application. The
// checks cover why the player cannot play and the text it shows instead, the rule for running the
// web engine as root, and the movie and colour it keeps. They also cover the window's size,
// caption, owner and placement beside that owner. kProgram points at the built program folder,
// where Ruffle may be installed. The tests that need the web engine compile only with
// LUMIVALE_HAVE_WEBENGINE, and the one that starts it runs only when webEngineAllowed holds.
const QString kProgram = QStringLiteral(LUMIVALE_PROGRAM_DIR) + QLatin1Char('/');

// Only the exact value "1" allows the engine; unset, empty or any other text such as "true" gives
// false.
bool webEngineAllowed()
{
    return qEnvironmentVariable("LUMIVALE_WEBENGINE_OFFSCREEN") == QLatin1String("1");
}

class MoviePlayer : public ::testing::Test {
protected:
    // The application object must exist before any widget is built in a test body.
    void SetUp() override { windowstest::App(); }
    // A path inside the scratch directory where no Ruffle script was written. It ends in a slash
    // like kProgram, so either can be handed to the player the same way.
    QString emptyProgram() const { return QString::fromStdString(dir.File("program")) + QLatin1Char('/'); }
    testcommon::TScratchDir dir;
};

TEST_F(MoviePlayer, WithoutRuffleItSaysWhyItCannotPlay)
{
    TMoviePlayer player(emptyProgram());
    EXPECT_FALSE(player.canPlay());
    // The label is found by object name, and ASSERT stops the test before a null label would be
    // dereferenced.
    auto* label = player.findChild<QLabel*>(QStringLiteral("LblCannotPlay"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), player.fallbackText());
#ifdef LUMIVALE_HAVE_WEBENGINE
    // With the engine built in, the missing piece is the script, so the text names its path;
    // without it, the text names WebEngine itself.
    EXPECT_TRUE(label->text().contains("engine/ruffle/ruffle.js")) << label->text().toStdString();
#else
    EXPECT_TRUE(label->text().contains("WebEngine")) << label->text().toStdString();
#endif
}

TEST(MoviePlayerSandbox, AsRootTheWebEngineNeedsItsSandboxTurnedOffByTheUser)
{
    // One row per combination: whether the process is root, the QTWEBENGINE_DISABLE_SANDBOX value,
    // the engine flags, and whether playing is refused.
    struct TCase {
        bool root;
        const char* disableSandbox;
        const char* flags;
        bool refused;
    };
    // A non-root process is never refused. As root, only "1" in the variable or a whole
    // --no-sandbox flag passes, so "0" and the longer "--no-sandboxes" are both refused.
    const TCase cases[] = {
        {false, "", "", false},
        {true, "", "", true},
        {true, "0", "--disable-gpu", true},
        {true, "1", "", false},
        {true, "", "--disable-gpu --no-sandbox", false},
        {true, "", "--no-sandboxes", true},
    };
    for (const TCase& c : cases) {
        // An empty reason means the engine may start; any text is the refusal shown to the user.
        const QString reason = TMoviePlayer::rootSandboxReason(c.root, c.disableSandbox, c.flags);
        EXPECT_EQ(!reason.isEmpty(), c.refused) << c.root << " '" << c.disableSandbox << "' '" << c.flags << "'";
        if (c.refused) {
            // Every refusal must tell the user which variable to set.
            EXPECT_TRUE(reason.contains("QTWEBENGINE_DISABLE_SANDBOX=1")) << reason.toStdString();
        }
    }
}

TEST_F(MoviePlayer, OffscreenTheWebEngineStaysOffUnlessAllowed)
{
    // When starting offscreen is allowed the player would start the engine, so this refusal cannot
    // be observed.
    if (webEngineAllowed())
        GTEST_SKIP() << "LUMIVALE_WEBENGINE_OFFSCREEN=1 lets the web engine start offscreen";
    // Without Ruffle the player refuses for the missing script instead, which would hide the
    // offscreen rule tested here.
    if (!QFile::exists(kProgram + "engine/ruffle/ruffle.js"))
        GTEST_SKIP() << "Ruffle is not in the program folder (install the npm packages of tests/e2e)";
    TMoviePlayer player(kProgram);
    EXPECT_FALSE(player.canPlay());
    EXPECT_TRUE(player.fallbackText().contains("no screen")) << player.fallbackText().toStdString();
}

TEST_F(MoviePlayer, KeepsItsMovieAndABackgroundOfSixDigits)
{
    TMoviePlayer player(emptyProgram());
    // A new player starts on white.
    EXPECT_EQ(player.backgroundColor(), "FFFFFF");
    player.setBackgroundColor("336699");
    EXPECT_EQ(player.backgroundColor(), "336699");
    // The value must be exactly six digits, so a leading # is rejected and the colour goes back to
    // FFFFFF rather than keeping 336699.
    player.setBackgroundColor("#336699");
    EXPECT_EQ(player.backgroundColor(), "FFFFFF");
    player.setMovie("/tmp/a.swf");
    EXPECT_EQ(player.movie(), "/tmp/a.swf");
    // A movie path of only blanks is stored as empty.
    player.setMovie(" ");
    EXPECT_TRUE(player.movie().isEmpty());
}

TEST_F(MoviePlayer, ThePreviewWindowTakesTheMoviesSizeAndItsCaption)
{
    TFormPreview window(emptyProgram());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowTitle(), "Preview Flash Effect");
    // showMovie takes the movie path, width, height and background colour, and sizes the window to
    // exactly width by height.
    window.showMovie("/tmp/imageview.swf", 320, 240, "FFFFFF");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(320, 240));
    EXPECT_EQ(window.player()->movie(), "/tmp/imageview.swf");
    EXPECT_EQ(window.player()->backgroundColor(), "FFFFFF");
    // A second call resizes the window and replaces the colour on the same player.
    window.showMovie("/tmp/imageview.swf", 500, 200, "102030");
    EXPECT_EQ(window.size(), QSize(500, 200));
    EXPECT_EQ(window.player()->backgroundColor(), "102030");
    // The caption is looked up under its English text in the INTERFACE section.
    window.applyLanguage(TLanguage::fromBytes("[INTERFACE]\nPreview Flash Effect=Vorschau\n"));
    EXPECT_EQ(window.windowTitle(), "Vorschau");
}

// Opened from a modal window (the pan-and-zoom editor), the preview becomes that window's child, which
// keeps it usable and closable, and goes beside it rather than over the fields being edited.
TEST_F(MoviePlayer, ThePreviewOfAModalEditorIsItsChildAndSitsBesideIt)
{
    QWidget main;
    // The window starts as a child of the main widget, as the main window's own preview.
    TFormPreview window(emptyProgram(), &main);
    QDialog editor(&main);
    editor.setModal(true);
    editor.setGeometry(100, 100, 500, 400);
    editor.show();
    // setOwner moves the preview under the modal editor, so it stays usable while that dialog
    // blocks its parent.
    window.setOwner(&editor);
    window.showMovie("/tmp/imageview.swf", 320, 240, "FFFFFF");
    EXPECT_EQ(window.parentWidget(), &editor);
    // Even as the editor's child it remains a separate top-level window.
    EXPECT_TRUE(window.isWindow());
    EXPECT_TRUE(window.isVisible());
    // It is placed beside the editor, and the frames must not overlap at all.
    EXPECT_FALSE(window.frameGeometry().intersects(editor.frameGeometry()));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // Back to the main window's own preview.
    window.setOwner(&main);
    EXPECT_EQ(window.parentWidget(), &main);
}

TEST(PreviewPlacement, BesideTheOwnerWhereverThereIsRoom)
{
    // Placement keeps an 8 pixel gap. For example, an owner at x 100 and width 600 ends at 700, so
    // the 400 wide preview goes to x 708 on the same top. On the left, 700 - 8 - 400 = 292. When
    // the preview would run past the screen's 900 height, it is pulled up to 900 - 300 = 600.
    const QRect screen(0, 0, 1400, 900);
    const QSize size(400, 300);
    const struct {
        const char* where;
        QRect owner;
        QPoint expected;
    } cases[] = {
        {"room on the right", QRect(100, 100, 600, 500), QPoint(708, 100)},
        {"room on the left only", QRect(700, 100, 600, 500), QPoint(292, 100)},
        {"room below only", QRect(0, 0, 1400, 500), QPoint(0, 508)},
        {"room above only", QRect(0, 400, 1400, 500), QPoint(0, 92)},
        {"low on the screen: kept on it", QRect(100, 800, 600, 100), QPoint(708, 600)},
        {"no room anywhere: over its lower left", QRect(240, 80, 900, 660), QPoint(0, 440)},
        {"no room, owner low: kept on the screen", QRect(200, 0, 1000, 900), QPoint(0, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormPreview::besidePosition(c.owner, size, screen), c.expected) << c.where;
}

#ifdef LUMIVALE_HAVE_WEBENGINE

// One GET through the event loop (the server answers on the same thread).
QByteArray httpGet(const QUrl& url)
{
    QTcpSocket socket;
    // Only the port is taken from the URL; the server is reached on the loopback address.
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(url.port()));
    QByteArray response;
    bool done = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        // The request is written only once connected. The path is sent fully encoded, so an
        // escaped %2F reaches the server as written.
        socket.write("GET " + url.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\nHost: x\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { response += socket.readAll(); });
    // The response counts as complete when the server closes the connection, and it includes the
    // status line and headers.
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { done = true; });
    QElapsedTimer guard;
    guard.start();
    // After 10 seconds the loop gives up and returns whatever arrived, possibly nothing, so a
    // silent server fails the checks instead of hanging.
    while (!done && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return response;
}

TEST_F(MoviePlayer, TheLocalServerGivesOnlyThePageRuffleAndTheMovieWithTheFilesBesideIt)
{
    const QString root = QString::fromStdString(dir.Path().string());
    const QString ruffle = root + "/ruffle";
    // The Ruffle folder, a file beside it and a movie folder with neighbours, a hidden file and a
    // link pointing out to the secret.
    testcommon::WriteFile(ruffle + "/ruffle.js", "// player");
    testcommon::WriteFile(root + "/secret.txt", "secret");
    testcommon::WriteFile(root + "/show/movie.swf", "FWS movie");
    testcommon::WriteFile(root + "/show/preview.xml", "<gallery/>");
    testcommon::WriteFile(root + "/show/images/a.jpg", "JPEG");
    testcommon::WriteFile(root + "/show/.hidden", "hidden");
    QFile::link(root + "/secret.txt", root + "/show/link.txt");

    // The server is given the Ruffle folder; the movie and its folder come later from setMovie.
    TPlayerServer server(ruffle);
    ASSERT_TRUE(server.start());
    server.setPage("<html>page</html>");
    server.setMovie(root + "/show/movie.swf");

    EXPECT_TRUE(httpGet(server.pageUrl()).endsWith("<html>page</html>"));
    const QByteArray js = httpGet(server.ruffleScriptUrl());
    EXPECT_TRUE(js.startsWith("HTTP/1.1 200")) << js.toStdString();
    EXPECT_TRUE(js.contains("Content-Type: text/javascript"));
    EXPECT_TRUE(js.endsWith("// player"));
    EXPECT_TRUE(httpGet(server.movieUrl()).endsWith("FWS movie"));
    const QString folder = server.movieFolderUrl().toString();
    // The movie URL lies inside the folder URL, so files next to the movie are reached by relative
    // paths such as preview.xml.
    EXPECT_TRUE(server.movieUrl().toString().startsWith(folder));
    EXPECT_TRUE(httpGet(QUrl(folder + "preview.xml")).endsWith("<gallery/>"));
    const QByteArray picture = httpGet(QUrl(folder + "images/a.jpg"));
    // The content type follows the file's extension.
    EXPECT_TRUE(picture.contains("Content-Type: image/jpeg")) << picture.toStdString();
    EXPECT_TRUE(picture.endsWith("JPEG"));

    QUrl outside = server.ruffleScriptUrl();
    outside.setPath(outside.path().replace("ruffle.js", "..%2Fsecret.txt"));
    QUrl outsideMovie = server.movieFolderUrl();
    outsideMovie.setPath(outsideMovie.path() + "..%2Fsecret.txt");
    // The page URL without its query and file name leaves the served root with its token segment.
    const QString base = server.pageUrl().toString(QUrl::RemoveQuery).replace("page.html", "");
    // Each of these must answer 404: escaped and literal parent steps, bare folders, the hidden
    // file, the outside link, a doubled slash and a wrong token.
    for (const QUrl& url : {outside, outsideMovie, QUrl(base + "ruffle/../../secret.txt"), QUrl(base + "ruffle/"),
                            QUrl(folder + "../../secret.txt"), QUrl(folder + ".hidden"), QUrl(folder + "link.txt"),
                            QUrl(folder + "images"), QUrl(folder + "images//a.jpg"),
                            QUrl(QStringLiteral("http://127.0.0.1:%1/wrongtoken/page.html").arg(server.pageUrl().port()))})
        EXPECT_TRUE(httpGet(url).startsWith("HTTP/1.1 404")) << url.toString().toStdString();
}

TEST_F(MoviePlayer, WithRuffleTheWebViewLoadsThePlayerPage)
{
    if (!webEngineAllowed())
        GTEST_SKIP() << "the web engine may hang on the offscreen platform; set LUMIVALE_WEBENGINE_OFFSCREEN=1 to run";
    if (!QFile::exists(kProgram + "engine/ruffle/ruffle.js"))
        GTEST_SKIP() << "Ruffle is not in the program folder (install the npm packages of tests/e2e)";
    TMoviePlayer player(kProgram);
    // The fallback text is printed if the player still refuses, to show why.
    ASSERT_TRUE(player.canPlay()) << player.fallbackText().toStdString();
    auto* view = player.findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    bool finished = false;
    bool ok = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool success) {
        finished = true;
        ok = success;
    });
    // Setting the movie is what makes the view load the player page.
    player.setMovie(kProgram + "style/Simple");
    QElapsedTimer guard;
    guard.start();
    // A load can take long in the engine, so the limit here is 60 seconds.
    while (!finished && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(finished) << "the page did not load";
    EXPECT_TRUE(ok);
}

#endif

} // namespace
