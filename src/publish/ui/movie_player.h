// Plays a SWF movie inside a window: a web view running Ruffle from the program folder's engine/ruffle/,
// or, where that cannot run, a label that says why the preview cannot play. The web view starts with the
// player and keeps its page: each new movie goes into the same player. A "loading" note covers the view
// until a movie's first frame shows, and the movie stands still while the player is hidden or its window
// minimised.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class QWebEngineView;
class TPlayerServer;

class TMoviePlayer : public QWidget {
    Q_OBJECT

public:
    explicit TMoviePlayer(const QString& programFolder, QWidget* parent = nullptr);
    ~TMoviePlayer() override;

    // Why this player cannot play movies here, or an empty text when it can: no web engine in this build,
    // no Ruffle in programFolder, the root user without the web engine's sandbox turned off, or the
    // offscreen platform (where the web engine is only started when LUMIVALE_WEBENGINE_OFFSCREEN is 1).
    static QString unavailableReason(const QString& programFolder);
    // Why the web engine would refuse to start for this user: as root it needs its sandbox turned off, by
    // QTWEBENGINE_DISABLE_SANDBOX=1 or --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS.
    static QString rootSandboxReason(bool runsAsRoot, const QString& disableSandbox, const QString& chromiumFlags);

    bool canPlay() const { return reason_.isEmpty(); }
    // The text of the fallback label (empty when the player can play).
    QString fallbackText() const { return reason_; }

    // Loads the movie at path, unscaled and centred, from its first frame; setting the same path again
    // reloads it. An empty or blank path shows only the background.
    void setMovie(const QString& path);
    // The size of the movies to come, when known: the player takes it before the movie has loaded.
    void setMovieSize(const QSize& size) { movieSize_ = size; }

    QString movie() const { return movie_; }

    // Six hexadecimal digits RRGGBB; anything else is taken as white. Applies from the next setMovie.
    void setBackgroundColor(const QString& rrggbb);
    QString backgroundColor() const { return background_; }

signals:
    // The movie of the latest setMovie shows its first frame.
    void movieShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void showReason(QVBoxLayout* layout);
    void pageTitleChanged(const QString& title);
    void updatePlaying();
    // Tells the loaded page whether its movie is to run.
    void sendPlaying();

    QString programFolder_;
    QString reason_;
    QString movie_;
    QString background_ = QStringLiteral("FFFFFF");
    QSize movieSize_;
    bool pageLoaded_ = false;
    int requested_ = 0;  // movies asked of the page since it was loaded
    bool playing_ = true;  // the movie runs only while the player is seen
    QWidget* watchedWindow_ = nullptr;
    QLabel* loading_ = nullptr;
    QLabel* fallback_ = nullptr;
    QWebEngineView* view_ = nullptr;
    TPlayerServer* server_ = nullptr;
};
