/*
 * Checks the TFlashActionScript builder by writing what it appends and comparing the bytes with
 * expected hex. Each call appends actions to one action list. Consecutive pushes merge into one
 * push unless another action or a marker stands between them. Branch actions point at markers
 * whose offsets are worked out only when the list is written, so writing twice or at a different
 * stream position gives the same bytes. The later groups cover long strings split into pieces,
 * operations with operands, branches, function definitions, and the DoAction and DoInitAction tags
 * made from the finished list, with MinVersion and list ownership.
 */
#include "movie/action_script.h"

#include "swf/action_tags.h"

#include "../common/case_names.h"
#include "../swf/swf_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes only the action list, with no tag header, so the hex in the build cases is the actions
// alone.
Bytes listBytes(TFlashActionScript& script)
{
    return WriteWith([&](TBitsEngine& be) { script.ActionList().WriteToStream(be); });
}

// Writes through the builder's own WriteToStream, so the bytes include the tag around the actions.
Bytes tagBytes(TFlashActionScript& script)
{
    return WriteWith([&](TBitsEngine& be) { script.WriteToStream(be); });
}

// One parameterised case: build appends to a fresh builder, and hex is compared with listBytes of
// the result. name becomes the test name through caseName.
struct BuildCase {
    const char* name;
    std::function<void(TFlashActionScript&)> build;
    const char* hex;  // the whole action list
};

std::string caseName(const testing::TestParamInfo<BuildCase>& info)
{
    return info.param.name;
}

// ---------------------------------------------------------------- pushes

class PushTest : public testing::TestWithParam<BuildCase> {};

TEST_P(PushTest, WritesExactBytes)
{
    TFlashActionScript script;
    GetParam().build(script);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex(GetParam().hex)));
}

const BuildCase kPushCases[] = {
    {"two_pushes_merge_in_order",
     [](TFlashActionScript& s) {
         // Both calls fill one push with values in call order, because no other action stands
         // between them.
         s.Push({"x"}, {ptString});
         s.Push({5, true}, {ptInteger, ptBoolean});
     },
     "96 0A 00 00 78 00 07 05 00 00 00 05 01"},
    {"push_after_other_action_starts_new_push",
     [](TFlashActionScript& s) {
         // The GetVariable between the two pushes closes the first one, so the second push starts
         // its own action.
         s.Push({"a"}, {ptAutomatic});
         s.GetVariable();
         s.Push({"b"}, {ptAutomatic});
     },
     "96 03 00 00 61 00 1C 96 03 00 00 62 00"},
    {"marker_keeps_pushes_apart",
     [](TFlashActionScript& s) {
         // An empty type list makes the types automatic. The marker between the pushes keeps them
         // as two actions, so a branch aimed at the marker still lands on the second push.
         s.Push({1}, {});
         s.SetMarker();
         s.Push({2}, {});
     },
     "96 05 00 07 01 00 00 00 96 05 00 07 02 00 00 00"},
    {"constants_merge_into_preceding_push",
     [](TFlashActionScript& s) {
         // PushConstant and a push typed ptConstant8 both join the open push instead of starting a
         // new one.
         s.Push({"v"}, {ptString});
         s.PushConstant({1});
         s.Push({2}, {ptConstant8});
     },
     "96 07 00 00 76 00 08 01 08 02"},
    {"automatic_types_from_values",
     [](TFlashActionScript& s) { s.Push({TSWFPushVariant(), TSWFNullValue{}, 1.5f, 1.0, -1}, {}); },
     "96 15 00 03 02 01 00 00 C0 3F 06 00 00 F0 3F 00 00 00 00 07 FF FF FF FF"},
    {"sentinel_null_automatic_is_null", [](TFlashActionScript& s) { s.Push({"FlashVar_null"}, {ptAutomatic}); },
     "96 01 00 02"},
    {"sentinel_null_as_string_keeps_text",
     [](TFlashActionScript& s) {
         // Only an automatic type turns the sentinel text into null. Typed ptString, the text is
         // written out in full, unlike in the neighbouring sentinel cases.
         s.Push({1}, {});
         s.Push({"FlashVar_null"}, {ptString});
     },
     "96 14 00 07 01 00 00 00 00 46 6C 61 73 68 56 61 72 5F 6E 75 6C 6C 00"},
    {"sentinel_undefined_automatic", [](TFlashActionScript& s) { s.Push({"FlashVar_undefined"}, {}); },
     "96 01 00 03"},
    {"missing_types_are_automatic", [](TFlashActionScript& s) { s.Push({"a", 2}, {ptString}); },
     "96 08 00 00 61 00 07 02 00 00 00"},
    {"register_type", [](TFlashActionScript& s) { s.Push({1}, {ptRegister}); }, "96 02 00 04 01"},
    {"integer_given_as_text_is_converted", [](TFlashActionScript& s) { s.Push({"7"}, {ptInteger}); },
     "96 05 00 07 07 00 00 00"},
    {"number_given_as_string_type_is_text", [](TFlashActionScript& s) { s.Push({42}, {ptString}); },
     "96 04 00 00 34 32 00"},
    {"unknown_type_drops_the_value", [](TFlashActionScript& s) { s.Push({"a", "b"}, {11, ptString}); },
     "96 03 00 00 62 00"},
    {"empty_push_still_writes_its_length", [](TFlashActionScript& s) { s.Push({}, {}); }, "96 00 00"},
};

