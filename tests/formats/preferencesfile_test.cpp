/*
 * Checks the preferences file in both directions, mostly in memory: PreferencesFileContent turns
 * settings into bytes, and ReadOverDefaults parses bytes over a fresh set of defaults. Since the
 * settings have many fields, much of the checking compares rendered bytes instead: settings that
 * are read and written again must give the same content. Single-field checks cover what such a
 * comparison cannot see, such as a value that writer and reader both ignore. Rendering needs
 * settings it may modify, because the writer corrects window positions in place, so const results
 * are copied first. A few tests go through real files in a temporary folder or through stored
 * inputs.
 */
#include <gtest/gtest.h>

#include "formats/preferencesfile.h"
#include "model/appsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// The program folder and version are fixed here, so rendered content is the same on each run; the
// version reappears in the header line and as key 1, which LineFormAndSectionsAsWritten compares
// literally.
AppSettings Defaults()
{
    AppSettings s;
    s.SetDefaults(QStringLiteral("/opt/q7v/"), QStringLiteral("v1.19"));
    return s;
}

// Keys missing from the input leave the built-in value in place, so a test can pass a line or two
// and still find the default chains, themes and windows around them. The outcome of the read
// itself is not checked here.
AppSettings ReadOverDefaults(QByteArrayView bytes)
{
    AppSettings s = Defaults();
    ReadPreferencesBytes(s, bytes);
    return s;
}

// Splits at LF alone, so the CR of a CR LF line end stays on its element; that is why expected
// lines in the tests end in \r.
QByteArrayList Lines(const QByteArray& content)
{
    return content.split('\n');
}

// Settings that differ from the defaults in every key family the file carries.
AppSettings ChangedSettings()
{
    AppSettings s = Defaults();
    s.gPreferencesErrorMsgOn = true;
    s.gPreferedVHversion = 3;
    s.gTerrainElemActual = 9;
    s.gDefaultTerrainElement = -1;
    // The value holds a blank, an equals sign and a blank, which is also the separator between key
    // and value; it survives only if the reader splits at the first equals sign.
    s.gDefaultVH3Name = QStringLiteral("Bocage = Ostfront.txt");
    s.gDefaultVE2Slot = 123;
    s.gLOSCalcStyle = 2;
    s.gLOSDistance = { -1, 5, 6, 7 };
    s.gLOSblockingTolp[7] = 3;
    s.gMaxWidthOVM4x4 = 2048;
    s.gMMMWidthPixelsPerMegaTile = 4;
    s.gQualityCalcOVM = 2;
    s.gLayerBoundToWindow = 2;
    s.gLayerBoundYOffset = -7;
    s.gWindowToolsStyle = 1;
    s.gInternalColorDepth = 24;
    s.gFloodFillColorScanQuality = 5;
    s.gTerrainCategoryBold = true;
    s.RoofIndexShowChecked = true;
    s.gTreeImageActualPath = QStringLiteral(":5");
    s.gTreeImageActualOffsetY = -3;
    s.gSpriteTerrainFilePath = QStringLiteral("/games/vh5/sprites.dat");
    s.gTerrainColoringFaktor = { 1, 2, 3, 4, 5, 6 };
    s.gLayerTerrainColoringByDefault = s.gLayerActiveFalschfarben = true;
    s.gMinesIDcategory[4] = QStringLiteral("Minen");
    s.gColorMMMDiameterExplosives = 9;
    s.gTerrainShowAlwaysSorted = -1;
    s.gPenSizeCutOutNewLine = 3;
    s.gKeyToolSelect[30] = QStringLiteral("z");
    // An emptied entry has to come back empty, not filled from the defaults that the reader starts
    // with.
    s.gKeyToolSelect[1].clear();
    s.gRecentOpenedActualMax = 5;
    s.gRecentOpened = { RecentMapClass::FromPath(QStringLiteral("/maps/Map401")),
        RecentMapClass::FromPath(QStringLiteral("/maps/Kursk 1943.txt")) };
    s.gRecentBridgesAzpPath = QStringLiteral("/c/Bridges.azp");
    WindowCoordinatesClass& trees = s.gCoordsWindows[kWindowTrees];
    // Sets the current coordinates alone and leaves the last-saved copies as they are, because the
    // writer takes its numbers from the current ones.
    trees.Top = 5, trees.Left = 6, trees.Width = 600, trees.Height = 300, trees.FontSize = 14;
    trees.VisibleAtStartup = true;
    s.gTerrainElemFileSlot[8].AbsolutePath = QStringLiteral("/elements/mine.txt");
    // The umlaut lies outside ASCII, so this text also tests the encoding on the way out and back
    // in.
    s.gTerrainElemFileSlot[2].TextButtonTools = QStringLiteral("VH4 ü");
    s.gTerrainElemStructure->successor->NameColumn = -1;
    auto custom = std::make_unique<TerrainElemFileStructureClass>();
    // This identifier is not one of the built-in ones; a built-in identifier would make the reader
    // end the chain, as the case with 1600 = 46 shows.
    custom->FileID = QByteArrayLiteral("XYZ");
    custom->TreeID = QByteArrayLiteral("BAUM");
    custom->SpriteIdxColumn = 12;
    s.gTerrainElemStructure->successor->successor->successor = std::move(custom);
    s.gUserIdentity = QStringLiteral("tester");
    s.gColorThemes[1].IsSelected = true;
    s.gColorThemes[0].IsSelected = false;
    s.gColorThemes.emplace_back().InitTheme();
    s.gColorThemes[2].Name = QStringLiteral("Desert");
    // Three different channels, one with a leading zero in hexadecimal, so that swapped channels
    // or a dropped zero would alter the colour.
    s.gColorThemes[2].ThemeColor[18] = qRgb(0x12, 0xAB, 0x0F);
    TerrainPatchClass& oak = *s.gTerrainPatches;
    oak.Name = QStringLiteral("Oak");
    oak.Width = 4, oak.Height = 2, oak.ElementWidth = 16;
    // The grid is indexed column first, then row: [3][1] is the last column of the second row, the
    // far corner of the 4 by 2 area set above.
    oak.TerrainElements[3][1] = 77;
    oak.ImageSource = 1;
    oak.ImageLocal = std::make_shared<GraphicsCutOutClass>();
    oak.ImageLocal->AbsolutePath = QStringLiteral("/trees/oak.tga");
    oak.ImageLocal->Opacity = 60;
    auto library = std::make_shared<TerrainPatchClass>();
    library->Name = QStringLiteral("Oaks");
    library->ElementWidth = library->ElementHeight = 16;
    library->ImageSource = 25;
    library->LibraryAbsolutePath = QStringLiteral("/trees/oaks.q7t");
    library->AutoloadStartup = true;
    // Giving an entry a picture source makes room for its picture, a library reference too.
    library->ImageLocal = std::make_shared<GraphicsCutOutClass>();
    library->ImageLocal->Init(s.gDefaultOpacity);
    // The defaults hold three patches, so this link adds a fourth entry; the fifth is attached to
    // it below.
    oak.successor->successor->successor = library;
    // Switched from a TARGA file to a built-in picture: the file's path stays with the patch.
    auto switched = std::make_shared<TerrainPatchClass>();
    switched->Name = QStringLiteral("Palm");
    switched->ImageSource = 12;
    switched->ImageLocal = std::make_shared<GraphicsCutOutClass>();
    switched->ImageLocal->AbsolutePath = QStringLiteral("/trees/palm.tga");
    switched->ImageLocal->Opacity = 70;
    library->successor = switched;
    return s;
}

