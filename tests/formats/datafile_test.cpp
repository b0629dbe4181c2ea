/*
 * Checks the writer and the reader of the map's text data files against each other and against
 * text built by hand. The helpers make maps and file bytes whose values follow from the tile
 * index, so a wrong value tells which tile or element it came from. The writer tests compare
 * SaveDataFile and DataFileBytes with that text and then read the result back. The reader tests
 * give bytes or paths to ReadDataFileAsNewMap, and the import tests write over an open map with
 * ImportDataFile. Where questions or progress matter, a ScriptedDialogs object must already live
 * when the reader is called, since it gives the answers and records what was asked and shown.
 */
#include <gtest/gtest.h>

#include "formats/chunkwriter_testing.h"
#include "formats/datafile.h"
#include "platform/userdialogs.h"
#include "support/ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Several expected files below spell this text out in their end line, "#\t// made with Tolp's Q7V
// v1.2b3", so a change here must be made there too.
const QString kVersion = QStringLiteral("v1.2b3");

// A map whose every terrain number and elevation differs from its neighbours', negatives included.
MapClass MakeMap(int type, int width, int height, int scale = kScale16Bit)
{
    MapClass map;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so compile
    // only in functions that return void; the helpers below that return something do the same.
    EXPECT_TRUE(map.MapInit(type, width, height, MapInitSettings {}));
    map.SetScale(scale);
    for (int i = 0; i < map.MapData.Size(); ++i) {
        ElevationTileClass& tile = map.MapData.Data[i];
        for (int j = 0; j < kElementsPerTile; ++j) {
            // Runs from -5 to 294: tile 0 starts -5, 8, 21 and tile 1 starts 2, 15, 28. A value
            // that slips by one element or one tile is therefore noticed.
            tile.TerrainElements[j] = (i * 7 + j * 13) % 300 - 5;
            // Runs from -2 to 47, a smaller range than the terrain's: tile 0 starts -2, -1, 0 and
            // tile 1 starts 1, 2, 3.
            tile.Elevations[j] = (i * 3 + j) % 50 - 2;
        }
    }
    return map;
}

// Builds the list in the order given, with empty keys and values kept as rows of their own. The
// bytes are taken as they are up to the terminating NUL, so text outside ASCII can be given with
// escapes.
MetaCommentList Comments(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    MetaCommentList list;
    for (auto [key, value] : pairs)
        list.Rows.push_back({ QByteArray(key), QByteArray(value) });
    return list;
}

// Puts `lineEnd` after every line, the last included. The lines are plain pointers and end at
// their first NUL; callers may pass constData() of a temporary, because it lives until the whole
// expression with the call is done.
QByteArray Join(std::initializer_list<const char*> lines, const char* lineEnd)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes.append(line).append(lineEnd);
    return bytes;
}

// The line of column names, "Idx", "E0" to "E15" and "Elev" with tabs between, without a line end
// so that meta comments can be appended to it.
QByteArray ColumnHeader()
{
    QByteArray header("Idx");
    for (int j = 0; j < 16; ++j)
        header.append("\tE").append(QByteArray::number(j));
    return header.append("\tElev");
}

// A row of `index` followed by `count` copies of `value`.
QByteArray Row(int index, int count, int value)
{
    // Row(3, 2, 7) gives "3\t7\t7", with no line end. To append a second run of values to a row,
    // callers cut the index off with mid(2), which fits an index of one digit and its tab.
    QByteArray row = QByteArray::number(index);
    for (int k = 0; k < count; ++k)
        row.append('\t').append(QByteArray::number(value));
    return row;
}

// Writes the bytes, replacing a file of the same name, and returns the full path. The QFile closes
// as the function returns, so the bytes are in the file before a caller reads it.
QString FileIn(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Reads from memory: nothing is written to the path, which only gives the reader the name it puts
// into messages, the window title and the map's file name.
FileResultOf<DataFileNewMap> ReadNew(
    const QByteArray& bytes, const char* name = "map.txt", DataFileReadSettings settings = {})
{
    return ReadDataFileAsNewMap(bytes, QDir::temp().filePath(QString::fromLatin1(name)), settings);
}

// A later-layout file of the given size with every row present; values follow the tile index.
QByteArray LaterFile(int width, int height, int weather = 1, int terrainType = 2, const char* first = "10")
{
    QByteArray bytes = Join({ first, "file name", "" }, "\r\n");
    // Join ended the empty third line too, so the text is "10\r\nfile name\r\n\r\n" here; taking
    // off the last two bytes lets the width follow the name directly.
    bytes.chop(2);
    bytes += QByteArray::number(width) + " X Max\r\n" + QByteArray::number(height) + " Y Max\r\n"
        + QByteArray::number(weather) + "\r\n" + QByteArray::number(terrainType) + "\r\n" + ColumnHeader()
        + "\r\n&\r\n";
    for (int i = 0; i < width * height; ++i) {
        QByteArray row = QByteArray::number(i);
        // The terrain is the same in all sixteen elements and names the tile, while the elevation
        // names tile and element: tile 3 has terrain 1003 and elevations 2048 to 2063. The import
        // tests rely on these sums.
        for (int j = 0; j < 16; ++j)
            row += '\t' + QByteArray::number(1000 + i);
        for (int j = 0; j < 16; ++j)
            row += '\t' + QByteArray::number(2000 + i * 16 + j);
        bytes += row + "\r\n";
    }
    // The end line is three bytes long; tests that want a file without it chop exactly three.
    return bytes + "#\r\n";
}

// A VE2 file: rows carry terrain 3000 + index and elevation 4000 + index; bridge rows 5000 + index.
QByteArray VE2File(int width, int height, std::initializer_list<int> bridgeTiles = {})
{
    // This layout has CR line ends and no lines for name, weather or terrain type; the column
    // names follow the height directly.
    QByteArray bytes = "41\r" + QByteArray::number(width) + " X Max\r" + QByteArray::number(height) + " Y Max\r"
        + ColumnHeader() + "\r&\r";
    for (int i = 0; i < width * height; ++i)
        bytes += Row(i, 16, 3000 + i) + '\t' + QByteArray::number(4000 + i) + '\r';
    bytes += "#\t// made with Tolp's Q7V v1\r";
    // Seventeen values make a full bridge row, sixteen terrain numbers and one elevation, all 5000
    // + t here. Both "#" lines are written even when no bridge tiles are given.
    for (int t : bridgeTiles)
        bytes += Row(t, 17, 5000 + t) + '\r';
    return bytes + "#\t// end of Vorazo bridge datas\r";
}

// The text of `map`'s file built line by line from the format: the header with the meta comments'
// `tags`, a row a tile, the end line and, for VE2 maps, the bridge rows.
QByteArray PlainDataFile(const MapClass& map, const QByteArray& tags)
{
    // Works from the map's fields with plain appends and none of the writer's code, so that it can
    // serve as the expectation for the writer. The version in the end line is always kVersion;
    // `tags` must already be in the form the file has.
    const bool ve2 = map.MapType == kMapTypeVE2;
    const bool scale8 = map.GetScale() == kScale24Bit;
    QByteArray text;
    const auto line = [&](const QByteArray& content) { text += content + (ve2 ? "\r" : "\r\n"); };
    // `elevations` is how many of the tile's elevations go into the row: 1 for VE2 maps and for
    // bridge rows, all sixteen otherwise, which makes 18 or 33 fields with the index.
    const auto row = [&](int index, const ElevationTileClass& tile, int elevations) {
        QByteArray fields = QByteArray::number(index);
        for (std::int32_t terrain : tile.TerrainElements)
            fields += '\t' + QByteArray::number(terrain);
        for (int j = 0; j < elevations; ++j)
            fields += '\t' + QByteArray::number(tile.Elevations[std::size_t(j)]);
        line(fields);
    };
    if (ve2) {
        line("41");
        line(QByteArray::number(map.MapXTiles) + " X Max");
        line(QByteArray::number(map.MapYTiles) + " Y Max");
    }
    else {
        line(scale8 ? "16\t// Version-ID: element size = 16x16pixels" : "10");
        line(map.MapName);
        line(QByteArray::number(map.MapXTiles) + (scale8 ? "\t// Width, counted in Tiles" : " X Max"));
        line(QByteArray::number(map.MapYTiles) + (scale8 ? "\t// Height, counted in Tiles" : " Y Max"));
        line(QByteArray::number(map.MapMudOrSnow) + (scale8 ? "\t// Weather" : ""));
        line(QByteArray::number(map.MapNameColor) + (scale8 ? "\t// TerrainType" : ""));
    }
    // Meta comments share the line of the column names, after one more tab; without any, the line
    // must end at "Elev" with no tab left over.
    line(ColumnHeader() + (tags.isEmpty() ? QByteArray() : "\t" + tags));
    line("&");
    for (int i = 0; i < map.MapData.Size(); ++i)
        row(i, map.MapData.Data[i], ve2 ? 1 : kElementsPerTile);
    line("#\t// made with Tolp's Q7V " + kVersion.toLatin1());
    // Two conditions: a later map never has this section, whatever bridge tiles it holds, and a
    // VE2 map without bridge tiles ends at the first "#" line.
    if (ve2 && !map.MapBridgeData.Entries().empty()) {
        for (const auto& [index, tile] : map.MapBridgeData.Entries())
            row(index, tile, 1);
        line("#\t// end of Vorazo bridge datas");
    }
    return text;
}

} // namespace