INSTANTIATE_TEST_SUITE_P(ActionScript, PushTest, testing::ValuesIn(kPushCases), caseName);

TEST(ActionScriptPush, ConstantIndexesTakeTypeByRange)
{
    TFlashActionScript script;
    // Index 255 still fits the one-byte constant type. 256 and 300 need the two-byte type, within
    // the same push.
    TSWFActionPush* push = script.PushConstant({255, 256, 300});
    ASSERT_EQ(push->ValueCount(), 3u);
    EXPECT_EQ(push->ValueType(0), ptConstant8);
    EXPECT_EQ(push->ValueType(1), ptConstant16);
    EXPECT_EQ(push->ValueType(2), ptConstant16);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("96 08 00 08 FF 09 00 01 09 2C 01")));
}

// A long text pushed in pieces: the actions as "push:<size>" and "add" entries, each piece whole UTF-8.
struct LongStringCase {
    const char* what;
    std::string text;
    std::vector<std::string> actions;
};

// Expected pieces follow from the limit. For example, 2*limit+5 bytes give two full pieces and one
// of 5, with an add after every piece but the first, so the pieces join left to right.
std::vector<LongStringCase> longStringCases()
{
    const std::size_t limit = TFlashActionScript::kMaxPushedString;
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    // A euro sign straddling the limit moves whole into the next piece.
    const std::string straddling = std::string(limit - 1, 'a') + euro + "b";
    const std::string p = "push:";
    return {
        {"empty", "", {p + "0"}},
        {"exactly one record", std::string(limit, 'x'), {p + std::to_string(limit)}},
        {"one byte more", std::string(limit + 1, 'x'), {p + std::to_string(limit), p + "1", "add"}},
        {"three pieces", std::string(2 * limit + 5, 'x'),
         {p + std::to_string(limit), p + std::to_string(limit), "add", p + "5", "add"}},
        {"character at the cut", straddling, {p + std::to_string(limit - 1), p + "4", "add"}},
    };
}

class PushLongStringTest : public testing::TestWithParam<LongStringCase> {};

TEST_P(PushLongStringTest, PiecesJoinToTheTextAndEachFitsARecord)
{
    const LongStringCase& c = GetParam();
    TFlashActionScript script;
    script.Push({"name"});
    script.SetVariable();
    script.PushLongString(c.text);
    std::vector<std::string> actions;
    std::string joined;
    const TSWFActionList& list = script.ActionList();
    // Starts at 2 to skip the push of "name" and the SetVariable, so only the actions
    // PushLongString appended are read.
    for (std::size_t i = 2; i < list.Count(); ++i) {
        if (const auto* push = dynamic_cast<const TSWFActionPush*>(list[i])) {
            ASSERT_EQ(push->ValueCount(), 1u);
            ASSERT_EQ(push->ValueType(0), ptString);
            const std::string& piece = std::get<std::string>(push->Value(0));
            // A byte whose top two bits are 10 is a UTF-8 continuation byte. A piece starting with
            // one would mean a character was cut in two.
            EXPECT_FALSE(!piece.empty() && (static_cast<unsigned char>(piece[0]) & 0xC0) == 0x80)
                << "a piece starts inside a character";
            joined += piece;
            actions.push_back("push:" + std::to_string(piece.size()));
        } else {
            // Every action that is not a push must be the string add joining the pieces so far.
            EXPECT_EQ(list[i]->ActionCode, actStringAdd);
            actions.push_back("add");
        }
    }
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(joined, c.text);
    // The split list must also write out as a whole without throwing.
    EXPECT_NO_THROW(listBytes(script));
}

