// lumivale-cli asc: compiles an ActionScript file into the frame script of a new one-frame movie, or
// into the first frame script of an existing movie (--into).
#include "cli/commands.h"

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

constexpr std::uint16_t kTagEnd = 0;
constexpr std::uint16_t kTagShowFrame = 1;
constexpr std::uint16_t kTagDoAction = 12;
constexpr std::uint16_t kTagExportAssets = 56;
constexpr std::uint16_t kTagDoInitAction = 59;

struct TAscOptions {
    std::string input;
    std::string output;
    std::string into;
    std::string videoDisplay;  // export name of a clip holding an empty video display named "video"
    int version = 8;
    float frameRate = 24;
    int width = 550;
    int height = 400;
    std::vector<std::string> classPath;  // --cp, in order
    std::string mainClass;
    bool warningsAreErrors = false;
};

class EAscError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
    std::set<std::string> classes;
};

TCompiledScript compile(const TAscOptions& options, int version)
{
    const std::vector<std::uint8_t> bytes = readFile(options.input);
    const std::string text(bytes.begin(), bytes.end());
    ascript::CodegenOptions codegen;
    codegen.swfVersion = version;
    codegen.mainClass = options.mainClass;
    int warnings = 0;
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
    for (const ascript::StmtPtr& s : program.body)
        if (const auto* cls = s->as<ascript::ClassDecl>())
            compiled.classes.insert(cls->name);
    compiled.actions = std::make_unique<TFlashActionScript>();
    ascript::generateCode(program, *compiled.actions, codegen);
    if (warnings > 0 && options.warningsAreErrors)
        throw EAscError(std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
                        " and --werror: no movie written");
    return compiled;
}

