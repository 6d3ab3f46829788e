/*
 * Checks how the sound tags write and read their bodies, mostly through a table run by
 * TAG_BODY_TABLE_TESTS. Each case gives a name, a factory for a filled-in tag, a factory for a
 * blank one, the expected body in hex and a final number. Separate tests cover the setters, fields
 * kept or reset on reading, a stream block taking its format from the head read before it, the
 * long record header, the copied data callback, and bodies that must throw and leave the tag
 * unchanged.
 */
#include "swf/sound_tags.h"
#include "swf/swf_error.h"

#include "tag_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Stream block bodies do not say which format they are in, so the blank is built with its
// compression preset. An MP3 block then reads counts first; the others read only data.
MakeTag blankBlock(std::uint8_t format)
{
    return [format] {
        auto block = std::make_unique<TSWFSoundStreamBlock>();
        block->StreamSoundCompression = format;
        return block;
    };
}

const TagBodyCase kSoundCases[] = {
    {"define_sound_mp3_has_seek_samples",
     [] {
         // In the expected body, 01 00 is SoundID 1. 2F is 0010 1111: format in the top four bits,
         // rate 3 in the next two, then the 16-bit and stereo bits. 80 04 00 00 is 1152, and 40 02
         // is the MP3-only seek count 576.
         auto s = std::make_unique<TSWFDefineSound>();
         s->SoundID = 1;
         s->SoundFormat = sfMP3;
         s->SoundRate = 3;
         s->SoundSize = true;
         s->SoundType = true;
         s->SoundSampleCount = 1152;
         s->SeekSamples = 576;
         s->Data = FromHex("FF FB 90");
         return s;
     },
     BlankOf<TSWFDefineSound>(), "01 00 2F 80 04 00 00 40 02 FF FB 90", 4},
    {"define_sound_adpcm_has_no_seek_samples",
     [] {
         // Here 16 is 0001 0110: format 1, rate 1, 16-bit and mono. The sample count 16 is
         // followed directly by the data, with no seek count.
         auto s = std::make_unique<TSWFDefineSound>();
         s->SoundID = 2;
         s->SoundFormat = sfADPCM;
         s->SoundRate = 1;
         s->SoundSize = true;
         s->SoundSampleCount = 16;
         s->Data = FromHex("AA BB");
         return s;
     },
     BlankOf<TSWFDefineSound>(), "02 00 16 10 00 00 00 AA BB", 1},
    {"define_sound_nellymoser",
     [] {
         auto s = std::make_unique<TSWFDefineSound>();
         s->SoundID = 3;
         s->SoundFormat = sfNellymoser;
         s->SoundSize = true;
         return s;
     },
     BlankOf<TSWFDefineSound>(), "03 00 62 00 00 00 00", 6},
    {"start_sound_all_parts",
     [] {
         // Flags 1D are 0x10 no-multiple, 0x08 envelope, 0x04 loops and 0x01 in point. Then come
         // the in point 100 in four bytes, two loops in two bytes, one envelope point with
         // position 16 in four bytes, and levels 0x8000 and 0x7FFF.
         auto s = std::make_unique<TSWFStartSound>();
         s->SoundID = 1;
         s->SyncNoMultiple = true;
         s->SetInPoint(100);
         s->SetLoopCount(2);
         s->Envelope.push_back({16, 0x8000, 0x7FFF});
         return s;
     },
     BlankOf<TSWFStartSound>(), "01 00 1D 64 00 00 00 02 00 01 10 00 00 00 00 80 FF 7F", 1},
    {"start_sound_out_point_and_stop",
     [] {
         auto s = std::make_unique<TSWFStartSound>();
         s->SoundID = 4;
         s->SyncStop = true;
         // Flags 22 are stop 0x20 and out point 0x02. 0x010203 is written low byte first, as 03 02
         // 01 00.
         s->SetOutPoint(0x010203);
         return s;
     },
     BlankOf<TSWFStartSound>(), "04 00 22 03 02 01 00", 1},
    {"start_sound_loop_count_zero_writes_no_loops",
     [] {
         auto s = std::make_unique<TSWFStartSound>();
         s->SoundID = 5;
         // A count of 0 after 7 turns the loops flag off again, so the flags byte is 00 and no
         // count follows.
         s->SetLoopCount(7);
         s->SetLoopCount(0);
         return s;
     },
     BlankOf<TSWFStartSound>(), "05 00 00", 1},
    {"start_sound2_names_a_class",
     [] {
         auto s = std::make_unique<TSWFStartSound2>();
         s->SoundClassName = "snd";
         s->SyncStop = true;
         return s;
     },
     BlankOf<TSWFStartSound2>(), "73 6E 64 00 20", 9},
    {"stream_head2_mp3_22khz_16bit_stereo",
     [] {
         // 0B packs playback rate 2, 16-bit and stereo; 2B packs the same for the stream under the
         // format bits. 2E 07 is 1838, and 6E 00 is latency 110, present because the format is
         // MP3.
         auto s = std::make_unique<TSWFSoundStreamHead2>();
         s->PlaybackSoundRate = 2;
         s->PlaybackSoundSize = true;
         s->PlaybackSoundType = true;
         s->StreamSoundCompression = sfMP3;
         s->StreamSoundRate = 2;
         s->StreamSoundSize = true;
         s->StreamSoundType = true;
         s->StreamSoundSampleCount = 1838;
         s->LatencySeek = 110;
         return s;
     },
     BlankOf<TSWFSoundStreamHead2>(), "0B 2B 2E 07 6E 00", 4},
    {"stream_head_adpcm_has_no_latency",
     [] {
         auto s = std::make_unique<TSWFSoundStreamHead>();
         s->PlaybackSoundRate = 1;
         s->PlaybackSoundSize = true;
         s->StreamSoundCompression = sfADPCM;
         s->StreamSoundRate = 1;
         s->StreamSoundSize = true;
         s->StreamSoundSampleCount = 0x0100;
         return s;
     },
     BlankOf<TSWFSoundStreamHead>(), "06 16 00 01", 1},
    {"stream_head2_nellymoser",
     [] {
         auto s = std::make_unique<TSWFSoundStreamHead2>();
         s->StreamSoundCompression = sfNellymoser;
         return s;
     },
     BlankOf<TSWFSoundStreamHead2>(), "00 60 00 00", 6},
    {"stream_head2_uncompressed",
     [] { return std::make_unique<TSWFSoundStreamHead2>(); }, BlankOf<TSWFSoundStreamHead2>(), "00 00 00 00",
     3},
    {"stream_block_mp3_starts_with_counts",
     [] {
         auto s = std::make_unique<TSWFSoundStreamBlock>();
         s->StreamSoundCompression = sfMP3;
         s->SampleCount = 1152;
         s->SeekSamples = 110;
         s->Data = FromHex("FF FB");
         return s;
     },
     blankBlock(sfMP3), "80 04 6E 00 FF FB", 1},
    {"stream_block_adpcm_is_only_data",
     [] {
         auto s = std::make_unique<TSWFSoundStreamBlock>();
         s->StreamSoundCompression = sfADPCM;
         s->SampleCount = 99;  // not part of a non-MP3 block
         s->Data = FromHex("12 34 56");
         return s;
     },
     blankBlock(sfADPCM), "12 34 56", 1},
};

