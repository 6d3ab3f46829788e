#include "project/defaults.h"

#include "base/file_kind.h"
#include "base/paths.h"

namespace {

// numerator / denominator rounded to the nearest integer, a tie going to the even neighbour.
// Integer arithmetic keeps 35 * W / 100 exact, where a double would put some ties on the wrong side.
int roundHalfEven(long long numerator, long long denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long quotient = numerator / denominator;
    long long remainder = numerator % denominator;
    if (remainder < 0) {  // make the remainder non-negative, quotient the floor
        remainder += denominator;
        --quotient;
    }
    const long long twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return static_cast<int>(quotient);
}

} // namespace

TAlbum NewAlbum()
{
    return TAlbum{};
}

TSlide NewSlide(const QString& file, int width, int height)
{
    TSlide slide;
    slide.File = file;
    slide.ShortDescription = QStringLiteral("<font size=\"12\" face=\"Arial\" color=\"#FFFFFF\">") +
                             fileBaseName(file) + QStringLiteral("</font>");
    slide.PanZoom = DefaultPanZoomPath(width, height);
    const bool isSwf = ClassifyFile(file) == fkSWF;
    slide.Effect = isSwf ? -1 : 2;
    slide.Duration = isSwf ? 10 : 4;
    slide.ImageScaleMode = isSwf ? 2 : 1;
    return slide;
}

TPanZoomPath DefaultPanZoomPath(int width, int height)
{
    TPanZoomPoint first;
    first.X = roundHalfEven(35LL * width, 100);
    first.Y = roundHalfEven(35LL * height, 100);
    first.Scale = 150;
    TPanZoomPoint second;
    second.X = roundHalfEven(width, 2);
    second.Y = roundHalfEven(height, 2);
    second.Scale = 100;

    TPanZoomPath path;
    path.Points = {first, second};
    return path;
}

void CopyPanZoomPath(const TPanZoomPath& source, TPanZoomPath& destination)
{
    destination = source;
}
