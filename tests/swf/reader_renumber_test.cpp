// Character renumbering: every definition takes the next id of the new range in file order, and every kind
// of reference follows it, checked on the movie written and read back.
#include "swf/action_tags.h"
#include "swf/asset_tags.h"
#include "swf/bitmap_tags.h"
#include "swf/button_tags.h"
#include "swf/data_tags.h"
#include "swf/font_tags.h"
#include "swf/morph_tags.h"
#include "swf/place_tags.h"
#include "swf/shape_tags.h"
#include "swf/sound_tags.h"
#include "swf/sprite_tags.h"
#include "swf/swf_reader.h"
#include "swf/text_tags.h"
#include "swf/video_tags.h"

#include "reader_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TIds = std::vector<std::uint16_t>;

// A one-pixel DefineBitsLossless with the given id and fixed four-byte Data. It is the simplest
// definition whose id the tests follow.
Bytes bitmapRecord(std::uint16_t id)
{
    TSWFDefineBitsLossless bitmap;
    bitmap.CharacterID = id;
    bitmap.Width = bitmap.Height = 1;
    bitmap.Data = {0x78, 0x9C, 0x01, 0x00};
    return RecordOf(bitmap);
}

// A PlaceObject2 at depth 1 that refers to the given character; most tests check this reference.
Bytes placeRecord(std::uint16_t character)
{
    TSWFPlaceObject2 place;
    place.SetCharacterID(character);
    place.Depth = 1;
    return RecordOf(place);
}

std::uint16_t placedCharacter(TSWFStreamReader& reader, std::size_t index)
{
    // TagAs reads the tag at that position as a PlaceObject2. Indexes count tags in file order
    // from 0.
    return TagAs<TSWFPlaceObject2>(reader, index).CharacterID();
}

// Writes the renumbered movie and reads it back, so that every check sees what a file would hold.
std::unique_ptr<TSWFStreamReader> rewritten(TSWFStreamReader& reader)
{
    // MakeStream rebuilds the body from the renumbered tags. MovieFile wraps it in a fresh default
    // header, and ReadMovie parses that into a new reader.
    reader.MakeStream();
    return ReadMovie(MovieFile(reader.BodyStream().Bytes()));
}

TEST(ReaderRenumber, IdsOneTwoFiveBecomeAHundredAndOnAndPlacementsFollow)
{
    // Definitions of 1, 2 and 5 sit at indexes 0 to 2; placements of 5 and 2 sit at 3 and 4.
    const Bytes body = Join({bitmapRecord(1), bitmapRecord(2), bitmapRecord(5), placeRecord(5), placeRecord(2),
                             kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    // Ids are handed out in file order from 100, so 1, 2, 5 become 100, 101, 102. The return value
    // 103 is the first id not taken.
    EXPECT_EQ(reader->RenumberCharacters(100), 103);
    auto back = rewritten(*reader);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*back, 0).CharacterID, 100);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*back, 1).CharacterID, 101);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*back, 2).CharacterID, 102);
    // The placement of old 5 follows it to 102, and that of old 2 to 101.
    EXPECT_EQ(placedCharacter(*back, 3), 102);
    EXPECT_EQ(placedCharacter(*back, 4), 101);
}

TEST(ReaderRenumber, UndefinedIdsStayAndAMovieWithoutDefinitionsHandsOutNothing)
{
    auto reader = ReadMovie(MovieFile(Join({bitmapRecord(4), placeRecord(9), placeRecord(4), kShowFrame, kEnd})));
    // Only bitmap 4 is defined, so it becomes 20 and 21 comes back. These checks use the same
    // reader, so renumbering changes the tags in memory.
    EXPECT_EQ(reader->RenumberCharacters(20), 21);
    // 9 has no definition in the movie and keeps its value.
    EXPECT_EQ(placedCharacter(*reader, 1), 9);
    EXPECT_EQ(placedCharacter(*reader, 2), 20);

    auto none = ReadMovie(MovieFile(Join({placeRecord(3), kShowFrame, kEnd})));
    // With nothing defined, no id is used: the start value 77 comes back and the reference to 3
    // stays.
    EXPECT_EQ(none->RenumberCharacters(77), 77);
    EXPECT_EQ(placedCharacter(*none, 0), 3);
}

