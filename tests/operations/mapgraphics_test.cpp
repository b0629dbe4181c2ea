/*
 * Exercises the commands that load, import, combine, export and erase a map's pictures, running
 * them on files in a temporary folder and comparing pixels, dialog messages and change marks. A
 * fixture test fills the picture fields, scripts the dialog answers, writes its input files and
 * then runs commands through Graphics(), which works on those same fields. Results are therefore
 * read back from the fixture, where a refused import must leave the earlier pictures in place.
 * Hooks stand in for work the commands hand to the rest of the editor, and a test sets them before
 * it calls Graphics(). The minimap view rectangle is plain arithmetic and is tested without the
 * fixture.
 */
#include <gtest/gtest.h>

#include "formats/bgmfile.h"
#include "formats/pictureio_testing.h"
#include "formats/pixelcodec.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "operations/mapgraphics.h"
#include "platform/userdialogs.h"
#include "support/memoryrefused.h"

#include <QDir>
#include <QTemporaryDir>

using namespace picturetesting;

namespace {

// The editor's pictures of one map of 2 x 1 tiles (80 x 40 pixels), with the change marks recorded.
class MapGraphicsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.MapInit(kMapTypeVH3, 2, 1, MapInitSettings {}));
        map.SetMapColorDepth(16);
        hooks.markChanged = [this](int code) { marks.push_back(code); };
    }
    // Builds a new object for each command, so whatever one command leaves for the next has to
    // live in the fixture's fields. Tests rely on this when they change a layer, a hook or a
    // setting between two calls.
    MapGraphics Graphics()
    {
        return MapGraphics(
            { &map, layers, overview, minimap, interior, interiorName, greyscale, interiorWhite, treeImage }, settings,
            hooks);
    }
    QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString Path(const char* name) const { return Path(QLatin1StringView(name)); }
    // A map picture file of this kind, depth and byte order holding `picture`.
    QString MapFile(const char* name, const QImage& picture, MapPictureKind kind, int depth, int mapType)
    {
        const QString path = Path(name);
        // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
        // function that returns a QString.
        EXPECT_TRUE(SaveMapPictureFile(path, picture, kind, depth, mapType).ok);
        return path;
    }
    QString Targa(const char* name, const QImage& picture)
    {
        const QString path = Path(name);
        EXPECT_TRUE(gmWrite16bitTargaFile(path, picture, QStringLiteral("test")).ok);
        return path;
    }

    // Questions take their scripted answers in order, one for each question asked, and the texts
    // of messages and questions are kept for comparison.
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    MapClass map;
    // The index is the layer's meaning: 0 is the background, 1 the background with the shadow
    // worked in, 2 the shadow itself and 3 the trunks. Layer 1 is derived from 0 and 2. A null
    // image means that the map has no such layer.
    std::array<QImage, 4> layers;
    QImage overview, minimap, interior, greyscale, interiorWhite, treeImage;
    QString interiorName;
    AppSettings settings;
    MapGraphicsHooks hooks;
    // Codes in the order they were reported. Comparing the whole vector shows both that the
    // expected marks came and that no others did.
    std::vector<int> marks;
};

// A picture of one 16-bit value, where red, green and blue have five bits each: 0x7FFF is white
// and 0 is black.
QImage Layer555(int width, int height, quint16 value)
{
    QImage picture(width, height, QImage::Format_RGB555);
    // Filled row by row through scanLine because QImage pads its rows to four bytes: at a width of
    // 81 a row has 162 bytes of pixels but takes 164, so one continuous fill would drift out of
    // step.
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<quint16*>(picture.scanLine(y)), width, value);
    return picture;
}

