/*
 * Loads and saves the table of which mega-tiles are visible from which, held as rows of bits, one
 * row per viewer and view. Loading shapes the table from the map's size in BuildTable, then
 * FillTable reads the bits and sets ok; until then the result counts as failed. Saving checks its
 * inputs in WriteLosFile and lets WriteLosContent produce the rows and the trailer. File and
 * memory share one bit order, so a table of matching size goes out as one block and another is
 * refitted row by row.
 */
#include "formats/losfile.h"

#include "formats/chunkwriter.h"
#include "formats/savefile.h"
#include "model/mapclass.h"
#include "platform/fileerror.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QString TooLargeMessage(const QString& prefix)
{
    return prefix + QStringLiteral("map too large for a LOS table (more than ")
        + QString::number(LosDataClass::MaxMegaTiles) + QStringLiteral(" mega-tiles).");
}

// A row of `count` targets keeps the bits past its last target 0, whatever the file held there.
std::uint8_t LastByteMask(std::int64_t count)
{
    // Targets fill a byte from its lowest bit. With 10 targets rest is 2 and the mask 0x03; with
    // 16 the last byte is full and the mask is 0xFF.
    const int rest = static_cast<int>(count % 8);
    return rest == 0 ? std::uint8_t(0xFF) : static_cast<std::uint8_t>((1u << rest) - 1);
}

} // namespace

namespace {

// Shapes the table for the map; false, with the message, when it cannot be had.
bool BuildTable(FileResultOf<LosDataClass>& result, int mapXTiles, int mapYTiles)
{
    // Success leaves ok false, because the table is shaped but not yet filled; FillTable sets it.
    switch (result.value.Build(mapXTiles, mapYTiles)) {
    case LosDataClass::BuildResult::Built:
        return true;
    case LosDataClass::BuildResult::TooManyMegaTiles:
        result.message = TooLargeMessage(QStringLiteral("Load/import LOS-file: "));
        return false;
    case LosDataClass::BuildResult::OutOfMemory:
        result.message = QStringLiteral("Load/import LOS-file: out of memory when allocating internal LOS table.");
        return false;
    }
    return false;
}

// Reads the bits straight into the table: the file and the table share one layout.
void FillTable(FileResultOf<LosDataClass>& result, QIODevice& device, const QString& path)
{
    const std::span<std::uint8_t> bits = result.value.Bits();
    const auto wanted = static_cast<qint64>(bits.size());
    qint64 got = 0;
    while (got < wanted) {
        // A device may hand over fewer bytes than asked for, so reading resumes at got until the
        // table is full or the data ends.
        const qint64 read = device.read(reinterpret_cast<char*>(bits.data()) + got, wanted - got);
        if (read < 0) {
            // Stays 0 for a device that is not a file, which has no file error to look up.
            int code = 0;
            if (auto* file = qobject_cast<QFileDevice*>(&device))
                code = FileErrorCode(*file, path);
            result.message
                = FileErrorMessage(QStringLiteral("Load/import LOS-file: LOS-file could not be read: "), path, code);
            // Drops the partly filled table, so that a failed result carries no half-read views.
            result.value = LosDataClass();
            return;
        }
        // No more data is not an error: the remaining bytes stay as Build left them and the
        // warning below reports the shortfall.
        if (read == 0)
            break;
        got += read;
    }

    const std::int64_t rowBytes = result.value.RowBytes();
    const std::uint8_t mask = LastByteMask(result.value.MegaTilesCount());
    if (mask != 0xFF) {
        // Steps from row end to row end: with rows of 2 bytes, end is 2, 4, 6 and bytes 1, 3, 5
        // are masked. A count of 0 gives the mask 0xFF and never gets here, where a row length of
        // 0 would loop forever.
        for (std::int64_t end = rowBytes; end <= wanted; end += rowBytes)
            bits[static_cast<std::size_t>(end - 1)] &= mask;
    }

    // A short file still loads, so ok is set first and the message below serves as a warning.
    result.ok = true;
    if (got < wanted) {
        result.message = QStringLiteral("Load/import LOS-file: the LOS-file is shorter than this map needs (")
            + QString::number(got) + QStringLiteral(" of ") + QString::number(wanted)
            + QStringLiteral(" bytes); the missing views are set to not visible: ") + QFileInfo(path).fileName();
    }
}

} // namespace

LosFileMap LosFileMapOf(const MapClass& map)
{
    return { map.MapXTiles, map.MapYTiles, map.MapData.Exists() };
}

FileResultOf<LosDataClass> ReadLosFile(QIODevice& device, int mapXTiles, int mapYTiles, const QString& path)
{
    FileResultOf<LosDataClass> result;
    if (BuildTable(result, mapXTiles, mapYTiles))
        FillTable(result, device, path);
    return result;
}

