// The background file of the largest map at scale 5 (600 x 400 tiles, 24,000 x 16,000 pixels of 16 bits,
// 768 MB) and at scale 8 (300 x 200 tiles, 19,200 x 12,800 pixels of 24 bits, 737 MB), as the user opens
// and saves it. Beside each its floor, which no reader or writer can beat: the same bytes read whole into
// fresh memory, or written through a QSaveFile.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "formats/bgmfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Reads the fixture's file as the background loader does: header, then the pixels in one picture.
FileResultOf<QImage> ReadBackgroundFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const FileResultOf<BGMHeader> header = ReadBGMHeader(file, QStringLiteral("bench.bgm"));
    if (!header.ok)
        return {};
    return ReadMapPicturePixels(
        file, header.value.widthLittle, header.value.heightLittle, header.value.depth, QSysInfo::LittleEndian, {});
}

// The byte at `i` of pixel row `y` of the fixture's file.
char PatternByte(qsizetype i, int y)
{
    return char((i * 7 + y) & 0x7F);
}

// The file is made a row at a time, so that a run of the read alone holds no picture but the one read
// and its peak memory is the reader's own.
struct BackgroundFile {
    QTemporaryDir dir;
    QString path;
    int depth;
    QSize size;

    BackgroundFile(int width, int height, int depth)
        : path(dir.filePath(QStringLiteral("bench.bgm")))
        , depth(depth)
        , size(width, height)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(MapPictureHeaderBytes(MapPictureKind::BGM, depth, 3, width, height));
        // A pattern in every byte, so that no page of the picture stays untouched.
        QByteArray row(qsizetype(width) * (depth / 8), '\0');
        for (int y = 0; y < height; ++y) {
            for (qsizetype i = 0; i < row.size(); ++i)
                row[i] = PatternByte(i, y);
            file.write(row);
        }
    }
};

// Whether every row of a picture read holds the pixels its row of the file was written with: a 16-bit pixel's
// two bytes as the file has them, a 24-bit pixel's red, green and blue in the order opposite to the file's
// little-endian number. The rows repeat every 128, so that 128 rows made once serve the whole picture.
bool HoldsThePattern(const QImage& picture, int depth)
{
    const qsizetype rowBytes = qsizetype(picture.width()) * (depth / 8);
    if (picture.isNull() || picture.bytesPerLine() < rowBytes)
        return false;
    std::vector<QByteArray> rows(128, QByteArray(rowBytes, '\0'));
    for (int y = 0; y < 128; ++y)
        for (qsizetype i = 0; i < rowBytes; ++i)
            rows[std::size_t(y)][i] = PatternByte(i, y);
    if (depth == 24)
        for (QByteArray& row : rows)
            for (qsizetype i = 0; i + 2 < rowBytes; i += 3)
                std::swap(row[i], row[i + 2]);
    for (int y = 0; y < picture.height(); ++y)
        if (std::memcmp(picture.constScanLine(y), rows[std::size_t(y % 128)].constData(), std::size_t(rowBytes)) != 0)
            return false;
    return true;
}

BackgroundFile& Fixture(int depth)
{
    // One fixture at a time, so that the peak memory is that of one map.
    static std::unique_ptr<BackgroundFile> fixture;
    if (!fixture || fixture->depth != depth) {
        fixture.reset();
        fixture = depth == 16 ? std::make_unique<BackgroundFile>(24000, 16000, 16)
                              : std::make_unique<BackgroundFile>(19200, 12800, 24);
        // On disk before any time is taken: a timed read that met the system pushing the new file out
        // would take the time of that.
        SettleWrites();
    }
    return *fixture;
}

double ReadTheFile(benchmark::State& state, const BackgroundFile& fixture)
{
    const double seconds = SecondsToReadWholeFile(fixture.path);
    if (seconds < 0)
        state.SkipWithError("cannot read");
    return seconds;
}

void BM_OpenBackground(benchmark::State& state, int depth)
{
    BackgroundFile& fixture = Fixture(depth);
    // Both take memory freed just now (see WarmMemory).
    const auto bytes = std::size_t(QFile(fixture.path).size());
    const auto open = [&] {
        WarmMemory(bytes);
        // The picture read is given back after the timed part, as the floor's bytes are.
        FileResultOf<QImage> pixels;
        const double seconds = Seconds([&] { pixels = ReadBackgroundFile(fixture.path); });
        if (!pixels.ok || pixels.value.size() != fixture.size)
            state.SkipWithError("background not read");
        else if (!HoldsThePattern(pixels.value, depth))
            state.SkipWithError("the background read is not the file's pixels");
        return seconds;
    };
    const auto readTheFile = [&] {
        WarmMemory(bytes);
        return ReadTheFile(state, fixture);
    };
    BesideFloor(state, open, readTheFile);
    // A 16-bit picture is held as the file holds its pixels: its read is one copy of the file's bytes, which is
    // its floor too. A 24-bit read widens every pixel beside it.
    if (depth == 16)
        MarkOwnFloor(state);
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
    state.SetLabel("1.3x");
}

void BM_SaveBackground(benchmark::State& state, int depth)
{
    BackgroundFile& fixture = Fixture(depth);
    const QString path = fixture.dir.filePath(QStringLiteral("written.bgm"));
    const QImage picture = ReadBackgroundFile(fixture.path).value;
    QFile source(fixture.path);
    source.open(QIODevice::ReadOnly);
    const FloorBytes bytes(source.readAll());
    // Both write the same new file (see RemoveFileToWrite), and neither meets the fixture's pages.
    SettleWrites();
    const auto save = [&] {
        RemoveFileToWrite(path);
        const double seconds = Seconds([&] {
            if (!SaveMapPictureFile(path, picture, MapPictureKind::BGM, depth, 3).ok)
                state.SkipWithError("background not written");
        });
        // Read back untimed: the file the picture was read from.
        if (!FileHoldsBytes(path, bytes))
            state.SkipWithError("the background written is not the file it was read from");
        return seconds;
    };
    const auto writeTheBytes = [&] {
        RemoveFileToWrite(path);
        return Seconds([&] {
            if (!WriteBytesAtomically(path, bytes))
                state.SkipWithError("bytes not written");
        });
    };
    BesideFloor(state, save, writeTheBytes);
    // As its read: a 16-bit save writes the picture's bytes as they are, its floor; a 24-bit save narrows them.
    if (depth == 16)
        MarkOwnFloor(state);
    QFile::remove(path);
    state.SetBytesProcessed(state.iterations() * bytes.size);
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("open background, 16 bits, 600 x 400 tiles", BM_OpenBackground, 16);
    Case("save background, 16 bits, 600 x 400 tiles", BM_SaveBackground, 16);
    Case("open background, 24 bits, 300 x 200 tiles at scale 8", BM_OpenBackground, 24);
    Case("save background, 24 bits, 300 x 200 tiles at scale 8", BM_SaveBackground, 24);
    return true;
}();

} // namespace
