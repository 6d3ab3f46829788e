/*
 * A widget that plays a SWF preview with the Ruffle player inside a web engine view. A local
 * TPlayerServer serves the player page, the Ruffle files and the current movie. When the build,
 * the program folder, the screen, the user or the server rules out playing, a label with the
 * reason takes the widget's place. The first load sets up the page; later loads send a script to
 * the loaded page. requested_ counts these loads so that the page title "playing N" shows which
 * movie has appeared. Playing pauses whenever the widget is hidden or its window minimised.
 */
#include "publish/ui/movie_player.h"

#include "publish/player_page.h"
#include "publish/ui/player_server.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <unistd.h>

#ifdef LUMIVALE_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

namespace {

QString ruffleFolder(const QString& programFolder)
{
    // Ruffle is looked for in engine/ruffle below the program folder.
    return QDir(programFolder).filePath(QStringLiteral("engine/ruffle"));
}

} // namespace

QString TMoviePlayer::unavailableReason(const QString& programFolder)
{
#ifndef LUMIVALE_HAVE_WEBENGINE
    Q_UNUSED(programFolder);
    return QStringLiteral("The preview cannot play here: this program was built without Qt WebEngine.");
#else
    // The checks run in order, and the first that fails gives the reason: first the player files,
    // then the screen, then the root sandbox.
    if (!QFileInfo(QDir(ruffleFolder(programFolder)).filePath(QStringLiteral("ruffle.js"))).isFile())
        return QStringLiteral("The preview cannot play here: the Flash player Ruffle is missing from the program "
                              "folder (engine/ruffle/ruffle.js).");
    // An offscreen platform counts as having no screen unless LUMIVALE_WEBENGINE_OFFSCREEN is
    // exactly "1".
    if (QGuiApplication::platformName() == QLatin1String("offscreen") &&
        qEnvironmentVariable("LUMIVALE_WEBENGINE_OFFSCREEN") != QLatin1String("1"))
        return QStringLiteral("The preview cannot play here: there is no screen to play it on.");
    return rootSandboxReason(geteuid() == 0, qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX"),
                             qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"));
#endif
}

// An empty string means playing is possible. The flags are split on spaces, so "--no-sandbox" only
// counts as a word of its own.
QString TMoviePlayer::rootSandboxReason(bool runsAsRoot, const QString& disableSandbox, const QString& chromiumFlags)
{
    // The web engine aborts the whole program when it is started as root with its sandbox on; the sandbox
    // is only ever turned off by the user's own choice.
    if (!runsAsRoot || disableSandbox == QLatin1String("1") ||
        chromiumFlags.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox")))
        return QString();
    return QStringLiteral("The preview cannot play here: the web engine does not run for the root user with its "
                          "sandbox on. Run Lumivale as another user, or start it with QTWEBENGINE_DISABLE_SANDBOX=1.");
}

TMoviePlayer::TMoviePlayer(const QString& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder), reason_(unavailableReason(programFolder))
{
    setObjectName(QStringLiteral("MoviePlayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With a reason, only the label is made; no server, view or loading label is created.
    if (!reason_.isEmpty()) {
        showReason(layout);
        return;
    }
#ifdef LUMIVALE_HAVE_WEBENGINE
    server_ = new TPlayerServer(ruffleFolder(programFolder), this);
    // A server that cannot start ends the set-up the same way, with the label in place of the
    // view.
    if (!server_->start()) {
        reason_ = QStringLiteral("The preview cannot play here: the player could not open its local address.");
        showReason(layout);
        return;
    }
    // A private profile: nothing the movie does is kept on disk.
    auto* profile = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    // The page is a child of the view and the profile a child of this widget, so the destructor
    // deletes view_ itself to keep the right order.
    auto* page = new QWebEnginePage(profile, view_);
    view_->setPage(page);
    // Lets the movie start its sound without a click in the page.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(view_);
    loading_ = new QLabel(this);
    loading_->setObjectName(QStringLiteral("LblLoading"));
    loading_->setAlignment(Qt::AlignCenter);
    loading_->setAutoFillBackground(true);
    loading_->setText(QStringLiteral("Loading the preview\u2026"));
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // A failed load leaves pageLoaded_ false, so the next load sets up the page again. If the
        // widget is not seen when the page loads, the page is told to pause at once; a seen widget
        // sends nothing.
        pageLoaded_ = ok;
        // A new page plays from the start.
        if (ok && !playing_)
            sendPlaying();
    });
    connect(page, &QWebEnginePage::titleChanged, this, &TMoviePlayer::pageTitleChanged);
    load();
#endif
}

void TMoviePlayer::pageTitleChanged(const QString& title)
{
    // "playing N": the Nth movie asked of this page shows; an older one does not count.
    static const QString prefix = QStringLiteral("playing ");
    // Example: after three movies requested_ is 3, so "playing 2" is ignored and "playing 3" hides
    // the label. A title with no number reads as 0 and is ignored.
    if (!title.startsWith(prefix) || title.mid(prefix.size()).toInt() < requested_)
        return;
    if (loading_)
        loading_->hide();
    emit movieShown();
}

void TMoviePlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The filter sits on the top-level window, because minimising changes that window's state and
    // not this widget's. After a reparent, the new window replaces the old one.
    if (QWidget* top = window(); top != watchedWindow_) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        watchedWindow_->installEventFilter(this);
    }
    updatePlaying();
}

