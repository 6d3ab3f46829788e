// The chosen style: its template copied with the variables through which it learns the project, and the
// fonts its font parameters ask for.
#pragma once

#include "movie/flash_movie.h"
#include "project/snapshot.h"
#include "publish/media_names.h"

#include <QString>

#include <memory>
#include <stdexcept>

class TErrorSink;

// programFolder + "style/" + the style's file name (see TemplateFileName); empty when the name cannot
// name a file there.
QString StyleTemplateFile(const TMovieOptions& options, const QString& programFolder);

// The style template copied with a script that sets globalMovieParamXML, ParamsValue and globalInnerXML,
// and in slideshow mode globalXMLListString (the gallery XML as one line), before the template's first
// frame script. XML failures go to errors and leave their text empty. A missing template throws
// EStreamError naming the file, a file that is not SWF ETemplateError.
std::unique_ptr<TFlashMovie> BuildStyleMovie(const TProjectSnapshot& snapshot, const QString& programFolder,
                                             TErrorSink& errors);
// The same with the media names of a run, whose left-out slides the gallery text leaves out.
std::unique_ptr<TFlashMovie> BuildStyleMovie(const TProjectSnapshot& snapshot, const TMediaNames& names,
                                             const QString& programFolder, TErrorSink& errors);

// A font size parameter whose value is not a whole number.
class EParamValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One embedded font for every "font" parameter of the style, in parameter order, with the glyphs of its
// embed characters and their layout, exported under the parameter's name. The size is the value of the
// first parameter named by the font's size field (any case), 8 when there is none.
void AddStyleFonts(TFlashMovie& movie, const TParamsDefine& style);
