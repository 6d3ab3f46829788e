/*
 * Checks the list of SWF action records in both directions. A table of lists built through the
 * API, each paired with its exact hex bytes, is written, read back and copied, and all three must
 * give those bytes. Further tests pin down how reading places offset markers and labels for branch
 * targets, keeps unknown codes raw and stops at an end flag. They also require that malformed or
 * random bytes read without throwing and write back unchanged. The rest covers push value typing,
 * minimum versions, marker ownership, offsets that do not fit and the code table of the action
 * factory.
 */
#include "swf/action_basic.h"
#include "swf/action_body.h"
#include "swf/action_factory.h"
#include "swf/action_flow.h"
#include "swf/action_list.h"
#include "swf/action_push.h"
#include "swf/swf_error.h"

#include "swf_test_util.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each call resolves the markers into branch offsets again, which is why writing twice must give
// the same bytes.
Bytes writeList(TSWFActionList& list)
{
    return WriteWith([&](TBitsEngine& be) { list.WriteToStream(be); });
}

// Reads bytes as one action list (no end flag expected).
void readList(TSWFActionList& list, const Bytes& bytes)
{
    // The end-flag result of ReadFromStream is ignored; the table's bytes hold no zero code.
    TMemoryStream stream(bytes);
    TBitsEngine be(stream);
    list.ReadFromStream(be, stream.Size());
}

// Reading inserts offset markers as list entries, so built and read lists are compared by their
// counts without markers.
std::size_t countNonMarkers(const TSWFActionList& list)
{
    std::size_t n = 0;
    for (const auto& a : list)
        n += a->ActionCode != actOffsetMarker;
    return n;
}

// One table for both directions: the built list must write exactly the bytes, and the bytes read back
// must give as many actions and write the same bytes again.
struct ActionCase {
    const char* name;
    std::function<void(TSWFActionList&)> build;
    const char* hex;
};

