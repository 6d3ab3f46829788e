/*
 * Tests the timeline tags DoAction, DoInitAction and DefineSprite against fixed hex records, each
 * record written out in full with its header. A shared table of cases is written, read back with
 * action parsing on and off, copied by Assign and cut short. Single tests then show how a sprite
 * read handles its End record, bytes after it, long inner headers, a tag factory hook, unknown or
 * broken inner tags, malformed lengths and deep nesting. Every case builds its tag through a
 * factory lambda, so each test works on an object of its own.
 */
#include "swf/action_basic.h"
#include "swf/action_push.h"
#include "swf/action_tags.h"
#include "swf/control_tags.h"
#include "swf/place_tags.h"
#include "swf/sprite_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// ---------------------------------------------------------------- scripts and sprites, both ways

struct TimelineCase {
    const char* name;
    // Returns the base type so that script tags and sprites fit in one table, and is called anew
    // by each test that needs a fresh tag.
    std::function<std::unique_ptr<TSWFObject>()> make;
    // Hex text of the whole record, header and body, that the tag must write and must read back
    // to.
    std::string record;
};

// Moves each tag into the sprite through AddTag, in the order given, which leaves the moved-from
// vector entries null. FrameCount is stored as passed and is not counted from the ShowFrame tags.
std::unique_ptr<TSWFObject> spriteWith(std::uint16_t id, std::uint16_t frames,
                                       std::vector<std::unique_ptr<TSWFObject>> tags)
{
    auto sprite = std::make_unique<TSWFDefineSprite>();
    sprite->SpriteID = id;
    sprite->FrameCount = frames;
    for (auto& tag : tags)
        sprite->AddTag(std::move(tag));
    return sprite;
}

// Moves any number of tags of any derived classes into one base-class list, keeping argument order
// through the comma fold. An initializer list could not be used here because its unique_ptr
// elements cannot be moved out.
template <class... T>
std::vector<std::unique_ptr<TSWFObject>> tagsOf(std::unique_ptr<T>... tags)
{
    std::vector<std::unique_ptr<TSWFObject>> list;
    (list.push_back(std::move(tags)), ...);
    return list;
}

// The table is a function-local static, so it is built on first use and is ready when the test
// instantiation below reads it, whatever the order of static initialization.
const std::vector<TimelineCase>& timelineCases()
{
    static const std::vector<TimelineCase> table = {
        {"do_action_stop",
         [] {
             auto t = std::make_unique<TSWFDoAction>();
             t->Actions().Add<TSWFActionStop>();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "02 03 07 00"},
        {"do_action_empty", [] { return std::unique_ptr<TSWFObject>(std::make_unique<TSWFDoAction>()); }, "01 03 00"},
        {"do_action_push_trace",
         [] {
             auto t = std::make_unique<TSWFDoAction>();
             // Add returns the new action, so the string value is pushed onto the action just
             // added, before the Trace that follows it.
             t->Actions().Add<TSWFActionPush>()->AddValue("x");
             t->Actions().Add<TSWFActionTrace>();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "08 03 96 03 00 00 78 00 26 00"},
        {"do_init_action",
         [] {
             auto t = std::make_unique<TSWFDoInitAction>();
             t->SpriteID = 5;
             t->Actions().Add<TSWFActionPlay>();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "C4 0E 05 00 06 00"},
        // The End record is added to a list that does not end with one...
        {"sprite_show_frame_gets_an_end",
         [] { return spriteWith(1, 1, tagsOf(std::make_unique<TSWFShowFrame>())); },
         "C8 09 01 00 01 00 40 00 00 00"},
        // ...and not doubled when it does.
        {"sprite_with_its_own_end",
         [] { return spriteWith(1, 1, tagsOf(std::make_unique<TSWFShowFrame>(), std::make_unique<TSWFEnd>())); },
         "C8 09 01 00 01 00 40 00 00 00"},
        {"sprite_empty", [] { return spriteWith(2, 0, {}); }, "C6 09 02 00 00 00 00 00"},
        {"sprite_with_placement_script_and_label",
         [] {
             // The inner tags go in as placement, script, label and ShowFrame, and the expected
             // record keeps that order with one End record appended after them.
             auto place = std::make_unique<TSWFPlaceObject2>();
             place->Depth = 1;
             place->SetCharacterID(3);
             auto script = std::make_unique<TSWFDoAction>();
             script->Actions().Add<TSWFActionStop>();
             return spriteWith(4, 1,
                               tagsOf(std::move(place), std::move(script), std::make_unique<TSWFFrameLabel>("f"),
                                      std::make_unique<TSWFShowFrame>()));
         },
         "D7 09 04 00 01 00 85 06 02 01 00 03 00 02 03 07 00 C2 0A 66 00 40 00 00 00"},
    };
    return table;
}

// Empty fixture; each TEST_P below runs once for every row of the table.
class TimelineTags : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineTags, WritesTheRecord)
{
    auto tag = GetParam().make();
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(TimelineTags, ReadsTheRecordBackToTheSameBytes)
{
    // Version 6 is the movie version given to the read context. With parsing on or off, the record
    // must come back byte for byte, so both the decoded path and the raw-block path round-trip.
    for (bool parse : {true, false}) {
        auto tag = ReadRecord(FromHex(GetParam().record), ContextFor(6, parse));
        EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record))) << "parse actions: " << parse;
    }
}