// With pieces of any size, every byte of the saved file is the text of the format, and it reads back to
// the same map: every field and row crosses a piece's end, and the larger maps' files a piece of 256 KB.
TEST(DataFileWriter, EveryByteAsTheFormatWithPiecesOfAnySize)
{
    struct Case {
        const char* what;
        int type;
        int scale;
    };
    const Case cases[] = {
        { "VE2", kMapTypeVE2, 5 },
        { "scale 5", kMapTypeVH3, 5 },
        { "scale 8", kMapTypeGnab, 8 },
    };
    const MetaCommentList comments = Comments({ { "Author", "Me" }, { "Game", "pieces" } });
    // What `comments` must look like in the file, spelled by hand so that the writer's own
    // formatting is not used to check itself. The two have to be changed together.
    const QByteArray tags = "<KEY>Author</KEY>\t<STRING>Me</STRING>\t<KEY>Game</KEY>\t<STRING>pieces</STRING>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.txt"));
    for (const Case& c : cases) {
        // The map of six tiles makes a short file that small pieces cut everywhere; the one of
        // 6000 tiles makes a file longer than a real piece.
        for (const QSize size : { QSize(2, 3), QSize(100, 60) }) {
            MapClass map = MakeMap(c.type, size.width(), size.height(), c.scale);
            map.MapName = "Pieces";
            map.MapMudOrSnow = 3;
            map.MapNameColor = -12;
            if (c.type == kMapTypeVE2) {
                // The first, last and middle tile, given out of order: 0, 5 and 3 for the small
                // map.
                for (int t : { 0, map.MapData.Size() - 1, map.MapData.Size() / 2 }) {
                    ASSERT_TRUE(map.VorazoBridgeTileInit(t));
                    // Values the map's own tiles do not have, so a bridge row written from the
                    // map's tile instead of the bridge tile shows up. The elevation is also longer
                    // than the tiles' own, at six characters with its sign.
                    map.MapBridgeData.Find(t)->TerrainElements[3] = 900 + t;
                    map.MapBridgeData.Find(t)->Elevations[0] = -70000 - t;
                }
            }
            const QByteArray expected = PlainDataFile(map, tags);
            // Guards the test's premise: if the piece size grew past the large file, the run with
            // the real size would no longer cross a piece's end, and this line would say so.
            ASSERT_TRUE(size.width() == 2 || expected.size() > ChunkWriter::kPieceBytes);
            for (const qsizetype piece : kTestPieceSizes) {
                SCOPED_TRACE(testing::Message() << c.what << " " << size.width() << " piece " << piece);
                // Must be a named object: an unnamed one would end at its semicolon, before the
                // saving and the DataFileBytes call that are meant to run with this piece size.
                const ChunkWriter::PieceBytesForTests pieces(piece);
                ASSERT_TRUE(SaveDataFile(path, map, comments, kVersion).ok);
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // Comparing positions makes a failure print the offset of the first wrong byte,
                // where comparing the arrays would print two whole files.
                EXPECT_EQ(FirstDifference(file.readAll(), expected), -1);
                EXPECT_EQ(FirstDifference(DataFileBytes(map, comments, kVersion), expected), -1);

                const auto read = ReadDataFileAsNewMap(path, DataFileReadSettings {});
                ASSERT_TRUE(read.ok) << read.message.toStdString();
                EXPECT_EQ(read.value.metaComments, comments);
                // Writing the read map with the plain helper compares every tile, bridge tile and
                // header field at once. The map read from the scale 8 file has another type than
                // the saved one, which does not matter here, as the text depends only on the scale
                // and on whether the type is VE2.
                EXPECT_EQ(FirstDifference(PlainDataFile(*read.value.map, tags), expected), -1);
            }
        }
    }
}

// Saves a map, reads it back and writes it again: the second text must be the first, byte for
// byte. What the reader loses or changes shows up this way even if no field is compared by name.
TEST(DataFileWriter, RoundTripsAreByteIdentical)
{
    struct Case {
        const char* what;
        int type;
        int scale;
        MetaCommentList comments;
        const char* lineEnd;
        // Scale 8 maps are made as kMapTypeGnab but come back as kMapTypeVH3 with scale 8, so the
        // type cannot simply be compared with the one before saving.
        int typeAfterReading;
    };
    // The meta comments include bytes outside ASCII and a pair whose key is empty but whose value
    // is not; both have to survive the trip unchanged.
    const Case cases[] = {
        { "VE2", kMapTypeVE2, 5, {}, "\r", kMapTypeVE2 },
        { "VE2 with comments", kMapTypeVE2, 5, Comments({ { "Author", "Me" }, { "Game", "VE2" } }), "\r", kMapTypeVE2 },
        { "scale 5", kMapTypeVH3, 5, {}, "\r\n", kMapTypeVH3 },
        { "scale 5 with comments", kMapTypeVH3, 5, Comments({ { "Author", "\x8a\x9a" } }), "\r\n", kMapTypeVH3 },
        { "scale 8", kMapTypeGnab, 8, {}, "\r\n", kMapTypeVH3 },
        { "scale 8 with comments", kMapTypeGnab, 8, Comments({ { "k", "v" }, { "", "only value" } }), "\r\n",
            kMapTypeVH3 },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapClass map = MakeMap(c.type, 6, 4, c.scale);
        map.MapName = "A name";
        map.MapMudOrSnow = 3;
        map.MapNameColor = 1;
        if (c.type == kMapTypeVE2) {
            // Out of order, with the first tile and the last of the 6 x 4 map among them, so the
            // sections' order cannot depend on the order the bridge tiles were made in.
            for (int t : { 5, 0, 23 }) {
                ASSERT_TRUE(map.VorazoBridgeTileInit(t));
                map.MapBridgeData.Find(t)->TerrainElements[4] = 900 + t;
                map.MapBridgeData.Find(t)->Elevations[0] = -t;
            }
        }
        const QString path = dir.filePath(QStringLiteral("round.txt"));
        ASSERT_TRUE(SaveDataFile(path, map, c.comments, kVersion).ok);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // In the CR LF files the two counts agree only if each CR is followed by its LF.
        EXPECT_EQ(written.count(c.lineEnd), written.count(c.lineEnd[0])) << "one kind of line end only";

        const auto read = ReadDataFileAsNewMap(path, DataFileReadSettings {});
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_EQ(read.value.map->MapType, c.typeAfterReading);
        EXPECT_EQ(read.value.map->GetScale(), c.scale);
        EXPECT_EQ(read.value.metaComments, c.comments);
        EXPECT_EQ(DataFileBytes(*read.value.map, read.value.metaComments, kVersion), written);
    }
}

// Whole files written out as literals, the smallest there are, so that the format is fixed by
// something other than PlainDataFile. The map has the default values, terrain 0 and elevation 10,
// an empty name and zero for weather and terrain type.
TEST(DataFileWriter, ExactFilesOfOneTileMaps)
{
    // A row of the later layout: index 0, sixteen zeros for the terrain and sixteen tens for the
    // elevations. mid(2) drops the second row's "0\t", leaving only its values.
    const QByteArray row33 = Row(0, 16, 0) + '\t' + Row(0, 16, 10).mid(2);
    struct Case {
        const char* what;
        int type;
        int scale;
        QByteArray expected;
    };
    const Case cases[] = {
        { "VE2", kMapTypeVE2, 5,
            Join({ "41", "1 X Max", "1 Y Max", ColumnHeader().constData(), "&", (Row(0, 16, 0) + "\t10").constData(),
                     "#\t// made with Tolp's Q7V v1.2b3" },
                "\r") },
        { "type 3 at scale 5", kMapTypeVH3, 5,
            Join({ "10", "", "1 X Max", "1 Y Max", "0", "0", ColumnHeader().constData(), "&", row33.constData(),
                     "#\t// made with Tolp's Q7V v1.2b3" },
                "\r\n") },
        { "type 6 at scale 5 is written as type 3", kMapTypeVHMT, 5,
            Join({ "10", "", "1 X Max", "1 Y Max", "0", "0", ColumnHeader().constData(), "&", row33.constData(),
                     "#\t// made with Tolp's Q7V v1.2b3" },
                "\r\n") },
        { "type 7 at scale 5 too", kMapTypeGnab, 5,
            Join({ "10", "", "1 X Max", "1 Y Max", "0", "0", ColumnHeader().constData(), "&", row33.constData(),
                     "#\t// made with Tolp's Q7V v1.2b3" },
                "\r\n") },
        { "scale 8", kMapTypeGnab, 8,
            Join({ "16\t// Version-ID: element size = 16x16pixels", "", "1\t// Width, counted in Tiles",
                     "1\t// Height, counted in Tiles", "0\t// Weather", "0\t// TerrainType", ColumnHeader().constData(),
                     "&", row33.constData(), "#\t// made with Tolp's Q7V v1.2b3" },
                "\r\n") },
    };
    for (const Case& c : cases) {
        MapClass map;
        ASSERT_TRUE(map.MapInit(c.type, 1, 1, MapInitSettings {}));
        // The scale, not the type, picks the later layout's variant: kMapTypeGnab starts with "10"
        // at scale 5 and with "16" at scale 8. It is set after MapInit, which makes the map from
        // type and size alone.
        map.SetScale(c.scale);
        EXPECT_EQ(DataFileBytes(map, {}, kVersion), c.expected) << c.what;
    }
}

