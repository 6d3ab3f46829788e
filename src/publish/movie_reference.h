// The address of the movie that the HTML embedding code loads: the published movie itself, or the external
// preloader with the movie's name, colours and size in its query.
#pragma once

#include "project/snapshot.h"

#include <QString>

// OutputName + ".swf", as a URL path (percent-encoded UTF-8).
QString PlainMovieReference(const TProjectSnapshot& snapshot);

// "preloader.swf?swffile=<movie>&bgcolor=<BG>&color=<FG>&width=<W>&height=<H>". The colours are the
// preloader's "Bg.BgColor" and "Bg.Color" as "0x" + RRGGBB in upper case, "0x000000" when the set has no
// readable one (the last readable parameter of a name wins). The movie's name is percent-encoded as a
// query value.
QString PreloaderMovieReference(const TProjectSnapshot& snapshot);