TEST_P(TimelineTags, AssignCopiesEveryField)
{
    auto source = GetParam().make();
    // A blank tag of the same code, made by the display-list factory, receives the fields.
    auto copy = CreateDisplayListTag(source->TagID);
    copy->Assign(*source);
    // The source is destroyed before the copy is written, so the record can only come from data
    // the copy holds itself.
    source.reset();
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(FromHex(GetParam().record)));
}

TEST_P(TimelineTags, CutBodiesFailCleanly)
{
    ExpectCutBodiesFailCleanly(GetParam().make, ContextFor(6));
}

// Each test is named after its row, so the names must be unique and made of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, TimelineTags, ::testing::ValuesIn(timelineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- DoAction

TEST(DoAction, WithoutParsingTheBodyIsOneRawBlock)
{
    // These are the bytes of the do_action_push_trace row, read with parsing off. The whole body
    // except its final zero becomes one byte-code action, so the zero is still read as the end of
    // the list.
    auto tag = ReadRecord(FromHex("08 03 96 03 00 00 78 00 26 00"), ContextFor(6, false));
    const auto& actions = static_cast<TSWFDoAction&>(*tag).Actions();
    ASSERT_EQ(actions.Count(), 1u);
    const auto* raw = dynamic_cast<const TSWFActionByteCode*>(actions[0]);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(ToHex(raw->Data), "96 03 00 00 78 00 26");
}

// An empty list gives 3, and the tag's minimum rises to the highest minimum among its actions:
// Trace lifts it to 4 and Throw to 7.
TEST(DoAction, MinVersionIsThatOfItsActions)
{
    TSWFDoAction tag;
    EXPECT_EQ(tag.MinVersion(), 3);
    tag.Actions().Add<TSWFActionTrace>();
    EXPECT_EQ(tag.MinVersion(), 4);
    tag.Actions().Add<TSWFActionThrow>();
    EXPECT_EQ(tag.MinVersion(), 7);
}