class SoundTable : public ::testing::TestWithParam<TagBodyCase> {};

TAG_BODY_TABLE_TESTS(SoundTable);

INSTANTIATE_TEST_SUITE_P(SoundTags, SoundTable, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartSound, SettersTurnFlagsOnAndOff)
{
    TSWFStartSound s;
    s.SetInPoint(5);
    s.SetOutPoint(6);
    s.SetLoopCount(3);
    EXPECT_TRUE(s.HasInPoint() && s.HasOutPoint() && s.HasLoops());
    s.SetInPoint(0);
    s.SetOutPoint(0);
    s.SetLoopCount(0);
    EXPECT_FALSE(s.HasInPoint() || s.HasOutPoint() || s.HasLoops());
    EXPECT_FALSE(s.HasEnvelope());
}

TEST(StartSound, ReadKeepsAFlagWhoseValueIsZero)
{
    // A file may say "loops" with a count of 0; it is written back as it was.
    TSWFStartSound s;
    // Flags 04 mark loops, and the two bytes after them hold a count of 0.
    ReadBodyBeforeNextTag(s, FromHex("01 00 04 00 00"));
    EXPECT_TRUE(s.HasLoops());
    EXPECT_EQ(s.LoopCount(), 0);
    EXPECT_EQ(ToHex(BodyOf(s)), "01 00 04 00 00");
}

TEST(SoundStreamHead, Mp3LatencyIsReadOnlyWhenTheBodyHasIt)
{
    TSWFSoundStreamHead head;
    head.LatencySeek = 9;
    // This MP3 head is only four bytes long. The 9 set beforehand must come back as 0 rather than
    // be kept.
    ReadBodyBeforeNextTag(head, FromHex("0B 2B 2E 07"));
    EXPECT_EQ(head.StreamSoundCompression, sfMP3);
    EXPECT_EQ(head.LatencySeek, 0);
}

