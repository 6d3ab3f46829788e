// Conformance of imported movies: every ActionScript movie of the corpus, imported as a sprite into a
// new movie of the same size, rate and version and placed at depth 1, must trace in Ruffle what the
// original traces. Slow (some 700 plays), so it runs only under the conformance ctest label, which sets
// LUMIVALE_CONFORMANCE; skipped when the player harness or the corpus is missing.
#include "movie/external_movie.h"
#include "movie/flash_movie.h"
#include "swf/swf_reader.h"

#include "media_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Movies that trace differently once they are a sprite, and why. Paths are compared with the sprite's
// path mapped to the root's (see rootPaths); what is left depends on being the root movie, on the names
// Flash gives unnamed instances, or on embedded font names.
const char* const kRoot = "uses the root: _root, _level0 or \"/\" paths, or the root's own name, URL, size, bounds, "
                          "frame count, depths or text";
const char* const kInstanceNames = "traces names of unnamed instances, numbered one higher because the sprite itself "
                                   "is instance1";
const char* const kStageResize = "traces a Stage resize, which the tiny player area of these plays causes; it reaches "
                                 "the original's listener, not the sprite's";
const char* const kFontNames = "names an embedded font (TextFormat.font, HTML FACE) that the import gives a prefix";

const std::map<std::string, std::string> kKnownDifferences = {
    {"attach_movie", kRoot},
    {"button_children", kInstanceNames},
    {"button_v6", kInstanceNames},
    {"call_method_empty_name", kRoot},
    {"custom_clip_methods", kRoot},
    {"default_names", kRoot},
    {"define_function2", kRoot},
    {"define_function2_preload", kRoot},
    {"define_function2_preload_order", kRoot},
    {"define_local_with_paths", kRoot},
    {"device_font_spacing", kFontNames},
    {"edittext_align_trailing_spaces_swf7", kRoot},
    {"edittext_align_trailing_spaces_swf8", kRoot},
    {"edittext_bullet", kFontNames},
    {"edittext_default_format_font_style", kFontNames},
    {"edittext_html_swf6", kFontNames},
    {"edittext_html_swf7", kFontNames},
    {"edittext_html_swf8", kFontNames},
    {"edittext_ime_focus_lost",
     "creates its text field on _root, gives it focus and reads it back after a 5 s timer: whether the field "
     "still holds focus and text by then varies from play to play (traced \"Before: \" and nothing at all in "
     "two runs of the same import)"},
    {"edittext_letter_spacing", kFontNames},
    {"edittext_margins", kFontNames},
    {"edittext_password", kRoot},
    {"edittext_tab_stops", kFontNames},
    {"file_reference_browse_cancel",
     "not understood: the frame script calling into its class (defined by DoInitAction) traces nothing in Ruffle "
     "once it runs in a clip; the same import into the main timeline (mode 0) traces as the original"},
    {"focus_root_movie", kRoot},
    {"frame_size_translated_negative", kRoot},
    {"function_base_clip_removed", kRoot},
    {"funky_function_calls", kInstanceNames},
    {"get_bytes_total", kRoot},
    {"goto_frame_number", kRoot},
    {"issue_768", kRoot},
    {"loadmovienum_cross_version_prototype",
     "loads a movie into _level2 and traces its version while the load may not have finished yet: the result "
     "varies from play to play, for the original too"},
    {"looping_child_swf5",
     "SWF 5 looping children: the order in which the child clips run their frames differs under a clip from "
     "under the root"},
    {"mcl_replace_root_swf7_to_swf6", kRoot},
    {"movieclip_default_state", kRoot},
    {"movieclip_get_instance_at_depth", kRoot},
    {"movieclip_getbounds", kRoot},
    {"movieclip_gettextsnapshot", kRoot},
    {"movieclip_in_removed_button", kInstanceNames},
    {"movieclip_setmask", kRoot},
    {"movieclip_state_values", kRoot},
    {"path_string", kRoot},
    {"place_and_lookup", kRoot},
    {"removed_base_clip_tell_target", kRoot},
    {"root_global_parent", kRoot},
    {"selection_handlers", kRoot},
    {"set_target_2_swf6", kRoot},
    {"slash_syntax", kRoot},
    {"stage_object_children", kRoot},
    {"stage_scale_mode", kStageResize},
    {"string_paths_hidden", kRoot},
    {"string_paths_variable_scopes", kRoot},
    {"swf4_actions_coercion_order", kRoot},
    {"tell_target", kRoot},
    {"textfield_variable", kRoot},
    {"textsnapshot_gettext", kRoot},
    {"textsnapshot_text_order", kRoot},
    {"this_scoping", kRoot},
};

