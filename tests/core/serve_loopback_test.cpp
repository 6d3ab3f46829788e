// The loopback server that shows published folders: what it serves and what it refuses, its content
// types, Range answers, its request log, and a clear error when the port is taken.
#include "serve/loopback_server.h"
#include "serve/static_files.h"

#include "common/http_client.h"
#include "common/scratch_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testcommon::HttpGet;
using testcommon::THttpAnswer;

// Sockets need an application object; one for the whole test process, never destroyed.
void ensureApplication()
{
    // argc and argv are static because QCoreApplication keeps references to them for as long as it
    // lives. The check lets every fixture call this function while creating the object only once.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_core";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

void writeServedFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    // Parent directories are created first because the fixture writes into "show/sub" and other
    // folders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    QFile file(QString::fromStdString(path.string()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray hundredBytes()
{
    QByteArray bytes;
    // Byte i is 'A' + i % 26. Any slice therefore has recognisable content; for example, bytes
    // 95..99 are "RSTUV".
    for (int i = 0; i < 100; ++i) bytes += char('A' + i % 26);
    return bytes;
}

// A published folder with odd names, a hidden file, a sub-folder, and links that lead in and out.
class LoopbackServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Only "show" is served. secret.txt sits one level above it, so the links can point both
        // inside and outside the served folder.
        const auto show = dir.Path() / "show";
        writeServedFile(show / "page.html", "hello");
        // The name holds a space, a '#' and a UTF-8 "ü". Requests must use the percent-encoded
        // form "/a%20b%23%C3%BC.jpg".
        writeServedFile(show / "a b#\xC3\xBC.jpg", hundredBytes());
        writeServedFile(show / ".hidden", "secret");
        writeServedFile(show / "sub" / "x.xml", "<x/>");
        writeServedFile(dir.Path() / "secret.txt", "outside");
        // link.txt points outside the served folder and inner.txt points inside it. "out" is a
        // directory link to the scratch root, which is the parent of the served folder.
        std::filesystem::create_symlink(dir.Path() / "secret.txt", show / "link.txt");
        std::filesystem::create_symlink(show / "page.html", show / "inner.txt");
        std::filesystem::create_directory_symlink(dir.Path(), show / "out");
        // The log callback is installed before listening, so every request the tests send is
        // recorded in the fixture's log vector.
        server.setRequestLog([this](const TServedRequest& request) { log.push_back(request); });
        QString error;
        // Port 0 is passed, and get() later reads the real port from server.port(). The error text
        // is printed if listening fails.
        ASSERT_TRUE(server.listen(0, &error)) << error.toStdString();
        server.serveFolder("/", QString::fromStdString(show.string()));
    }

    THttpAnswer get(const QByteArray& path, const QByteArray& headers = QByteArray())
    {
        return HttpGet(server.port(), path, headers);
    }

    testcommon::TScratchDir dir;
    TLoopbackServer server;
    std::vector<TServedRequest> log;
};

struct TPathCase {
    const char* path;
    int status;
    const char* body;  // checked when not null
};

