// A raw HTTP/1.1 client for tests of servers that answer on the test's own thread: it keeps the event
// loop turning while it waits, so the server can accept, read and write.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QTcpSocket>

namespace testcommon {

// An answer split into its status, headers and body.
struct THttpAnswer {
    int Status = 0;
    QByteArray Head;  // status line and headers
    QByteArray Body;

    QByteArray Header(const QByteArray& name) const
    {
        for (const QByteArray& line : Head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }
};

// Sends request as it stands to 127.0.0.1:port and reads until the server closes; Status 0 when nothing
// came back within the time.
inline THttpAnswer HttpExchange(quint16 port, const QByteArray& request, int timeoutMs = 10000)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    QElapsedTimer clock;
    clock.start();
    const auto pump = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        socket.waitForReadyRead(5);
    };
    while (socket.state() != QAbstractSocket::ConnectedState && clock.elapsed() < timeoutMs) pump();
    socket.write(request);
    QByteArray raw;
    while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < timeoutMs) {
        pump();
        raw += socket.readAll();
    }
    raw += socket.readAll();
    THttpAnswer answer;
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0)
        return answer;
    answer.Head = raw.left(end);
    answer.Body = raw.mid(end + 4);
    const QList<QByteArray> status = answer.Head.left(answer.Head.indexOf("\r\n")).split(' ');
    answer.Status = status.size() > 1 ? status.at(1).toInt() : 0;
    return answer;
}

// A GET of path (already percent-encoded), with optional extra header lines ("Range: bytes=0-9").
inline THttpAnswer HttpGet(quint16 port, const QByteArray& path, const QByteArray& headers = QByteArray())
{
    return HttpExchange(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
}

} // namespace testcommon