// Text with line ends or tabs in it would otherwise add lines or fields and shift all that
// follows, so each CR, LF and tab must come out as one blank.
TEST(DataFileWriter, NegativeValuesNamesAndMetaCommentsStayInTheirFields)
{
    MapInitSettings settings;
    settings.defaultTerrainElement = -7;
    // The lowest 32-bit value. It is written as a difference because 2147483648 does not fit an
    // int, so -2147483648 would be the negative of a wider number.
    settings.defaultElevation = -2147483647 - 1;
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1, 1, settings));
    map.MapName = "two\r\nlines\tand a tab";
    map.MapMudOrSnow = -1;
    const QByteArray bytes = DataFileBytes(map, Comments({ { "a\rb", "c\nd" }, { "", "" } }), QStringLiteral("v\r1"));
    const QList<QByteArray> lines = bytes.split('\n');
    // Ten lines and the empty rest after the last LF. Splitting at LF leaves each line its CR,
    // which the comparisons below therefore include.
    ASSERT_EQ(lines.size(), 11);
    // CR and LF become a blank each, so there are two blanks between "two" and "lines".
    EXPECT_EQ(lines[1], "two  lines and a tab\r");
    EXPECT_EQ(lines[4], "-1\r");
    EXPECT_EQ(lines[6], ColumnHeader() + "\t<KEY>a b</KEY>\t<STRING>c d</STRING>\r");
    EXPECT_EQ(lines[8], Row(0, 16, -7) + '\t' + Row(0, 16, -2147483647 - 1).mid(2) + '\r');
    EXPECT_EQ(lines[9], "#\t// made with Tolp's Q7V v 1\r");

    // read back: the name is the whole line, blanks included
    const auto read = ReadNew(bytes);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.map->MapName, QByteArray("two  lines and a tab"));
    EXPECT_EQ(read.value.map->MapData.Data[0].Elevations[15], -2147483647 - 1);
}

// Numbers of every length, each side of every place where the writer changes how it writes them, and
// the tile index of a map too large for a four-digit index; read back, each keeps its value.
TEST(DataFileWriter, NumbersOfEveryLength)
{
    // The lowest and highest number of each length from one to five digits, then numbers of eight,
    // nine and ten digits up to both ends of the 32-bit range.
    const std::int32_t values[kElementsPerTile] = { 0, 9, 10, 99, 100, 999, 1000, 9999, 10000, 99999, 12345678,
        99999999, 100000000, 999999999, 2147483647, -2147483647 - 1 };
    MapInitSettings settings;
    // The reader makes its map with settings of its own, so the same permission is given again
    // below for reading the file back.
    settings.ignoreMapSizeLimits = true;
    MapClass map;
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 1000, 13, settings));
    // The last of 1000 x 13 tiles, so the row's index has five digits and the end line must come
    // right after the row.
    ElevationTileClass& last = map.MapData.Data[12999];
    QByteArray expected = "12999";
    for (int j = 0; j < kElementsPerTile; ++j) {
        last.TerrainElements[j] = values[j];
        expected += '\t' + QByteArray::number(values[j]);
    }
    for (int j = 0; j < kElementsPerTile; ++j) {
        // The same numbers with a minus sign, except the lowest value: its positive counterpart,
        // 2147483648, does not exist in 32 bits, and negating it would overflow.
        last.Elevations[j] = j == 15 ? values[15] : -values[j];
        expected += '\t' + QByteArray::number(last.Elevations[j]);
    }
    const QByteArray bytes = DataFileBytes(map, {}, kVersion);
    // The line end in front pins the index to the start of a line, so that "12999" cannot match
    // the tail of a longer number, and the "#" behind shows that nothing follows the row.
    EXPECT_TRUE(bytes.contains("\r\n" + expected + "\r\n#\t")) << "the last row";
    // The last index with four digits, checked on its own because the index changes length with
    // the next row; its tile has the default terrain, 0.
    EXPECT_TRUE(bytes.contains("\r\n9999\t0\t")) << "the row of tile 9999";

    DataFileReadSettings readSettings;
    readSettings.mapInit.ignoreMapSizeLimits = true;
    const auto read = ReadDataFileAsNewMap(bytes, QStringLiteral("/maps/wide.txt"), readSettings);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    EXPECT_TRUE(read.value.map->MapData.Data[12999].HasSameValues(last));
    EXPECT_EQ(DataFileBytes(*read.value.map, {}, kVersion), bytes);
}

// The section needs both a VE2 map and at least one bridge tile. With no bridge tile the text
// stops at the first "#" line, and the reader has to cope with either ending.
TEST(DataFileWriter, VorazoBridgeSectionOnlyForVE2MapsAndOnlyWithBridgeData)
{
    MapClass ve2;
    ASSERT_TRUE(ve2.MapInit(kMapTypeVE2, 3, 3, MapInitSettings {}));
    const QByteArray dataEnd = "#\t// made with Tolp's Q7V v1.2b3\r";
    EXPECT_TRUE(DataFileBytes(ve2, {}, kVersion).endsWith(Row(8, 16, 0) + "\t10\r" + dataEnd));

    // Made as 7 and then 3, but expected in the file as 3 and then 7: bridge rows come in
    // ascending order of their tiles. Row 3 also shows that a new bridge tile takes over its
    // tile's values, terrain 0 and elevation 10.
    ASSERT_TRUE(ve2.VorazoBridgeTileInit(7));
    ASSERT_TRUE(ve2.VorazoBridgeTileInit(3));
    ve2.MapBridgeData.Find(7)->Elevations[0] = 77;
    EXPECT_TRUE(DataFileBytes(ve2, {}, kVersion)
                    .endsWith(dataEnd + Row(3, 16, 0) + "\t10\r" + Row(7, 16, 0) + "\t77\r"
                        + "#\t// end of Vorazo bridge datas\r"));

    // The bridge tile exists in this map but has no place in the later layout, so saving drops it
    // without a failure.
    MapClass later;
    ASSERT_TRUE(later.MapInit(kMapTypeVH3, 3, 3, MapInitSettings {}));
    ASSERT_TRUE(later.VorazoBridgeTileInit(4));
    EXPECT_TRUE(DataFileBytes(later, {}, kVersion).endsWith("#\t// made with Tolp's Q7V v1.2b3\r\n"));
}

