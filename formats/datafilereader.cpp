#include "formats/datafile.h"
#include "formats/datafilefields.h"
#include "formats/headerindicator.h"
#include "formats/readfile.h"
#include "model/mapclass.h"
#include "platform/fileerror.h"
#include "platform/textlines.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace {

constexpr int kVE2Layout = 2;
constexpr int kLaterLayout = 3;
// Tile index, 16 terrain numbers, then one elevation (VE2 layout and all bridge rows) or 16.
constexpr int kVE2RowFields = 1 + kElementsPerTile + 1;
constexpr int kLaterRowFields = 1 + 2 * kElementsPerTile;

QString Prefixed(const QString& text)
{
    return QStringLiteral("Load/import a data file: ") + text;
}

QString FileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Everything the reader knows about the file once its header has been read.
struct Header {
    int indicator = kHeaderIndicatorInvalid;
    int layout = kHeaderIndicatorInvalid;
    QByteArray name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t weather = 0;
    std::int32_t terrainType = 0;
};

// The lines of the tile rows, cut as TextLineReader cuts them. A plain row is first read as it lies in
// the bytes: where that reading stops at the line end, the line is the row, with no search for its end
// and no byte to drop.
class RowLines {
public:
    RowLines(QByteArrayView bytes, int mode)
        : bytes_(bytes)
        , mode_(mode)
        , lines_(bytes, mode)
    {
    }

    bool AtEnd() const { return position_ >= bytes_.size(); }

    // Reads the next line if it is a plain row that its line end follows, its fields into `fields`, and
    // returns true; reads nothing (`fields` partly written) and returns false for any other line.
    bool ReadPlainRow(std::int32_t* fields, int count)
    {
        const char* stop
            = ScanPlainDataFileRow(bytes_.data() + position_, bytes_.data() + bytes_.size(), fields, count);
        if (!stop || stop == bytes_.data() + bytes_.size())
            return false;
        // The row has fields beyond those wanted: the rest of its line is not read.
        if (*stop == '\t') {
            ReadLine();
            return true;
        }
        return TakeLineEndAt(stop - bytes_.data());
    }

    // The next line as TextLineReader reads it; the view stays valid until the next line is read.
    QByteArrayView ReadLine()
    {
        lines_ = TextLineReader(bytes_.sliced(position_), mode_);
        const QByteArrayView line = lines_.ReadLine();
        position_ += lines_.Position();
        return line;
    }

private:
    // Ends the line at `at` if the byte there ends a line, as TextLineReader would end it.
    bool TakeLineEndAt(qsizetype at)
    {
        const bool endsAtLF = mode_ == kLineEndLF || mode_ == kLineEndCRLF;
        if ((mode_ == kLineEndCR && bytes_[at] == '\r') || (endsAtLF && bytes_[at] == '\n'))
            position_ = at + 1;
        else if (endsAtLF && bytes_[at] == '\r' && at + 1 < bytes_.size() && bytes_[at + 1] == '\n')
            position_ = at + 2;
        else
            return false;
        return true;
    }

    QByteArrayView bytes_;
    int mode_;
    qsizetype position_ = 0;
    TextLineReader lines_;
};

std::int32_t NextHeaderNumber(TextLineReader& lines)
{
    return lines.AtEnd() ? 0 : DataFileHeaderNumber(lines.ReadLine());
}

// The first line, the name and the size. A failure comes back as the message to give.
std::optional<QString> ReadHeaderStart(TextLineReader& lines, int lineEnd, const QString& path, Header& header)
{
    const QByteArrayView firstLine = lines.AtEnd() ? QByteArrayView() : lines.ReadLine();
    header.indicator = DetermineHeaderIndicator(firstLine);
    header.layout = header.indicator == kHeaderIndicatorScale8 ? kLaterLayout : header.indicator;
    if (lineEnd == kLineEndNone || header.layout == kHeaderIndicatorInvalid)
        return Prefixed(QStringLiteral("please select a valid file for input."));
    if (header.layout == kLaterLayout && !lines.AtEnd())
        header.name = lines.ReadLine().toByteArray();
    header.width = NextHeaderNumber(lines);
    header.height = NextHeaderNumber(lines);
    // A side below 1 has no tiles to place the rows in, and would make every tile index fall into
    // one column or none.
    if (header.width < 1 || header.height < 1)
        return Prefixed(QStringLiteral("invalid map size %1x%2 in input file %3")
                            .arg(header.width)
                            .arg(header.height)
                            .arg(FileName(path)));
    return std::nullopt;
}