INSTANTIATE_TEST_SUITE_P(ActionScript, PushLongStringTest, testing::ValuesIn(longStringCases()),
                         [](const auto& info) { return testcommon::CaseName(info.index, info.param.what); });

TEST(ActionScriptPush, ShortStringJoinsThePushBeforeItAndKeepsMarkerTexts)
{
    TFlashActionScript script;
    script.Push({"v"});
    // The text fits in one record, so it joins the open push as a second value. It keeps ptString
    // instead of becoming null the way an automatic push of the sentinel would.
    script.PushLongString(kFlashVarNull);
    ASSERT_EQ(script.ActionList().Count(), 1u);
    const auto* push = dynamic_cast<const TSWFActionPush*>(script.ActionList()[0]);
    ASSERT_NE(push, nullptr);
    ASSERT_EQ(push->ValueCount(), 2u);
    EXPECT_EQ(push->ValueType(1), ptString);
}

// ---------------------------------------------------------------- operations with operands

class OperandTest : public testing::TestWithParam<BuildCase> {};

TEST_P(OperandTest, WritesExactBytes)
{
    TFlashActionScript script;
    GetParam().build(script);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex(GetParam().hex)));
}

const BuildCase kOperandCases[] = {
    {"constant_pool", [](TFlashActionScript& s) { s.ConstantPool({"a", "bc"}); },
     "88 07 00 02 00 61 00 62 63 00"},
    {"get_url", [](TFlashActionScript& s) { s.GetURL("u", "_top"); }, "83 07 00 75 00 5F 74 6F 70 00"},
    {"fs_command", [](TFlashActionScript& s) { s.FSCommand("quit", "1"); },
     "83 11 00 46 53 43 6F 6D 6D 61 6E 64 3A 71 75 69 74 00 31 00"},
    {"get_url2_post_target", [](TFlashActionScript& s) { s.GetURL2(2, true, false); }, "9A 01 00 42"},
    {"get_url2_variables_get", [](TFlashActionScript& s) { s.GetURL2(1, false, true); }, "9A 01 00 81"},
    {"goto_frame", [](TFlashActionScript& s) { s.GotoFrame(3); }, "81 02 00 03 00"},
    {"goto_frame2_play", [](TFlashActionScript& s) { s.GotoFrame2(true, 0); }, "9F 01 00 01"},
    {"goto_frame2_scene_bias", [](TFlashActionScript& s) { s.GotoFrame2(false, 2); }, "9F 03 00 02 02 00"},
    {"store_register", [](TFlashActionScript& s) { s.StoreRegister(1); }, "87 01 00 01"},
    {"wait_for_frame", [](TFlashActionScript& s) { s.WaitForFrame(5, 2); }, "8A 03 00 05 00 02"},
    {"wait_for_frame2", [](TFlashActionScript& s) { s.WaitForFrame2(4); }, "8D 01 00 04"},
    {"go_to_label", [](TFlashActionScript& s) { s.GoToLabel("a"); }, "8C 02 00 61 00"},
    {"set_target", [](TFlashActionScript& s) { s.SetTarget(""); }, "8B 01 00 00"},
    {"byte_code_drops_odd_digit", [](TFlashActionScript& s) { s.ByteCode("0712a"); }, "07 12"},
    {"call_has_zero_length", [](TFlashActionScript& s) { s.Call(); }, "9E 00 00"},
    {"try_catch_blocks",
     [](TFlashActionScript& s) {
         // Try returns an action whose try, catch and finally markers close each block. Placing
         // the catch and finally markers together leaves those two blocks empty.
         TSWFActionTry* t = s.Try(true, false, "e");
         s.Stop();
         s.SetMarker(t->TryMarker(), false);
         s.Pop();
         s.SetMarker(t->CatchMarker(), false);
         s.SetMarker(t->FinallyMarker(), false);
     },
     "8F 09 00 01 01 00 01 00 00 00 65 00 07 17"},
    {"with_block",
     [](TFlashActionScript& s) {
         // The end marker placed after Stop and Play makes the With block cover just those two
         // actions.
         TSWFActionWith* w = s.With();
         s.Stop();
         s.Play();
         s.SetMarker(w->EndMarker(), false);
     },
     "94 02 00 02 00 07 06"},
};

