/*
 * Checks DefineVideoStream and VideoFrame bodies through the shared body table, then covers what
 * the table cannot: the long record header on a short body, short and cut bodies that throw, and a
 * frame whose packet comes from a write callback.
 */
#include "swf/swf_error.h"
#include "swf/video_tags.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A 160×120 stream of 4 frames. In the flags byte, deblocking sits in bits 1 to 3 and smoothing in
// bit 0, so deblocking 5 with smoothing gives 1011, that is 0B, and deblocking 3 alone gives 06.
std::unique_ptr<TSWFDefineVideoStream> stream(std::uint8_t codec, std::uint8_t deblocking, bool smoothing)
{
    auto v = std::make_unique<TSWFDefineVideoStream>();
    v->CharacterID = 1;
    v->NumFrames = 4;
    v->Width = 160;
    v->Height = 120;
    v->CodecID = codec;
    v->VideoFlagsDeblocking = deblocking;
    v->VideoFlagsSmoothing = smoothing;
    return v;
}

const TagBodyCase kVideoCases[] = {
    {"stream_h263", [] { return stream(2, 0, false); }, BlankOf<TSWFDefineVideoStream>(),
     "01 00 04 00 A0 00 78 00 00 02", 6},
    {"stream_screen_video_smoothed", [] { return stream(3, 1, true); }, BlankOf<TSWFDefineVideoStream>(),
     "01 00 04 00 A0 00 78 00 03 03", 7},
    {"stream_vp6_deblocking_3", [] { return stream(4, 3, false); }, BlankOf<TSWFDefineVideoStream>(),
     "01 00 04 00 A0 00 78 00 06 04", 6},
    {"stream_deblocking_read_in_three_bits", [] { return stream(5, 5, true); }, BlankOf<TSWFDefineVideoStream>(),
     "01 00 04 00 A0 00 78 00 0B 05", 6},
    {"frame_with_packet",
     [] {
         auto f = std::make_unique<TSWFVideoFrame>();
         f->StreamID = 1;
         f->FrameNum = 3;
         f->Data = FromHex("00 00 84 00");
         return f;
     },
     BlankOf<TSWFVideoFrame>(), "01 00 03 00 00 00 84 00", 6},
};

class VideoTable : public ::testing::TestWithParam<TagBodyCase> {};

TAG_BODY_TABLE_TESTS(VideoTable);

INSTANTIATE_TEST_SUITE_P(VideoTags, VideoTable, ::testing::ValuesIn(kVideoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 3F 0F is 0x0F3F: code 60 with length 63, so a 4-byte length of 10 follows, and 6 + 10 = 16
// bytes.
TEST(DefineVideoStream, TenByteBodyStillGetsTheLongHeader)
{
    auto v = stream(2, 0, false);
    const Bytes record = WriteWith([&](TBitsEngine& be) { v->WriteToStream(be); });
    EXPECT_EQ(ToHex(Bytes(record.begin(), record.begin() + 6)), "3F 0F 0A 00 00 00");
    EXPECT_EQ(record.size(), 16u);
}

// The 9-byte body lacks the codec byte, and CharacterID stays 1 instead of taking the 7 from the
// body.
TEST(DefineVideoStream, ShortBodyThrowsAndKeepsTheTag)
{
    auto v = stream(2, 0, false);
    TMemoryStream data(FromHex("07 00 04 00 A0 00 78 00 00"));
    TBitsEngine be(data);
    v->BodySize = 9;
    EXPECT_THROW(v->ReadFromStream(be), ESWFFormatError);
    EXPECT_EQ(v->CharacterID, 1);
}

TEST(VideoFrame, CallbackWritesThePacketAndTheReadCopyOwnsItsBytes)
{
    TSWFVideoFrame frame;
    frame.StreamID = 2;
    // The callback writes the packet after StreamID 02 00 and FrameNum 00 00. The read frame's
    // Data is then changed, and the copy still holds AB CD.
    frame.OnDataWrite = [](TSWFDataObject&, TBitsEngine& be) { be.WriteByte(0x12); };
    EXPECT_EQ(ToHex(BodyOf(frame)), "02 00 00 00 12");

    TSWFVideoFrame read;
    ReadBodyBeforeNextTag(read, FromHex("02 00 05 00 AB CD"));
    TSWFVideoFrame copy;
    copy.Assign(read);
    read.Data[0] = 0;
    EXPECT_EQ(ToHex(copy.Data), "AB CD");
    EXPECT_EQ(copy.FrameNum, 5);
}

// Three bytes hold StreamID but only half of FrameNum.
TEST(VideoFrame, HeaderCutShortThrows)
{
    TSWFVideoFrame frame;
    TMemoryStream data(FromHex("02 00 05"));
    TBitsEngine be(data);
    frame.BodySize = 3;
    EXPECT_THROW(frame.ReadFromStream(be), ESWFFormatError);
}

} // namespace
