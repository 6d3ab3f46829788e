// Reading needs memory in proportion to the file: a few kilobytes that inflate to megabytes of padding
// after the End record must not become millions of tag objects. Each case is read in a child process whose
// address space is capped.
#include "swf/sprite_tags.h"
#include "swf/swf_reader.h"

#include "../common/case_names.h"
#include "../common/memory_limit.h"
#include "reader_test_util.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kPadding = 8u << 20;

struct TMemoryCase {
    const char* what;
    Bytes body;
    bool compressed;
};

Bytes spriteWithPadding()
{
    Bytes spriteBody = {1, 0, 1, 0};  // id 1, one frame
    spriteBody.insert(spriteBody.end(), kShowFrame.begin(), kShowFrame.end());
    spriteBody.insert(spriteBody.end(), kEnd.begin(), kEnd.end());
    spriteBody.resize(spriteBody.size() + kPadding, 0);
    return RawRecord(tagDefineSprite, spriteBody);
}

std::vector<TMemoryCase> memoryCases()
{
    const Bytes padded = Join({kShowFrame, kEnd, Bytes(kPadding, 0)});
    return {
        {"zeros after End, plain", padded, false},
        {"zeros after End, compressed", padded, true},
        {"zeros after a sprite's End, compressed", Join({spriteWithPadding(), kShowFrame, kEnd}), true},
    };
}

class ReaderMemory : public ::testing::TestWithParam<TMemoryCase> {};

TEST_P(ReaderMemory, ReadingAndWritingBackStayWithinASmallMultipleOfTheBody)
{
    if (testcommon::kUnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space cap";
    const TMemoryCase& c = GetParam();
    const Bytes file = MovieFile(c.body, 6, c.compressed);
    // The stream, the body, its trailing block and the rebuilt body each hold the data once; the rest is
    // room for the growth of vectors and the allocator.
    const std::size_t allowed = 8 * c.body.size() + (32u << 20);
    const auto outcome = testcommon::RunWithMemoryCap(allowed, [&] {
        TMemoryStream stream(file);
        TSWFStreamReader reader(stream);
        reader.ReadBody(true, true);
        reader.MakeStream();
        return reader.BodyStream().Bytes() == c.body && reader.TagCount() <= 3;
    });
    EXPECT_EQ(outcome, testcommon::TCappedOutcome::Done) << testcommon::DescribeOutcome(outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderMemory, ::testing::ValuesIn(memoryCases()),
                         testcommon::NameBy([](const TMemoryCase& c) { return c.what; }));

} // namespace