TEST_F(MapGraphicsTest, BackgroundWithItsCompanionsInAnyLetterCase)
{
    map.MapType = kMapTypeVE2;
    const QImage background = Pattern(80, 40, QImage::Format_RGB888);
    const QString bgm = MapFile("BGMap100.bgm", background, MapPictureKind::BGM, 24, 2);
    // Set before the Generate...Path calls below, which are methods of the map and take no file
    // name of their own.
    map.MapBGMFileName = bgm;
    MapFile("ovmap100.BGM", Pattern(20, 10, QImage::Format_RGB555), MapPictureKind::OVM, 16, 2);
    // The folder keeps its letters and only the file name is lowered. On a file system that tells
    // cases apart, the load then has to find the overview by a name that may differ from the
    // generated one.
    ASSERT_TRUE(QFile::rename(
        Path("ovmap100.BGM"), QFileInfo(map.GenerateOVMPath(true)).fileName().toLower().prepend(folder.path() + u'/')));
    // MapFile puts the folder in front of the name it gets, while the generated path already has
    // its folder, so the file is written under a short name and renamed.
    MapFile("mini", Pattern(8, 4, QImage::Format_RGB555), MapPictureKind::MMM, 16, 2);
    ASSERT_TRUE(QFile::rename(Path("mini"), map.GenerateMMMPath(true)));
    // A bridge file of 34 bytes with its numbers in big-endian order, describing one bridge of
    // width 1, as the checks after the load confirm.
    QByteArray bridge = "BRDG" + BigEndian32(1) + BigEndian32(0) + BigEndian32(0) + BigEndian16(1) + BigEndian16(2)
        + BigEndian16(3) + BigEndian16(4) + BigEndian32(0) + BigEndian32(1) + BigEndian16(0x1234);
    ASSERT_TRUE(WriteAll(map.GenerateBridgPath(true), bridge));
    ASSERT_TRUE(WriteAll(map.GenerateRoofPath(true), "roofs"));
    QString roofRead;
    // The roof file goes to a hook, so its contents are not parsed here and any bytes will do; the
    // test only learns which path was handed over.
    hooks.loadRoofFile = [&](const QString& path) { roofRead = path; };

    ASSERT_TRUE(Graphics().LoadBGMFile(bgm, true, kMapTypeVE2));
    // SetUp chose 16, so the 24 can only come from the loaded file.
    EXPECT_EQ(map.MapColorDepth, 24);
    EXPECT_EQ(layers[0].format(), QImage::Format_RGB888);
    EXPECT_TRUE(SamePixels(layers[0], background));
    EXPECT_EQ(overview.size(), QSize(20, 10));
    EXPECT_EQ(map.MapOVMWidth, 20);
    EXPECT_EQ(minimap.size(), QSize(8, 4));
    EXPECT_EQ(map.BridgeCount, 1);
    EXPECT_EQ(map.Bridge[0].Width, 1);
    EXPECT_EQ(roofRead, QFileInfo(map.GenerateRoofPath(true)).absoluteFilePath());
    EXPECT_TRUE(dialogs.messages.empty());
    // Companions read with the background count as unchanged.
    EXPECT_TRUE(marks.empty());
}

