#include "serve/loopback_server.h"

#include "serve/static_files.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Only checked while no blank line has arrived: a read that pushes the head past 16 KiB but
// contains its end is still parsed.
constexpr qsizetype kLongestRequestHead = 16 * 1024;
// With kBacklog at 256 KiB, one sendMore call queues at most four 64 KiB reads before waiting for
// bytesWritten.
constexpr qint64 kChunk = 64 * 1024;
// How much may wait in the socket before more of the file is read: keeps memory flat for large videos.
constexpr qint64 kBacklog = 256 * 1024;
// Only sendMore restarts the timer, so the whole request head must arrive within 30 s of
// connecting.
constexpr int kIdleTimeoutMs = 30000;

// Unlisted codes still form a valid status line, since the number carries the meaning.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 416: return "Range Not Satisfiable";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

// The value of one header of a request head, case-insensitive, or empty.
QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    // Starts at 1 to skip the request line; lines keep the '\r' left by splitting on '\n', which
    // trimmed() drops. Only the header's name is lowered, so callers pass name in lower case; the
    // first match wins.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

// One client connection: reads one request, answers it, and closes. Lives as a child of its socket.
class TLoopbackServer::TConnection : public QObject {
public:
    // The QPointer lets a connection outlive its server: it then answers without resolving or
    // logging instead of touching a deleted object.
    TConnection(const TLoopbackServer& server, QTcpSocket* socket) : QObject(socket), server_(&server), socket_(socket)
    {
        connect(socket, &QTcpSocket::readyRead, this, &TConnection::read);
        connect(socket, &QTcpSocket::bytesWritten, this, &TConnection::sendMore);
        // Deleting the socket also deletes this connection, its child, and with it the open file.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, socket, &QTcpSocket::abort);
        idle_.start(kIdleTimeoutMs);
    }

private:
    void read()
    {
        // Later input is drained so it does not pile up; a second request on the same connection
        // is never answered.
        if (answered_) {
            socket_->readAll();  // nothing more is read once the answer started
            return;
        }
        head_ += socket_->readAll();
        // Searched in the whole buffer, as the blank line may be split across reads.
        const qsizetype end = head_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head_.size() > kLongestRequestHead)
                finishWith(431, QByteArray(), QByteArray());
            return;
        }
        answered_ = true;
        // Example: "GET /show/a%20b.swf?x=1 HTTP/1.1" gives three parts, and the path handed to
        // resolve is "/show/a%20b.swf", still percent-encoded.
        const QList<QByteArray> lines = head_.left(end).split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        // Two spaces in a row, or a raw space in the path, give more than three parts and so a
        // 400.
        if (request.size() != 3 || !request.at(1).startsWith('/') || !request.at(2).startsWith("HTTP/")) {
            finishWith(400, QByteArray(), QByteArray());
            return;
        }
        method_ = request.at(0);
        path_ = request.at(1);
        for (const char cut : {'?', '#'}) {
            if (const qsizetype at = path_.indexOf(cut); at >= 0)
                path_.truncate(at);
        }
        // Checked after parsing so the 405 log entry carries the method and path.
        if (method_ != "GET" && method_ != "HEAD") {
            finishWith(405, "Allow: GET, HEAD\r\n", QByteArray());
            return;
        }
        const TAnswer answer = server_ ? server_->resolve(path_) : TAnswer();
        if (answer.Status != 200) {
            finishWith(answer.Status, QByteArray(), QByteArray());
            return;
        }
        // No file means a registered page: its body is sent from memory and any Range header is
        // ignored.
        if (answer.File.isEmpty()) {
            finishWith(200, "Content-Type: " + answer.ContentType + "\r\n", answer.Body);
            return;
        }
        sendFile(answer, headerValue(lines, "range"));
    }

    void sendFile(const TAnswer& answer, const QByteArray& rangeHeader)
    {
        file_ = std::make_unique<QFile>(answer.File);
        if (!file_->open(QIODevice::ReadOnly)) {
            finishWith(404, QByteArray(), QByteArray());
            return;
        }
        const qint64 size = file_->size();
        TByteRange range{0, size - 1};
        int status = 200;
        QByteArray headers = "Content-Type: " + answer.ContentType + "\r\nAccept-Ranges: bytes\r\n";
        // A 416 carries the file size so the client can ask again within it.
        switch (ParseByteRange(rangeHeader, size, range)) {
        case TRangeAnswer::Unsatisfiable:
            finishWith(416, "Content-Range: bytes */" + QByteArray::number(size) + "\r\n", QByteArray());
            return;
        case TRangeAnswer::Part:
            status = 206;
            headers += "Content-Range: bytes " + QByteArray::number(range.First) + '-' +
                       QByteArray::number(range.Last) + '/' + QByteArray::number(size) + "\r\n";
            break;
        case TRangeAnswer::Whole:
            // Reset so that anything the parser wrote into range cannot narrow a whole-file
            // answer.
            range = {0, size - 1};
            break;
        }
        remaining_ = range.Length();
        // Failure still gives a status, as no headers have been written yet.
        if (range.First > 0 && !file_->seek(range.First)) {
            finishWith(404, QByteArray(), QByteArray());
            return;
        }
        // HEAD gets the Content-Length a GET would, but no body follows and the log records 0
        // bytes.
        socket_->write(statusAndHeaders(status, headers, remaining_));
        log(status, method_ == "HEAD" ? 0 : remaining_);
        if (method_ == "HEAD")
            remaining_ = 0;
        // This first call starts the transfer; later ones come from bytesWritten.
        sendMore();
    }

    void sendMore()
    {
        // closing_ keeps bytesWritten signals after the last chunk, or after finishWith, from
        // reading or restarting the timer.
        if (!file_ || closing_)
            return;
        idle_.start(kIdleTimeoutMs);
        // Memory stays bounded whatever the file size: reading pauses while 256 KiB or more wait
        // in the socket.
        while (remaining_ > 0 && socket_->bytesToWrite() < kBacklog) {
            const QByteArray chunk = file_->read(std::min(kChunk, remaining_));
            if (chunk.isEmpty()) {
                socket_->abort();  // the file shrank under us: the answer cannot be completed
                return;
            }
            remaining_ -= chunk.size();
            socket_->write(chunk);
        }
        if (remaining_ == 0) {
            closing_ = true;
            file_.reset();
            // disconnectFromHost waits until the pending bytes are written before closing.
            socket_->disconnectFromHost();
        }
    }

    // Every answer closes the connection, as each connection serves one request; no-store makes a
    // reload fetch the files as they are now.
    QByteArray statusAndHeaders(int status, const QByteArray& headers, qint64 length) const
    {
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n" + headers +
               "Content-Length: " + QByteArray::number(length) +
               "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    }

    // Serves errors and in-memory pages; for 400 and 431 method_ is still empty, so a body is
    // written.
    void finishWith(int status, const QByteArray& headers, const QByteArray& body)
    {
        answered_ = true;
        closing_ = true;
        const bool head = method_ == "HEAD";
        socket_->write(statusAndHeaders(status, headers, body.size()) + (head ? QByteArray() : body));
        log(status, head ? 0 : body.size());
        socket_->disconnectFromHost();
    }

    void log(int status, qint64 bytes) const
    {
        if (server_)
            server_->logRequest(TServedRequest{method_, path_, status, bytes});
    }

    QPointer<const TLoopbackServer> server_;
    QTcpSocket* socket_;
    QTimer idle_;
    QByteArray head_;
    QByteArray method_;
    QByteArray path_;
    std::unique_ptr<QFile> file_;
    qint64 remaining_ = 0;
    bool answered_ = false;
    bool closing_ = false;
};