// Codes of 0x80 and above are followed by a 16-bit little-endian body length, as in "9E 00 00" for
// a Call with an empty body; codes below 0x80 are a single byte, like the Stop "07".
const ActionCase kActions[] = {
    {"stop", [](TSWFActionList& l) { l.Add<TSWFActionStop>(); }, "07"},
    {"call_has_zero_length", [](TSWFActionList& l) { l.Add<TSWFActionCall>(); }, "9E 00 00"},
    {"constant_pool",
     [](TSWFActionList& l) { l.Add<TSWFActionConstantPool>()->ConstantPool = {"a", "bc"}; },
     "88 07 00 02 00 61 00 62 63 00"},
    {"push_string_and_integer",
     [](TSWFActionList& l) {
         // Type 0 with the zero-terminated "x", then type 7 with a 32-bit 5: 3 + 5 = 8 body bytes.
         auto* p = l.Add<TSWFActionPush>();
         p->AddValue("x");
         p->AddValue(5);
     },
     "96 08 00 00 78 00 07 05 00 00 00"},
    {"push_double_high_word_first", [](TSWFActionList& l) { l.Add<TSWFActionPush>()->AddValue(1.0); },
     "96 09 00 06 00 00 F0 3F 00 00 00 00"},
    {"push_empty_keeps_length", [](TSWFActionList& l) { l.Add<TSWFActionPush>(); }, "96 00 00"},
    {"push_every_other_type",
     [](TSWFActionList& l) {
         // Each value is a type byte and its data: float 01 with 4 bytes, null 02 and undefined 03
         // with none, register 04 and boolean 05 with one byte each, constant 7 fits one byte as
         // type 08, constant 300 needs type 09 with 2C 01, and -1 is a 32-bit type 07 integer; 5 +
         // 1 + 1 + 2 + 2 + 2 + 3 + 5 = 21 = 0x15.
         auto* p = l.Add<TSWFActionPush>();
         p->AddValue(1.5f);
         p->AddNull();
         p->AddUndefined();
         p->AddRegister(3);
         p->AddValue(true);
         p->AddConstant(7);
         p->AddConstant(300);
         p->AddValue(-1);
     },
     "96 15 00 01 00 00 C0 3F 02 03 04 03 05 01 08 07 09 2C 01 07 FF FF FF FF"},
    {"forward_if_over_two_stops",
     [](TSWFActionList& l) {
         // The If record is 5 bytes and its offset counts from its end, so a marker after two
         // one-byte Stops gives offset 2.
         auto* i = l.Add<TSWFActionIf>();
         l.Add<TSWFActionStop>();
         l.Add<TSWFActionStop>();
         l.PlaceMarker(i->JumpMarker(), false);
     },
     "9D 02 00 02 00 07 07"},
    {"backward_jump_to_marker_just_before",
     [](TSWFActionList& l) {
         // The marker lies before the 5-byte jump, so the offset from the jump's end back to it is
         // -5, written FB FF.
         TSWFOffsetMarker* m = l.PlaceMarker();
         l.Add<TSWFActionJump>()->SetJumpMarker(m);
     },
     "99 02 00 FB FF"},
    {"define_function",
     [](TSWFActionList& l) {
         // The body holds the name, a 16-bit parameter count and a 16-bit code size; the end
         // marker placed after one Stop makes that size 1.
         auto* f = l.Add<TSWFActionDefineFunction>();
         f->FunctionName = "f";
         l.Add<TSWFActionStop>();
         l.PlaceMarker(f->EndMarker(), false);
     },
     "9B 06 00 66 00 00 00 01 00 07"},
    {"define_function_with_params_and_inner_branch",
     [](TSWFActionList& l) {
         // The code size 6 covers the 5-byte If and the Play; the If's offset 1 skips the Play,
         // and the last Stop lies outside the function because it follows the end marker.
         auto* f = l.Add<TSWFActionDefineFunction>();
         f->FunctionName = "g";
         f->Params = {"a", "b"};
         auto* i = l.Add<TSWFActionIf>();
         l.Add<TSWFActionPlay>();
         l.PlaceMarker(i->JumpMarker(), false);
         l.PlaceMarker(f->EndMarker(), false);
         l.Add<TSWFActionStop>();
     },
     "9B 0A 00 67 00 02 00 61 00 62 00 06 00 9D 02 00 01 00 06 07"},
    {"define_function2",
     [](TSWFActionList& l) {
         // The body holds the name, the parameter count, the register count, two flag bytes, each
         // parameter as register number and name, and then the code size 1 for the Stop.
         auto* f = l.Add<TSWFActionDefineFunction2>();
         f->FunctionName = "g";
         f->RegisterCount = 2;
         f->PreloadThis = true;
         f->PreloadGlobal = true;
         f->Parameters = {{1, "a"}};
         l.Add<TSWFActionStop>();
         l.PlaceMarker(f->EndMarker(), false);
     },
     "8E 0C 00 67 00 01 00 02 01 01 01 61 00 01 00 07"},
    {"with",
     [](TSWFActionList& l) {
         // The 16-bit size after the With body covers only the Stop placed before its end marker.
         auto* w = l.Add<TSWFActionWith>();
         l.Add<TSWFActionStop>();
         l.PlaceMarker(w->EndMarker(), false);
     },
     "94 02 00 01 00 07"},
    {"try_catch_finally",
     [](TSWFActionList& l) {
         // Flag byte 03 sets catch and finally; the try, catch and finally sizes 1, 1 and 2 follow
         // from where the three markers are placed, and the catch name "e" comes last.
         auto* t = l.Add<TSWFActionTry>();
         t->CatchBlock = t->FinallyBlock = true;
         t->CatchName = "e";
         l.Add<TSWFActionStop>();
         l.PlaceMarker(t->TryMarker(), false);
         l.Add<TSWFActionPlay>();
         l.PlaceMarker(t->CatchMarker(), false);
         l.Add<TSWFActionStop>();
         l.Add<TSWFActionStop>();
         l.PlaceMarker(t->FinallyMarker(), false);
     },
     "8F 09 00 03 01 00 01 00 02 00 65 00 07 06 07 07"},
    {"try_catch_in_register",
     [](TSWFActionList& l) {
         // With the catch in a register the flag byte becomes 05 and register 2 replaces the name;
         // the finally marker placed right after the catch marker gives a finally size of 0.
         auto* t = l.Add<TSWFActionTry>();
         t->CatchBlock = t->CatchInRegister = true;
         t->CatchRegister = 2;
         l.Add<TSWFActionStop>();
         l.PlaceMarker(t->TryMarker(), false);
         l.Add<TSWFActionPlay>();
         l.PlaceMarker(t->CatchMarker(), false);
         l.PlaceMarker(t->FinallyMarker(), false);
     },
     "8F 08 00 05 01 00 01 00 00 00 02 07 06"},
    {"goto_frame", [](TSWFActionList& l) { l.Add<TSWFActionGotoFrame>()->Frame = 5; }, "81 02 00 05 00"},
    {"get_url",
     [](TSWFActionList& l) {
         auto* g = l.Add<TSWFActionGetUrl>();
         g->UrlString = "u";
         g->TargetString = "t";
     },
     "83 04 00 75 00 74 00"},
    {"wait_for_frame",
     [](TSWFActionList& l) {
         auto* w = l.Add<TSWFActionWaitForFrame>();
         w->Frame = 3;
         w->SkipCount = 1;
     },
     "8A 03 00 03 00 01"},
    {"set_target", [](TSWFActionList& l) { l.Add<TSWFActionSetTarget>()->TargetName = "a"; }, "8B 02 00 61 00"},
    {"go_to_label", [](TSWFActionList& l) { l.Add<TSWFActionGoToLabel>()->FrameLabel = "l"; }, "8C 02 00 6C 00"},
    {"wait_for_frame2", [](TSWFActionList& l) { l.Add<TSWFActionWaitForFrame2>()->SkipCount = 2; }, "8D 01 00 02"},
    {"store_register", [](TSWFActionList& l) { l.Add<TSWFActionStoreRegister>()->RegisterNumber = 1; },
     "87 01 00 01"},
    {"get_url2_load_variables_post",
     [](TSWFActionList& l) {
         auto* g = l.Add<TSWFActionGetURL2>();
         g->LoadVariablesFlag = true;
         g->SendVarsMethod = 2;
     },
     "9A 01 00 82"},
    {"goto_frame2_play_with_bias",
     [](TSWFActionList& l) {
         auto* g = l.Add<TSWFActionGotoFrame2>();
         g->PlayFlag = true;
         g->SceneBiasFlag = true;
         g->SceneBias = 5;
     },
     "9F 03 00 03 05 00"},
};

