/*
 * Builds the published SWF on one TFlashMovie. The constructor sets size, rate and version, and
 * each Add method writes its frame's content and calls ShowFrame. Finish ends the last frame and
 * builds the body, and Save writes the file. Every main-timeline placement takes its depth from
 * nextDepth, so depths rise 1, 2, 3 in call order, which lets AddPreloaderFrame remove its two
 * objects by depth. The preloader and style template copies enter the movie as sprites, saved to
 * memory first.
 */
#include "publish/published_movie.h"

#include "base/colors.h"
#include "base/file_ops.h"
#include "movie/external_movie.h"
#include "movie/flash_place_object.h"
#include "movie/flash_shape.h"
#include "movie/flash_sound.h"
#include "movie/flash_sprite.h"
#include "publish/preloader_movie.h"
#include "publish/template_copy.h"
#include "styles/param_defs.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace {

// Indexed by TMovieOptions::VersionIndex: 0 gives version 6, 1 gives 7 and 2 gives 8.
constexpr std::uint8_t kVersionByIndex[] = {6, 7, 8};
// Or-ed into a colour to set its alpha byte to fully opaque.
constexpr TPackedColor kOpaque = 0xFF000000;

// The rectangle colour behind the preloader: its first "Bg.BgColor" parameter, black without one.
TColor preloaderBackground(const TMovieOptions& options)
{
    if (options.Preloader) {
        for (const TParamDef& param : options.Preloader->Params) {
            if (param.Name.compare(QStringLiteral("Bg.BgColor"), Qt::CaseInsensitive) == 0)
                return HexTextToColor(param.Value);
        }
    }
    // Without a preloader or a matching parameter the colour is 0, which kOpaque turns into opaque
    // black.
    return 0;
}

TFlashExternalMovie* importAsSprite(TFlashMovie& movie, TFlashMovie& copy)
{
    // The copy is serialised whole and read back as an external movie, which becomes a sprite of
    // the main movie.
    const std::unique_ptr<TMemoryStream> stream = SaveMovieToMemory(copy);
    return movie.AddExternalMovieFromStream(*stream, emSprite, true);
}

// Where a template of the given size goes along one axis of the movie: centred when the movie is larger,
// squeezed to the movie's size otherwise.
struct TAxisFit {
    double Offset = 0;
    float Scale = 1.0f;
};

TAxisFit fitAxis(int movieSize, double templateSize)
{
    // Example: a movie 400 wide with a template 300 wide gives offset 50 and scale 1. A movie 300
    // wide with a template 400 wide gives offset 0 and scale 0.75. Equal sizes take the second
    // branch and give scale 1.
    if (movieSize > templateSize)
        return {(movieSize - templateSize) / 2, 1.0f};
    return {0, static_cast<float>(movieSize / templateSize)};
}

} // namespace

TPublishedMovie::TPublishedMovie(const TMovieOptions& options) : width_(options.Width), height_(options.Height)
{
    // The rectangle is in twips, 20 per pixel, so 640 by 480 pixels becomes 12800 by 9600.
    movie_ = std::make_unique<TFlashMovie>(0, 0, width_ * 20, height_ * 20, static_cast<float>(options.FrameRate));
    // An index outside 0..2 leaves the version unset here.
    if (options.VersionIndex >= 0 && options.VersionIndex < 3)
        movie_->SetVersion(kVersionByIndex[options.VersionIndex]);
    movie_->SetSystemCoord(true);
    movie_->SetCompressed(true);
}

void TPublishedMovie::AddPreloaderFrame(const TMovieOptions& options, const QString& programFolder)
{
    const TColor background = preloaderBackground(options);
    TFlashShape* rectangle = movie_->AddRectangle(0, 0, width_, height_);
    rectangle->AddSolidFill(background | kOpaque);
    const std::uint16_t firstDepth = nextDepth();
    movie_->PlaceObject(rectangle, firstDepth);

    const std::unique_ptr<TFlashMovie> preloader = BuildPreloaderMovie(options, programFolder);
    const TRect& rect = preloader->MovieRectTwips();
    TFlashExternalMovie* imported = importAsSprite(*movie_, *preloader);
    // The template's size is turned back from twips into pixels.
    const TAxisFit x = fitAxis(width_, (rect.Right - rect.Left) / 20.0);
    const TAxisFit y = fitAxis(height_, (rect.Bottom - rect.Top) / 20.0);
    TFlashPlaceObject* placement = movie_->PlaceObject(imported->Sprite(), nextDepth());
    // Offsets are cut to whole pixels, so 50.5 becomes 50.
    placement->SetTranslate(static_cast<std::int32_t>(std::trunc(x.Offset)), static_cast<std::int32_t>(std::trunc(y.Offset)));
    placement->SetScale(x.Scale, y.Scale);
    movie_->ShowFrame(1);

    // ShowFrame has already closed the frame, so both removals land in the next frame. The sprite
    // got firstDepth + 1 because the two nextDepth calls in this method follow each other.
    movie_->RemoveObject(firstDepth);
    movie_->RemoveObject(static_cast<std::uint16_t>(firstDepth + 1));
}

void TPublishedMovie::AddEmbeddedMusic(const QString& musicFile)
{
    TFlashSound* sound = movie_->AddSound(QFile::encodeName(musicFile).toStdString());
    movie_->ExportAssets("moviesound", sound->CharacterId());
}

void TPublishedMovie::AddBackgroundClip(const TMovieOptions& options)
{
    TFlashShape* rectangle = movie_->AddRectangle(0, 0, width_, height_);
    // Any mode other than 1 leaves the rectangle unfilled, so the clip keeps the movie's size but
    // shows nothing.
    if (options.BackgroundMode == 1)
        rectangle->AddSolidFill(options.BackgroundColor | kOpaque);
    TFlashSprite* clip = movie_->AddSprite(nullptr);
    // Depth 0 here is inside the clip's own timeline and is not taken from the main timeline's
    // counter.
    clip->PlaceObject(rectangle, 0);
    movie_->PlaceObject(clip, nextDepth())->SetName("movieBgColorMC");
    movie_->ShowFrame(1);
}

void TPublishedMovie::AddStyle(TFlashMovie& styleCopy)
{
    TFlashExternalMovie* imported = importAsSprite(*movie_, styleCopy);
    movie_->PlaceObject(imported->Sprite(), nextDepth());
}

void TPublishedMovie::Finish()
{
    // The stop keeps the player on this frame instead of looping back to frame 1.
    movie_->FrameActions().Stop();
    movie_->ShowFrame(1);
    movie_->MakeStream();
}

void TPublishedMovie::Save(const QString& fileName)
{
    // A failed run never leaves half a movie where the last good one was.
    TReplacingFile file(fileName);
    // The movie goes to the temporary path first; if SaveToFile throws, Commit is never reached.
    movie_->SaveToFile(QFile::encodeName(file.TempPath()).toStdString());
    file.Commit();
}