// Each file fails at a different stage of reading. Both the background and the shadowed layer must
// survive, along with the map's colour depth and its change state.
TEST_F(MapGraphicsTest, BadBackgroundFilesChangeNothing)
{
    const QImage old = Pattern(80, 40, QImage::Format_RGB555);
    layers[0] = old;
    layers[1] = old;
    map.MapBGMWidth = 80;
    const QByteArray header24 = MapPictureHeaderBytes(MapPictureKind::BGM, 24, 3, 80, 40);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // The full picture needs 80 x 40 x 3 = 9600 bytes and short.bgm has 9599. The header of
    // huge.bgm asks for 20,000,000,000 bytes where 64 follow, and is answered as missing data. A
    // width of 0 gives a null QImage, which is reported with the memory message.
    for (const Case& c :
        {
            Case { "empty.bgm", QByteArray(), QStringLiteral("Load/import BGM: empty BGM file: empty.bgm") },
            Case { "four.bgm", "MAPS",
                QStringLiteral("Load/import BGM: unexpected end of file in header of BGM file four.bgm") },
            Case { "short.bgm", header24 + QByteArray(80 * 40 * 3 - 1, '\0'),
                QStringLiteral("ReadRGBSurface: too few pixel datas in file") },
            Case { "huge.bgm", MapPictureHeaderBytes(MapPictureKind::BGM, 16, 3, 100000, 100000) + QByteArray(64, '\0'),
                QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
            Case { "zero.bgm", MapPictureHeaderBytes(MapPictureKind::BGM, 24, 3, 0, 40),
                QStringLiteral("Load/import BGM: memory overflow when creating picture for BGM.") },
        }) {
        ASSERT_TRUE(WriteAll(Path(c.name), c.bytes));
        // Cleared for each file, so that the comparison below proves exactly one message for this
        // file.
        dialogs.messages.clear();
        EXPECT_FALSE(Graphics().ImportBGMFile(Path(c.name)));
        EXPECT_EQ(dialogs.messages, std::vector<QString> { c.message });
        // The sizes in huge.bgm and zero.bgm do not fit the map either, yet the size question must
        // not come up for a file that cannot be read.
        EXPECT_TRUE(dialogs.questions.empty()) << c.name;
    }
    EXPECT_FALSE(Graphics().ImportBGMFile(Path("missing.bgm")));
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Load/import BGM: file not found or access denied: missing.bgm"));
    EXPECT_EQ(map.MapColorDepth, 16);
    EXPECT_EQ(layers[0], old);
    EXPECT_EQ(layers[1], old);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(map.ChangedBGM);
}

TEST_F(MapGraphicsTest, TypeAndSizeQuestionsDecideTheLoad)
{
    // A VE2 file for a later map: the type question; cancelled, nothing changes.
    const QString ve2 = MapFile("BGMap100.bgm", Pattern(80, 40, QImage::Format_RGB555), MapPictureKind::BGM, 16, 2);
    // One answer for each of the two imports of the same file: -1 cancels the first, 2 lets the
    // second go on.
    dialogs.mapTypeAnswers = { -1, 2 };
    EXPECT_FALSE(Graphics().ImportBGMFile(ve2));
    EXPECT_TRUE(layers[0].isNull());
    EXPECT_TRUE(Graphics().ImportBGMFile(ve2));
    EXPECT_EQ(marks, std::vector<int> { 1 });
    // The answer decides how the file is taken; it does not turn the map itself into the other
    // type.
    EXPECT_EQ(map.MapType, kMapTypeVH3);

    // Another size: asked; No leaves the background, Yes takes the file's size.
    const QString small = MapFile("small.bgm", Pattern(30, 20, QImage::Format_RGB555), MapPictureKind::BGM, 16, 3);
    // No comes first, while the 80 pixel wide background of the previous import is still there to
    // show that it was left alone.
    dialogs.answers = { false, true };
    EXPECT_FALSE(Graphics().ImportBGMFile(small));
    EXPECT_EQ(layers[0].width(), 80);
    EXPECT_TRUE(Graphics().ImportBGMFile(small));
    // The expected size comes from the map's tiles, 2 x 1 at 40 pixels each.
    EXPECT_EQ(dialogs.questions.back(),
        QStringLiteral("The loaded BGM does not fit to map's size: expected 80x40 "
                       "pixels, but loaded 30x20 pixels. Do you want to proceed ?"));
    EXPECT_EQ(layers[0].size(), QSize(30, 20));
    EXPECT_EQ(map.MapBGMWidth, 30);
}

TEST_F(MapGraphicsTest, OverviewAndMinimapFiles)
{
    overview = Pattern(5, 5, QImage::Format_RGB555);
    EXPECT_FALSE(Graphics().ImportOVMFile(Path("OVMap.ovm")));
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Load/import OVM: file not found or access denied: OVMap.ovm"));
    EXPECT_EQ(overview.size(), QSize(5, 5));
    EXPECT_TRUE(marks.empty());

    // An overview file chosen as minimap: warned, then read as 16-bit pixels of the header's size.
    const QString ovm = MapFile("map.ovm", Pattern(6, 4, QImage::Format_RGB888), MapPictureKind::OVM, 24, 3);
    // The file holds 6 x 4 x 3 = 72 bytes of 24-bit pixels. Read as 16-bit pixels the same size
    // needs only 48, so the data suffices and the import succeeds after the warning.
    ASSERT_TRUE(Graphics().ImportMMMFile(ovm));
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("file format may be wrong, header found: OVMS"));
    EXPECT_EQ(minimap.size(), QSize(6, 4));
    EXPECT_EQ(marks, std::vector<int> { 5 });

    // With this setting an overview import also has the minimap computed, through the hook, and
    // the marks then show two changes instead of one.
    settings.gPreferedGenerateOVMMMM = true;
    int minimapsComputed = 0;
    hooks.generateMinimapFromOverview = [&] { ++minimapsComputed; };
    marks.clear();
    map.MapOVMFileName = Path("own.ovm");
    ASSERT_TRUE(Graphics().ImportOVMFile(ovm));
    EXPECT_EQ(overview.format(), QImage::Format_RGB888);
    EXPECT_EQ(map.MapOVMFileName, Path("own.ovm")) << "an import keeps the map's own file";
    EXPECT_EQ(minimapsComputed, 1);
    EXPECT_EQ(marks, (std::vector<int> { 5, 6 }));

    // Read as the set's own, as an opening map reads it: the file's name is taken.
    ASSERT_TRUE(Graphics().LoadOVMGraphics(ovm, 3, false));
    EXPECT_EQ(map.MapOVMFileName, QFileInfo(ovm).absoluteFilePath());
}

