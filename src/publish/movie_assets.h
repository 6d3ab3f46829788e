// The media of a slideshow embedded in the published movie as library symbols, each exported under the
// name the gallery XML gives it, so the style can attach them by name.
#pragma once

#include "movie/flash_movie.h"

#include <QString>

// A sprite holding the picture as a bitmap-filled rectangle of its own pixel size, the picture encoded as
// JPEG at the quality (with its transparency as an alpha plane when it has one). Throws EPictureError for
// a picture that cannot be read.
void AddPictureAsset(TFlashMovie& movie, const QString& pictureFile, const QString& assetName, int jpegQuality);

// A sprite that plays the FLV file with its sound as many frames as the video has and stops on the last.
// The file stays open until the movie is gone: its frames are read when the movie is written.
void AddVideoAsset(TFlashMovie& movie, const QString& flvFile, const QString& assetName);