// Some failures carry a message and some do not, so a caller has to look at `ok` and must not take
// an empty message for success.
TEST(DataFileWriter, FailuresAreReported)
{
    QTemporaryDir dir;
    MapClass map = MakeMap(kMapTypeVH3, 2, 2);
    const FileResult missingFolder = SaveDataFile(dir.filePath(QStringLiteral("no/map.txt")), map, {}, kVersion);
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_EQ(missingFolder.message,
        QStringLiteral("Save DATA-file: DATA/TXT-file could not be created: map.txt  -  last error code=100 "
                       "Destination does not exist."));

    // An empty path fails silently, as does a map without tiles, which is what a MapClass is
    // before MapInit. For the latter no empty file may be left behind either.
    const FileResult noPath = SaveDataFile(QString(), map, {}, kVersion);
    EXPECT_FALSE(noPath.ok);
    EXPECT_TRUE(noPath.message.isEmpty());
    const FileResult noTiles = SaveDataFile(dir.filePath(QStringLiteral("empty.txt")), MapClass(), {}, kVersion);
    EXPECT_FALSE(noTiles.ok);
    EXPECT_TRUE(noTiles.message.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty.txt"))));
}

// The saved file holds the bytes of DataFileBytes, also where the rows are made in many chunks: chunk
// edges fall on the first and last tile, the header and the end stay in place.
TEST(DataFileWriter, SavedFileHoldsTheTextOfEveryTypeScaleAndSize)
{
    // The sizes sit around the place where the rows are split: 64 x 32 is 2048 tiles and 683 x 3
    // is 2049, one more, so the last chunk holds a single tile.
    struct Case {
        const char* what;
        int type;
        int scale;
        int width, height;
    };
    const Case cases[] = {
        { "VE2, one tile", kMapTypeVE2, 5, 1, 1 },
        { "VE2, many chunks", kMapTypeVE2, 5, 240, 150 },
        { "scale 5, one tile", kMapTypeVH3, 5, 1, 1 },
        { "scale 5, one whole chunk", kMapTypeVH3, 5, 64, 32 },
        { "scale 5, a chunk and one tile", kMapTypeVH3, 5, 683, 3 },
        { "scale 5, many chunks", kMapTypeVH3, 5, 300, 200 },
        { "type 6 at scale 5, many chunks", kMapTypeVHMT, 5, 123, 321 },
        { "scale 8, one tile", kMapTypeGnab, 8, 1, 1 },
        { "scale 8, many chunks", kMapTypeGnab, 8, 200, 300 },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapClass map = MakeMap(c.type, c.width, c.height, c.scale);
        map.MapName = "Chunked";
        if (c.type == kMapTypeVE2) {
            // For the map of one tile all three numbers are 0, so VorazoBridgeTileInit must also
            // return true for a bridge tile that already exists.
            for (int t : { 0, c.width * c.height - 1, c.width * c.height / 2 }) {
                ASSERT_TRUE(map.VorazoBridgeTileInit(t));
                map.MapBridgeData.Find(t)->Elevations[0] = 70000 + t;
            }
        }
        const MetaCommentList comments = Comments({ { "Author", "chunks" } });
        ASSERT_TRUE(SaveDataFile(path, map, comments, kVersion).ok);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A plain comparison in EXPECT_TRUE, so that a failure does not print files of several
        // megabytes.
        EXPECT_TRUE(file.readAll() == DataFileBytes(map, comments, kVersion));
    }
}

// A disk that fills up in the middle of a file of many chunks: the failure is reported, the old file
// stays as it was and no temporary file is left behind.
TEST(DataFileWriter, DiskFullInTheMiddleKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray oldBytes = "the old file\r\n";
    const QString path = FileIn(dir, "map.txt", oldBytes);
    // 60000 rows of 33 fields take at least 67 bytes each with their line end, over four million
    // bytes, so a limit of 1048576 bytes is reached well inside the rows.
    const MapClass map = MakeMap(kMapTypeVH3, 300, 200);

    rlimit saved {};
    // The limit holds for the whole process, not for this test alone, so the old one is kept to be
    // put back.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a file grows past the limit. Ignored, it lets
    // the write return an error instead, which is what a full disk looks like to the writer.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, since a process without
    // special rights could not raise it again.
    limited.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult result = SaveDataFile(path, map, {}, kVersion);
    // Limit and signal handler are put back before anything is checked: a failing ASSERT leaves
    // the test at once, and the tests after it would then run under the lowered limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
        QStringLiteral("Save DATA-file: DATA/TXT-file could not be created: map.txt  -  last error code=103 "
                       "Out of memory / Disk full."));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), oldBytes);
    // Lists every plain file of the folder, so a half-written temporary file beside the old one
    // would fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("map.txt") });
}

// Each bad file is read twice, as a new map and as an import into an open one. The new map must
// not exist afterwards and the open map must be unchanged, and both ways give the same message
// with the one exception handled below.
TEST(DataFileReader, FailureMessages)
{
    QTemporaryDir dir;
    const QByteArray valid = LaterFile(2, 2);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;
    };
    // The cases follow the order in which the reader can give up: no usable first line, a size
    // that is zero, negative or absent, no rows after the "&" line, and last a size no map can be
    // made for. 600 x 401 is 240600 tiles; a size missing from the header counts as 0.
    const Case cases[] = {
        { "empty file", "", "Load/import a data file: please select a valid file for input." },
        { "no line end", "10 and nothing else", "Load/import a data file: please select a valid file for input." },
        { "line end only at the very end", "10\r\n", "Load/import a data file: please select a valid file for input." },
        { "wrong first line", "4\r\n2\r\n", "Load/import a data file: please select a valid file for input." },
        { "binary noise", QByteArray("\x00\xff\r\n\x01\x02", 6),
            "Load/import a data file: please select a valid file for input." },
        { "cut before the & line", valid.left(valid.indexOf("&")),
            "Load/import a data file: unexpected end of input file cut.txt" },
        { "& is the last line", valid.left(valid.indexOf("&") + 3),
            "Load/import a data file: unexpected end of input file cut.txt" },
        { "zero width", "41\r0 X Max\r5 Y Max\r&\r0\r",
            "Load/import a data file: invalid map size 0x5 in input file cut.txt" },
        { "negative height", "10\r\nname\r\n5\r\n-3\r\n",
            "Load/import a data file: invalid map size 5x-3 in input file cut.txt" },
        { "header cut after the name", "10\r\nname\r\n",
            "Load/import a data file: invalid map size 0x0 in input file cut.txt" },
        { "over the tile limit", "41\r600\r401\r&\r0\r",
            "Load/import a data file: unable to create new map data in RAM." },
        // 65536 x 65537 overflows 32 bits into 65536, well under the limit
        { "over 32 bits", "41\r65536\r65537\r&\r0\r",
            "Load/import a data file: unable to create new map data in RAM." },
    };
    for (const Case& c : cases) {
        // Every case uses the same file name, which the expected messages contain; the file of the
        // case before is overwritten.
        const QString path = FileIn(dir, "cut.txt", c.bytes);
        ScriptedDialogs dialogs;
        const auto read = ReadDataFileAsNewMap(path, DataFileReadSettings {});
        EXPECT_FALSE(read.ok) << c.what;
        EXPECT_FALSE(read.value.map) << c.what;
        EXPECT_EQ(read.message, QString::fromLatin1(c.message)) << c.what;
        // Has to stand before the import: importing one of these files can ask a question, and the
        // same dialogs object would record it.
        EXPECT_TRUE(dialogs.questions.empty());

        MapClass open = MakeMap(kMapTypeVH3, 2, 2);
        const MapClass before = open;
        const auto import = ImportDataFile(path, open, {});
        EXPECT_FALSE(import.ok) << c.what;
        // These files are VE2 files while the open map is not, so the import gets as far as the
        // question about the type. The dialogs say no unless told otherwise, and a declined import
        // has no message.
        if (QByteArray(c.message).contains("RAM"))
            EXPECT_TRUE(import.message.isEmpty()) << "an import makes no map, so the size is no failure";
        else
            EXPECT_EQ(import.message, QString::fromLatin1(c.message)) << c.what;
        // MapClass is compared through the text it would be saved as, which covers header fields,
        // terrain and elevations in one go.
        EXPECT_EQ(DataFileBytes(open, {}, kVersion), DataFileBytes(before, {}, kVersion)) << c.what;
    }
}

// An empty path gives no message at all; a missing file, a folder and a file without read
// permission share one message that ends in the bare file name.
TEST(DataFileReader, FilesThatCannotBeRead)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        QString message;
    };
    std::vector<Case> cases = {
        { QString(), QString() },
        { dir.filePath(QStringLiteral("missing.txt")),
            QStringLiteral("Load/import a data file: file not found or access denied missing.txt") },
        { dir.path(),
            QStringLiteral("Load/import a data file: file not found or access denied ")
                + QFileInfo(dir.path()).fileName() },
    };
    // It opens, but no byte of it can be read, whatever the rights.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        cases.push_back({ QStringLiteral("/proc/self/mem"),
            QStringLiteral("Load/import a data file: file not found or access denied mem") });
    // Tries one path both ways, as a new map and as an import, and expects the same message from
    // both and an untouched open map.
    const auto refused = [](const Case& c) {
        const auto read = ReadDataFileAsNewMap(c.path, DataFileReadSettings {});
        EXPECT_FALSE(read.ok) << c.path.toStdString();
        EXPECT_FALSE(read.value.map);
        EXPECT_EQ(read.message, c.message);
        MapClass open = MakeMap(kMapTypeVH3, 1, 1);
        const MapClass before = open;
        EXPECT_EQ(ImportDataFile(c.path, open, {}).message, c.message);
        EXPECT_EQ(DataFileBytes(open, {}, kVersion), DataFileBytes(before, {}, kVersion));
    };
    for (const Case& c : cases)
        refused(c);
    // a file its owner may not read, which the administrator reads all the same
    if (const std::string why = NoOrdinaryRightsFor(dir.path()); !why.empty())
        GTEST_SKIP() << why;
    const Case locked { FileIn(dir, "locked.txt", LaterFile(1, 1)),
        QStringLiteral("Load/import a data file: file not found or access denied locked.txt") };
    // The order matters: the file is written first, then the folder is handed to the ordinary
    // user, and only then does the file lose all its permission bits, so that not even its owner
    // may read it.
    GiveToOrdinaryUser(dir.path());
    QFile::setPermissions(locked.path, QFileDevice::Permissions());
    RunWithOrdinaryRights([&] {
        // Makes sure the file really cannot be opened with these rights; without that, the check
        // after it would prove nothing. Inside the lambda a failing ASSERT leaves only the lambda.
        ASSERT_FALSE(QFile(locked.path).open(QIODevice::ReadOnly));
        refused(locked);
    });
}