// The second slot is filled beforehand, so the test can tell a refused file, which leaves it, from
// a good file with a single bridge, which has to empty it.
TEST_F(MapGraphicsTest, BridgeFileReplacesBothSlotsOrNothing)
{
    map.MapType = kMapTypeVE2;
    map.Bridge[1].Top = map.Bridge[1].Left = 5;
    // The first number is 3 where the good file below has 1, and the map has just the two slots
    // this test is about.
    ASSERT_TRUE(WriteAll(Path("bad"), "BRDG" + BigEndian32(3) + QByteArray(40, '\0')));
    EXPECT_FALSE(Graphics().ImportBridgFile(Path("bad")));
    EXPECT_TRUE(map.Bridge[1].IsDefined());
    EXPECT_FALSE(map.ChangedBridg);

    ASSERT_TRUE(WriteAll(Path("good"),
        "BRDG" + BigEndian32(1) + BigEndian32(0) + BigEndian32(0) + BigEndian16(1) + BigEndian16(2) + BigEndian16(3)
            + BigEndian16(4) + BigEndian32(0) + BigEndian32(1) + BigEndian16(0x1234)));
    EXPECT_TRUE(Graphics().ImportBridgFile(Path("good")));
    EXPECT_FALSE(map.Bridge[1].IsDefined());
    EXPECT_EQ(map.MapBridgFileName, QString()) << "an import keeps the map's own file";
    // A single mark after both imports: the refused file must not have added one.
    EXPECT_EQ(marks, std::vector<int> { 2 });
    EXPECT_TRUE(Graphics().LoadBridgFile(Path("good")));
    EXPECT_EQ(map.MapBridgFileName, QFileInfo(Path("good")).absoluteFilePath());
}

// The shadow TARGA marks the shadow layer changed: else a save would leave the imported layer unwritten.
TEST_F(MapGraphicsTest, ShadowTargaBuildsTheShadowedBackgroundAndMarksTheLayer)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB555);
    QImage shadow = Layer555(80, 40, 0x7FFF); // white: no shadow
    // Pixels 0 to 9 of the first row. Pixel 0 must then come out black in the shadowed background,
    // while pixel 10, the first one past the run, must equal the background.
    std::fill_n(reinterpret_cast<quint16*>(shadow.scanLine(0)), 10, quint16(0)); // black: full shadow
    const QString file = Targa("shadow.tga", shadow);
    ASSERT_TRUE(Graphics().AddTarga(file, QStringLiteral("Shadow")));
    EXPECT_EQ(marks, std::vector<int> { 8 });
    EXPECT_EQ(layers[2].format(), QImage::Format_RGB555);
    EXPECT_EQ(Pixel(layers[1], 0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(layers[1], 10, 0), Pixel(layers[0], 10, 0));
    EXPECT_EQ(Pixel(layers[1], 79, 39), Pixel(layers[0], 79, 39));

    // A file of another size is refused and the layers stay.
    const QImage kept = layers[2];
    // One column too many is enough for a refusal; a shadow is not cut to size.
    EXPECT_FALSE(Graphics().AddTarga(Targa("wide.tga", Layer555(81, 40, 0)), QStringLiteral("Shadow")));
    EXPECT_EQ(dialogs.messages.back(),
        QStringLiteral("Load shadowTGA: picture does not fit to map's size. Operation stopped."));
    EXPECT_EQ(layers[2], kept);
    EXPECT_FALSE(layers[1].isNull());
}

// The shadow fits the map's 80 x 40 pixels, but the background is only 30 x 20. The result takes
// the background's size, and (29, 19) is its last pixel, so the whole of it was shadowed.
TEST_F(MapGraphicsTest, ShadowOverASmallerBackgroundReadsOnlyInsideIt)
{
    layers[0] = Pattern(30, 20, QImage::Format_RGB888);
    ASSERT_TRUE(Graphics().LoadShadowTARGA(Targa("shadow.tga", Layer555(80, 40, 0))));
    EXPECT_EQ(layers[1].size(), QSize(30, 20));
    EXPECT_EQ(Pixel(layers[1], 29, 19), qRgb(0, 0, 0));
}

