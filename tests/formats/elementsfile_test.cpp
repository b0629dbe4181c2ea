/*
 * Tests reading, loading and writing of terrain elements files on real files in a temporary
 * folder. A file's first word picks a layout from a chain, the header runs to a line beginning
 * with "&", and the entries run to a line beginning with "#". The reader turns the entry lines
 * into a table and can keep their raw text; the writer takes header, trailer and line ends from
 * the old file and puts the table's entries between them. The tests therefore mostly write bytes,
 * read or save them, and compare whole files, tables or messages, including what must stay
 * untouched after a failure.
 */
#include <gtest/gtest.h>

#include "formats/elementsfile.h"
#include "model/terrainelementattributes.h"
#include "support/ordinaryuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace {

const QString kEmptyMessage
    = QStringLiteral("LoadTerrainElements: empty file detected. No file loaded. Hint: Q7V uses terrain file formats "
                     "of it's own (ASCII), do not use the game's file 'elements.txt' (except for VE2 and VH3).");
const QString kNoHeaderMessage = QStringLiteral(
    "LoadTerrainElements: no valid file header of a Q7V-compatible terrain elements file detected. No file loaded. "
    "Hint: Q7V uses terrain file formats of it's own (ASCII), do not use the game's file 'elements.txt' (except for "
    "VE2 and VH3).");

// A file that cannot be opened gives the same empty result as an empty one, so a test that must
// tell them apart asks QFile::exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed on
// return, so the bytes are on hand for whoever opens it next.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The last line gets its line end too.
QByteArray Lines(std::initializer_list<const char*> lines, const char* lineEnd)
{
    QByteArray out;
    for (const char* line : lines)
        out.append(line).append(lineEnd);
    return out;
}

// A game-layout entry line of `count` columns: the known ones at the layout's columns, the rest
// numbered so that a lost or shifted column shows.
QByteArray GameLine(int count, const TerrainElemFileStructureClass& layout, const char* name, int classNumber,
    const char* category, const char* colour, const char* sprite)
{
    QList<QByteArray> fields;
    for (int column = 0; column < count; ++column)
        fields.append("x" + QByteArray::number(column));
    // The known values overwrite the fillers, so `count` has to be greater than the layout's
    // highest column. With 45 fields, VE2 has its sprite index in the last one, column 44.
    fields[layout.NameColumn] = name;
    fields[layout.ClassColumn] = QByteArray::number(classNumber);
    fields[layout.HeightColumn] = "3";
    fields[layout.LevelColumn] = "-2";
    fields[layout.CategoryColumn] = category;
    fields[layout.CouleurColumn] = colour;
    fields[layout.SpriteIdxColumn] = sprite;
    return fields.join('\t');
}

// The test framework builds a new fixture for each test, so a test may leave files behind or
// change the layouts without affecting another. The chain begins with VE2, goes on to VH3 and ends
// with the own layout.
class ElementsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TerrainElemFileStructureClass layouts = TerrainElemFileStructureClass::DefaultChain();

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    ElementsFileReadOptions Options(bool keepRawLines = true, bool addMinusOne = false) const
    {
        ElementsFileReadOptions options;
        // The options only point to the fixture's chain, so they may not outlive it; a change made
        // to `layouts` by a test shows in later reads.
        options.layouts = &layouts;
        options.keepRawLines = keepRawLines;
        options.settings.AddMinusOne = addMinusOne;
        return options;
    }

    // Leaves in.txt in the folder, where a test can read it again with other options.
    FileResultOf<TerrainElementListClass> ReadBytes(const QByteArray& bytes, bool addMinusOne = false)
    {
        const QString path = Path("in.txt");
        WriteAll(path, bytes);
        return ReadElementsFile(path, Options(true, addMinusOne));
    }
};

} // namespace