// The callback is the caller's chance to refuse the new map. It is asked once, after the header
// has proved valid and before any row is read, and its no gives the same message as a map that
// cannot be made.
TEST(DataFileReader, RefusedNewMapLeavesNothingBehind)
{
    ScriptedDialogs dialogs;
    int asked = 0;
    const auto refused = ReadDataFileAsNewMap(LaterFile(2, 2), QStringLiteral("/x/map.txt"), {}, [&] {
        ++asked;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.value.map);
    EXPECT_EQ(refused.message, QStringLiteral("Load/import a data file: unable to create new map data in RAM."));
    EXPECT_TRUE(dialogs.progressTexts.empty()) << "no row was read";

    // an invalid file never gets as far as the question
    const auto invalid = ReadDataFileAsNewMap(QByteArray("12\r\n"), QStringLiteral("/x/map.txt"), {}, [&] {
        ++asked;
        return true;
    });
    // Still 1 from the first read: the second callback would have said yes, but a first line of
    // "12" is turned down before it is asked.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(invalid.ok);
}

// The first line, the settings and the file name together decide what kind of map is made. "16"
// stands for scale 8 only when the newer features are allowed and is otherwise read as scale 5,
// and "100" passes as "10" because it starts with it.
TEST(DataFileReader, NewMapSettingsFromTheHeader)
{
    struct Case {
        const char* first;
        bool allow2012;
        int createType;
        int mapType;
        int scale;
        int depth;
    };
    for (auto c : { Case { "16\t// Version-ID: element size = 16x16pixels", true, 7, 3, 8, 24 },
             Case { "16", false, 3, 3, 5, 16 }, Case { "100", true, 3, 3, 5, 16 } }) {
        DataFileReadSettings settings;
        settings.allowNewFeatures2012 = c.allow2012;
        const auto read = ReadNew(LaterFile(6, 9, 4, 2, c.first), "dir/Some map.txt", settings);
        ASSERT_TRUE(read.ok) << c.first;
        const MapClass& map = *read.value.map;
        EXPECT_EQ(read.value.newCreateType, c.createType) << c.first;
        EXPECT_EQ(map.MapType, c.mapType);
        EXPECT_EQ(map.GetScale(), c.scale);
        EXPECT_EQ(map.GetMapColorDepth(), c.depth);
        // Eight times the scale in pixels for each tile: a map of 6 x 9 tiles is 384 x 576 at
        // scale 8 and 240 x 360 at scale 5.
        EXPECT_EQ(map.MapBGMWidth, 6 * 4 * 2 * c.scale);
        EXPECT_EQ(map.MapBGMHeight, 9 * 4 * 2 * c.scale);
        EXPECT_EQ(map.MapName, QByteArray("file name"));
        EXPECT_EQ(map.MapMudOrSnow, 4);
        EXPECT_EQ(map.MapNameColor, 2);
        EXPECT_EQ(map.MapDataFileName, QDir::temp().filePath(QStringLiteral("dir/Some map.txt")));
        EXPECT_EQ(read.value.newCreateName, QStringLiteral("Some map.txt"));
        // The title gives the size in units of three tiles, so 6 x 9 tiles appear as 2x3.
        EXPECT_EQ(read.value.windowTitle, QStringLiteral("Editing Some map.txt (2x3)"));
        EXPECT_EQ(read.value.newCreateVE2Slot, -1);
        // Tile 53 is the last of the 54, and its last elevation is 2000 + 848 + 15 = 2863, so this
        // checks the end of the last row.
        EXPECT_EQ(map.MapData.Data[53].TerrainElements[15], 1053);
        EXPECT_EQ(map.MapData.Data[53].Elevations[15], 2000 + 53 * 16 + 15);
    }

    struct SlotCase {
        const char* name;
        int slot;
    };
    // The slot is taken only from "Map" followed by a three-digit number that does not start with
    // 0, with nothing after it. Any other name gives -1, and the file is still read.
    for (auto [name, slot] : { SlotCase { "Map123", 123 }, { "Map999", 999 }, { "Map050", -1 }, { "Map.txt", -1 },
             { "12", -1 }, { "Map12a", -1 } }) {
        const auto read = ReadNew(VE2File(3, 3), name);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.value.newCreateVE2Slot, slot) << name;
        EXPECT_EQ(read.value.map->MapType, kMapTypeVE2);
        // A VE2 header has no line for a name, so the map's stays empty and is not filled from the
        // file name.
        EXPECT_EQ(read.value.map->MapName, QByteArray());
    }
}

TEST(DataFileReader, RowsOfANewMap)
{
    // rows in any order; a missing row keeps the defaults; short rows are filled with 0; rows that name
    // no tile of the map are skipped and leave tile 0 alone
    const QByteArray file = Join(
        { "41", "2 X Max", "2 Y Max", "Idx", "&", "3\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t-17",
            "0\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t9\t99", "1\t5\t6", "",
            "\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1", "abc\t1\t1", "-1\t1\t1", "4\t1\t1",
            "99999999999\t1\t1", "3.9\t12.7\t-3.5\t1e3\t 8 \tx", "#",
            "2\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t123", "9\t1", "#" },
        "\r");
    // Tile 3 is named by two rows, "3" and later "3.9". The later one replaces the whole tile: its
    // five fields are 12, -3, 1, 8 and 0, the rest become 0, and the elevation of -17 from the
    // first row is gone.
    const auto read = ReadNew(file);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    const MapClass& map = *read.value.map;
    const auto& tiles = map.MapData.Data;
    EXPECT_EQ(tiles[0].TerrainElements[0], 9);
    EXPECT_EQ(tiles[0].Elevations[0], 99);
    EXPECT_EQ(tiles[0].Elevations[1], 10) << "a VE2 row carries one elevation";
    EXPECT_EQ(tiles[1].TerrainElements[0], 5);
    EXPECT_EQ(tiles[1].TerrainElements[1], 6);
    EXPECT_EQ(tiles[1].TerrainElements[2], 0);
    EXPECT_EQ(tiles[1].Elevations[0], 0);
    EXPECT_EQ(tiles[2].TerrainElements[0], 0) << "untouched: default terrain";
    EXPECT_EQ(tiles[2].Elevations[0], 10);
    // "3.9" is tile 3: fractions are cut off, a leading blank is skipped, what follows a number is ignored
    EXPECT_EQ(tiles[3].TerrainElements[0], 12);
    EXPECT_EQ(tiles[3].TerrainElements[1], -3);
    EXPECT_EQ(tiles[3].TerrainElements[2], 1);
    EXPECT_EQ(tiles[3].TerrainElements[3], 8);
    EXPECT_EQ(tiles[3].TerrainElements[4], 0);
    EXPECT_EQ(tiles[3].Elevations[0], 0);

    // the bridge row of tile 2 starts as a copy of tile 2; the one of tile 9 lies outside the map
    ASSERT_EQ(map.MapBridgeData.TileCount(), 1);
    const ElevationTileClass* bridge = map.MapBridgeData.Find(2);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->TerrainElements[0], 1);
    EXPECT_EQ(bridge->Elevations[0], 123);
    // A bridge row carries one elevation; the others come from tile 2, which no row named before
    // the first "#", so they are the default 10.
    EXPECT_EQ(bridge->Elevations[1], 10);
    EXPECT_EQ(bridge->TileNumber, 2);
}

