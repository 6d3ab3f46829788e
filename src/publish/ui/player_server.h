// The addresses under which the player's web view gets its page, the Ruffle files and the one movie being
// shown, with the files beside it that it loads by relative address, all from one loopback server. The
// web view cannot fetch Ruffle's WebAssembly from file addresses, so the files go through here; a random
// token in every path keeps other local programs from guessing them.
#pragma once

#ifdef LUMIVALE_HAVE_WEBENGINE

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class TLoopbackServer;

class TPlayerServer : public QObject {
    Q_OBJECT

public:
    // ruffleFolder holds ruffle.js and the files it loads.
    TPlayerServer(const QString& ruffleFolder, QObject* parent = nullptr);

    // Starts listening on a free port of 127.0.0.1; false when that is not possible.
    bool start();

    void setPage(const QString& html);
    // The file served at movieUrl(); each call gives the movie a new address so nothing stale is shown.
    // Files in the movie's folder and below it are served from movieFolderUrl() under their relative paths.
    void setMovie(const QString& path);

    QUrl pageUrl() const;
    QUrl ruffleScriptUrl() const;
    QUrl movieUrl() const;
    QUrl movieFolderUrl() const;

private:
    QByteArray prefix(const QByteArray& area) const;

    TLoopbackServer* server_;
    QString movie_;
    QByteArray token_;
    int generation_ = 0;
};

#endif