bool isNameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A trace of the imported movie with the sprite's path written as the root's: "_level0.instance1" as
// "_level0" and "/instance1" as "/", so that a movie that traces its own path still compares equal.
std::string rootPaths(const std::string& trace)
{
    std::string out;
    std::size_t i = 0;
    while (i < trace.size()) {
        auto matches = [&](const std::string& text) {
            const std::size_t end = i + text.size();
            return trace.compare(i, text.size(), text) == 0 && (end == trace.size() || !isNameCharacter(trace[end]));
        };
        if (matches("_level0.instance1")) {
            out += "_level0";
            i += 17;
        } else if (matches("/instance1")) {
            const bool more = i + 10 < trace.size() && trace[i + 10] == '/';
            out += '/';
            i += more ? 11 : 10;
        } else {
            out += trace[i++];
        }
    }
    return out;
}

// ---- the little JSON the harness prints: objects, arrays, strings, numbers, true, false, null

struct TJson {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    std::string text;  // string value, or the number as written
    std::vector<TJson> items;
    std::map<std::string, TJson> fields;

    const TJson* field(const std::string& name) const
    {
        const auto it = fields.find(name);
        return it == fields.end() ? nullptr : &it->second;
    }
};

class TJsonParser {
public:
    explicit TJsonParser(const std::string& text) : s_(text) {}

    TJson parse()
    {
        TJson value = parseValue();
        skipSpace();
        if (i_ != s_.size())
            fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const
    {
        throw std::runtime_error("JSON: " + why + " at " + std::to_string(i_));
    }
    void skipSpace()
    {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_])))
            ++i_;
    }
    bool take(char c)
    {
        skipSpace();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void appendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    unsigned hex4()
    {
        if (i_ + 4 > s_.size())
            fail("short \\u escape");
        const unsigned value = static_cast<unsigned>(std::stoul(s_.substr(i_, 4), nullptr, 16));
        i_ += 4;
        return value;
    }
    std::string parseString()
    {
        std::string out;
        ++i_;  // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size())
                fail("escape at the end");
            c = s_[i_++];
            switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xD800 && code < 0xDC00 && i_ + 6 <= s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u') {
                    i_ += 2;
                    code = 0x10000 + ((code - 0xD800) << 10) + (hex4() - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default: out += c;
            }
        }
        if (i_ >= s_.size())
            fail("unterminated string");
        ++i_;
        return out;
    }
    TJson parseValue()
    {
        skipSpace();
        if (i_ >= s_.size())
            fail("no value");
        TJson value;
        const char c = s_[i_];
        if (c == '"') {
            value.kind = TJson::String;
            value.text = parseString();
        } else if (c == '[') {
            value.kind = TJson::Array;
            ++i_;
            if (!take(']')) {
                do
                    value.items.push_back(parseValue());
                while (take(','));
                if (!take(']'))
                    fail("] expected");
            }
        } else if (c == '{') {
            value.kind = TJson::Object;
            ++i_;
            if (!take('}')) {
                do {
                    skipSpace();
                    if (i_ >= s_.size() || s_[i_] != '"')
                        fail("field name expected");
                    const std::string name = parseString();
                    if (!take(':'))
                        fail(": expected");
                    value.fields[name] = parseValue();
                } while (take(','));
                if (!take('}'))
                    fail("} expected");
            }
        } else if (s_.compare(i_, 4, "true") == 0 || s_.compare(i_, 5, "false") == 0) {
            value.kind = TJson::Bool;
            value.boolean = s_[i_] == 't';
            i_ += value.boolean ? 4 : 5;
        } else if (s_.compare(i_, 4, "null") == 0) {
            i_ += 4;
        } else {
            value.kind = TJson::Number;
            const std::size_t start = i_;
            while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || std::strchr("+-.eE", s_[i_])))
                ++i_;
            if (i_ == start)
                fail("unexpected character");
            value.text = s_.substr(start, i_ - start);
        }
        return value;
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

