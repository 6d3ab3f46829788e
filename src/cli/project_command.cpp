// lumivale-cli project: reads a project file as the program would and prints what it holds.
#include "cli/commands.h"

#include "app/folders.h"
#include "app/sinks.h"
#include "project/project_file_reader.h"
#include "project/snapshot.h"
#include "styles/catalogue.h"

#include <QFileInfo>

#include <cstdio>

namespace {

const char* onOff(bool value) { return value ? "on" : "off"; }

void printSummary(const QString& file, const TProject& project)
{
    const TMovieOptions& movie = project.movie;
    int slides = 0;
    for (const TAlbum& album : project.albums()) slides += album.SlideCount();
    const int albums = project.albumCount();
    std::printf("%s: %d album%s, %d slide%s\n", qUtf8Printable(file), albums, albums == 1 ? "" : "s", slides,
                slides == 1 ? "" : "s");
    std::printf("movie: %d x %d px, %d fps, SWF version %d, music %s%s%s\n", movie.Width, movie.Height,
                movie.FrameRate, 6 + movie.VersionIndex, onOff(movie.SoundEnabled),
                movie.SoundFile.isEmpty() ? "" : " ", qUtf8Printable(movie.SoundFile));
    std::printf("style: %s (%d parameters)\n", qUtf8Printable(movie.StyleName),
                movie.Style ? movie.Style->ParamCount() : 0);
    std::printf("preloader: %s %s\n", qUtf8Printable(movie.PreloaderName), onOff(movie.PreloaderEnabled));
    std::printf("publish: %s into %s\n", project.publish.Slideshow ? "slideshow" : "gallery",
                qUtf8Printable(project.publish.OutputFolder));
    for (const TAlbum& album : project.albums()) {
        std::printf("album \"%s\": %d slides\n", qUtf8Printable(album.Name), album.SlideCount());
        for (const TSlide& slide : album.Slides) std::printf("  %s\n", qUtf8Printable(slide.File));
    }
}

int runProject(const QStringList& args)
{
    if (args.size() != 1) {
        std::fputs("usage: lumivale-cli project FILE.sgm\n", stderr);
        return kExitUsage;
    }
    const QString file = args.at(0);
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "lumivale-cli project: \"%s\": no such project file\n", qUtf8Printable(file));
        return kExitFailed;
    }
    const QString programFolder = GetProgramFolder();
    TCollectingSink errors;
    TCatalogue styles = LoadCatalogue(programFolder, kStyleFolder, &errors);
    TCatalogue preloaders = LoadCatalogue(programFolder, kPreloaderFolder, &errors);
    TProject project(GetWorkFolder());
    if (!styles.empty()) {
        project.movie.StyleName = styles.front().Name;
        project.movie.Style = styles.front().Params.get();
    }
    if (!preloaders.empty()) {
        project.movie.PreloaderName = preloaders.front().Name;
        project.movie.Preloader = preloaders.front().Params.get();
    }
    const TLoadOutcome outcome = LoadProject(file, project, styles, preloaders, programFolder, errors);
    for (const QString& error : errors.errors) std::fprintf(stderr, "lumivale-cli project: %s\n", qUtf8Printable(error));
    if (outcome != TLoadOutcome::Loaded) return kExitFailed;
    printSummary(file, project);
    return kExitOk;
}

const TCliCommandRegistration project{
    {"project", "FILE.sgm", "read a project file and print its albums, slides, style and preloader", runProject}};

} // namespace