INSTANTIATE_TEST_SUITE_P(ActionScript, OperandTest, testing::ValuesIn(kOperandCases), caseName);

// Every operation without operands appends exactly its own action.
TEST(ActionScriptSimple, EachOperationAppendsItsCode)
{
    using Op = TSWFAction* (*)(TFlashActionScript&);
    struct Case {
        Op op;
        std::uint8_t code;
    };
// Wraps each builder method in a capture-less lambda, so it converts to Op and returns the action
// that was appended.
#define LUMIVALE_OP(name) [](TFlashActionScript& s) -> TSWFAction* { return s.name(); }
    const Case cases[] = {
        {LUMIVALE_OP(Add), 0x0A},           {LUMIVALE_OP(Add2), 0x47},          {LUMIVALE_OP(And), 0x10},
        {LUMIVALE_OP(AsciiToChar), 0x33},   {LUMIVALE_OP(BitAnd), 0x60},        {LUMIVALE_OP(BitLShift), 0x63},
        {LUMIVALE_OP(BitOr), 0x61},         {LUMIVALE_OP(BitRShift), 0x64},     {LUMIVALE_OP(BitURShift), 0x65},
        {LUMIVALE_OP(BitXor), 0x62},        {LUMIVALE_OP(Call), 0x9E},          {LUMIVALE_OP(CallFunction), 0x3D},
        {LUMIVALE_OP(CallMethod), 0x52},    {LUMIVALE_OP(CastOp), 0x2B},        {LUMIVALE_OP(CharToAscii), 0x32},
        {LUMIVALE_OP(CloneSprite), 0x24},   {LUMIVALE_OP(Decrement), 0x51},     {LUMIVALE_OP(DefineLocal), 0x3C},
        {LUMIVALE_OP(DefineLocal2), 0x41},  {LUMIVALE_OP(Delete), 0x3A},        {LUMIVALE_OP(Delete2), 0x3B},
        {LUMIVALE_OP(Divide), 0x0D},        {LUMIVALE_OP(EndDrag), 0x28},       {LUMIVALE_OP(Enumerate), 0x46},
        {LUMIVALE_OP(Enumerate2), 0x55},    {LUMIVALE_OP(Equals), 0x0E},        {LUMIVALE_OP(Equals2), 0x49},
        {LUMIVALE_OP(Extends), 0x69},       {LUMIVALE_OP(FSCommand2), 0x2D},    {LUMIVALE_OP(GetMember), 0x4E},
        {LUMIVALE_OP(GetProperty), 0x22},   {LUMIVALE_OP(GetTime), 0x34},       {LUMIVALE_OP(GetVariable), 0x1C},
        {LUMIVALE_OP(Greater), 0x67},       {LUMIVALE_OP(ImplementsOp), 0x2C},  {LUMIVALE_OP(Increment), 0x50},
        {LUMIVALE_OP(InitArray), 0x42},     {LUMIVALE_OP(InitObject), 0x43},    {LUMIVALE_OP(InstanceOf), 0x54},
        {LUMIVALE_OP(Less), 0x0F},          {LUMIVALE_OP(Less2), 0x48},         {LUMIVALE_OP(MBAsciiToChar), 0x37},
        {LUMIVALE_OP(MBCharToAscii), 0x36}, {LUMIVALE_OP(MBStringExtract), 0x35}, {LUMIVALE_OP(MBStringLength), 0x31},
        {LUMIVALE_OP(Modulo), 0x3F},        {LUMIVALE_OP(Multiply), 0x0C},      {LUMIVALE_OP(NewMethod), 0x53},
        {LUMIVALE_OP(NewObject), 0x40},     {LUMIVALE_OP(NextFrame), 0x04},     {LUMIVALE_OP(Not), 0x12},
        {LUMIVALE_OP(Or), 0x11},            {LUMIVALE_OP(Play), 0x06},          {LUMIVALE_OP(Pop), 0x17},
        {LUMIVALE_OP(PreviousFrame), 0x05}, {LUMIVALE_OP(PushDuplicate), 0x4C}, {LUMIVALE_OP(RandomNumber), 0x30},
        {LUMIVALE_OP(RemoveSprite), 0x25},  {LUMIVALE_OP(Return), 0x3E},        {LUMIVALE_OP(SetMember), 0x4F},
        {LUMIVALE_OP(SetProperty), 0x23},   {LUMIVALE_OP(SetTarget2), 0x20},    {LUMIVALE_OP(SetVariable), 0x1D},
        {LUMIVALE_OP(StackSwap), 0x4D},     {LUMIVALE_OP(StartDrag), 0x27},     {LUMIVALE_OP(Stop), 0x07},
        {LUMIVALE_OP(StopSounds), 0x09},    {LUMIVALE_OP(StrictEquals), 0x66},  {LUMIVALE_OP(StringAdd), 0x21},
        {LUMIVALE_OP(StringEquals), 0x13},  {LUMIVALE_OP(StringExtract), 0x15}, {LUMIVALE_OP(StringGreater), 0x68},
        {LUMIVALE_OP(StringLength), 0x14},  {LUMIVALE_OP(StringLess), 0x29},    {LUMIVALE_OP(Subtract), 0x0B},
        {LUMIVALE_OP(TargetPath), 0x45},    {LUMIVALE_OP(Throw), 0x2A},         {LUMIVALE_OP(ToggleQuality), 0x08},
        {LUMIVALE_OP(ToInteger), 0x18},     {LUMIVALE_OP(ToNumber), 0x4A},      {LUMIVALE_OP(ToString), 0x4B},
        {LUMIVALE_OP(Trace), 0x26},         {LUMIVALE_OP(TypeOf), 0x44},
    };
#undef LUMIVALE_OP
    // A push comes first so the check also shows that the operation did not merge into it. The
    // list must then hold only the push and the action the method returned.
    for (const Case& c : cases) {
        TFlashActionScript script;
        script.Push({1}, {});
        TSWFAction* action = c.op(script);
        ASSERT_EQ(script.ActionList().Count(), 2u);
        EXPECT_EQ(script.ActionList().Action(1), action);
        EXPECT_EQ(action->ActionCode, c.code) << "code 0x" << std::hex << int(c.code);
    }
}

