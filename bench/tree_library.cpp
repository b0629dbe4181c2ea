// A tree library of 1,000 entries with 240 × 240 pictures, stored at 16 and at 24 bits: written through
// the program's atomic save and read back into 32-bit pictures, each beside its floor, which no writer
// or reader can beat: the pictures' pixels narrowed once to the stored ones, from the pictures the save
// writes, and written with the file's other bytes through a QSaveFile, or the file read once and its pixels
// widened once into the pictures' bytes (twice the file's at 16 bits) in a block mapped fresh, as the reader
// maps the block it carves its pictures from.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/pixelfloors.h"
#include "formats/treelibrary.h"
#include "model/appsettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 1000;
constexpr int kPictureSize = 240;

AppSettings BenchSettings()
{
    AppSettings settings;
    settings.gInternalColorDepth = 32;
    settings.gDefaultOpacity = 55;
    settings.gTerrainPatchMinSizeLibraryShowingProgress = 1 << 30;
    return settings;
}

struct TreeLibraryBench {
    QTemporaryDir dir;
    std::shared_ptr<TerrainPatchClass> chain;
    std::map<int, QString> paths;
    std::map<int, QByteArray> bytes;
    // The entries' pictures in the order the file holds their pixels.
    std::vector<const QImage*> pictures;
    std::size_t pixelCount = 0;

    TreeLibraryBench()
    {
        TerrainPatchClass* last = nullptr;
        for (int i = 0; i < kEntries; ++i) {
            auto patch = std::make_shared<TerrainPatchClass>();
            patch->Name = QStringLiteral("tree %1").arg(i);
            patch->Width = patch->Height = 24;
            for (auto& column : patch->TerrainElements)
                column.fill(i % 300);
            patch->ImageSource = TerrainPatchClass::kImageLibraryMember;
            patch->ImageLocal = std::make_shared<GraphicsCutOutClass>();
            QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
            for (int y = 0; y < kPictureSize; ++y) {
                auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < kPictureSize; ++x)
                    row[x] = qRgb((x + i) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
            }
            patch->ImageLocal->ImageCutOut = picture;
            pictures.push_back(&patch->ImageLocal->ImageCutOut);
            pixelCount += std::size_t(kPictureSize) * kPictureSize;
            (last ? last->successor : chain) = patch;
            last = patch.get();
        }
        for (const int depth : { 16, 24 }) {
            paths[depth] = dir.filePath(QStringLiteral("bench%1.q7t").arg(depth));
            WriteTreeLibraryFile(paths[depth], {}, chain.get(), Settings(depth));
            QFile file(paths[depth]);
            file.open(QIODevice::ReadOnly);
            bytes[depth] = file.readAll();
        }
    }

    static TreeLibrarySettings Settings(int depth)
    {
        TreeLibrarySettings library;
        library.comment = QStringLiteral("bench");
        library.depth = depth;
        library.elementWidth = library.elementHeight = 10;
        return library;
    }
};

TreeLibraryBench& Fixture()
{
    static TreeLibraryBench fixture;
    return fixture;
}

// Whether a library read holds the fixture's entries in order: their names, their grid values within their
// sizes and every pixel of their pictures, at 16 bits in the five top bits of each channel the file keeps.
bool HoldsTheEntries(const TreeLibraryReadResult& read, int depth)
{
    if (!read.root)
        return false;
    const QRgb kept = depth == 16 ? 0xF8F8F8u : 0xFFFFFFu;
    const TerrainPatchClass* entry = read.root->LibraryPatchQueue.get();
    const TerrainPatchClass* source = Fixture().chain.get();
    for (; entry && source; entry = entry->successor.get(), source = source->successor.get()) {
        if (entry->Name != source->Name || entry->Width != source->Width || entry->Height != source->Height
            || !entry->HasPicture())
            return false;
        // The file keeps the cells within the patch's size only.
        for (int column = 0; column < source->Width; ++column)
            for (int row = 0; row < source->Height; ++row)
                if (entry->TerrainElements[std::size_t(column)][std::size_t(row)]
                    != source->TerrainElements[std::size_t(column)][std::size_t(row)])
                    return false;
        const QImage got = entry->ImageLocal->ImageCutOut.convertToFormat(QImage::Format_RGB32);
        const QImage& wanted = source->ImageLocal->ImageCutOut;
        if (got.size() != wanted.size())
            return false;
        for (int y = 0; y < wanted.height(); ++y) {
            const auto* gotRow = reinterpret_cast<const QRgb*>(got.constScanLine(y));
            const auto* wantedRow = reinterpret_cast<const QRgb*>(wanted.constScanLine(y));
            QRgb differing = 0;
            for (int x = 0; x < wanted.width(); ++x)
                differing |= (gotRow[x] ^ wantedRow[x]) & kept;
            if (differing != 0)
                return false;
        }
    }
    return !entry && !source;
}

