// A small read-only web server on the loopback address. It shows published shows and previews to a
// browser, which will not run the player's WebAssembly from file addresses: folders and in-memory pages
// are served under address prefixes, files only from inside their folder, never a listing.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// One answered request, as the server's log sees it.
struct TServedRequest {
    QByteArray Method;
    QByteArray Path;  // as requested, still percent-encoded, without the query
    int Status = 0;
    qint64 Bytes = 0;  // body bytes sent
};

class TLoopbackServer : public QObject {
    Q_OBJECT

public:
    explicit TLoopbackServer(QObject* parent = nullptr);
    ~TLoopbackServer() override;

    // Listens on 127.0.0.1 at port, or at a free port the system picks when port is 0. On failure returns
    // false and says why in error ("Cannot serve on 127.0.0.1:8000: the port is already in use").
    bool listen(quint16 port, QString* error);
    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:PORT".
    QString origin() const;

    // Serves the files inside folder under prefix, which starts and ends with "/" ("/" serves the folder
    // at the top). A later call with the same prefix replaces the folder.
    void serveFolder(const QByteArray& prefix, const QString& folder);
    // Serves html at exactly path (which starts with "/").
    void servePage(const QByteArray& path, const QByteArray& html);
    // Stops serving what was put at prefix or path.
    void stopServing(const QByteArray& prefixOrPath);

    // Called once for every answered request.
    void setRequestLog(std::function<void(const TServedRequest&)> log) { log_ = std::move(log); }

    // The address of a file below a folder prefix, its path percent-encoded as UTF-8.
    QString addressOf(const QByteArray& prefix, const QString& relativePath) const;

private:
    class TConnection;
    friend class TConnection;

    struct TAnswer {
        int Status = 404;
        QByteArray Body;     // an in-memory body
        QString File;        // or a file to send
        QByteArray ContentType;
    };
    TAnswer resolve(const QByteArray& path) const;
    void logRequest(const TServedRequest& request) const;

    QTcpServer* server_ = nullptr;
    QHash<QByteArray, QString> folders_;
    QHash<QByteArray, QByteArray> pages_;
    std::function<void(const TServedRequest&)> log_;
};