// The weather and terrain type lines, then the meta comments up to the "&" line.
std::optional<QString> ReadHeaderRest(
    TextLineReader& lines, const QString& path, Header& header, MetaCommentList& metaComments)
{
    if (header.layout == kLaterLayout) {
        header.weather = NextHeaderNumber(lines);
        header.terrainType = NextHeaderNumber(lines);
    }
    LoadMapMetaCommentsDataFileCompatible(lines, metaComments, false);
    if (lines.AtEnd())
        return Prefixed(QStringLiteral("unexpected end of input file ") + FileName(path));
    return std::nullopt;
}

// How far the tile rows went: the rows that named a tile of the file's own size, and whether the "#" line
// that ends them came.
struct RowsRead {
    std::int64_t tiles = 0;
    bool ended = false;
};

// Reads the tile rows and, for the VE2 layout, the Vorazo bridge rows after the first "#" line,
// handing each to the store functions, which return the tile they wrote or -1 for a skipped row. The
// rows come a piece of the file at a time, each piece a run of whole lines (the last may lack its line
// end): the reading goes on where the last piece stopped, inside the bridge rows too.
template <typename StoreTile, typename StoreBridge> class RowReader {
public:
    RowReader(const Header& header, StoreTile& storeTile, StoreBridge& storeBridge)
        : storeTile_(storeTile)
        , storeBridge_(storeBridge)
        , tileCount_(std::int64_t(header.width) * header.height)
        , rowFields_(header.layout == kVE2Layout ? kVE2RowFields : kLaterRowFields)
        , ve2_(header.layout == kVE2Layout)
        , progressStep_(header.height)
    {
        const std::int64_t steps = std::min<std::int64_t>(tileCount_, INT32_MAX);
        Dialogs().ProgressStart(static_cast<int>(steps), QStringLiteral("loading data file..."), false);
    }
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    ~RowReader()
    {
        if (inBridges_)
            Report(bridgeTile_);
        Dialogs().ProgressClose();
    }

    // True once the rows have ended: what follows in the file is not read.
    bool Done() const { return done_; }
    const RowsRead& Read() const { return read_; }

    void Feed(RowLines lines)
    {
        if (inBridges_)
            FeedBridges(lines);
        while (!done_ && !lines.AtEnd()) {
            if (!lines.ReadPlainRow(fields_, rowFields_)) {
                const QByteArrayView line = lines.ReadLine();
                if (line.startsWith('#')) {
                    read_.ended = true;
                    if (!ve2_) {
                        done_ = true;
                        return;
                    }
                    // The bridge rows may run on into the next pieces: the tile last stored is reported
                    // where they end.
                    inBridges_ = true;
                    FeedBridges(lines);
                    return;
                }
                if (!ParseDataFileRow(line, fields_, rowFields_))
                    continue;
            }
            if (fields_[0] >= 0 && fields_[0] < tileCount_)
                ++read_.tiles;
            Report(storeTile_(fields_));
        }
    }

private:
    void Report(int tile)
    {
        if (tile >= 0 && tile % progressStep_ == 0)
            Dialogs().ProgressGo(tile);
    }

    void FeedBridges(RowLines& lines)
    {
        while (!lines.AtEnd()) {
            const QByteArrayView line = lines.ReadLine();
            if (line.startsWith('#')) {
                inBridges_ = false;
                done_ = true;
                Report(bridgeTile_);
                return;
            }
            if (ParseDataFileRow(line, fields_, kVE2RowFields))
                bridgeTile_ = storeBridge_(fields_);
        }
    }

    StoreTile& storeTile_;
    StoreBridge& storeBridge_;
    std::int64_t tileCount_;
    int rowFields_;
    bool ve2_;
    int progressStep_; // a stored tile that is a multiple of it moves the progress on
    std::int32_t fields_[kLaterRowFields];
    RowsRead read_;
    bool inBridges_ = false;
    bool done_ = false;
    int bridgeTile_ = -1;
};

