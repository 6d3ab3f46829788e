// The frame size of JPEG files, read from the first baseline or extended frame header.
#include "movie/jpeg_info.h"

#include "media_test_util.h"
#include "swf/swf_error.h"

#include <gtest/gtest.h>

using namespace mediatest;

namespace {

struct TJpegCase {
    const char* name;
    const char* hex;
    TJPEGSize size;
};

class JpegSize : public ::testing::TestWithParam<TJpegCase> {};

TEST_P(JpegSize, ReadsTheFrameHeader)
{
    const Bytes bytes = FromHex(GetParam().hex);
    EXPECT_EQ(ReadJPEGFrameSize(bytes.data(), bytes.size()), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegSize,
    ::testing::Values(
        // SOI, an APP0 segment, SOF0: length, precision, height 45, width 123
        TJpegCase{"Baseline", "FFD8 FFE0 0004 0000 FFC0 0011 08 002D 007B 03 012200", {123, 45}},
        TJpegCase{"ExtendedSequential", "FFD8 FFDB 0005 000000 FFC1 0011 08 0100 0200 03", {512, 256}},
        TJpegCase{"FillBytesBeforeAMarker", "FFD8 FF FF FF C0 0011 08 0010 0020 01", {32, 16}},
        // TEM and restart markers have no length
        TJpegCase{"MarkersWithoutLength", "FFD8 FF01 FFD0 FFD7 FFC0 0011 08 0002 0003 01", {3, 2}},
        // a progressive frame is skipped; the scan's entropy data then ends the search
        TJpegCase{"Progressive", "FFD8 FFC2 0011 08 002D 007B 03 00 FFDA 0004 0000 1234 FFD9", {0, 0}},
        TJpegCase{"NoStartOfImage", "FFD9 FFC0 0011 08 002D 007B", {0, 0}},
        TJpegCase{"Png", "89504E470D0A1A0A", {0, 0}},
        TJpegCase{"Empty", "", {0, 0}},
        TJpegCase{"CutInsideTheFrameHeader", "FFD8 FFC0 0011 08 00", {0, 0}},
        TJpegCase{"SegmentLongerThanTheFile", "FFD8 FFE0 FFFF 00", {0, 0}},
        TJpegCase{"LengthBelowTwo", "FFD8 FFE0 0001 FFC0 0011 08 0001 0001", {0, 0}},
        // a byte other than FF after a segment stops the search
        TJpegCase{"JunkAfterASegment", "FFD8 FFE0 0004 0000 00 FFC0 0011 08 002D 007B", {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JpegSizeFiles, ReadsAnFFmpegPictureAndReportsMissingFiles)
{
    TScratchDir dir;
    EXPECT_THROW(ReadJPEGFrameSize(dir.File("none.jpg")), EStreamError);
    SKIP_WITHOUT_FFMPEG();
    const std::string jpg = dir.File("p.jpg");
    ASSERT_TRUE(RunFFmpeg({"-f", "lavfi", "-i", "testsrc=size=123x45:rate=1", "-frames:v", "1", jpg}));
    EXPECT_EQ(ReadJPEGFrameSize(jpg), (TJPEGSize{123, 45}));
}

} // namespace
