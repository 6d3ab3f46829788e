// Splitting a body into tag infos: frames, headers, decoding with the reading context, sprites, tags
// that do not decode, and writing the body back with MakeStream.
#include "swf/action_basic.h"
#include "swf/bitmap_tags.h"
#include "swf/action_body.h"
#include "swf/shape_tags.h"
#include "swf/swf_error.h"
#include "swf/sound_tags.h"
#include "swf/swf_reader.h"
#include "swf/tag_factory.h"
#include "swf/action_tags.h"
#include "swf/control_tags.h"
#include "swf/place_tags.h"
#include "swf/sprite_tags.h"

#include "reader_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

// Builds a FrameLabel record whose body is the name's bytes followed by a zero terminator, so "a"
// gives a two-byte body.
Bytes labelRecord(const std::string& name)
{
    Bytes body(name.begin(), name.end());
    body.push_back(0);
    return RawRecord(tagFrameLabel, body);
}

// Encodes a PlaceObject2 through the library's own writer via RecordOf, so the record is what the
// library produces for that character and depth.
Bytes placeRecord(std::uint16_t character, std::uint16_t depth)
{
    TSWFPlaceObject2 place;
    place.SetCharacterID(character);
    place.Depth = depth;
    return RecordOf(place);
}

// label a, ShowFrame, label b, ShowFrame, ShowFrame, End
const Bytes kThreeFrames =
    Join({labelRecord("a"), kShowFrame, labelRecord("b"), kShowFrame, kShowFrame, kEnd});

// Tracing kThreeFrames: label a and the first ShowFrame are frame 1, and label b and the second
// ShowFrame are frame 2. The third ShowFrame alone is frame 3, and the End record after it starts
// frame 4.
TEST(ReaderBody, FramesCountFromOneAndShowFrameBelongsToTheFrameItEnds)
{
    auto reader = ReadMovie(MovieFile(kThreeFrames));
    ASSERT_EQ(reader->TagCount(), 6u);
    const std::uint16_t frames[] = {1, 1, 2, 2, 3, 4};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(reader->TagInfo(i).Frame, frames[i]) << "tag " << i;
    EXPECT_EQ(reader->TagInfo(5).TagID, tagEnd);
}

