/*
 * Tests the display-list tags (place, remove) and the filter list against byte-exact records. Each
 * table case builds a tag with a factory and is checked five ways by the parameterized tests:
 * writing it, reading the record and writing it again (with and without parsed actions), copying
 * it via Assign into a fresh tag of the same ID, and feeding cut bodies to a shared helper. The
 * plain tests pin down version rules, flag behaviour and error handling. The filter table is
 * round-tripped through TSWFFilterList, including its copy constructor.
 */
#include "swf/action_basic.h"
#include "swf/action_push.h"
#include "swf/place_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// ---------------------------------------------------------------- placements, both ways

struct PlaceCase {
    // Used as the gtest case name by the name generator, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    // A factory rather than a built tag, so every test gets a fresh instance it can consume or
    // destroy.
    std::function<std::unique_ptr<TSWFObject>()> make;
    // Whole record as hex with any spacing; tests compare through ToHex(FromHex(...)) so spacing
    // and case don't matter.
    std::string record;
    std::uint8_t version;  // of the movie the record is read from
};

// Gives a clip-action record a non-empty body: a push of the text followed by a trace, in that
// order.
void pushTrace(TSWFActionList& list, const char* text)
{
    list.Add<TSWFActionPush>()->AddValue(text);
    list.Add<TSWFActionTrace>();
}

