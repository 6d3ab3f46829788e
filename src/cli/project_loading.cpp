#include "cli/project_loading.h"

#include "base/folders.h"
#include "base/sinks.h"
#include "project/project_file_reader.h"

#include <QFileInfo>

#include <cstdio>

namespace {

void selectFirst(const TCatalogue& catalogue, QString& name, const TParamsDefine*& params)
{
    if (catalogue.empty())
        return;
    name = catalogue.front().Name;
    params = catalogue.front().Params.get();
}

} // namespace

std::unique_ptr<TLoadedProject> LoadProjectForCommand(const QString& file, const char* command)
{
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "lumivale-cli %s: \"%s\": no such project file\n", command, qUtf8Printable(file));
        return nullptr;
    }
    const QString programFolder = GetProgramFolder();
    TCollectingSink errors;
    auto loaded = std::make_unique<TLoadedProject>();
    loaded->Styles = LoadCatalogue(programFolder, kStyleFolder, &errors);
    loaded->Preloaders = LoadCatalogue(programFolder, kPreloaderFolder, &errors);
    loaded->Project = std::make_unique<TProject>(GetWorkFolder());
    TMovieOptions& movie = loaded->Project->movie;
    selectFirst(loaded->Styles, movie.StyleName, movie.Style);
    selectFirst(loaded->Preloaders, movie.PreloaderName, movie.Preloader);
    const TLoadOutcome outcome =
        LoadProject(file, *loaded->Project, loaded->Styles, loaded->Preloaders, programFolder, errors);
    for (const QString& error : errors.errors)
        std::fprintf(stderr, "lumivale-cli %s: %s\n", command, qUtf8Printable(error));
    if (outcome != TLoadOutcome::Loaded)
        return nullptr;
    loaded->Messages = static_cast<int>(errors.errors.size());
    return loaded;
}