TEST_F(ElementsFile, RoundTripsByteForByteInEveryLayout)
{
    const TerrainElemFileStructureClass& ve2 = layouts;
    const TerrainElemFileStructureClass& vh3 = *layouts.successor;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The sprite fields show two values that are easily mixed up: an empty field is read as -1 and
    // written as empty again, while "0" is a real index and stays "0".
    const Case cases[] = {
        { "VE2 game, CR",
            "46\tVE2 elements\r"
            "Name\tClass\tHeight\r"
            "more header\r"
            "&\r"
                + GameLine(45, ve2, "Grass", 0, "Field", "00C000", "") + "\r"
                + GameLine(45, ve2, "Oak tree", 1, "Wood", "004000", "12")
                + "\r"
                // a column beyond the layout's last survives
                + GameLine(47, ve2, "AT mines", 2, "Mines", "FF00FF", "3") + "\r"
                + "#\r"
                  "trailing note\r" },
        { "VH3 game, LF",
            "14 VH3\n"
            "&\n"
                + GameLine(50, vh3, "Street", 5, "Road", "808080", "") + "\n"
                + GameLine(50, vh3, "Conifer", -4, "Wood", "00FF00", "0") + "\n"
                + "#end\n"
                  "\n"
                  "after an empty line\n" },
        { "own layout, CR LF",
            "Q7V\tVersion\r\n"
            "Name\tClass\tHeight\tLevel\tCategory\tColor\tSpriteIdx\r\n"
            "&\r\n"
            "Grass\t1\t0\t0\tField\t008000\t\r\n"
            "Hedge\t2\t-1\t-3\tBocage\tABCDEF\t7\textra\tcolumns\r\n"
            "\t0\t0\t0\t\tFFFFFF\t\r\n"
            "#\r\n" },
    };
    for (const Case& c : cases) {
        const QString old = Path("Elements.txt");
        WriteAll(old, c.bytes);
        const FileResultOf<TerrainElementListClass> read = ReadElementsFile(old, Options());
        ASSERT_TRUE(read.ok) << c.what;
        EXPECT_TRUE(read.message.isEmpty()) << c.what;
        EXPECT_GE(read.value.ListAllCount(), 2) << c.what;

        const QString copy = Path("Copy.txt");
        // The old file supplies the header and the lines from "#" on, which the table does not
        // hold. The raw lines kept by Options() supply the columns the layout does not know.
        ASSERT_TRUE(WriteElementsFile(read.value, old, copy, &layouts).ok) << c.what;
        EXPECT_EQ(ReadAll(copy), c.bytes) << c.what;
        // Saving in place (and Save As onto the old file itself) reads the old file before replacing it.
        ASSERT_TRUE(WriteElementsFile(read.value, old, old, &layouts).ok) << c.what;
        EXPECT_EQ(ReadAll(old), c.bytes) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << c.what << ": no temporary file stays";
    }
}

