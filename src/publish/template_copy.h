// Copies a style or preloader template movie tag by tag into a new in-memory movie, with a script of ours
// that runs just before the template's own first frame script, so the template finds its variables set.
#pragma once

#include "movie/action_script.h"
#include "movie/flash_movie.h"
#include "swf/stream.h"

#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

// The name of a template in a program data folder (style/, preloader/, preloaderext/): the last part of
// the name, so that a project file cannot lead out of the folder with separators; empty for an empty
// name, "." or "..".
QString TemplateFileName(const QString& templateName);

// A template file that is there but is not a SWF movie.
class ETemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the template with every tag and action decoded and returns a movie with the template's frame
// rectangle (twips), frame rate and version, uncompressed, whose object list holds copies of the template's
// tags in file order. The injected script goes in as a DoAction of its own just before the first DoAction
// tag; a template without one gets no script. The movie's body is already built (MakeStream).
// A missing or unreadable file throws EStreamError naming it; a file that is not SWF throws ETemplateError.
std::unique_ptr<TFlashMovie> CopyTemplateMovie(const QString& fileName, std::unique_ptr<TFlashActionScript> injected);

// Appends `name = value` to an injected script, the value as a UTF-8 string (even one that reads like
// null or undefined); a value longer than one push record holds is joined from pieces in the movie.
void SetStringVariable(TFlashActionScript& script, const std::string& name, const QString& value);

// The whole movie file (header and built body) in memory, positioned at its start: the form in which a
// template copy is imported into the published movie.
std::unique_ptr<TMemoryStream> SaveMovieToMemory(TFlashMovie& movie);