// A movie written from header values and a body taken as they are.
class TRawMovie : public TBasedSWFStream {
public:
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

// The header of an SWF file and its uncompressed tag records.
struct TSWFFileParts {
    std::uint8_t version = 0;
    bool compressed = false;
    TRect rect;
    std::uint16_t fpsWord = 0;
    std::uint16_t frames = 0;
    std::vector<std::uint8_t> tags;
};

TSWFFileParts splitSWF(const std::vector<std::uint8_t>& file, const std::string& name)
{
    if (file.size() < 8 || (file[0] != 'F' && file[0] != 'C') || file[1] != 'W' || file[2] != 'S')
        throw EAscError("\"" + name + "\" is not an SWF file (or a compression it cannot read)");
    TSWFFileParts parts;
    parts.version = file[3];
    parts.compressed = file[0] == 'C';
    const std::uint32_t length = file[4] | file[5] << 8 | file[6] << 16 | std::uint32_t(file[7]) << 24;
    std::vector<std::uint8_t> rest;
    if (parts.compressed) {
        if (length < 8 || length > (1u << 30))
            throw EAscError("\"" + name + "\" has an impossible file length");
        rest.resize(length - 8);
        uLongf size = static_cast<uLongf>(rest.size());
        const int rc = uncompress(rest.data(), &size, file.data() + 8, static_cast<uLong>(file.size() - 8));
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw EAscError("\"" + name + "\" has a damaged compressed body");
        rest.resize(size);
    } else {
        rest.assign(file.begin() + 8, file.end());
    }
    TMemoryStream stream(rest);
    TBitsEngine be(stream);
    const std::size_t nbits = rest.empty() ? 0 : rest[0] >> 3;
    const std::size_t headerBytes = (5 + 4 * nbits + 7) / 8 + 4;
    if (rest.size() < headerBytes)
        throw EAscError("\"" + name + "\" is too short");
    be.GetBits(5);
    auto bits = [&](int n) {
        std::uint32_t v = be.GetBits(n);
        if (n > 0 && (v >> (n - 1)) & 1)
            v |= ~((1u << n) - 1);
        return static_cast<std::int32_t>(v);
    };
    const int n = static_cast<int>(nbits);
    const std::int32_t xMin = bits(n), xMax = bits(n), yMin = bits(n), yMax = bits(n);
    parts.rect = TRect{xMin, yMin, xMax, yMax};
    const std::size_t rectBytes = headerBytes - 4;
    parts.fpsWord = static_cast<std::uint16_t>(rest[rectBytes] | rest[rectBytes + 1] << 8);
    parts.frames = static_cast<std::uint16_t>(rest[rectBytes + 2] | rest[rectBytes + 3] << 8);
    parts.tags.assign(rest.begin() + static_cast<std::ptrdiff_t>(headerBytes), rest.end());
    return parts;
}

// The tag records of a main timeline, each with its code and where its body lies.
struct TTagRecord {
    std::uint16_t code = 0;
    std::size_t start = 0;  // the header
    std::size_t body = 0;
    std::size_t end = 0;
};

std::vector<TTagRecord> tagRecords(const std::vector<std::uint8_t>& tags)
{
    std::vector<TTagRecord> records;
    std::size_t pos = 0;
    while (pos + 2 <= tags.size()) {
        TTagRecord record;
        record.start = pos;
        const std::uint16_t header = static_cast<std::uint16_t>(tags[pos] | tags[pos + 1] << 8);
        pos += 2;
        record.code = header >> 6;
        std::size_t length = header & 0x3F;
        if (length == 0x3F) {
            if (pos + 4 > tags.size())
                break;
            length = tags[pos] | tags[pos + 1] << 8 | tags[pos + 2] << 16 | std::size_t(tags[pos + 3]) << 24;
            pos += 4;
        }
        if (length > tags.size() - pos)
            break;
        record.body = pos;
        record.end = pos += length;
        records.push_back(record);
        if (record.code == kTagEnd)
            break;
    }
    return records;
}

// Replaces the first DoAction tag of the main timeline (the frame 1 script of nearly every movie) by
// the given DoAction tag; a movie without one gets it before its first ShowFrame. Kept in one function
// so that it can move to the SWF reader's tag list.
std::vector<std::uint8_t> replaceFirstFrameScript(const std::vector<std::uint8_t>& tags,
                                                  const std::vector<std::uint8_t>& doActionTag,
                                                  const std::string& name)
{
    const auto splice = [&](std::size_t from, std::size_t to) {
        std::vector<std::uint8_t> out(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(from));
        out.insert(out.end(), doActionTag.begin(), doActionTag.end());
        out.insert(out.end(), tags.begin() + static_cast<std::ptrdiff_t>(to), tags.end());
        return out;
    };
    std::optional<std::size_t> firstFrameEnd;
    for (const TTagRecord& record : tagRecords(tags)) {
        if (record.code == kTagDoAction)
            return splice(record.start, record.end);
        if ((record.code == kTagShowFrame || record.code == kTagEnd) && !firstFrameEnd)
            firstFrameEnd = record.start;
    }
    if (!firstFrameEnd)
        throw EAscError("\"" + name + "\" has damaged tag records");
    return splice(*firstFrameEnd, *firstFrameEnd);
}


// Flash and other AS2 compilers register each class in the DoInitAction of an empty clip exported as
// "__Packages.NAME". The compiled script defines its classes itself, so the original's registrations of
// the same classes go: they would run first and keep the compiled ones from being defined.
std::vector<std::uint8_t> dropClassInitActions(const std::vector<std::uint8_t>& tags,
                                               const std::set<std::string>& classes)
{
    const std::vector<TTagRecord> records = tagRecords(tags);
    std::set<std::uint16_t> classClips;
    for (const TTagRecord& r : records) {
        if (r.code != kTagExportAssets || r.end - r.body < 2)
            continue;
        std::size_t p = r.body + 2;
        for (int i = 0, count = tags[r.body] | tags[r.body + 1] << 8; i < count && p + 2 < r.end; ++i) {
            const std::uint16_t id = static_cast<std::uint16_t>(tags[p] | tags[p + 1] << 8);
            p += 2;
            const std::size_t nameEnd = std::find(tags.begin() + p, tags.begin() + r.end, 0) - tags.begin();
            const std::string name(tags.begin() + p, tags.begin() + nameEnd);
            const std::string prefix = "__Packages.";
            if (name.rfind(prefix, 0) == 0 && classes.count(name.substr(prefix.size())))
                classClips.insert(id);
            p = nameEnd + 1;
        }
    }
    std::vector<std::uint8_t> out;
    std::size_t copied = 0;
    for (const TTagRecord& r : records) {
        if (r.code != kTagDoInitAction || r.end - r.body < 2 ||
            !classClips.count(static_cast<std::uint16_t>(tags[r.body] | tags[r.body + 1] << 8)))
            continue;
        out.insert(out.end(), tags.begin() + copied, tags.begin() + r.start);
        copied = r.end;
    }
    out.insert(out.end(), tags.begin() + copied, tags.end());
    return out;
}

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
    const std::vector<std::uint8_t> file = readFile(options.into);
    TSWFFileParts parts = splitSWF(file, options.into);
    TCompiledScript script = compile(options, parts.version);
    std::vector<std::uint8_t> tags = replaceFirstFrameScript(
        dropClassInitActions(parts.tags, script.classes), doActionBytes(*script.actions), options.into);
    TRawMovie movie(parts.version, parts.compressed, parts.rect, parts.fpsWord, parts.frames);
    movie.SetBodyStream(std::make_unique<TMemoryStream>(std::move(tags)));
    movie.SaveToFile(options.output);
}