const std::vector<PlaceCase>& placeCases()
{
    // Built once on first call and returned by reference, so ValuesIn and the name generator see
    // the same storage for the program's life.
    static const std::vector<PlaceCase> table = {
        {"move_depth_to_new_matrix",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             t->Depth = 3;
             // Move with a matrix and no character ID: the record must carry only depth and
             // matrix.
             t->PlaceFlagMove = true;
             // Matrix() alone does not set this flag (see ANameSetsItsFlagAndMatrixAccessDoesNot),
             // so it is set by hand.
             t->PlaceFlagHasMatrix = true;
             t->Matrix().SetTranslate(20, 40);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "86 06 05 03 00 0E 51 40", 6},
        {"new_character_with_name",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             t->Depth = 1;
             t->SetCharacterID(7);
             t->SetName("mc");
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "88 06 22 01 00 07 00 6D 63 00", 6},
        {"ratio_and_clip_depth",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             t->Depth = 4;
             t->SetCharacterID(2);
             t->SetRatio(5);
             t->SetClipDepth(9);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "89 06 52 04 00 02 00 05 00 09 00", 6},
        {"colour_transform_with_alpha",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             t->Depth = 1;
             t->SetCharacterID(1);
             t->PlaceFlagHasColorTransform = true;
             t->ColorTransform().SetMultR(128);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "8B 06 0A 01 00 01 00 68 80 40 10 04 00", 6},
        {"clip_actions_version5_16bit_flags",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             // SWFVersion 5 selects the two-byte event-flag form that EventFlagsBitsInFileOrder
             // shows for versions below 6.
             t->SWFVersion = 5;
             t->Depth = 1;
             t->SetCharacterID(2);
             t->PlaceFlagHasMatrix = true;
             t->PlaceFlagHasClipActions = true;
             // AllEventFlags and each record's own EventFlags are set separately; the tag's union
             // must agree with its records.
             t->ClipActions().AllEventFlags = ceEnterFrame;
             auto& record = t->ClipActions().AddRecord();
             record.EventFlags = ceEnterFrame;
             pushTrace(record.Actions, "clip");
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "9D 06 86 01 00 02 00 00 00 00 02 00 02 00 0B 00 00 00 96 06 00 00 63 6C 69 70 00 26 00 00 00", 5},
        {"clip_actions_version6_32bit_flags_and_key",
         [] {
             auto t = std::make_unique<TSWFPlaceObject2>();
             t->SWFVersion = 6;
             t->Depth = 1;
             t->SetCharacterID(2);
             t->PlaceFlagHasClipActions = true;
             t->ClipActions().AllEventFlags = ceKeyPress | ceEnterFrame;
             auto& key = t->ClipActions().AddRecord();
             key.EventFlags = ceKeyPress;
             // A key code is only given with ceKeyPress, the one record here that carries one.
             key.KeyCode = 0x63;
             key.Actions.Add<TSWFActionStop>();
             // A record with no actions still writes its flags and header, ending with the end
             // flag only.
             t->ClipActions().AddRecord().EventFlags = ceEnterFrame;  // no actions: just the end flag
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "A3 06 82 01 00 02 00 00 00 02 00 02 00 00 00 02 00 03 00 00 00 63 07 00 02 00 00 00 01 00 00 00 00 00 00 00 "
         "00",
         6},
        {"place3_with_filter_and_blend_mode_is_code_70",
         [] {
             auto t = std::make_unique<TSWFPlaceObject3>();
             t->Depth = 1;
             t->SetCharacterID(1);
             t->PlaceFlagHasBlendMode = true;
             t->BlendMode = bmMultiply;
             auto blur = std::make_unique<TSWFBlurFilter>();
             // 5 << 16 is 327680, putting 5 in the upper sixteen bits of the field.
             blur->BlurX = blur->BlurY = 5 << 16;
             t->FilterList().Add(std::move(blur));
             // ChooseTagCode decides the tag code from the fields already set, so it must be
             // called last; here the filter and blend mode keep it at code 70.
             t->ChooseTagCode();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "92 11 02 03 01 00 01 00 01 01 00 00 05 00 00 00 05 00 08 03", 10},
        {"place3_without_additions_is_code_26",
         [] {
             auto t = std::make_unique<TSWFPlaceObject3>();
             t->Depth = 1;
             t->SetCharacterID(1);
             t->PlaceFlagHasBlendMode = true;
             // With only a normal blend mode set, ChooseTagCode falls back to the PlaceObject2
             // code, as the case name and the expected record show.
             t->BlendMode = bmNormal;  // blend modes 0 and 1 are both normal
             t->ChooseTagCode();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "85 06 02 01 00 01 00", 10},
        {"place3_class_name_cache_visible_background",
         [] {
             auto t = std::make_unique<TSWFPlaceObject3>();
             t->Depth = 2;
             // A class name with no character ID; MinVersionFollowsItsForm shows a class name
             // raises MinVersion to 9, matching the version 11 used to read this record.
             t->SetClassName("C");
             t->PlaceFlagHasCacheAsBitmap = true;
             t->PlaceFlagHasVisible = true;
             // Visible is written as 0 because its flag is set; without PlaceFlagHasVisible the
             // value would not be stored.
             t->Visible = 0;
             t->PlaceFlagHasOpaqueBackground = true;
             t->BackgroundColor = 0xFF0000FF;
             t->ChooseTagCode();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "8C 11 00 6C 02 00 43 00 01 00 FF 00 00 FF", 11},
        {"place_object_without_transform",
         [] {
             auto t = std::make_unique<TSWFPlaceObject>();
             t->SetCharacterID(1);
             t->Depth = 2;
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "05 01 01 00 02 00 00", 6},
        {"place_object_with_add_terms",
         [] {
             auto t = std::make_unique<TSWFPlaceObject>();
             t->SetCharacterID(1);
             t->Depth = 2;
             // A single add term is enough to make the transform non-empty, so it is written
             // without ForceColorTransform.
             t->ColorTransform.SetAddR(10);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "08 01 01 00 02 00 00 95 40 00", 6},
        {"place_object_forced_empty_transform",
         [] {
             auto t = std::make_unique<TSWFPlaceObject>();
             t->SetCharacterID(1);
             t->Depth = 2;
             // Forces a transform with no terms; the expected record is one byte longer than
             // place_object_without_transform.
             t->ForceColorTransform = true;
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "06 01 01 00 02 00 00 00", 6},
        {"remove_object",
         [] {
             auto t = std::make_unique<TSWFRemoveObject>();
             t->CharacterID = 3;
             t->Depth = 4;
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "44 01 03 00 04 00", 6},
        {"remove_object2",
         [] {
             auto t = std::make_unique<TSWFRemoveObject2>();
             t->Depth = 2;
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "02 07 02 00", 6},
    };
    return table;
}

class PlaceTags : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTags, WritesTheRecord)
{
    auto tag = GetParam().make();
    // Compares hex strings so a failure prints both records readably.
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(PlaceTags, ReadsTheRecordBackToTheSameBytes)
{
    // Round trip: the parsed tag must write back exactly the bytes it was read from, using the
    // case's movie version.
    auto tag = ReadRecord(FromHex(GetParam().record), ContextFor(GetParam().version));
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(PlaceTags, ReadsTheRecordBackWithRawActions)
{
    // Same round trip with ContextFor's second argument false, which the test name ties to raw
    // actions; the output must not change.
    auto tag = ReadRecord(FromHex(GetParam().record), ContextFor(GetParam().version, false));
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(PlaceTags, AssignCopiesEveryField)
{
    auto source = GetParam().make();
    // An empty tag of the same kind chosen by TagID; the assertion stops the test before Assign is
    // called on null.
    auto copy = CreateDisplayListTag(source->TagID);
    ASSERT_NE(copy, nullptr);
    copy->Assign(*source);
    // Destroying the source before writing means any pointer the copy shared with it would dangle,
    // so Assign has to copy deeply.
    source.reset();  // the copy must not share anything with its source
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(FromHex(GetParam().record)));
}

TEST_P(PlaceTags, CutBodiesFailCleanly)
{
    // Passes the factory and the case's reading context to the shared helper in tag_test_util.h.
    ExpectCutBodiesFailCleanly(GetParam().make, ContextFor(GetParam().version));
}

INSTANTIATE_TEST_SUITE_P(Table, PlaceTags, ::testing::ValuesIn(placeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- decisions

TEST(PlaceObject2, ClipActionsNeedVersion5AndFollowAStoredVersionFrom6)
{
    TSWFPlaceObject2 place;
    // A plain PlaceObject2 needs version 3; a flag alone does not change that, as the next check
    // shows.
    EXPECT_EQ(place.MinVersion(), 3);
    place.PlaceFlagHasClipActions = true;
    EXPECT_EQ(place.MinVersion(), 3) << "a flag without records writes no clip actions";
    place.ClipActions().AddRecord().EventFlags = ceLoad;
    // One clip-action record raises the minimum to 5, and a stored SWFVersion of 7 then takes
    // precedence, giving 7.
    EXPECT_EQ(place.MinVersion(), 5);
    place.SWFVersion = 7;
    EXPECT_EQ(place.MinVersion(), 7);
}

TEST(PlaceObject2, WritingClipActionsRaisesALowVersionToTheMinimum)
{
    TSWFPlaceObject2 place;  // SWFVersion 3
    place.Depth = 1;
    place.PlaceFlagHasClipActions = true;
    place.ClipActions().AddRecord().EventFlags = ceLoad;
    // Writing has a side effect: the stored SWFVersion 3 is raised to the clip-action minimum of
    // 5.
    RecordOf(place);
    EXPECT_EQ(place.SWFVersion, 5);
}

TEST(PlaceObject2, ANameSetsItsFlagAndMatrixAccessDoesNot)
{
    TSWFPlaceObject2 place;
    // Accessors hand out the matrix and transform without setting their flags; callers must set
    // PlaceFlagHasMatrix or PlaceFlagHasColorTransform themselves, unlike SetName.
    place.Matrix();
    place.ColorTransform();
    EXPECT_FALSE(place.PlaceFlagHasMatrix);
    EXPECT_FALSE(place.PlaceFlagHasColorTransform);
    place.SetName("n");
    EXPECT_TRUE(place.PlaceFlagHasName);
}

TEST(PlaceObject2, AFlagWithoutClipActionRecordsIsDroppedWhenRead)
{
    // HasClipActions with an empty record list: reserved word, all flags, end marker.
    TSWFPlaceObject2 place;
    ReadBodyInto(place, FromHex("80 01 00 00 00 00 00 00 00"), ContextFor(5));
    // Reading clears the flag when no records follow, so writing the body back drops the
    // clip-action block entirely.
    EXPECT_FALSE(place.PlaceFlagHasClipActions);
    EXPECT_EQ(ToHex(BodyOf(place)), "00 01 00");
}

TEST(PlaceObject3, MinVersionFollowsItsForm)
{
    TSWFPlaceObject3 place;
    // A PlaceObject3 needs version 8 by default and 9 once it has a class name; after
    // ChooseTagCode with nothing set it becomes a PlaceObject2 needing only 3.
    EXPECT_EQ(place.MinVersion(), 8);
    place.SetClassName("C");
    EXPECT_EQ(place.MinVersion(), 9);
    TSWFPlaceObject3 plain;
    plain.ChooseTagCode();
    EXPECT_EQ(plain.TagID, tagPlaceObject2);
    EXPECT_EQ(plain.MinVersion(), 3);
}

TEST(PlaceObject3, AClassNameIsReadOnlyFromVersion9)
{
    const Bytes body = FromHex("00 08 02 00 43 00");
    TSWFPlaceObject3 v9;
    // The same body is read twice: version 9 yields the class name "C", version 8 skips it,
    // leaving the flag cleared and the name empty.
    ReadBodyInto(v9, body, ContextFor(9));
    EXPECT_EQ(v9.ClassName(), "C");
    TSWFPlaceObject3 v8;
    ReadBodyInto(v8, body, ContextFor(8));
    EXPECT_FALSE(v8.PlaceFlagHasClassName);
    EXPECT_EQ(v8.ClassName(), "");
}

TEST(PlaceObject3, AnUnknownFilterIdIsAnErrorThatLeavesTheObjectAlone)
{
    TSWFPlaceObject3 place;
    place.Depth = 9;
    place.SetName("keep");
    // The record before the failed read; reading must be all-or-nothing, so the object must still
    // write exactly these bytes afterwards.
    const Bytes before = RecordOf(place);
    // One filter of id 8, which does not exist.
    EXPECT_THROW(ReadBodyInto(place, FromHex("02 01 01 00 01 00 01 08 00 00 00 00"), ContextFor(10)), ESWFFormatError);
    EXPECT_EQ(ToHex(RecordOf(place)), ToHex(before));
}

TEST(ClipActions, ARecordLongerThanTheTagIsAnError)
{
    TSWFPlaceObject2 place;
    // A clip-action record whose stated length runs past the tag body must throw rather than read
    // outside the tag.
    EXPECT_THROW(ReadBodyInto(place, FromHex("80 01 00 00 00 01 00 01 00 FF 00 00 00 07 00"), ContextFor(5)),
                 ESWFFormatError);
}

TEST(ClipActions, EventFlagsBitsInFileOrder)
{
    struct {
        std::uint32_t flags;
        std::uint8_t version;
        const char* bytes;
    } const rows[] = {
        {ceKeyUp, 5, "80 00"},
        {ceLoad, 5, "01 00"},
        {ceDragOver, 5, "00 80"},
        {ceData, 5, "00 01"},
        {ceConstruct, 5, "00 00"},  // not stored before version 6
        {ceConstruct, 6, "00 00 04 00"},
        {ceKeyPress, 6, "00 00 02 00"},
        {ceDragOut | ceKeyUp, 6, "80 00 01 00"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { WriteClipEventFlags(be, row.flags, row.version); })),
                  row.bytes);
        TMemoryStream stream(FromHex(row.bytes));
        TBitsEngine be(stream);
        // Below version 6 only the low sixteen bits survive; ceConstruct at version 5 writes "00
        // 00" and reads back as ceConstruct & 0xFFFF, which must be 0.
        const std::uint32_t stored = row.version >= 6 ? row.flags : row.flags & 0xFFFF;
        // Each row is checked both ways: the written bytes first, then reading those bytes back
        // with the same version.
        EXPECT_EQ(ReadClipEventFlags(be, row.version), stored) << row.bytes;
    }
}

// ---------------------------------------------------------------- filters, both ways

struct FilterCase {
    const char* name;
    std::function<std::unique_ptr<TSWFFilter>()> make;
    // The test prepends the list's leading byte itself, so this string starts at the filter ID.
    std::string bytes;  // id and fields
};

// Byte fragments shared by the expected strings: kFixed4 appears where a case sets a field to 4 <<
// 16, kAngle where Angle is 0xC90F, kOne and kZero where matrix entries are 1.0f and 0.0f.
const std::string kFixed4 = "00 00 04 00";
const std::string kAngle = "0F C9 00 00";
const std::string kOne = "00 00 80 3F";
const std::string kZero = "00 00 00 00";

// T must be given explicitly because it cannot be deduced from a lambda; fill is captured by value
// so the factory outlives this call.
template <class T>
std::function<std::unique_ptr<TSWFFilter>()> filter(std::function<void(T&)> fill)
{
    return [fill] {
        auto f = std::make_unique<T>();
        fill(*f);
        return std::unique_ptr<TSWFFilter>(std::move(f));
    };
}

template <class T>
void gradient(T& f)
{
    // Two stops, so gradient_glow and gradient_bevel expect the same bytes after their differing
    // ID bytes.
    f.Stops = {{0xFF0000FF, 0}, {0xFFFF0000, 255}};
    f.BlurX = f.BlurY = f.Distance = 4 << 16;
    f.Angle = 0xC90F;
    f.Strength = 0x0100;
    f.Passes = 3;
}

std::string colorMatrixBytes()
{
    std::string s = "06";
    // Entries 0, 6, 12 and 18 get kOne, matching the i % 6 == 0 rule the color_matrix case uses to
    // fill its matrix.
    for (int i = 0; i < 20; ++i)
        s += " " + (i % 6 == 0 ? kOne : kZero);
    return s;
}

const std::vector<FilterCase>& filterCases()
{
    static const std::vector<FilterCase> table = {
        {"drop_shadow", filter<TSWFDropShadowFilter>([](auto& f) {
             f.DropShadowColor = 0xFF000000;
             f.BlurX = f.BlurY = f.Distance = 4 << 16;
             f.Angle = 0xC90F;
             f.Strength = 0x0100;
         }),
         "00 00 00 00 FF " + kFixed4 + " " + kFixed4 + " " + kAngle + " " + kFixed4 + " 00 01 21"},
        {"blur", filter<TSWFBlurFilter>([](auto& f) {
             f.BlurX = f.BlurY = 5 << 16;
             f.Passes = 2;
         }),
         "01 00 00 05 00 00 00 05 00 10"},
        {"glow", filter<TSWFGlowFilter>([](auto& f) {
             f.GlowColor = 0x800000FF;
             f.BlurX = f.BlurY = 4 << 16;
             f.Strength = 0x0100;
             f.InnerGlow = true;
         }),
         "02 FF 00 00 80 " + kFixed4 + " " + kFixed4 + " 00 01 A1"},
        {"bevel", filter<TSWFBevelFilter>([](auto& f) {
             f.ShadowColor = 0xFF000000;
             f.HighlightColor = 0xFFFFFFFF;
             f.BlurX = f.BlurY = f.Distance = 4 << 16;
             f.Angle = 0xC90F;
             f.Strength = 0x0100;
             f.InnerShadow = true;
             f.CompositeSource = false;
             f.OnTop = true;
         }),
         "03 00 00 00 FF FF FF FF FF " + kFixed4 + " " + kFixed4 + " " + kAngle + " " + kFixed4 + " 00 01 91"},
        {"gradient_glow", filter<TSWFGradientGlowFilter>([](auto& f) { gradient(f); }),
         "04 02 FF 00 00 FF 00 00 FF FF 00 FF " + kFixed4 + " " + kFixed4 + " " + kAngle + " " + kFixed4 +
             " 00 01 23"},
        {"convolution", filter<TSWFConvolutionFilter>([](auto& f) {
             f.MatrixX = 3;
             f.MatrixY = 1;
             // Three entries, for a MatrixX of 3 by a MatrixY of 1; the count must equal their
             // product.
             f.Matrix = {1.0f, 2.0f, 1.0f};
             f.Clamp = true;
             f.PreserveAlpha = true;
         }),
         "05 03 01 " + kOne + " " + kZero + " " + kOne + " 00 00 00 40 " + kOne + " 00 00 00 00 03"},
        {"color_matrix", filter<TSWFColorMatrixFilter>([](auto& f) {
             for (int i = 0; i < 20; ++i)
                 f.Matrix[static_cast<std::size_t>(i)] = i % 6 == 0 ? 1.0f : 0.0f;
         }),
         colorMatrixBytes()},
        {"gradient_bevel", filter<TSWFGradientBevelFilter>([](auto& f) { gradient(f); }),
         "07 02 FF 00 00 FF 00 00 FF FF 00 FF " + kFixed4 + " " + kFixed4 + " " + kAngle + " " + kFixed4 +
             " 00 01 23"},
    };
    return table;
}

class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, WriteReadAndCloneAgree)
{
    TSWFFilterList list;
    list.Add(GetParam().make());
    // "01" is the list's leading byte for this single-filter list, followed by the case's bytes.
    const std::string expected = "01 " + ToHex(FromHex(GetParam().bytes));
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { list.WriteToStream(be); })), expected);

    TMemoryStream stream(FromHex(expected));
    TBitsEngine be(stream);
    TSWFFilterList read;
    read.ReadFromStream(be);
    // The reader must consume every byte written, no more and no fewer.
    EXPECT_EQ(stream.Position(), stream.Size());
    ASSERT_EQ(read.Count(), 1u);
    EXPECT_EQ(read.Filters[0]->FilterID(), list.Filters[0]->FilterID());
    const TSWFFilterList copy(read);
    // Clearing the source list's filters before writing the copy checks that the copy owns its own
    // filters.
    read.Filters.clear();
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& w) { copy.WriteToStream(w); })), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, Filters, ::testing::ValuesIn(filterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Filters, UnknownIdsAreErrors)
{
    for (int id : {8, 9, 255}) {
        TMemoryStream stream(Bytes{1, static_cast<std::uint8_t>(id), 0, 0, 0, 0});
        TBitsEngine be(stream);
        TSWFFilterList list;
        // try/catch instead of EXPECT_THROW so the message can be checked to name the offending
        // ID.
        try {
            list.ReadFromStream(be);
            ADD_FAILURE() << "id " << id << " was accepted";
        } catch (const ESWFFormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Unknown filter id " + std::to_string(id)), std::string::npos);
        }
    }
}

TEST(Filters, AConvolutionMatrixPastTheRecordIsAnError)
{
    TMemoryStream stream(FromHex("05 FF FF 00 00 80 3F 00 00 00 00"));
    TBitsEngine be(stream);
    // Bounds reading to the stream; the two bytes after ID 05, which the convolution case uses for
    // MatrixX and MatrixY, ask for 255 by 255 entries while far fewer bytes follow.
    be.SetReadLimit(stream.Size());
    // The ID byte is read first to pick the filter type, then that filter reads its own fields.
    EXPECT_THROW(CreateFilterByID(be.ReadByte())->ReadFromStream(be), ESWFFormatError);
}

} // namespace