TEST_F(ElementsFile, ReaderFailures)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool ok;
        QString message;
        // Looked at only where `ok` is true, so the refused cases leave it out.
        int entries = 0;
    };
    // A missing "&" line is not a failure: the read succeeds with an empty table, and the message
    // serves as a warning.
    const QString noAmpersand = QStringLiteral(
        "LoadTerrainElements: no line beginning with '&' found, which ends the file header. The file was loaded, "
        "but it holds no terrain elements.");
    // The noise needs its length of 12 given, since it starts with a zero byte and would otherwise
    // end there and count as an empty file.
    const Case cases[] = {
        { "empty", "", false, kEmptyMessage },
        { "unknown first word", "elements\r\n&\r\nGrass\t1\r\n#\r\n", false, kNoHeaderMessage },
        { "first word is only a prefix", "Q7V2\tVersion\r\n&\r\n#\r\n", false, kNoHeaderMessage },
        { "first line empty", "\r\nQ7V\r\n&\r\n", false, kNoHeaderMessage },
        { "no & line", "Q7V\tVersion\r\nGrass\t1\r\n#\r\n", true, noAmpersand },
        { "no line end at all", "Q7V\tVersion", true, noAmpersand },
        { "no entries", "Q7V\tVersion\r\n&\r\n#\r\n", true, QString() },
        { "binary noise", QByteArray("\x00\x9f\xff\x01\r\n\x80&\r\n#\x00", 12), false, kNoHeaderMessage },
        // Cut inside an entry line: what was read is kept, as with any file without a "#" line.
        { "truncated", "Q7V\tVersion\r\n&\r\nGrass\t1\r\nHedge\t2\t0\t", true, QString(), 2 },
    };
    for (const Case& c : cases) {
        const FileResultOf<TerrainElementListClass> read = ReadBytes(c.bytes);
        EXPECT_EQ(read.ok, c.ok) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
        if (read.ok) {
            EXPECT_EQ(read.value.ListAllCount(), c.entries) << c.what;
        }
    }

    // Missing, a folder, a file that opens but cannot be read (even with every right), a locked file.
    std::vector<QString> unreadable = { QString(), Path("missing.txt"), dir.path() };
    // Opening this file works, but reading from its start fails because nothing is mapped at
    // address 0. It exists only on systems with such a /proc, hence the check.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        unreadable.push_back(QStringLiteral("/proc/self/mem"));
    // A file that cannot be read is refused without a message, whereas a file with unsuitable
    // contents is refused with one.
    const auto refused = [this](const QString& path) {
        const FileResultOf<TerrainElementListClass> read = ReadElementsFile(path, Options());
        EXPECT_FALSE(read.ok) << path.toStdString();
        EXPECT_TRUE(read.message.isEmpty()) << path.toStdString();
    };
    for (const QString& path : unreadable)
        refused(path);
    // a file its owner may not read, which the administrator reads all the same
    if (const std::string why = NoOrdinaryRightsFor(dir.path()); !why.empty())
        GTEST_SKIP() << why;
    const QString locked = Path("locked.txt");
    WriteAll(locked, "Q7V\r\n&\r\nGrass\t7\r\n#\r\n");
    GiveToOrdinaryUser(dir.path());
    // Only the right to write is left, so opening the file for reading fails for its owner as
    // well.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    RunWithOrdinaryRights([&] {
        // Makes sure that the lock really holds; otherwise the refusal checked next would prove
        // nothing about rights.
        ASSERT_FALSE(QFile(locked).open(QIODevice::ReadOnly));
        refused(locked);
    });
}

// Loads one good file, then a row of bad ones into the same table. A load may replace the entries
// only after the whole read has succeeded, or the user would lose the table in use.
TEST_F(ElementsFile, BadFileLeavesTheTableInUse)
{
    const QString good = Path("good.txt");
    WriteAll(good, "Q7V\r\n&\r\nGrass\t7\r\n#\r\n");
    TerrainElementListClass table;
    ASSERT_TRUE(LoadTerrainElements(table, good, Options()).ok);
    ASSERT_EQ(table.GetClassNumber(7), 0);

    for (const QByteArray& bad :
        { QByteArray(), QByteArray("garbage\r\n&\r\n"), QByteArray("\x00\x9f\xff\x01\r\n\x80&\r\n#\x00", 12) }) {
        const QString path = Path("bad.txt");
        WriteAll(path, bad);
        const FileResult result = LoadTerrainElements(table, path, Options());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_EQ(table.ListAllCount(), 1);
        EXPECT_EQ(table.At(0).Name, "Grass");
        // The lookup by class number is checked besides the entries, as it too has to survive the
        // failed load.
        EXPECT_EQ(table.GetClassNumber(7), 0);
    }
    // These fail before any contents are seen, a different way out of the loader than the bad
    // contents above.
    for (const QString& path : { Path("missing.txt"), dir.path() }) {
        EXPECT_FALSE(LoadTerrainElements(table, path, Options()).ok);
        EXPECT_EQ(table.ListAllCount(), 1);
        EXPECT_EQ(table.GetClassNumber(7), 0);
    }
}

