#include "publish/ui/player_server.h"

#ifdef LUMIVALE_HAVE_WEBENGINE

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr qsizetype kLongestRequestHead = 16 * 1024;

QByteArray contentType(const QString& name)
{
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"},
        {".wasm", "application/wasm"},         {".swf", "application/x-shockwave-flash"},
        {".xml", "text/xml; charset=utf-8"},   {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},               {".png", "image/png"},
        {".flv", "video/x-flv"},               {".mp3", "audio/mpeg"},
    };
    for (const auto& entry : kTypes) {
        if (name.endsWith(QLatin1String(entry.suffix)))
            return entry.type;
    }
    return "application/octet-stream";
}

QByteArray readFile(const QString& path, bool* found)
{
    QFile file(path);
    *found = file.open(QIODevice::ReadOnly);
    return *found ? file.readAll() : QByteArray();
}

// The file at a relative web path inside folder, or an empty text when the path could lead anywhere else:
// every part must be a plain name (no "..", no hidden files, no backslashes), and the file found must
// really lie inside the folder once links are resolved.
QString fileInsideFolder(const QString& folder, const QString& relative)
{
    if (relative.isEmpty() || relative.contains(QLatin1Char('\\')))
        return QString();
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return QString();
    }
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + QLatin1Char('/')) || !QFileInfo(file).isFile())
        return QString();
    return file;
}

} // namespace

TPlayerServer::TPlayerServer(const QString& ruffleFolder, QObject* parent)
    : QObject(parent), ruffleFolder_(ruffleFolder), server_(new QTcpServer(this))
{
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    token_ = QByteArray::number(a, 16) + QByteArray::number(b, 16);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TPlayerServer::start()
{
    return server_->isListening() || server_->listen(QHostAddress::LocalHost, 0);
}

void TPlayerServer::setMovie(const QString& path)
{
    movie_ = path;
    ++generation_;
}

QString TPlayerServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/%2/").arg(server_->serverPort()).arg(QString::fromLatin1(token_));
}

QUrl TPlayerServer::pageUrl() const
{
    return QUrl(base() + QStringLiteral("page.html?%1").arg(generation_));
}

QUrl TPlayerServer::ruffleScriptUrl() const
{
    return QUrl(base() + QStringLiteral("ruffle/ruffle.js"));
}

QUrl TPlayerServer::movieFolderUrl() const
{
    return QUrl(base() + QStringLiteral("movie/%1/").arg(generation_));
}

QUrl TPlayerServer::movieUrl() const
{
    QUrl url = movieFolderUrl();
    url.setPath(url.path() + QFileInfo(movie_).fileName());
    return url;
}

void TPlayerServer::serve(QTcpSocket* socket)
{
    if (socket->property("answered").toBool())
        return;
    const QByteArray head = socket->peek(kLongestRequestHead);
    if (!head.contains("\r\n\r\n") && head.size() < kLongestRequestHead)
        return;  // the rest of the request is still on its way
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() == 3 && requestLine[0] == "GET" ? requestLine[1] : QByteArray();
    answer(socket, path);
}

void TPlayerServer::answer(QTcpSocket* socket, const QByteArray& requestPath)
{
    QByteArray path = requestPath;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const QByteArray prefix = '/' + token_ + '/';

    bool found = false;
    QByteArray body;
    QString name;
    if (path.startsWith(prefix)) {
        const QString rest = QString::fromUtf8(path.mid(prefix.size()));
        if (rest == QLatin1String("page.html")) {
            found = true;
            body = page_;
            name = rest;
        } else if (rest.startsWith(QLatin1String("movie/")) && !movie_.isEmpty()) {
            // movie/GENERATION/NAME: the movie itself, or a file it loads from beside it (pictures, XML).
            const qsizetype slash = rest.indexOf(QLatin1Char('/'), 6);
            const QString relative = slash < 0 ? QString() : QUrl::fromPercentEncoding(rest.mid(slash + 1).toUtf8());
            if (relative == QFileInfo(movie_).fileName()) {
                body = readFile(movie_, &found);
                name = QStringLiteral("movie.swf");
            } else if (const QString file = fileInsideFolder(QFileInfo(movie_).absolutePath(), relative);
                       !file.isEmpty()) {
                body = readFile(file, &found);
                name = file.toLower();
            }
        } else if (rest.startsWith(QLatin1String("ruffle/"))) {
            // Ruffle's files all lie directly in its folder: no sub-folders, nothing outside it.
            name = rest.mid(7);
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                !name.startsWith(QLatin1Char('.')))
                body = readFile(QDir(ruffleFolder_).filePath(name), &found);
        }
    }

    QByteArray response;
    if (found) {
        response = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType(name) +
                   "\r\nCache-Control: no-store\r\nContent-Length: " + QByteArray::number(body.size()) +
                   "\r\nConnection: close\r\n\r\n" + body;
    } else {
        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    socket->write(response);
    socket->disconnectFromHost();
}

#endif
