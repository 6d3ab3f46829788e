// lumivale-cli asc: compiles an ActionScript file into the frame script of a new one-frame movie, or
// into the first frame script of an existing movie (--into).
#include "cli/commands.h"
#include "cli/movie_splice.h"

#include "ascript/class_path.h"
#include "ascript/codegen.h"
#include "ascript/parser.h"
#include "ascript/script_error.h"
#include "movie/action_script.h"
#include "movie/flash_movie.h"
#include "swf/based_stream.h"
#include "swf/bits_engine.h"
#include "swf/control_tags.h"
#include "swf/data_tags.h"
#include "swf/place_tags.h"
#include "swf/sprite_tags.h"
#include "swf/stream.h"
#include "swf/video_tags.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Filled by parseArguments; a default stands when its option is absent, and width and height are
// pixels that compileMovie multiplies by 20.
struct TAscOptions {
    std::string input;
    std::string output;
    // When set, runAsc takes the compileInto path, and the version comes from that file; frame
    // rate and size are then unused.
    std::string into;
    std::string videoDisplay;  // export name of a clip holding an empty video display named "video"
    // Limited to 5 through 8 by parseArguments; compileMovie compresses the output from 6 up.
    int version = 8;
    float frameRate = 24;
    int width = 550;
    int height = 400;
    std::vector<std::string> classPath;  // --cp, in order
    std::string mainClass;
    // With --werror, compile throws after code generation when any warning was reported, so no
    // output is written.
    bool warningsAreErrors = false;
};

// Failures of the command itself, such as an unopenable file or warnings under --werror; runAsc
// prints them after "lumivale-cli asc: " and returns kExitFailed.
class EAscError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the whole file as bytes; only a failed open throws, so an empty file gives an empty
// vector.
std::vector<std::uint8_t> readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw EAscError("cannot open \"" + name + "\"");
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A compiled script and the AS2 classes it defines.
struct TCompiledScript {
    std::unique_ptr<TFlashActionScript> actions;
    // Names of the top-level class declarations in program.body after the class path is loaded;
    // compileInto hands them to DropClassInitActions together with the original tags.
    std::set<std::string> classes;
};

// Under --into, version is the original movie's version rather than options.version, so code is
// generated for the file it goes into.
TCompiledScript compile(const TAscOptions& options, int version)
{
    const std::vector<std::uint8_t> bytes = readFile(options.input);
    const std::string text(bytes.begin(), bytes.end());
    ascript::CodegenOptions codegen;
    codegen.swfVersion = version;
    codegen.mainClass = options.mainClass;
    int warnings = 0;
    // Each warning is printed to stderr as file:line:column and counted; the count decides the
    // --werror failure after generation.
    codegen.warn = [&](const ascript::EScriptError& warning) {
        ++warnings;
        std::fprintf(stderr, "%s:%d:%d: warning: %s\n", warning.fileName().c_str(), warning.line(),
                     warning.column(), warning.message().c_str());
    };
    ascript::Program program = ascript::parseProgram(options.input, text, ascript::fileIncludeResolver());
    ascript::loadClassPath(program,
                           {options.classPath, ascript::fileSourceReader(), ascript::fileIncludeResolver()},
                           codegen.warn,
                           options.mainClass.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{options.mainClass});
    TCompiledScript compiled;
    // Classes are collected after loadClassPath, so any declarations it adds to program.body are
    // included too.
    for (const ascript::StmtPtr& s : program.body)
        if (const auto* cls = s->as<ascript::ClassDecl>())
            compiled.classes.insert(cls->name);
    compiled.actions = std::make_unique<TFlashActionScript>();
    ascript::generateCode(program, *compiled.actions, codegen);
    // The check follows generateCode, so warnings raised during generation count as well; the
    // throw reaches runAsc before anything is saved.
    if (warnings > 0 && options.warningsAreErrors)
        throw EAscError(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                        " and --werror: no movie written");
    return compiled;
}

// A movie written from header values and a body taken as they are.
class TRawMovie : public TBasedSWFStream {
public:
    // Sets the base-class header fields directly, so a split movie is written back with its own
    // version, compression, frame rectangle, raw frame-rate word and frame count.
    TRawMovie(std::uint8_t version, bool compressed, const TRect& twipsRect, std::uint16_t fpsWord,
              std::uint16_t frames)
    {
        version_ = version;
        compressed_ = compressed;
        movieRect_ = twipsRect;
        fps_ = fpsWord;
        framesCount_ = frames;
    }
};