class ActionTable : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionTable, WritesExactBytes)
{
    TSWFActionList list;
    GetParam().build(list);
    EXPECT_EQ(ToHex(writeList(list)), ToHex(FromHex(GetParam().hex)));
    // A second write resolves the markers the same way.
    EXPECT_EQ(ToHex(writeList(list)), ToHex(FromHex(GetParam().hex)));
}

TEST_P(ActionTable, ReadsBackToTheSameActionsAndBytes)
{
    // Reading must decode each record instead of keeping it raw, yield as many actions as were
    // built, and write the same bytes.
    TSWFActionList built;
    GetParam().build(built);
    TSWFActionList read;
    readList(read, FromHex(GetParam().hex));
    EXPECT_EQ(countNonMarkers(read), countNonMarkers(built));
    for (const auto& a : read)
        EXPECT_NE(a->ActionCode, actByteCode) << "an action was kept raw";
    EXPECT_EQ(ToHex(writeList(read)), ToHex(FromHex(GetParam().hex)));
}

TEST_P(ActionTable, CopyWritesTheSameBytes)
{
    TSWFActionList built;
    GetParam().build(built);
    TSWFActionList copy;
    copy.Assign(built);
    built.Clear();  // the copy must not depend on the source's markers
    EXPECT_EQ(ToHex(writeList(copy)), ToHex(FromHex(GetParam().hex)));
}