TEST_F(ElementsFile, ReaderSections)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool addMinusOne;
        // `regular` leaves out the entry the reader adds for -1, while `all` includes it. A -1
        // entry that comes from the file itself counts as regular, which is why the last case
        // expects 1 and 1.
        int regular;
        int all;
    };
    const Case cases[] = {
        { "lower-case ID, blank after the word", "q7v some text\n&\nA\t1\n#\n", false, 1, 1 },
        { "empty line and a second & line are entries", "Q7V\n&\n\n&x\t4\n#\n", false, 2, 2 },
        { "blank last line without # is an entry", "Q7V\n&\nA\t1\n\n", false, 2, 2 },
        { "lines after # are ignored", "Q7V\n&\nA\t1\n#\nB\t2\n", false, 1, 1 },
        { "-1 entry added", "Q7V\tVersion\n&\n#\n", true, 0, 1 },
        { "file's own -1 keeps it out", "Q7V\n&\nnone\t-1\n#\n", true, 1, 1 },
    };
    for (const Case& c : cases) {
        const FileResultOf<TerrainElementListClass> read = ReadBytes(c.bytes, c.addMinusOne);
        ASSERT_TRUE(read.ok) << c.what;
        EXPECT_EQ(read.value.ListRegularCount(), c.regular) << c.what;
        EXPECT_EQ(read.value.ListAllCount(), c.all) << c.what;
    }

    // The file has no entries, so the added one stands at place 0 and can be checked field by
    // field.
    const FileResultOf<TerrainElementListClass> minusOne = ReadBytes("Q7V\n&\n#\n", true);
    const TerrainElementClass& notDefined = minusOne.value.At(0);
    EXPECT_EQ(notDefined.Name, "not defined");
    EXPECT_EQ(notDefined.ClassNumber, -1);
    EXPECT_EQ(notDefined.Category, "Negative value");
    EXPECT_EQ(notDefined.Couleur, TerrainElementSettings().ColorNegativ);
    EXPECT_EQ(minusOne.value.GetClassNumber(-1), 0);

    // A layout whose ID begins with "&": its first line closes the header at once.
    layouts.successor->successor->FileID = "&own";
    const FileResultOf<TerrainElementListClass> ampersand = ReadBytes("&own\nA\t1\n#\n");
    ASSERT_TRUE(ampersand.ok);
    // If the reader went on looking for another "&" line, "A" would be taken as header text and
    // the count would be 0.
    EXPECT_EQ(ampersand.value.ListAllCount(), 1);
}

// Class numbers equal places here, so 0 to 4999 are kept and 5000 is the first one dropped. A full
// table also leaves no room for the -1 entry, although it is asked for. GetClassNumber answers -1
// for a number it does not find.
TEST_F(ElementsFile, ReaderStopsAtFiveThousandEntries)
{
    QByteArray bytes = "Q7V\n&\n";
    for (int i = 0; i < 5001; ++i)
        bytes += "E\t" + QByteArray::number(i) + "\n";
    const FileResultOf<TerrainElementListClass> read = ReadBytes(bytes, true);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.ListRegularCount(), 5000);
    EXPECT_EQ(read.value.ListAllCount(), 5000);
    EXPECT_EQ(read.value.GetClassNumber(5000), -1);
    EXPECT_EQ(read.value.GetClassNumber(-1), -1);
}

