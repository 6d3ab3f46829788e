// Reading, decoding and re-serialising a 20 MB uncompressed SWF of 2 000 picture and shape tags with the
// SWF reader, against a plain copy of the same body and zlib inflate of the movie's compressed form.
// Two mixes: /0 a slideshow's (pictures of 20 KB, rectangle shapes with a bitmap fill, as the movie
// builder makes them) and /1 a drawing's (pictures of 16 KB, shapes of 1 000 edges, about 4 KB each).
// Run build/bench/bench_swf_reader; compare the bytes_per_second columns.
#include "swf/bitmap_tags.h"
#include "swf/control_tags.h"
#include "swf/shape_tags.h"
#include "swf/swf_reader.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kPictures = 1000;
constexpr int kShapes = 1000;

struct TMix {
    std::size_t pictureBytes;
    int shapeEdges;
};
constexpr TMix kMixes[] = {{20 * 1024, 4}, {16 * 1024, 1000}};

std::unique_ptr<TSWFObject> picture(std::uint16_t id, const TMix& mix, std::mt19937& random)
{
    auto tag = std::make_unique<TSWFDefineBitsJPEG2>();
    tag->CharacterID = id;
    tag->Data.resize(mix.pictureBytes);
    for (auto& byte : tag->Data)
        byte = static_cast<std::uint8_t>(random());
    // A JPEG stream as the tag keeps it: tables and scan, without the start-of-image marker.
    tag->Data[0] = 0xFF;
    tag->Data[1] = 0xDB;
    return tag;
}

std::unique_ptr<TSWFObject> shape(std::uint16_t id, std::uint16_t bitmapId, const TMix& mix, std::mt19937& random)
{
    auto tag = std::make_unique<TSWFDefineShape3>();
    tag->ShapeID = id;
    tag->ShapeBounds.SetRect(TRect{0, 0, 20000, 20000});
    auto fill = std::make_unique<TSWFImageFill>();
    fill->BitmapID = bitmapId;
    tag->FillStyles.push_back(std::move(fill));
    auto line = std::make_unique<TSWFLineStyle>();
    line->Width = 20;
    tag->LineStyles.push_back(std::move(line));
    auto start = std::make_unique<TSWFStyleChangeRecord>();
    start->SetMoveTo(1000, 1000);
    start->SetFillStyle1(1);
    start->SetLineStyle(1);
    tag->Edges.push_back(std::move(start));
    std::uniform_int_distribution<int> delta(-400, 400);
    for (int i = 0; i < mix.shapeEdges; ++i) {
        if (i % 3 == 0)
            tag->Edges.push_back(std::make_unique<TSWFCurvedEdgeRecord>(delta(random), delta(random), delta(random),
                                                                        delta(random)));
        else
            tag->Edges.push_back(std::make_unique<TSWFStraightEdgeRecord>(delta(random), delta(random)));
    }
    return tag;
}

struct TMovieFiles {
    Bytes plain;       // the FWS file
    Bytes compressed;  // the CWS file
    std::size_t bodySize = 0;
};

TMovieFiles makeMovieFiles(const TMix& mix)
{
    TMovieFiles made;
    for (bool compressed : {false, true}) {
        TBasedSWFStream movie(0, 0, 800, 600, 24, true);
        movie.SetVersion(8);
        movie.SetCompressed(compressed);
        movie.SetFramesCount(1);
        TBitsEngine be(movie.BodyStream());
        std::mt19937 random(20260101);
        for (int i = 0; i < kPictures; ++i) {
            picture(static_cast<std::uint16_t>(2 * i + 1), mix, random)->WriteToStream(be);
            if (i < kShapes)
                shape(static_cast<std::uint16_t>(2 * i + 2), static_cast<std::uint16_t>(2 * i + 1), mix, random)
                    ->WriteToStream(be);
        }
        TSWFShowFrame().WriteToStream(be);
        TSWFEnd().WriteToStream(be);
        made.bodySize = movie.BodyStream().size();
        TMemoryStream out;
        movie.SaveToStream(out);
        (compressed ? made.compressed : made.plain) = out.TakeBytes();
    }
    return made;
}

// The files of a mix, made once.
const TMovieFiles& movieFiles(const benchmark::State& state)
{
    static const TMovieFiles files[] = {makeMovieFiles(kMixes[0]), makeMovieFiles(kMixes[1])};
    return files[state.range(0)];
}

// Load, split and decode every tag, and write the body again from the objects.
void BM_ReadDecodeRewrite(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    for (auto _ : state) {
        TMemoryStream stream(files.plain);
        TSWFStreamReader reader(stream);
        reader.ReadBody(true, true);
        reader.MakeStream();
        benchmark::DoNotOptimize(reader.BodyStream().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
    state.counters["tags"] = kPictures + kShapes;
    state.counters["body_MB"] = static_cast<double>(files.bodySize) / 1e6;
}

// The two halves apart: decoding (ReadBody) and re-serialising (MakeStream) of a loaded file.
void BM_ReadBodyOnly(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    TMemoryStream stream(files.plain);
    TSWFStreamReader reader(stream);
    for (auto _ : state) {
        reader.ReadBody(true, true);
        benchmark::DoNotOptimize(reader.TagCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

void BM_MakeStreamOnly(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    TMemoryStream stream(files.plain);
    TSWFStreamReader reader(stream);
    reader.ReadBody(true, true);
    for (auto _ : state) {
        reader.MakeStream();
        benchmark::DoNotOptimize(reader.BodyStream().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

// A plain copy of the body: the floor for work that is mostly copying bytes.
void BM_CopyBody(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    const std::size_t header = files.plain.size() - files.bodySize;
    Bytes copy;
    for (auto _ : state) {
        copy.assign(files.plain.begin() + static_cast<std::ptrdiff_t>(header), files.plain.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

// zlib inflate of the movie's "CWS" form (everything after the first 8 bytes).
void BM_InflateCompressed(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    Bytes out(files.plain.size());
    for (auto _ : state) {
        uLongf length = static_cast<uLongf>(out.size());
        const int rc = uncompress(out.data(), &length, files.compressed.data() + 8,
                                  static_cast<uLong>(files.compressed.size() - 8));
        if (rc != Z_OK)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

// Loading the "CWS" file with the reader: inflate into the body stream.
void BM_LoadCompressed(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles(state);
    for (auto _ : state) {
        TMemoryStream stream(files.compressed);
        TSWFStreamReader reader(stream);
        benchmark::DoNotOptimize(reader.BodyStream().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

BENCHMARK(BM_ReadDecodeRewrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadBodyOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MakeStreamOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CopyBody)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InflateCompressed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadCompressed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
