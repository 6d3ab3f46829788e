// Plays a movie whose script comes from the action builder in Ruffle (tests/e2e/play) and compares what it
// traces. Skipped when the player harness, its npm packages, node or Chromium are missing.
#include "common/white_background.h"
#include "movie/action_script.h"

#include "swf/based_stream.h"
#include "swf/control_tags.h"

#include "common/player.h"
#include "common/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

// The script of the movie:
//   function greet(name) { trace("hello " + name); }
//   i = 3;
//   while (0 < i) { trace("loop " + i); i--; }
//   if (i == 0) trace("zero");
//   if (i == 5) trace("never");
//   greet("lumivale");
//   fscommand("quit");
void buildScript(TFlashActionScript& s)
{
    s.ConstantPool({"i", "greet"});

    TSWFActionDefineFunction* greet = s.DefineFunction("greet", {"name"});
    s.Push({"hello ", "name"}, {ptString, ptString});
    s.GetVariable();
    s.Add2();
    s.Trace();
    s.SetMarker(greet->EndMarker(), false);

    s.PushConstant({0});
    s.Push({3}, {ptInteger});
    s.SetVariable();

    TSWFOffsetMarker* head = s.SetMarker(nullptr, true);
    s.Push({0}, {ptInteger});
    s.PushConstant({0});
    s.GetVariable();
    s.Less2();
    s.Not();
    TSWFActionIf* leave = s.If();
    s.Push({"loop "}, {ptString});
    s.PushConstant({0});
    s.GetVariable();
    s.Add2();
    s.Trace();
    s.PushConstant({0, 0});
    s.GetVariable();
    s.Decrement();
    s.SetVariable();
    s.Jump(head);
    s.SetMarker(leave->JumpMarker(), false);

    for (const auto& [value, text] : {std::pair{0, "zero"}, std::pair{5, "never"}}) {
        s.PushConstant({0});
        s.GetVariable();
        s.Push({value}, {ptInteger});
        s.Equals2();
        s.Not();
        TSWFActionIf* skip = s.If();
        s.Push({text}, {ptString});
        s.Trace();
        s.SetMarker(skip->JumpMarker(), false);
    }

    s.Push({"lumivale", 1}, {ptString, ptInteger});
    s.PushConstant({1});
    s.CallFunction();
    s.Pop();
    s.FSCommand("quit", "");
}

void writeMovie(const std::string& fileName, void (*build)(TFlashActionScript&))
{
    TBasedSWFStream movie(0, 0, 200, 100, 12.0f, true);
    movie.SetVersion(6);
    TBitsEngine be(movie.BodyStream());

    testcommon::WriteWhiteBackground(be);

    TFlashActionScript script;
    build(script);
    script.WriteToStream(be);

    TSWFShowFrame showFrame;
    showFrame.WriteToStream(be);
    TSWFEnd end;
    end.WriteToStream(be);

    movie.SetFramesCount(1);
    movie.SaveToFile(fileName);
}

// s = a text of three record sizes, joined from pieces in the movie; trace(s.length); trace(s.slice(-4));
void buildLongString(TFlashActionScript& s)
{
    std::string text;
    while (text.size() < 3 * TFlashActionScript::kMaxPushedString)
        text += "ab\xE2\x82\xAC";  // "ab€": three characters, five bytes
    text += "!END";
    s.Push({"s"});
    s.PushLongString(text);
    s.SetVariable();
    s.Push({"s"});
    s.GetVariable();
    s.Push({"length"});
    s.GetMember();
    s.Trace();
    s.Push({-4, 1}, {ptInteger, ptInteger});
    s.Push({"s"});
    s.GetVariable();
    s.Push({"slice"});
    s.CallMethod();
    s.Trace();
    s.FSCommand("quit", "");
}

struct TPlayCase {
    const char* what;
    void (*build)(TFlashActionScript&);
    const char* traces;
};

class ActionScriptPlay : public testing::TestWithParam<TPlayCase> {};

TEST_P(ActionScriptPlay, RufflePlaysWhatTheBuilderWrote)
{
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    testcommon::TScratchDir dir;
    const std::string movieFile = dir.File("script.swf");
    writeMovie(movieFile, GetParam().build);

    const testcommon::TPlayResult played = testcommon::Play(movieFile, {"--strict"});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, GetParam().traces);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ActionScriptPlay,
    testing::Values(TPlayCase{"loop_condition_and_function_call", buildScript,
                              "loop 3\nloop 2\nloop 1\nzero\nhello lumivale\n"},
                    // 39 000 repetitions of five bytes reach three record sizes: 117 000 characters, then "!END".
                    TPlayCase{"long_string_joined_from_pieces", buildLongString, "117004\n!END\n"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