TEST(ReaderRenumber, ARedefinedIdTakesANewIdButReferencesGoToTheFirstDefinition)
{
    auto reader = ReadMovie(MovieFile(Join({bitmapRecord(3), bitmapRecord(3), placeRecord(3), kShowFrame, kEnd})));
    // Both definitions of 3 take ids, 10 and 11, so 12 comes back; the placement resolves to the
    // first, 10.
    EXPECT_EQ(reader->RenumberCharacters(10), 12);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*reader, 1).CharacterID, 11);
    EXPECT_EQ(placedCharacter(*reader, 2), 10);
}

TEST(ReaderRenumber, OnRenumberCanKeepADefinitionOutOfTheRange)
{
    auto reader = ReadMovie(MovieFile(Join({bitmapRecord(1), bitmapRecord(2), placeRecord(1), placeRecord(2),
                                            kShowFrame, kEnd})));
    // OnRenumber gets a tag and a flag it may clear. Here only the bitmap defining 1 clears it;
    // tags of other kinds keep the flag as it came in.
    reader->OnRenumber = [](TSWFStreamReader&, TSWFObject& tag, bool& renumber) {
        if (auto* bitmap = dynamic_cast<TSWFDefineBitsLossless*>(&tag))
            renumber = bitmap->CharacterID != 1;
    };
    // Bitmap 1 stays out, so bitmap 2 takes 50, the start of the range, and 51 comes back. Each
    // placement follows its own definition.
    EXPECT_EQ(reader->RenumberCharacters(50), 51);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*reader, 0).CharacterID, 1);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*reader, 1).CharacterID, 50);
    EXPECT_EQ(placedCharacter(*reader, 2), 1);
    EXPECT_EQ(placedCharacter(*reader, 3), 50);
}

// ---- every kind of definition

struct TDefinitionCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;  // defines id 33 (and 34 for imports)
    // Reads back every id the tag defines; a count of two marks an import case.
    std::function<TIds(TSWFObject&)> ids;
};

// Turns a setter into a factory that builds a new T, applies the setter and returns it as a
// TSWFObject, so each call yields its own tag.
template <class T>
std::function<std::unique_ptr<TSWFObject>()> defining(std::function<void(T&)> set)
{
    return [set] {
        auto tag = std::make_unique<T>();
        set(*tag);
        return tag;
    };
}

template <class T>
std::function<TIds(TSWFObject&)> idsOf(std::function<TIds(T&)> get)
{
    // The reference dynamic_cast throws std::bad_cast if the tag read back is of another kind.
    return [get](TSWFObject& tag) { return get(dynamic_cast<T&>(tag)); };
}