// A script cannot create a video display: a movie that streams video attaches this clip, whose child
// "video" is an empty video stream of one frame (a stream of none makes players look for a frame 0).
void addVideoDisplay(TFlashMovie& movie, const std::string& exportName)
{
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
    auto place = std::make_unique<TSWFPlaceObject2>();
    place->Depth = 1;
    place->SetCharacterID(videoId);
    place->SetName("video");
    sprite->AddTag(std::move(place));
    sprite->AddTag(std::make_unique<TSWFShowFrame>());
    sprite->AddTag(std::make_unique<TSWFEnd>());
    movie.Append(std::move(sprite));
    movie.ExportAssets(exportName, spriteId);
}

void compileMovie(const TAscOptions& options)
{
    TCompiledScript script = compile(options, options.version);
    TFlashMovie movie(0, 0, options.width * 20, options.height * 20, options.frameRate);
    movie.SetVersion(static_cast<std::uint8_t>(options.version));
    movie.SetCompressed(options.version >= 6);
    if (!options.videoDisplay.empty())
        addVideoDisplay(movie, options.videoDisplay);
    movie.FrameActions().Assign(*script.actions);
    movie.ShowFrame();
    movie.MakeStream();
    movie.SaveToFile(options.output);
}

constexpr const char* kAscUsage =
    "INPUT.as -o OUT.swf [--swf-version N] [--frame-rate R] [--size WxH] [--video-display NAME] "
    "[--into ORIGINAL.swf] [--cp DIR]... [--main CLASS] [--werror]";

std::optional<TAscOptions> parseArguments(const QStringList& args)
{
    TAscOptions options;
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
                ok = !v->isEmpty();
            } else if (arg == QLatin1String("--main")) {
                options.mainClass = v->toStdString();
                ok = !v->isEmpty();
            } else if (arg == QLatin1String("--video-display")) {
                options.videoDisplay = v->toStdString();
                ok = !options.videoDisplay.empty();
            } else if (arg == QLatin1String("--swf-version")) {
                options.version = v->toInt(&ok);
                ok = ok && options.version >= 5 && options.version <= 8;
            } else if (arg == QLatin1String("--frame-rate")) {
                options.frameRate = v->toFloat(&ok);
                ok = ok && options.frameRate > 0 && options.frameRate < 256;
            } else {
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
    if (options.input.empty() || options.output.empty()) {
        std::fprintf(stderr, "usage: lumivale-cli asc %s\n", kAscUsage);
        return std::nullopt;
    }
    if (!options.videoDisplay.empty() && !options.into.empty()) {
        std::fprintf(stderr, "lumivale-cli asc: --video-display makes a new movie and cannot go with --into\n");
        return std::nullopt;
    }
    return options;
}

int runAsc(const QStringList& args)
{
    const std::optional<TAscOptions> options = parseArguments(args);
    if (!options)
        return kExitUsage;
    try {
        if (options->into.empty())
            compileMovie(*options);
        else
            compileInto(*options);
    } catch (const ascript::EScriptError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kExitFailed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumivale-cli asc: %s\n", error.what());
        return kExitFailed;
    }
    return kExitOk;
}

const TCliCommandRegistration asc{
    {"asc", kAscUsage,
     "compile ActionScript into a one-frame movie (with a clip holding a video display \"video\" exported "
     "as NAME), or into the first frame script of ORIGINAL.swf; AS2 classes come from the --cp folders "
     "(a.b.C in DIR/a/b/C.as), --main CLASS calls CLASS.main(this) last, --werror fails on warnings",
     runAsc}};

}  // namespace
