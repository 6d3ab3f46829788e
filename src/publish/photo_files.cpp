/*
 * Writes a photo slide's picture and thumbnail. The picture's target comes from the slide's
 * pan-zoom settings or from the publish resize options. The photo is decoded once, at the largest
 * size either output needs. Both files are scaled from that decode, except when the slide has its
 * own preview file; the thumbnail is then scaled from that file instead.
 */
#include "publish/photo_files.h"

#include "imaging/picture_io.h"
#include "publish/image_scaling.h"
#include "publish/media_preparation.h"
#include "publish/video_conversion.h"

#include <algorithm>

namespace {

constexpr int kPhotoPanZoomEffect = 0;
// ImageZoom is in hundredths: a zoom of 150 on an 800-pixel-wide movie asks for 800 × 150 / 100 =
// 1200 pixels.
constexpr int kPhotoZoomDivisor = 100;

// The photo's own output by the publish options, the slide's effect and its scale choices.
TScaleTarget photoTarget(const TProjectSnapshot& snapshot, const TSlide& slide)
{
    const TMovieOptions& movie = snapshot.MovieOptions;
    const TPublishOptions& publish = snapshot.PublishOptions;
    const TScaleTarget unchanged{TScaleRule::Unchanged};
    if (slide.Effect == kPhotoPanZoomEffect) {
        // The picture must cover the movie at the editor's zoom.
        const int zoom = slide.PanZoom.ImageZoom;
        // A zoom that is not positive leaves the picture at its own size.
        if (zoom <= 0)
            return unchanged;
        // Widened to 64 bits so that the movie size times the zoom cannot overflow an int.
        return {TScaleRule::Fill, static_cast<std::int64_t>(movie.Width) * zoom,
                static_cast<std::int64_t>(movie.Height) * zoom, kPhotoZoomDivisor};
    }
    // Mode 0 or the no-resize switch keeps the original size. Mode 2 uses the given width and
    // height, and any other mode uses the movie's size.
    if (publish.NotResizeImages || publish.ImageResizeMode == 0)
        return unchanged;
    const bool givenSize = publish.ImageResizeMode == 2;
    return {ScaleRuleOf(slide.ImageScaleEnabled, slide.ImageScaleMode),
            givenSize ? publish.ImageResizeWidth : movie.Width, givenSize ? publish.ImageResizeHeight : movie.Height};
}

// A per-axis maximum, so the decode is wide enough for the wider output and tall enough for the
// taller one.
TPictureSize larger(TPictureSize a, TScaledSize b)
{
    return {std::max(a.Width, b.Width), std::max(a.Height, b.Height)};
}

} // namespace

void MakePhotoFiles(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names,
                    const QString& folder, const std::function<void(const QString&)>& begin)
{
    const int quality = OutputQuality(snapshot.MovieOptions);
    const TScaleTarget picture = photoTarget(snapshot, slide);
    const TScaleTarget thumbnail{ScaleRuleOf(slide.PreviewScaleEnabled, slide.PreviewScaleMode), kThumbnailWidth,
                                 kThumbnailHeight};
    const bool ownPreview = HasOwnPreview(slide);

    begin(names.Name);
    const TPictureFile photo(slide.File);
    const TPictureSize full = photo.Size();
    // Starting from an empty size, largest is the picture's own target when the thumbnail comes
    // from a separate file.
    TPictureSize largest = larger({}, picture.SizeFor(full));
    if (!ownPreview)
        largest = larger(largest, thumbnail.SizeFor(full));
    const vips::VImage decoded = photo.Decode(largest);
    // Both SaveScaled calls get full along with the reduced decode, so they can scale relative to
    // the photo's original size.
    SaveScaled(decoded, full, picture, folder + names.Name, quality);

    // begin is called before each file, so if the thumbnail throws the caller has already been
    // told that file was started.
    begin(names.Thumbnail());
    if (ownPreview)
        SaveScaledFromFile(slide.PreviewFile, thumbnail, folder + names.Thumbnail(), quality);
    else
        SaveScaled(decoded, full, thumbnail, folder + names.Thumbnail(), quality);
}
