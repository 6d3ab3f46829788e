// libFuzzer target for the project reader and the publish path: the input is the text of a project file
// whose media were saved beside it. It is loaded with the style and preloader catalogues of a scratch
// program folder, published into a scratch output folder in both modes, and saved again. The scratch
// folder holds tiny media made once at start-up with the tests' media helpers, which a project names by
// relative paths: a.jpg (16 x 12), b.png (with transparency), c.swf (a one-frame movie), d.wav (a tenth of
// a second of silence), e.flv (one Sorenson H.263 frame) and text.jpg (not a picture). The converter is
// kept out of reach (PATH is emptied), so a video slide gives the missing-converter message instead of
// running ffmpeg. Build by hand from the repository root:
//
//   mkdir -p build-fuzz && clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined \
//     -fno-sanitize-recover=undefined -fPIC -Isrc -Itests fuzz/publish_fuzz.cpp \
//     src/swf/*.cpp src/movie/*.cpp src/base/*.cpp src/imaging/*.cpp src/project/*.cpp src/styles/*.cpp \
//     src/publish/*.cpp $(pkg-config --cflags --libs Qt6Core vips-cpp freetype2 fontconfig zlib) \
//     -o build-fuzz/publish_fuzz
//
// and run it on the seeds, for example:
//   build-fuzz/publish_fuzz -max_len=8192 -timeout=30 -rss_limit_mb=3072 -max_total_time=600 \
//     WORK_DIR fuzz/seeds/publish
// Inputs that fail it are kept as cases of the project reading and publishing tests (a first run of ten
// minutes, 93 000 inputs from these seeds, and one of two minutes, 33 000, found none).
#include "base/sinks.h"
#include "imaging/picture_io.h"
#include "movie/action_script.h"
#include "project/project.h"
#include "project/project_file_reader.h"
#include "project/project_file_save.h"
#include "project/snapshot.h"
#include "publish/publish_context.h"
#include "publish/publish_run.h"
#include "styles/catalogue.h"
#include "swf/action_tags.h"
#include "swf/based_stream.h"
#include "swf/bits_engine.h"
#include "swf/control_tags.h"

#include "core/prepare_test_util.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// A movie of one frame whose script declares one parameter, as a style or preloader template does.
void writeTemplate(const QString& path)
{
    TBasedSWFStream movie(0, 0, 200, 100, 12.0f, true);
    movie.SetVersion(8);
    TBitsEngine be(movie.BodyStream());
    TFlashActionScript script;
    script.ConstantPool({"<ParamsDefine><Param name=\"Title.Size\" type=\"integer\" default=\"12\"/></ParamsDefine>"});
    script.Stop();
    script.WriteToStream(be);
    TSWFShowFrame().WriteToStream(be);
    TSWFEnd().WriteToStream(be);
    movie.SetFramesCount(1);
    movie.SaveToFile(QFile::encodeName(path).toStdString());
}

// The scratch program folder, media and output, made once.
struct TScratch {
    QTemporaryDir root;
    QString Program() const { return root.path() + QStringLiteral("/program/"); }
    QString Work() const { return root.path() + QStringLiteral("/work/"); }
    QString Project() const { return root.path() + QStringLiteral("/project/"); }
    QString Output() const { return root.path() + QStringLiteral("/out/"); }

    TScratch()
    {
        qputenv("PATH", "");
        for (const QString& folder : {Program() + "style", Program() + "preloader", Program() + "engine",
                                      Work() + "temp", Project(), Output()})
            QDir().mkpath(folder);
        writeTemplate(Program() + "style/Test");
        writeTemplate(Program() + "preloader/Bar");
        preparetest::MakePicture(Program() + "engine/pv_swf.jpg", 16, 12);
        preparetest::MakePicture(Program() + "engine/pv_flv.jpg", 16, 12);
        preparetest::MakePicture(Project() + "a.jpg", 16, 12);
        EnsureVipsStarted();
        const vips::VImage grey = vips::VImage::black(16, 12, vips::VImage::option()->set("bands", 3)) + 128;
        SavePicture(grey.bandjoin(vips::VImage::black(16, 12) + 100)
                        .cast(VIPS_FORMAT_UCHAR)
                        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
                    Project() + "b.png");
        writeTemplate(Project() + "c.swf");
        preparetest::MakeSilentWav(Project() + "d.wav");
        writeFile(Project() + "e.flv", preparetest::OneFrameFlv());
        writeFile(Project() + "text.jpg", "not a picture");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TScratch scratch;
    const QString projectFile = scratch.Project() + QStringLiteral("show.sgm");
    writeFile(projectFile, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    TCollectingSink errors;
    TCatalogue styles = LoadCatalogue(scratch.Program(), kStyleFolder, &errors);
    TCatalogue preloaders = LoadCatalogue(scratch.Program(), kPreloaderFolder, &errors);
    TProject project(scratch.Work());
    project.movie.StyleName = styles.front().Name;
    project.movie.Style = styles.front().Params.get();
    project.movie.PreloaderName = preloaders.front().Name;
    project.movie.Preloader = preloaders.front().Params.get();
    if (LoadProject(projectFile, project, styles, preloaders, scratch.Program(), errors) != TLoadOutcome::Loaded)
        return 0;
    // Only the scratch folder is written.
    project.publish.OutputFolder = scratch.Output();
    project.publish.WebPlayer = false;
    for (const bool slideshow : {false, true}) {
        project.publish.Slideshow = slideshow;
        try {
            const TProjectSnapshot snapshot = BuildProjectSnapshot(project);
            CheckProjectHasSlides(snapshot);
            const TPublishContext context = MakePublishContext(scratch.Program(), scratch.Work(), errors);
            PublishMovie(snapshot, TPublishMode::Publish, context);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception&) {
            // A run may end with a clear exception (a value no movie can hold); it must never crash.
        }
    }
    SaveProject(project, scratch.Project() + QStringLiteral("again.sgm"), false, scratch.Program(), errors);
    return 0;
}