// ---------------------------------------------------------------- branches and markers

TEST(ActionScriptMarkers, IfWithNothingSkippedHasOffsetZero)
{
    TFlashActionScript script;
    script.Push({true}, {ptBoolean});
    TSWFActionIf* branch = script.If();
    script.SetMarker(branch->JumpMarker(), false);
    script.Stop();
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("96 02 00 05 01 9D 02 00 00 00 07")));
}

TEST(ActionScriptMarkers, ForwardIfSkipsActions)
{
    TFlashActionScript script;
    // The marker placed after two Stops makes this If skip both of them. The branch's marker is
    // used here before anything is pushed.
    TSWFActionIf* branch = script.If();
    script.Stop();
    script.Stop();
    script.SetMarker(branch->JumpMarker(), false);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("9D 02 00 02 00 07 07")));
}

// while (i) { i = i - 1; }: a forward If out of the loop and a backward Jump to its head.
TEST(ActionScriptMarkers, BackwardJumpLoop)
{
    TFlashActionScript script;
    // The marker is placed at the loop head and returned, so the Jump at the end can aim backwards
    // at it.
    TSWFOffsetMarker* head = script.SetMarker(nullptr, true);
    script.Push({"i"}, {ptString});
    script.GetVariable();
    script.Not();
    TSWFActionIf* exit = script.If();
    script.Push({"i", "i"}, {ptString, ptString});
    script.GetVariable();
    script.Decrement();
    script.SetVariable();
    script.Jump(head);
    script.SetMarker(exit->JumpMarker(), false);

    const Bytes expected = FromHex("96 03 00 00 69 00 1C 12 9D 02 00 11 00 96 06 00 00 69 00 00 69 00 1C 51 1D"
                                   " 99 02 00 E2 FF");
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(expected));
    // Positions of one write must not leak into the next.
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(expected));
}

