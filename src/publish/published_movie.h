// The movie a publish run writes, built frame by frame: the optional preloader frame, the background
// frame with the music and the background clip "movieBgColorMC", and the content frame with the embedded
// media, the style fonts and the style itself. One counter hands out the main timeline's depths.
#pragma once

#include "movie/flash_movie.h"
#include "project/option_records.h"

#include <QString>

#include <cstdint>
#include <memory>

class TPublishedMovie {
public:
    // The movie's size, frame rate and version (6, 7, 8 by VersionIndex) from the options, coordinates in
    // pixels, compressed.
    explicit TPublishedMovie(const TMovieOptions& options);

    TFlashMovie& Movie() { return *movie_; }

    // The preloader frame: a rectangle of the preloader's "Bg.BgColor" (black without one) under a copy of
    // the preloader template, centred, or squeezed along an axis where it is larger than the movie. The
    // next frame starts by removing both. A malformed colour throws EColorTextError.
    void AddPreloaderFrame(const TMovieOptions& options, const QString& programFolder);

    // The music file as an event sound exported as "moviesound".
    void AddEmbeddedMusic(const QString& musicFile);

    // Ends the background frame with the clip "movieBgColorMC": a rectangle of the movie's size filled
    // with the background colour in solid-colour mode, unfilled otherwise.
    void AddBackgroundClip(const TMovieOptions& options);

    // Imports the style copy as a sprite and places it at the next depth.
    void AddStyle(TFlashMovie& styleCopy);

    // The content frame's stop, the frame itself, and the movie's body.
    void Finish();

    // Writes the movie file, replacing an existing one only once the new one is complete.
    void Save(const QString& fileName);

private:
    std::uint16_t nextDepth() { return depth_++; }

    std::unique_ptr<TFlashMovie> movie_;
    std::uint16_t depth_ = 1;
    int width_ = 0;
    int height_ = 0;
};