INSTANTIATE_TEST_SUITE_P(Records, ActionTable, ::testing::ValuesIn(kActions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- reading: markers and labels

TEST(ActionListRead, ForwardIfGetsALabelledMarkerAfterItsTarget)
{
    // The If's offset 2 ends after both Stops, so its marker is appended as the fourth entry,
    // labelled from a counter that starts at 1.
    TSWFActionList list;
    readList(list, FromHex("9D 02 00 02 00 07 07"));
    ASSERT_EQ(list.Count(), 4u);
    auto* branch = dynamic_cast<TSWFActionIf*>(list[0]);
    ASSERT_NE(branch, nullptr);
    EXPECT_TRUE(branch->StaticOffset);
    EXPECT_EQ(branch->BranchOffset(), 2);
    auto* marker = dynamic_cast<TSWFOffsetMarker*>(list[3]);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(branch->JumpMarkerIfAny(), marker);
    EXPECT_EQ(marker->Label, "label 1");
    EXPECT_FALSE(marker->JumpToBack);
    EXPECT_TRUE(marker->Placed);
}

TEST(ActionListRead, BackwardJumpMarkerStandsBeforeItsTarget)
{
    TSWFActionList list;
    // The jump's -6 from its end passes back over itself and the Stop, so its marker is inserted
    // before the Stop as the first entry, with JumpToBack set.
    readList(list, FromHex("07 99 02 00 FA FF"));
    ASSERT_EQ(list.Count(), 3u);
    auto* marker = dynamic_cast<TSWFOffsetMarker*>(list[0]);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->JumpToBack);
    EXPECT_EQ(dynamic_cast<TSWFActionJump*>(list[2])->JumpMarkerIfAny(), marker);
}

TEST(ActionListRead, TryMarkersShareOneNumberWithTheLabelCounter)
{
    TSWFActionList list;
    // The jump with offset 0 gets "label 1" right after it, which makes the Try the third entry;
    // the Try's three markers all take the next number, 2.
    readList(list, FromHex("99 02 00 00 00 8F 09 00 03 01 00 01 00 02 00 65 00 07 06 07 07"));
    std::vector<std::string> labels;
    for (const auto& a : list)
        if (auto* m = dynamic_cast<TSWFOffsetMarker*>(a.get()))
            labels.push_back(m->Label);
    EXPECT_EQ(labels, (std::vector<std::string>{"label 1", "Try 2", "Catch 2", "Finally 2"}));
    auto* t = dynamic_cast<TSWFActionTry*>(list[2]);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(dynamic_cast<TSWFTryOffsetMarker*>(t->MarkerAt(0)), nullptr);
}

TEST(ActionListRead, BranchIntoTheMiddleOfARecordOnlyGetsAnErrorLabel)
{
    // The jump's offset 1 lands on the second byte of the push record, not on a record start, so
    // no marker enters the list; the jump keeps a marker whose label carries the offset, and
    // writing reproduces offset 1.
    const Bytes bytes = FromHex("99 02 00 01 00 96 02 00 05 01 07");
    TSWFActionList list;
    readList(list, bytes);
    EXPECT_EQ(countNonMarkers(list), list.Count()) << "no marker may be placed";
    auto* jump = dynamic_cast<TSWFActionJump*>(list[0]);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(jump->JumpMarkerIfAny(), nullptr);
    EXPECT_EQ(jump->JumpMarkerIfAny()->Label, "Error Size offset: 1");
    EXPECT_EQ(writeList(list), bytes);
}

TEST(ActionListRead, UnknownCodesAreKeptRaw)
{
    // 02 is an unknown one-byte code and C5 an unknown code with length 2, kept as 1 and 5 raw
    // bytes respectively.
    const Bytes bytes = FromHex("02 C5 02 00 AA BB 07");
    TSWFActionList list;
    readList(list, bytes);
    ASSERT_EQ(list.Count(), 3u);
    auto* shortRaw = dynamic_cast<TSWFActionByteCode*>(list[0]);
    auto* longRaw = dynamic_cast<TSWFActionByteCode*>(list[1]);
    ASSERT_NE(shortRaw, nullptr);
    ASSERT_NE(longRaw, nullptr);
    EXPECT_EQ(ToHex(shortRaw->Data), "02");
    EXPECT_EQ(ToHex(longRaw->Data), "C5 02 00 AA BB");
    EXPECT_EQ(writeList(list), bytes);
}

TEST(ActionListRead, ConstantPoolLengthIsCorrectedToTheBytesUsed)
{
    TSWFActionList list;
    // The declared length 3 is less than the 6 bytes the count and the two strings take; the
    // reader keeps 6 as the length, so this record is written back longer than it was read.
    readList(list, FromHex("88 03 00 02 00 61 00 62 00 07"));
    ASSERT_EQ(list.Count(), 2u);
    auto* pool = dynamic_cast<TSWFActionConstantPool*>(list[0]);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Length, 6);
    EXPECT_EQ(pool->ConstantPool, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ToHex(writeList(list)), "88 06 00 02 00 61 00 62 00 07");
}