// ---- the test

std::string playerMissing(const fs::path& e2e)
{
    if (!fs::exists(e2e / "play"))
        return "the player harness tests/e2e/play is missing";
    if (!fs::exists(e2e / "node_modules" / "@ruffle-rs" / "ruffle") || !fs::exists(e2e / "node_modules" / "playwright-core"))
        return "the npm packages of tests/e2e are not installed (cd tests/e2e && npm ci)";
    if (mediatest::FindProgram("node").empty())
        return "node is not on PATH";
    const char* chromium = std::getenv("LUMIVALE_CHROMIUM");
    if (!fs::exists(chromium ? chromium : "/usr/bin/chromium"))
        return "Chromium is not installed";
    return "";
}

// A new movie of the original's size, rate and version holding it as a sprite at depth 1.
void writeImported(const fs::path& original, const fs::path& target)
{
    TSWFStreamReader header(original.string());
    const TRect& rect = header.MovieRectTwips();
    TFlashMovie movie(rect.Left, rect.Top, rect.Right, rect.Bottom, header.FPS(), false);
    movie.SetVersion(header.Version());
    TFlashExternalMovie* external = movie.AddExternalMovie(original.string(), emSprite, true);
    movie.PlaceObject(external->Sprite(), 1);
    movie.ShowFrame(1);
    movie.MakeStream();
    movie.SaveToFile(target.string());
}

struct TPlay {
    bool ok = false;
    bool quit = false;
    std::string error;
    std::vector<std::string> traces;
};

std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    auto at = [&](const std::vector<std::string>& v) { return i < v.size() ? "\"" + v[i] + "\"" : "(nothing)"; };
    return "trace " + std::to_string(i + 1) + ": original " + at(a) + ", imported " + at(b) + " (" +
           std::to_string(a.size()) + " and " + std::to_string(b.size()) + " traces)";
}

struct TComparison {
    bool equal = false;
    bool samePaths = false;
    bool sameAsFarAsPlayed = false;
    std::string difference;  // the first differing trace when not equal
    std::string error;       // the movie did not play at all
};

// Compares the plays of one original and its import.
TComparison compare(const std::map<std::string, TPlay>& plays, const std::pair<std::string, std::string>& paths)
{
    TComparison result;
    const auto original = plays.find(paths.first);
    const auto imported = plays.find(paths.second);
    if (original == plays.end() || imported == plays.end()) {
        result.error = "no result from the player";
        return result;
    }
    if (!original->second.ok || !imported->second.ok) {
        result.error = "did not play: " + original->second.error + " / " + imported->second.error;
        return result;
    }
    std::vector<std::string> mapped;
    for (const auto& trace : imported->second.traces)
        mapped.push_back(rootPaths(trace));
    const auto& traced = original->second.traces;
    const bool identical = traced == imported->second.traces;
    result.equal = identical || traced == mapped;
    result.samePaths = result.equal && !identical;
    // A movie that never quits traces for as long as it plays, and the two plays may not get through
    // the same number of frames: then both must trace the same as far as the shorter one got.
    if (!result.equal && !original->second.quit && !imported->second.quit && !traced.empty() && !mapped.empty()) {
        const std::size_t common = std::min(traced.size(), mapped.size());
        result.equal =
            std::equal(traced.begin(), traced.begin() + static_cast<std::ptrdiff_t>(common), mapped.begin());
        result.sameAsFarAsPlayed = result.equal;
    }
    if (!result.equal)
        result.difference = firstDifference(traced, mapped);
    return result;
}

// The number of lines Flash Player traced, from a corpus movie's output.txt (0 when there is none).
std::size_t expectedTraceLines(const fs::path& output)
{
    std::ifstream in(output, std::ios::binary);
    if (!in)
        return 0;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty())
        return 0;
    const std::size_t breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return text.back() == '\n' ? breaks : breaks + 1;
}