TEST(DataFileReader, RowsInAnyOrderGiveWhatABlankMapWithTheRowsWrittenOverGives)
{
    // The reader makes each tile as its row comes and blanks only the tiles no row names: compared with
    // a blank map the rows are written over, for rows in order, backwards, with gaps, repeats and strays.
    DataFileReadSettings settings;
    // Defaults other than the usual 0 and 10, to show that the blank tiles get the values of the
    // settings handed in.
    settings.mapInit.defaultTerrainElement = 7;
    settings.mapInit.defaultElevation = -3;
    struct Case {
        bool ve2;
        std::vector<int> rows;
        std::vector<int> bridges;
    };
    const int width = 4;
    const int height = 3;
    for (const Case& c : { Case { false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, {} },
             Case { false, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 }, {} },
             Case { false, { 5, 2, 2, 9, 12, -1, 0, 5 }, {} }, Case { false, {}, {} },
             Case { true, { 3, 1, 1, 7 }, { 0, 7, 11, 12 } }, Case { true, { 0, 1, 2 }, { 10 } } }) {
        // The later layout is given CR line ends here, so the reader must take the line end from
        // the file and not from the layout.
        QByteArray file = c.ve2 ? QByteArray("41\r") : QByteArray("10\rname\r");
        file += QByteArray::number(width) + " X Max\r" + QByteArray::number(height) + " Y Max\r";
        if (!c.ve2)
            file += "1\r2\r";
        file += "Idx\r&\r";
        // The expectation starts as a blank map and has the rows written over it in file order,
        // the simple way whose outcome the reader must match.
        std::vector<ElevationTileClass> expected(width * height);
        for (int i = 0; i < width * height; ++i) {
            expected[i].TileNumber = i;
            expected[i].TerrainElements.fill(7);
            expected[i].Elevations.fill(-3);
        }
        // Values come from the row's place in the file, not from its tile, so that repeats can be
        // told apart: in { 5, 2, 2, 9, 12, -1, 0, 5 } tile 2 must end with terrain 200 to 215 and
        // tile 5 with 700 to 715.
        for (std::size_t n = 0; n < c.rows.size(); ++n) {
            const int tile = c.rows[n];
            QByteArray row = QByteArray::number(tile);
            for (int j = 0; j < 16; ++j)
                row += '\t' + QByteArray::number(int(n) * 100 + j);
            for (int j = 0; j < (c.ve2 ? 1 : 16); ++j)
                row += '\t' + QByteArray::number(int(n) * 10 - j);
            file += row + '\r';
            // The row is already in the file at this point. For tiles -1 and 12 only the
            // expectation skips it, so the reader has to ignore the row by itself.
            if (tile < 0 || tile >= width * height)
                continue;
            for (int j = 0; j < 16; ++j)
                expected[tile].TerrainElements[j] = int(n) * 100 + j;
            // A VE2 row sets the first elevation only, so the other fifteen must still be the
            // default -3 even in tiles that were read.
            for (int j = 0; j < (c.ve2 ? 1 : 16); ++j)
                expected[tile].Elevations[j] = int(n) * 10 - j;
        }
        file += "#\r";
        for (int tile : c.bridges)
            file += Row(tile, 17, 50 + tile) + '\r';
        if (c.ve2)
            file += "#\r";

        const auto read = ReadNew(file, "map.txt", settings);
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        const MapClass& map = *read.value.map;
        ASSERT_EQ(map.MapData.Size(), width * height);
        for (int i = 0; i < width * height; ++i) {
            EXPECT_TRUE(map.MapData.Data[i].HasSameValues(expected[i])) << "tile " << i;
            // Reading is not editing: no element of a freshly read map may be marked as newly
            // written.
            EXPECT_EQ(map.MapData.Data[i].NewlyWritten, (std::array<bool, 16> {}));
        }
        // A bridge tile starts as a copy of its tile, read or blank.
        for (int tile : c.bridges) {
            const ElevationTileClass* bridge = map.MapBridgeData.Find(tile);
            if (tile >= width * height) {
                EXPECT_EQ(bridge, nullptr);
                continue;
            }
            ASSERT_NE(bridge, nullptr) << "bridge " << tile;
            EXPECT_EQ(bridge->TerrainElements[3], 50 + tile);
            EXPECT_EQ(bridge->Elevations[0], 50 + tile);
            // The bridge row does not carry this elevation. It must be the tile's own, which shows
            // that the tile, read or blank, was complete before the bridge tile was copied from
            // it.
            EXPECT_EQ(bridge->Elevations[1], expected[tile].Elevations[1]);
        }
    }
}

// The first "#" line ends the tile rows in both layouts, and only a VE2 file goes on with bridge
// rows up to a second one. A closing line that is absent is no failure.
TEST(DataFileReader, WhereTheRowsEnd)
{
    // no "#" line at all: every row is stored
    QByteArray noEnd = LaterFile(2, 1);
    noEnd.chop(3);
    const auto read = ReadNew(noEnd);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.map->MapData.Data[1].TerrainElements[0], 1001);

    // the later layout stops at the first "#": no bridge rows, nothing after it
    QByteArray later = LaterFile(2, 1);
    // A row that would set tile 1 to 7 if it were read, placed after the "#" line; the tile must
    // keep its 1001.
    later += Row(1, 33, 7) + "\r\n";
    const auto laterRead = ReadNew(later);
    ASSERT_TRUE(laterRead.ok);
    EXPECT_EQ(laterRead.value.map->MapData.Data[1].TerrainElements[0], 1001);
    EXPECT_EQ(laterRead.value.map->MapBridgeData.TileCount(), 0);

    // a VE2 file whose bridge section has no closing line, and lines with LF line ends
    QByteArray ve2 = VE2File(2, 2, { 3 });
    ve2.chop(QByteArray("#\t// end of Vorazo bridge datas\r").size());
    // Done after the chop, which counts bytes of the CR text; a VE2 file must read the same with
    // LF line ends.
    ve2.replace('\r', '\n');
    const auto ve2Read = ReadNew(ve2);
    ASSERT_TRUE(ve2Read.ok);
    ASSERT_NE(ve2Read.value.map->MapBridgeData.Find(3), nullptr);
    EXPECT_EQ(ve2Read.value.map->MapBridgeData.Find(3)->Elevations[0], 5003);
}

// A file that ends before its "#" line and before its last tile is read as far as it goes, and says how
// far: the file's name and the tiles read of the tiles its header gives. A file whose rows are all there,
// or that ends with its "#" line, says nothing.
TEST(DataFileReader, AFileCutShortIsReadAndSaysHowFarItWent)
{
    const QByteArray whole = LaterFile(48, 36);
    // Keeps the line end of row 722 and nothing of row 723, so rows 0 to 722 are there: 723 of 48
    // x 36 = 1728 tiles.
    const QByteArray cut = whole.left(whole.indexOf("\r\n723\t") + 2);
    const QString told = QStringLiteral("Load/import a data file: unexpected end of input file map.txt: 723 of 1728 "
                                        "tiles read; ");

    const auto read = ReadNew(cut);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.message, told + QStringLiteral("the missing tiles have the default terrain and elevation."));
    const auto& tiles = read.value.map->MapData.Data;
    EXPECT_EQ(tiles[722].TerrainElements[0], 1722);
    EXPECT_EQ(tiles[723].TerrainElements[0], 0);
    EXPECT_EQ(tiles[1727].Elevations[15], 10);

    // an import keeps the tiles the file does not reach
    MapClass map = MakeMap(kMapTypeVH3, 48, 36);
    // 256 by MakeMap's formula, while the whole file would give 1723, so the check below can tell
    // a kept tile from a read one.
    const std::int32_t kept = map.MapData.Data[723].TerrainElements[0];
    const auto imported = ImportDataFile(cut, QStringLiteral("/maps/map.txt"), map, {});
    ASSERT_TRUE(imported.ok);
    EXPECT_EQ(imported.message, told + QStringLiteral("the map's tiles it does not reach keep their values."));
    EXPECT_EQ(map.MapData.Data[722].TerrainElements[0], 1722);
    EXPECT_EQ(map.MapData.Data[723].TerrainElements[0], kept);

    // cut in the middle of a row, with CR line ends: the row begun counts
    QByteArray ve2 = VE2File(4, 3);
    // Keeps "\r5\t3", the index of row 5 and the first digit of its first value. With rows 0 to 4
    // before it that makes six tiles read.
    ve2.truncate(ve2.indexOf("\r5\t") + 4);
    const auto ve2Read = ReadNew(ve2, "Map123");
    ASSERT_TRUE(ve2Read.ok);
    EXPECT_EQ(ve2Read.message,
        QStringLiteral("Load/import a data file: unexpected end of input file Map123: 6 of 12 tiles read; the missing "
                       "tiles have the default terrain and elevation."));

    QByteArray noEnd = whole;
    noEnd.chop(3);
    // One file with everything, one with all its rows but no "#" line, and one with missing rows
    // but a "#" line: either sign of a proper end is enough to keep the reader quiet.
    for (const QByteArray& bytes : { whole, noEnd, cut + "#\r\n" }) {
        const auto quiet = ReadNew(bytes);
        ASSERT_TRUE(quiet.ok);
        EXPECT_TRUE(quiet.message.isEmpty()) << quiet.message.toStdString();
    }
}

// The number of steps is the number of tiles, 12, but progress is shown only at tiles whose index
// is a multiple of the file's height: 0, 3, 6 and 9, so the last step is 9. The progress must be
// closed at the end.
TEST(DataFileReader, ProgressFollowsTheRows)
{
    ScriptedDialogs dialogs;
    const auto read = ReadNew(LaterFile(4, 3));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(dialogs.progressTexts.size(), 1u);
    EXPECT_EQ(dialogs.progressTexts[0], QStringLiteral("loading data file..."));
    EXPECT_EQ(dialogs.progressSteps, 12);
    EXPECT_EQ(dialogs.lastProgressStep, 9);
    EXPECT_FALSE(dialogs.progressOpen);
}