TEST(ActionScriptMarkers, BackwardJumpRightAfterMarkerIsMinusFive)
{
    TFlashActionScript script;
    // The offset counts from the end of the jump record back to the marker placed just before it,
    // so it is minus the jump record's own length.
    script.Jump(script.SetMarker());
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("99 02 00 FB FF")));
}

TEST(ActionScriptMarkers, BranchesShareANewMarker)
{
    TFlashActionScript script;
    // NewMarker makes a marker that is not placed yet. Both the If and the Jump aim at it, and
    // both offsets are settled once SetMarker places it after Play.
    TSWFOffsetMarker* end = script.NewMarker();
    script.Push({true}, {});
    script.If(end);
    script.Stop();
    script.Jump(end);
    script.Play();
    script.SetMarker(end, false);
    script.Stop();
    EXPECT_TRUE(end->Placed);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("96 02 00 05 01 9D 02 00 07 00 07 99 02 00 01 00 06 07")));
}

TEST(ActionScriptMarkers, JumpWhoseMarkerWasNeverRequestedContinues)
{
    TFlashActionScript script;
    // The jump's own marker is never asked for or placed, so a zero offset is written and
    // execution just continues to the Stop.
    script.Jump();
    script.Stop();
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("99 02 00 00 00 07")));
}

TEST(ActionScriptMarkers, PlacingAMarkerTwiceFails)
{
    TFlashActionScript script;
    TSWFActionJump* jump = script.Jump();
    script.SetMarker(jump->JumpMarker(), false);
    // A marker can be placed only once. Placing it a second time throws std::runtime_error.
    EXPECT_THROW(script.SetMarker(jump->JumpMarker(), false), std::runtime_error);
}

// ---------------------------------------------------------------- functions

TEST(ActionScriptFunctions, AnonymousFunctionWithEmptyBodyHasCodeSizeZero)
{
    TFlashActionScript script;
    // An empty name makes an anonymous function. Placing its end marker at once gives a body of
    // zero bytes.
    TSWFActionDefineFunction* function = script.DefineFunction("", {});
    script.SetMarker(function->EndMarker(), false);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("9B 05 00 00 00 00 00 00")));
}

TEST(ActionScriptFunctions, NamedFunctionCodeSizeCoversItsBody)
{
    TFlashActionScript script;
    // The code size counts only the actions before the end marker, so the Stop after it stays
    // outside the function body.
    TSWFActionDefineFunction* function = script.DefineFunction("f", {"a"});
    script.Push({"a"}, {ptString});
    script.GetVariable();
    script.Return();
    script.SetMarker(function->EndMarker(), false);
    script.Stop();
    EXPECT_EQ(ToHex(listBytes(script)),
              ToHex(FromHex("9B 08 00 66 00 01 00 61 00 08 00 96 03 00 00 61 00 1C 3E 07")));
}

TEST(ActionScriptFunctions, DefineFunction2WithRegisters)
{
    TFlashActionScript script;
    // this preloads into register 1, so the parameters take 2 and 3 and four registers are needed.
    TSWFActionDefineFunction2* function =
        script.DefineFunction2("g", {{2, "a"}, {3, "b"}}, f2PreloadThis | f2SuppressArguments | f2SuppressSuper);
    script.PushRegister(2);
    script.PushRegister(3);
    script.Add2();
    script.Return();
    script.SetMarker(function->EndMarker(), false);

    // Four registers are counted: register 1 for this plus the parameters in 2 and 3, one past the
    // highest used. DefineFunction2 also raises MinVersion to 7.
    EXPECT_EQ(function->RegisterCount, 4);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("8E 0F 00 67 00 02 00 04 29 00 02 61 00 03 62 00 09 00"
                                                      " 96 04 00 04 02 04 03 47 3E")));
    EXPECT_EQ(script.MinVersion(), 7);
}

TEST(ActionScriptFunctions, DefineFunction2GlobalFlagAndGivenRegisterCount)
{
    TFlashActionScript script;
    // The last argument gives the register count of 6 directly instead of leaving the builder to
    // work it out.
    TSWFActionDefineFunction2* function = script.DefineFunction2("", {{0, "x"}}, f2PreloadGlobal | f2PreloadParent, 6);
    script.SetMarker(function->EndMarker(), false);
    EXPECT_EQ(ToHex(listBytes(script)), ToHex(FromHex("8E 0B 00 00 01 00 06 80 01 00 78 00 00 00")));
}

