// Plays a movie whose script comes from the action builder in Ruffle (tests/e2e/play) and compares what it
// traces. Skipped when the player harness, its npm packages, node or Chromium are missing.
#include "movie/action_script.h"

#include "swf/based_stream.h"
#include "swf/tags_control.h"

#include "media_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Why the player cannot run here, or an empty string when it can.
std::string playerMissing(const fs::path& e2e)
{
    if (!fs::exists(e2e / "play"))
        return "the player harness tests/e2e/play is missing";
    if (!fs::exists(e2e / "node_modules" / "@ruffle-rs" / "ruffle" / "ruffle.js") ||
        !fs::exists(e2e / "node_modules" / "playwright-core"))
        return "the npm packages of tests/e2e are not installed";
    if (mediatest::FindProgram("node").empty())
        return "node is not on PATH";
    const char* chromium = std::getenv("LUMIVALE_CHROMIUM");
    if (!fs::exists(chromium ? chromium : "/usr/bin/chromium"))
        return "Chromium is not installed";
    return "";
}

struct TRunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with an argument list (no shell), collecting both outputs.
TRunResult run(const std::string& program, const std::vector<std::string>& args, const mediatest::TScratchDir& dir)
{
    const std::string outFile = dir.File("stdout.txt");
    const std::string errFile = dir.File("stderr.txt");
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    TRunResult result;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return result;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = readText(outFile);
    result.err = readText(errFile);
    return result;
}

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

void writeMovie(const std::string& fileName)
{
    TBasedSWFStream movie(0, 0, 200, 100, 12.0f, true);
    movie.SetVersion(6);
    TBitsEngine be(movie.BodyStream());

    TSWFSetBackgroundColor background;
    background.Color.SetR(0xFF);
    background.Color.SetG(0xFF);
    background.Color.SetB(0xFF);
    background.WriteToStream(be);

    TFlashActionScript script;
    buildScript(script);
    script.WriteToStream(be);

    TSWFShowFrame showFrame;
    showFrame.WriteToStream(be);
    TSWFEnd end;
    end.WriteToStream(be);

    movie.SetFramesCount(1);
    movie.SaveToFile(fileName);
}

TEST(ActionScriptPlay, RufflePlaysLoopConditionAndFunctionCall)
{
    const fs::path e2e = fs::path(LUMIVALE_SOURCE_ROOT) / "tests" / "e2e";
    if (const std::string missing = playerMissing(e2e); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    mediatest::TScratchDir dir;
    const std::string movieFile = dir.File("script.swf");
    writeMovie(movieFile);

    const TRunResult played = run((e2e / "play").string(), {movieFile, "--strict"}, dir);
    if (played.exitCode == 2 && played.err.find("Chromium") != std::string::npos)
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, "loop 3\nloop 2\nloop 1\nzero\nhello lumivale\n");
}

} // namespace