// Writes settings that differ widely from the defaults and reads them over fresh defaults, so a
// key that the reader skipped would fall back to its default and change the second rendering. The
// field checks after that are still needed: a value that neither side handles would leave both
// renderings equal.
TEST(PreferencesFile, RoundTripOverEveryKeyFamily)
{
    AppSettings written = ChangedSettings();
    const QByteArray content = PreferencesFileContent(written);
    const AppSettings read = ReadOverDefaults(content);

    // What the reader restored, written again, is the file itself: every family came back.
    AppSettings again = read;
    EXPECT_EQ(PreferencesFileContent(again), content);

    EXPECT_EQ(read.gDefaultVH3Name, written.gDefaultVH3Name);
    EXPECT_EQ(read.gLOSDistance, written.gLOSDistance);
    EXPECT_TRUE(read.RoofIndexShowChecked);
    EXPECT_TRUE(read.gLayerActiveFalschfarben);
    EXPECT_EQ(read.gKeyToolSelect, written.gKeyToolSelect);
    EXPECT_EQ(read.gRecentOpened, written.gRecentOpened);
    EXPECT_EQ(read.gRecentOpened[1].Name, u"Kursk 1943.txt");
    const WindowCoordinatesClass& trees = read.gCoordsWindows[kWindowTrees];
    // One stored width fills both the current and the last-saved field, although ChangedSettings
    // had set the current one alone.
    EXPECT_EQ(trees.LastSavedWidth, 600);
    EXPECT_EQ(trees.Width, 600);
    EXPECT_TRUE(trees.LastSavedVisibleAtStartup);
    EXPECT_EQ(read.gTerrainElemFileSlot[2].TextButtonTools, u"VH4 ü");
    const TerrainElemFileStructureClass* fourth = read.gTerrainElemStructure->successor->successor->successor.get();
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->FileID, "XYZ");
    EXPECT_EQ(fourth->SpriteIdxColumn, 12);
    EXPECT_EQ(read.gTerrainElemStructure->successor->NameColumn, -1);
    EXPECT_EQ(read.gColorThemes, written.gColorThemes);
    // An assertion that stops the test, because the references below follow the chain through four
    // successors without testing for null.
    ASSERT_EQ(TerrainPatchChainLength(read.gTerrainPatches.get()), 5);
    const TerrainPatchClass& oak = *read.gTerrainPatches;
    EXPECT_EQ(oak.TerrainElements[3][1], 77);
    EXPECT_EQ(oak.ElementWidth, 16);
    ASSERT_TRUE(oak.ImageLocal);
    EXPECT_EQ(oak.ImageLocal->AbsolutePath, u"/trees/oak.tga");
    EXPECT_EQ(oak.ImageLocal->Opacity, 60);
    const TerrainPatchClass& library = *oak.successor->successor->successor;
    EXPECT_EQ(library.ImageSource, 25);
    EXPECT_EQ(library.LibraryAbsolutePath, u"/trees/oaks.q7t");
    EXPECT_TRUE(library.AutoloadStartup);
    // For this fifth entry the source comes as key 40405, ahead of the path in 40406. The reader
    // keeps source 12 because it was named first; a path with no source before it would make the
    // entry source 1.
    const TerrainPatchClass& palm = *library.successor;
    EXPECT_EQ(palm.ImageSource, 12);
    ASSERT_TRUE(palm.ImageLocal);
    EXPECT_EQ(palm.ImageLocal->AbsolutePath, u"/trees/palm.tga");
    EXPECT_EQ(palm.ImageLocal->Opacity, 70);
    EXPECT_EQ(read.gUserIdentity, u"tester");
}