TEST_F(LoopbackServer, ServesFilesInsideTheFolderAndRefusesEverythingElse)
{
    // The refused paths cover "..", its encoded form "%2e%2e", encoded slashes "%2F", an encoded
    // backslash "%5C", an encoded NUL, a hidden file, links that lead out, folders with or without
    // a slash, the root, a doubled slash and a missing file. The query string in "/page.html?x=1"
    // is ignored.
    const TPathCase cases[] = {
        {"/page.html", 200, "hello"},
        {"/page.html?x=1", 200, "hello"},
        {"/a%20b%23%C3%BC.jpg", 200, nullptr},
        {"/sub/x.xml", 200, "<x/>"},
        {"/inner.txt", 200, "hello"},  // a link that stays inside
        {"/../secret.txt", 404, nullptr},
        {"/%2e%2e/secret.txt", 404, nullptr},
        {"/sub/..%2F..%2Fsecret.txt", 404, nullptr},
        {"/sub%5Cx.xml", 404, nullptr},
        {"/page.html%00", 404, nullptr},
        {"/.hidden", 404, nullptr},
        {"/link.txt", 404, nullptr},       // a link to a file outside
        {"/out/secret.txt", 404, nullptr}, // a linked folder outside
        {"/sub/", 404, nullptr},           // no listing
        {"/sub", 404, nullptr},
        {"/", 404, nullptr},
        {"//page.html", 404, nullptr},
        {"/missing.jpg", 404, nullptr},
    };
    for (const TPathCase& c : cases) {
        const THttpAnswer answer = get(c.path);
        EXPECT_EQ(answer.Status, c.status) << c.path;
        if (c.body) EXPECT_EQ(answer.Body, c.body) << c.path;
        // Every refusal is expected to come with an empty body.
        if (c.status != 200) EXPECT_TRUE(answer.Body.isEmpty()) << c.path;
    }
}

struct TRangeCase {
    const char* range;  // the Range header's value; empty for none
    int status;
    const char* contentRange;
    int first;  // the body is bytes first..first+length-1
    int length;
};

TEST_F(LoopbackServer, AnswersRangeRequestsForPartsOfAFile)
{
    const TRangeCase cases[] = {
        {"", 200, "", 0, 100},
        {"bytes=0-9", 206, "bytes 0-9/100", 0, 10},
        {"bytes=90-", 206, "bytes 90-99/100", 90, 10},
        {"bytes=-5", 206, "bytes 95-99/100", 95, 5},
        {"bytes=95-200", 206, "bytes 95-99/100", 95, 5},
        {"bytes=99-99", 206, "bytes 99-99/100", 99, 1},
        {"bytes=100-", 416, "bytes */100", 0, 0},
        {"bytes=-0", 416, "bytes */100", 0, 0},
        {"bytes=5-2", 200, "", 0, 100},      // not understood: the whole file
        {"bytes=0-1,5-6", 200, "", 0, 100},  // several ranges: the whole file
        {"items=0-1", 200, "", 0, 100},
    };
    const QByteArray file = hundredBytes();
    for (const TRangeCase& c : cases) {
        // An empty range string means no Range header is sent at all.
        const QByteArray header = *c.range ? QByteArray("Range: ") + c.range + "\r\n" : QByteArray();
        const THttpAnswer answer = get("/a%20b%23%C3%BC.jpg", header);
        EXPECT_EQ(answer.Status, c.status) << c.range;
        EXPECT_EQ(answer.Header("content-range"), QByteArray(c.contentRange)) << c.range;
        EXPECT_EQ(answer.Body, file.mid(c.first, c.length)) << c.range;
        // Content-Length must match the body sent: 0 for a 416 answer and the slice length for a
        // 206.
        EXPECT_EQ(answer.Header("content-length").toInt(), c.length) << c.range;
        // Accept-Ranges is expected on every answer except 416.
        if (c.status != 416) EXPECT_EQ(answer.Header("accept-ranges"), "bytes") << c.range;
    }
}

