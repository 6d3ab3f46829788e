// Plays a movie written by the SWF classes alone (no movie builder) in Ruffle through tests/e2e/play, once
// with a plain body and once with a zlib-compressed one, and compares what its frame script traces.
// Skipped when the player harness, its npm packages, node or Chromium are missing.
#include "common/white_background.h"
#include "swf/action_basic.h"
#include "swf/action_push.h"
#include "swf/based_stream.h"
#include "swf/action_tags.h"
#include "swf/control_tags.h"

#include "common/bytes.h"
#include "common/player.h"
#include "common/scratch_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StreamPlayCase {
    const char* name;
    bool compressed;
    const char* signature;
};

// White background, a frame script tracing one line, one frame.
void writeMovie(const std::string& fileName, bool compressed)
{
    TBasedSWFStream movie(0, 0, 200, 100, 12.0f, true);
    movie.SetVersion(6);
    movie.SetCompressed(compressed);
    TBitsEngine be(movie.BodyStream());

    testcommon::WriteWhiteBackground(be);

    TSWFDoAction script;
    script.Actions().Add<TSWFActionPush>()->AddValue("hello from the stream");
    script.Actions().Add<TSWFActionTrace>();
    script.WriteToStream(be);

    TSWFShowFrame showFrame;
    showFrame.WriteToStream(be);
    TSWFEnd end;
    end.WriteToStream(be);

    movie.SetFramesCount(1);
    movie.SaveToFile(fileName);
}

class StreamPlay : public ::testing::TestWithParam<StreamPlayCase> {};

TEST_P(StreamPlay, RufflePlaysTheFrameScript)
{
    if (const std::string missing = testcommon::PlayerMissing(); !missing.empty())
        GTEST_SKIP() << "Cannot play movies: " << missing;

    testcommon::TScratchDir dir;
    const std::string movieFile = dir.File(std::string(GetParam().name) + ".swf");
    writeMovie(movieFile, GetParam().compressed);
    const testcommon::Bytes file = testcommon::ReadFileBytes(movieFile);
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 3), GetParam().signature);

    const testcommon::TPlayResult played = testcommon::Play(movieFile, {"--strict", "--seconds", "1"});
    if (testcommon::PlayerDidNotStart(played))
        GTEST_SKIP() << "The player did not start: " << played.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, "hello from the stream\n");
}

INSTANTIATE_TEST_SUITE_P(Bodies, StreamPlay,
                         ::testing::Values(StreamPlayCase{"plain", false, "FWS"},
                                           StreamPlayCase{"compressed", true, "CWS"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