// The same round trip through the disk: the second settings know nothing but what the file gave
// them, and they overwrite that same file, which must not change by a byte.
TEST(PreferencesFile, WrittenFileIsByteIdenticalWhenReadAndWrittenAgain)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Q7V.ini"));
    AppSettings first = ChangedSettings();
    ASSERT_TRUE(WritePreferencesFile(first, path).ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file object is used again below, and open() fails on a QFile that is still open;
    // reopening also starts reading at the beginning of the rewritten file.
    file.close();

    AppSettings second = Defaults();
    ASSERT_TRUE(ReadPreferencesFile(second, path).ok);
    // A successful read records the path in the settings; after the failed reads in the
    // missing-file test it stays empty.
    EXPECT_EQ(second.gPreferencesFileAbsolutePath, path);
    ASSERT_TRUE(WritePreferencesFile(second, path).ok);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

TEST(PreferencesFile, LineFormAndSectionsAsWritten)
{
    AppSettings s = Defaults();
    s.gDefaultVH3Name.clear();
    // Three maps but a limit of two: the writer has to stop after key 902, which the absence of
    // 903 confirms below.
    s.gRecentOpenedActualMax = 2;
    s.gRecentOpened = { RecentMapClass::FromPath(QStringLiteral("/a")), RecentMapClass::FromPath(QStringLiteral("/b")),
        RecentMapClass::FromPath(QStringLiteral("/c")) };
    for (int i = 0; i < 9; ++i) // twelve descriptions in all
        s.gTerrainElemStructure->successor->successor->successor
            = std::make_unique<TerrainElemFileStructureClass>(*s.gTerrainElemStructure);
    const QByteArray content = PreferencesFileContent(s);

    EXPECT_TRUE(content.startsWith("// this is the preferences file of Q7V.exe v1.19\r\n"
                                   "// created by program version:\r\n1 = v1.19\r\n"
                                   "// error messages on when reading this prefs file:\r\n2 = 0\r\n"));
    EXPECT_TRUE(content.endsWith("\r\n// eof\r\n"));
    // Equal counts mean that no LF stands without a CR before it.
    EXPECT_EQ(content.count('\n'), content.count("\r\n")) << "every line ends with CR LF";
    // Each text must equal a whole line, CR included, so "8 = \r" matches only when nothing
    // follows the blank: an empty value still gets its key line. A structure description takes ten
    // keys from 1600 on, so 1698 is column 8 of the tenth one, 1600 + 9 * 10 + 8.
    for (const char* line :
        { "8 = \r", "181 = -99\r", "//          (-99 = no permament sorting; -1 = no column selected yet)\r",
            "901 = /a\r", "902 = /b\r", "1112 = 700\r", "1015 = 1\r", "1540 = user defined 4:\r", "1698 = 44\r",
            "10011 = EFEFEF\r", "10103 = 1530CB\r", "40001 = 3;10\r", "40210 = -1\t10\t10\t10\t-1\r", "2000 = \r" })
        EXPECT_TRUE(Lines(content).contains(QByteArray(line))) << line;
    // Keys that must not appear: 903 lies beyond the limit of two maps, and 1700 would start an
    // eleventh structure description. Comparing from the start of the line keeps a longer key that
    // merely ends in these digits from matching.
    for (const char* absentKey : { "903 = ", "1700 = ", "26 = ", "1009 = " }) {
        for (const QByteArray& line : Lines(content))
            EXPECT_FALSE(line.startsWith(absentKey)) << absentKey;
    }
}

TEST(PreferencesFile, TreePatchSection)
{
    // The worked example: the third entry, a TARGA picture at opacity 60; a library reference fourth.
    AppSettings s = Defaults();
    // Patch keys are 40000 + 100 * position + field, with the position counted from 0. This third
    // entry therefore owns 40200 to 40299, and its grid rows begin at 40210.
    TerrainPatchClass& birch = *s.gTerrainPatches->successor->successor;
    // Clears the built-in picture and grid; cells not assigned below are then written as -1, and
    // the element size as 10.
    birch.Init();
    birch.Name = QStringLiteral("Birch");
    birch.Width = 3, birch.Height = 2, birch.HotpointX = 1, birch.HotpointY = 1;
    // With the column as first index, row 0 becomes -1, 12, -1 and row 1 becomes 12, 12, 12, the
    // two lines expected as 40210 and 40211.
    birch.TerrainElements[1][0] = birch.TerrainElements[0][1] = birch.TerrainElements[1][1] = 12;
    birch.TerrainElements[2][1] = 12;
    birch.ImageSource = 1;
    birch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
    birch.ImageLocal->AbsolutePath = QStringLiteral("/trees/birch.tga");
    birch.ImageLocal->Opacity = 60;
    birch.successor = std::make_shared<TerrainPatchClass>();
    TerrainPatchClass& oaks = *birch.successor;
    oaks.Name = QStringLiteral("Oaks");
    oaks.ElementWidth = oaks.ElementHeight = 16;
    oaks.ImageSource = 25;
    oaks.LibraryAbsolutePath = QStringLiteral("/trees/oaks.q7t");
    oaks.AutoloadStartup = true;
    oaks.ImageLocal = std::make_shared<GraphicsCutOutClass>(); // a cover: never written here
    const QByteArray content = PreferencesFileContent(s);
    const QByteArray comment
        = "// name, width, height, hot-x, hot-y, image sourceID, file path, opacity, lines with terrain elements\r\n";
    // The size lines pair the number of cells with the size of one cell: 40201 = 3;10 is the width
    // and the element width, 40202 = 2;10 the height and the element height.
    EXPECT_TRUE(content.contains(comment
        + "40200 = Birch\r\n40201 = 3;10\r\n40202 = 2;10\r\n40203 = 1\r\n40204 = 1\r\n40205 = 1\r\n"
          "40206 = /trees/birch.tga\r\n40207 = 60\r\n40210 = -1\t12\t-1\r\n40211 = 12\t12\t12\r\n"));
    // For a library reference, key 40308 follows 40305 directly: no picture path, no opacity and,
    // with a size of 0 by 0, no grid rows. Matching up to the end of the content also shows that
    // nothing comes after the last patch.
    EXPECT_TRUE(content.endsWith(comment
        + "40300 = Oaks\r\n40301 = 0;16\r\n40302 = 0;16\r\n40303 = 0\r\n40304 = 0\r\n40305 = 25\r\n"
          "// this is an entry referencing to an external tree-patch-library (absolute path, autoload on start)\r\n"
          "40308 = /trees/oaks.q7t\r\n40309 = 1\r\n// eof\r\n"));

    // An empty chain writes the two lines; a chain of 300 stops after entry 254.
    s.gTerrainPatches.reset();
    EXPECT_TRUE(PreferencesFileContent(s).endsWith("\r\n// tree patches:\r\n// eof\r\n"));
    // Builds the chain from the front: each new entry takes the current head as its successor and
    // then becomes the head, so no walk to the end is needed.
    for (int i = 0; i < 300; ++i) {
        auto entry = std::make_shared<TerrainPatchClass>();
        entry->successor = s.gTerrainPatches;
        s.gTerrainPatches = entry;
    }
    const QByteArray many = PreferencesFileContent(s);
    // The position in the chain gives the key: 40000 + 100 * 254 is 65400, the last entry written,
    // and position 255 would have been 65500.
    EXPECT_TRUE(many.contains("\r\n65400 = new patch\r\n"));
    EXPECT_FALSE(many.contains("\r\n65500 = "));

    // Stored entries overwrite the built-in ones in order; those past them stay, cells outside a stored
    // size keep their built-in values, and a picture path makes the entry a TARGA entry.
    const AppSettings one = ReadOverDefaults("40000 = Oak\n40001 = 1;10\n40010 = 7\n");
    ASSERT_EQ(TerrainPatchChainLength(one.gTerrainPatches.get()), 3);
    EXPECT_EQ(one.gTerrainPatches->Name, u"Oak");
    EXPECT_EQ(one.gTerrainPatches->TerrainElements[0][0], 7);
    // The stored row holds one value for a patch one cell wide, so just [0][0] changes and this
    // cell keeps its built-in 125.
    EXPECT_EQ(one.gTerrainPatches->TerrainElements[1][1], 125);
    EXPECT_EQ(one.gTerrainPatches->successor->Name, u"VE2 Medium Tree");
    const AppSettings two = ReadOverDefaults("40000 = Oak\n40100 = Elm\n40106 = /t/elm.tga\n40107 = 30\n");
    ASSERT_EQ(TerrainPatchChainLength(two.gTerrainPatches.get()), 3);
    const TerrainPatchClass& elm = *two.gTerrainPatches->successor;
    // The input gives no 40105, so the path in 40106 alone turned the entry into source 1.
    EXPECT_EQ(elm.ImageSource, 1);
    EXPECT_EQ(elm.ImageLocal->AbsolutePath, u"/t/elm.tga");
    EXPECT_EQ(elm.ImageLocal->Opacity, 30);
    EXPECT_EQ(two.gTerrainPatches->successor->successor->Name, u"VE2 Big Tree");
    // Position 3 is the first one past the built-in patches, so the reader has to append an entry
    // before it can store the name.
    const AppSettings four = ReadOverDefaults("40300 = Fourth\n");
    ASSERT_EQ(TerrainPatchChainLength(four.gTerrainPatches.get()), 4);
    EXPECT_EQ(four.gTerrainPatches->successor->successor->successor->Name, u"Fourth");
}

TEST(PreferencesFile, LineEndInsideAValueStaysInsideItsLine)
{
    AppSettings s = Defaults();
    // Written as it stands, this path would put "2 = 1" on a line of its own, and the reader would
    // switch the error messages on. The writer replaces each CR and each LF by one blank, so the
    // run \r\n\n turns into three blanks.
    s.gRecentOpened = { RecentMapClass::FromPath(QStringLiteral("/maps/odd\n2 = 1\rname\r\n\n.txt")) };
    const QByteArray content = PreferencesFileContent(s);
    EXPECT_TRUE(Lines(content).contains("901 = /maps/odd 2 = 1 name   .txt\r"));
    AppSettings read = ReadOverDefaults(content);
    EXPECT_FALSE(read.gPreferencesErrorMsgOn) << "no key line of its own";
    ASSERT_EQ(read.gRecentOpenedCount(), 1);
    // The blanks are now part of the path, so a second pass has nothing left to replace.
    EXPECT_EQ(PreferencesFileContent(read), content);
}

TEST(PreferencesFile, TextsAreUtf8AndNumbersKeepTheirExtremes)
{
    AppSettings s = Defaults();
    // The first escape pair is a two-byte letter; the last four bytes are one character that
    // QString keeps as two surrogate halves, which the writer has to join again into a single
    // four-byte sequence.
    s.gUserName = QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80");
    // A lone surrogate half, which no file read gives, is written as "?".
    s.gUserIdentity = QChar(0xD800) + QStringLiteral("x") + QChar(0xDC00);
    TerrainPatchClass& patch = *s.gTerrainPatches;
    patch.Width = 2;
    patch.Height = 1;
    // The smallest int has no positive counterpart, so formatting that first negates the number
    // would overflow on it.
    patch.ElementWidth = INT32_MIN;
    patch.TerrainElements[0][0] = INT32_MIN;
    patch.TerrainElements[1][0] = INT32_MAX;
    const QByteArray content = PreferencesFileContent(s);
    const QList<QByteArray> lines = Lines(content);
    EXPECT_TRUE(lines.contains("2001 = caf\xC3\xA9 \xF0\x9F\x98\x80\r"));
    EXPECT_TRUE(lines.contains("2000 = ?x?\r"));
    EXPECT_TRUE(lines.contains("40001 = 2;-2147483648\r"));
    EXPECT_TRUE(lines.contains("40010 = -2147483648\t2147483647\r"));
    EXPECT_EQ(ReadOverDefaults(content).gUserName, s.gUserName);
}

// The writer moves a window back to usable coordinates and sizes before writing them. The tools
// window lies below the limits in each of its four values: top -4 becomes 36, left -1 becomes 1,
// and the sizes 5 and 0 become 20. The editor window sits exactly on the limits, 0 and 20, and is
// written unchanged.
TEST(PreferencesFile, WriterCorrectsWindowsOffTheScreen)
{
    AppSettings s = Defaults();
    WindowCoordinatesClass& tools = s.gCoordsWindows[kWindowTools];
    tools.Top = -4, tools.Left = -1, tools.Width = 5, tools.Height = 0;
    WindowCoordinatesClass& editor = s.gCoordsWindows[kWindowEditor];
    editor.Top = 0, editor.Left = 0, editor.Width = 20, editor.Height = 20;
    const QByteArray content = PreferencesFileContent(s);
    EXPECT_TRUE(content.contains("1010 = 36\r\n1011 = 1\r\n1012 = 20\r\n1013 = 20\r\n"));
    EXPECT_TRUE(content.contains("1000 = 0\r\n1001 = 0\r\n1002 = 20\r\n1003 = 20\r\n"));
    EXPECT_EQ(tools.Top, 36) << "the correction stays in the entry";
    EXPECT_EQ(tools.LastSavedTop, 40) << "the last-saved copy is not written";
}

// One row of the table in DamagedAndForeignInput: the bytes to read over the defaults and a
// function that judges the resulting settings. The name labels failures, since the rows share one
// loop.
struct ReadCase {
    const char* name;
    QByteArray input;
    std::function<void(const AppSettings&)> check;
};

// Feeds malformed, foreign and out-of-range input to the reader and states what each must leave
// behind. The rows are independent, because each is read over fresh defaults.
TEST(PreferencesFile, DamagedAndForeignInput)
{
    QByteArray noise;
    // A fixed seed gives the same noise on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps around by definition, and the top byte is taken because the low bits of
    // such a generator repeat after short periods.
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise += char(state >> 24);
    }
    const QByteArray untouched = [] {
        AppSettings s = Defaults();
        return PreferencesFileContent(s);
    }();
    // Rendering stands in for comparing the fields one by one. The check receives const settings,
    // while the writer needs to modify its argument, hence the copy.
    auto unchanged = [untouched](const AppSettings& s) {
        AppSettings copy = s;
        EXPECT_EQ(PreferencesFileContent(copy), untouched);
    };
    // More recent maps than the keys 901 to 996 hold: each would become a menu item at start-up.
    QByteArray longRecentList;
    for (int i = 0; i < 5000; ++i)
        longRecentList += "901 = /maps/" + QByteArray::number(i) + ".txt\n";
    const std::vector<ReadCase> cases {
        { "binary noise", noise,
            [](const AppSettings& s) {
                // Noise may happen to form a valid key line, so exact values would prove little;
                // what must hold is that the index stays within 0 to 10 and the step count stays
                // above zero.
                EXPECT_GE(s.gTerrainElemActual, 0);
                EXPECT_LE(s.gTerrainElemActual, 10);
                EXPECT_GT(s.gProgressBarStepCount, 0);
            } },
        { "lines without a usable '='", "2 1\r\n=2\r\n6\r\n\r\n", unchanged },
        { "unknown keys", "105 = 1\r\n500 = 1\r\n1200 = 1\r\n1520 = x\r\n35500 = x\r\n65500 = x\r\n0 = 1\r\n-4 = 1\r\n",
            unchanged },
        { "comment starts only at the line's start", "// 2 = 1\n/* 2 = 1\n 2 = 1\n",
            [](const AppSettings& s) { EXPECT_FALSE(s.gPreferencesErrorMsgOn) << "' 2' reads as key 0"; } },
        { "foreign text", "[General]\ngeometry=@ByteArray(x)\nname = value\n", unchanged },
        { "bad numbers", "9 = abc\n51 = word\n170 = x\n181 = x\n2 = yes\n1005 = 0.5\n1015 = 2\n12=1\n4 = 16abc\n",
            [](const AppSettings& s) {
                // Text without leading digits counts as 0, and each field then decides for itself
                // whether 0 is acceptable: the opacity and the sort setting end at 0, while the
                // slot ends at 400 and the wheel resolution at 3.
                EXPECT_EQ(s.gDefaultVE2Slot, 400);
                EXPECT_EQ(s.gDefaultOpacity, 0);
                EXPECT_EQ(s.gMouseWheelResolution, 3);
                EXPECT_EQ(s.gTerrainShowAlwaysSorted, 0);
                EXPECT_FALSE(s.gPreferencesErrorMsgOn);
                // In the editor's block, 0.5 is read up to the point and gives 0, hence hidden; in
                // the tools window's block, 2 leaves the window visible.
                EXPECT_FALSE(s.gCoordsWindows[kWindowEditor].LastSavedVisibleAtStartup);
                EXPECT_TRUE(s.gCoordsWindows[kWindowTools].VisibleAtStartup);
                EXPECT_FALSE(s.gPreferedLoadLOStoo) << "the byte after '=' is dropped";
                EXPECT_EQ(s.gTerrainElemActual, 0) << "16 lies outside the slots";
            } },
        { "out-of-range values take their defaults",
            "3 = 9\n13 = -5\n20 = 0\n30 = -5\n28 = 0\n29 = -3\n43 = 99\n49 = 2\n56 = 20\n59 = 40\n64 = 0\n71 = 300\n"
            "74 = 0\n150 = 5\n161 = 0\n175 = 0\n190 = 9\n191 = 0\n900 = 120\n120 = -7\n122 = -99999999999\n",
            [](const AppSettings& s) {
                // The checks follow the order of the keys in the input: 3 = 9 ends at 7, 13 = -5
                // at -1, 20 = 0 at 144, and so on down to 122.
                EXPECT_EQ(s.gPreferedVHversion, 7);
                EXPECT_EQ(s.gLOSDistance[0], -1);
                EXPECT_EQ(s.gMaxWidthMMMVH2, 144);
                EXPECT_EQ(s.gMaxWidthOVMVH2, 716);
                EXPECT_EQ(s.gMMMWidthPixelsPerMegaTile, -1);
                EXPECT_EQ(s.gQualityCalcMMM, 0);
                EXPECT_EQ(s.gLayerBoundToWindow, 0);
                EXPECT_EQ(s.gWindowToolsStyle, 0);
                EXPECT_EQ(s.gInternalColorDepthClipouts, 16);
                EXPECT_EQ(s.gInternalColorDepth, 16);
                EXPECT_EQ(s.gMaxMenuItemCount, 255);
                EXPECT_EQ(s.gFloodFillColorRedTolerance, 255);
                EXPECT_EQ(s.gFloodFillColorScanQuality, 1);
                EXPECT_EQ(s.gCursorRoofCursorStyle, 1);
                EXPECT_EQ(s.gProgressBarStepCount, 20);
                EXPECT_EQ(s.gArrowKeyResolution, 40);
                EXPECT_EQ(s.gPenSizeCutOutAsterix, 1);
                EXPECT_EQ(s.gPenSizeCutOutDoneLine, 1);
                EXPECT_EQ(s.gRecentOpenedActualMax, 96);
                // The colouring factors lose their sign instead of being replaced: -7 becomes 7.
                // The value for key 122 does not fit an int even without its sign and ends at the
                // largest int.
                EXPECT_EQ(s.gTerrainColoringFaktor[0], 7);
                EXPECT_EQ(s.gTerrainColoringFaktor[2], std::numeric_limits<int>::max());
            } },
        { "a recent-map list longer than the program writes ends at 96 maps", longRecentList,
            [](const AppSettings& s) {
                // All 5000 lines use key 901, so each line appends a map whatever its number; the
                // first 96 stay and the rest are dropped.
                ASSERT_EQ(s.gRecentOpenedCount(), 96);
                EXPECT_EQ(s.gRecentOpened[0].FullPath, u"/maps/0.txt");
                EXPECT_EQ(s.gRecentOpened[95].FullPath, u"/maps/95.txt");
            } },
        { "minimap pixels per mega-tile up to the background's size", "28 = 120\n",
            [](const AppSettings& s) { EXPECT_EQ(s.gMMMWidthPixelsPerMegaTile, 120); } },
        { "minimap pixels per mega-tile beyond the background's size", "28 = 2000000000\n",
            [](const AppSettings& s) { EXPECT_EQ(s.gMMMWidthPixelsPerMegaTile, -1); } },
        { "tree patch sizes beyond the grid are refused", "40001 = 1000;0\n40002 = -4;16\n40010 = 1 2 3 4 5\n",
            [](const AppSettings& s) {
                // The two numbers of a size line are judged separately. In 1000;0 both are
                // refused, so 3 and 10 stay; in -4;16 the height is refused but the element height
                // of 16 is taken. The row offers five values for a width of 3, and its third one
                // lands in column 2.
                const TerrainPatchClass& p = *s.gTerrainPatches;
                EXPECT_EQ(p.Width, 3);
                EXPECT_EQ(p.ElementWidth, 10);
                EXPECT_EQ(p.Height, 3);
                EXPECT_EQ(p.ElementHeight, 16);
                EXPECT_EQ(p.TerrainElements[2][0], 3);
            } },
        { "old version keeps the tree window width", "1 = 1.05\n1112 = 600\n1102 = 500\n",
            [](const AppSettings& s) {
                // Under version 1.05 the stored tree window width of 600 is passed over and 700
                // stays, while the width of another window is still taken from the same input.
                EXPECT_EQ(s.gCoordsWindows[kWindowTrees].LastSavedWidth, 700);
                EXPECT_EQ(s.gCoordsWindows[kWindowLosActions].Width, 500);
            } },
        { "later version line decides", "1 = 1.05\n1 = 1.19\n1112 = 600\n",
            [](const AppSettings& s) { EXPECT_EQ(s.gCoordsWindows[kWindowTrees].Width, 600); } },
        { "recent map key 900 without digit is a path", "900 = -5\n901 = /x/y\n901 = /x/y\n",
            [](const AppSettings& s) {
                // Key 900 normally carries the limit, but a value that does not begin with a digit
                // is taken as a map path. Repeated paths are kept, which makes three entries, and
                // the limit stays at 16.
                ASSERT_EQ(s.gRecentOpenedCount(), 3);
                EXPECT_EQ(s.gRecentOpened[0].Name, u"-5");
                EXPECT_EQ(s.gRecentOpenedActualMax, 16);
            } },
        { "theme beyond the list creates the ones between", "10505 = 00ff80\n10000 = Desert\n10101 = yes\n",
            [](const AppSettings& s) {
                // Theme keys are 10000 + 100 * theme + field, and the colours start at field 2:
                // 10505 is colour 3 of theme 5, so the list must grow to six. The later line for
                // 10000 then renames the first theme.
                ASSERT_EQ(s.gColorThemeCount(), 6);
                EXPECT_EQ(s.gColorThemes[5].ThemeColor[3], qRgb(0, 255, 128));
                EXPECT_EQ(s.gColorThemes[4].Name, u"DavevOre Theme");
                EXPECT_EQ(s.gColorThemes[0].Name, u"Desert");
                EXPECT_FALSE(s.gColorThemes[1].IsSelected);
            } },
        { "built-in structure identifier ends the chain", "1600 = 46\n",
            [](const AppSettings& s) {
                // Naming a built-in identifier for the head gives it that structure and cuts off
                // the descriptions after it.
                EXPECT_TRUE(s.gTerrainElemStructure->CheckForValidVE2Structure());
                EXPECT_FALSE(s.gTerrainElemStructure->successor);
            } },
        { "unknown structure identifier keeps columns and chain", "1601 = 5\n1600 = ABC\n1653 = 7\n",
            [](const AppSettings& s) {
                // The column in 1601 comes before the identifier in 1600 and must survive it,
                // since an unknown identifier resets nothing. Key 1653 is column 3 of the
                // description five steps after the head, so the reader has to lengthen the chain
                // to get there.
                const TerrainElemFileStructureClass& head = *s.gTerrainElemStructure;
                EXPECT_EQ(head.FileID, "ABC");
                EXPECT_EQ(head.NameColumn, 5);
                const TerrainElemFileStructureClass* d = &head;
                for (int i = 0; i < 5; ++i)
                    d = d->successor.get();
                ASSERT_TRUE(d);
                EXPECT_EQ(d->HeightColumn, 7);
                EXPECT_TRUE(head.successor->CheckForValidVH3Structure());
            } },
        { "CR line ends, blanks around '=' and a value holding '='",
            "8 =   a = b  \r110 = /no/such/file.png\r230 = k\r",
            [](const AppSettings& s) {
                // The blanks after the first equals sign are skipped, but those at the end belong
                // to the value, as does the second equals sign.
                EXPECT_EQ(s.gDefaultVH3Name, u"a = b  ");
                // The file named by key 110 does not exist, so neither its path nor a picture is
                // kept.
                EXPECT_TRUE(s.gTreeImageActualPath.isEmpty());
                EXPECT_TRUE(s.gTreeImageActualPict.isNull());
                EXPECT_EQ(s.gKeyToolSelect[30], u"k");
            } },
        { "a file without line ends is one line", "2 = 1 6 = 99",
            [](const AppSettings& s) {
                // The whole input belongs to key 2, whose number ends at the first blank and gives
                // 1; "6 = 99" is just the tail of that value, so the elevation stays at 10.
                EXPECT_TRUE(s.gPreferencesErrorMsgOn);
                EXPECT_EQ(s.gDefaultElevation, 10);
            } },
    };
    for (const ReadCase& c : cases) {
        // Puts the row's name into failure messages. A failed ASSERT inside a check leaves that
        // function alone, so the remaining rows still run.
        SCOPED_TRACE(c.name);
        c.check(ReadOverDefaults(c.input));
    }
}