TEST(ActionListRead, StopsAtTheEndFlag)
{
    // The zero ends the list and is consumed, leaving the position at 2; the 06 after it is never
    // read.
    const Bytes bytes = FromHex("07 00 06");
    TMemoryStream stream(bytes);
    TBitsEngine be(stream);
    TSWFActionList list;
    EXPECT_TRUE(list.ReadFromStream(be, stream.Size()));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(stream.Position(), 2u);
}

TEST(ActionListRead, ReadValuesOfPush)
{
    TSWFActionList list;
    // Read back, null and undefined arrive as the strings "FlashVar_null" and
    // "FlashVar_undefined", a register reports ptRegister, constants and integers come as int64,
    // and the integer raises MinVersion to 5.
    readList(list, FromHex("96 15 00 01 00 00 C0 3F 02 03 04 03 05 01 08 07 09 2C 01 07 FF FF FF FF"));
    auto* push = dynamic_cast<TSWFActionPush*>(list[0]);
    ASSERT_NE(push, nullptr);
    ASSERT_EQ(push->ValueCount(), 8u);
    EXPECT_EQ(std::get<float>(push->Value(0)), 1.5f);
    EXPECT_EQ(std::get<std::string>(push->Value(1)), "FlashVar_null");
    EXPECT_EQ(std::get<std::string>(push->Value(2)), "FlashVar_undefined");
    EXPECT_EQ(push->ValueType(3), ptRegister);
    EXPECT_EQ(std::get<std::int64_t>(push->Value(3)), 3);
    EXPECT_EQ(std::get<bool>(push->Value(4)), true);
    EXPECT_EQ(std::get<std::int64_t>(push->Value(6)), 300);
    EXPECT_EQ(std::get<std::int64_t>(push->Value(7)), -1);
    EXPECT_EQ(push->MinVersion(), 5);
}

TEST(ActionListRead, RawBodyKeepsEverythingBeforeTheFinalZero)
{
    // ReadRawBody keeps all bytes but the last as one raw action and also consumes that final
    // zero, ending at position 3.
    TMemoryStream stream(FromHex("07 06 00"));
    TBitsEngine be(stream);
    TSWFActionList list;
    list.ReadRawBody(be, stream.Size());
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(ToHex(dynamic_cast<TSWFActionByteCode*>(list[0])->Data), "07 06");
    EXPECT_EQ(stream.Position(), 3u);
}

// ---------------------------------------------------------------- malformed data

struct BadCase {
    const char* name;
    const char* hex;
};

