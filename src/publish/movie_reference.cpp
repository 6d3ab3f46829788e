/*
 * Builds the address the HTML embedding code loads. It is either the published movie's file name
 * as a URL path, or the external preloader's query carrying that name, the preloader's two colours
 * and the movie size.
 */
#include "publish/movie_reference.h"

#include "publish/web_address.h"
#include "styles/preloader_colors.h"

#include <optional>

namespace {

QString colorOrBlack(const std::optional<TColor>& color)
{
    // An unset colour falls back to the value 0 before formatting, so the query always has a
    // colour for each of the two parameters.
    return ColorToHexText(color.value_or(0));
}

QString movieFileName(const TProjectSnapshot& snapshot)
{
    return snapshot.PublishOptions.OutputName + QStringLiteral(".swf");
}

} // namespace

QString PlainMovieReference(const TProjectSnapshot& snapshot)
{
    return UrlPathOf(movieFileName(snapshot));
}

QString PreloaderMovieReference(const TProjectSnapshot& snapshot)
{
    const TMovieOptions& movie = snapshot.MovieOptions;
    TPreloaderColors colors;
    // Without a preloader, colours keeps the state TPreloaderColors starts in, and each colour
    // still goes through colorOrBlack.
    if (movie.Preloader)
        colors = ReadPreloaderColors(*movie.Preloader);
    return QStringLiteral("preloader.swf?swffile=") + UrlQueryValueOf(movieFileName(snapshot)) +
           QStringLiteral("&bgcolor=") + colorOrBlack(colors.BgColor) +
           QStringLiteral("&color=") + colorOrBlack(colors.Color) +
           QStringLiteral("&width=") + QString::number(movie.Width) +
           QStringLiteral("&height=") + QString::number(movie.Height);
}
