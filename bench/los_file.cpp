// The LOS file of a map of 600 × 400 tiles (200 × 133 mega-tiles, about 354 MB of bits): written,
// read back, and beside it a plain read of the same bytes, the floor that no reader can beat.
#include <benchmark/benchmark.h>

#include "formats/losfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

constexpr int kXTiles = 600;
constexpr int kYTiles = 400;

struct LosBenchFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.los"));
    LosFileMap map { kXTiles, kYTiles };
    LosDataClass table;

    LosBenchFile()
    {
        table.Build(kXTiles, kYTiles);
        // A pattern in every byte, so that no page of the table stays untouched.
        for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                std::span<std::uint8_t> row = table.Row(viewer, view);
                std::memset(row.data(), 0x5A ^ (viewer & 0xFF), row.size());
                row.back() &= 0x0F; // 26,600 targets: the last byte holds 4 of them
            }
        WriteLosFile(path, &map, &table, true, QByteArrayLiteral("v1.0"));
    }
};

LosBenchFile& Fixture()
{
    static LosBenchFile fixture;
    return fixture;
}

void BM_WriteLosFile(benchmark::State& state)
{
    LosBenchFile& f = Fixture();
    for (auto _ : state) {
        const FileResult result = WriteLosFile(f.path, &f.map, &f.table, true, QByteArrayLiteral("v1.0"));
        if (!result.ok)
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(f.path).size());
}

void BM_ReadLosFile(benchmark::State& state)
{
    LosBenchFile& f = Fixture();
    for (auto _ : state) {
        FileResultOf<LosDataClass> result = ReadLosFile(f.path, &f.map);
        if (!result.ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(result.value.Bits().data());
    }
    state.SetBytesProcessed(state.iterations() * QFile(f.path).size());
}

// The floor: the same bytes read whole, with nothing done to them.
void BM_ReadAllFloor(benchmark::State& state)
{
    LosBenchFile& f = Fixture();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * QFile(f.path).size());
}

} // namespace

BENCHMARK(BM_WriteLosFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadLosFile)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadAllFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