TEST_F(ElementsFile, ReaderFields)
{
    const FileResultOf<TerrainElementListClass> read = ReadBytes(Lines(
        {
            "Q7V",
            "&",
            "Oak TREE\t3\t12\t-4\tWood\tff08a0\t7",
            "Street\t4\t1.9\tx\tRoad\t\t-5",
            "conifer\t5\t\t\tabc\t\t",
            "Crate of munitions\t6",
            "Grass\t8\t+3\t 9\tmine field\t12345\tzz",
        },
        "\r\n"));
    ASSERT_TRUE(read.ok);
    const TerrainElementListClass& t = read.value;
    ASSERT_EQ(t.ListAllCount(), 5);

    const TerrainElementClass& oak = t.At(0);
    EXPECT_EQ(oak.Name, "Oak TREE");
    EXPECT_EQ(oak.ClassNumber, 3);
    EXPECT_EQ(oak.Height, 12);
    EXPECT_EQ(oak.Level, -4);
    EXPECT_EQ(oak.Category, "Wood");
    EXPECT_EQ(oak.Couleur, qRgb(255, 8, 160));
    EXPECT_EQ(oak.TerrainSpriteIdx, 7);
    // Reading leaves Used unset, since use depends on a map and not on the file.
    EXPECT_TRUE(oak.IsTree && oak.Overwriteable);
    EXPECT_FALSE(oak.Used || oak.IsExplosive);
    EXPECT_EQ(oak.RawData, "Oak TREE\t3\t12\t-4\tWood\tff08a0\t7");

    // Numbers stop at the first character that does not fit: "1.9" gives 1 and "x" gives 0. A
    // negative sprite index such as -5 becomes -1, the value for no sprite.
    const TerrainElementClass& street = t.At(1);
    EXPECT_EQ(street.Height, 1);
    EXPECT_EQ(street.Level, 0);
    EXPECT_EQ(street.TerrainSpriteIdx, -1);
    EXPECT_FALSE(street.IsTree);

    // Missing colour: derived from the place and the category.
    const TerrainElementClass& conifer = t.At(2);
    // The category "abc" says nothing of trees, so the name alone makes this one.
    EXPECT_TRUE(conifer.IsTree);
    EXPECT_EQ(conifer.Couleur, DerivedElementColour(2, "abc", TerrainElementSettings().ColoringFaktor));
    EXPECT_EQ(conifer.TerrainSpriteIdx, -1);

    // Fields beyond the line's end read as empty.
    const TerrainElementClass& crate = t.At(3);
    // The line ends after the class number, so only the name can mark it as explosive; for "Grass"
    // below it is the category "mine field" that does.
    EXPECT_TRUE(crate.IsExplosive);
    EXPECT_EQ(crate.Category, "");
    EXPECT_EQ(crate.TerrainSpriteIdx, -1);

    const TerrainElementClass& grass = t.At(4);
    EXPECT_EQ(grass.Height, 3);
    EXPECT_EQ(grass.Level, 9);
    // The colour is read in pairs from the left: "12345" gives 12, 34 and a lone 5, which counts
    // as 05, and not 01, 23, 45.
    EXPECT_EQ(grass.Couleur, qRgb(0x12, 0x34, 0x05));
    // Text that is no number gives sprite 0, unlike an empty field, which gives -1.
    EXPECT_EQ(grass.TerrainSpriteIdx, 0);
    EXPECT_TRUE(grass.IsExplosive);

    // Raw lines only when asked for.
    const QString path = Path("in.txt");
    // Reads in.txt as ReadBytes left it at the top of this test.
    EXPECT_TRUE(ReadElementsFile(path, Options(false)).value.At(0).RawData.isEmpty());
}

