/*
 * Builds one random token from two 64-bit values of the system generator and puts every address
 * under it: the Ruffle folder at /token/ruffle/, the page at /token/page.html, and the movie's
 * folder at /token/movie/N/, where N is a generation count. Each setMovie withdraws generation N,
 * raises N and serves the new movie's folder under N+1, so the movie's address changes with every
 * call.
 */
#include "publish/ui/player_server.h"

#ifdef LUMIVALE_HAVE_WEBENGINE

#include "serve/loopback_server.h"

#include <QFileInfo>
#include <QRandomGenerator>

TPlayerServer::TPlayerServer(const QString& ruffleFolder, QObject* parent)
    : QObject(parent), server_(new TLoopbackServer(this))
{
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    token_ = QByteArray::number(a, 16) + QByteArray::number(b, 16);
    server_->serveFolder(prefix("ruffle"), ruffleFolder);
}

bool TPlayerServer::start()
{
    // Port 0 lets the system pick a free port; the error text is not asked for, only success or
    // failure.
    return server_->listen(0, nullptr);
}

QByteArray TPlayerServer::prefix(const QByteArray& area) const
{
    // For the area "ruffle" this gives "/<token>/ruffle/", the form serveFolder and addressOf
    // take.
    return '/' + token_ + '/' + area + '/';
}

void TPlayerServer::setPage(const QString& html)
{
    server_->servePage('/' + token_ + "/page.html", html.toUtf8());
}

void TPlayerServer::setMovie(const QString& path)
{
    server_->stopServing(prefix("movie/" + QByteArray::number(generation_)));
    movie_ = path;
    // The count rises even for an empty path, which then serves no folder; the first movie lands
    // under /token/movie/1/.
    ++generation_;
    if (!movie_.isEmpty())
        server_->serveFolder(prefix("movie/" + QByteArray::number(generation_)), QFileInfo(movie_).absolutePath());
}

QUrl TPlayerServer::pageUrl() const
{
    // The generation as query string gives the page a new address with each movie.
    return QUrl(server_->origin() + QString::fromLatin1('/' + token_) + QStringLiteral("/page.html?%1").arg(generation_));
}

QUrl TPlayerServer::ruffleScriptUrl() const
{
    return QUrl(server_->addressOf(prefix("ruffle"), QStringLiteral("ruffle.js")));
}

QUrl TPlayerServer::movieFolderUrl() const
{
    return QUrl(server_->addressOf(prefix("movie/" + QByteArray::number(generation_)), QString()));
}

QUrl TPlayerServer::movieUrl() const
{
    return QUrl(server_->addressOf(prefix("movie/" + QByteArray::number(generation_)), QFileInfo(movie_).fileName()));
}

#endif
