// Building and saving a compressed movie of 200 picture sprites made from ~150 KB JPEG files, the way the
// slideshow embeds photos, against plain zlib compress2 over the same number of bytes. Reports the time,
// the throughput, the ratio to compress2 and the peak resident memory against the size of the file.
#include "movie/flash_image.h"
#include "movie/flash_movie.h"
#include "movie/flash_shape.h"
#include "movie/flash_sprite.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#ifdef LUMIVALE_HAVE_LIBJPEG
#include <jpeglib.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 200;
constexpr std::size_t kTargetJPEGBytes = 150 * 1024;
constexpr int kDistinctPictures = 4;
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;

#ifdef LUMIVALE_HAVE_LIBJPEG
// A photo-like picture: smooth colour fields with grain, different for each seed.
std::vector<std::uint8_t> photoPixels(unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> grain(0.0, 9.0);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 3);
    const double phase = seed * 0.7;
    std::size_t i = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const double u = x / static_cast<double>(kPictureWidth);
            const double v = y / static_cast<double>(kPictureHeight);
            const double base[3] = {128 + 90 * std::sin(6.0 * u + phase) * std::cos(3.0 * v),
                                    128 + 80 * std::sin(4.0 * v + 2.0 * u + phase),
                                    128 + 70 * std::cos(5.0 * (u - v) + phase)};
            for (double c : base)
                rgb[i++] = static_cast<std::uint8_t>(std::clamp(c + grain(random), 0.0, 255.0));
        }
    }
    return rgb;
}

Bytes encodeJPEG(const std::vector<std::uint8_t>& rgb, int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kPictureWidth;
    info.image_height = kPictureHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(info.next_scanline) * kPictureWidth * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The JPEG of the picture at the quality that comes closest to the target size.
Bytes jpegNearTarget(unsigned seed)
{
    const std::vector<std::uint8_t> rgb = photoPixels(seed);
    int low = 5, high = 98;
    Bytes best;
    while (low <= high) {
        const int quality = (low + high) / 2;
        Bytes jpeg = encodeJPEG(rgb, quality);
        const auto distance = [](const Bytes& b) {
            return std::llabs(static_cast<long long>(b.size()) - static_cast<long long>(kTargetJPEGBytes));
        };
        if (best.empty() || distance(jpeg) < distance(best))
            best = jpeg;
        if (jpeg.size() < kTargetJPEGBytes)
            low = quality + 1;
        else
            high = quality - 1;
    }
    return best;
}
#endif

struct TClockPoint {
    Clock::time_point wall;
    double cpu = 0;  // process CPU seconds
};

TClockPoint now()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return TClockPoint{Clock::now(), static_cast<double>(cpu.tv_sec) + cpu.tv_nsec / 1e9};
}

// Wall and CPU time summed over runs. The machine may be shared: the CPU time shows the work itself.
struct TSpent {
    double wall = 0;
    double cpu = 0;
    // Adds the span and returns its wall time.
    double Add(const TClockPoint& from, const TClockPoint& to)
    {
        const double seconds = std::chrono::duration<double>(to.wall - from.wall).count();
        wall += seconds;
        cpu += to.cpu - from.cpu;
        return seconds;
    }
};

double peakRSSBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

// As many bytes as the movie has, taken from the same pictures.
Bytes referenceInput(const std::vector<Bytes>& jpegs, std::size_t size)
{
    Bytes input;
    input.reserve(size);
    for (std::size_t i = 0; input.size() < size; ++i) {
        const Bytes& jpeg = jpegs[i % jpegs.size()];
        const std::size_t take = std::min(jpeg.size(), size - input.size());
        input.insert(input.end(), jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return input;
}

// The publishing sequence for one picture asset: the JPEG bytes are handed over, as the imaging code does.
void addPicture(TFlashMovie& movie, const Bytes& jpeg, int index)
{
    TFlashImage* image = movie.AddImage();
    image->LoadDataFromBytes(jpeg, true, kPictureWidth, kPictureHeight);
    TFlashShape* shape = movie.AddRectangle(0, 0, kPictureWidth, kPictureHeight);
    shape->AddBitmapFill(*image, 1, 1.0f, 1.0f);
    TFlashSprite* sprite = movie.AddSprite();
    sprite->PlaceObject(shape, 1);
    movie.ExportAssets("picture" + std::to_string(index) + ".jpg", sprite->CharacterId());
}

void BM_BuildAndSavePictureMovie(benchmark::State& state)
{
#ifndef LUMIVALE_HAVE_LIBJPEG
    state.SkipWithError("libjpeg was not found when building; it makes the test pictures");
    for (auto _ : state) {
    }
#else
    std::vector<Bytes> jpegs;
    for (int i = 0; i < kDistinctPictures; ++i)
        jpegs.push_back(jpegNearTarget(static_cast<unsigned>(i + 1)));
    std::size_t jpegBytes = 0;
    for (int i = 0; i < kPictures; ++i)
        jpegBytes += jpegs[i % kDistinctPictures].size();

    const std::string file =
        (std::filesystem::temp_directory_path() / ("lumivale-bench-" + std::to_string(getpid()) + ".swf")).string();
    TSpent build, zlib;
    double peak = 0;
    std::size_t fileBytes = 0;
    std::size_t movieBytes = 0;
    Bytes input;
    Bytes output;
    for (auto _ : state) {
        const TClockPoint start = now();
        {
            TFlashMovie movie(0, 0, 800, 600, 12.0f, true);
            movie.SetVersion(8);
            movie.SetCompressed(true);
            for (int i = 0; i < kPictures; ++i)
                addPicture(movie, jpegs[i % kDistinctPictures], i);
            movie.FrameActions().Stop();
            movie.ShowFrame(1);
            movie.MakeStream();
            movie.SaveToFile(file);
            movieBytes = movie.FileLength();
        }
        state.SetIterationTime(build.Add(start, now()));
        fileBytes = std::filesystem::file_size(file);

        // The high-water mark is the first build's alone; the reference's buffers come after it.
        if (input.empty()) {
            peak = peakRSSBytes();
            input = referenceInput(jpegs, movieBytes);
            output.resize(compressBound(static_cast<uLong>(input.size())));
        }
        // The reference, right after each build so both see the same load: compress2 at the default level
        // over as many bytes of the same pictures.
        uLongf size = static_cast<uLongf>(output.size());
        const TClockPoint zlibStart = now();
        compress2(output.data(), &size, input.data(), static_cast<uLong>(input.size()), Z_DEFAULT_COMPRESSION);
        zlib.Add(zlibStart, now());
        benchmark::DoNotOptimize(size);
    }
    std::filesystem::remove(file);

    const double runs = static_cast<double>(state.iterations());
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["seconds"] = build.wall / runs;
    state.counters["cpu_seconds"] = build.cpu / runs;
    state.counters["movie_MB"] = movieBytes / kMB;
    state.counters["file_MB"] = fileBytes / kMB;
    state.counters["jpeg_MB"] = jpegBytes / kMB;
    state.counters["MB_per_s"] = movieBytes / kMB / (build.wall / runs);
    state.counters["zlib_seconds"] = zlib.wall / runs;
    state.counters["ratio_to_zlib"] = build.wall / zlib.wall;
    state.counters["cpu_ratio_to_zlib"] = build.cpu / zlib.cpu;
    state.counters["peak_rss_MB"] = peak / kMB;
    state.counters["peak_rss_per_file"] = peak / static_cast<double>(fileBytes);
#endif
}

// One measured run per process so that the peak memory belongs to this movie alone.
BENCHMARK(BM_BuildAndSavePictureMovie)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