// Ten entries come first so that "Ten" stands at place 10. The colour is written out as numbers,
// so a change in the derivation itself shows here, which a comparison with DerivedElementColour
// would miss.
TEST_F(ElementsFile, ReaderTakesTheDerivedColourOfItsPlace)
{
    const FileResultOf<TerrainElementListClass> read
        = ReadBytes("Q7V\n&\nA\t0\nA\t1\nA\t2\nA\t3\nA\t4\nA\t5\nA\t6\nA\t7\nA\t8\nA\t9\nTen\t10\t0\t0\tabc\n#\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.value.At(10).Couleur, qRgb(236, 20, 143));
}

TEST_F(ElementsFile, WritesANewFileInTheOwnLayout)
{
    TerrainElementClass grass;
    grass.Name = "Grass";
    grass.ClassNumber = 1;
    grass.Category = "Field";
    grass.Couleur = qRgb(0, 128, 0);
    grass.TerrainSpriteIdx = -1;
    // A copy, so category and colour are the same in both expected lines, and only the fields set
    // below differ.
    TerrainElementClass hedge = grass;
    hedge.Name = "Hedge";
    hedge.ClassNumber = -2;
    hedge.Height = -1;
    hedge.Level = -3;
    hedge.TerrainSpriteIdx = 12;
    TerrainElementListClass table;
    table.ReplaceEntries({ grass, hedge });

    const QString target = Path("NewTerrElem.txt");
    // No old file and an old file that is missing give the same result: the header of the own
    // layout and CR LF line ends.
    for (const QString& oldPath : { QString(), Path("gone.txt") }) {
        ASSERT_TRUE(WriteElementsFile(table, oldPath, target, &layouts).ok);
        EXPECT_EQ(ReadAll(target),
            "Q7V\tVersion\r\n"
            "Name\tClass\tHeight\tLevel\tCategory\tColor\tSpriteIdx\r\n"
            "&\r\n"
            "Grass\t1\t0\t0\tField\t008000\t\r\n"
            "Hedge\t-2\t-1\t-3\tField\t008000\t12\r\n"
            "#\r\n");
    }
    // Saving in place a file that has gone writes nothing.
    const QString gone = Path("gone.txt");
    // Here the missing file is also the target, so the save has to fail, whereas above a missing
    // old file with another target was accepted.
    const FileResult inPlace = WriteElementsFile(table, gone, gone, &layouts);
    EXPECT_FALSE(inPlace.ok);
    EXPECT_FALSE(QFile::exists(gone));
}

// An in-place save over odd old files shows what is kept, replaced or added. Old entries always
// give way to the table's one entry, and the line end found in the old file is used for the new
// lines.
TEST_F(ElementsFile, WriterCarriesOverWhatTheOldFileHolds)
{
    TerrainElementClass plain;
    plain.Name = "Mud";
    plain.ClassNumber = 9;
    plain.Category = "Ground";
    plain.Couleur = qRgb(1, 2, 3);
    plain.TerrainSpriteIdx = -1;
    TerrainElementListClass table;
    table.ReplaceEntries({ plain });

    struct Case {
        const char* what;
        QByteArray old;
        QByteArray written;
    };
    // The columns count from 0: height is in 2, the 36 tabs lead to 38, and the next ones put
    // level in 39, category in 42, colour in 43 and the empty sprite in 44.
    const QByteArray ve2Entry = "Mud\t9\t0" + QByteArray(36, '\t') + "\t0\t\t\tGround\t010203\t";
    // An unknown first word has just its first line replaced by that of the own layout. Without a
    // "&" line the end of the header is unknown, so "Grass" is dropped as an entry, and "&" is put
    // in after the first line. A missing "#" is added at the end.
    const Case cases[] = {
        { "VE2 entry without raw line gets every layout column", "46\tv\r&\r#\r", "46\tv\r&\r" + ve2Entry + "\r#\r" },
        { "unknown first word", "elements 2\nheader\n&\nold entry\n#x\ny\n",
            "Q7V\tVersion\nheader\n&\nMud\t9\t0\t0\tGround\t010203\t\n#x\ny\n" },
        { "no # line", "q7v\n&\nold\n", "q7v\n&\nMud\t9\t0\t0\tGround\t010203\t\n#\n" },
        { "no & line keeps only the first line", "Q7V x\nGrass\t1\n#\nend\n",
            "Q7V x\n&\nMud\t9\t0\t0\tGround\t010203\t\n#\nend\n" },
        { "first line of no layout that ends the header", "&old\nold entry\n#\n",
            "Q7V\tVersion\n&\nMud\t9\t0\t0\tGround\t010203\t\n#\n" },
        { "no line end: read as one line, written with CR LF", "Q7V\tVersion",
            "Q7V\tVersion\r\n&\r\nMud\t9\t0\t0\tGround\t010203\t\r\n#\r\n" },
    };
    for (const Case& c : cases) {
        const QString old = Path("old.txt");
        WriteAll(old, c.old);
        ASSERT_TRUE(WriteElementsFile(table, old, old, &layouts).ok) << c.what;
        EXPECT_EQ(ReadAll(old), c.written) << c.what;
    }

    // A raw line shorter than the layout still gets the known columns at the end.
    TerrainElementClass shortRaw = plain;
    // "kept" stands in the height column, so the entry's height 0 replaces it: raw text survives
    // only in columns the layout does not use.
    shortRaw.RawData = "Mud\t9\tkept";
    shortRaw.TerrainSpriteIdx = 4;
    table.ReplaceEntries({ shortRaw });
    const QString old = Path("old.txt");
    WriteAll(old, "Q7V\n&\n#\n");
    ASSERT_TRUE(WriteElementsFile(table, old, old, &layouts).ok);
    EXPECT_EQ(ReadAll(old), "Q7V\n&\nMud\t9\t0\t0\tGround\t010203\t4\n#\n");

    // Where the sprite column is not the last, the columns after it are still written.
    TerrainElemFileStructureClass odd;
    odd.InitAsQ7VElementsFile();
    odd.FileID = "odd";
    // Height and sprite swap places, so the empty sprite field falls in the middle of the line and
    // the height 0 at its end.
    odd.SpriteIdxColumn = 2;
    odd.HeightColumn = 6;
    table.ReplaceEntries({ plain });
    WriteAll(old, "odd\n&\n#\n");
    ASSERT_TRUE(WriteElementsFile(table, old, old, &odd).ok);
    EXPECT_EQ(ReadAll(old), "odd\n&\nMud\t9\t\t0\tGround\t010203\t0\n#\n");
}

// Provokes a write that breaks off midway and one that cannot start, and checks the message for
// each. The first saves in place, where the old contents would be lost if the target were emptied
// before the new file is complete.
TEST_F(ElementsFile, FailedWriteLeavesTheOldFile)
{
    const QByteArray oldBytes = "Q7V\tVersion\r\n&\r\nOld\t1\r\n#\r\n";
    const QString old = Path("Elements.txt");
    WriteAll(old, oldBytes);
    TerrainElementListClass table;
    TerrainElementClass entry;
    // A name of 4000 bytes makes the output larger than the limit of 1024 set below.
    entry.Name = QByteArray(4000, 'n');
    table.ReplaceEntries({ entry });

    // A full disk, as the file size limit makes it for this process alone.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write returns an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. The hard limit stays as it was, because a process without
    // special rights could not raise it again.
    rlimit limited = saved;
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult result = WriteElementsFile(table, old, old, &layouts);
    // Limit and handler are put back before anything is checked, so that neither the failure
    // output nor later tests run under them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
        QStringLiteral("TerrainElements save: Output-file could not be created: Elements.txt  -  "
                       "last error code=103 Out of memory / Disk full."));
    EXPECT_EQ(ReadAll(old), oldBytes);
    // The old file alone remains, so a partly written temporary file has been removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("Elements.txt") });

    // A target in a folder that does not exist.
    const FileResult missingFolder = WriteElementsFile(table, old, Path("no/such/Elements.txt"), &layouts);
    // The message gives the file name without its folder, and the code 100 tells this case from
    // the full disk's 103.
    EXPECT_EQ(missingFolder.message,
        QStringLiteral("TerrainElements save: Output-file could not be created: "
                       "Elements.txt  -  last error code=100 Destination does not exist."));
}