TEST(SoundStreamBlock, TakesTheFormatOfTheHeadBeforeItFromTheReadingContext)
{
    TSWFReadContext context;
    TSWFSoundStreamHead2 head;
    ReadBodyBeforeNextTag(head, FromHex("0B 2B 2E 07 6E 00"));
    // The head leaves its format in the context, and ApplyReadContext hands it to the block before
    // reading. That is what makes 80 04 and 6E 00 counts rather than data.
    UpdateReadContextAfter(head, context);
    EXPECT_EQ(context.StreamSoundFormat, sfMP3);

    TSWFSoundStreamBlock block;
    ApplyReadContext(block, context);
    ReadBodyBeforeNextTag(block, FromHex("80 04 6E 00 FF FB"));
    EXPECT_EQ(block.SampleCount, 1152);
    EXPECT_EQ(block.SeekSamples, 110);
    EXPECT_EQ(ToHex(block.Data), "FF FB");
}

TEST(SoundStreamBlock, IsFramedWithTheLongHeader)
{
    TSWFSoundStreamBlock block;
    block.Data = FromHex("01 02");
    // FF 04 is the 16-bit header 0x04FF: tag code 0x04FF >> 6 = 19 and length field 0x3F. That
    // length marks a long header, so the length 2 follows in four bytes even though it would fit
    // in six bits.
    EXPECT_EQ(ToHex(WriteWith([&](TBitsEngine& be) { block.WriteToStream(be); })), "FF 04 02 00 00 00 01 02");
}

TEST(SoundTags, DataCallbackReplacesTheBlockAndIsCopied)
{
    TSWFDefineSound sound;
    sound.SoundID = 1;
    // The callback writes 5A in place of Data, so finding it in the copy shows Assign carried the
    // callback over. Before it come ID 01 00, a zero flags byte and a zero four-byte sample count.
    sound.OnDataWrite = [](TSWFDataObject&, TBitsEngine& be) { be.WriteByte(0x5A); };
    TSWFDefineSound copy;
    copy.Assign(sound);
    EXPECT_EQ(ToHex(BodyOf(copy)), "01 00 00 00 00 00 00 5A");
}

// A malformed body throws a format error and leaves the tag as it was.
struct BadSound {
    const char* name;
    MakeTag blank;
    const char* body;
};

// Each body stops short of what its flags or format demand. For example, 01 00 01 64 00 sets the
// in-point flag but gives only two of the four bytes.
const BadSound kBadSounds[] = {
    {"define_sound_cut_in_sample_count", BlankOf<TSWFDefineSound>(), "01 00 2F 80 04"},
    {"define_sound_mp3_without_seek", BlankOf<TSWFDefineSound>(), "01 00 2F 80 04 00 00 40"},
    {"start_sound_in_point_missing", BlankOf<TSWFStartSound>(), "01 00 01 64 00"},
    {"start_sound_envelope_cut", BlankOf<TSWFStartSound>(), "01 00 08 02 10 00 00 00 00 80 FF 7F 20"},
    {"start_sound2_unterminated_name", BlankOf<TSWFStartSound2>(), "73 6E 64"},
    {"stream_head_too_short", BlankOf<TSWFSoundStreamHead>(), "0B 2B 2E"},
    {"mp3_block_without_counts", blankBlock(sfMP3), "80 04 6E"},
};

class BadSoundTable : public ::testing::TestWithParam<BadSound> {};

TEST_P(BadSoundTable, ThrowsAndKeepsTheTag)
{
    // Non-default values are set first, so a read that changed the tag before failing would show
    // up.
    std::unique_ptr<TSWFObject> tag = GetParam().blank();
    if (auto* sound = dynamic_cast<TSWFDefineSound*>(tag.get()))
        sound->SoundID = 77;
    if (auto* start = dynamic_cast<TSWFStartSound*>(tag.get()))
        start->SetLoopCount(4);
    ExpectBadBodyKeepsTheTag(*tag, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(SoundTags, BadSoundTable, ::testing::ValuesIn(kBadSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundTags, ABodySizeBeyondTheDataThrows)
{
    TSWFDefineSound sound;
    // The stream holds 8 bytes while BodySize claims 20, so reading must throw a format error.
    TMemoryStream stream(FromHex("01 00 16 10 00 00 00 AA"));
    TBitsEngine be(stream);
    sound.BodySize = 20;
    EXPECT_THROW(sound.ReadFromStream(be), ESWFFormatError);
}

} // namespace