// An import asks before it mixes map types, and then again before it mixes sizes. Each no ends it
// with `declined` set and no message, so that a caller can tell a refusal from a failure.
TEST(DataFileImport, QuestionsWhenTypeOrSizeDiffer)
{
    const QByteArray sixteen = LaterFile(2, 2, 0, 0, "16");
    const QByteArray ten = LaterFile(2, 2);
    const QByteArray ve2 = VE2File(2, 2);
    const QString typeQuestion = QStringLiteral("To be imported map datas are of type %1. Map datas actually edited "
                                                "are of type %2. Do you want to import ? The file format of the "
                                                "actually edited map will not change !");
    struct Case {
        int mapType;
        QByteArray file;
        QString question;
    };
    // A file starting with "16" goes into a kMapTypeVH3 or a kMapTypeGnab map without a question.
    // The files and maps are all 2 x 2, so the question about the size cannot come up here.
    const Case cases[] = {
        { kMapTypeVH3, sixteen, {} },
        { kMapTypeGnab, sixteen, {} },
        { kMapTypeVH3, ten, {} },
        { kMapTypeVE2, ve2, {} },
        { kMapTypeGnab, ten,
            typeQuestion.arg(QStringLiteral("\"VH3/4/5 or newer\""), QStringLiteral("\"8pix/m MAPS\"")) },
        { kMapTypeVHMT, ten, typeQuestion.arg(QStringLiteral("\"VH3/4/5 or newer\""), QStringLiteral("\"VHMT\"")) },
        { kMapTypeVHMT, sixteen, typeQuestion.arg(QStringLiteral("\"8pix/m MAPS\""), QStringLiteral("\"VHMT\"")) },
        { kMapTypeVE2, ten, typeQuestion.arg(QStringLiteral("\"VH3/4/5 or newer\""), QStringLiteral("\"VE2\"")) },
        { kMapTypeVH3, ve2, typeQuestion.arg(QStringLiteral("\"VE2\""), QStringLiteral("\"VH3/4/5 or newer\"")) },
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        MapClass map = MakeMap(c.mapType, 2, 2);
        const MapClass before = map;
        const auto result = ImportDataFile(c.file, QStringLiteral("/x/f.txt"), map, {});
        if (c.question.isEmpty()) {
            EXPECT_TRUE(dialogs.questions.empty()) << c.mapType;
            EXPECT_TRUE(result.ok);
        }
        else {
            ASSERT_EQ(dialogs.questions.size(), 1u) << c.mapType;
            EXPECT_EQ(dialogs.questions[0], c.question);
            // declined: no message, nothing changed, and the caller is told to do nothing more
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.value.declined);
            EXPECT_TRUE(result.message.isEmpty());
            EXPECT_EQ(DataFileBytes(map, {}, kVersion), DataFileBytes(before, {}, kVersion));
        }
    }

    // the size question follows a yes to the type question; no to it declines too
    ScriptedDialogs dialogs;
    // The answers are used up in order: yes to the type, no to the size.
    dialogs.answers = { true, false };
    MapClass map = MakeMap(kMapTypeGnab, 60, 120);
    const auto result = ImportDataFile(LaterFile(2, 3), QStringLiteral("/x/f.txt"), map, {});
    ASSERT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(dialogs.questions[1],
        QStringLiteral("To be imported map datas are of size 2x3. Map datas actually edited are of size 60x120. "
                       "Do you want to import a fitting subset (upper left edge) ? The size of the actually edited "
                       "map will not change !"));
    EXPECT_TRUE(result.value.declined);
}

// Tile numbers depend on the map's width, so a file of another width must be placed by column and
// row: file tile 75, column 5 of row 7 in a width of 10, becomes tile 47 in a width of 6.
TEST(DataFileImport, TilesKeepTheirColumnAndRow)
{
    // a 10 x 8 file into a 6 x 12 map: file columns 0..5 of rows 0..7 land; the rest is skipped
    ScriptedDialogs dialogs;
    dialogs.defaultAnswer = true;
    MapClass map = MakeMap(kMapTypeVH3, 6, 12);
    const MapClass before = map;
    const auto result = ImportDataFile(LaterFile(10, 8), QStringLiteral("/x/f.txt"), map, {});
    ASSERT_TRUE(result.ok);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 6; ++column) {
            const ElevationTileClass& tile = map.MapData.Data[column + row * 6];
            if (row < 8) {
                const int fileTile = column + row * 10;
                EXPECT_EQ(tile.TerrainElements[0], 1000 + fileTile);
                EXPECT_EQ(tile.Elevations[7], 2000 + fileTile * 16 + 7);
            }
            else {
                EXPECT_TRUE(tile.HasSameValues(before.MapData.Data[column + row * 6]));
            }
            // The file's number for this tile would be wrong in a map of another width, so the
            // tile must keep its own.
            EXPECT_EQ(tile.TileNumber, column + row * 6) << "an import never sets the tile number";
        }
    }
    // File tile 64 is column 4 of row 6 and lands on map tile 40, a multiple of the height 8. The
    // last row that lands fills map tiles 42 to 47, which contain no multiple of 8, so no later
    // step is shown.
    EXPECT_EQ(dialogs.lastProgressStep, 40) << "the placed tile (file tile 64), divisible by the file height";

    // as wide as the map but taller (6 x 14 into 6 x 12) and shorter (6 x 3): each tile keeps its number,
    // and the rows below the map's last are skipped
    for (int fileHeight : { 14, 3 }) {
        MapClass same = MakeMap(kMapTypeVH3, 6, 12);
        const MapClass unchanged = same;
        ASSERT_TRUE(ImportDataFile(LaterFile(6, fileHeight), QStringLiteral("/x/f.txt"), same, {}).ok);
        for (int tile = 0; tile < 72; ++tile) {
            const ElevationTileClass& t = same.MapData.Data[tile];
            // For the taller file this is true for all 72 tiles; for the shorter one only for the
            // first 18, and the rest must be as they were.
            if (tile < 6 * fileHeight)
                EXPECT_EQ(t.TerrainElements[0], 1000 + tile) << fileHeight;
            else
                EXPECT_TRUE(t.HasSameValues(unchanged.MapData.Data[tile])) << fileHeight;
        }
    }
}

// The two flags select terrain and elevation separately. The header's weather and terrain type go
// with the terrain, so an import of elevations alone leaves them as they were.
TEST(DataFileImport, ReadFlagsChooseWhatIsCopied)
{
    struct Case {
        const char* what;
        DataFileImportFlags flags;
        bool terrain;
        bool elevation;
    };
    const Case cases[] = {
        { "both", { true, true }, true, true },
        { "terrain only", { true, false }, true, false },
        { "elevation only", { false, true }, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        dialogs.defaultAnswer = true;

        // a later-layout file into a VE2 map writes all sixteen elevations
        MapClass ve2 = MakeMap(kMapTypeVE2, 2, 2);
        // A value the file does not have for weather (3) or terrain type (1), so that a field left
        // alone can be told from one that was written.
        ve2.MapMudOrSnow = 9;
        ve2.MapNameColor = 9;
        const MapClass ve2Before = ve2;
        ASSERT_TRUE(ImportDataFile(LaterFile(2, 2, 3, 1), QStringLiteral("/x/f.txt"), ve2, c.flags).ok);
        const ElevationTileClass& tile = ve2.MapData.Data[3];
        const ElevationTileClass& old = ve2Before.MapData.Data[3];
        EXPECT_EQ(tile.TerrainElements[9], c.terrain ? 1003 : old.TerrainElements[9]);
        // Tile 3 of the file has elevations 2000 + 3 * 16 = 2048 up to 2063. The last one is
        // checked too, because a VE2 map's own files would carry only the first.
        EXPECT_EQ(tile.Elevations[0], c.elevation ? 2048 : old.Elevations[0]);
        EXPECT_EQ(tile.Elevations[15], c.elevation ? 2063 : old.Elevations[15]);
        EXPECT_EQ(ve2.MapMudOrSnow, c.terrain ? 3 : 9);
        EXPECT_EQ(ve2.MapNameColor, c.terrain ? 1 : 9);

        // a VE2 file into a later map: element 0's elevation only, weather 0, and its bridge rows too
        MapClass later = MakeMap(kMapTypeVH3, 2, 2);
        later.MapMudOrSnow = 4;
        ASSERT_TRUE(later.VorazoBridgeTileInit(1));
        // Negative numbers that neither the file nor the map's tile has, so each result below can
        // have only one source: the row, the old bridge tile or the map's tile.
        later.MapBridgeData.Find(1)->TerrainElements[0] = -50;
        later.MapBridgeData.Find(1)->Elevations[0] = -60;
        const MapClass laterBefore = later;
        ASSERT_TRUE(ImportDataFile(VE2File(2, 2, { 1, 2 }), QStringLiteral("/x/f.txt"), later, c.flags).ok);
        EXPECT_EQ(later.MapData.Data[2].TerrainElements[0],
            c.terrain ? 3002 : laterBefore.MapData.Data[2].TerrainElements[0]);
        EXPECT_EQ(later.MapData.Data[2].Elevations[0], c.elevation ? 4002 : laterBefore.MapData.Data[2].Elevations[0]);
        EXPECT_EQ(later.MapData.Data[2].Elevations[1], laterBefore.MapData.Data[2].Elevations[1]);
        // A VE2 header has no weather line; an import that takes the terrain sets the field to 0
        // and does not leave the old value.
        EXPECT_EQ(later.MapMudOrSnow, c.terrain ? 0 : 4);
        // an existing bridge tile keeps what the row does not carry
        const ElevationTileClass* kept = later.MapBridgeData.Find(1);
        EXPECT_EQ(kept->TerrainElements[0], c.terrain ? 5001 : -50);
        EXPECT_EQ(kept->Elevations[0], c.elevation ? 5001 : -60);
        // a new bridge tile starts as a copy of the map's tile
        const ElevationTileClass* made = later.MapBridgeData.Find(2);
        ASSERT_NE(made, nullptr);
        // Without the terrain flag the row's 5002 is ignored, but the bridge tile is still made,
        // with the terrain of the map's tile.
        EXPECT_EQ(made->TerrainElements[5], c.terrain ? 5002 : later.MapData.Data[2].TerrainElements[5]);
        EXPECT_EQ(made->Elevations[3], later.MapData.Data[2].Elevations[3]);
    }
}

// The map has no place for meta comments, so both ways of reading hand them back in the result,
// and a caller that wants them in the next saved file has to pass them on.
TEST(DataFileImport, MetaCommentsComeBackForTheCallerToKeep)
{
    ScriptedDialogs dialogs;
    QByteArray file = LaterFile(1, 1);
    // The line end in the searched text ties the change to the end of the column names, where the
    // tags belong.
    file.replace("\tElev\r\n", "\tElev\t<KEY>who</KEY>\t<STRING>me</STRING>\r\n");
    MapClass map = MakeMap(kMapTypeVH3, 1, 1);
    const auto result = ImportDataFile(file, QStringLiteral("/x/f.txt"), map, {});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.metaComments, Comments({ { "who", "me" } }));

    const auto read = ReadNew(file);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.metaComments, Comments({ { "who", "me" } }));
}