// After SetActions the tag writes whatever the caller's list holds at write time, so adding Play
// changes the body from 07 00 to 07 06 00. The caller keeps ownership of the list. Assign gives
// the copy a list of its own, which is why clearing mine leaves the copy's body unchanged.
TEST(DoAction, ACallersListIsUsedAndNotCopiedUntilAssign)
{
    TSWFActionList mine;
    mine.Add<TSWFActionStop>();
    TSWFDoAction tag;
    tag.SetActions(&mine);
    EXPECT_FALSE(tag.OwnsActions());
    EXPECT_EQ(ToHex(BodyOf(tag)), "07 00");
    mine.Add<TSWFActionPlay>();
    EXPECT_EQ(ToHex(BodyOf(tag)), "07 06 00");

    TSWFDoAction copy;
    copy.Assign(tag);
    EXPECT_TRUE(copy.OwnsActions());
    mine.Clear();
    EXPECT_EQ(ToHex(BodyOf(copy)), "07 06 00");
}

// ---------------------------------------------------------------- DefineSprite reading

TEST(DefineSprite, InnerTagsAreDecodedWithTheMoviesVersion)
{
    // A version 5 placement with 16-bit clip-event flags inside the sprite.
    const std::string place = "86 01 00 02 00 00 00 00 02 00 02 00 0B 00 00 00 96 06 00 00 63 6C 69 70 00 26 00 00 00";
    // E7 09 is the little-endian word 0x09E7, whose low six bits give the length 0x27. The
    // assertion keeps that length equal to the byte count after the two-byte header.
    const Bytes record = FromHex("E7 09 01 00 01 00 9D 06 " + place + " 40 00 00 00");
    ASSERT_EQ(record.size() - 2, 0x27u);
    // The context's version 5 reaches the inner placement, whose SWFVersion must be 5 for its
    // event flags to come out as ceEnterFrame.
    auto tag = ReadRecord(record, ContextFor(5));
    auto& sprite = static_cast<TSWFDefineSprite&>(*tag);
    // There are three inner tags: the placement, the ShowFrame and the End record, which a read
    // sprite keeps in its list.
    ASSERT_EQ(sprite.Tags().size(), 3u);
    auto* inner = dynamic_cast<TSWFPlaceObject2*>(sprite.Tags()[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->SWFVersion, 5);
    ASSERT_TRUE(inner->HasClipActions());
    EXPECT_EQ(inner->ClipActions().Records[0]->EventFlags, ceEnterFrame);
    EXPECT_EQ(sprite.Tags()[1]->TagID, tagShowFrame);
    EXPECT_NE(dynamic_cast<TSWFEnd*>(sprite.Tags()[2].get()), nullptr);
    EXPECT_EQ(ToHex(RecordOf(sprite)), ToHex(record));
}

TEST(DefineSprite, ReadingStopsAtTheEndRecordAndKeepsWhatFollows)
{
    // Bytes after the End record are not tags of the sprite, but they are written back.
    const Bytes record = FromHex("CA 09 01 00 01 00 40 00 00 00 40 00");
    // Read without a context: the sprite holds ShowFrame and End, and the 40 00 after the End
    // record goes to TrailingData and is written back after it.
    auto tag = ReadRecord(record);
    auto& sprite = static_cast<TSWFDefineSprite&>(*tag);
    EXPECT_EQ(sprite.Tags().size(), 2u);
    EXPECT_EQ(ToHex(sprite.TrailingData), "40 00");
    EXPECT_EQ(ToHex(RecordOf(sprite)), ToHex(record));
}

TEST(DefineSprite, AReadSpriteWithoutEndGetsOne)
{
    // The body holds only the sprite id and the frame count, so writing appends an End record and
    // the length in the header grows from 4 (C4) to 6 (C6).
    auto tag = ReadRecord(FromHex("C4 09 02 00 00 00"));
    EXPECT_EQ(ToHex(RecordOf(*tag)), "C6 09 02 00 00 00 00 00");
}

TEST(DefineSprite, InnerTagsReadWithALongHeaderKeepIt)
{
    // A one-byte DoAction behind a long header, as some authoring tools write it.
    const Bytes record = FromHex("D7 09 02 00 01 00 3F 03 01 00 00 00 00 86 06 06 01 00 01 00 00 40 00 00 00");
    // The DoAction header is 3F 03 followed by a four-byte length of 1, which is the long form
    // even though a one-byte body fits the short one. The sprite remembers which inner tags came
    // in long form, so the rewrite matches. The ShowFrame, read in short form, stays short.
    auto tag = ReadRecord(record);
    auto& sprite = static_cast<TSWFDefineSprite&>(*tag);
    EXPECT_TRUE(sprite.KeepsLongHeader(*sprite.Tags()[0]));
    EXPECT_FALSE(sprite.KeepsLongHeader(*sprite.Tags()[1]));
    EXPECT_EQ(ToHex(RecordOf(sprite)), ToHex(record));
    TSWFDefineSprite copy;
    copy.Assign(sprite);
    // The source is gone before the copy is written, so Assign must have carried the long-header
    // marks over with the tags.
    tag.reset();
    EXPECT_EQ(ToHex(RecordOf(copy)), ToHex(record));
}

TEST(DefineSprite, TheFactoryHookMakesTheInnerTags)
{
    std::vector<std::uint16_t> asked;
    TSWFReadContext context;
    // The hook is called with each inner code in read order, and here it is never called for the
    // End record. Returning null leaves construction to the built-in classes, as the FrameLabel in
    // slot 0 shows.
    context.TagFactory = [&](std::uint16_t code) -> std::unique_ptr<TSWFObject> {
        asked.push_back(code);
        return nullptr;  // falls back to the group's own classes
    };
    auto tag = ReadRecord(FromHex("CC 09 01 00 01 00 C2 0A 61 00 40 00 00 00"), context);
    EXPECT_EQ(asked, (std::vector<std::uint16_t>{tagFrameLabel, tagShowFrame}));
    auto& sprite = static_cast<TSWFDefineSprite&>(*tag);
    EXPECT_NE(dynamic_cast<TSWFFrameLabel*>(sprite.Tags()[0].get()), nullptr);
}

TEST(DefineSprite, UnknownAndUndecodableInnerTagsAreKeptRaw)
{
    // A tag of code 200 (unknown) and a FrameLabel whose name has no terminator.
    const Bytes record = FromHex("CF 09 01 00 01 00 02 32 AA BB C1 0A 61 40 00 00 00");
    // The header 02 32 is the word 0x3202: shifted right by six it gives code 200, and its low
    // bits give a 2-byte body, which is kept raw with the unknown-tag text. The FrameLabel body is
    // the single byte 61 with no zero, so decoding fails and the tag is kept raw with the error as
    // its Text. Both tags still write back their original bytes.
    auto tag = ReadRecord(record);
    auto& sprite = static_cast<TSWFDefineSprite&>(*tag);
    ASSERT_EQ(sprite.Tags().size(), 4u);
    auto* unknown = dynamic_cast<TSWFByteCodeTag*>(sprite.Tags()[0].get());
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->RawTagID, 200);
    EXPECT_EQ(unknown->Text, kUnknownTagText);
    auto* failed = dynamic_cast<TSWFByteCodeTag*>(sprite.Tags()[1].get());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->RawTagID, tagFrameLabel);
    EXPECT_NE(failed->Text.find("Unexpected end of data"), std::string::npos) << failed->Text;
    EXPECT_EQ(ToHex(RecordOf(sprite)), ToHex(record));
}

