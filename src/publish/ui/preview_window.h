// The effect preview window: a stay-on-top window whose whole client area plays the preview movie.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class TLanguage;
class TMoviePlayer;

class TFormPreview : public QWidget {
    Q_OBJECT

public:
    explicit TFormPreview(const QString& programFolder, QWidget* owner = nullptr);

    void applyLanguage(const TLanguage& language);

    // The window the next preview belongs to. A modal window (the pan-and-zoom editor) takes the input
    // of every window outside it, so the preview becomes that window's own child to stay usable and
    // closable, and is placed beside it, where it does not cover the fields being edited. Any other owner
    // gets the preview centred over it.
    void setOwner(QWidget* owner);

    // Sizes the client area to the movie, shows the window (restored when minimised, placed for its owner
    // when it was hidden) in front, and plays the movie from its start on the background colour RRGGBB.
    void showMovie(const QString& path, int width, int height, const QString& background);

    TMoviePlayer* player() const { return ShockwaveFlashExPlayer; }

    // Where a window of frame size `size` goes beside `owner` on `screen`: right of it, else left, else
    // below, else above; where none has room, over the owner's lower left corner at the screen's edge.
    static QPoint besidePosition(const QRect& owner, const QSize& size, const QRect& screen);

private:
    void place(const QSize& client);

    TMoviePlayer* ShockwaveFlashExPlayer = nullptr;
};