// One newConnection signal may stand for several sockets, so all pending ones are taken; each
// TConnection is owned by its socket.
TLoopbackServer::TLoopbackServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection())
            new TConnection(*this, socket);
    });
}

TLoopbackServer::~TLoopbackServer() = default;

bool TLoopbackServer::listen(quint16 port, QString* error)
{
    // Example: listening on 8080, listen(0) keeps 8080 and returns true, so addresses already
    // handed out stay valid; listen(9000) closes and rebinds.
    if (server_->isListening() && (port == 0 || server_->serverPort() == port))
        return true;
    // After a failed rebind the server is left not listening.
    server_->close();
    if (server_->listen(QHostAddress::LocalHost, port))
        return true;
    if (error) {
        const QString reason = server_->serverError() == QAbstractSocket::AddressInUseError
                                   ? QStringLiteral("the port is already in use")
                                   : server_->errorString();
        *error = QStringLiteral("Cannot serve on 127.0.0.1:%1: %2").arg(port).arg(reason);
    }
    return false;
}

bool TLoopbackServer::isListening() const
{
    return server_->isListening();
}

quint16 TLoopbackServer::port() const
{
    return server_->serverPort();
}

QString TLoopbackServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void TLoopbackServer::serveFolder(const QByteArray& prefix, const QString& folder)
{
    // A second call with the same prefix replaces the folder.
    folders_.insert(prefix, folder);
}

void TLoopbackServer::servePage(const QByteArray& path, const QByteArray& html)
{
    pages_.insert(path, html);
}

void TLoopbackServer::stopServing(const QByteArray& prefixOrPath)
{
    // One key removes both a folder and a page registered under it.
    folders_.remove(prefixOrPath);
    pages_.remove(prefixOrPath);
}

QString TLoopbackServer::addressOf(const QByteArray& prefix, const QString& relativePath) const
{
    // The prefix is appended as given, so it must already be in URL form; only relativePath is
    // encoded, with "/" kept.
    return origin() + QString::fromLatin1(prefix + QUrl::toPercentEncoding(relativePath, "/"));
}

TLoopbackServer::TAnswer TLoopbackServer::resolve(const QByteArray& path) const
{
    TAnswer answer;
    // Exact page paths are tried before any folder prefix.
    if (const auto page = pages_.constFind(path); page != pages_.constEnd()) {
        answer.Status = 200;
        answer.Body = page.value();
        answer.ContentType = ContentTypeOf(QStringLiteral("page.html"));
        return answer;
    }
    // The longest prefix wins, so a folder served inside another's address space takes its own requests.
    qsizetype best = -1;
    QString folder;
    for (auto it = folders_.constBegin(); it != folders_.constEnd(); ++it) {
        // Example: with "/show/" and "/show/media/" registered, "/show/media/a.flv" matches both;
        // the 12-character prefix wins and "a.flv" is looked up in its folder.
        if (path.startsWith(it.key()) && it.key().size() > best) {
            best = it.key().size();
            folder = it.value();
        }
    }
    // With no matching prefix the answer keeps its default status, which read sends back as is.
    if (best < 0)
        return answer;
    const QString file = ServedFileInside(folder, path.mid(best));
    // An empty name from ServedFileInside means there is nothing to serve for this path.
    if (file.isEmpty())
        return answer;
    answer.Status = 200;
    answer.File = file;
    answer.ContentType = ContentTypeOf(file);
    return answer;
}

void TLoopbackServer::logRequest(const TServedRequest& request) const
{
    // Without a log callback, requests are simply not recorded.
    if (log_)
        log_(request);
}