// Found by fuzzing: a patch given a TARGA file's path and then a built-in picture came back, once
// written and read again, as a TARGA file's picture.
TEST(PreferencesFile, PictureSourceNamedBeforeThePathStays)
{
    // The fixture folder has to be defined as a string literal at compile time, since it is joined
    // here with the file name that follows it.
    QFile file(QStringLiteral(Q7V_FIXTURES "/preferencesfile_fuzz_pictureswitchedfromtarga.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    AppSettings read = ReadOverDefaults(file.readAll());
    ASSERT_EQ(TerrainPatchChainLength(read.gTerrainPatches.get()), 4);
    const TerrainPatchClass& patch = *read.gTerrainPatches->successor->successor->successor;
    EXPECT_EQ(patch.ImageSource, 6);
    ASSERT_TRUE(patch.ImageLocal);
    EXPECT_EQ(patch.ImageLocal->AbsolutePath, u"2");

    const QByteArray written = PreferencesFileContent(read);
    AppSettings again = ReadOverDefaults(written);
    EXPECT_EQ(PreferencesFileContent(again), written);

    // A path with no source before it, or after "no image" or a TARGA file, is a TARGA file's.
    for (const char* lines : { "40306 = /trees/a.tga\n", "40305 = 0\n40306 = /trees/a.tga\n",
             "40305 = 7\n40305 = 1\n40306 = /trees/a.tga\n", "40306 = /x.tga\n40305 = 0\n40306 = /trees/a.tga\n" }) {
        // The last source before the path counts. In the third input, 1 replaces 7; in the fourth,
        // the first path sets 1, the 0 withdraws it, and the second path sets it again.
        const AppSettings s = ReadOverDefaults(lines);
        ASSERT_EQ(TerrainPatchChainLength(s.gTerrainPatches.get()), 4) << lines;
        const TerrainPatchClass& fourth = *s.gTerrainPatches->successor->successor->successor;
        EXPECT_EQ(fourth.ImageSource, 1) << lines;
        ASSERT_TRUE(fourth.ImageLocal) << lines;
        EXPECT_EQ(fourth.ImageLocal->AbsolutePath, u"/trees/a.tga") << lines;
    }
}

// Found by fuzzing: a built-in patch set to no picture and then to a TARGA file without a path lost
// its picture record, which the written file, read again over the defaults, regained.
TEST(PreferencesFile, TargaSourceWithoutPathKeepsItsPictureRecord)
{
    QFile file(QStringLiteral(Q7V_FIXTURES "/preferencesfile_fuzz_targaafternopicture.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    AppSettings read = ReadOverDefaults(file.readAll());
    const TerrainPatchClass& third = *read.gTerrainPatches->successor->successor;
    EXPECT_EQ(third.ImageSource, 1);
    ASSERT_TRUE(third.ImageLocal);
    // An empty path together with an existing record is a valid state: the record must not depend
    // on a path being present.
    EXPECT_TRUE(third.ImageLocal->AbsolutePath.isEmpty());

    const QByteArray written = PreferencesFileContent(read);
    AppSettings again = ReadOverDefaults(written);
    EXPECT_EQ(PreferencesFileContent(again), written);
}

// Found by fuzzing: a library's patch named "no image" afterwards kept its source but lost its picture
// record, which the written file, read again, regained.
TEST(PreferencesFile, LibraryPatchKeepsItsPictureRecordAfterNoImage)
{
    QFile file(QStringLiteral(Q7V_FIXTURES "/preferencesfile_fuzz_librarymemberthennopicture.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    AppSettings read = ReadOverDefaults(file.readAll());
    const TerrainPatchClass& first = *read.gTerrainPatches;
    EXPECT_EQ(first.ImageSource, TerrainPatchClass::kImageLibraryMember);
    EXPECT_TRUE(first.ImageLocal);

    const QByteArray written = PreferencesFileContent(read);
    AppSettings again = ReadOverDefaults(written);
    EXPECT_EQ(PreferencesFileContent(again), written);
}

TEST(PreferencesFile, MissingFileLeavesDefaultsAndWriteFailuresAreReported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppSettings s = Defaults();
    EXPECT_FALSE(ReadPreferencesFile(s, folder.filePath(QStringLiteral("none.ini"))).ok);
    // A folder's path exists, so testing for existence alone would not be enough to refuse it.
    EXPECT_FALSE(ReadPreferencesFile(s, folder.path()).ok) << "a folder is no preferences file";
    EXPECT_TRUE(s.gPreferencesFileAbsolutePath.isEmpty());

    // The parent folder "gone" is not there and the writer does not create it, so this fails
    // whatever rights the user running the test has.
    const QString missingFolderPath = folder.filePath(QStringLiteral("gone/Q7V.ini"));
    const FileResult result = WritePreferencesFile(s, missingFolderPath);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Save Prefs: no write-access to: ") + missingFolderPath);
}

TEST(PreferencesFile, FolderChoiceAndPath)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString user = folder.path();
    const QString program = QStringLiteral("/opt/q7v/");
    // The user's folder wins if it exists; a missing folder or an empty name falls back to the
    // program's folder.
    EXPECT_EQ(ChoosePreferencesFolder(user, program), user);
    EXPECT_EQ(ChoosePreferencesFolder(user + QStringLiteral("/missing"), program), program);
    EXPECT_EQ(ChoosePreferencesFolder(QString(), program), program);
    EXPECT_EQ(PreferencesFilePath(QStringLiteral("/opt/q7v/"), QStringLiteral("Q7V.ini")), u"/opt/q7v/Q7V.ini");
    // A slash is added just when the folder lacks one, so both spellings lead to the same file.
    EXPECT_EQ(PreferencesFilePath(QStringLiteral("/opt/q7v"), QStringLiteral("Q7V.ini")), u"/opt/q7v/Q7V.ini");
    // An empty folder gives an empty path, not /Q7V.ini in the root of the file system.
    EXPECT_TRUE(PreferencesFilePath(QString(), QStringLiteral("Q7V.ini")).isEmpty());
    // the folder of the running program itself, whatever its path holds
    EXPECT_EQ(gmGetProgramHomeFolder(), QCoreApplication::applicationDirPath() + u'/');
}

} // namespace