TEST_F(LoopbackServer, HeadGivesTheHeadersOnlyAndOtherMethodsAreRefused)
{
    // HttpExchange sends the raw request text, which is how HEAD, POST and a malformed request
    // line can be tried.
    const THttpAnswer head =
        testcommon::HttpExchange(server.port(), "HEAD /a%20b%23%C3%BC.jpg HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(head.Status, 200);
    EXPECT_EQ(head.Header("content-length"), "100");
    EXPECT_EQ(head.Header("content-type"), "image/jpeg");
    // HEAD reports the full file's length and type but carries no body.
    EXPECT_TRUE(head.Body.isEmpty());
    // A POST to an existing file gets 405. The unparseable request on the next line gets 400.
    EXPECT_EQ(testcommon::HttpExchange(server.port(), "POST /page.html HTTP/1.1\r\nContent-Length: 0\r\n\r\n").Status,
              405);
    EXPECT_EQ(testcommon::HttpExchange(server.port(), "nonsense\r\n\r\n").Status, 400);
}

TEST_F(LoopbackServer, LogsEveryAnsweredRequest)
{
    get("/page.html?cache=1");
    get("/sub/x.xml");
    get("/.hidden");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Method, "GET");
    // The logged path drops the query string. Bytes is the body size, 5 for "hello".
    EXPECT_EQ(log[0].Path, "/page.html");
    EXPECT_EQ(log[0].Status, 200);
    EXPECT_EQ(log[0].Bytes, 5);
    EXPECT_EQ(log[1].Path, "/sub/x.xml");
    // Refused requests are logged too, with their 404 status.
    EXPECT_EQ(log[2].Status, 404);
}

TEST_F(LoopbackServer, PagesAndFoldersAtPrefixesTheLongestPrefixWinning)
{
    // A second server is used because the fixture's server already serves "/". This one has only
    // the prefixes set below.
    TLoopbackServer other;
    ASSERT_TRUE(other.listen(0, nullptr));
    other.serveFolder("/t/all/", QString::fromStdString((dir.Path() / "show").string()));
    // "/t/all/sub/" is longer than "/t/all/", so "/t/all/sub/secret.txt" maps into the scratch
    // root and returns "outside".
    other.serveFolder("/t/all/sub/", QString::fromStdString(dir.Path().string()));
    other.servePage("/t/page.html", "<p>in memory</p>");
    EXPECT_EQ(HttpGet(other.port(), "/t/page.html").Body, "<p>in memory</p>");
    EXPECT_EQ(HttpGet(other.port(), "/t/page.html").Header("content-type"), "text/html; charset=utf-8");
    EXPECT_EQ(HttpGet(other.port(), "/t/all/page.html").Body, "hello");
    EXPECT_EQ(HttpGet(other.port(), "/t/all/sub/secret.txt").Body, "outside");
    // "/page.html" falls under no registered prefix, so it is refused.
    EXPECT_EQ(HttpGet(other.port(), "/page.html").Status, 404);
    // After "/t/all/" is removed, its files are refused even though the longer "/t/all/sub/"
    // prefix is still registered.
    other.stopServing("/t/all/");
    EXPECT_EQ(HttpGet(other.port(), "/t/all/page.html").Status, 404);
    // addressOf joins origin(), the prefix and the percent-encoded file name.
    EXPECT_EQ(other.addressOf("/t/all/", QStringLiteral("a b#\u00FC.jpg")),
              other.origin() + "/t/all/a%20b%23%C3%BC.jpg");
}

TEST_F(LoopbackServer, SaysClearlyWhenThePortIsTaken)
{
    TLoopbackServer second;
    QString error;
    EXPECT_FALSE(second.listen(server.port(), &error));
    EXPECT_EQ(error, QStringLiteral("Cannot serve on 127.0.0.1:%1: the port is already in use").arg(server.port()));
}

TEST(ServedContentTypes, FollowTheExtensionInAnyCase)
{
    // The lookup is expected to ignore case ("PIC.JPG"). Text types carry "charset=utf-8", and a
    // name without an extension falls back to application/octet-stream.
    const std::pair<const char*, const char*> cases[] = {
        {"ruffle.js", "text/javascript; charset=utf-8"},
        {"x.wasm", "application/wasm"},
        {"show.swf", "application/x-shockwave-flash"},
        {"show.xml", "text/xml; charset=utf-8"},
        {"show.html", "text/html; charset=utf-8"},
        {"PIC.JPG", "image/jpeg"},
        {"clip.flv", "video/x-flv"},
        {"music.mp3", "audio/mpeg"},
        {"README", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(ContentTypeOf(QString::fromLatin1(name)), QByteArray(type)) << name;
}

} // namespace
