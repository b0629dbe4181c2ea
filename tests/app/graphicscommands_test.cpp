#include <gtest/gtest.h>

#include "app/app_graphics.h"
#include "app/app_save.h"
#include "editor/menus/menubar1.h"
#include "formats/targa16.h"
#include "openmap_testing.h"

#include <QTemporaryDir>

namespace {

// A map set of type 3 open in the editor of a scripted application, the graphics commands bound on the
// shared menu bar as at start-up.
struct OpenGraphicsMap {
    QTemporaryDir root;
    MapSetFiles files = WriteMapSet(root.path(), 3);
    ScriptedApp scripted { root.path() };

    OpenGraphicsMap()
    {
        BindMapGraphicsCommands(MenuBar1::Instance());
        scripted.app->OpenMap(files.data);
    }
    MapClass& Map() const { return *scripted.Map(); }
    WindowEditorState& State() const { return scripted.Editor().state; }
    // Chooses the item as the user would: the enabling pass, then the front window's handler or the
    // application's.
    bool Choose(const char* name, int index = -1) const
    {
        MenuBar1& menus = MenuBar1::Instance();
        QAction* item = index < 0 ? menus.Item(QLatin1StringView(name)) : menus.Item(QLatin1StringView(name), index);
        return item && menus.Choose(item);
    }
    QString Path(const char* name) const { return root.filePath(QLatin1StringView(name)); }
};

QImage Filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(colour);
    return picture;
}

} // namespace

// The editor's Add, Clear and Import commands reach the graphics operations through the menu, with the
// application's file choosers.
TEST(GraphicsCommands, EditorLayerCommandsFromTheMenu)
{
    OpenGraphicsMap open;
    ASSERT_NE(open.scripted.Map(), nullptr);
    const int width = open.Map().MapPixelWidth();
    const int height = open.Map().MapPixelHeight();

    ASSERT_TRUE(Filled(width, height, qRgb(0, 0, 255)).save(open.Path("trunks.png")));
    open.scripted.choosers.openAnswers = { open.Path("trunks.png") };
    ASSERT_TRUE(open.Choose("AddAddTrunksPicture"));
    EXPECT_EQ(open.scripted.choosers.openRequests.back().title, "Select Graphics-File");
    EXPECT_EQ(open.State().thisWindowLayer[3].size(), QSize(width, height));
    EXPECT_TRUE(open.Map().ChangedTrunk);

    // The shadow TARGA: the shadowed background is built with the layer, marked changed so that a save
    // writes it.
    QImage shadow(width, height, QImage::Format_RGB555);
    shadow.fill(0);
    ASSERT_TRUE(gmWrite16bitTargaFile(open.Path("shadow.tga"), shadow, QStringLiteral("shadow")).ok);
    open.scripted.choosers.openAnswers = { open.Path("shadow.tga") };
    ASSERT_FALSE(open.Map().ChangedShadow);
    ASSERT_TRUE(open.Choose("AddAddShadowTarga"));
    EXPECT_FALSE(open.State().thisWindowLayer[1].isNull());
    EXPECT_TRUE(open.Map().ChangedShadow);

    // Cleared after the question; the BGM export then offers the shadow file that is left.
    open.scripted.dialogs->answers = { true };
    ASSERT_TRUE(open.Choose("BGMactionsClearTrunk"));
    EXPECT_TRUE(open.State().thisWindowLayer[3].isNull());
    EXPECT_EQ(MenuBar1::Instance().Caption(QStringLiteral("ExportExportBGMFile")), "Export BGM and shadow files...");

    // Import BGM file...: the graphics file chooser of kind BGM; another size asks, and No keeps the
    // background and marks nothing.
    const QImage background = open.State().thisWindowLayer[0];
    open.Map().ChangedBGM = false;
    ASSERT_TRUE(SaveMapPictureFile(open.Path("small.bgm"), Filled(8, 8, qRgb(1, 2, 3)), MapPictureKind::BGM, 16, 3).ok);
    open.scripted.choosers.openAnswers = { open.Path("small.bgm") };
    open.scripted.dialogs->answers = { false };
    ASSERT_TRUE(open.Choose("ImportImportBGMFile"));
    EXPECT_EQ(open.scripted.choosers.openRequests.back().title, "Select a BGM file");
    EXPECT_EQ(open.State().thisWindowLayer[0], background);
    EXPECT_FALSE(open.Map().ChangedBGM);

    // Fitting the layers to the map's size once the background is smaller.
    open.scripted.choosers.openAnswers = { open.Path("small.bgm") };
    open.scripted.dialogs->answers = { true };
    ASSERT_TRUE(open.Choose("ImportImportBGMFile"));
    EXPECT_EQ(open.State().thisWindowLayer[0].size(), QSize(8, 8));
    ASSERT_TRUE(open.Choose("BGMactionsAdjustSize"));
    EXPECT_EQ(open.State().thisWindowLayer[0].size(), QSize(width, height));
}

