// The LOS file of the largest map (600 × 400 tiles, 200 × 133 mega-tiles, about 354 MB of bits) as the
// user exports and imports it. Beside each its floor, which no writer or reader can beat: the file's bytes
// written through a QSaveFile, or read whole into fresh memory.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "formats/losfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

namespace {

constexpr int kXTiles = kLargestMapWidth;
constexpr int kYTiles = kLargestMapHeight;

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
            }
        WriteLosFile(path, &map, &table, true, QByteArrayLiteral("v1.0"));
    }
};

LosBenchFile& Fixture()
{
    static LosBenchFile fixture;
    return fixture;
}

void BM_ExportLOSFile(benchmark::State& state)
{
    LosBenchFile& f = Fixture();
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    const FloorBytes bytes(file.readAll());
    // The bytes each export is compared with came from the same writer: they must be the table's bits, then
    // the trailer.
    const std::span<const std::uint8_t> bits = f.table.Bits();
    const QByteArray trailer = QByteArray(kLosTrailerText) + QByteArrayLiteral("v1.0");
    if (bytes.size != qsizetype(bits.size()) + trailer.size() || std::memcmp(bytes.data(), bits.data(), bits.size()) != 0
        || std::memcmp(bytes.data() + bits.size(), trailer.constData(), std::size_t(trailer.size())) != 0) {
        state.SkipWithError("the fixture's file is not the table's bits and the trailer");
        return;
    }
    // Both write the fixture's file anew, the same bytes (see RemoveFileToWrite).
    SettleWrites();
    const auto save = [&] {
        RemoveFileToWrite(f.path);
        const double seconds = Seconds([&] {
            if (!WriteLosFile(f.path, &f.map, &f.table, true, QByteArrayLiteral("v1.0")).ok)
                state.SkipWithError("write failed");
        });
        // Read back untimed: the fixture's file, written from the same table.
        if (!FileHoldsBytes(f.path, bytes))
            state.SkipWithError("the file written is not the table's bytes");
        return seconds;
    };
    const auto writeTheBytes = [&] {
        RemoveFileToWrite(f.path);
        return Seconds([&] {
            if (!WriteBytesAtomically(f.path, bytes))
                state.SkipWithError("write failed");
        });
    };
    BesideFloor(state, save, writeTheBytes);
    // The table is laid out as the file is and goes out from where it lies: one write.
    MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * bytes.size);
    state.SetLabel("1.3x");
}

void BM_ImportLOSFile(benchmark::State& state)
{
    LosBenchFile& f = Fixture();
    // Both take memory freed just now (see WarmMemory).
    const auto bytes = std::size_t(QFile(f.path).size());
    // The file's bytes, read plainly once: the table's bits are the file's first bytes, the trailer follows.
    QFile file(f.path);
    const QByteArray fileBytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const auto read = [&] {
        WarmMemory(bytes);
        // The table read is given back after the timed part, as the floor's bytes are.
        FileResultOf<LosDataClass> result;
        const double seconds = Seconds([&] { result = ReadLosFile(f.path, &f.map); });
        const std::span<const std::uint8_t> bits = std::as_const(result.value).Bits();
        if (!result.ok)
            state.SkipWithError("read failed");
        else if (bits.size() != f.table.Bits().size() || qsizetype(bits.size()) > fileBytes.size())
            state.SkipWithError("the table read is not the map's size");
        else if (std::memcmp(bits.data(), fileBytes.constData(), bits.size()) != 0)
            state.SkipWithError("the table read is not the file's bytes");
        return seconds;
    };
    const auto readTheFile = [&] {
        WarmMemory(bytes);
        // The table's memory is mapped, as the reader maps it.
        const double seconds = SecondsToReadWholeFile(f.path, ReadInto::MappedMemory);
        if (seconds < 0)
            state.SkipWithError("read failed");
        return seconds;
    };
    BesideFloor(state, read, readTheFile);
    // The table's bits are read straight from the file into it: one copy.
    MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * QFile(f.path).size());
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("export LOS file", BM_ExportLOSFile);
    Case("import LOS file", BM_ImportLOSFile);
    return true;
}();

} // namespace
