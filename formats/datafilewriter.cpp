#include "formats/datafile.h"
#include "formats/savefile.h"
#include "model/mapclass.h"
#include "platform/largepages.h"
#include "platform/macroman.h"
#include "platform/textlines.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

namespace {

constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// The digits of every number below 10,000, first digit in the first byte; the bytes after the last
// digit are 0.
struct FourDigits {
    char digits[10000][4] {};
    constexpr FourDigits()
    {
        for (int n = 0; n < 10000; ++n) {
            const int length = n > 999 ? 4 : n > 99 ? 3 : n > 9 ? 2 : 1;
            for (int i = length - 1, rest = n; i >= 0; --i, rest /= 10)
                digits[n][i] = char('0' + rest % 10);
        }
    }
};
constexpr FourDigits kFourDigits;

// Terrain numbers and elevations rarely have more than four digits: those are one copy of four bytes
// from the table, of which the bytes past the number are written over by what follows (the caller
// leaves room for them). No branch depends on the number's length, which varies from field to field.
// Tile indexes come as two halves; the rest goes through to_chars. Returns the end of the number.
inline char* WriteNumber(char* p, std::int32_t value)
{
    *p = '-';
    p += value < 0;
    const std::uint32_t magnitude
        = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if (magnitude < 10000) {
        std::memcpy(p, kFourDigits.digits[magnitude], 4);
        return p + 1 + (magnitude > 9) + (magnitude > 99) + (magnitude > 999);
    }
    if (magnitude < 100000000) {
        const std::uint32_t high = magnitude / 10000;
        const std::uint32_t low = magnitude % 10000;
        std::memcpy(p, kFourDigits.digits[high], 4);
        p += 1 + (high > 9) + (high > 99) + (high > 999);
        std::memcpy(p, kDigitPairs + 2 * (low / 100), 2);
        std::memcpy(p + 2, kDigitPairs + 2 * (low % 100), 2);
        return p + 4;
    }
    return std::to_chars(p, p + 10, magnitude).ptr;
}

// Writes into one buffer through a plain pointer: the buffer grows ahead of each line, so a field costs
// no size check and no allocation. The buffer may be one used before, whose memory is then reused.
class Output {
public:
    // The longest line the tile rows can make: 33 numbers of up to 11 characters, TABs, line end.
    static constexpr qsizetype kRowRoom = 33 * 12 + 2;

    Output(QByteArray buffer, qsizetype expectedSize, int lineEnd)
        : bytes_(std::move(buffer))
        , lineEnd_(LineEndBytes(lineEnd))
    {
        bytes_.resize(expectedSize + kRowRoom);
        AdviseLargePages(bytes_.data(), static_cast<std::size_t>(bytes_.size()));
        next_ = bytes_.data();
    }

    // Makes room for `size` more bytes.
    void Reserve(qsizetype size)
    {
        const qsizetype used = next_ - bytes_.data();
        if (bytes_.size() - used >= size)
            return;
        bytes_.resize(std::max(bytes_.size() * 2, used + size));
        next_ = bytes_.data() + used;
    }
    void Text(QByteArrayView text)
    {
        if (text.isEmpty()) // an empty view may have no data at all
            return;
        Reserve(text.size());
        std::memcpy(next_, text.data(), size_t(text.size()));
        next_ += text.size();
    }
    // Unchecked: after Reserve(kRowRoom) a whole row fits.
    void Number(std::int32_t value) { next_ = WriteNumber(next_, value); }
    // For a whole row: the place to write to, with room for kRowRoom bytes, and where it ended.
    char* Room()
    {
        Reserve(kRowRoom);
        return next_;
    }
    void Advance(char* end) { next_ = end; }
    QByteArrayView LineEnd() const { return lineEnd_; }
    void EndLine()
    {
        for (char c : lineEnd_)
            *next_++ = c;
    }
    void Line(QByteArrayView text)
    {
        Reserve(text.size() + 2);
        Text(text);
        EndLine();
    }
    void NumberWith(std::int32_t value, QByteArrayView text)
    {
        Reserve(kRowRoom);
        Number(value);
        Line(text);
    }
    // Text that must stay on its line and in its field.
    void TextWithoutBreaks(QByteArrayView text)
    {
        Text(text);
        for (char* c = next_ - text.size(); c < next_; ++c)
            if (*c == '\r' || *c == '\n' || *c == '\t')
                *c = ' ';
    }
    QByteArray Take()
    {
        bytes_.resize(next_ - bytes_.data());
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    char* next_ = nullptr;
    QByteArrayView lineEnd_;
};

void WriteTileRow(Output& out, const ElevationTileClass& tile, int index, int elevationCount)
{
    char* p = WriteNumber(out.Room(), index);
    for (std::int32_t terrain : tile.TerrainElements) {
        *p++ = '\t';
        p = WriteNumber(p, terrain);
    }
    for (int j = 0; j < elevationCount; ++j) {
        *p++ = '\t';
        p = WriteNumber(p, tile.Elevations[j]);
    }
    for (char c : out.LineEnd())
        *p++ = c;
    out.Advance(p);
}

// The text of one map's file in its parts: the header up to the "&" line, the tile rows, and the
// end (the data end line and, for VE2 maps, the Vorazo bridge rows).
class DataFileText {
public:
    DataFileText(const MapClass& map, const MetaCommentList& metaComments, const QString& version)
        : map_(map)
        , ve2_(map.MapType == kMapTypeVE2)
        , scale8_(map.GetScale() == kScale24Bit)
        , tileCount_(map.MapData.Size())
        , elevationCount_(ve2_ ? 1 : kElementsPerTile)
        , tagString_(metaComments.MetaTagGenerateString())
        , version_(StringToMacRoman(version))
    {
    }

