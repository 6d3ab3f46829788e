// lumivale-cli swf: looks into SWF files with the reader, writes them back, and imports one into a new
// movie as a sprite.
#include "cli/commands.h"

#include "movie/external_movie.h"
#include "movie/flash_movie.h"
#include "swf/renumber.h"
#include "swf/swf_reader.h"
#include "swf/tag_factory.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr const char* kUsage = "usage: lumivale-cli swf inspect FILE.swf\n"
                               "       lumivale-cli swf rewrite IN.swf OUT.swf\n"
                               "       lumivale-cli swf import IN.swf OUT.swf\n";

// A loaded SWF file; throws with a clear message when the file cannot be read or is not SWF.
std::unique_ptr<TSWFStreamReader> load(const std::string& fileName)
{
    // Valid() false becomes a runtime_error, which runSwf prints under the action's name.
    auto reader = std::make_unique<TSWFStreamReader>(fileName);
    if (!reader->Valid())
        throw std::runtime_error("\"" + fileName + "\" is not an SWF file (it does not start with FWS or CWS)");
    return reader;
}

// Builds one line per tag: the frame, the code, the class name and the body size. A byte-code tag
// adds its raw code and text, a known tag adds the character ids it defines, and a null object
// shows "-" as its class.
std::string tagText(const TSWFTagInfo& info)
{
    TSWFObject* tag = info.SWFObject();
    char line[160];
    std::string className = "-";
    std::string extra;
    if (const auto* raw = dynamic_cast<const TSWFByteCodeTag*>(tag)) {
        className = "TSWFByteCodeTag";
        extra = "  raw code " + std::to_string(raw->RawTagID) + ": " + raw->Text;
    } else if (tag) {
        className = TagClassName(tag->TagID);
        const auto ids = DefinedCharacterIds(*tag);
        for (std::size_t i = 0; i < ids.size(); ++i)
            extra += (i == 0 ? "  id " : ",") + std::to_string(*ids[i]);
    }
    // The fixed columns are cut at the buffer's size. The ids or raw text are appended after it
    // without a limit.
    std::snprintf(line, sizeof line, "%5u  %4u  %-32s %8u", static_cast<unsigned>(info.Frame),
                  static_cast<unsigned>(info.TagID), className.c_str(), static_cast<unsigned>(info.BodySize));
    return line + extra;
}

int inspect(const std::string& fileName)
{
    auto reader = load(fileName);
    reader->ReadBody(true, true);
    const TRect& rect = reader->MovieRectTwips();
    std::printf("%s: signature %s, version %u, frame size %d,%d-%d,%d twips (%d x %d px), rate %g fps, "
                "%u frames, %zu tags\n",
                fileName.c_str(), reader->Signature().c_str(), static_cast<unsigned>(reader->Version()), rect.Left,
                rect.Top, rect.Right, rect.Bottom, (rect.Right - rect.Left) / 20, (rect.Bottom - rect.Top) / 20,
                static_cast<double>(reader->FPS()), static_cast<unsigned>(reader->FramesCount()), reader->TagCount());
    std::printf("%6s  %5s  %4s  %-32s %8s\n", "index", "frame", "code", "class", "size");
    for (std::size_t i = 0; i < reader->TagCount(); ++i) {
        const TSWFTagInfo& info = reader->TagInfo(i);
        std::printf("%6zu  %s\n", i, tagText(info).c_str());
        // Nested tags are printed indented under their parent, numbered from 0 within it.
        for (std::size_t j = 0; j < info.SubTags.size(); ++j)
            std::printf("    %4zu  %s\n", j, tagText(*info.SubTags[j]).c_str());
    }
    if (!reader->TrailingData.empty())
        std::printf("%zu bytes after the End record, kept as they are\n", reader->TrailingData.size());
    return kExitOk;
}

// Reads every tag, rebuilds the stream, then saves it. The message reports the reader's
// Compressed() state.
int rewrite(const std::string& in, const std::string& out)
{
    auto reader = load(in);
    reader->ReadBody(true, true);
    reader->MakeStream();
    reader->SaveToFile(out);
    std::printf("%s: %zu tags written to %s (%s)\n", in.c_str(), reader->TagCount(), out.c_str(),
                reader->Compressed() ? "compressed" : "uncompressed");
    return kExitOk;
}

// No ReadBody here: only the header is used, to give the new movie the same frame rectangle, rate
// and version. The file itself is added as an external movie in sprite mode and shown in one
// frame.
int import(const std::string& in, const std::string& out)
{
    auto header = load(in);
    const TRect& rect = header->MovieRectTwips();
    TFlashMovie movie(rect.Left, rect.Top, rect.Right, rect.Bottom, header->FPS(), false);
    movie.SetVersion(header->Version());
    TFlashExternalMovie* external = movie.AddExternalMovie(in, emSprite, true);
    movie.PlaceObject(external->Sprite(), 1);
    movie.ShowFrame(1);
    movie.MakeStream();
    movie.SaveToFile(out);
    std::printf("%s: imported as sprite %u (%zu tags) into %s\n", in.c_str(),
                static_cast<unsigned>(external->CharacterId()), external->Reader().TagCount(), out.c_str());
    return kExitOk;
}

// inspect takes one file and rewrite or import take two, so the arguments total 2 or 3. An empty
// argument list gives an empty action and the usage text.
int runSwf(const QStringList& args)
{
    const QString action = args.value(0);
    const bool oneFile = action == QLatin1String("inspect");
    const bool twoFiles = action == QLatin1String("rewrite") || action == QLatin1String("import");
    if ((!oneFile && !twoFiles) || args.size() != (oneFile ? 2 : 3)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const std::string first = args.at(1).toStdString();
    // Any std::exception from loading, reading or saving is printed with the action's name and
    // ends with kExitFailed.
    try {
        if (oneFile)
            return inspect(first);
        const std::string second = args.at(2).toStdString();
        return action == QLatin1String("rewrite") ? rewrite(first, second) : import(first, second);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumivale-cli swf %s: %s\n", qUtf8Printable(action), error.what());
        return kExitFailed;
    }
}

// Name, arguments, help line and run function, as main reads them.
const TCliCommandRegistration swf{{"swf", "inspect FILE.swf | rewrite IN.swf OUT.swf | import IN.swf OUT.swf",
                                   "list the tags of a movie, write it back, or import it as a sprite", runSwf}};

} // namespace