// Returns the bytes the script writes into a memory stream, which compileInto splices in as the
// new first-frame script.
std::vector<std::uint8_t> doActionBytes(TFlashActionScript& script)
{
    TMemoryStream stream;
    TBitsEngine be(stream);
    script.WriteToStream(be);
    be.FlushLastByte(true);
    return stream.TakeBytes();
}

void compileInto(const TAscOptions& options)
{
    // Order matters: the file is split first because the compile needs the original's version, and
    // the compile's class set decides which class-init actions are dropped before the first frame
    // script is replaced.
    const std::vector<std::uint8_t> file = readFile(options.into);
    TSWFFileParts parts = SplitSWF(file, options.into);
    TCompiledScript script = compile(options, parts.version);
    std::vector<std::uint8_t> tags = ReplaceFirstFrameScript(
        DropClassInitActions(parts.tags, script.classes), doActionBytes(*script.actions), options.into);
    // The header is rebuilt from the split values and the spliced tags become the body, so
    // whatever the splice does not touch stays as it was in the original.
    TRawMovie movie(parts.version, parts.compressed, parts.rect, parts.fpsWord, parts.frames);
    movie.SetBodyStream(std::make_unique<TMemoryStream>(std::move(tags)));
    movie.SaveToFile(options.output);
}

// A script cannot create a video display: a movie that streams video attaches this clip, whose child
// "video" is an empty video stream of one frame (a stream of none makes players look for a frame 0).
void addVideoDisplay(TFlashMovie& movie, const std::string& exportName)
{
    // Takes two ids in a row, the video stream and then the sprite holding it, and moves the next
    // free id past both; for example, a next id of 3 gives video 3, sprite 4 and next 5.
    const std::uint16_t videoId = movie.NextCharacterId();
    const std::uint16_t spriteId = static_cast<std::uint16_t>(videoId + 1);
    movie.SetNextCharacterId(static_cast<std::uint16_t>(videoId + 2));

    auto video = std::make_unique<TSWFDefineVideoStream>();
    video->CharacterID = videoId;
    video->NumFrames = 1;
    video->Width = 320;
    video->Height = 240;
    video->VideoFlagsSmoothing = true;
    movie.Append(std::move(video));

    auto sprite = std::make_unique<TSWFDefineSprite>();
    sprite->SpriteID = spriteId;
    sprite->FrameCount = 1;
    // The sprite places the video at depth 1 under the instance name "video", the child name
    // described above.
    auto place = std::make_unique<TSWFPlaceObject2>();
    place->Depth = 1;
    place->SetCharacterID(videoId);
    place->SetName("video");
    sprite->AddTag(std::move(place));
    sprite->AddTag(std::make_unique<TSWFShowFrame>());
    sprite->AddTag(std::make_unique<TSWFEnd>());
    movie.Append(std::move(sprite));
    // The export refers to the sprite id appended just before it, under the name given to
    // --video-display.
    movie.ExportAssets(exportName, spriteId);
}

void compileMovie(const TAscOptions& options)
{
    TCompiledScript script = compile(options, options.version);
    // Pixel sizes become twips at 20 per pixel, so the 550 by 400 default gives an 11000 by 8000
    // frame starting at 0,0.
    TFlashMovie movie(0, 0, options.width * 20, options.height * 20, options.frameRate);
    movie.SetVersion(static_cast<std::uint8_t>(options.version));
    // Compression is only turned on from version 6 up, so a version 5 movie is written
    // uncompressed.
    movie.SetCompressed(options.version >= 6);
    if (!options.videoDisplay.empty())
        addVideoDisplay(movie, options.videoDisplay);
    // The display clip, when asked for, is appended before the frame is shown, so it is defined in
    // the movie's only frame.
    movie.FrameActions().Assign(*script.actions);
    movie.ShowFrame();
    movie.MakeStream();
    movie.SaveToFile(options.output);
}

// Serves both as the registration's arguments text and as the usage line printed when the input or
// -o is missing.
constexpr const char* kAscUsage =
    "INPUT.as -o OUT.swf [--swf-version N] [--frame-rate R] [--size WxH] [--video-display NAME] "
    "[--into ORIGINAL.swf] [--cp DIR]... [--main CLASS] [--werror]";