TEST(DefineSprite, MalformedRecordsAreErrorsThatLeaveTheSpriteAlone)
{
    const char* bodies[] = {
        "01 00 01 00 05 0A 61 00",           // inner length 5 with 2 bytes left
        "01 00 01 00 3F 0A FF FF FF 7F 00",  // long length far past the sprite
        "01 00 01 00 3F 0A 01",              // long length cut off
        "01 00 01 00 40",                    // record header cut off
    };
    // Each body goes into a sprite that already holds a ShowFrame. After the format error, the
    // sprite must write the same record as before, so a failed read leaves the id, the frame count
    // and the existing tags untouched.
    for (const char* body : bodies) {
        TSWFDefineSprite sprite;
        sprite.SpriteID = 9;
        sprite.AddTag(std::make_unique<TSWFShowFrame>());
        const Bytes before = RecordOf(sprite);
        EXPECT_THROW(ReadBodyInto(sprite, FromHex(body)), ESWFFormatError) << body;
        EXPECT_EQ(ToHex(RecordOf(sprite)), ToHex(before)) << body;
    }
}

TEST(DefineSprite, DeeplyNestedSpritesAreKeptRawInsteadOfRecursing)
{
    // 40 sprites, each holding the next; the innermost ones beyond the nesting limit stay raw bytes.
    Bytes record = FromHex("40 00");
    // The record is built inside out, starting from a lone ShowFrame (40 00). Each round wraps the
    // previous record in a body of sprite id 1 and frame count 0, adds two zero bytes as that
    // sprite's End, and puts a long header on it. That header is FF 09 followed by the body length
    // as four little-endian bytes.
    for (int i = 0; i < 40; ++i) {
        Bytes body = {1, 0, 0, 0};
        body.insert(body.end(), record.begin(), record.end());
        body.insert(body.end(), {0, 0});
        record = FromHex("FF 09");
        const std::uint32_t n = static_cast<std::uint32_t>(body.size());
        for (int b = 0; b < 4; ++b)
            record.push_back(static_cast<std::uint8_t>(n >> (8 * b)));
        record.insert(record.end(), body.begin(), body.end());
    }
    auto tag = ReadRecord(record);
    // The loop follows the first inner tag down while it is a sprite. Exactly kMaxSpriteNesting
    // levels are decoded, and the level below is a raw byte-code tag. The byte-identical rewrite
    // shows that this raw tag still holds the bytes of every deeper level.
    int depth = 0;
    const TSWFObject* at = tag.get();
    while (const auto* sprite = dynamic_cast<const TSWFDefineSprite*>(at)) {
        ++depth;
        at = sprite->Tags().front().get();
    }
    EXPECT_EQ(depth, TSWFReadContext::kMaxSpriteNesting);
    EXPECT_NE(dynamic_cast<const TSWFByteCodeTag*>(at), nullptr);
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(record));
}

