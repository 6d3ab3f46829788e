// Importing a SWF file into a movie: the id range, the four modes and what each drops or wraps, font
// renaming with the HTML texts that name the fonts, and the stream and non-SWF cases.
#include "movie/external_movie.h"
#include "movie/flash_movie.h"
#include "movie/flash_shape.h"
#include "swf/action_tags.h"
#include "swf/asset_tags.h"
#include "swf/bitmap_tags.h"
#include "swf/control_tags.h"
#include "swf/font_tags.h"
#include "swf/place_tags.h"
#include "swf/protect_tags.h"
#include "swf/shape_records.h"
#include "swf/sprite_tags.h"
#include "swf/swf_reader.h"
#include "swf/text_tags.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using TCodes = std::vector<std::uint16_t>;

// A whole SWF file (FWS) of the tags, which the test hands over.
Bytes movieFile(std::vector<std::unique_ptr<TSWFObject>> tags, std::uint8_t version = 8, std::uint16_t frames = 2)
{
    // The frame size, rate and flag match what the tests' host movies use; only the version and
    // the frame count change from file to file.
    TBasedSWFStream movie(0, 0, 200, 100, 24, true);
    movie.SetVersion(version);
    movie.SetFramesCount(frames);
    // Each tag writes itself through one bit writer over the body, in list order, so the vector's
    // order is the file's tag order; the last partial byte is flushed before the header and body
    // are saved.
    TBitsEngine be(movie.BodyStream());
    for (auto& tag : tags)
        tag->WriteToStream(be);
    be.FlushLastByte(true);
    TMemoryStream out;
    movie.SaveToStream(out);
    return out.TakeBytes();
}

// Default-constructs a tag of type T and, when a setter is given, lets it fill the fields; tags
// built with no setter, such as FileAttributes or ShowFrame, keep their defaults.
template <class T, class... Setters>
std::unique_ptr<TSWFObject> tag(std::function<void(T&)> set = nullptr)
{
    auto t = std::make_unique<T>();
    if (set)
        set(*t);
    return t;
}

// A 1×1 lossless bitmap that defines character id; the tests below read only its CharacterID,
// never the image data.
std::unique_ptr<TSWFObject> bitmap(std::uint16_t id)
{
    return tag<TSWFDefineBitsLossless>([id](auto& t) {
        t.CharacterID = id;
        t.Width = t.Height = 1;
        t.Data = {0x78, 0x9C, 0x01};
    });
}

// A PlaceObject2 of character id at depth; the id is a reference that renumbering has to follow.
std::unique_ptr<TSWFObject> place(std::uint16_t id, std::uint16_t depth)
{
    return tag<TSWFPlaceObject2>([=](auto& t) {
        t.SetCharacterID(id);
        t.Depth = depth;
    });
}

// Everything a mode may drop, keep or wrap: two frames of a movie that defines 1, 2 and 5 and imports two
// assets from a library.
Bytes sampleFile()
{
    // Tag positions are relied on elsewhere: bitmaps 1, 2 and 5 sit at 5, 7 and 12, the import at
    // 6, the export at 14 and the placement of 5 at 15, and the stream test counts all 19 tags.
    // The import defines ids 3 and 4, so the file uses ids 1 to 5.
    std::vector<std::unique_ptr<TSWFObject>> tags;
    tags.push_back(tag<TSWFFileAttributes>());
    tags.push_back(tag<TSWFSetBackgroundColor>([](auto& t) { t.Color.SetColor(0xFF0000); }));
    tags.push_back(tag<TSWFProtect>());
    tags.push_back(tag<TSWFEnableDebugger2>());
    tags.push_back(tag<TSWFMetadata>([](auto& t) { t.Metadata = "<rdf/>"; }));
    tags.push_back(bitmap(1));
    tags.push_back(tag<TSWFImportAssets>([](auto& t) {
        t.URL = "lib.swf";
        t.SetAsset("a", 3);
        t.SetAsset("b", 4);
    }));
    tags.push_back(bitmap(2));
    tags.push_back(place(1, 1));
    tags.push_back(tag<TSWFFrameLabel>([](auto& t) { t.Name = "start"; }));
    tags.push_back(tag<TSWFDoAction>());
    tags.push_back(tag<TSWFShowFrame>());
    tags.push_back(bitmap(5));
    // DoInitAction, the export and the second placement all name 5, so renumbering must rewrite
    // three references to one id.
    tags.push_back(tag<TSWFDoInitAction>([](auto& t) { t.SpriteID = 5; }));
    tags.push_back(tag<TSWFExportAssets>([](auto& t) { t.SetAsset("pic", 5); }));
    tags.push_back(place(5, 2));
    // Removing depth 1 in the second frame puts a RemoveObject2 (28) among the timeline tags that
    // the modes sort.
    tags.push_back(tag<TSWFRemoveObject2>([](auto& t) { t.Depth = 1; }));
    tags.push_back(tag<TSWFShowFrame>());
    tags.push_back(tag<TSWFEnd>());
    return movieFile(std::move(tags));
}