// The application's Import and Export commands: choosers, the change marks of a successful import only,
// and the layer files that follow the BGM export.
TEST(GraphicsCommands, ApplicationImportsAndExportsFromTheMenu)
{
    OpenGraphicsMap open;
    ASSERT_NE(open.scripted.Map(), nullptr);
    MapClass& map = open.Map();
    const int width = map.MapPixelWidth();
    const int height = map.MapPixelHeight();

    // An empty OVM file: its message, and the overview is not marked changed.
    const QImage overview = open.State().thisWindowOverviewPicture;
    QFile empty(open.Path("empty.ovm"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    open.scripted.choosers.openAnswers = { open.Path("empty.ovm") };
    open.Choose("ImportImportOVMFile");
    EXPECT_EQ(open.scripted.dialogs->messages.back(), "Load/import OVM: empty file: empty.ovm");
    EXPECT_EQ(open.State().thisWindowOverviewPicture, overview);
    EXPECT_FALSE(map.ChangedOVM);

    ASSERT_TRUE(Filled(width, height, qRgb(200, 100, 0)).save(open.Path("background.png")));
    open.scripted.choosers.openAnswers = { open.Path("background.png") };
    open.Choose("ImportImportBackgroundPict");
    EXPECT_EQ(open.scripted.choosers.openRequests.back().title, "Select Graphics-File");
    EXPECT_EQ(open.State().thisWindowLayer[0].pixel(3, 3), qRgb(200, 100, 0));
    EXPECT_TRUE(map.ChangedBGM);

    ASSERT_TRUE(Filled(7, 5, qRgb(0, 0, 0)).save(open.Path("minimap.png")));
    open.scripted.choosers.openAnswers = { open.Path("minimap.png") };
    open.Choose("ImportImportMinimapPict");
    EXPECT_EQ(map.MapMMMWidth, 7);
    EXPECT_TRUE(map.ChangedMMM);

    // Export BGM file...: the background, then the shadow and trunk layers, each asked for; a cancelled
    // shadow chooser still brings the trunk chooser.
    QImage layer(width, height, QImage::Format_RGB555);
    layer.fill(0x7FFF);
    open.State().thisWindowLayer[2] = layer;
    open.State().thisWindowLayer[3] = layer;
    open.scripted.choosers.saveAnswers = { open.Path("copy.bgm"), QString(), open.Path("copy-trunks.tga") };
    open.Choose("ExportExportBGMFile");
    ASSERT_EQ(open.scripted.choosers.saveRequests.size(), 3u);
    EXPECT_EQ(open.scripted.choosers.saveRequests[1].prompt,
        "enter name for a 16-bit TARGA-file to store the shadow graphics.");
    EXPECT_EQ(FileBytes(open.Path("copy.bgm")).size(), 16 + width * height * 2);
    EXPECT_EQ(FileBytes(open.Path("copy-trunks.tga")).size(), 18 + width * height * 2);
    EXPECT_EQ(map.MapBGMFileName, open.files.bgm); // an export writes a copy

    // The picture export asks only when there is a picture; the suffix picks the format.
    open.scripted.choosers.saveAnswers = { open.Path("overview.bmp") };
    open.Choose("ExportExportOverviewPict");
    EXPECT_EQ(QImage(open.Path("overview.bmp")).size(), open.State().thisWindowOverviewPicture.size());
    // The elevations' greyscale picture is drawn from the elevations at its export, so it is asked for even
    // when none was kept.
    const size_t asked = open.scripted.choosers.saveRequests.size();
    open.State().thisWindowElevationGreyscalePicture = QImage();
    open.scripted.choosers.saveAnswers = { open.Path("elevations.png") };
    open.Choose("ExportExportElevationGreyscalePicture");
    EXPECT_EQ(open.scripted.choosers.saveRequests.size(), asked + 1);
    EXPECT_EQ(QImage(open.Path("elevations.png")).size(), QSize(width, height));

    // A composite family member by its index: the mines over the overview as TARGA, the overview's size.
    open.scripted.choosers.saveAnswers = { open.Path("mines.tga") };
    open.Choose("ExportMinesOVMPict", 1);
    EXPECT_EQ(open.scripted.choosers.saveRequests.back().prompt,
        "enter name for a 16-bit TARGA-file to store the mines/explosives on OVM graphics.");
    EXPECT_EQ(FileBytes(open.Path("mines.tga")).size(),
        18 + 2 * open.State().thisWindowOverviewPicture.width() * open.State().thisWindowOverviewPicture.height());

    EXPECT_FALSE(map.ChangedShadow); // exports mark nothing
}

// Saving a layer file that cannot be written names the file that was tried: here the one chosen in the
// dialog, since nothing can be written under the generated name.
TEST(GraphicsCommands, UnsavedLayerFileIsNamedAsTried)
{
    OpenGraphicsMap open;
    ASSERT_NE(open.scripted.Map(), nullptr);
    WindowEditor& editor = open.scripted.Editor();
    QImage shadow(open.Map().MapPixelWidth(), open.Map().MapPixelHeight(), QImage::Format_RGB555);
    shadow.fill(0x7FFF);
    open.State().thisWindowLayer[2] = shadow;
    editor.MarkChanged(8);
    ASSERT_TRUE(QDir(open.root.path()).mkdir(QStringLiteral("Sample-shadow.tga")));
    QFile blocker(open.Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString tried = open.Path("blocker") + QStringLiteral("/shadow.tga");
    open.scripted.choosers.saveAnswers = { tried };
    SaveItAll(editor, false, true);
    EXPECT_EQ(open.scripted.choosers.saveRequests.back().title, "Save as 16-bit TARGA-File");
    EXPECT_EQ(open.scripted.dialogs->messages.back(), tried + QStringLiteral(" was not saved!"));
    EXPECT_TRUE(open.Map().ChangedShadow);
}
