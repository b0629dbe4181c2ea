#include "formats/datafile.h"
#include "formats/chunkwriter.h"
#include "formats/savefile.h"
#include "model/mapclass.h"
#include "platform/macroman.h"
#include "platform/textlines.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <utility>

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

// Every number from -9999 to 9999 as a field of a tile row: its digits and the TAB after them, in the
// first bytes of a 64-bit word whose last byte holds how many bytes that is. Terrain numbers and
// elevations rarely leave that range: a field is then one copy of eight bytes and a step by its length,
// the bytes past the field written over by the next.
struct ShortFields {
    static constexpr int kLimit = 9999;
    std::uint64_t words[2 * kLimit + 1] {};
    constexpr ShortFields()
    {
        for (int n = -kLimit; n <= kLimit; ++n) {
            char text[8] {};
            int length = 0;
            if (n < 0)
                text[length++] = '-';
            const int magnitude = n < 0 ? -n : n;
            const int digits = magnitude > 999 ? 4 : magnitude > 99 ? 3 : magnitude > 9 ? 2 : 1;
            for (int i = digits - 1, rest = magnitude; i >= 0; --i, rest /= 10)
                text[length + i] = char('0' + rest % 10);
            length += digits;
            text[length++] = '\t';
            std::uint64_t word = std::uint64_t(length) << 56;
            for (int i = 0; i < length; ++i)
                word |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
            words[n + kLimit] = word;
        }
    }
};
constexpr ShortFields kShortFields;

inline char* WriteField(char* p, std::int32_t value)
{
    const std::uint32_t slot = static_cast<std::uint32_t>(value) + ShortFields::kLimit;
    if (slot <= 2 * ShortFields::kLimit) [[likely]] {
        const std::uint64_t word = kShortFields.words[slot];
        qToLittleEndian(word, p);
        return p + (word >> 56);
    }
    p = WriteNumber(p, value);
    *p++ = '\t';
    return p;
}

// The fields of a whole array, one after the other without a loop: the row's fields differ in length
// from one to the next, and a loop around them costs as much as the fields.
template <std::size_t... I> char* WriteFields(char* p, const std::int32_t* values, std::index_sequence<I...>)
{
    ((p = WriteField(p, values[I])), ...);
    return p;
}

// Makes the file's text straight in the pieces that go to the device.
class Output {
public:
    // The longest line the tile rows can make: 33 numbers of up to 11 characters, TABs, line end, and
    // the bytes a field's copy reaches past it.
    static constexpr qsizetype kRowRoom = 33 * 12 + 2 + 8;

    Output(ChunkWriter& out, int lineEnd)
        : out_(out)
        , lineEnd_(LineEndBytes(lineEnd))
    {
    }

    void Text(QByteArrayView text) { out_.Write(text.data(), text.size()); }
    // A whole row: `make(to)` puts at most kRowRoom bytes at `to` and returns where it ended.
    template <typename Maker> void Row(Maker&& make) { out_.Make(kRowRoom, make); }
    QByteArrayView LineEnd() const { return lineEnd_; }
    void Line(QByteArrayView text)
    {
        Text(text);
        Text(lineEnd_);
    }
    void NumberWith(std::int32_t value, QByteArrayView text)
    {
        Row([value](char* to) { return WriteNumber(to, value); });
        Line(text);
    }
    // Text that must stay on its line and in its field.
    void TextWithoutBreaks(QByteArrayView text)
    {
        out_.Make(text.size(), [text](char* to) {
            for (char c : text)
                *to++ = c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
            return to;
        });
    }

private:
    ChunkWriter& out_;
    QByteArrayView lineEnd_;
};

void WriteTileRow(Output& out, const ElevationTileClass& tile, int index, int elevationCount)
{
    out.Row([&](char* p) {
        p = WriteNumber(p, index);
        *p++ = '\t';
        p = WriteFields(p, tile.TerrainElements.data(), std::make_index_sequence<kElementsPerTile>());
        if (elevationCount == kElementsPerTile) {
            p = WriteFields(p, tile.Elevations.data(), std::make_index_sequence<kElementsPerTile>());
        }
        else {
            for (int j = 0; j < elevationCount; ++j)
                p = WriteField(p, tile.Elevations[j]);
        }
        --p; // the line end takes the place of the last field's TAB
        for (char c : out.LineEnd())
            *p++ = c;
        return p;
    });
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

// The whole text into `device`.
bool WriteDataFileText(QIODevice& device, const DataFileText& text)
{
    try {
        ChunkWriter pieces(device);
        Output out(pieces, text.LineEnd());
        text.Header(out);
        text.Rows(out, 0, text.TileCount());
        text.End(out);
        return pieces.Finish();
    }
    catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

QByteArray DataFileBytes(const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDataFileText(buffer, DataFileText(map, metaComments, version));
    return buffer.data();
}

FileResult SaveDataFile(
    const QString& path, const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    if (path.isEmpty() || !map.MapData.Exists())
        return FileResult::Failure(QString());
    const DataFileText text(map, metaComments, version);
    return WriteFileAtomically(path, QStringLiteral("Save DATA-file: DATA/TXT-file could not be created: "),
        [&text](QIODevice& device) { return WriteDataFileText(device, text); });
}