FileResultOf<LosDataClass> ReadLosFile(const QString& path, const LosFileMap* map)
{
    FileResultOf<LosDataClass> result;
    if (map == nullptr || !map->hasTileData || path.isEmpty())
        return result;
    const QFileInfo info(path);
    if (!IsReadableFile(info))
        return result;

    // The whole table is had before the file is opened: a map too large for memory is told as such,
    // not as a file error.
    if (!BuildTable(result, map->xTiles, map->yTiles))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.message = FileErrorMessage(
            QStringLiteral("Load/import LOS-file: LOS-file could not be opened: "), path, FileErrorCode(file, path));
        // The table was already built for the map; it is given up again because nothing was read
        // into it.
        result.value = LosDataClass();
        return result;
    }
    FillTable(result, file, path);
    return result;
}

bool WriteLosContent(
    QIODevice& device, const LosDataClass& table, int mapXTiles, int mapYTiles, const QByteArray& version)
{
    // One factor is widened before multiplying, so the product is formed in 64 bits and cannot
    // overflow int.
    const std::int64_t count
        = std::int64_t(LosDataClass::MegaTilesAlong(mapXTiles)) * LosDataClass::MegaTilesAlong(mapYTiles);
    const std::int64_t rowBytes = LosDataClass::RowBytesFor(count);
    ChunkWriter out(device);

    if (count == table.MegaTilesCount()) {
        // The table is laid out as the file is.
        const std::span<const std::uint8_t> bits = table.Bits();
        out.Write(bits.data(), static_cast<qint64>(bits.size()));
    }
    else {
        // A table of another map size: the viewers and targets it shares with the map, 0 elsewhere.
        const std::int64_t shared = std::min<std::int64_t>(count, table.MegaTilesCount());
        // The shorter row length bounds the copy on both sides: if rows take 2 bytes for the map
        // and 3 in the table, 2 are copied; the other way round, the third byte stays 0.
        const std::int64_t sharedBytes = std::min(rowBytes, table.RowBytes());
        // Taken from the map's count, not the table's. A larger table has real flags where the
        // map's row has padding: for a map of 10 mega-tiles, bits 2 to 7 of the second byte must
        // be cleared.
        const std::uint8_t mask = LastByteMask(count);
        for (std::int64_t viewer = 0; viewer < count; ++viewer) {
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                // The callback fills one row in place and returns the position just past it.
                out.Make(qsizetype(rowBytes), [&](char* to) {
                    auto* row = reinterpret_cast<std::uint8_t*>(to);
                    // Clearing comes first, since viewers the table lacks skip the copy and a
                    // shorter table row leaves the tail of the output row unwritten.
                    std::memset(row, 0, static_cast<std::size_t>(rowBytes));
                    if (viewer < shared) {
                        std::memcpy(row, table.Row(static_cast<int>(viewer), view).data(),
                            static_cast<std::size_t>(sharedBytes));
                        row[rowBytes - 1] &= mask;
                    }
                    return to + rowBytes;
                });
            }
        }
    }

    // The array's size includes its terminating null character, which must not reach the file.
    out.Append(kLosTrailerText, qsizetype(sizeof kLosTrailerText) - 1);
    out.Append(version.constData(), version.size());
    return out.Finish();
}

FileResult WriteLosFile(const QString& path, const LosFileMap* map, const LosDataClass* table, bool elementsFileLoaded,
    const QByteArray& version)
{
    if (map == nullptr)
        return FileResult::Failure({});
    if (!map->hasTileData) {
        return FileResult::Failure(
            QStringLiteral("Save LOS-file: no valid internal map data in RAM. Nothing saved. Probably no map loaded!"));
    }
    // Checked after the map, so that a missing map is reported before a missing table. Past this
    // point the table may be dereferenced, as the callback below does.
    if (table == nullptr) {
        return FileResult::Failure(elementsFileLoaded
                ? QStringLiteral("Save LOS-file: no valid internal LOS-table in RAM. Nothing saved. "
                                 "Probably no LOS-file loaded or LOS was not generated!")
                : QStringLiteral("Save LOS-file: no valid internal LOS-table in RAM. Nothing saved. "
                                 "Probably no terrain element file loaded and LOS was not generated!"));
    }
    if (path.isEmpty())
        return FileResult::Failure({});
    // Keeps the limit that WriteLosContent requires of its caller, and does so before the target
    // file is involved.
    if (LosDataClass::MegaTilesAlong(map->xTiles) * std::int64_t(LosDataClass::MegaTilesAlong(map->yTiles))
        > LosDataClass::MaxMegaTiles)
        return FileResult::Failure(
            TooLargeMessage(QStringLiteral("Save LOS-file: ")) + QStringLiteral(" Nothing saved."));

    // The content is sized by the map's dimensions, while the table may have been made for others;
    // the callback's result reports whether the device took every byte.
    return WriteFileAtomically(path, QStringLiteral("Save LOS-file: LOS-file could not be created: "),
        [&](QIODevice& device) { return WriteLosContent(device, *table, map->xTiles, map->yTiles, version); });
}
