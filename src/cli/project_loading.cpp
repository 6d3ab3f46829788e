/*
 * Loads a project for a command-line tool. It checks that the path is a regular file, loads the
 * style and preloader catalogues from the program folder and preselects the first entry of each.
 * It then reads the file over that fresh project. Errors from all three loads go to one collecting
 * sink and are printed together after the read, each under the command's name. On success, their
 * count is kept in Messages.
 */
#include "cli/project_loading.h"

#include "base/folders.h"
#include "base/sinks.h"
#include "project/project_file_reader.h"

#include <QFile>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// An empty catalogue leaves both name and params untouched. params points into the catalogue's
// entry, so the catalogue must live as long as the project, which TLoadedProject ensures by
// holding both.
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
    // The system's reason, so a folder that may not be entered is not reported as a missing file.
    std::error_code error;
    const auto status = std::filesystem::status(QFile::encodeName(file).toStdString(), error);
    if (error || status.type() != std::filesystem::file_type::regular) {
        // A path counts as missing when its type is not_found or the error is ENOENT. Any other
        // error gives the system's message, and an existing non-regular path, such as a folder,
        // gives "not a file".
        const bool missing = status.type() == std::filesystem::file_type::not_found ||
                             error == std::errc::no_such_file_or_directory;
        const std::string reason = missing ? "no such project file" : error ? error.message() : "not a file";
        std::fprintf(stderr, "lumivale-cli %s: \"%s\": %s\n", command, qUtf8Printable(file), reason.c_str());
        return nullptr;
    }
    const QString programFolder = GetProgramFolder();
    TCollectingSink errors;
    auto loaded = std::make_unique<TLoadedProject>();
    loaded->Styles = LoadCatalogue(programFolder, kStyleFolder, &errors);
    loaded->Preloaders = LoadCatalogue(programFolder, kPreloaderFolder, &errors);
    loaded->Project = std::make_unique<TProject>(GetWorkFolder());
    TMovieOptions& movie = loaded->Project->movie;
    // The first entries are set before LoadProject runs, so the project it receives already has a
    // style and a preloader.
    selectFirst(loaded->Styles, movie.StyleName, movie.Style);
    selectFirst(loaded->Preloaders, movie.PreloaderName, movie.Preloader);
    const TLoadOutcome outcome =
        LoadProject(file, *loaded->Project, loaded->Styles, loaded->Preloaders, programFolder, errors);
    // The collected errors are printed even when the read fails.
    for (const QString& error : errors.errors)
        std::fprintf(stderr, "lumivale-cli %s: %s\n", command, qUtf8Printable(error));
    if (outcome != TLoadOutcome::Loaded)
        return nullptr;
    loaded->Messages = static_cast<int>(errors.errors.size());
    return loaded;
}