// The file's bytes as the reader takes them: a piece at a time, each appended to the caller's buffer,
// from the file itself or from bytes already in memory.
class PieceSource {
public:
    // The bytes of a file are read a piece of this size at a time, into one buffer that the rows of a
    // piece are read from while they are still in the cache.
    static constexpr qsizetype kFilePiece = 512 * 1024;

    explicit PieceSource(const QString& path)
        : file_(path)
        , pieceSize_(kFilePiece)
    {
        opened_ = IsReadableFile(QFileInfo(path)) && file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // `pieceSize` 0 hands out the bytes as one piece.
    PieceSource(QByteArrayView bytes, qsizetype pieceSize)
        : memory_(bytes)
        , fromMemory_(true)
        , opened_(true)
        , pieceSize_(pieceSize > 0 ? pieceSize : std::max<qsizetype>(bytes.size(), 1))
    {
    }

    bool Opened() const { return opened_; }
    bool AtEnd() const { return atEnd_; }
    bool Failed() const { return failed_; }
    qsizetype PieceSize() const { return pieceSize_; }

    // Appends up to `wanted` bytes to `buffer`; the end of the file once none came.
    void Append(QByteArray& buffer, qsizetype wanted)
    {
        const qsizetype had = buffer.size();
        qint64 got = 0;
        if (fromMemory_) {
            got = std::min<qint64>(wanted, memory_.size() - taken_);
            // Bytes handed out whole are read where they lie.
            if (had == 0 && taken_ == 0 && got == memory_.size())
                buffer = QByteArray::fromRawData(memory_.data(), memory_.size());
            else
                buffer.append(memory_.sliced(taken_, qsizetype(got)));
            taken_ += qsizetype(got);
        }
        else {
            buffer.resize(had + wanted);
            got = file_.read(buffer.data() + had, wanted);
            if (got < 0 || file_.error() != QFileDevice::NoError) {
                failed_ = true;
                got = 0;
            }
            buffer.resize(had + qsizetype(got));
        }
        atEnd_ = got == 0;
    }

private:
    QFile file_;
    QByteArrayView memory_;
    qsizetype taken_ = 0;
    bool fromMemory_ = false;
    bool opened_ = false;
    bool atEnd_ = false;
    bool failed_ = false;
    qsizetype pieceSize_ = 0;
};

// The part of `bytes` that holds whole lines only: up to the last byte that ends a line, or all of them
// at the end of the file (whose last line may lack its line end).
QByteArrayView WholeLines(QByteArrayView bytes, int lineEnd, bool atEnd)
{
    if (atEnd)
        return bytes;
    const char terminator = lineEnd == kLineEndCR ? '\r' : '\n';
    qsizetype last = bytes.size() - 1;
    while (last >= 0 && bytes[last] != terminator)
        --last;
    return bytes.first(last + 1);
}

// Whether `bytes`, the start of a longer file, settle its line end and hold its whole header, so that
// reading them gives what reading the whole file would.
bool HoldsHeader(QByteArrayView bytes, const QString& path)
{
    const int lineEnd = DetermineLineEnd(bytes);
    if (lineEnd == kLineEndNone)
        return false;
    TextLineReader lines(WholeLines(bytes, lineEnd, false), lineEnd);
    Header header;
    MetaCommentList metaComments;
    return !ReadHeaderStart(lines, lineEnd, path, header) && !ReadHeaderRest(lines, path, header, metaComments);
}

QString ReadFailure(const QString& path)
{
    return Prefixed(QStringLiteral("file not found or access denied ") + FileName(path));
}

QString MemoryFailure(const QString& path)
{
    return Prefixed(QStringLiteral("not enough memory to read input file ") + FileName(path));
}

// Reads pieces into `buffer` until it holds the file's header whole (or the whole file, when that is
// shorter or has no header). The pieces grow with the buffer, so that a file whose header never ends is
// not searched over and over.
std::optional<QString> LoadHeader(PieceSource& source, QByteArray& buffer, const QString& path)
{
    while (!source.AtEnd() && (buffer.isEmpty() || !HoldsHeader(buffer, path))) {
        source.Append(buffer, std::max(source.PieceSize(), buffer.size()));
        if (source.Failed())
            return ReadFailure(path);
    }
    return std::nullopt;
}

// Hands the rows of the file, from `position` in `buffer` on, to the store functions a piece at a time
// (see RowReader); each piece is read into `buffer` after what is left of the one before (a row cut by
// the piece's end). Says how far the rows went in `rows`, or why the file could not be read to its end.
template <typename StoreTile, typename StoreBridge>
std::optional<QString> ReadRows(PieceSource& source, QByteArray& buffer, qsizetype position, int lineEnd,
    const QString& path, const Header& header, StoreTile& storeTile, StoreBridge& storeBridge, RowsRead& rows)
{
    RowReader reader(header, storeTile, storeBridge);
    for (;;) {
        const QByteArrayView lines = WholeLines(QByteArrayView(buffer).sliced(position), lineEnd, source.AtEnd());
        if (!lines.isEmpty())
            reader.Feed(RowLines(lines, lineEnd));
        if (source.AtEnd() || reader.Done()) {
            rows = reader.Read();
            return std::nullopt;
        }
        buffer.remove(0, position + lines.size());
        position = 0;
        source.Append(buffer, source.PieceSize());
        if (source.Failed())
            return ReadFailure(path);
    }
}

// A file that ends before its "#" line and before all its tiles has lost the rest: it is read all the same,
// but the user is told, since the tiles it lacks would be saved with the values they were given instead.
QString CutShortMessage(const QString& path, const Header& header, const RowsRead& read, const QString& missingTiles)
{
    const std::int64_t tileCount = std::int64_t(header.width) * header.height;
    if (read.ended || read.tiles >= tileCount)
        return {};
    return Prefixed(QStringLiteral("unexpected end of input file ") + FileName(path) + QStringLiteral(": ")
        + QString::number(read.tiles) + QStringLiteral(" of ") + QString::number(tileCount)
        + QStringLiteral(" tiles read; ") + missingTiles);
}

void CopyTerrain(ElevationTileClass& tile, const std::int32_t* fields)
{
    std::copy_n(fields + 1, kElementsPerTile, tile.TerrainElements.begin());
}

void CopyElevations(ElevationTileClass& tile, const std::int32_t* fields, int layout)
{
    if (layout == kVE2Layout)
        tile.Elevations[0] = fields[1 + kElementsPerTile];
    else
        std::copy_n(fields + 1 + kElementsPerTile, kElementsPerTile, tile.Elevations.begin());
}

// A VE2 file named "...123" suggests 123 as the number of the map's file set.
int VE2SlotFromFileName(const QString& name)
{
    if (name.size() < 3)
        return -1;
    const QStringView last = QStringView(name).right(3);
    for (QChar c : last)
        if (c < u'0' || c > u'9')
            return -1;
    const int slot = last.toInt();
    return slot >= 100 && slot <= 999 ? slot : -1;
}

// How a file's type and a map's type are named in the type question.
QString FileTypeCaption(const Header& header)
{
    if (header.indicator == kHeaderIndicatorScale8)
        return QStringLiteral("\"8pix/m MAPS\"");
    return header.layout == kLaterLayout ? QStringLiteral("\"VH3/4/5 or newer\"") : QStringLiteral("\"VE2\"");
}

QString MapTypeCaption(int mapType)
{
    switch (mapType) {
    case kMapTypeGnab:
        return QStringLiteral("\"8pix/m MAPS\"");
    case kMapTypeVH3:
        return QStringLiteral("\"VH3/4/5 or newer\"");
    case kMapTypeVHMT:
        return QStringLiteral("\"VHMT\"");
    default:
        return QStringLiteral("\"VE2\"");
    }
}

// The questions of an import whose file differs from the open map; false when one was declined.
bool UserAcceptsImport(const Header& header, const MapClass& map)
{
    if (header.layout != map.MapType && header.indicator != map.MapType) {
        const QString question = QStringLiteral("To be imported map datas are of type ") + FileTypeCaption(header)
            + QStringLiteral(". Map datas actually edited are of type ") + MapTypeCaption(map.MapType)
            + QStringLiteral(". Do you want to import ? The file format of the actually edited map will not change !");
        if (!Dialogs().AskUser(question))
            return false;
    }
    if (header.width != map.MapXTiles || header.height != map.MapYTiles) {
        const QString question = QStringLiteral("To be imported map datas are of size %1x%2. Map datas actually "
                                                "edited are of size %3x%4. Do you want to import a fitting subset "
                                                "(upper left edge) ? The size of the actually edited map will not "
                                                "change !")
                                     .arg(header.width)
                                     .arg(header.height)
                                     .arg(map.MapXTiles)
                                     .arg(map.MapYTiles);
        if (!Dialogs().AskUser(question))
            return false;
    }
    return true;
}

// The tile of `map` at the column and row that file tile `tile` has in a file `fileWidth` tiles wide;
// -1 when that lies outside the map.
int PlaceInMap(std::int32_t tile, std::int32_t fileWidth, const MapClass& map)
{
    if (tile < 0)
        return -1;
    const int placed = map.CalibrateCutoutTileNumber(tile, fileWidth);
    return map.MapData.Contains(placed) ? placed : -1;
}

// Opens the reading of the file: its header in `buffer`, its line end settled, the start of the header
// read into `header` and `lines` left after it.
std::optional<QString> StartReading(PieceSource& source, const QString& path, QByteArray& buffer, int& lineEnd,
    std::optional<TextLineReader>& lines, Header& header)
{
    if (!source.Opened())
        return ReadFailure(path);
    if (auto failure = LoadHeader(source, buffer, path))
        return failure;
    lineEnd = DetermineLineEnd(buffer);
    lines.emplace(WholeLines(buffer, lineEnd, source.AtEnd()), lineEnd);
    return ReadHeaderStart(*lines, lineEnd, path, header);
}

FileResultOf<DataFileNewMap> ReadAsNewMap(
    PieceSource& source, const QString& path, const DataFileReadSettings& settings, const ConfirmNewMap& confirm)
{
    FileResultOf<DataFileNewMap> result;
    QByteArray buffer;
    int lineEnd = kLineEndNone;
    std::optional<TextLineReader> headerLines;
    Header header;
    if (auto failure = StartReading(source, path, buffer, lineEnd, headerLines, header)) {
        result.message = *failure;
        return result;
    }
    TextLineReader& lines = *headerLines;
    if (auto failure = ReadHeaderRest(lines, path, header, result.value.metaComments)) {
        result.message = *failure;
        return result;
    }

    DataFileNewMap& made = result.value;
    const QString fileName = FileName(path);
    made.newCreateType
        = header.indicator == kHeaderIndicatorScale8 && settings.allowNewFeatures2012 ? kMapTypeGnab : header.layout;
    made.newCreateWidth = header.width;
    made.newCreateHeight = header.height;
    made.newCreateName = fileName;
    if (header.layout == kVE2Layout)
        made.newCreateVE2Slot = VE2SlotFromFileName(fileName);

    // A map over the size limit is refused before the user is asked to give up the open one.
    const QString noMap = Prefixed(QStringLiteral("unable to create new map data in RAM."));
    const std::int64_t tileCount = std::int64_t(header.width) * header.height;
    if (tileCount > kMapTileLimit && !settings.mapInit.ignoreMapSizeLimits) {
        result.message = noMap;
        return result;
    }
    if (confirm && !confirm()) {
        result.message = noMap;
        return result;
    }
    auto map = std::make_unique<MapClass>();
    // The rows give the tiles their values as they come; only the tiles they leave out are blanked.
    if (!map->MapInit(
            made.newCreateType, header.width, header.height, settings.mapInit, MapClass::NewTiles::FilledByReader)) {
        result.message = noMap;
        return result;
    }
    if (made.newCreateType >= kMapTypeGnab && settings.allowNewFeatures2012) {
        map->SetScale(kScale24Bit);
        map->SetMapColorDepth(24);
    }
    map->MapBGMSizeCalculation();
    // The map keeps the geometry of the type it was set up with, but records the file's layout: a
    // "16" file gives a type 3 map at 8 pixels per metre.
    map->MapType = header.layout;
    map->MapName = header.name;
    map->MapDataFileName = QFileInfo(path).absoluteFilePath();
    map->MapMudOrSnow = header.weather;
    map->MapNameColor = header.terrainType;

    MapClass& target = *map;
    const int layout = header.layout;
    // Each tile is made blank in place and its row's values written over it there, while its bytes are
    // still in the cache; the elevations a VE2 row leaves out stay blank. A tile that comes again (a row repeated) is
    // written over the same way: it too holds blank values where the rows write none.
    const ElevationTileClass blank = target.BlankTile(0);
    auto storeTile = [&](const std::int32_t* fields) {
        const std::int32_t tile = fields[0];
        if (tile < 0 || tile >= tileCount)
            return -1;
        ElevationTileClass& t = target.FillTile(tile, blank);
        t.TileNumber = tile;
        CopyTerrain(t, fields);
        CopyElevations(t, fields, layout);
        return int(tile);
    };
    auto storeBridge = [&](const std::int32_t* fields) {
        // A bridge tile starts as a copy of its tile: every tile is made first.
        target.FinishTiles();
        const std::int32_t tile = fields[0];
        if (!target.VorazoBridgeTileInit(tile))
            return -1;
        ElevationTileClass& t = *target.MapBridgeData.Find(tile);
        t.TileNumber = tile;
        CopyTerrain(t, fields);
        CopyElevations(t, fields, kVE2Layout);
        return int(tile);
    };
    // The new map is the reader's own till it is handed back: a file that fails to be read to its end
    // leaves nothing behind.
    RowsRead rows;
    if (auto failure
        = ReadRows(source, buffer, lines.Position(), lineEnd, path, header, storeTile, storeBridge, rows)) {
        result.message = *failure;
        return result;
    }
    target.FinishTiles();

    made.windowTitle = QStringLiteral("Editing %1 (%2x%3)").arg(fileName).arg(header.width / 3).arg(header.height / 3);
    made.map = std::move(map);
    result.ok = true;
    result.message = CutShortMessage(
        path, header, rows, QStringLiteral("the missing tiles have the default terrain and elevation."));
    return result;
}

// An import reads from the file's bytes all in memory: read a piece at a time, its rows would reach the
// open map before the file had proved readable to its end.
FileResultOf<DataFileImport> Import(
    QByteArrayView bytes, qsizetype pieceSize, const QString& path, MapClass& map, DataFileImportFlags flags)
{
    FileResultOf<DataFileImport> result;
    PieceSource source(bytes, pieceSize);
    QByteArray buffer;
    int lineEnd = kLineEndNone;
    std::optional<TextLineReader> headerLines;
    Header header;
    if (auto failure = StartReading(source, path, buffer, lineEnd, headerLines, header)) {
        result.message = *failure;
        return result;
    }
    TextLineReader& lines = *headerLines;
    if (!UserAcceptsImport(header, map)) {
        result.value.declined = true;
        return result;
    }
    if (auto failure = ReadHeaderRest(lines, path, header, result.value.metaComments)) {
        result.message = *failure;
        return result;
    }

    // Nothing can fail from here on (the bytes are all in memory): the open map takes the values.
    if (flags.readTerrain) {
        map.MapMudOrSnow = header.weather;
        map.MapNameColor = header.terrainType;
    }
    const int layout = header.layout;
    auto storeTile = [&](const std::int32_t* fields) {
        const int placed = PlaceInMap(fields[0], header.width, map);
        if (placed < 0)
            return -1;
        ElevationTileClass& t = map.MapData.Data[placed];
        if (flags.readTerrain)
            CopyTerrain(t, fields);
        if (flags.readElevation)
            CopyElevations(t, fields, layout);
        return placed;
    };
    auto storeBridge = [&](const std::int32_t* fields) {
        const int placed = PlaceInMap(fields[0], header.width, map);
        if (placed < 0)
            return -1;
        ElevationTileClass* t = map.MapBridgeData.Find(placed);
        if (!t) {
            if (!map.VorazoBridgeTileInit(placed))
                return -1;
            t = map.MapBridgeData.Find(placed);
        }
        if (flags.readTerrain)
            CopyTerrain(*t, fields);
        if (flags.readElevation)
            CopyElevations(*t, fields, kVE2Layout);
        return placed;
    };
    RowsRead rows;
    if (auto failure
        = ReadRows(source, buffer, lines.Position(), lineEnd, path, header, storeTile, storeBridge, rows)) {
        result.message = *failure;
        return result;
    }

    result.ok = true;
    result.message
        = CutShortMessage(path, header, rows, QStringLiteral("the map's tiles it does not reach keep their values."));
    return result;
}

// Reads the whole file, or gives the message why it cannot be read. A data file has no size limit of its own:
// one too large for memory is told as such.
std::optional<QString> ReadWholeFile(const QString& path, QByteArray& bytes)
{
    FileBytes read
        = ReadFileBytes(path, QStringLiteral("Load/import a data file"), { std::numeric_limits<qsizetype>::max() / 2 });
    switch (read.failure) {
    case FileReadFailure::None:
    case FileReadFailure::Empty:
        bytes = std::move(read.value);
        return std::nullopt;
    case FileReadFailure::NotOpened:
        return ReadFailure(path);
    case FileReadFailure::TooLarge:
    case FileReadFailure::OutOfMemory:
        break;
    }
    return MemoryFailure(path);
}

// Reads the file at `path` through `read`; no file name gives no message at all, and a file that needs
// more memory than there is to read says so.
template <typename T, typename Read> FileResultOf<T> FromFile(const QString& path, Read read)
{
    if (path.isEmpty())
        return {};
    try {
        PieceSource source(path);
        return read(source);
    }
    catch (const std::bad_alloc&) {
        FileResultOf<T> result;
        result.message = MemoryFailure(path);
        return result;
    }
}

} // namespace