// Each entry breaks the data differently: lengths past the body or cut short, an unknown push
// type, a missing string terminator, pool or function fields running out, reserved Try bits, a
// boolean of 2, a jump far outside the body.
const BadCase kBad[] = {
    {"length_past_the_body", "96 10 00 00 78"},
    {"length_field_cut", "07 96 01"},
    {"push_of_unknown_type", "96 02 00 0B 00 07"},
    {"push_string_unterminated", "96 02 00 00 78 07"},
    {"pool_running_off_the_body", "88 05 00 09 00 61 00 62"},
    {"function_shorter_than_its_fields", "9B 02 00 66 00 07"},
    {"try_with_reserved_bits", "8F 08 00 F5 01 00 01 00 00 00 02 07 06"},
    {"boolean_of_two", "96 02 00 05 02"},
    {"jump_far_outside", "99 02 00 00 80 07"},
};

class BadActionTable : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadActionTable, NeverThrowsAndWritesTheSameBytesBack)
{
    const Bytes bytes = FromHex(GetParam().hex);
    TSWFActionList list;
    ASSERT_NO_THROW(readList(list, bytes));
    EXPECT_EQ(ToHex(writeList(list)), ToHex(bytes));
}

INSTANTIATE_TEST_SUITE_P(Malformed, BadActionTable, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActionListRead, RandomBytesNeverThrowAndRoundTrip)
{
    // The fixed seed makes the 3000 inputs identical on every run.
    std::mt19937 rng(12345);
    // Biased towards real codes so that many records decode rather than all being raw.
    const std::uint8_t codes[] = {0x07, 0x96, 0x99, 0x9D, 0x88, 0x9B, 0x8E, 0x8F, 0x94, 0x83, 0x9A, 0x9F, 0x4E};
    for (int round = 0; round < 3000; ++round) {
        // Up to 39 bytes, about a third drawn from codes and the rest from 0 to 7, so zero end
        // flags are common.
        Bytes bytes(rng() % 40);
        for (auto& b : bytes)
            b = (rng() % 3 == 0) ? codes[rng() % std::size(codes)] : static_cast<std::uint8_t>(rng() % 8);
        TMemoryStream stream(bytes);
        TBitsEngine be(stream);
        TSWFActionList list;
        bool endFlag = false;
        ASSERT_NO_THROW(endFlag = list.ReadFromStream(be, stream.Size())) << ToHex(bytes);
        Bytes out = writeList(list);
        if (endFlag)
            out.push_back(0);
        // Reading stops at the first end flag, so only the bytes up to the stream position are
        // compared, with the flag appended to the written bytes.
        ASSERT_EQ(ToHex(out), ToHex(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stream.Position()))))
            << "input " << ToHex(bytes);
    }
}

// ---------------------------------------------------------------- building

TEST(ActionPush, ValueTyping)
{
    // AddValue picks the record type from the value: the null and undefined names become ptNull
    // and ptUndefined, a uint8 an integer, 2^40 (too big for the 32-bit integer type) a double of
    // 1099511627776.0, while float and double keep their widths.
    TSWFActionPush p;
    p.AddValue("plain");
    p.AddValue(kFlashVarNull);
    p.AddValue(std::string(kFlashVarUndefined));
    p.AddValue(std::uint8_t{7});
    p.AddValue(std::int64_t{1} << 40);
    p.AddValue(2.5f);
    p.AddValue(2.5);
    p.AddValue(false);
    const std::uint8_t types[] = {ptString, ptNull, ptUndefined, ptInteger, ptDouble, ptFloat, ptDouble, ptBoolean};
    ASSERT_EQ(p.ValueCount(), std::size(types));
    for (std::size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(p.ValueType(i), types[i]) << i;
    EXPECT_EQ(std::get<std::string>(p.Value(1)), "null");
    EXPECT_EQ(std::get<std::string>(p.Value(2)), "undefined");
    EXPECT_EQ(std::get<double>(p.Value(4)), 1099511627776.0);
}

TEST(ActionPush, MinVersionDependsOnTheTypes)
{
    TSWFActionPush p;
    p.AddValue("s");
    p.AddValue(1.0f);
    EXPECT_EQ(p.MinVersion(), 4);
    p.AddValue(1);
    EXPECT_EQ(p.MinVersion(), 5);
    // Value 2, the integer 1, is given type 10; writing leaves it out entirely, so the body holds
    // only the string "s" and the float 1.0 in 8 bytes, and MinVersion drops back to 4.
    p.SetValueType(2, 10);  // not a type: skipped when writing
    EXPECT_EQ(p.MinVersion(), 4);
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { p.WriteToStream(be); })), "96 08 00 00 73 00 01 00 00 80 3F");
}

