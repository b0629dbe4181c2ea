// A map-sized template of the new map dialog: a picture of 38,400 x 25,600 pixels (about a billion, a
// 16-bit TARGA's RGB555, 1.97 GB). Its preview beside a plain pass over its rows, and the new map's
// background made from it (a map of 200 x 133 deployment tiles at scale 8, 38,400 x 25,536 pixels)
// beside a plain copy of its rows into a picture of its own format. The peak memory of the process is
// reported as a counter (MB).
#include <benchmark/benchmark.h>

#include "operations/newmap/newmapbackground.h"
#include "windows/newmap/newmapchoices.h"

#include <QImage>

#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kWidth = 38400;
constexpr int kHeight = 25600;
constexpr int kMapHeight = 25536; // 133 deployment tiles of 192 pixels

const QImage& Template()
{
    static const QImage picture = [] {
        QImage made(kWidth, kHeight, QImage::Format_RGB555);
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<quint16*>(made.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                line[x] = quint16((x * 7 + y * 3) & 0x7FFF);
        }
        return made;
    }();
    return picture;
}

double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_PlainPassOverRows(benchmark::State& state)
{
    const QImage& source = Template();
    for (auto _ : state) {
        quint64 sum = 0;
        for (int y = 0; y < source.height(); ++y) {
            const auto* line = reinterpret_cast<const quint64*>(source.constScanLine(y));
            for (qsizetype i = 0; i < source.bytesPerLine() / 8; ++i)
                sum += line[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PlainPassOverRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TemplatePreview(benchmark::State& state)
{
    const QImage& source = Template();
    for (auto _ : state)
        benchmark::DoNotOptimize(TemplatePreview(source, int(state.range(0)), QImage::Format_RGB32));
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_TemplatePreview)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// The floor: the template's rows copied into a picture of their own format allocated beforehand.
void BM_PlainCopyOfRows(benchmark::State& state)
{
    const QImage& source = Template();
    for (auto _ : state) {
        QImage target(kWidth, kMapHeight, source.format());
        for (int y = 0; y < kMapHeight; ++y)
            std::memcpy(target.scanLine(y), source.constScanLine(y), size_t(source.bytesPerLine()));
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PlainCopyOfRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Create's background at the template's depth (cut to the map's height) and at the program's 32 bits.
void BM_NewMapBackground(benchmark::State& state)
{
    const QImage& source = Template();
    const QImage::Format format = state.range(0) == 16 ? QImage::Format_RGB555 : QImage::Format_RGB32;
    for (auto _ : state)
        benchmark::DoNotOptimize(NewMapBackgroundPicture(kWidth, kMapHeight, format, source).constBits());
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_NewMapBackground)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3);

// A template of the map's own size and format is shared.
void BM_NewMapBackgroundShared(benchmark::State& state)
{
    const QImage& source = Template();
    for (auto _ : state)
        benchmark::DoNotOptimize(NewMapBackgroundPicture(kWidth, kHeight, source.format(), source).constBits());
}
BENCHMARK(BM_NewMapBackgroundShared)->Unit(benchmark::kMicrosecond);

} // namespace