FileResultOf<DataFileNewMap> ReadDataFileAsNewMap(QByteArrayView bytes, const QString& path,
    const DataFileReadSettings& settings, const ConfirmNewMap& confirm, qsizetype pieceSize)
{
    PieceSource source(bytes, pieceSize);
    return ReadAsNewMap(source, path, settings, confirm);
}

FileResultOf<DataFileNewMap> ReadDataFileAsNewMap(
    const QString& path, const DataFileReadSettings& settings, const ConfirmNewMap& confirm)
{
    return FromFile<DataFileNewMap>(
        path, [&](PieceSource& source) { return ReadAsNewMap(source, path, settings, confirm); });
}

FileResultOf<DataFileImport> ImportDataFile(
    QByteArrayView bytes, const QString& path, MapClass& map, DataFileImportFlags flags, qsizetype pieceSize)
{
    return Import(bytes, pieceSize, path, map, flags);
}

FileResultOf<DataFileImport> ImportDataFile(const QString& path, MapClass& map, DataFileImportFlags flags)
{
    FileResultOf<DataFileImport> result;
    if (path.isEmpty())
        return result;
    QByteArray bytes;
    if (auto failure = ReadWholeFile(path, bytes)) {
        result.message = *failure;
        return result;
    }
    return Import(bytes, 0, path, map, flags);
}