void TMoviePlayer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updatePlaying();
}

void TMoviePlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (loading_)
        loading_->setGeometry(rect());
}

bool TMoviePlayer::eventFilter(QObject* watched, QEvent* event)
{
    // The event is never consumed; after the check it is passed on to QWidget::eventFilter.
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange)
        updatePlaying();
    return QWidget::eventFilter(watched, event);
}

void TMoviePlayer::updatePlaying()
{
    // A movie nobody sees costs the processor as much as one on the screen.
    const bool seen = isVisible() && !window()->isMinimized();
    // Only a change is sent. Before the page has loaded, the loadFinished handler sends the state
    // instead.
    if (seen == playing_)
        return;
    playing_ = seen;
    if (pageLoaded_)
        sendPlaying();
}

void TMoviePlayer::sendPlaying()
{
#ifdef LUMIVALE_HAVE_WEBENGINE
    // There is no view when a reason was shown.
    if (view_)
        view_->page()->runJavaScript(playing_ ? QStringLiteral("lvSetPlaying(true);") : QStringLiteral("lvSetPlaying(false);"));
#endif
}

void TMoviePlayer::showReason(QVBoxLayout* layout)
{
    fallback_ = new QLabel(reason_, this);
    fallback_->setObjectName(QStringLiteral("LblCannotPlay"));
    fallback_->setWordWrap(true);
    fallback_->setAlignment(Qt::AlignCenter);
    layout->addWidget(fallback_);
}

TMoviePlayer::~TMoviePlayer()
{
#ifdef LUMIVALE_HAVE_WEBENGINE
    // The page must go before the profile it was made with.
    delete view_;
#endif
}

void TMoviePlayer::setMovie(const QString& path)
{
    // A path of only spaces counts as no movie.
    movie_ = path.trimmed().isEmpty() ? QString() : path;
    load();
}

void TMoviePlayer::setBackgroundColor(const QString& rrggbb)
{
    // Anything IsPlayerBackground rejects becomes white, and accepted colours are stored in upper
    // case. The page gets the new colour only on the next load.
    background_ = IsPlayerBackground(rrggbb) ? rrggbb.toUpper() : QStringLiteral("FFFFFF");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(QLatin1Char('#') + background_));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TMoviePlayer::load()
{
#ifdef LUMIVALE_HAVE_WEBENGINE
    if (!view_)
        return;
    server_->setMovie(movie_);
    // With no movie the URL is empty, and the loading label stays hidden.
    const QString movieUrl = movie_.isEmpty() ? QString() : server_->movieUrl().toString();
    view_->page()->setBackgroundColor(QColor(QLatin1Char('#') + background_));
    if (loading_ && !movieUrl.isEmpty()) {
        loading_->setGeometry(rect());
        loading_->show();
        loading_->raise();
    }
    if (pageLoaded_) {
        // The page and its player stay: starting them again costs more than the movie.
        ++requested_;
        // The script hands the movie URL, the colour and the size to the running player.
        // requested_ has just been raised, so titles from older movies are ignored.
        view_->page()->runJavaScript(PlayerShowScript(movieUrl, background_, movieSize_));
        return;
    }
    // Until the page has loaded, each call starts the page over with this movie, so the count goes
    // back to 1.
    requested_ = 1;  // the page's own first movie
    server_->setPage(PlayerPageHtml(server_->ruffleScriptUrl().toString(), movieUrl, background_, movieSize_));
    view_->setUrl(server_->pageUrl());
#endif
}