#if !defined(Q7V_UNDER_ASAN)
// Shadow pictures whose memory the allocator refuses cannot be created: the command is refused for want of
// memory and the layers the map has stay, unmarked.
TEST_F(MapGraphicsTest, AShadowWhoseMemoryIsRefusedIsRefusedAndKeepsTheLayers)
{
    ASSERT_TRUE(map.MapInit(kMapTypeVH3, 8, 8, MapInitSettings {})); // 320 x 320 pixels
    const int width = map.MapPixelWidth();
    const int height = map.MapPixelHeight();
    layers[0] = Pattern(width, height, QImage::Format_RGB888);
    const QImage shadowed = Pattern(width, height, QImage::Format_RGB555);
    const QImage shadow = Layer555(width, height, 0x7FFF);
    layers[1] = shadowed;
    layers[2] = shadow;
    // Written while memory can still be had. Its grey, 16 of 31 in each channel, differs from the
    // white shadow in place, so a layer replaced by mistake would show in the comparison.
    const QString path = Targa("shadow.tga", Layer555(width, height, 0x4210));
    // Room for the message is made in advance, so that recording it does not have to grow the
    // vector while allocations are refused.
    dialogs.messages.reserve(4);
    // Kept in a variable so that the checks run after the block, when the refusal has ended and
    // the test framework can allocate again.
    bool loaded = true;
    {
        const MemoryRefused refused;
        // Without this check the test could run with memory freely available and say nothing about
        // the refusal.
        ASSERT_TRUE(refused.Refusing());
        loaded = Graphics().LoadShadowTARGA(path);
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(dialogs.messages,
        std::vector<QString> {
            QStringLiteral("Load shadowTGA: not enough memory to create picture. Operation stopped.") });
    EXPECT_EQ(layers[1], shadowed);
    EXPECT_EQ(layers[2], shadow);
    EXPECT_TRUE(marks.empty());
}
#endif

// White marks the places without a trunk. The layer goes out as a TARGA and comes back, and the
// one blue pixel at (7, 5) has to survive while white lets the background through.
TEST_F(MapGraphicsTest, ExportedTrunkLayerComesBackTransparent)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB888);
    layers[3] = Layer555(80, 40, 0x7FFF);
    reinterpret_cast<quint16*>(layers[3].scanLine(5))[7] = 0x001F;
    ASSERT_TRUE(Graphics().ExportBackgroundTARGA(Path("Map7-trunks.tga"), QStringLiteral("Trunks")));

    // Emptied so that what is checked next can only have come from the file.
    layers[3] = QImage();
    ASSERT_TRUE(Graphics().AddTarga(Path("Map7-trunks.tga"), QStringLiteral("Trunks")));
    EXPECT_EQ(marks, std::vector<int> { 9 });
    const QImage combined = WithTrunks(layers[0], layers[3]);
    EXPECT_EQ(Pixel(combined, 0, 0), Pixel(layers[0], 0, 0));
    // Full blue is 31 in five bits, and 31 x 8 = 248 when it is widened to eight, not 255.
    EXPECT_EQ(Pixel(combined, 7, 5), qRgb(0, 0, 248));
}

TEST_F(MapGraphicsTest, FailedAddKeepsTheLayerThatWasThere)
{
    const QImage trunks = Layer555(80, 40, 0x7FFF);
    layers[3] = trunks;
    // The name is no help to either reader: both commands must turn the file down by its contents.
    ASSERT_TRUE(WriteAll(Path("broken.png"), "not a picture"));
    EXPECT_FALSE(Graphics().AddPicture(Path("broken.png"), QStringLiteral("Trunks")));
    EXPECT_FALSE(Graphics().AddTarga(Path("broken.png"), QStringLiteral("Trunks")));
    EXPECT_EQ(layers[3], trunks);
    // The picture and its name belong together, so a failed import must not change the name while
    // the old picture stays.
    interior = trunks;
    interiorName = QStringLiteral("old.png");
    EXPECT_FALSE(Graphics().AddPicture(Path("missing.png"), QStringLiteral("Interior")));
    EXPECT_EQ(interiorName, QStringLiteral("old.png"));
    EXPECT_TRUE(marks.empty());
}

TEST_F(MapGraphicsTest, PictureImportAsksAboutSizeAndCutsOrPads)
{
    const QImage big = Pattern(100, 50, QImage::Format_RGB888);
    ASSERT_TRUE(big.save(Path("big.png")));
    dialogs.answers = { false, true };
    EXPECT_FALSE(Graphics().LoadBackgroundPicture(Path("big.png"), QStringLiteral("BGM")));
    EXPECT_TRUE(layers[0].isNull());
    ASSERT_TRUE(Graphics().LoadBackgroundPicture(Path("big.png"), QStringLiteral("BGM")));
    EXPECT_EQ(dialogs.questions.back(),
        QStringLiteral("Load backgroundPicture(BGM): picture does not fit to map's size: expected 80x40 pixels, "
                       "but loaded 100x50 pixels. Do you want to proceed ?"));
    // The 100 x 50 picture is cut to its top left 80 x 40 pixels, not scaled.
    EXPECT_TRUE(SamePixels(layers[0], big.copy(0, 0, 80, 40)));
    EXPECT_EQ(map.MapColorDepth, 16); // a picture import leaves the map's colour depth alone
    EXPECT_EQ(marks, (std::vector<int> { 1, 5 }));

    // An overview of any size, without a question; its size becomes the map's overview size.
    const size_t questions = dialogs.questions.size();
    ASSERT_TRUE(Graphics().LoadBackgroundPicture(Path("big.png"), QStringLiteral("OVM")));
    EXPECT_EQ(dialogs.questions.size(), questions);
    EXPECT_EQ(map.MapOVMWidth, 100);
}