// ---------------------------------------------------------------- the finished list

TEST(ActionScriptResult, WritesOneDoActionTag)
{
    TFlashActionScript script;
    script.Stop();
    // One Stop becomes a single DoAction tag around it. LibraryLevel stays 1 for this script.
    EXPECT_EQ(ToHex(tagBytes(script)), ToHex(FromHex("02 03 07 00")));
    EXPECT_EQ(script.LibraryLevel(), 1);
}

TEST(ActionScriptResult, BranchOffsetsDoNotDependOnWhereTheTagStands)
{
    TFlashActionScript script;
    TSWFOffsetMarker* head = script.SetMarker();
    script.Jump(head);
    const Bytes bytes = WriteWith([&](TBitsEngine& be) {
        // A byte written before the tag moves where it stands, yet the jump bytes match the
        // stand-alone case, because offsets are relative to the jump and not to the stream.
        be.WriteByte(0xAA);
        script.WriteToStream(be);
    });
    EXPECT_EQ(ToHex(bytes), ToHex(FromHex("AA 06 03 99 02 00 FB FF 00")));
}

TEST(ActionScriptResult, WritesDoInitActionForTheSprite)
{
    TFlashActionScript script;
    script.Play();
    const Bytes bytes = WriteWith([&](TBitsEngine& be) { script.WriteInitActionToStream(be, 5); });
    // The sprite id 5 is written ahead of the Play action inside the DoInitAction tag.
    EXPECT_EQ(ToHex(bytes), ToHex(FromHex("C4 0E 05 00 06 00")));
}

TEST(ActionScriptResult, MadeTagsHoldACopyOfTheActions)
{
    TFlashActionScript script;
    TSWFOffsetMarker* head = script.SetMarker();
    script.Jump(head);
    std::unique_ptr<TSWFDoAction> doAction = script.MakeDoAction();
    std::unique_ptr<TSWFDoInitAction> initAction = script.MakeDoInitAction(7);
    const Bytes written = tagBytes(script);
    // Clearing the builder's list after the tags are made shows that each tag holds its own copy,
    // including the jump's resolved offset.
    script.ActionList().Clear();
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { doAction->WriteToStream(be); })), ToHex(written));
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { initAction->WriteToStream(be); })),
              ToHex(FromHex("C8 0E 07 00 99 02 00 FB FF 00")));
}

TEST(ActionScriptResult, MinVersionIsTheHighestOfTheActions)
{
    TFlashActionScript script;
    // An empty script reports 1. The value is the highest any action needs, so it climbs to 3, 4
    // and 5 as a Stop, a string push and an integer push are added.
    EXPECT_EQ(script.MinVersion(), 1);
    script.Stop();
    EXPECT_EQ(script.MinVersion(), 3);
    script.Push({"s"}, {ptString});
    EXPECT_EQ(script.MinVersion(), 4);
    script.Push({1}, {ptInteger});
    EXPECT_EQ(script.MinVersion(), 5);
}

TEST(ActionScriptResult, AppendsToAListItDoesNotOwn)
{
    TSWFActionList clipList;
    {
        // The builder appends into clipList, which outlives it. The inner block ends the builder
        // before the list is checked.
        TFlashActionScript script(clipList);
        EXPECT_FALSE(script.OwnsList());
        TSWFOffsetMarker* unused = script.NewMarker();
        script.Jump(unused);
        script.Stop();
    }
    ASSERT_EQ(clipList.Count(), 2u);
    // The builder's unplaced marker went with it; the jump falls back to offset 0.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { clipList.WriteToStream(be); })),
              ToHex(FromHex("99 02 00 00 00 07")));
}

TEST(ActionScriptResult, AssignCopiesActionsAndMarkers)
{
    TFlashActionScript source;
    TSWFActionIf* branch = source.If();
    source.Stop();
    source.SetMarker(branch->JumpMarker(), false);
    TFlashActionScript copy;
    // Clearing the source afterwards shows that Assign copied the actions and their marker, so the
    // copy's If still skips the Stop.
    copy.Assign(source);
    source.ActionList().Clear();
    EXPECT_EQ(ToHex(listBytes(copy)), ToHex(FromHex("9D 02 00 01 00 07")));
}

} // namespace
