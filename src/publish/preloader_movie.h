// The internal preloader: a copy of the chosen preloader template that is told its parameter values.
#pragma once

#include "movie/flash_movie.h"
#include "project/option_records.h"

#include <QString>

#include <memory>

// programFolder + "preloader/" + the preloader's file name (see TemplateFileName); empty when the name
// cannot name a file there.
QString PreloaderTemplateFile(const TMovieOptions& options, const QString& programFolder);

// The preloader template copied with a script that sets ParamsValue to the preloader's values text before
// the template's first frame script runs. A missing template throws EStreamError naming the file (also for
// a name that cannot name a file), a file that is not SWF ETemplateError.
std::unique_ptr<TFlashMovie> BuildPreloaderMovie(const TMovieOptions& options, const QString& programFolder);