// Each way to fail has its own text, and the text for cut pixel data comes without the command and
// the file name.
TEST_F(MapGraphicsTest, TargaImportRefusalsInTheirOwnWords)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    // An 18-byte TARGA header with uncompressed true colour as type 2, and width, height and depth
    // at bytes 12, 14 and 16. Sizes are two bytes, low byte first, and those here are below 256,
    // so the high bytes stay 0. Type 10 is the run-length form.
    QByteArray header(18, '\0');
    header[2] = 2;
    header[12] = 80;
    header[14] = 40;
    header[16] = 16;
    QByteArray rle = header;
    rle[2] = 10;
    // The pixels need 80 x 40 x 2 = 6400 bytes. The RLE file has them all, so its type alone is
    // the reason for the refusal, and cut.tga is one byte short.
    for (const Case& c : {
             Case { "rle.tga", rle + QByteArray(6400, '\0'),
                 QStringLiteral("Load backgroundTGA(Trunks): image is not 16-bit encoded: file rle.tga is a 16-bit "
                                "RLE-compressed, True-color Image. Operation stopped.") },
             Case { "bare.tga", header,
                 QStringLiteral("Load backgroundTGA(Trunks): unexpected end of file after header: bare.tga") },
             Case { "cut.tga", header + QByteArray(6399, '\0'),
                 QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
         }) {
        ASSERT_TRUE(WriteAll(Path(c.name), c.bytes));
        EXPECT_FALSE(Graphics().LoadBackgroundTARGA(Path(c.name), QStringLiteral("Trunks")));
        EXPECT_EQ(dialogs.messages.back(), c.message);
    }
    EXPECT_TRUE(layers[3].isNull());
}

TEST_F(MapGraphicsTest, SaveBGMFileCombinesOnlyWhatIsThere)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB555);
    EXPECT_FALSE(Graphics().SaveBGMFile(Path("m.mmm"), MapPictureKind::MMM, false, 16) && minimap.isNull());
    EXPECT_FALSE(QFileInfo::exists(Path("m.mmm")));

    // Combined without shadow or trunks: the background as it is.
    ASSERT_TRUE(Graphics().SaveBGMFile(Path("plain.bgm"), MapPictureKind::BGM, false, 16));
    ASSERT_TRUE(Graphics().SaveBGMFile(Path("combined.bgm"), MapPictureKind::BGM, true, 16));
    EXPECT_EQ(ReadAll(Path("plain.bgm")), ReadAll(Path("combined.bgm")));

    // With a trunk layer and no shadowed background, the trunks lie over the background.
    layers[3] = Layer555(80, 40, 0x7FFF);
    // Full red at (1, 1), the only trunk pixel that is not white.
    reinterpret_cast<quint16*>(layers[3].scanLine(1))[1] = 0x7C00;
    ASSERT_TRUE(Graphics().SaveBGMFile(Path("trunks.bgm"), MapPictureKind::BGM, true, 16));
    const QByteArray bytes = ReadAll(Path("trunks.bgm"));
    // The pixels start after a 16-byte header, and (1, 1) is pixel 80 + 1 = 81, hence byte 16 +
    // 162 = 178. The value 0x7C00 is stored low byte first, as 00 7C.
    EXPECT_EQ(bytes.mid(16 + 2 * (80 + 1), 2), QByteArray::fromHex("007C"));
    EXPECT_EQ(bytes.mid(16, 2), ReadAll(Path("plain.bgm")).mid(16, 2));

    minimap = Pattern(4, 4, QImage::Format_RGB555);
    layers[0] = QImage();
    // The minimap exists now, but without a background the command still reports failure.
    EXPECT_FALSE(Graphics().SaveBGMFile(Path("m.mmm"), MapPictureKind::MMM, false, 16));
}

TEST_F(MapGraphicsTest, AdjustLayersToMapSizeAndEraseLayers)
{
    // Narrower and taller than the map, so one call both pads and cuts: columns 50 to 79 are added
    // and rows 40 to 59 are dropped.
    layers[0] = Pattern(50, 60, QImage::Format_RGB888);
    layers[2] = Layer555(50, 60, 0);
    ASSERT_TRUE(Graphics().AdjustLayersToMapSize());
    EXPECT_EQ(layers[0].size(), QSize(80, 40));
    EXPECT_EQ(layers[0].format(), QImage::Format_RGB888);
    // The last pixel that belongs to both the old picture and the new size.
    EXPECT_EQ(Pixel(layers[0], 49, 39), Pixel(Pattern(50, 60, QImage::Format_RGB888), 49, 39));
    EXPECT_EQ(Pixel(layers[0], 50, 0), qRgb(0, 0, 0));
    // Added shadow columns are white, unlike the black ones of the background, because black would
    // darken the map there. The mask drops the alpha byte and the low three bits, which five-bit
    // channels do not carry.
    EXPECT_EQ(Pixel(layers[2], 50, 0) & 0xF8F8F8, 0xF8F8F8u); // no shadow where there was none
    EXPECT_TRUE(layers[3].isNull());
    EXPECT_EQ(marks, (std::vector<int> { 1, 8, 5 }));

    // Gives the shadowed background something to lose: erasing the shadow must also drop the layer
    // derived from it.
    layers[1] = layers[0];
    dialogs.answers = { false, true, true };
    EXPECT_FALSE(Graphics().EraseLayer(2, QStringLiteral("Shadow")));
    EXPECT_FALSE(layers[2].isNull());
    EXPECT_TRUE(Graphics().EraseLayer(2, QStringLiteral("Shadow")));
    EXPECT_EQ(dialogs.questions.back(),
        QStringLiteral("Do you really want to erase the entire contents of the Shadow layer ?"));
    EXPECT_TRUE(layers[2].isNull());
    EXPECT_TRUE(layers[1].isNull());
    // The background is not removed like the other layers but replaced by a white picture of the
    // map's size.
    EXPECT_TRUE(Graphics().EraseLayer(0, QStringLiteral("BGM")));
    EXPECT_EQ(layers[0].size(), QSize(80, 40));
    EXPECT_EQ(Pixel(layers[0], 3, 3), qRgb(255, 255, 255));
    EXPECT_FALSE(Graphics().EraseLayer(3, QStringLiteral("Trunks"))); // absent: not even asked
    EXPECT_EQ(dialogs.questions.size(), 3u);
}