std::vector<TDefinitionCase> definitionCases()
{
    auto shapeCase = [](const char* name, auto make) {
        using T = typename decltype(make())::element_type;
        return TDefinitionCase{name, [make] {
                                   auto shape = make();
                                   shape->ShapeID = 33;
                                   return std::unique_ptr<TSWFObject>(std::move(shape));
                               },
                               idsOf<T>([](T& t) { return TIds{t.ShapeID}; })};
    };
    auto imageCase = [](const char* name, auto make) {
        using T = typename decltype(make())::element_type;
        return TDefinitionCase{name, [make] {
                                   auto image = make();
                                   image->CharacterID = 33;
                                   // Every image kind gets the same two Data bytes besides id 33.
                                   image->Data = {0xFF, 0xD9};
                                   return std::unique_ptr<TSWFObject>(std::move(image));
                               },
                               idsOf<T>([](T& t) { return TIds{t.CharacterID}; })};
    };
    // Each case defines id 33. The two import cases also define 34, and the test counts ids to
    // tell them apart.
    return {
        shapeCase("DefineShape", [] { return std::make_unique<TSWFDefineShape>(); }),
        shapeCase("DefineShape2", [] { return std::make_unique<TSWFDefineShape2>(); }),
        shapeCase("DefineShape3", [] { return std::make_unique<TSWFDefineShape3>(); }),
        shapeCase("DefineShape4", [] { return std::make_unique<TSWFDefineShape4>(); }),
        imageCase("DefineBits", [] { return std::make_unique<TSWFDefineBits>(); }),
        imageCase("DefineBitsJPEG2", [] { return std::make_unique<TSWFDefineBitsJPEG2>(); }),
        imageCase("DefineBitsJPEG3", [] { return std::make_unique<TSWFDefineBitsJPEG3>(); }),
        imageCase("DefineBitsLossless", [] { return std::make_unique<TSWFDefineBitsLossless>(); }),
        imageCase("DefineBitsLossless2", [] { return std::make_unique<TSWFDefineBitsLossless2>(); }),
        {"DefineButton", defining<TSWFDefineButton>([](auto& t) { t.ButtonID = 33; }),
         idsOf<TSWFDefineButton>([](auto& t) { return TIds{t.ButtonID}; })},
        {"DefineButton2", defining<TSWFDefineButton2>([](auto& t) { t.ButtonID = 33; }),
         idsOf<TSWFDefineButton2>([](auto& t) { return TIds{t.ButtonID}; })},
        {"DefineFont", defining<TSWFDefineFont>([](auto& t) { t.FontID = 33; }),
         idsOf<TSWFDefineFont>([](auto& t) { return TIds{t.FontID}; })},
        {"DefineFont2", defining<TSWFDefineFont2>([](auto& t) { t.FontID = 33; t.FontName = "Face"; }),
         idsOf<TSWFDefineFont2>([](auto& t) { return TIds{t.FontID}; })},
        {"DefineFont3", defining<TSWFDefineFont3>([](auto& t) { t.FontID = 33; t.FontName = "Face"; }),
         idsOf<TSWFDefineFont3>([](auto& t) { return TIds{t.FontID}; })},
        {"DefineText", defining<TSWFDefineText>([](auto& t) { t.CharacterID = 33; }),
         idsOf<TSWFDefineText>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineText2", defining<TSWFDefineText2>([](auto& t) { t.CharacterID = 33; }),
         idsOf<TSWFDefineText2>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineSound", defining<TSWFDefineSound>([](auto& t) { t.SoundID = 33; t.Data = {1, 2}; }),
         idsOf<TSWFDefineSound>([](auto& t) { return TIds{t.SoundID}; })},
        {"DefineEditText", defining<TSWFDefineEditText>([](auto& t) { t.CharacterID = 33; }),
         idsOf<TSWFDefineEditText>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineSprite", defining<TSWFDefineSprite>([](auto& t) { t.SpriteID = 33; t.FrameCount = 1; }),
         idsOf<TSWFDefineSprite>([](auto& t) { return TIds{t.SpriteID}; })},
        {"DefineMorphShape", defining<TSWFDefineMorphShape>([](auto& t) { t.CharacterID = 33; }),
         idsOf<TSWFDefineMorphShape>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineMorphShape2", defining<TSWFDefineMorphShape2>([](auto& t) { t.CharacterID = 33; }),
         idsOf<TSWFDefineMorphShape2>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineVideoStream", defining<TSWFDefineVideoStream>([](auto& t) { t.CharacterID = 33; t.CodecID = 2; }),
         idsOf<TSWFDefineVideoStream>([](auto& t) { return TIds{t.CharacterID}; })},
        {"DefineBinaryData", defining<TSWFDefineBinaryData>([](auto& t) { t.CharacterID = 33; t.Data = {9}; }),
         idsOf<TSWFDefineBinaryData>([](auto& t) { return TIds{t.CharacterID}; })},
        {"ImportAssets",
         defining<TSWFImportAssets>([](auto& t) {
             t.URL = "lib.swf";
             // Two named assets under ids 33 and 34, read back in the order they were set.
             t.SetAsset("one", 33);
             t.SetAsset("two", 34);
         }),
         idsOf<TSWFImportAssets>([](auto& t) { return TIds{t.Assets[0].ID, t.Assets[1].ID}; })},
        {"ImportAssets2",
         defining<TSWFImportAssets2>([](auto& t) {
             t.URL = "lib.swf";
             t.SetAsset("one", 33);
             t.SetAsset("two", 34);
         }),
         idsOf<TSWFImportAssets2>([](auto& t) { return TIds{t.Assets[0].ID, t.Assets[1].ID}; })},
    };
}