    int TileCount() const { return tileCount_; }
    int LineEnd() const { return ve2_ ? kLineEndCR : kLineEndCRLF; }
    // Typical rows hold numbers of up to four digits; longer ones make the buffer grow.
    qsizetype RowsSize(int rows) const { return qsizetype(rows) * (ve2_ ? 90 : 170); }
    qsizetype HeaderAndEndSize() const { return map_.MapName.size() + tagString_.size() + version_.size() + 512; }

    void Header(Output& out) const
    {
        if (ve2_) {
            out.Line("41");
            out.NumberWith(map_.MapXTiles, " X Max");
            out.NumberWith(map_.MapYTiles, " Y Max");
        }
        else {
            out.Line(scale8_ ? QByteArrayView("16\t// Version-ID: element size = 16x16pixels") : QByteArrayView("10"));
            out.TextWithoutBreaks(map_.MapName);
            out.Line("");
            out.NumberWith(
                map_.MapXTiles, scale8_ ? QByteArrayView("\t// Width, counted in Tiles") : QByteArrayView(" X Max"));
            out.NumberWith(
                map_.MapYTiles, scale8_ ? QByteArrayView("\t// Height, counted in Tiles") : QByteArrayView(" Y Max"));
            out.NumberWith(map_.MapMudOrSnow, scale8_ ? QByteArrayView("\t// Weather") : QByteArrayView());
            out.NumberWith(map_.MapNameColor, scale8_ ? QByteArrayView("\t// TerrainType") : QByteArrayView());
        }

        out.Text("Idx\tE0\tE1\tE2\tE3\tE4\tE5\tE6\tE7\tE8\tE9\tE10\tE11\tE12\tE13\tE14\tE15\tElev");
        if (!tagString_.isEmpty()) {
            out.Text("\t");
            out.Text(tagString_);
        }
        out.Line("");
        out.Line("&");
    }

    // The rows of tiles first to end - 1.
    void Rows(Output& out, int first, int end) const
    {
        for (int index = first; index < end; ++index)
            WriteTileRow(out, map_.MapData.Data[index], index, elevationCount_);
    }

    void End(Output& out) const
    {
        out.Text("#\t// made with Tolp's Q7V ");
        out.TextWithoutBreaks(version_);
        out.Line("");

        if (ve2_) {
            bool anyBridgeRow = false;
            for (const auto& [index, tile] : map_.MapBridgeData.Entries()) {
                if (index < 0 || index >= tileCount_)
                    continue;
                WriteTileRow(out, tile, index, 1);
                anyBridgeRow = true;
            }
            if (anyBridgeRow)
                out.Line("#\t// end of Vorazo bridge datas");
        }
    }

private:
    const MapClass& map_;
    const bool ve2_;
    const bool scale8_;
    const int tileCount_;
    const int elevationCount_;
    const QByteArray tagString_;
    const QByteArray version_;
};

// Tiles a chunk of a saved file: a few hundred kilobytes of text, made and written in turn into one
// buffer, which stays in the caches from its making to its writing.
constexpr int kTilesPerChunk = 2048;

} // namespace

QByteArray DataFileBytes(const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    const DataFileText text(map, metaComments, version);
    Output out(QByteArray(), text.RowsSize(text.TileCount()) + text.HeaderAndEndSize(), text.LineEnd());
    text.Header(out);
    text.Rows(out, 0, text.TileCount());
    text.End(out);
    return out.Take();
}

FileResult SaveDataFile(
    const QString& path, const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    if (path.isEmpty() || !map.MapData.Exists())
        return FileResult::Failure(QString());
    // The header goes with the first chunk, the end with the last.
    const DataFileText text(map, metaComments, version);
    const auto write = [&text](QIODevice& device) {
        QByteArray bytes;
        for (int first = 0; first == 0 || first < text.TileCount(); first += kTilesPerChunk) {
            const int end = std::min(first + kTilesPerChunk, text.TileCount());
            const bool header = first == 0;
            const bool last = end == text.TileCount();
            try {
                Output out(std::move(bytes),
                    text.RowsSize(end - first) + (header || last ? text.HeaderAndEndSize() : 0), text.LineEnd());
                if (header)
                    text.Header(out);
                text.Rows(out, first, end);
                if (last)
                    text.End(out);
                bytes = out.Take();
            }
            catch (const std::bad_alloc&) {
                return false;
            }
            if (device.write(bytes) != bytes.size())
                return false;
        }
        return true;
    };
    return WriteFileAtomically(path, QStringLiteral("Save DATA-file: DATA/TXT-file could not be created: "), write);
}