TEST(DataFileReader, StrayLineEndBytesInsideARowAreDropped)
{
    // The file's own line end cuts the rows; a lone CR in a CR LF file, or an LF in a CR file, is
    // dropped from the row as the line reader drops it.
    const auto crlf = ReadNew("10\r\n\r\n4\r\n4\r\n0\r\n0\r\n&\r\n1\r2\t7\r\n\r\r\n5\t6\r\r\n#\r\n");
    ASSERT_TRUE(crlf.ok);
    // The row "1\r2\t7" loses its CR and becomes "12\t7", so it sets tile 12. Had the CR cut the
    // row, tile 1 or 2 would have been set instead.
    EXPECT_EQ(crlf.value.map->MapData.Data[12].TerrainElements[0], 7);
    EXPECT_EQ(crlf.value.map->MapData.Data[5].TerrainElements[0], 6);
    EXPECT_EQ(crlf.value.map->MapData.Data[1].TerrainElements[0], 0);

    const auto cr = ReadNew("41\r4\r4\r&\r3\n\t8\r\n\r#\r");
    ASSERT_TRUE(cr.ok);
    // The row is "3\n\t8", which becomes "3\t8" once the LF is dropped. The row after it is a lone
    // LF, so it is empty and is skipped.
    EXPECT_EQ(cr.value.map->MapData.Data[3].TerrainElements[0], 8);

    // What a row holds beyond its layout's fields is not read, whatever it is; the next line is the next row.
    const auto longer
        = ReadNew("41\r4\r4\r&\r2\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\tx\n\t \r"
                  "3\t9\r7\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t-5\t6\r#\r");
    ASSERT_TRUE(longer.ok);
    EXPECT_EQ(longer.value.map->MapData.Data[2].TerrainElements[15], 16);
    // Row 2 goes on with 18 and more text after its seventeen values. The elevation is still the
    // 17, and the rows for tiles 3 and 7 after it start where they should.
    EXPECT_EQ(longer.value.map->MapData.Data[2].Elevations[0], 17);
    EXPECT_EQ(longer.value.map->MapData.Data[3].TerrainElements[0], 9);
    EXPECT_EQ(longer.value.map->MapData.Data[7].Elevations[0], -5);

    // A row that is "#" once its stray bytes are dropped ends the rows.
    const auto lf = ReadNew("10\n\n4\n4\n0\n0\n&\n1\t2\n\r#\n5\t6\n");
    ASSERT_TRUE(lf.ok);
    EXPECT_EQ(lf.value.map->MapData.Data[1].TerrainElements[0], 2);
    // The line "\r#" counts as "#", so the row for tile 5 after it is not read and the tile keeps
    // the default terrain.
    EXPECT_EQ(lf.value.map->MapData.Data[5].TerrainElements[0], 0);
}

// Reads each file once as one piece and then with every piece size from one byte to its whole
// length, and expects the same outcome each time. The files include broken ones, because failure
// messages must not depend on the cutting either.
TEST(DataFileReader, FilesReadInPiecesReadAsWholeFilesRead)
{
    // Every piece size cuts the rows at other places, so that a row, a CRLF pair or the header runs over
    // a piece's end at every offset: the map, the message and the progress stay those of the file read
    // as one piece.
    QByteArray lf = LaterFile(2, 2);
    lf.replace("\r\n", "\n");
    QByteArray odd = LaterFile(2, 3);
    odd.replace("\r\n0\t", "\r\n0\t\r7\t");
    odd.replace("\r\n1\t", "\r\n 1\t");
    // Cuts row 2 short after one field and puts a 3 before what was left of it, so the rest reads
    // as a row for tile 31002, which the map does not have.
    odd.replace("\r\n2\t", "\r\n2\t5\r\n3");
    // Adds a row for tile 4 with more fields than the layout has, in front of the real one: the
    // surplus must be skipped even where a piece ends inside it, and the later row must win.
    odd.replace("\r\n4\t",
        "\r\n4\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20"
        "\t21\t22\t23\t24\t25\t26\t27\t28\t29\t30\t31\t32\t33\t34\t35\r\n4\t");
    QByteArray noLastLineEnd = LaterFile(2, 2);
    // Five bytes are the line end of the last row and the whole "#" line, so the file stops right
    // after a digit.
    noLastLineEnd.chop(5);
    const QByteArray cases[] = { VE2File(3, 2, { 1, 4, 9 }), VE2File(2, 2).replace("\r&\r", "\r&\r\n"), lf, odd,
        noLastLineEnd, LaterFile(2, 2).left(LaterFile(2, 2).size() / 2), LaterFile(2, 2).replace("#\r\n", "\r\n"),
        QByteArray("10\r\nname\r\n"), QByteArray("41\r2\r\n") };
    for (const QByteArray& file : cases) {
        const bool ve2 = file.startsWith("41");
        // Gathers all that a read can show into one byte string, so that two runs are compared
        // with a single ASSERT_EQ: message, progress, map and meta comments, then the outcome of
        // an import. The progress is taken before the import, which would change it, and a new
        // dialogs object for each run keeps the counts apart.
        const auto readInPieces = [&](qsizetype pieceSize) {
            ScriptedDialogs dialogs;
            const auto read = ReadDataFileAsNewMap(file, QStringLiteral("/x/map.txt"), {}, {}, pieceSize);
            QByteArray result = read.message.toUtf8() + '|' + QByteArray::number(dialogs.progressSteps) + '|'
                + QByteArray::number(dialogs.lastProgressStep) + '|';
            if (read.value.map)
                result += DataFileBytes(*read.value.map, read.value.metaComments, kVersion);
            // Of the file's own kind, so that the import is not stopped by the question about the
            // type.
            MapClass open = MakeMap(ve2 ? kMapTypeVE2 : kMapTypeVH3, 2, 2);
            const auto import = ImportDataFile(file, QStringLiteral("/x/map.txt"), open, {}, pieceSize);
            result += '|' + import.message.toUtf8() + '|' + QByteArray::number(import.ok) + '|'
                + DataFileBytes(open, import.value.metaComments, kVersion);
            for (const auto& [tile, bridge] : open.MapBridgeData.Entries())
                result += '|' + QByteArray::number(tile) + ':' + QByteArray::number(bridge.TerrainElements[0]);
            return result;
        };
        // A piece size of 0 reads the file as one piece and gives the outcome the others are
        // measured against.
        const QByteArray whole = readInPieces(0);
        for (qsizetype pieceSize = 1; pieceSize <= file.size(); ++pieceSize)
            ASSERT_EQ(readInPieces(pieceSize), whole) << "piece size " << pieceSize << " of\n" << file.toStdString();
    }

    // a file larger than the pieces the reader takes from a file
    QTemporaryDir dir;
    const QByteArray large = LaterFile(100, 40);
    // Guards the premise: the file must stay larger than what the reader takes at a time from a
    // file, or the reads by path would no longer cross a piece's end.
    ASSERT_GT(large.size(), 600 * 1024);
    const auto fromFile = ReadDataFileAsNewMap(FileIn(dir, "large.txt", large), {});
    const auto fromMemory = ReadNew(large);
    ASSERT_TRUE(fromFile.ok);
    EXPECT_EQ(DataFileBytes(*fromFile.value.map, {}, kVersion), DataFileBytes(*fromMemory.value.map, {}, kVersion));
    MapClass open = MakeMap(kMapTypeVH3, 100, 40);
    MapClass openInMemory = open;
    ASSERT_TRUE(ImportDataFile(dir.filePath(QStringLiteral("large.txt")), open, {}).ok);
    ASSERT_TRUE(ImportDataFile(large, QStringLiteral("large.txt"), openInMemory, {}).ok);
    // The two imports take the same bytes by different ways, from disk and from memory, into equal
    // maps, so their texts must be equal too.
    EXPECT_EQ(DataFileBytes(open, {}, kVersion), DataFileBytes(openInMemory, {}, kVersion));
    // The last value of the last row, 2000 + 63984 + 15 = 65999. Comparing the two maps alone
    // would not notice if both ways stopped early at the same row.
    EXPECT_EQ(open.MapData.Data[3999].Elevations[15], 2000 + 3999 * 16 + 15);
}