// The host movie written and read back.
std::unique_ptr<TSWFStreamReader> written(TFlashMovie& movie)
{
    // MakeStream builds the body from the movie's objects before saving, and the stream is rewound
    // so the reader starts at the header.
    movie.MakeStream();
    TMemoryStream out;
    movie.SaveToStream(out);
    out.SetPosition(0);
    auto reader = std::make_unique<TSWFStreamReader>(out);
    reader->ReadBody(true, true);
    return reader;
}

// Only the tag codes, in order, so a test can compare a whole tag list with one row of numbers.
TCodes codesOf(const TSWFTagInfo::TInfoList& infos)
{
    TCodes codes;
    for (const auto& info : infos)
        codes.push_back(info->TagID);
    return codes;
}

// Each call builds a fresh copy of the sample, so a test can import it more than once; renumber
// defaults to true, as most tests want.
TFlashExternalMovie* importSample(TFlashMovie& movie, std::uint8_t mode, bool renumber = true)
{
    const Bytes file = sampleFile();
    TMemoryStream stream(file);
    return movie.AddExternalMovieFromStream(stream, mode, renumber);
}

struct TModeCase {
    const char* name;
    std::uint8_t mode;
    TCodes main;    // the host's body
    TCodes sprite;  // the wrapping sprite's tags (mode 3)
    // The FramesCount read back from the host's header.
    std::uint16_t frames;
};