std::optional<TAscOptions> parseArguments(const QStringList& args)
{
    TAscOptions options;
    // Takes the next argument as the option's value and advances i past it; at the end of the list
    // it prints an error and the parse fails.
    auto value = [&](int& i) -> std::optional<QString> {
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "lumivale-cli asc: %s needs a value\n", qUtf8Printable(args[i]));
            return std::nullopt;
        }
        return args[++i];
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        bool ok = true;
        if (arg == QLatin1String("-o") || arg == QLatin1String("--into") || arg == QLatin1String("--swf-version") ||
            arg == QLatin1String("--frame-rate") || arg == QLatin1String("--size") ||
            arg == QLatin1String("--video-display") || arg == QLatin1String("--cp") ||
            arg == QLatin1String("--main")) {
            const std::optional<QString> v = value(i);
            if (!v)
                return std::nullopt;
            if (arg == QLatin1String("-o")) {
                options.output = v->toStdString();
            } else if (arg == QLatin1String("--into")) {
                options.into = v->toStdString();
            } else if (arg == QLatin1String("--cp")) {
                options.classPath.push_back(v->toStdString());
                // An empty folder is still pushed, but it fails the check, so parsing stops
                // anyway.
                ok = !v->isEmpty();
            } else if (arg == QLatin1String("--main")) {
                options.mainClass = v->toStdString();
                ok = !v->isEmpty();
            } else if (arg == QLatin1String("--video-display")) {
                options.videoDisplay = v->toStdString();
                ok = !options.videoDisplay.empty();
            } else if (arg == QLatin1String("--swf-version")) {
                options.version = v->toInt(&ok);
                // toInt clears ok on a non-number; the range check then limits the version to 5
                // through 8.
                ok = ok && options.version >= 5 && options.version <= 8;
            } else if (arg == QLatin1String("--frame-rate")) {
                options.frameRate = v->toFloat(&ok);
                // The rate must be above 0 and below 256: "29.97" passes, while "0" and "300"
                // fail.
                ok = ok && options.frameRate > 0 && options.frameRate < 256;
            } else {
                // WxH with a lowercase x: "640x480" gives two numbers, while "640X480" or
                // "640x480x2" leaves okW and okH false; each side must lie in 1 to 8191.
                const QStringList size = v->split(QLatin1Char('x'));
                bool okW = false;
                bool okH = false;
                if (size.size() == 2) {
                    options.width = size[0].toInt(&okW);
                    options.height = size[1].toInt(&okH);
                }
                ok = okW && okH && options.width > 0 && options.height > 0 && options.width <= 8191 &&
                     options.height <= 8191;
            }
            if (!ok) {
                std::fprintf(stderr, "lumivale-cli asc: bad value for %s: \"%s\"\n", qUtf8Printable(arg),
                             qUtf8Printable(*v));
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--werror")) {
            options.warningsAreErrors = true;
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            std::fprintf(stderr, "lumivale-cli asc: unknown option \"%s\"\n", qUtf8Printable(arg));
            return std::nullopt;
        } else if (options.input.empty()) {
            options.input = arg.toStdString();
        } else {
            std::fprintf(stderr, "lumivale-cli asc: more than one input file\n");
            return std::nullopt;
        }
    }
    // Both the input and -o are required; when either is missing the full usage line is printed.
    if (options.input.empty() || options.output.empty()) {
        std::fprintf(stderr, "usage: lumivale-cli asc %s\n", kAscUsage);
        return std::nullopt;
    }
    // compileInto never adds the display clip, so the pair is refused rather than silently
    // ignored.
    if (!options.videoDisplay.empty() && !options.into.empty()) {
        std::fprintf(stderr, "lumivale-cli asc: --video-display makes a new movie and cannot go with --into\n");
        return std::nullopt;
    }
    return options;
}

int runAsc(const QStringList& args)
{
    // Usage problems return kExitUsage before any file is read; failures after that return
    // kExitFailed.
    const std::optional<TAscOptions> options = parseArguments(args);
    if (!options)
        return kExitUsage;
    try {
        if (options->into.empty())
            compileMovie(*options);
        else
            compileInto(*options);
    } catch (const ascript::EScriptError& error) {
        // Script errors print their what() text alone, without the command prefix that other
        // failures get.
        std::fprintf(stderr, "%s\n", error.what());
        return kExitFailed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumivale-cli asc: %s\n", error.what());
        return kExitFailed;
    }
    return kExitOk;
}

// Registers the command while the program starts; runAsc receives the arguments that follow "asc".
const TCliCommandRegistration asc{
    {"asc", kAscUsage,
     "compile ActionScript into a one-frame movie (with a clip holding a video display \"video\" exported "
     "as NAME), or into the first frame script of ORIGINAL.swf; AS2 classes come from the --cp folders "
     "(a.b.C in DIR/a/b/C.as), --main CLASS calls CLASS.main(this) last, --werror fails on warnings",
     runAsc}};

}  // namespace
