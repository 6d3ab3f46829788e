/*
 * Round-trips the button tags through fixed byte records. Each ButtonCase builds a tag in code and
 * pairs it with the exact hex of its whole record, header included. The parameterized tests do
 * four things with each case: write the built tag, read the hex back with and without action
 * parsing, copy the tag through Assign into a blank one made from its tag code, and cut the body
 * short. Each time they require the same bytes or a clean failure. The standalone tests cover
 * reading paths the table cannot express: trailing colour transforms, out-of-range action offsets
 * and the packing of condition bits.
 */
#include "swf/action_basic.h"
#include "swf/button_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One table row. make returns a fresh tag on every call, so each test works on its own object.
// record is the full record in hex.
struct ButtonCase {
    const char* name;
    std::function<std::unique_ptr<TSWFObject>()> make;
    std::string record;
};

// Adds one record shown in the up and hit-test states at depth 1. It returns the record so a case
// can also set blend mode, filters or colour transform on it.
TSWFButtonRecord& upRecord(TSWFBasedButton& button, std::uint16_t character)
{
    auto& record = button.AddRecord();
    record.StateUp = true;
    record.StateHitTest = true;
    record.CharacterID = character;
    record.Depth = 1;
    return record;
}

const std::vector<ButtonCase>& buttonCases()
{
    // Built once on first use and returned by reference for ValuesIn.
    static const std::vector<ButtonCase> table = {
        {"button_with_release_action",
         [] {
             auto t = std::make_unique<TSWFDefineButton>();
             t->ButtonID = 4;
             upRecord(*t, 2);
             t->Actions.Add<TSWFActionStop>();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         // id, record (flags 09, char, depth, matrix), end flag, Stop, end flag
         "CB 01 04 00 09 02 00 01 00 00 00 07 00"},
        {"button2_without_conditions",
         [] {
             auto t = std::make_unique<TSWFDefineButton2>();
             t->ButtonID = 4;
             t->TrackAsMenu = true;
             upRecord(*t, 2);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         // id, menu flag, offset 0, record with its (empty) colour transform, end flag
         "8D 08 04 00 01 00 00 09 02 00 01 00 00 00 00"},
        {"button2_with_two_conditions",
         [] {
             auto t = std::make_unique<TSWFDefineButton2>();
             t->ButtonID = 4;
             upRecord(*t, 2);
             auto& release = t->AddCondition();
             release.CondOverDownToOverUp = true;
             release.Actions.Add<TSWFActionStop>();
             auto& key = t->AddCondition();
             key.CondKeyPress = 13;
             key.Actions.Add<TSWFActionPlay>();
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         // offset 10 (2 + 7 record bytes + the end flag); first condition of 6 bytes; the last has offset 0
         "99 08 04 00 00 0A 00 09 02 00 01 00 00 00 00 06 00 08 00 07 00 00 00 00 1A 06 00"},
        {"button2_record_with_filter_and_blend_mode",
         [] {
             auto t = std::make_unique<TSWFDefineButton2>();
             t->ButtonID = 1;
             auto& record = upRecord(*t, 2);
             record.ButtonHasBlendMode = true;
             record.BlendMode = 3;
             record.ButtonHasFilterList = true;
             auto blur = std::make_unique<TSWFBlurFilter>();
             blur->BlurX = blur->BlurY = 2 << 16;
             record.FilterList.Add(std::move(blur));
             record.ColorTransform.SetAddA(-10);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "9C 08 01 00 00 00 00 39 02 00 01 00 00 94 00 05 80 01 01 00 00 02 00 00 00 02 00 08 03 00"},
        {"button_sound_two_states",
         [] {
             auto t = std::make_unique<TSWFDefineButtonSound>();
             t->ButtonID = 4;
             // Only sound slots 1 and 2 are filled; every other slot keeps its default values.
             t->Sounds[1].SoundID = 7;
             t->Sounds[1].SyncNoMultiple = true;
             t->Sounds[2].SoundID = 8;
             t->Sounds[2].HasLoops = true;
             t->Sounds[2].LoopCount = 3;
             t->Sounds[2].HasInPoint = true;
             t->Sounds[2].InPoint = 0x100;
             t->Sounds[2].Envelope = {{0, 0x8000, 0}};
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "5B 04 04 00 00 00 07 00 10 08 00 0D 00 01 00 00 03 00 01 00 00 00 00 00 80 00 00 00 00"},
        {"button_cxform",
         [] {
             auto t = std::make_unique<TSWFDefineButtonCxform>();
             t->ButtonID = 4;
             t->ColorTransform.SetAddR(10);
             return std::unique_ptr<TSWFObject>(std::move(t));
         },
         "C5 05 04 00 95 40 00"},
    };
    return table;
}

class ButtonTags : public ::testing::TestWithParam<ButtonCase> {};

// Compares hex strings rather than byte vectors, so a mismatch prints readable bytes.
TEST_P(ButtonTags, WritesTheRecord)
{
    auto tag = GetParam().make();
    EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record)));
}

TEST_P(ButtonTags, ReadsTheRecordBackToTheSameBytes)
{
    // Each record is read twice, with action parsing on and off, so both paths must write back
    // identical bytes.
    for (bool parse : {true, false}) {
        auto tag = ReadRecord(FromHex(GetParam().record), ContextFor(8, parse));
        EXPECT_EQ(ToHex(RecordOf(*tag)), ToHex(FromHex(GetParam().record))) << "parse actions: " << parse;
    }
}

TEST_P(ButtonTags, AssignCopiesEveryField)
{
    auto source = GetParam().make();
    // A blank tag of the same kind, made from the source's tag code. Resetting the source before
    // writing means the copy must produce the record without the source still alive.
    auto copy = CreateDisplayListTag(source->TagID);
    copy->Assign(*source);
    source.reset();
    EXPECT_EQ(ToHex(RecordOf(*copy)), ToHex(FromHex(GetParam().record)));
}

TEST_P(ButtonTags, CutBodiesFailCleanly)
{
    // Every case's body, cut short, must be rejected without crashing, here under a version 8
    // context.
    ExpectCutBodiesFailCleanly(GetParam().make, ContextFor(8));
}

// The row name becomes the test name, so names must stay valid gtest identifiers made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ButtonTags, ::testing::ValuesIn(buttonCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefineButtonCxform, TransformsAfterTheFirstAreKept)
{
    // One CXFORM per button record, as an older authoring tool writes them.
    const Bytes body = FromHex("03 00 E9 00 00 00 00 04 00 00 00 E8 00 40 00 00 00 01 00 00 E8 00 00 10 00 00 00 00 40");
    TSWFDefineButtonCxform tag;
    ReadBodyInto(tag, body);
    // Only the first transform is taken as the button's own. The 18 bytes after it are kept
    // verbatim in TrailingData and written back unchanged.
    EXPECT_EQ(tag.TrailingData.size(), 18u);
    EXPECT_EQ(ToHex(BodyOf(tag)), ToHex(body));
}

TEST(DefineButton2, AnActionOffsetOutsideTheTagIsAnError)
{
    TSWFDefineButton2 button;
    button.ButtonID = 77;
    EXPECT_THROW(ReadBodyInto(button, FromHex("04 00 00 40 00 09 02 00 01 00 00 00 00")), ESWFFormatError);
    // A failed read leaves the tag untouched: the ID stays 77 instead of taking the 4 at the start
    // of the body.
    EXPECT_EQ(button.ButtonID, 77);
}

TEST(DefineButton2, AConditionLongerThanTheTagIsAnError)
{
    TSWFDefineButton2 button;
    // Must throw because the first condition claims more bytes than the body holds.
    EXPECT_THROW(ReadBodyInto(button, FromHex("04 00 00 03 00 00 FF 00 08 00 07 00")), ESWFFormatError);
}

TEST(ButtonCondAction, ConditionBitsInFileOrder)
{
    TSWFButtonCondAction condition;
    condition.CondIdleToOverDown = true;
    condition.CondKeyPress = 0x7F;
    // 0x80FE is 0x8000 from CondIdleToOverDown plus the key code 0x7F shifted up one bit to 0xFE.
    // The second half shows that bits 0x0100 and 0x0001 belong to two other flags. It also shows
    // that SetConditions clears the flag and the key code that the new value lacks.
    EXPECT_EQ(condition.Conditions(), 0x80FE);
    condition.SetConditions(0x0101);
    EXPECT_TRUE(condition.CondIdleToOverUp);
    EXPECT_TRUE(condition.CondOverDownToIdle);
    EXPECT_FALSE(condition.CondIdleToOverDown);
    EXPECT_EQ(condition.CondKeyPress, 0);
}

} // namespace
