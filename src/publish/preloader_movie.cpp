/*
 * Finds the chosen preloader's template SWF in the program folder and copies it with a script that
 * sets ParamsValue to the text of the preloader's parameters.
 */
#include "publish/preloader_movie.h"

#include "base/paths.h"
#include "publish/external_preloader.h"
#include "publish/template_copy.h"
#include "styles/params_value.h"
#include "swf/swf_error.h"

namespace {

std::unique_ptr<TFlashActionScript> paramsValueScript(const TMovieOptions& options)
{
    // Without a preloader, an empty parameter set is used, so ParamsValue is still set on every
    // path.
    const QString text = options.Preloader ? ParamsValueText(*options.Preloader) : ParamsValueText(TParamsDefine{});
    auto script = std::make_unique<TFlashActionScript>();
    SetStringVariable(*script, "ParamsValue", text);
    return script;
}

} // namespace

QString PreloaderTemplateFile(const TMovieOptions& options, const QString& programFolder)
{
    const QString name = TemplateFileName(options.PreloaderName);
    // An empty result means TemplateFileName gave no file name; BuildPreloaderMovie turns that
    // into an error.
    if (name.isEmpty())
        return QString();
    return withTrailingSlash(programFolder) + QStringLiteral("preloader/") + name;
}

std::unique_ptr<TFlashMovie> BuildPreloaderMovie(const TMovieOptions& options, const QString& programFolder)
{
    const QString fileName = PreloaderTemplateFile(options, programFolder);
    if (fileName.isEmpty())
        throw EStreamError("No preloader template file for the preloader name \"" +
                           options.PreloaderName.toStdString() + "\"");
    return CopyTemplateMovie(fileName, paramsValueScript(options));
}
