#include "formats/datafile.h"
#include "formats/savefile.h"
#include "model/mapclass.h"
#include "platform/macroman.h"
#include "platform/textlines.h"

#include <charconv>

namespace {

// Appends to a buffer reserved for the whole file, so the writing costs no allocation per field.
class Output {
public:
    Output(QByteArray& bytes, int lineEnd)
        : bytes_(bytes)
        , lineEnd_(LineEndBytes(lineEnd))
    {
    }

    void Text(QByteArrayView text) { bytes_.append(text); }
    void Tab() { bytes_.append('\t'); }
    void EndLine() { bytes_.append(lineEnd_); }
    void Line(QByteArrayView text)
    {
        Text(text);
        EndLine();
    }
    void Number(std::int32_t value)
    {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        bytes_.append(digits, end - digits);
    }
    // Text that must stay on its line and in its field.
    void TextWithoutBreaks(QByteArrayView text)
    {
        const qsizetype start = bytes_.size();
        bytes_.append(text);
        for (qsizetype i = start; i < bytes_.size(); ++i) {
            const char c = bytes_.at(i);
            if (c == '\r' || c == '\n' || c == '\t')
                bytes_[i] = ' ';
        }
    }

private:
    QByteArray& bytes_;
    QByteArrayView lineEnd_;
};

void WriteTileRow(Output& out, const ElevationTileClass& tile, int index, int elevationCount)
{
    out.Number(index);
    for (std::int32_t terrain : tile.TerrainElements) {
        out.Tab();
        out.Number(terrain);
    }
    for (int j = 0; j < elevationCount; ++j) {
        out.Tab();
        out.Number(tile.Elevations[j]);
    }
    out.EndLine();
}

} // namespace

QByteArray DataFileBytes(const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    const bool ve2 = map.MapType == kMapTypeVE2;
    const bool scale8 = map.GetScale() == kScale24Bit;
    const int tileCount = map.MapData.Size();
    const int elevationCount = ve2 ? 1 : kElementsPerTile;

    QByteArray bytes;
    // A row holds at most 1 + 16 + 16 numbers of up to 11 characters and their TABs; typical maps
    // need a quarter of that, so reserve for short numbers and let the rare long file grow.
    const QByteArray tagString = metaComments.MetaTagGenerateString();
    bytes.reserve(qsizetype(tileCount) * (ve2 ? 64 : 112) + map.MapName.size() + tagString.size() + 512);
    Output out(bytes, ve2 ? kLineEndCR : kLineEndCRLF);

    if (ve2) {
        out.Line("41");
        out.Number(map.MapXTiles);
        out.Line(" X Max");
        out.Number(map.MapYTiles);
        out.Line(" Y Max");
    }
    else {
        out.Line(scale8 ? QByteArrayView("16\t// Version-ID: element size = 16x16pixels") : QByteArrayView("10"));
        out.TextWithoutBreaks(map.MapName);
        out.EndLine();
        out.Number(map.MapXTiles);
        out.Line(scale8 ? QByteArrayView("\t// Width, counted in Tiles") : QByteArrayView(" X Max"));
        out.Number(map.MapYTiles);
        out.Line(scale8 ? QByteArrayView("\t// Height, counted in Tiles") : QByteArrayView(" Y Max"));
        out.Number(map.MapMudOrSnow);
        out.Line(scale8 ? QByteArrayView("\t// Weather") : QByteArrayView());
        out.Number(map.MapNameColor);
        out.Line(scale8 ? QByteArrayView("\t// TerrainType") : QByteArrayView());
    }

    out.Text("Idx");
    for (int j = 0; j < kElementsPerTile; ++j) {
        out.Text("\tE");
        out.Number(j);
    }
    out.Text("\tElev");
    if (!tagString.isEmpty()) {
        out.Tab();
        out.Text(tagString);
    }
    out.EndLine();
    out.Line("&");

    for (int index = 0; index < tileCount; ++index)
        WriteTileRow(out, map.MapData.Data[index], index, elevationCount);

    out.Text("#\t// made with Tolp's Q7V ");
    out.TextWithoutBreaks(StringToMacRoman(version));
    out.EndLine();

    if (ve2) {
        bool anyBridgeRow = false;
        for (const auto& [index, tile] : map.MapBridgeData.Entries()) {
            if (index < 0 || index >= tileCount)
                continue;
            WriteTileRow(out, tile, index, 1);
            anyBridgeRow = true;
        }
        if (anyBridgeRow)
            out.Line("#\t// end of Vorazo bridge datas");
    }
    return bytes;
}

FileResult SaveDataFile(
    const QString& path, const MapClass& map, const MetaCommentList& metaComments, const QString& version)
{
    if (path.isEmpty() || !map.MapData.Exists())
        return FileResult::Failure(QString());
    return WriteFileAtomically(path, QStringLiteral("Save DATA-file: DATA/TXT-file could not be created: "),
        DataFileBytes(map, metaComments, version));
}