TEST_F(MapGraphicsTest, PictureExports)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB555);
    layers[3] = Layer555(80, 40, 0x7FFF);
    // There are trunks but no shadowed background, so this composite has nothing to build on and
    // comes back null, as an unknown kind does.
    EXPECT_TRUE(Graphics().PictureForExport(QStringLiteral("combined Backgr. & Shadow & Trunks"), false).isNull());
    EXPECT_TRUE(Graphics().PictureForExport(QStringLiteral("no such kind"), false).isNull());
    ASSERT_TRUE(Graphics().ExportBackgroundPicture(QStringLiteral("BGM"), Path("bgm.png")));
    // The PNG may hold more bits per channel, so it is brought back to 555 before the pixels are
    // compared.
    EXPECT_TRUE(SamePixels(QImage(Path("bgm.png")).convertToFormat(QImage::Format_RGB555), layers[0]));
    ASSERT_TRUE(Graphics().ExportBackgroundTARGA(Path("bgm.tga"), QStringLiteral("BGM")));
    // 18 bytes of header and 6400 bytes of pixels, with nothing after them.
    EXPECT_EQ(ReadAll(Path("bgm.tga")).size(), 18 + 80 * 40 * 2);
    minimap = Pattern(4, 4, QImage::Format_RGB555);
    layers[0] = QImage();
    EXPECT_FALSE(Graphics().PictureForExport(QStringLiteral("MMM"), false).isNull());
    EXPECT_TRUE(Graphics().PictureForExport(QStringLiteral("MMM"), true).isNull());
    EXPECT_TRUE(marks.empty());
}

