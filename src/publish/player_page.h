// The small web page that plays a preview movie in Ruffle inside the program's web view.
#pragma once

#include <QString>

// The page: ruffleScript is the address of ruffle.js, movieUrl the movie's (empty: no movie, only the
// background), background six hexadecimal digits RRGGBB. The movie plays unscaled at its own size in the
// top-left corner, starts by itself and loops as Ruffle does; relative addresses in the movie (its XML,
// its pictures) are taken from the movie's own folder address; the page and the player are background
// coloured. Addresses are put into the script as JSON strings.
QString PlayerPageHtml(const QString& ruffleScript, const QString& movieUrl, const QString& background);

// Whether text is six hexadecimal digits.
bool IsPlayerBackground(const QString& text);
