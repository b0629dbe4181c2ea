// The map data file reader on any bytes, as a new map and as an import into small open maps of
// each layout. Whatever a new map reads must write out, read back and write out again unchanged.
#include "formats/datafile.h"
#include "formats/datafilefields.h"
#include "platform/textlines.h"
#include "platform/userdialogs.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The size the header asks for, so that huge maps (slow, not more interesting) are left to the
// import, which allocates nothing for them.
std::int64_t HeaderTileCount(QByteArrayView bytes)
{
    TextLineReader lines(bytes, DetermineLineEnd(bytes));
    const QByteArray first = lines.ReadLine().toByteArray();
    if (!first.startsWith("41") && !lines.AtEnd())
        lines.ReadLine();
    const std::int64_t width = lines.AtEnd() ? 0 : DataFileHeaderNumber(lines.ReadLine());
    const std::int64_t height = lines.AtEnd() ? 0 : DataFileHeaderNumber(lines.ReadLine());
    return width * height;
}

// The one-pass reading of a plain row must read the bytes up to the first line end as the rules do.
void CheckRowReading(QByteArrayView bytes)
{
    constexpr int kCount = 33;
    qsizetype lineEnd = 0;
    while (lineEnd < bytes.size() && bytes[lineEnd] != '\r' && bytes[lineEnd] != '\n')
        ++lineEnd;
    const QByteArrayView row = bytes.first(lineEnd);
    std::int32_t quick[kCount];
    std::int32_t rules[kCount];
    const bool firstIsNumber = ParseDataFileRow(row, rules, kCount);
    const char* stop = ScanPlainDataFileRow(bytes.data(), bytes.data() + bytes.size(), quick, kCount);
    // It never reads past the line end; where it stopped there, or at the TAB after the fields wanted, the
    // row was plain.
    if (!stop)
        return;
    if (stop > row.data() + row.size())
        std::abort();
    if (stop != row.data() + row.size() && *stop != '\t')
        return;
    if (!firstIsNumber)
        std::abort();
    for (int k = 0; k < kCount; ++k)
        if (quick[k] != rules[k])
            std::abort();
}

// A read that succeeded says nothing, or that the file was cut short.
bool NothingOrCutShort(const FileResult& read)
{
    return read.message.isEmpty()
        || read.message.startsWith(QStringLiteral("Load/import a data file: unexpected end of input file "));
}

// A piece size that the bytes choose, from 1 byte up, so that every input tries other cuts.
qsizetype PieceSizeFor(QByteArrayView bytes)
{
    return bytes.isEmpty() ? 1 : 1 + static_cast<unsigned char>(bytes[bytes.size() / 2]) % 61;
}

void CheckNewMap(QByteArrayView bytes)
{
    const DataFileReadSettings settings;
    const auto read = ReadDataFileAsNewMap(bytes, QStringLiteral("/fuzz/Map123"), settings, [] { return true; });
    if (read.ok != bool(read.value.map) || (!read.ok && read.message.isEmpty())
        || (read.ok && !NothingOrCutShort(read)))
        std::abort();
    // Read in small pieces, so that the rows and the header run over the pieces' ends, the file gives
    // the same map and message.
    const auto inPieces = ReadDataFileAsNewMap(
        bytes, QStringLiteral("/fuzz/Map123"), settings, [] { return true; }, PieceSizeFor(bytes));
    if (inPieces.ok != read.ok || inPieces.message != read.message
        || (read.ok
            && DataFileBytes(*inPieces.value.map, inPieces.value.metaComments, QStringLiteral("v1"))
                != DataFileBytes(*read.value.map, read.value.metaComments, QStringLiteral("v1"))))
        std::abort();
    if (!read.ok)
        return;
    const QByteArray written = DataFileBytes(*read.value.map, read.value.metaComments, QStringLiteral("v1"));
    const auto again = ReadDataFileAsNewMap(written, QStringLiteral("/fuzz/Map123"), settings);
    // What the writer makes is whole: it reads without a note.
    if (!again.ok || !again.message.isEmpty())
        std::abort();
    // Meta comments that hold tags of their own need not survive; the map must.
    if (DataFileBytes(*again.value.map, {}, QStringLiteral("v1"))
        != DataFileBytes(*read.value.map, {}, QStringLiteral("v1")))
        std::abort();
}

void CheckImport(QByteArrayView bytes, int mapType, DataFileImportFlags flags)
{
    MapClass map;
    if (!map.MapInit(mapType, 5, 4, MapInitSettings {}))
        std::abort();
    MapClass inPieces = map;
    const auto result = ImportDataFile(bytes, QStringLiteral("/fuzz/import.txt"), map, flags);
    if (result.ok && !NothingOrCutShort(result))
        std::abort();
    // Read in pieces, the same values land in the map.
    const auto again = ImportDataFile(bytes, QStringLiteral("/fuzz/import.txt"), inPieces, flags, PieceSizeFor(bytes));
    if (again.ok != result.ok || again.message != result.message
        || DataFileBytes(inPieces, {}, QStringLiteral("v1")) != DataFileBytes(map, {}, QStringLiteral("v1"))
        || inPieces.MapBridgeData.TileCount() != map.MapBridgeData.TileCount())
        std::abort();
    if (map.MapXTiles != 5 || map.MapYTiles != 4 || map.MapData.Size() != 20 || map.MapType != mapType)
        std::abort();
    for (const auto& [tile, bridge] : map.MapBridgeData.Entries())
        if (tile < 0 || tile >= 20)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    CheckRowReading(bytes);
    if (HeaderTileCount(bytes) <= 4096)
        CheckNewMap(bytes);
    CheckImport(bytes, kMapTypeVE2, { true, true });
    CheckImport(bytes, kMapTypeVH3, { true, false });
    CheckImport(bytes, kMapTypeGnab, { false, true });
    return 0;
}