// The mines, girder and elevation greyscale composites exist only with their drawing: without it nothing
// is exported (not even a greyscale picture that was imported to set the elevations), with it the
// drawing lies over the overview or the background.
TEST_F(MapGraphicsTest, MinesGirderAndGreyscaleCompositesNeedTheirDrawing)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB555);
    overview = Pattern(20, 10, QImage::Format_RGB555);
    // Stands for an imported greyscale picture, which must not be exported in place of the
    // drawing.
    greyscale = Pattern(80, 40, QImage::Format_RGB888);
    for (const char* kind :
        { "Mines on OVM", "Mines on WHITE", "GirderUndamagedBGM", "GirderUndamagedWhite", "ElevationGreyscale" })
        EXPECT_TRUE(Graphics().PictureForExport(QLatin1StringView(kind), false).isNull()) << kind;
    EXPECT_FALSE(Graphics().ExportBackgroundTARGA(Path("mines.tga"), QStringLiteral("MinesOVM")));
    EXPECT_FALSE(QFileInfo::exists(Path("mines.tga")));
    EXPECT_FALSE(Graphics().ExportBackgroundTARGA(Path("greyscale.tga"), QStringLiteral("ElevationGreyscale")));
    EXPECT_FALSE(QFileInfo::exists(Path("greyscale.tga")));

    // Replaces the pattern in the fixture's field, so the 128 grey read below proves that the
    // export asked for a new drawing.
    hooks.buildElevationGreyscale = [this] {
        greyscale = QImage(80, 40, QImage::Format_RGB888);
        greyscale.fill(qRgb(128, 128, 128));
    };
    const QImage drawn = Graphics().PictureForExport(QStringLiteral("ElevationGreyscale"), false);
    EXPECT_EQ(drawn.pixel(1, 1), qRgb(128, 128, 128));

    // Transparent except for one opaque red pixel. In the composite that pixel must be red and its
    // surroundings the white base, at the overview's size, which the hook is given.
    hooks.minefieldLayer = [](int width, int height, int) {
        QImage circle(width, height, QImage::Format_ARGB32);
        circle.fill(Qt::transparent);
        circle.setPixel(5, 5, qRgb(255, 0, 0));
        return circle;
    };
    // Unlike the mines, the girders are painted straight into the picture passed in, here one of
    // the background's size.
    hooks.pasteUndamagedGirders = [](QImage& picture) { picture.setPixel(7, 7, qRgb(0, 0, 255)); };
    const QImage mines = Graphics().PictureForExport(QStringLiteral("Mines on WHITE"), false);
    ASSERT_EQ(mines.size(), overview.size());
    EXPECT_EQ(mines.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(mines.pixel(0, 0), qRgb(255, 255, 255));
    const QImage girders = Graphics().PictureForExport(QStringLiteral("GirderUndamagedWhite"), false);
    ASSERT_EQ(girders.size(), layers[0].size());
    EXPECT_EQ(girders.pixel(7, 7), qRgb(0, 0, 255));
    EXPECT_EQ(girders.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace

namespace {

TEST_F(MapGraphicsTest, LayerThatCannotBeMadeAtTheMapsSizeStaysAsItWas)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB888);
    layers[3] = Layer555(80, 40, 0x7FFF);
    const QImage background = layers[0];
    // A map far too large for any picture: every re-creation fails.
    map.MapXTiles = map.MapYTiles = 1000000;
    ASSERT_TRUE(Graphics().AdjustLayersToMapSize());
    EXPECT_EQ(layers[0], background);
    EXPECT_EQ(layers[3].size(), QSize(80, 40));
    const QString memory = QStringLiteral("Adjust all layers to map's size: not enough memory to create picture.");
    // One message for each layer that exists, here the background and the trunks; the two absent
    // layers are passed over. The command still returns true.
    EXPECT_EQ(dialogs.messages, (std::vector<QString> { memory, memory }));
}

TEST(MiniMapView, CanvasPartInMinimapPixels)
{
    struct Case {
        QSize minimap, map;
        QPoint scroll;
        QSize canvas;
        QRect view;
    };
    // Scroll and canvas are scaled by minimap over map and rounded down: 800 x 200 / 3200 = 50,
    // 600 x 150 / 2400 = 37.5 gives 37, 1000 gives 62.5 and so 62, 700 gives 43.75 and so 43. A
    // map width of 0 yields 0 for the left edge and the width instead of a division by zero, and
    // the vertical values are still computed.
    for (const Case& c : {
             Case { { 200, 150 }, { 3200, 2400 }, { 800, 600 }, { 1000, 700 }, { 50, 37, 62, 43 } },
             Case { { 200, 150 }, { 0, 2400 }, { 800, 600 }, { 1000, 700 }, { 0, 37, 0, 43 } },
             Case { { 100, 100 }, { 100, 100 }, { 0, 0 }, { 0, 0 }, { 0, 0, 0, 0 } },
         })
        EXPECT_EQ(MiniMapViewRect(c.minimap, c.map, c.scroll, c.canvas), c.view);
}

} // namespace

namespace {

// The shadow loader words its refusals differently from the one for the other layers: here the
// text for cut pixel data names the file. Both the shadow and the background derived from it must
// stay.
TEST_F(MapGraphicsTest, ShadowTargaRefusalsInTheirOwnWords)
{
    layers[0] = Pattern(80, 40, QImage::Format_RGB555);
    const QImage shadowed = layers[0];
    const QImage shadow = Layer555(80, 40, 0x7FFF);
    layers[1] = shadowed;
    layers[2] = shadow;
    QByteArray header(18, '\0');
    header[2] = 2;
    header[12] = 80;
    header[14] = 40;
    header[16] = 16;
    QByteArray deep = header;
    deep[16] = 24;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    for (const Case& c : {
             // 80 x 40 x 3 = 9600 bytes are all there, so the depth of 24 is the only thing to
             // refuse.
             Case { "deep.tga", deep + QByteArray(9600, '\0'),
                 QStringLiteral("Load shadowTGA: image is not 16-bit encoded: file deep.tga is a 24-bit "
                                "Uncompressed, True-color Image. Operation stopped.") },
             Case {
                 "bare.tga", header, QStringLiteral("Load shadowTGA: unexpected end of file after header: bare.tga") },
             Case { "cut.tga", header + QByteArray(6399, '\0'),
                 QStringLiteral("Load TGA: too few pixel datas in file cut.tga") },
         }) {
        ASSERT_TRUE(WriteAll(Path(c.name), c.bytes));
        EXPECT_FALSE(Graphics().LoadShadowTARGA(Path(c.name)));
        EXPECT_EQ(dialogs.messages.back(), c.message);
    }
    EXPECT_EQ(layers[1], shadowed);
    EXPECT_EQ(layers[2], shadow);
    EXPECT_TRUE(marks.empty());
}

} // namespace
