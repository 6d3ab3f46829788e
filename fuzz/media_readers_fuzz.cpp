// libFuzzer target for the media readers: MP3, WAV, FLV, BMP and the JPEG frame size, fed from memory.
// The first byte picks the reader, the rest is the file. Build by hand from the repository root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc fuzz/media_readers_fuzz.cpp src/movie/{adpcm,bmp_reader,flv_data,flv_metadata,id3,jpeg_info,mpeg_audio,riff_reader,wave_reader}.cpp src/swf/{stream,bits_engine,swf_types}.cpp -o build-media/media_readers_fuzz
//
// and run it with, for example, `build-media/media_readers_fuzz -max_len=20000 -max_total_time=300 CORPUS_DIR`.
// Inputs that crashed it once are kept as cases of tests/movie/media_fuzz_regression_test.cpp.
#include "movie/bmp_reader.h"
#include "movie/flv_data.h"
#include "movie/jpeg_info.h"
#include "movie/media_error.h"
#include "movie/wave_reader.h"
#include "swf/bits_engine.h"
#include "swf/stream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void fuzzSound(const Bytes& bytes, TSoundFileKind kind)
{
    TWaveReader r(std::make_unique<TMemoryStream>(bytes), kind, "fuzz");
    (void)r.Duration();
    (void)r.FrameCount();
    (void)r.MPEGaudio().BitRate();
    TMemoryStream out;
    TBitsEngine be(out);
    if (kind == TSoundFileKind::MP3) {
        r.WriteMP3Frames(be, 16);
        (void)r.ReadData();
        return;
    }
    const int bits = 2 + static_cast<int>(bytes.size() % 4);
    if (r.FormatTag() == WAVE_FORMAT_ADPCM)
        r.EncodeMSADPCMToADPCM(be, bits);
    else
        r.EncodePCMToADPCM(be, bits);
}

void fuzzFLV(const Bytes& bytes)
{
    TFLVData flv(std::make_unique<TMemoryStream>(bytes), "fuzz");
    for (std::size_t i = 0; i < std::min<std::size_t>(flv.FrameCount(), 64); ++i)
        (void)flv.VideoFramePayload(i);
    for (std::size_t i = 0; i < std::min<std::size_t>(flv.AudioPacketCount(), 64); ++i)
        (void)flv.ReadAudioPacket(i);
    (void)flv.MetaData().Number("width");
}

void fuzzBMP(const Bytes& bytes)
{
    TBMPReader r;
    r.LoadFromBytes(bytes.data(), bytes.size());
    // Converting a huge but valid bitmap only costs time; the reader's own size limit is tested elsewhere.
    if (static_cast<std::int64_t>(r.Width()) * r.Height() <= (1 << 20)) {
        const TPixelBuffer p = r.ToPixelBuffer(bytes.size() % 2 ? TPixelOrder::BGRA : TPixelOrder::RGBA);
        TBMPReader again;
        again.LoadFromPixelBuffer(p);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const Bytes bytes(data + 1, data + size);
    try {
        switch (data[0] % 5) {
        case 0: fuzzSound(bytes, TSoundFileKind::MP3); break;
        case 1: fuzzSound(bytes, TSoundFileKind::WAV); break;
        case 2: fuzzFLV(bytes); break;
        case 3: fuzzBMP(bytes); break;
        default: (void)ReadJPEGFrameSize(bytes.data(), bytes.size()); break;
        }
    } catch (const EMediaError&) {
        // a clear refusal of a file that is not what it claims is the expected outcome
    }
    return 0;
}