// gtest prints parameters through PrintTo, so a failure shows the case name and not the struct's
// bytes.
void PrintTo(const TModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExternalMovieMode : public ::testing::TestWithParam<TModeCase> {};

TEST_P(ExternalMovieMode, KeepsDropsAndWrapsTheTagsOfTheFile)
{
    const TModeCase& c = GetParam();
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    movie.SetVersion(8);
    importSample(movie, c.mode);
    auto out = written(movie);
    EXPECT_EQ(codesOf(out->TagList()), c.main);
    EXPECT_EQ(out->FramesCount(), c.frames);
    // In Sprite mode the definitions, DoInitAction included, stay in the host, and the timeline
    // tags go into the sprite, so the host itself shows no frame.
    if (c.mode == emSprite) {
        // The wrapping sprite is the last tag before the host's own End, after the definitions it
        // needs.
        const TSWFTagInfo& sprite = *out->TagList().at(out->TagCount() - 2);
        ASSERT_EQ(sprite.TagID, tagDefineSprite);
        EXPECT_EQ(codesOf(sprite.SubTags), c.sprite);
        // Two frames: the file's two ShowFrame tags, now inside the sprite.
        EXPECT_EQ(dynamic_cast<TSWFDefineSprite&>(*sprite.SWFObject()).FrameCount, 2);
    }
}

// Rows hold tag codes: 20 DefineBitsLossless, 57 ImportAssets, 26 PlaceObject2, 43 FrameLabel, 12
// DoAction, 1 ShowFrame, 59 DoInitAction, 56 ExportAssets, 28 RemoveObject2, 39 DefineSprite, 0
// End. No row has FileAttributes, SetBackgroundColor, Protect, EnableDebugger2 or Metadata, so
// every mode drops them. DefinitionsOnly also drops placements, removals and ShowFrame but keeps
// the label and DoAction. DefinitionsAndPlacements keeps placements and removals but no ShowFrame,
// so both modes leave the host with 0 frames.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExternalMovieMode,
    ::testing::Values(
        TModeCase{"AllTags", emAllTags, {20, 57, 20, 26, 43, 12, 1, 20, 59, 56, 26, 28, 1, 0}, {}, 2},
        TModeCase{"DefinitionsOnly", emDefinitionsOnly, {20, 57, 20, 43, 12, 20, 59, 56, 0}, {}, 0},
        TModeCase{"DefinitionsAndPlacements", emDefinitionsAndPlacements, {20, 57, 20, 26, 43, 12, 20, 59, 56, 26, 28, 0}, {}, 0},
        TModeCase{"Sprite", emSprite, {20, 57, 20, 20, 59, 56, 39, 0}, {26, 43, 12, 1, 26, 28, 1, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct TIdCase {
    const char* name;
    std::uint8_t mode;
    bool renumber;
    std::vector<std::uint16_t> defined;  // bitmaps 1, 2, 5 and the two imported assets, in file order
    // The movie's NextCharacterId after the import.
    std::uint16_t next;
};

void PrintTo(const TIdCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExternalMovieIds : public ::testing::TestWithParam<TIdCase> {};

TEST_P(ExternalMovieIds, FileTakesARangeAfterTheMoviesOwnCharacters)
{
    const TIdCase& c = GetParam();
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    // Two shapes take ids 1 and 2, so the import starts at 3 and is the movie's third object
    // (index 2).
    movie.AddShape();
    movie.AddShape();
    ASSERT_EQ(movie.NextCharacterId(), 3);
    TFlashExternalMovie* external = importSample(movie, c.mode, c.renumber);
    EXPECT_EQ(external->CharacterId(), 3);
    EXPECT_EQ(movie.NextCharacterId(), c.next);
    EXPECT_EQ(movie.IndexOf(external), 2);

    // Reader() shows the file's tags after the import has rewritten their ids, so the ids read
    // here are the ones the movie writes.
    auto& tags = external->Reader().TagList();
    auto bitmapId = [&](std::size_t index) { return dynamic_cast<TSWFImageTag&>(*tags[index]->SWFObject()).CharacterID; };
    auto& imports = dynamic_cast<TSWFImportAssets&>(*tags[6]->SWFObject());
    // In file order: bitmap 1, imports a and b (3 and 4), bitmap 2, bitmap 5.
    const std::vector<std::uint16_t> defined{bitmapId(5), imports.Assets[0].ID, imports.Assets[1].ID, bitmapId(7),
                                             bitmapId(12)};
    EXPECT_EQ(defined, c.defined);
    // References follow: the placement of 5 and the export of 5.
    EXPECT_EQ(dynamic_cast<TSWFPlaceObject2&>(*tags[15]->SWFObject()).CharacterID(), c.defined[4]);
    EXPECT_EQ(dynamic_cast<TSWFExportAssets&>(*tags[14]->SWFObject()).Assets[0].ID, c.defined[4]);
}

// Renumbered ids run in file order from the first free id. AllTags maps 1→3, 3→4, 4→5, 2→6 and
// 5→7; Sprite mode first takes 3 for the sprite and so starts at 4. Each range spans six ids, one
// more than the file's highest id 5, with or without renumbering: AllTags leaves next at 3+6 = 9
// and Sprite at 3+1+6 = 10.
INSTANTIATE_TEST_SUITE_P(Ranges, ExternalMovieIds,
                         ::testing::Values(TIdCase{"SpriteRenumbered", emSprite, true, {4, 5, 6, 7, 8}, 10},
                                           TIdCase{"AllTagsRenumbered", emAllTags, true, {3, 4, 5, 6, 7}, 9},
                                           TIdCase{"SpriteAsInTheFile", emSprite, false, {1, 3, 4, 2, 5}, 10},
                                           TIdCase{"DefinitionsAsInTheFile", emDefinitionsOnly, false, {1, 3, 4, 2, 5}, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExternalMovie, SpriteModeWrapsTheTimelineIntoASpriteThatTheMovieCanPlace)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    TFlashExternalMovie* external = importSample(movie, emSprite);
    TFlashSprite* sprite = external->Sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->CharacterId(), external->CharacterId());
    // The sprite is reachable through the movie's sprite list but is not one of its objects, so
    // IndexOf gives -1.
    EXPECT_EQ(movie.Sprites().FindByID(external->CharacterId()), sprite);
    EXPECT_EQ(movie.IndexOf(sprite), -1);
    // The host is fresh, so the import and its sprite hold id 1, and the sprite is placed like any
    // other.
    movie.PlaceObject(sprite, 1);
    movie.ShowFrame();
    auto out = written(movie);
    // The definitions, then the sprite, then its placement: everything stands ahead of its first use.
    EXPECT_EQ(codesOf(out->TagList()), TCodes({20, 57, 20, 20, 59, 56, 39, 26, 1, 0}));
    // DefineSprite comes at index 6, after the six definitions, and carries id 1; the placement at
    // index 7 names it.
    EXPECT_EQ(dynamic_cast<TSWFDefineSprite&>(*out->TagInfo(6).SWFObject()).SpriteID, 1);
    EXPECT_EQ(dynamic_cast<TSWFPlaceObject2&>(*out->TagInfo(7).SWFObject()).CharacterID(), 1);
    EXPECT_EQ(out->FramesCount(), 1);
    // Writing again gives the same movie (the sprite is refilled, not appended to).
    movie.MakeStream();
    const Bytes first = movie.BodyStream().Bytes();
    movie.MakeStream();
    // Only the sizes are compared; equal sizes show that no second copy of the file's tags was
    // appended.
    EXPECT_EQ(movie.BodyStream().Bytes().size(), first.size());
}

TEST(ExternalMovie, ImportedBackgroundColourDoesNotChangeTheMovies)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    // With BackgroundColorSet the host writes its own green background.
    movie.BackgroundColorSet = true;
    movie.BackgroundColor().SetColor(0x00FF00);
    importSample(movie, emAllTags);
    auto out = written(movie);
    int backgrounds = 0;
    for (const auto& info : out->TagList()) {
        if (info->TagID == tagSetBackgroundColor) {
            ++backgrounds;
            // The sample's background is red, so G = 0xFF can only come from the host's green.
            EXPECT_EQ(dynamic_cast<TSWFSetBackgroundColor&>(*info->SWFObject()).Color.G(), 0xFF);
        }
    }
    // There is exactly one such tag: the imported SetBackgroundColor is dropped and is not written
    // after the host's.
    EXPECT_EQ(backgrounds, 1);
}

TEST(ExternalMovie, FileThatIsNotSWFImportsNothing)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    // A GIF header instead of an SWF one: the reader marks itself invalid and reads no tags.
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    TMemoryStream stream(gif);
    TFlashExternalMovie* external = movie.AddExternalMovieFromStream(stream, emSprite, true);
    EXPECT_FALSE(external->Reader().Valid());
    EXPECT_EQ(external->Reader().TagCount(), 0u);
    // Even with nothing read, the import takes ids in a fresh movie, and NextCharacterId ends at
    // 3.
    EXPECT_EQ(movie.NextCharacterId(), 3);
    movie.MakeStream();
    // These two zero bytes are the host's End tag alone, so no sprite is written for an empty
    // file.
    EXPECT_EQ(movie.BodyStream().Bytes(), Bytes({0x00, 0x00}));
}

TEST(ExternalMovie, StreamIsReadFromItsStartAndAMissingFileThrows)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    const Bytes file = sampleFile();
    TMemoryStream stream(file);
    // The position is set mid-file, yet all 19 tags of the sample, End included, are read, so the
    // import reads from the stream's start.
    stream.SetPosition(file.size() / 2);
    EXPECT_EQ(movie.AddExternalMovieFromStream(stream, emSprite, true)->Reader().TagCount(), 19u);
    // A path that cannot be opened throws std::runtime_error and does not yield an empty import.
    EXPECT_THROW(movie.AddExternalMovie("/nonexistent/slide.swf", emSprite, true), std::runtime_error);
}

TEST(ExternalMovie, ClipEventsAreWrittenForTheMoviesVersionNotTheFiles)
{
    // A version 5 file stores clip-event flags in 16 bits; a movie of version 6 reads 32.
    std::vector<std::unique_ptr<TSWFObject>> tags;
    tags.push_back(bitmap(1));
    tags.push_back(tag<TSWFPlaceObject2>([](auto& t) {
        t.SetCharacterID(1);
        t.Depth = 1;
        t.SWFVersion = 5;
        t.PlaceFlagHasClipActions = true;
        t.ClipActions().AllEventFlags = ceLoad | ceEnterFrame;
        t.ClipActions().AddRecord().EventFlags = ceLoad | ceEnterFrame;
    }));
    tags.push_back(tag<TSWFShowFrame>());
    tags.push_back(tag<TSWFEnd>());
    // Version 5 with one frame, so the file's header agrees with the placement's own version.
    const Bytes file = movieFile(std::move(tags), 5, 1);
    // Both the sprite path and the AllTags path must write the placement again for the host's
    // version.
    for (std::uint8_t mode : {emSprite, emAllTags}) {
        TFlashMovie movie(0, 0, 200, 100, 24, true);
        movie.SetVersion(6);
        TMemoryStream stream(file);
        TFlashExternalMovie* external = movie.AddExternalMovieFromStream(stream, mode, true);
        auto out = written(movie);
        EXPECT_EQ(movie.Version(), 6) << "the movie keeps its version";
        // In Sprite mode index 1 is the sprite after the bitmap, and the placement is its first
        // sub-tag; in AllTags index 1 is the placement itself.
        const TSWFObject* object = mode == emSprite ? out->TagInfo(1).SubTags.at(0)->SWFObject()
                                                    : out->TagInfo(1).SWFObject();
        const auto* place = dynamic_cast<const TSWFPlaceObject2*>(object);
        ASSERT_NE(place, nullptr) << int(mode);
        ASSERT_NE(place->ClipActionsIfAny(), nullptr);
        ASSERT_EQ(place->ClipActionsIfAny()->Records.size(), 1u);
        // Both event flags survive the read back in the host's version-6 form.
        EXPECT_EQ(place->ClipActionsIfAny()->Records[0]->EventFlags, ceLoad | ceEnterFrame);
        EXPECT_EQ(dynamic_cast<TSWFPlaceObject2&>(*external->Reader().TagInfo(1).SWFObject()).SWFVersion, 5)
            << "the read tag keeps its own version";
    }
}

TEST(ExternalMovie, ControlTagThatDidNotDecodeStillGoesIntoTheSprite)
{
    // A PlaceObject2 whose body ends inside its matrix: kept raw, but still a placement of the timeline.
    TBasedSWFStream file(0, 0, 200, 100, 24, true);
    file.SetVersion(6);
    // Written straight into the body without any framing by the stream, so these bytes are the
    // whole tag as the file stores it.
    const Bytes body = {0x84, 0x06, 0x06, 0x01, 0x00, 0x01, 0x40, 0x00, 0x00, 0x00};
    file.BodyStream().Write(body.data(), body.size());
    TMemoryStream bytes;
    file.SaveToStream(bytes);
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    TFlashExternalMovie* external = movie.AddExternalMovieFromStream(bytes, emSprite, false);
    // The reader could not decode the tag, so it keeps it as tagByteCode.
    ASSERT_EQ(external->Reader().TagInfo(0).TagID, tagByteCode);
    auto out = written(movie);
    // The host holds only the sprite and its End: the raw tag was treated as a timeline tag, not a
    // definition.
    ASSERT_EQ(codesOf(out->TagList()), TCodes({39, 0}));
    const auto& sub = out->TagInfo(0).SubTags;
    ASSERT_EQ(codesOf(sub), TCodes({tagByteCode, 1, 0}));
    // RawTagID keeps the stored code, which is how the raw tag is still known to be a placement.
    EXPECT_EQ(dynamic_cast<TSWFByteCodeTag&>(*sub[0]->SWFObject()).RawTagID, tagPlaceObject2);
}

// ---- fonts

std::unique_ptr<TSWFObject> font2(std::uint16_t id, const std::string& name, bool glyph)
{
    // With glyph set, the font has one glyph whose shape is only an end record, mapped to 'A' with
    // advance 100; without it, the font has no glyphs.
    return tag<TSWFDefineFont2>([=](auto& t) {
        t.FontID = id;
        t.FontName = name;
        if (glyph) {
            t.GlyphShapeTable.emplace_back();
            t.GlyphShapeTable.back().push_back(std::make_unique<TSWFEndShapeRecord>());
            t.CodeTable = {'A'};
            t.AdvanceTable = {100};
        }
    });
}

std::unique_ptr<TSWFObject> htmlText(std::uint16_t id, const std::string& html)
{
    return tag<TSWFDefineEditText>([=](auto& t) {
        t.CharacterID = id;
        t.HasText = true;
        t.HTML = true;
        t.InitialText = html;
    });
}

// Cases for face renaming: a double-quoted face beside another attribute, an upper-case tag with
// spaces, single quotes and a lower-case name, the built-in _sans, the device font Device, and
// face="Arial" as plain text outside any tag. Only the first two gain the prefix, and each keeps
// its own case.
const std::string kHtml = "<p><font face=\"Arial\" size=\"12\">a</font><FONT FACE = 'arial'>b</FONT>"
                          "<font face=\"_sans\">c</font><font face=\"Device\">d</font> face=\"Arial\"</p>";

Bytes fontFile()
{
    std::vector<std::unique_ptr<TSWFObject>> tags;
    // Three fonts: 1 has a glyph, 2 has none, and 3 is a DefineFont whose name comes from a
    // DefineFontInfo; of these only 2 keeps its name.
    tags.push_back(font2(1, "Arial", true));
    tags.push_back(font2(2, "Device", false));
    tags.push_back(tag<TSWFDefineFont>([](auto& t) {
        t.FontID = 3;
        t.GlyphShapeTable.emplace_back();
    }));
    tags.push_back(tag<TSWFDefineFontInfo>([](auto& t) {
        t.FontID = 3;
        t.FontName = "Info";
        t.CodeTable = {'x'};
    }));
    tags.push_back(htmlText(4, kHtml));
    // This field is not marked HTML, so its font tag must be left as written.
    tags.push_back(tag<TSWFDefineEditText>([](auto& t) {
        t.CharacterID = 5;
        t.HasText = true;
        t.InitialText = "<font face=\"Arial\">plain</font>";
    }));
    tags.push_back(tag<TSWFShowFrame>());
    tags.push_back(tag<TSWFEnd>());
    return movieFile(std::move(tags), 8, 1);
}

struct TFonts {
    std::vector<std::string> names;  // Arial, Device, Info
    std::string html;
    std::string plain;
};

// Groups each import's fonts by opening a group at every DefineFont2 whose name ends in Arial, the
// first font of each import; tags before the first group are skipped. Only the host's top-level
// tags are scanned, which is enough in Sprite mode because font and text definitions stay in the
// host.
std::vector<TFonts> importedFonts(TSWFStreamReader& out)
{
    std::vector<TFonts> all;
    for (const auto& info : out.TagList()) {
        TSWFObject* t = info->SWFObject();
        if (info->TagID == tagDefineFont2 && dynamic_cast<TSWFDefineFont2&>(*t).FontName.ends_with("Arial"))
            all.emplace_back();
        if (all.empty())
            continue;
        if (auto* f = dynamic_cast<TSWFDefineFont2*>(t))
            all.back().names.push_back(f->FontName);
        if (auto* i = dynamic_cast<TSWFDefineFontInfo*>(t))
            all.back().names.push_back(i->FontName);
        // HTML fields fill html and the others fill plain; a later field of the same kind
        // overwrites an earlier one.
        if (auto* e = dynamic_cast<TSWFDefineEditText*>(t))
            (e->HTML ? all.back().html : all.back().plain) = e->InitialText;
    }
    return all;
}

TEST(ExternalMovieFonts, EmbeddedFontsOfEachImportGetTheirOwnPrefixAndTheirHtmlTextsFollow)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    // Two imports of one file with different seeds must end up with different prefixes.
    for (std::uint32_t seed : {1u, 2u}) {
        const Bytes file = fontFile();
        TMemoryStream stream(file);
        movie.AddExternalMovieFromStream(stream, emSprite, true)->SeedFontPrefixes(seed);
    }
    auto out = written(movie);
    const auto imports = importedFonts(*out);
    ASSERT_EQ(imports.size(), 2u);
    std::set<std::string> prefixes;
    for (const auto& fonts : imports) {
        ASSERT_EQ(fonts.names.size(), 3u);
        // The prefix is whatever comes before Arial: the name without its last five characters.
        const std::string prefix = fonts.names[0].substr(0, fonts.names[0].size() - 5);
        ASSERT_FALSE(prefix.empty());
        EXPECT_TRUE(std::all_of(prefix.begin(), prefix.end(), ::isdigit)) << prefix;
        // A prefix is a decimal number no larger than 65534.
        EXPECT_LE(std::stoi(prefix), 65534);
        prefixes.insert(prefix);
        EXPECT_EQ(fonts.names[1], "Device") << "a font without glyphs is a device font and keeps its name";
        EXPECT_EQ(fonts.names[2], prefix + "Info");
        EXPECT_EQ(fonts.html, "<p><font face=\"" + prefix + "Arial\" size=\"12\">a</font><FONT FACE = '" + prefix +
                                  "arial'>b</FONT><font face=\"_sans\">c</font><font face=\"Device\">d</font>"
                                  " face=\"Arial\"</p>");
        EXPECT_EQ(fonts.plain, "<font face=\"Arial\">plain</font>") << "not an HTML field";
    }
    EXPECT_EQ(prefixes.size(), 2u);
}

TEST(ExternalMovieFonts, EveryWriteDrawsAPrefixAndTheReadFontsKeepTheirNames)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    const Bytes file = fontFile();
    TMemoryStream stream(file);
    TFlashExternalMovie* external = movie.AddExternalMovieFromStream(stream, emSprite, true);
    // Seeded once; each write draws a new prefix, so four writes should see more than one.
    external->SeedFontPrefixes(7);
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        auto out = written(movie);
        seen.insert(external->FontPrefix());
        EXPECT_EQ(importedFonts(*out).at(0).names[0], external->FontPrefix() + "Arial");
    }
    EXPECT_GT(seen.size(), 1u);
    // The file's own tag is untouched; only the written copy is renamed.
    EXPECT_EQ(dynamic_cast<TSWFDefineFont2&>(*external->Reader().TagInfo(0).SWFObject()).FontName, "Arial");

    // With renaming off no prefix is drawn, and names and HTML are written as the file has them.
    external->RenameFonts = false;
    auto plain = written(movie);
    EXPECT_EQ(external->FontPrefix(), "");
    EXPECT_EQ(importedFonts(*plain).at(0).names[0], "Arial");
    EXPECT_EQ(importedFonts(*plain).at(0).html, kHtml);
}

TEST(ExternalMovie, TagFilterCanDropTags)
{
    TFlashMovie movie(0, 0, 200, 100, 24, true);
    TFlashExternalMovie* external = importSample(movie, emAllTags);
    // The filter is set after the import and still takes effect when the movie is written; keep =
    // false drops FrameLabel (43) from the AllTags row.
    external->OnFilterTag = [](TFlashExternalMovie&, TSWFObject& t, bool& keep) { keep = t.TagID != tagFrameLabel; };
    auto out = written(movie);
    EXPECT_EQ(codesOf(out->TagList()), TCodes({20, 57, 20, 26, 12, 1, 20, 59, 56, 26, 28, 1, 0}));
}

} // namespace
