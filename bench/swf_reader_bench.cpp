// Reading, decoding and re-serialising a 20 MB uncompressed SWF of 2 000 picture and shape tags with the
// SWF reader, against a plain copy of the same body and zlib inflate of the movie's compressed form.
// Run build/bench/bench_swf_reader; compare the bytes_per_second columns.
#include "swf/bitmap_tags.h"
#include "swf/shape_tags.h"
#include "swf/swf_reader.h"
#include "swf/tags_control.h"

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
constexpr std::size_t kPictureBytes = 16 * 1024;
constexpr int kShapeEdges = 1000;

std::unique_ptr<TSWFObject> picture(std::uint16_t id, std::mt19937& random)
{
    auto tag = std::make_unique<TSWFDefineBitsJPEG2>();
    tag->CharacterID = id;
    tag->Data.resize(kPictureBytes);
    for (auto& byte : tag->Data)
        byte = static_cast<std::uint8_t>(random());
    // A JPEG stream as the tag keeps it: tables and scan, without the start-of-image marker.
    tag->Data[0] = 0xFF;
    tag->Data[1] = 0xDB;
    return tag;
}

std::unique_ptr<TSWFObject> shape(std::uint16_t id, std::uint16_t bitmapId, std::mt19937& random)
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
    for (int i = 0; i < kShapeEdges; ++i) {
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

const TMovieFiles& movieFiles()
{
    static const TMovieFiles files = [] {
        std::mt19937 random(20260101);
        TMovieFiles made;
        for (bool compressed : {false, true}) {
            TBasedSWFStream movie(0, 0, 800, 600, 24, true);
            movie.SetVersion(8);
            movie.SetCompressed(compressed);
            movie.SetFramesCount(1);
            TBitsEngine be(movie.BodyStream());
            std::mt19937 again(20260101);
            for (int i = 0; i < kPictures; ++i) {
                picture(static_cast<std::uint16_t>(2 * i + 1), again)->WriteToStream(be);
                if (i < kShapes)
                    shape(static_cast<std::uint16_t>(2 * i + 2), static_cast<std::uint16_t>(2 * i + 1), again)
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
    }();
    return files;
}

// Load, split and decode every tag, and write the body again from the objects.
void BM_ReadDecodeRewrite(benchmark::State& state)
{
    const TMovieFiles& files = movieFiles();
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
    const TMovieFiles& files = movieFiles();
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
    const TMovieFiles& files = movieFiles();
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
    const TMovieFiles& files = movieFiles();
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
    const TMovieFiles& files = movieFiles();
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
    const TMovieFiles& files = movieFiles();
    for (auto _ : state) {
        TMemoryStream stream(files.compressed);
        TSWFStreamReader reader(stream);
        benchmark::DoNotOptimize(reader.BodyStream().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bodySize));
}

BENCHMARK(BM_ReadDecodeRewrite)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadBodyOnly)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_MakeStreamOnly)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_CopyBody)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InflateCompressed)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LoadCompressed)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
