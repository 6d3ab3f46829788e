// lumivale-cli project: reads a project file as the program would and prints what it holds.
#include "cli/commands.h"

#include "cli/project_loading.h"

#include <cstdio>

namespace {

const char* onOff(bool value) { return value ? "on" : "off"; }

// The slides are summed over all albums before the first line. Each count gets a plural "s" unless
// it is exactly 1.
void printSummary(const QString& file, const TProject& project)
{
    const TMovieOptions& movie = project.movie;
    int slides = 0;
    for (const TAlbum& album : project.albums()) slides += album.SlideCount();
    const int albums = project.albumCount();
    std::printf("%s: %d album%s, %d slide%s\n", qUtf8Printable(file), albums, albums == 1 ? "" : "s", slides,
                slides == 1 ? "" : "s");
    // The SWF version is printed as 6 + VersionIndex, so index 0 shows version 6. The music file
    // is appended, after a space, only when one is set.
    std::printf("movie: %d x %d px, %d fps, SWF version %d, music %s%s%s\n", movie.Width, movie.Height,
                movie.FrameRate, 6 + movie.VersionIndex, onOff(movie.SoundEnabled),
                movie.SoundFile.isEmpty() ? "" : " ", qUtf8Printable(movie.SoundFile));
    // Shows 0 parameters when no style is set.
    std::printf("style: %s (%d parameters)\n", qUtf8Printable(movie.StyleName),
                movie.Style ? movie.Style->ParamCount() : 0);
    std::printf("preloader: %s %s\n", qUtf8Printable(movie.PreloaderName), onOff(movie.PreloaderEnabled));
    // The Slideshow flag picks between the two words, and the output folder is printed as stored.
    std::printf("publish: %s into %s\n", project.publish.Slideshow ? "slideshow" : "gallery",
                qUtf8Printable(project.publish.OutputFolder));
    for (const TAlbum& album : project.albums()) {
        std::printf("album \"%s\": %d slides\n", qUtf8Printable(album.Name), album.SlideCount());
        for (const TSlide& slide : album.Slides) std::printf("  %s\n", qUtf8Printable(slide.File));
    }
}

// Takes exactly one argument. On a null result the loader has already printed the reason, so only
// the exit code is returned here.
int runProject(const QStringList& args)
{
    if (args.size() != 1) {
        std::fputs("usage: lumivale-cli project FILE.sgm\n", stderr);
        return kExitUsage;
    }
    const QString file = args.at(0);
    const std::unique_ptr<TLoadedProject> loaded = LoadProjectForCommand(file, "project");
    if (!loaded) return kExitFailed;
    // Messages counted while reading do not change this command's exit code.
    printSummary(file, *loaded->Project);
    return kExitOk;
}

// Name, arguments, help line and run function, as main reads them.
const TCliCommandRegistration project{
    {"project", "FILE.sgm", "read a project file and print its albums, slides, style and preloader", runProject}};

} // namespace