void BM_SaveTreeLibrary(benchmark::State& state, int depth)
{
    TreeLibraryBench& f = Fixture();
    const QString path = f.dir.filePath(QStringLiteral("written.q7t"));
    // As many bytes as the file holds besides its pixels (its header, index and grid values), from its start.
    const QByteArray& bytes = f.bytes[depth];
    const FloorBytes head(bytes.first(bytes.size() - qsizetype(f.pixelCount) * (depth / 8)));
    // The bytes each save is compared with came from the same writer: read once, they must hold the entries.
    {
        QFile file(f.paths[depth]);
        file.open(QIODevice::ReadOnly);
        if (!HoldsTheEntries(ReadTreeLibrary(&file, BenchSettings()), depth)) {
            state.SkipWithError("the library's bytes do not read back as its entries");
            return;
        }
    }
    // Both write the same new file (see RemoveFileToWrite), and neither meets the pages of the other's.
    SettleWrites();
    const auto save = [&] {
        RemoveFileToWrite(path);
        const double seconds = Seconds([&] {
            if (!WriteTreeLibraryFile(path, {}, f.chain.get(), TreeLibraryBench::Settings(depth)).ok)
                state.SkipWithError("write failed");
        });
        if (!FileHoldsBytes(path, bytes))
            state.SkipWithError("the library written is not the entries' bytes");
        return seconds;
    };
    const auto writeTheBytes = [&] {
        RemoveFileToWrite(path);
        return Seconds([&] {
            if (!WriteFileNarrowingPixels(path, head, f.pictures, depth / 8))
                state.SkipWithError("write failed");
        });
    };
    BesideFloor(state, save, writeTheBytes);
    state.SetBytesProcessed(state.iterations() * f.bytes[depth].size());
    state.SetLabel("1.3x");
}

void BM_OpenTreeLibrary(benchmark::State& state, int depth)
{
    TreeLibraryBench& f = Fixture();
    const AppSettings settings = BenchSettings();
    const auto open = [&] {
        TreeLibraryReadResult read;
        const double reading = Seconds([&] {
            QFile file(f.paths[depth]);
            file.open(QIODevice::ReadOnly);
            read = ReadTreeLibrary(&file, settings);
            if (!read.root || TerrainPatchChainLength(read.root->LibraryPatchQueue.get()) != kEntries)
                state.SkipWithError("read failed");
        });
        if (read.root && !HoldsTheEntries(read, depth))
            state.SkipWithError("the library read does not hold the entries it was written from");
        // Giving the library back is timed, as the floor gives back its pictures, but after its check.
        return reading + Seconds([&] { read = {}; });
    };
    // The pictures the read makes: 1,000 of 240 x 240 pixels of four bytes.
    const std::size_t pictureBytes = std::size_t(kEntries) * kPictureSize * kPictureSize * 4;
    const auto readIntoPictures = [&] {
        return Seconds([&] {
            if (!ReadFileWideningPixels(f.paths[depth], pictureBytes, depth / 8))
                state.SkipWithError("cannot read");
        });
    };
    BesideFloor(state, open, readIntoPictures);
    // Read from 24-bit pixels, the library's read is its floor's work and no more (see the RFMS roof file's):
    // the two meet both ways beside a busy machine.
    if (depth == 24)
        MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * f.bytes[depth].size());
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("save tree library, 16-bit pictures", BM_SaveTreeLibrary, 16);
    Case("save tree library, 24-bit pictures", BM_SaveTreeLibrary, 24);
    Case("open tree library, 16-bit pictures", BM_OpenTreeLibrary, 16);
    Case("open tree library, 24-bit pictures", BM_OpenTreeLibrary, 24);
    return true;
}();

} // namespace
