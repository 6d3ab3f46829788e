/*
 * Builds the style movie by copying the style template with an injected script. The script's
 * variables carry the movie parameters, the style's parameter values and, in slideshow mode, the
 * gallery XML. A separate function adds the style's fonts to a movie. The two BuildStyleMovie
 * overloads differ only in where the media names come from.
 */
#include "publish/style_movie.h"

#include "base/paths.h"
#include "movie/flash_font.h"
#include "publish/gallery_xml.h"
#include "publish/template_copy.h"
#include "styles/param_defs.h"
#include "styles/params_value.h"
#include "swf/swf_error.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kDefaultFontSize = 8;

std::unique_ptr<TFlashActionScript> styleVariablesScript(const TProjectSnapshot& snapshot, const TMediaNames& names,
                                                         TErrorSink& errors)
{
    const TMovieOptions& options = snapshot.MovieOptions;
    auto script = std::make_unique<TFlashActionScript>();
    SetStringVariable(*script, "globalMovieParamXML", GenerateMovieParamXML(options, errors));
    // Without a style, the text of an empty parameter set is used.
    SetStringVariable(*script, "ParamsValue",
                      options.Style ? ParamsValueText(*options.Style) : ParamsValueText(TParamsDefine{}));
    const bool slideshow = snapshot.PublishOptions.IsSlideshow();
    // Pushes the name and then the slideshow flag, so SetVariable sets globalInnerXML to true in
    // slideshow mode and false otherwise.
    script->Push({std::string("globalInnerXML"), slideshow});
    script->SetVariable();
    if (slideshow)
        SetStringVariable(*script, "globalXMLListString", GenerateGalleryXML(snapshot, names, errors));
    return script;
}

// The value of the first parameter with the name, read as a whole number; 8 when there is none.
int fontSize(const TParamsDefine& style, const QString& sizeParameter)
{
    const auto found = std::find_if(style.Params.begin(), style.Params.end(), [&](const TParamDef& param) {
        return param.Name.compare(sizeParameter, Qt::CaseInsensitive) == 0;
    });
    if (found == style.Params.end())
        return kDefaultFontSize;
    bool ok = false;
    const int size = found->Value.toInt(&ok);
    if (!ok)
        throw EParamValueError("'" + found->Value.toStdString() + "' is not a valid integer value");
    return size;
}

} // namespace

QString StyleTemplateFile(const TMovieOptions& options, const QString& programFolder)
{
    const QString name = TemplateFileName(options.StyleName);
    if (name.isEmpty())
        return QString();
    // The program folder gives the same path with or without its trailing slash.
    return withTrailingSlash(programFolder) + QStringLiteral("style/") + name;
}

std::unique_ptr<TFlashMovie> BuildStyleMovie(const TProjectSnapshot& snapshot, const QString& programFolder,
                                             TErrorSink& errors)
{
    // The media names are built from the snapshot itself.
    return BuildStyleMovie(snapshot, TMediaNames(snapshot), programFolder, errors);
}

std::unique_ptr<TFlashMovie> BuildStyleMovie(const TProjectSnapshot& snapshot, const TMediaNames& names,
                                             const QString& programFolder, TErrorSink& errors)
{
    const QString fileName = StyleTemplateFile(snapshot.MovieOptions, programFolder);
    if (fileName.isEmpty())
        throw EStreamError("No style template file for the style name \"" +
                           snapshot.MovieOptions.StyleName.toStdString() + "\"");
    // The script is an argument of CopyTemplateMovie, so it is built, and its XML errors reported,
    // before the template file is opened.
    return CopyTemplateMovie(fileName, styleVariablesScript(snapshot, names, errors));
}

void AddStyleFonts(TFlashMovie& movie, const TParamsDefine& style)
{
    for (const TParamDef& param : style.Params) {
        if (!IsParamType(param, u"font"))
            continue;
        // The size must fit in 16 bits: -3 becomes 0 and 70000 becomes 65535.
        const int size = std::clamp<int>(fontSize(style, param.FontSize), 0, std::numeric_limits<std::uint16_t>::max());
        TFlashFont* font =
            movie.AddFontByName(param.Value.toStdString(), false, false, static_cast<std::uint16_t>(size), false);
        font->AddCharsW(param.EmbedChars.toStdU16String());
        font->SetHasLayout(true);
        // The font is exported under the parameter's name, not the font's name.
        movie.ExportAssets(param.Name.toStdString(), font->CharacterId());
    }
}
