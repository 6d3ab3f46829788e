// The two XML documents a style movie reads: the gallery (albums, slides and their media, effects, texts
// and links) and the movie parameters (size, frame rate, playback switches).
#pragma once

#include "base/sinks.h"
#include "project/option_records.h"
#include "project/snapshot.h"
#include "publish/media_names.h"

#include <QString>

// Gallery mode: writes OutputFolder + OutputName + ".xml" (indented by two spaces) and returns an empty
// text. Slideshow mode: writes nothing and returns the document as one line. Failures go to errors as
// "Error: " + message and give an empty text; an existing file is replaced only by a complete new one.
QString GenerateGalleryXML(const TProjectSnapshot& snapshot, TErrorSink& errors);
// The same with the media names of a run, leaving out the slides it left out.
QString GenerateGalleryXML(const TProjectSnapshot& snapshot, const TMediaNames& names, TErrorSink& errors);

// The single <movie .../> element for the movie options; failures as above.
QString GenerateMovieParamXML(const TMovieOptions& movieOptions, TErrorSink& errors);