TEST(ActionList, MarkerMustBelongToTheList)
{
    // PlaceMarker throws both for a marker of an action outside the list and for a marker that has
    // already been placed.
    TSWFActionList list;
    TSWFActionJump outsider;
    EXPECT_THROW(list.PlaceMarker(outsider.JumpMarker()), ESWFFormatError);
    auto* jump = list.Add<TSWFActionJump>();
    TSWFOffsetMarker* m = list.PlaceMarker(jump->JumpMarker(), false);
    EXPECT_THROW(list.PlaceMarker(m), ESWFFormatError);
}

TEST(ActionList, BackwardMarkerPlacedAfterItsBranchStillResolves)
{
    // JumpToBack left true on a marker that in fact follows the branch: it is resolved as a forward one.
    TSWFActionList list;
    auto* jump = list.Add<TSWFActionJump>();
    list.Add<TSWFActionStop>();
    list.PlaceMarker(jump->JumpMarker(), true);
    EXPECT_EQ(ToHex(writeList(list)), "99 02 00 01 00 07");
}

TEST(ActionList, OffsetThatDoesNotFitThrows)
{
    TSWFActionList list;
    // The two strings make the push record over 70000 bytes, more than a 16-bit length or a signed
    // 16-bit branch offset can hold, so writing throws.
    auto* jump = list.Add<TSWFActionJump>();
    auto* push = list.Add<TSWFActionPush>();
    push->AddValue(std::string(40000, 'a'));
    push->AddValue(std::string(30000, 'b'));
    list.PlaceMarker(jump->JumpMarker(), false);
    EXPECT_THROW(writeList(list), ESWFFormatError);
}

TEST(ActionList, MinVersionIsTheHighest)
{
    TSWFActionList list;
    // An empty list needs version 3; otherwise the list takes the highest version among its
    // actions, 4 with GetVariable and 7 with Try.
    EXPECT_EQ(list.MinVersion(), 3);
    list.Add<TSWFActionStop>();
    list.Add<TSWFActionGetVariable>();
    EXPECT_EQ(list.MinVersion(), 4);
    list.Add<TSWFActionTry>();
    EXPECT_EQ(list.MinVersion(), 7);
}

TEST(ActionFactory, KnowsEveryListedCodeAndNothingElse)
{
    int known = 0;
    // Codes 1 to 255 are tried (0 is not); 102 of them create an action carrying that code, and
    // CloneAction keeps the code.
    for (int code = 1; code < 256; ++code) {
        auto action = CreateActionByCode(static_cast<std::uint8_t>(code));
        if (!action)
            continue;
        ++known;
        EXPECT_EQ(action->ActionCode, code);
        EXPECT_EQ(CloneAction(*action)->ActionCode, code);
    }
    EXPECT_EQ(known, 102);
    EXPECT_EQ(CreateActionByCode(0x16), nullptr);
    EXPECT_EQ(CreateActionByCode(0xC5), nullptr);
}

TEST(ActionByteCode, HexText)
{
    TSWFActionByteCode raw;
    // Parsing ignores case and spaces and drops the unpaired trailing 7; HexText writes upper case
    // with no separators.
    raw.SetHexText("0a ff 7");
    EXPECT_EQ(raw.Data, FromHex("0A FF"));
    EXPECT_EQ(raw.HexText(), "0AFF");
}

} // namespace