// Names the case in gtest output.
void PrintTo(const TDefinitionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderRenumberDefinition : public ::testing::TestWithParam<TDefinitionCase> {};

TEST_P(ReaderRenumberDefinition, TakesTheNextIdsOfTheRangeAndPlacementsFollow)
{
    const TDefinitionCase& c = GetParam();
    auto tag = c.make();
    // Import cases define two ids, so they place 34 where the others place the bitmap 40.
    const bool import = c.ids(*tag).size() == 2;
    // Indexes: 0 is the bitmap of 40, 1 the case's tag, 2 a placement of 33, and 3 a placement of
    // 34 or of 40.
    const Bytes body = Join({bitmapRecord(40), RecordOf(*tag), placeRecord(33), placeRecord(import ? 34 : 40),
                             kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body, 8));
    // If the tag at index 1 did not decode as the kind built, the test stops here instead of
    // failing later for another reason.
    ASSERT_EQ(reader->TagInfo(1).TagID, tag->TagID) << "the fixture must decode";
    // From 500 in file order, 40 becomes 500, 33 becomes 501 and, for imports, 34 becomes 502. The
    // return is one past the last id used.
    EXPECT_EQ(reader->RenumberCharacters(500), import ? 503 : 502);
    auto back = rewritten(*reader);
    EXPECT_EQ(TagAs<TSWFDefineBitsLossless>(*back, 0).CharacterID, 500);
    EXPECT_EQ(c.ids(*back->TagInfo(1).SWFObject()), import ? TIds({501, 502}) : TIds({501}));
    EXPECT_EQ(placedCharacter(*back, 2), 501);
    // The second placement names 34 for imports, now 502, or otherwise the bitmap 40, now 500.
    EXPECT_EQ(placedCharacter(*back, 3), import ? 502 : 500);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderRenumberDefinition, ::testing::ValuesIn(definitionCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every kind of reference: the movie defines 40 (-> 100) and 7 (-> 101); the tag refers to 7, and to
// the undefined 300 where it can refer to more than one character.

struct TReferenceCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    // Reads back the referenced ids from the tag after the round trip.
    std::function<TIds(TSWFObject&)> refs;
    // The ids refs must return: 7 becomes 101, 40 becomes 100, and 0 and the undefined 300 stay.
    TIds expected;
};

std::unique_ptr<TSWFImageFill> bitmapFill(std::uint16_t id)
{
    auto fill = std::make_unique<TSWFImageFill>();
    fill->BitmapID = id;
    return fill;
}

// A morph fill whose start and end point at the same bitmap, so both must be followed.
std::unique_ptr<TSWFMorphOf<TSWFImageFill>> morphBitmapFill(std::uint16_t id)
{
    auto fill = std::make_unique<TSWFMorphOf<TSWFImageFill>>();
    fill->Start.BitmapID = fill->End.BitmapID = id;
    return fill;
}

std::uint16_t imageFillId(const TSWFFillStyle* fill)
{
    const auto* image = dynamic_cast<const TSWFImageFill*>(fill);
    // Gives 0 when the fill read back is not an image fill, which never matches the ids expected
    // for fills, so a changed fill kind fails the comparison.
    return image ? image->BitmapID : 0;
}

// The bitmap ids of the start and the end of a morph fill.
TIds morphFillIds(const TSWFMorphFillStyle& fill)
{
    return TIds{imageFillId(&fill.StartStyle()), imageFillId(&fill.EndStyle())};
}

std::vector<TReferenceCase> referenceCases()
{
    // Each tag follows the definitions of 40 and 7. Where the tag itself defines id 50, that
    // becomes 102, which no case checks. A move-only PlaceObject2 keeps character 0 and depth 7,
    // since depth is not an id.
    return {
        {"ShapeFillStyles",
         defining<TSWFDefineShape>([](auto& t) {
             t.ShapeID = 50;
             t.FillStyles.push_back(bitmapFill(7));
             // 300 is never defined, so the second fill must keep it.
             t.FillStyles.push_back(bitmapFill(300));
         }),
         idsOf<TSWFDefineShape>(
             [](auto& t) { return TIds{imageFillId(t.FillStyles[0].get()), imageFillId(t.FillStyles[1].get())}; }),
         {101, 300}},
        {"ShapeNewStylesOfAStyleChange",
         defining<TSWFDefineShape3>([](auto& t) {
             t.ShapeID = 50;
             auto change = std::make_unique<TSWFStyleChangeRecord>();
             // The bitmap fill sits among the new styles of a style-change record in the edges,
             // not in the shape's own style list.
             change->NewFillStyles().push_back(bitmapFill(7));
             // Fill style indexes start at 1, so this selects the style just added.
             change->SetFillStyle0(1);
             t.Edges.push_back(std::move(change));
         }),
         idsOf<TSWFDefineShape3>([](auto& t) {
             auto& change = dynamic_cast<TSWFStyleChangeRecord&>(*t.Edges.at(0));
             // at(0) throws if the new style list came back empty.
             return TIds{imageFillId(change.FindNewFillStyles()->at(0).get())};
         }),
         {101}},
        {"Shape4LineFill",
         defining<TSWFDefineShape4>([](auto& t) {
             t.ShapeID = 50;
             auto line = std::make_unique<TSWFLineStyle2>();
             line->Width = 20;
             // The fill returned for fsClipBitmap is cast to an image fill, which throws if it is
             // another kind, and given bitmap 7.
             dynamic_cast<TSWFImageFill&>(line->FillStyle(fsClipBitmap)).BitmapID = 7;
             t.LineStyles.push_back(std::move(line));
         }),
         idsOf<TSWFDefineShape4>([](auto& t) {
             return TIds{imageFillId(dynamic_cast<TSWFLineStyle2&>(*t.LineStyles.at(0)).FillStyle())};
         }),
         {101}},
        {"MorphShapeFill",
         defining<TSWFDefineMorphShape>([](auto& t) {
             t.CharacterID = 50;
             t.MorphFillStyles.push_back(morphBitmapFill(7));
         }),
         idsOf<TSWFDefineMorphShape>([](auto& t) { return morphFillIds(*t.MorphFillStyles.at(0)); }),
         {101, 101}},
        {"MorphShape2Fills",
         defining<TSWFDefineMorphShape2>([](auto& t) {
             t.CharacterID = 50;
             t.MorphFillStyles.push_back(morphBitmapFill(7));
             auto line = std::make_unique<TSWFMorphOf<TSWFLineStyle2>>();
             // Both the start and the end line styles of the morph get a bitmap fill of 7.
             for (TSWFLineStyle2* end : {&line->Start, &line->End})
                 dynamic_cast<TSWFImageFill&>(end->FillStyle(fsClipBitmap)).BitmapID = 7;
             t.MorphLineStyles.push_back(std::move(line));
         }),
         idsOf<TSWFDefineMorphShape2>([](auto& t) {
             // Collects the two morph fill ids, then the line's start and end fill ids, matching
             // the four 101s expected.
             TIds ids = morphFillIds(*t.MorphFillStyles.at(0));
             const auto& line = dynamic_cast<TSWFMorphOf<TSWFLineStyle2>&>(*t.MorphLineStyles.at(0));
             ids.push_back(imageFillId(line.Start.FillStyle()));
             ids.push_back(imageFillId(line.End.FillStyle()));
             return ids;
         }),
         {101, 101, 101, 101}},
        {"PlaceObject", defining<TSWFPlaceObject>([](auto& t) { t.SetCharacterID(7); t.Depth = 2; }),
         idsOf<TSWFPlaceObject>([](auto& t) { return TIds{t.CharacterID()}; }), {101}},
        {"RemoveObject", defining<TSWFRemoveObject>([](auto& t) { t.CharacterID = 7; t.Depth = 2; }),
         idsOf<TSWFRemoveObject>([](auto& t) { return TIds{t.CharacterID}; }), {101}},
        {"PlaceObject2", defining<TSWFPlaceObject2>([](auto& t) { t.SetCharacterID(7); t.Depth = 2; }),
         idsOf<TSWFPlaceObject2>([](auto& t) { return TIds{t.CharacterID()}; }), {101}},
        {"PlaceObject3", defining<TSWFPlaceObject3>([](auto& t) { t.SetCharacterID(7); t.Depth = 2; }),
         idsOf<TSWFPlaceObject3>([](auto& t) { return TIds{t.CharacterID()}; }), {101}},
        {"PlaceObject2MoveWithoutCharacter",
         defining<TSWFPlaceObject2>([](auto& t) { t.PlaceFlagMove = true; t.Depth = 7; }),
         idsOf<TSWFPlaceObject2>([](auto& t) { return TIds{t.CharacterID(), t.Depth}; }), {0, 7}},
        {"ButtonRecords",
         defining<TSWFDefineButton>([](auto& t) {
             t.ButtonID = 50;
             // Two button records refer to 7 and 300. Depth reuses the id and is not among the
             // checked values.
             for (std::uint16_t id : {7, 300}) {
                 auto& record = t.AddRecord();
                 record.CharacterID = id;
                 record.StateUp = true;
                 record.Depth = id;
             }
         }),
         idsOf<TSWFDefineButton>([](auto& t) { return TIds{t.Records[0]->CharacterID, t.Records[1]->CharacterID}; }),
         {101, 300}},
        {"Button2Records",
         defining<TSWFDefineButton2>([](auto& t) {
             t.ButtonID = 50;
             auto& record = t.AddRecord();
             record.CharacterID = 7;
             record.StateHitTest = true;
             record.Depth = 1;
         }),
         idsOf<TSWFDefineButton2>([](auto& t) { return TIds{t.Records[0]->CharacterID}; }), {101}},
        {"TextRecordFonts",
         defining<TSWFDefineText>([](auto& t) {
             t.CharacterID = 50;
             // Three records: the first names font 7, the second sets only an offset and so has
             // font 0, and the third names the undefined 300.
             t.TextRecords.resize(3);
             t.TextRecords[0].SetFont(7, 240);
             t.TextRecords[1].SetXOffset(5);
             t.TextRecords[2].SetFont(300, 240);
         }),
         idsOf<TSWFDefineText>([](auto& t) {
             return TIds{t.TextRecords[0].FontID, t.TextRecords[1].FontID, t.TextRecords[2].FontID};
         }),
         {101, 0, 300}},
        {"Text2RecordFonts",
         defining<TSWFDefineText2>([](auto& t) {
             t.CharacterID = 50;
             t.TextRecords.resize(1);
             t.TextRecords[0].SetFont(7, 240);
         }),
         idsOf<TSWFDefineText2>([](auto& t) { return TIds{t.TextRecords[0].FontID}; }), {101}},
        {"FontInfo", defining<TSWFDefineFontInfo>([](auto& t) { t.FontID = 7; t.FontName = "Face"; }),
         idsOf<TSWFDefineFontInfo>([](auto& t) { return TIds{t.FontID}; }), {101}},
        {"FontInfo2", defining<TSWFDefineFontInfo2>([](auto& t) { t.FontID = 7; t.FontName = "Face"; }),
         idsOf<TSWFDefineFontInfo2>([](auto& t) { return TIds{t.FontID}; }), {101}},
        {"StartSound", defining<TSWFStartSound>([](auto& t) { t.SoundID = 7; }),
         idsOf<TSWFStartSound>([](auto& t) { return TIds{t.SoundID}; }), {101}},
        {"ButtonSound",
         defining<TSWFDefineButtonSound>([](auto& t) {
             // ButtonID 7 refers to a defined character. Of the four sound slots, 1 names 40, 3
             // names 300, and 0 and 2 stay 0.
             t.ButtonID = 7;
             t.Sounds[1].SoundID = 40;
             t.Sounds[3].SoundID = 300;
         }),
         idsOf<TSWFDefineButtonSound>([](auto& t) {
             return TIds{t.ButtonID, t.Sounds[0].SoundID, t.Sounds[1].SoundID, t.Sounds[2].SoundID, t.Sounds[3].SoundID};
         }),
         {101, 0, 100, 0, 300}},
        {"ButtonCxform", defining<TSWFDefineButtonCxform>([](auto& t) { t.ButtonID = 7; }),
         idsOf<TSWFDefineButtonCxform>([](auto& t) { return TIds{t.ButtonID}; }), {101}},
        {"EditTextFont",
         defining<TSWFDefineEditText>([](auto& t) {
             t.CharacterID = 50;
             // With HasFont set, the font reference 7 must be followed.
             t.HasFont = true;
             t.FontID = 7;
             t.FontHeight = 240;
         }),
         idsOf<TSWFDefineEditText>([](auto& t) { return TIds{t.FontID}; }), {101}},
        {"SpriteTags",
         defining<TSWFDefineSprite>([](auto& t) {
             // References inside a sprite's own tag list must be followed too: a placement, a
             // removal, a sound and a video frame.
             t.SpriteID = 50;
             t.FrameCount = 1;
             auto place = std::make_unique<TSWFPlaceObject2>();
             place->SetCharacterID(7);
             place->Depth = 1;
             t.AddTag(std::move(place));
             auto remove = std::make_unique<TSWFRemoveObject>();
             // The removal refers to 40, which becomes 100.
             remove->CharacterID = 40;
             t.AddTag(std::move(remove));
             auto sound = std::make_unique<TSWFStartSound>();
             sound->SoundID = 7;
             t.AddTag(std::move(sound));
             auto frame = std::make_unique<TSWFVideoFrame>();
             frame->StreamID = 7;
             t.AddTag(std::move(frame));
         }),
         idsOf<TSWFDefineSprite>([](auto& t) {
             // Tags are read back by position in the order added; any other order would make a
             // cast throw.
             return TIds{dynamic_cast<TSWFPlaceObject2&>(*t.Tags()[0]).CharacterID(),
                         dynamic_cast<TSWFRemoveObject&>(*t.Tags()[1]).CharacterID,
                         dynamic_cast<TSWFStartSound&>(*t.Tags()[2]).SoundID,
                         dynamic_cast<TSWFVideoFrame&>(*t.Tags()[3]).StreamID};
         }),
         {101, 100, 101, 101}},
        {"ExportAssets",
         defining<TSWFExportAssets>([](auto& t) {
             // Exported names keep their ids in order: 7 follows its definition, and 300 has none
             // and stays.
             t.SetAsset("a", 7);
             t.SetAsset("b", 300);
         }),
         idsOf<TSWFExportAssets>([](auto& t) { return TIds{t.Assets[0].ID, t.Assets[1].ID}; }), {101, 300}},
        {"DoInitAction", defining<TSWFDoInitAction>([](auto& t) { t.SpriteID = 7; }),
         idsOf<TSWFDoInitAction>([](auto& t) { return TIds{t.SpriteID}; }), {101}},
        {"VideoFrame", defining<TSWFVideoFrame>([](auto& t) { t.StreamID = 7; t.Data = {1}; }),
         idsOf<TSWFVideoFrame>([](auto& t) { return TIds{t.StreamID}; }), {101}},
        {"FontAlignZones", defining<TSWFDefineFontAlignZones>([](auto& t) { t.FontID = 7; }),
         idsOf<TSWFDefineFontAlignZones>([](auto& t) { return TIds{t.FontID}; }), {101}},
        {"CSMTextSettings", defining<TSWFCSMTextSettings>([](auto& t) { t.TextID = 7; }),
         idsOf<TSWFCSMTextSettings>([](auto& t) { return TIds{t.TextID}; }), {101}},
        {"ScalingGrid", defining<TSWFDefineScalingGrid>([](auto& t) { t.CharacterID = 7; }),
         idsOf<TSWFDefineScalingGrid>([](auto& t) { return TIds{t.CharacterID}; }), {101}},
        {"SymbolClass",
         defining<TSWFSymbolClass>([](auto& t) {
             // Id 0 belongs to no definition and stays 0; only the defined 7 follows.
             t.SetAsset("Main", 0);
             t.SetAsset("Clip", 7);
         }),
         idsOf<TSWFSymbolClass>([](auto& t) { return TIds{t.Assets[0].ID, t.Assets[1].ID}; }), {0, 101}},
        {"FontName", defining<TSWFDefineFontName>([](auto& t) { t.FontID = 7; t.FontName = "Face"; }),
         idsOf<TSWFDefineFontName>([](auto& t) { return TIds{t.FontID}; }), {101}},
    };
}

void PrintTo(const TReferenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderRenumberReference : public ::testing::TestWithParam<TReferenceCase> {};

TEST_P(ReaderRenumberReference, FollowsTheRenumberedCharacter)
{
    const TReferenceCase& c = GetParam();
    auto tag = c.make();
    // Indexes: 0 is the bitmap of 40, 1 the bitmap of 7, and 2 the tag under test.
    const Bytes body = Join({bitmapRecord(40), bitmapRecord(7), RecordOf(*tag), kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body, 8));
    // Checks that the tag decoded as the kind built before its references are compared.
    ASSERT_EQ(reader->TagInfo(2).TagID, tag->TagID) << "the fixture must decode";
    // From 100 in file order, 40 becomes 100 and 7 becomes 101; the returned id is not checked
    // here.
    reader->RenumberCharacters(100);
    auto back = rewritten(*reader);
    EXPECT_EQ(c.refs(*back->TagInfo(2).SWFObject()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderRenumberReference, ::testing::ValuesIn(referenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
