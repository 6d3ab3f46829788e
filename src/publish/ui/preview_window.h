// The effect preview window: a stay-on-top window whose whole client area plays the preview movie.
#pragma once

#include <QString>
#include <QWidget>

class TLanguage;
class TMoviePlayer;

class TFormPreview : public QWidget {
    Q_OBJECT

public:
    explicit TFormPreview(const QString& programFolder, QWidget* owner = nullptr);

    void applyLanguage(const TLanguage& language);

    // Sizes the client area to the movie, shows the window (restored when minimised, centred on its owner
    // when it was hidden) in front, and plays the movie from its start on the background colour RRGGBB.
    void showMovie(const QString& path, int width, int height, const QString& background);

    TMoviePlayer* player() const { return ShockwaveFlashExPlayer; }

private:
    TMoviePlayer* ShockwaveFlashExPlayer = nullptr;
};