TEST(DefineSprite, AssignCopiesInnerTagsDeeply)
{
    // The source's label is changed after Assign, yet the copy keeps the old name and points to a
    // different object, so Assign clones each inner tag instead of sharing it.
    auto source = spriteWith(3, 1, tagsOf(std::make_unique<TSWFFrameLabel>("a"), std::make_unique<TSWFShowFrame>()));
    TSWFDefineSprite copy;
    copy.Assign(*source);
    static_cast<TSWFFrameLabel&>(*static_cast<TSWFDefineSprite&>(*source).Tags()[0]).Name = "changed";
    EXPECT_EQ(static_cast<TSWFFrameLabel&>(*copy.Tags()[0]).Name, "a");
    EXPECT_NE(copy.Tags()[0].get(), static_cast<TSWFDefineSprite&>(*source).Tags()[0].get());
}

TEST(DefineSprite, ATagNoFactoryKnowsIsCopiedAsItsBytes)
{
    // A tag class outside this group, standing for one of another tag family.
    class TForeignTag : public TSWFObject {
    public:
        // A local class with code 15 that no factory can create. Assign still copies it into the
        // sprite as its written bytes, as the equal records below show.
        TForeignTag() : TSWFObject(15) {}
        void WriteTagBody(TBitsEngine& be) override { be.WriteWord(0x1234); }
    };
    auto source = spriteWith(3, 1, tagsOf(std::make_unique<TForeignTag>()));
    TSWFDefineSprite copy;
    copy.Assign(*source);
    EXPECT_EQ(ToHex(RecordOf(copy)), ToHex(RecordOf(*source)));
}

} // namespace