// What Flash Player traced, from a corpus movie's output.txt, a line each.
std::vector<std::string> flashTraceLines(const fs::path& output)
{
    std::ifstream in(output, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Whether the import's play traced, line for line, what Flash Player traced for the original.
bool tracesAsFlashDid(const TPlay& play, const std::vector<std::string>& flash)
{
    if (!play.ok || flash.empty())
        return false;
    std::vector<std::string> lines;
    for (const std::string& trace : play.traces) {
        std::istringstream parts(rootPaths(trace));
        for (std::string line; std::getline(parts, line);)
            lines.push_back(line);
        if (trace.empty() || trace.back() == '\n')
            lines.push_back("");
    }
    return lines == flash;
}

// The movies of a round: (path of the movie, the original's folder, whose output.txt says how far to play).
using TRound = std::vector<std::pair<std::string, fs::path>>;

constexpr const char* kPlayerSize = "32";

// Plays a round of movies in one batch of the harness; results by file path.
std::map<std::string, TPlay> playAll(const fs::path& e2e, const mediatest::TScratchDir& dir, const TRound& movies,
                                     const std::string& round)
{
    const std::string listFile = dir.File(round + "-movies.txt");
    {
        // A movie stops once it has traced as many lines as the original traced in Flash Player, which
        // most do in their first frames; the others play their whole time.
        std::ofstream list(listFile);
        for (const auto& [movie, folder] : movies) {
            const std::size_t lines = expectedTraceLines(folder / "output.txt");
            list << movie << (lines > 0 ? "\t\t" + std::to_string(lines) : std::string()) << "\n";
        }
    }
    // Only traces are compared, so the player area is tiny: drawing a full-size frame costs a busy
    // machine more than the movie's own scripts. Every round draws at the same size.
    // One movie second is enough for these movies (they trace in their first frames); both copies get
    // the same play time, counted in movie time, so a slow machine does not change what they trace.
    const std::string results = dir.File(round + "-results.jsonl");
    const int exitCode = mediatest::RunProgram(mediatest::FindProgram("node"),
                                               {(e2e / "play").string(), "--batch", listFile, "--jobs", "4",
                                                "--seconds", "1", "--width", kPlayerSize, "--height", kPlayerSize},
                                               results);
    EXPECT_NE(exitCode, 2) << "the player did not start";

    std::map<std::string, TPlay> plays;
    std::ifstream in(results);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        const TJson result = TJsonParser(line).parse();
        TPlay play;
        play.ok = result.field("ok") && result.field("ok")->boolean;
        play.quit = result.field("quit") && result.field("quit")->boolean;
        if (const TJson* error = result.field("error"))
            play.error = error->text;
        if (const TJson* traces = result.field("traces")) {
            for (const auto& trace : traces->items)
                play.traces.push_back(trace.text);
        }
        plays[result.field("file") ? result.field("file")->text : ""] = std::move(play);
    }
    return plays;
}

TEST(ExternalMovieConformance, ImportedCorpusMoviesTraceWhatTheOriginalsTrace)
{
    if (!std::getenv("LUMIVALE_CONFORMANCE"))
        GTEST_SKIP() << "slow; run by `ctest -L conformance` (or set LUMIVALE_CONFORMANCE=1)";
    const fs::path corpus = fs::path(LUMIVALE_CORPUS_DIR) / "avm1";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no SWF corpus at " << corpus;
    const fs::path e2e = fs::path(LUMIVALE_SOURCE_ROOT) / "tests" / "e2e";
    if (const std::string missing = playerMissing(e2e); !missing.empty())
        GTEST_SKIP() << "cannot play movies: " << missing;

    mediatest::TScratchDir dir;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (fs::exists(entry.path() / "test.swf") && fs::exists(entry.path() / "output.txt"))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());

    std::map<std::string, std::pair<std::string, std::string>> files;  // name -> original, imported
    for (const auto& name : names) {
        const fs::path original = corpus / name / "test.swf";
        const fs::path imported = dir.Path() / (name + ".swf");
        try {
            writeImported(original, imported);
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << ": the import failed: " << error.what();
            continue;
        }
        files[name] = {fs::absolute(original).lexically_normal().string(), imported.string()};
    }

    // An import that traces what Flash Player traced for the original is right whatever the player makes
    // of the original, so the originals are played only beside the imports that do not.
    const auto folderOf = [](const std::string& original) { return fs::path(original).parent_path(); };
    TRound imports;
    for (const auto& [name, paths] : files)
        imports.emplace_back(paths.second, folderOf(paths.first));
    const std::map<std::string, TPlay> alone = playAll(e2e, dir, imports, "alone");
    std::map<std::string, std::pair<std::string, std::string>> withOriginals;
    int same = 0;
    int sameAsFlash = 0;        // of those, traced what Flash Player traced
    int samePaths = 0;          // of those, equal only with the sprite's path written as the root's
    int sameAsFarAsPlayed = 0;  // of those, equal up to the shorter of two plays of a movie that never quits
    int sameOnReplay = 0;
    int known = 0;
    std::vector<std::string> knownButSame;
    for (const auto& [name, paths] : files) {
        const auto play = alone.find(paths.second);
        if (play != alone.end() &&
            tracesAsFlashDid(play->second, flashTraceLines(fs::path(paths.first).parent_path() / "output.txt"))) {
            ++same;
            ++sameAsFlash;
            if (kKnownDifferences.count(name))
                knownButSame.push_back(name);
        } else {
            withOriginals[name] = paths;
        }
    }

    // Each import's play alone stands beside its original's play.
    TRound originals;
    for (const auto& [name, paths] : withOriginals)
        originals.emplace_back(paths.first, folderOf(paths.first));
    std::map<std::string, TPlay> plays = playAll(e2e, dir, originals, "first");
    plays.insert(alone.begin(), alone.end());
    std::map<std::string, std::string> differing;  // name -> first difference
    for (const auto& [name, paths] : withOriginals) {
        const TComparison result = compare(plays, paths);
        if (!result.error.empty()) {
            ADD_FAILURE() << name << ": " << result.error;
            continue;
        }
        const auto reason = kKnownDifferences.find(name);
        if (result.equal) {
            ++same;
            samePaths += result.samePaths;
            sameAsFarAsPlayed += result.sameAsFarAsPlayed;
            if (reason != kKnownDifferences.end())
                knownButSame.push_back(name);
        } else if (reason != kKnownDifferences.end()) {
            ++known;
        } else {
            differing[name] = result.difference;
        }
    }

    // A few movies run timers or hand out focus, and what they trace then varies from play to play of the
    // very same file; an unexpected difference fails only if a second play of both copies differs too.
    if (!differing.empty()) {
        std::map<std::string, std::pair<std::string, std::string>> again;
        TRound both;
        for (const auto& [name, difference] : differing) {
            again[name] = files[name];
            both.emplace_back(files[name].first, folderOf(files[name].first));
            both.emplace_back(files[name].second, folderOf(files[name].first));
        }
        const std::map<std::string, TPlay> replays = playAll(e2e, dir, both, "replay");
        for (const auto& [name, difference] : differing) {
            const TComparison result = compare(replays, again[name]);
            if (result.equal) {
                ++same;
                ++sameOnReplay;
                std::cout << "[ imported ]   differed on the first play, the same on the second: " << name << " ("
                          << difference << ")\n";
            } else {
                ADD_FAILURE() << name << ": " << difference << "; on a second play: "
                              << (result.error.empty() ? result.difference : result.error);
            }
        }
    }
    std::cout << "[ imported ] " << files.size() << " movies imported as sprites: " << same
              << " trace the same as the original (" << sameAsFlash << " of them what Flash Player traced, " << samePaths << " of them once the sprite's path is read as "
              << "the root's, " << sameAsFarAsPlayed << " as far as the shorter play got, " << sameOnReplay
              << " on a second play), " << known
              << " differ as known\n";
    for (const auto& name : knownButSame)
        std::cout << "[ imported ]   listed as known but traced the same this time: " << name << "\n";
}

} // namespace
