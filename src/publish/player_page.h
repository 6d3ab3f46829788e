// The small web page that plays a preview movie in Ruffle inside the program's web view.
#pragma once

#include <QSize>
#include <QString>

// The page: ruffleScript is the address of ruffle.js, movieUrl the movie's (empty: no movie, only the
// background), background six hexadecimal digits RRGGBB, movieSize the movie's size when known. The
// movie plays unscaled at its own size, centred, with scroll bars when the view is smaller; it starts by
// itself and loops as Ruffle does; relative addresses in the movie (its XML, its pictures) are taken from
// the movie's own folder address; the page and the player are background coloured. Addresses are put
// into the script as JSON strings.
//
// What the program asks of the page once it is loaded, through its script:
//   lvShow(movieUrl, "RRGGBB", width, height)  plays another movie in the same player (no page load);
//   lvSetPlaying(true|false)                   resumes or suspends the movie.
// The page's title tells how far it is: "loading", then "playing N" once the Nth movie shows its first
// frame.
QString PlayerPageHtml(const QString& ruffleScript, const QString& movieUrl, const QString& background,
                       const QSize& movieSize = QSize());

// The script that has a loaded page play another movie (lvShow above).
QString PlayerShowScript(const QString& movieUrl, const QString& background, const QSize& movieSize = QSize());

// Whether text is six hexadecimal digits.
bool IsPlayerBackground(const QString& text);
