// Turns albums and slides into the files a movie or a gallery needs: resized photos, thumbnails, copies of
// SWF and FLV files, converted videos and their preview pictures.
#pragma once

#include "project/snapshot.h"
#include "publish/media_names.h"
#include "publish/publish_context.h"
#include "publish/result_items.h"

#include <stdexcept>

// A media file that could not be copied.
class EPrepareError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The quality resized pictures are saved at: JpegQuality when that switch is on, else 100.
int OutputQuality(const TMovieOptions& movie);

// The progress message of a media file being made: "Creating NAME".
void ReportCreating(const TPublishContext& context, const QString& file);

// Writes the album's thumbnail "tn_<base>.jpg" into the media folder; nothing when the album picture does
// not exist. With a result, the thumbnail's name goes to its SubfolderFiles.
void PrepareAlbumImage(const TProjectSnapshot& snapshot, const TAlbum& album, TResultItems* result,
                       const TPublishContext& context);
// The same under the thumbnail name the run gave the album (TMediaNames).
void PrepareAlbumImage(const TProjectSnapshot& snapshot, const TAlbum& album, const QString& thumbnail,
                       TResultItems* result, const TPublishContext& context);

// Writes every file of one slide into the media folder, by the kind of its file; with a result, their
// names go to its SubfolderFiles. Picture and copy failures throw.
void PrepareSlideMedia(const TProjectSnapshot& snapshot, const TSlide& slide, TResultItems* result,
                       const TPublishContext& context);
// The same under the names the run gave the slide (TMediaNames).
void PrepareSlideMedia(const TProjectSnapshot& snapshot, const TSlide& slide, const TSlideMediaNames& names,
                       TResultItems* result, const TPublishContext& context);