// The ShowFrames sit at indexes 1, 3 and 4. Frame 0 maps to the first tag and frame n to the nth
// ShowFrame. A frame past the three ShowFrames (4 or 100) maps to the End record at index 5.
TEST(ReaderBody, FrameTagIndexFindsTheNthShowFrameOrTheLastTag)
{
    auto reader = ReadMovie(MovieFile(kThreeFrames));
    const struct {
        std::uint16_t frame;
        int index;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {100, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(reader->FrameTagIndex(c.frame), c.index) << "frame " << c.frame;

    // A reader with no tags gives 0 rather than failing.
    TSWFStreamReader empty;
    EXPECT_EQ(empty.FrameTagIndex(3), 0);
}

// In every case the tags are exactly ShowFrame and End. Whatever follows the End record becomes
// one TrailingData block. MakeStream appends it verbatim, and a second ReadBody finds it again,
// both with and without object parsing.
TEST(ReaderBody, DataAfterTheEndRecordIsOneRawBlockWrittenBackUnchanged)
{
    const struct {
        const char* what;
        Bytes tags;      // up to and including the End record
        Bytes trailing;  // what follows it
    } cases[] = {
        {"records after End", Join({kShowFrame, kEnd}), Join({labelRecord("after"), kEnd})},
        {"zero padding", Join({kShowFrame, kEnd}), Bytes(4096, 0)},
        {"End with a body", Join({kShowFrame, RawRecord(tagEnd, {7, 7})}), Bytes{1, 2, 3}},
        {"half a header", Join({kShowFrame, kEnd}), Bytes{0x40}},
        {"nothing", Join({kShowFrame, kEnd}), Bytes{}},
    };
    for (const auto& c : cases) {
        const Bytes body = Join({c.tags, c.trailing});
        for (const bool parseObjects : {true, false}) {
            TMemoryStream stream(MovieFile(body));
            TSWFStreamReader reader(stream);
            reader.ReadBody(parseObjects, true);
            // Only ShowFrame and End count, even when the trailing bytes would parse as further
            // records.
            ASSERT_EQ(reader.TagCount(), 2u) << c.what;
            EXPECT_EQ(reader.TagInfo(1).TagID, tagEnd) << c.what;
            EXPECT_EQ(reader.TrailingData, c.trailing) << c.what;
            reader.MakeStream();
            EXPECT_EQ(reader.BodyStream().Bytes(), body) << c.what;
            // Reading the rebuilt body again must neither lose nor duplicate the block, so it is
            // written after End and split off again.
            reader.ReadBody(parseObjects, true);
            EXPECT_EQ(reader.TrailingData, c.trailing) << c.what << ", read again";
        }
    }
}

// The third argument of RawRecord gives the record a six-byte long header, though a two-byte body
// would fit a short one.
TEST(ReaderBody, LongHeaderWithAShortLengthIsReadAndKept)
{
    const Bytes body = Join({RawRecord(tagFrameLabel, {'x', 0}, true), kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    const TSWFTagInfo& info = reader->TagInfo(0);
    EXPECT_TRUE(info.IsLongHeader);
    EXPECT_EQ(info.BodySize, 2u);
    // Positions are offsets into the body stream, so the next tag starts at 6 + 2 = 8.
    EXPECT_EQ(info.Position, 0u);
    EXPECT_EQ(TagAs<TSWFFrameLabel>(*reader, 0).Name, "x");
    EXPECT_EQ(reader->TagInfo(1).Position, 8u);
    // MakeStream keeps the long header of an unchanged tag rather than shortening it, so the body
    // comes back byte for byte.
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
}

// Code 200 has no class, so the info keeps code 200. Its object is a TSWFByteCodeTag holding the
// code, the library's fixed text and the five body bytes.
TEST(ReaderBody, UnknownCodeIsARawTagWrittenBackUnchanged)
{
    const Bytes unknown = RawRecord(200, {1, 2, 3, 4, 5});
    const Bytes body = Join({unknown, kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    EXPECT_EQ(reader->TagInfo(0).TagID, 200);
    auto& raw = TagAs<TSWFByteCodeTag>(*reader, 0);
    EXPECT_EQ(raw.RawTagID, 200);
    EXPECT_EQ(raw.Text, "Uniknow tag");
    EXPECT_EQ(raw.Data, Bytes({1, 2, 3, 4, 5}));
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
}

TEST(ReaderBody, TagThatDoesNotDecodeIsKeptRawUnderCode240AndWrittenAsRead)
{
    // A DefineShape whose RECT claims more bits than the body holds, between two good tags.
    const Bytes badShape = RawRecord(tagDefineShape, {0x01, 0x00, 0xFF, 0xFF});
    // The first byte of the RECT, 0xFF, gives a field width of 31 bits. The four fields then need
    // 129 bits after the 5-bit width, while only 16 bits of body remain, so decoding fails for
    // this tag alone.
    const Bytes body = Join({labelRecord("one"), badShape, labelRecord("two"), kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    ASSERT_EQ(reader->TagCount(), 5u);
    const TSWFTagInfo& info = reader->TagInfo(1);
    // The info is relabelled with tagByteCode, while the object keeps the real code and an error
    // text that differs from the text used for unknown codes.
    EXPECT_EQ(info.TagID, tagByteCode);
    EXPECT_EQ(info.BodySize, 4u);
    auto& raw = TagAs<TSWFByteCodeTag>(*reader, 1);
    EXPECT_EQ(raw.RawTagID, tagDefineShape);
    EXPECT_EQ(raw.BodySize, 4u);
    EXPECT_FALSE(raw.Text.empty());
    EXPECT_NE(raw.Text, "Uniknow tag");
    EXPECT_EQ(raw.Data, Bytes({0x01, 0x00, 0xFF, 0xFF}));
    // The tag after the failed one still decodes, so a decode error does not stop the walk through
    // the list.
    EXPECT_EQ(TagAs<TSWFFrameLabel>(*reader, 2).Name, "two");
    // MakeStream writes the raw tag under its RawTagID with its kept bytes, reproducing the
    // original record.
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
}

TEST(ReaderBody, FailedTagCopiedThroughTheFactoryIsWrittenUnderItsOwnCode)
{
    // The library's Assign carries RawTagID over, so the copy is not written under the marker code 240.
    const Bytes badShape = RawRecord(tagDefineShape, {0x01, 0x00, 0xFF, 0xFF});
    auto reader = ReadMovie(MovieFile(Join({badShape, kEnd})));
    const TSWFTagInfo& info = reader->TagInfo(0);
    // CreateTagByID on the info's marker code yields another TSWFByteCodeTag that starts with
    // TagID tagByteCode. After Assign, its record carries the DefineShape code again.
    std::unique_ptr<TSWFObject> copy = CreateTagByID(info.TagID);
    ASSERT_NE(dynamic_cast<TSWFByteCodeTag*>(copy.get()), nullptr);
    EXPECT_EQ(copy->TagID, tagByteCode);
    copy->Assign(*info.SWFObject());
    EXPECT_EQ(RecordOf(*copy), badShape);
}

// Each tail follows a good label and ShowFrame with no End record, so the list stops where the
// data runs out.
TEST(ReaderBody, RecordCutOffByTheEndOfTheDataEndsTheList)
{
    const Bytes good = Join({labelRecord("a"), kShowFrame});
    const struct {
        Bytes tail;
        std::size_t tags;
        Bytes rebuiltTail;
    } cases[] = {
        // A DefineShape claiming 32 bytes with 6 left: kept raw, and written with the length it really has.
        {FromHex("BF 00 20 00 00 00 01 02 03 04 05 06"), 3, FromHex("86 00 01 02 03 04 05 06")},
        // Half a record header, and a long header without its length: not records at all.
        {FromHex("40"), 2, {}},
        {FromHex("BF 00 10"), 2, {}},
    };
    // In the first case, the header word BF 00 gives code 2 with the long-length marker and a
    // length of 32. The six bytes present become a raw tag, rewritten with the short header 86 00,
    // that is code 2 shifted left six bits plus length 6. The two broken headers are dropped, so
    // the rebuilt body ends after the ShowFrame.
    for (const auto& c : cases) {
        auto reader = ReadMovie(MovieFile(Join({good, c.tail})));
        EXPECT_EQ(reader->TagCount(), c.tags) << ToHex(c.tail);
        reader->MakeStream();
        EXPECT_EQ(reader->BodyStream().Bytes(), Join({good, c.rebuiltTail})) << ToHex(c.tail);
    }
}

// With parseObjects false, the list still carries codes, frames and positions from the headers. No
// tag is decoded, and MakeStream copies each record as read.
TEST(ReaderBody, WithoutParseObjectsInfosHaveNoObjectAndAreCopiedRaw)
{
    const Bytes body = Join({labelRecord("a"), placeRecord(1, 1), kShowFrame, kEnd});
    TMemoryStream stream(MovieFile(body));
    TSWFStreamReader reader(stream);
    reader.ReadBody(false, true);
    ASSERT_EQ(reader.TagCount(), 4u);
    for (const auto& info : reader.TagList())
        EXPECT_EQ(info->SWFObject(), nullptr);
    EXPECT_EQ(reader.TagInfo(1).TagID, tagPlaceObject2);
    reader.MakeStream();
    EXPECT_EQ(reader.BodyStream().Bytes(), body);
}

// OnReadTag runs once per tag. Clearing decode leaves that info without an object, and such a tag
// is copied raw when writing.
TEST(ReaderBody, OnReadTagCanLeaveATagUndecoded)
{
    const Bytes body = Join({labelRecord("a"), placeRecord(1, 1), kShowFrame, kEnd});
    TMemoryStream stream(MovieFile(body));
    TSWFStreamReader reader(stream);
    int asked = 0;
    reader.OnReadTag = [&](TSWFStreamReader&, TSWFTagInfo& info, bool& decode) {
        ++asked;
        decode = info.TagID != tagPlaceObject2;
    };
    reader.ReadBody(true, true);
    EXPECT_EQ(asked, 4);
    EXPECT_NE(reader.TagInfo(0).SWFObject(), nullptr);
    EXPECT_EQ(reader.TagInfo(1).SWFObject(), nullptr);
    reader.MakeStream();
    EXPECT_EQ(reader.BodyStream().Bytes(), body);
}

TEST(ReaderBody, ProgressIsReportedWhileReadingAndWriting)
{
    // ReadMovie has already read the body before the handler is set, so only the second ReadBody
    // and the MakeStream report. For this six-tag movie that is twelve calls, from 0 percent of
    // reading to 100 percent of making the stream.
    auto reader = ReadMovie(MovieFile(kThreeFrames));
    std::vector<std::pair<int, int>> seen;
    reader->OnProgress = [&](TBasedSWFStream&, int percent, int kind) { seen.emplace_back(percent, kind); };
    reader->ReadBody(true, true);
    reader->MakeStream();
    ASSERT_EQ(seen.size(), 12u);
    EXPECT_EQ(seen.front(), std::make_pair(0, int(pkReadingTags)));
    EXPECT_EQ(seen.back(), std::make_pair(100, int(pkMakingStream)));
}

// Builds a DoAction holding a ConstantPool, whose second constant is a params definition in lower
// case, followed by Stop.
Bytes doActionRecord()
{
    TSWFDoAction action;
    auto* pool = action.Actions().Add<TSWFActionConstantPool>();
    pool->ConstantPool = {"short", "<paramsdefine><param name=\"a\"/></paramsdefine>"};
    action.Actions().Add<TSWFActionStop>();
    return RecordOf(action);
}

TEST(ReaderBody, ParseActionsDecidesWhetherActionsAreDecoded)
{
    const Bytes body = Join({doActionRecord(), kShowFrame, kEnd});
    // The second argument of ReadMovie is the parseActions flag. When set, the DoAction holds its
    // two actions as objects; when clear, the whole action block is one TSWFActionByteCode. Either
    // form writes back the same bytes.
    auto decoded = ReadMovie(MovieFile(body), true);
    auto& actions = TagAs<TSWFDoAction>(*decoded, 0).Actions();
    ASSERT_EQ(actions.Count(), 2u);
    EXPECT_NE(dynamic_cast<TSWFActionConstantPool*>(actions[0]), nullptr);

    auto raw = ReadMovie(MovieFile(body), false);
    auto& rawActions = TagAs<TSWFDoAction>(*raw, 0).Actions();
    ASSERT_EQ(rawActions.Count(), 1u);
    EXPECT_NE(dynamic_cast<TSWFActionByteCode*>(rawActions[0]), nullptr);
    for (auto* reader : {decoded.get(), raw.get()}) {
        reader->MakeStream();
        EXPECT_EQ(reader->BodyStream().Bytes(), body);
    }
}

TEST(ReaderBody, ParamsDefineWrittenInLowerCaseIsFoundInTheConstantPool)
{
    // What the style catalogue looks for: the first constant longer than 14 characters whose first 14
    // are "<ParamsDefine>" in any case.
    auto reader = ReadMovie(MovieFile(Join({doActionRecord(), kShowFrame, kEnd})), true);
    std::string found;
    for (const auto& info : reader->TagList()) {
        auto* action = info->TagID == tagDoAction ? dynamic_cast<TSWFDoAction*>(info->SWFObject()) : nullptr;
        if (!action)
            continue;
        for (const auto& item : action->Actions()) {
            const auto* pool = dynamic_cast<const TSWFActionConstantPool*>(item.get());
            if (!pool)
                continue;
            for (const auto& constant : pool->ConstantPool) {
                // substr clamps to the string's length, so "short" yields "short", which the
                // length test then excludes.
                std::string head = constant.substr(0, 14);
                // Casting to unsigned char keeps tolower defined for bytes above 127.
                std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
                // found.empty() keeps the first match, and size() > 14 rejects a constant that is
                // nothing but the opening tag.
                if (found.empty() && constant.size() > 14 && head == "<paramsdefine>")
                    found = constant;
            }
        }
    }
    EXPECT_EQ(found, "<paramsdefine><param name=\"a\"/></paramsdefine>");
}

// A sprite holding a PlaceObject3 with a clip action for an event that exists only in 32-bit flags.
Bytes spriteWithClipActions()
{
    TSWFDefineSprite sprite;
    sprite.SpriteID = 3;
    sprite.FrameCount = 1;
    auto place = std::make_unique<TSWFPlaceObject3>();
    place->SetCharacterID(1);
    place->Depth = 1;
    // With SWFVersion 6, the event flags take their 32-bit form, the only one with room for
    // ceConstruct.
    place->SWFVersion = 6;
    place->PlaceFlagHasClipActions = true;
    auto& record = place->ClipActions().AddRecord();
    record.EventFlags = ceConstruct | ceLoad;
    record.Actions.Add<TSWFActionStop>();
    // AllEventFlags repeats the union of all records' flags; here that is the single record's
    // flags.
    place->ClipActions().AllEventFlags = ceConstruct | ceLoad;
    sprite.AddTag(std::move(place));
    sprite.AddTag(std::make_unique<TSWFShowFrame>());
    sprite.AddTag(std::make_unique<TSWFEnd>());
    return RecordOf(sprite);
}

TEST(ReaderBody, SpriteTagsAreReadWithTheMovieVersionAndListedAsSubTags)
{
    const Bytes body = Join({spriteWithClipActions(), kShowFrame, kEnd});
    // The second argument of MovieFile sets the movie version to 6. The reader must hand this
    // version to the sprite's inner tags so the 32-bit event flags decode.
    auto reader = ReadMovie(MovieFile(body, 6));
    const TSWFTagInfo& info = reader->TagInfo(0);
    ASSERT_EQ(info.TagID, tagDefineSprite);
    ASSERT_EQ(info.SubTags.size(), 3u);
    auto& sprite = TagAs<TSWFDefineSprite>(*reader, 0);
    const std::uint16_t codes[] = {tagPlaceObject3, tagShowFrame, tagEnd};
    const std::uint16_t frames[] = {1, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        const TSWFTagInfo& sub = *info.SubTags[i];
        EXPECT_EQ(sub.TagID, codes[i]);
        // Sub-tag infos point at the objects the sprite owns instead of owning copies, so each
        // pointer equals the sprite's own tag.
        EXPECT_FALSE(sub.OwnsObject());
        EXPECT_EQ(sub.SWFObject(), sprite.Tags()[i].get());
        // Frames inside the sprite count as at top level: PlaceObject3 and ShowFrame are frame 1,
        // and End is frame 2.
        EXPECT_EQ(sub.Frame, frames[i]);
        EXPECT_EQ(sub.BodySize, sprite.Tags()[i]->BodySize);
    }
    // The sprite body starts with SpriteID and FrameCount, two bytes each, so the first inner tag
    // lies 4 bytes past the sprite's header.
    EXPECT_EQ(info.SubTags[0]->Position, info.Position + info.HeaderLength() + 4);
    auto* place = dynamic_cast<TSWFPlaceObject3*>(info.SubTags[0]->SWFObject());
    ASSERT_NE(place, nullptr);
    ASSERT_NE(place->ClipActionsIfAny(), nullptr);
    ASSERT_EQ(place->ClipActionsIfAny()->Records.size(), 1u);
    EXPECT_EQ(place->ClipActionsIfAny()->Records[0]->EventFlags, ceConstruct | ceLoad);
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
}

TEST(ReaderBody, StreamSoundFormatOfTheHeadReachesTheBlocksAtTopLevelAndInSprites)
{
    TSWFSoundStreamHead head;
    head.StreamSoundCompression = sfMP3;
    head.PlaybackSoundRate = head.StreamSoundRate = 3;
    head.StreamSoundSampleCount = 1152;
    // The block's format fields are set here only for writing. On reading, the test expects the
    // head's MP3 compression to reach both the top-level block and the one inside the sprite, so
    // that SampleCount and SeekSamples are read.
    TSWFSoundStreamBlock block;
    block.StreamSoundCompression = sfMP3;
    block.SampleCount = 1152;
    block.SeekSamples = 7;
    block.SetData("\xFF\xFB\x90\x00", 4);
    TSWFDefineSprite sprite;
    sprite.SpriteID = 1;
    sprite.FrameCount = 1;
    // AddTag returns the added tag, so a factory-made block is filled from the one above by
    // Assign.
    sprite.AddTag(CreateTagByID(tagSoundStreamBlock)).Assign(block);
    sprite.AddTag(std::make_unique<TSWFShowFrame>());
    const Bytes body = Join({RecordOf(head), RecordOf(block), RecordOf(sprite), kShowFrame, kEnd});

    auto reader = ReadMovie(MovieFile(body));
    auto& top = TagAs<TSWFSoundStreamBlock>(*reader, 1);
    EXPECT_EQ(top.StreamSoundCompression, sfMP3);
    EXPECT_EQ(top.SampleCount, 1152);
    EXPECT_EQ(top.SeekSamples, 7);
    // Four data bytes remain, so the sample count and seek fields were not taken as sound data.
    EXPECT_EQ(top.Data.size(), 4u);
    auto* inner = dynamic_cast<TSWFSoundStreamBlock*>(TagAs<TSWFDefineSprite>(*reader, 2).Tags()[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->SampleCount, 1152);
    EXPECT_EQ(inner->Data.size(), 4u);
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
}

TEST(ReaderBody, ChangedTagsAreWrittenByTheirWritersAndUnchangedOnesAsRead)
{
    // A PlaceObject2 whose MATRIX uses wider fields than needed: its writer would shorten them.
    // HasMatrix | HasCharacter, depth 1, character 1, a MATRIX translating by (1, 0) in 15-bit fields.
    const Bytes wide = FromHex("06 01 00 01 00 1E 00 04 00 00");
    const Bytes record = RawRecord(tagPlaceObject2, wide);
    const Bytes body = Join({record, kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    auto& place = TagAs<TSWFPlaceObject2>(*reader, 0);
    ASSERT_NE(RecordOf(place), record) << "the fixture must be one that the writer encodes otherwise";
    // While unchanged, the tag is written from its read bytes, not by the writer that would
    // shorten the MATRIX fields.
    reader->MakeStream();
    EXPECT_EQ(reader->BodyStream().Bytes(), body);

    // Changing the object makes MakeStream use the writer for this tag. The re-read confirms the
    // new character, and the next tag's position follows from the rewritten record's header and
    // body size.
    place.SetCharacterID(9);
    reader->MakeStream();
    auto again = ReadMovie(MovieFile(reader->BodyStream().Bytes()));
    EXPECT_EQ(TagAs<TSWFPlaceObject2>(*again, 0).CharacterID(), 9);
    EXPECT_EQ(reader->TagInfo(1).Position, reader->TagInfo(0).HeaderLength() + reader->TagInfo(0).BodySize);
}

// ReadBody after MakeStream splits the rebuilt body, so the edit made through the object survives
// in a new list of the same six tags.
TEST(ReaderBody, ReadBodyAgainRebuildsTheListFromTheCurrentBody)
{
    auto reader = ReadMovie(MovieFile(kThreeFrames));
    TagAs<TSWFFrameLabel>(*reader, 0).Name = "renamed";
    reader->MakeStream();
    reader->ReadBody(true, true);
    EXPECT_EQ(reader->TagCount(), 6u);
    EXPECT_EQ(TagAs<TSWFFrameLabel>(*reader, 0).Name, "renamed");
}

TEST(ReaderBody, MoveResourceBringsBitmapsOfLaterFramesToTheStartOfAFrame)
{
    auto bitmap = [](std::uint16_t id) {
        TSWFDefineBitsLossless tag;
        tag.CharacterID = id;
        tag.Data = {1};
        return RecordOf(tag);
    };
    // In the expected codes, 43 is the label, 1 ShowFrame, 20 the lossless bitmap, 26 PlaceObject2
    // and 0 End. Frame 1 holds label a; frame 2 holds label b and bitmap 1; frame 3 holds bitmap 2
    // and the place tag.
    const Bytes body = Join({labelRecord("a"), kShowFrame, labelRecord("b"), bitmap(1), kShowFrame, bitmap(2),
                             placeRecord(2, 1), kShowFrame, kEnd});
    const struct {
        int to, from, upTo;
        std::vector<std::uint16_t> codes;
    } cases[] = {
        {0, 1, -1, {20, 20, 43, 1, 43, 1, 26, 1, 0}},
        {1, 2, 2, {43, 1, 20, 43, 20, 1, 26, 1, 0}},
        {0, 3, -1, {43, 1, 43, 20, 1, 20, 26, 1, 0}},
    };
    // The first case moves both bitmaps ahead of label a. The second puts one bitmap at the start
    // of frame 2, ahead of label b, and leaves the other after it. The third expects the order as
    // read. In each case the frames of the first and last tags stay 1 and 4, and the rebuilt body
    // reads back with the same tag count.
    for (const auto& c : cases) {
        auto reader = ReadMovie(MovieFile(body));
        reader->MoveResource(c.to, c.from, c.upTo);
        std::vector<std::uint16_t> codes;
        for (const auto& info : reader->TagList())
            codes.push_back(info->TagID);
        EXPECT_EQ(codes, c.codes) << c.to << " " << c.from << " " << c.upTo;
        EXPECT_EQ(reader->TagInfo(0).Frame, 1);
        EXPECT_EQ(reader->TagList().back()->Frame, 4);
        reader->MakeStream();
        auto again = ReadMovie(MovieFile(reader->BodyStream().Bytes()));
        EXPECT_EQ(again->TagCount(), codes.size());
    }
}

TEST(ReaderBody, MakeStreamThatFailsLeavesBodyAndInfosAsTheyWere)
{
    // A style array cannot count 65536 fill styles, so the shape's writer throws. The label was
    // changed too, yet after the throw the body bytes and the infos still match the original
    // reading.
    const Bytes body = Join({labelRecord("a"), RecordOf(*CreateTagByID(tagDefineShape)), kShowFrame, kEnd});
    auto reader = ReadMovie(MovieFile(body));
    auto& shape = TagAs<TSWFDefineShape>(*reader, 1);
    // More fill styles than a style array can count.
    for (int i = 0; i < 65536; ++i)
        shape.FillStyles.push_back(std::make_unique<TSWFColorFill>());
    TagAs<TSWFFrameLabel>(*reader, 0).Name = "longer label";
    EXPECT_THROW(reader->MakeStream(), ESWFFormatError);
    EXPECT_EQ(reader->BodyStream().Bytes(), body);
    // Label a is a two-byte header plus a two-byte body, so the shape still starts at 4 and the
    // label's size is still 2, not that of "longer label".
    EXPECT_EQ(reader->TagInfo(1).Position, 4u);
    EXPECT_EQ(reader->TagInfo(0).BodySize, 2u);
}

} // namespace
