/*
 * Adds exported assets to a movie under construction. Each picture or video is wrapped in a sprite
 * of its own, placed at depth 1 and exported under the given name, so movie code can attach it by
 * that name. A picture goes in as JPEG data, with an alpha plane when it has one, and is drawn as
 * a rectangle filled with that bitmap. A video is placed to play once with sound, and its sprite
 * stops on its last frame.
 */
#include "publish/movie_assets.h"

#include "movie/flash_image.h"
#include "movie/flash_place_video.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"
#include "movie/flash_video.h"
#include "movie/flv_data.h"
#include "imaging/picture_io.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Each asset sprite holds exactly one object, so one depth is enough.
constexpr std::uint16_t kAssetDepth = 1;

void exportSprite(TFlashMovie& movie, TFlashVisualObject& content, const QString& assetName)
{
    TFlashSprite* sprite = movie.AddSprite(nullptr);
    sprite->PlaceObject(&content, kAssetDepth);
    movie.ExportAssets(assetName.toStdString(), sprite->CharacterId());
}

} // namespace

void AddPictureAsset(TFlashMovie& movie, const QString& pictureFile, const QString& assetName, int jpegQuality)
{
    const vips::VImage picture = LoadPicture(pictureFile);
    const int width = picture.width();
    const int height = picture.height();
    // The image's sizes are stored as 16-bit values. A picture 70000 pixels wide throws here
    // instead of being truncated.
    if (width > std::numeric_limits<std::uint16_t>::max() || height > std::numeric_limits<std::uint16_t>::max())
        throw EPictureError("The picture " + pictureFile.toStdString() + " is too large to embed");

    TFlashImage* image = movie.AddImage();
    image->LoadDataFromBytes(EncodeJpeg(picture, jpegQuality), true, static_cast<std::uint16_t>(width),
                             static_cast<std::uint16_t>(height));
    // An empty plane means the picture is opaque, and no alpha is stored.
    if (std::vector<std::uint8_t> alpha = AlphaPlane(picture); !alpha.empty()) {
        image->SetHasAlpha(true);
        image->LoadAlphaFromPlane(std::move(alpha));
    }
    TFlashShape* shape = movie.AddRectangle(0, 0, width, height);
    // The rectangle has the bitmap's own size, so the fitted fill draws the bitmap at 1:1.
    shape->AddBitmapFill(*image, TFlashShape::bfFitShape, 1.0f, 1.0f);
    exportSprite(movie, *shape, assetName);
}

void AddVideoAsset(TFlashMovie& movie, const QString& flvFile, const QString& assetName)
{
    TFlashVideo* video = movie.AddVideo(flvFile.toStdString());
    TFlashSprite* sprite = movie.AddSprite(nullptr);
    TFlashPlaceVideo* placement = sprite->PlaceVideo(video, kAssetDepth);
    placement->EnableSound(true);
    placement->SetLoop(false);
    placement->SetStartFrame(0);
    // As many frames as the video (a count of 0 shows one frame). A file without frames must not wrap
    // round to 65 535 frames.
    const std::size_t frames = video->Data().FrameCount();
    // For example, 120 frames give 119 and 0 frames give 0. A very long file is limited to 65534,
    // so the later cast cannot wrap.
    const std::size_t before = frames > 0 ? std::min<std::size_t>(frames - 1, std::numeric_limits<std::uint16_t>::max() - 1) : 0;
    sprite->ShowFrame(static_cast<std::uint16_t>(before));
    // The stop action and the one frame after it make the sprite halt after the video's frames
    // instead of looping.
    sprite->FrameActions().Stop();
    sprite->ShowFrame(1);
    movie.ExportAssets(assetName.toStdString(), sprite->CharacterId());
}
