// Elevations to and from the greyscale picture through the editor: the File menu's add command reads a
// picture and sets the elevations as one undo step; a picture that does not fit is refused.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "formats/pictureio.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// Builds an editor with scripted dialogs and no map. Each test opens its own map, because the map
// type decides which elevations an import may write.
class WindowEditorGreyscaleTest : public ::testing::Test {
protected:
    WindowEditorGreyscaleTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(520, 420);
    }

    // A map of 3 x 2 tiles at scale 5 whose elevations count up from 0 by element.
    MapClass& OpenMap(int type = kMapTypeVH3)
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        EXPECT_TRUE(map->MapInit(type, 3, 2, init));
        map->SetScale(5);
        int value = 0;
        // Element n gets 2 x n. With 6 tiles of 16 elevations the last is 95 x 2 = 190, so every
        // value fits a grey level of 0 to 255 and can survive the way through a picture.
        for (ElevationTileClass& tile : map->MapData.Data)
            for (auto& e : tile.Elevations)
                e = value++ * 2;
        editor->state.thisWindowMap = std::move(map);
        // The window is laid out again once the editor owns the map; the reference returned
        // afterwards is to that owned map and holds until another map replaces it.
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }
    // Flattens the elevations tile by tile, so entry e of tile t stands at t x 16 + e. The result
    // is a copy, which later imports leave alone, and so it can serve as the state before an
    // operation.
    std::vector<std::int32_t> Elevations() const
    {
        std::vector<std::int32_t> values;
        for (const ElevationTileClass& tile : editor->state.thisWindowMap->MapData.Data)
            values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
        return values;
    }
    // Runs a File menu item by name with a chooser that answers the given path at once. Only the
    // picture chooser is filled in, so this helper suits commands that ask for a picture file. The
    // path is captured by value and stays valid inside the chooser.
    bool Add(const char* item, const QString& path)
    {
        GraphicsFileChoosers choosers;
        choosers.pictureFile = [path] { return path; };
        return RunGraphicsCommand(*editor, QLatin1StringView(item), choosers);
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
    QTemporaryDir folder;
};

} // namespace

// Follows one picture through export, change, import and undo. The earlier snapshot and the edit
// after it make three states that can be told apart: the original, the edited one and the imported
// one.
TEST_F(WindowEditorGreyscaleTest, ExportedPictureSetBackIsOneUndoStep)
{
    MapClass& map = OpenMap();
    const std::vector<std::int32_t> original = Elevations();
    editor->CreateElevationGreyscalePicture();
    const QImage exported = editor->state.thisWindowElevationGreyscalePicture;
    ASSERT_EQ(exported.size(), QSize(120, 80));

    // An earlier edit with its own snapshot; the import's snapshot replaces it.
    ASSERT_TRUE(map.UndoSynchronize());
    editor->state.thisUndoTotalDataLoaded = true;
    // The older snapshot still holds 0 here, and 300 is more than a grey level can carry. Undo can
    // bring 300 back only from a snapshot taken at the import.
    map.MapData.Data[0].Elevations[0] = 300;
    const std::vector<std::int32_t> beforeImport = Elevations();

    // A uniform grey of 40 must give all 96 elevations the value 40, none of which depends on
    // where in the picture a pixel is read.
    QImage brighter = exported.convertToFormat(QImage::Format_RGB888);
    brighter.fill(QColor(40, 40, 40));
    const QString path = folder.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(WritePictureFile(path, brighter, "png").ok);
    // Cleared first, so that the flag found set below comes from the import and not from earlier
    // work on the map.
    map.ChangedData = false;
    ASSERT_TRUE(Add("AddAddElevationGreyscalePicture", path));
    EXPECT_EQ(Elevations(), std::vector<std::int32_t>(96, 40));
    EXPECT_TRUE(map.ChangedData);
    EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);
    EXPECT_EQ(dialogs.progressTexts.back(), QStringLiteral("generating elevation from greyscale file..."));
    EXPECT_EQ(dialogs.progressSteps, 5);

    editor->EditUndoAction();
    EXPECT_EQ(Elevations(), beforeImport) << "Undo takes back the import alone";

    // The exported picture set back leaves every elevation as it was.
    editor->state.thisWindowElevationGreyscalePicture = exported;
    // Called directly, without a file between, so this part tests the conversion from the picture
    // held in the editor's state.
    ASSERT_TRUE(editor->CreateElevationFromGreyscalePicture());
    map.MapData.Data[0].Elevations[0] = original[0];
    EXPECT_EQ(Elevations(), original);
}

// Sixteen-bit Targa keeps five bits for each colour, so a grey level falls to a multiple of eight:
// 100 / 8 gives 12, and 12 x 8 = 96.
TEST_F(WindowEditorGreyscaleTest, SixteenBitTargaGivesMultiplesOfEight)
{
    OpenMap(kMapTypeVE2);
    const std::vector<std::int32_t> before = Elevations();
    QImage grey(120, 80, QImage::Format_RGB888);
    grey.fill(QColor(100, 100, 100));
    const QString path = folder.filePath(QStringLiteral("grey.tga"));
    ASSERT_TRUE(gmWrite16bitTargaFile(path, grey, QStringLiteral("elevation greyscale picture")).ok);
    ASSERT_TRUE(Add("AddAddElevationGreyscaleTARGA", path));
    const MapClass& map = *editor->state.thisWindowMap;
    for (std::size_t t = 0; t < 6; ++t) {
        EXPECT_EQ(map.MapData.Data[t].Elevations[0], 96);
        // The original elevations are the reference for entries 1 to 15. Entry 20 of the flat
        // list, for example, is entry 4 of tile 1 and must still be 40.
        for (std::size_t e = 1; e < 16; ++e)
            EXPECT_EQ(map.MapData.Data[t].Elevations[e], before[t * 16 + e]) << "VE2: entry 0 alone";
    }
}

// Goes through four refusals on one map: a wrong size, a failed undo copy, an unreadable file and
// a declined question. The elevations are compared with the same starting copy after each, so a
// change made by one would show in those that follow.
TEST_F(WindowEditorGreyscaleTest, RefusalsChangeNothing)
{
    MapClass& map = OpenMap();
    const std::vector<std::int32_t> before = Elevations();
    // One pixel short of the 120 the map needs, so a nearly fitting picture is refused as well.
    QImage narrow(119, 80, QImage::Format_RGB888);
    narrow.fill(Qt::white);
    editor->state.thisWindowElevationGreyscalePicture = narrow;
    EXPECT_FALSE(editor->CreateElevationFromGreyscalePicture());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("sorry, the imported greyscale picture does not fit to map's size."));
    EXPECT_EQ(Elevations(), before);
    EXPECT_FALSE(map.ChangedData);
    EXPECT_FALSE(dialogs.progressOpen);
    // The size is checked before the progress display starts; no progress text may have been shown
    // for a refused picture.
    EXPECT_EQ(dialogs.progressTexts.size(), 0u);
    EXPECT_FALSE(editor->state.thisWindowElevationGreyscalePicture.isNull()) << "a refused picture stays";

    // Without an undo copy to take, nothing is changed and no undo is offered.
    QImage white(120, 80, QImage::Format_RGB888);
    white.fill(Qt::white);
    editor->state.thisWindowElevationGreyscalePicture = white;
    // Two undo tiles against the map's six make the undo copy fail, although the picture itself
    // fits.
    map.MapUndoData.Data.resize(2);
    EXPECT_FALSE(editor->CreateElevationFromGreyscalePicture());
    EXPECT_EQ(Elevations(), before);
    EXPECT_FALSE(editor->state.thisUndoTotalDataLoaded);

    // A file that is no picture empties the transfer picture.
    const QString path = folder.filePath(QStringLiteral("nothing.png"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // The result of the command is left aside here; what counts is the emptied picture and the
    // untouched elevations.
    Add("AddAddElevationGreyscalePicture", path);
    EXPECT_TRUE(editor->state.thisWindowElevationGreyscalePicture.isNull());
    EXPECT_EQ(Elevations(), before);

    // The user declines a picture of another size: emptied too.
    QImage small(60, 40, QImage::Format_RGB888);
    small.fill(Qt::white);
    const QString smallPath = folder.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(WritePictureFile(smallPath, small, "png").ok);
    // A fitting picture is put back first, so that finding none afterwards shows that declining
    // emptied it.
    editor->state.thisWindowElevationGreyscalePicture = white;
    dialogs.answers = { false };
    Add("AddAddElevationGreyscalePicture", smallPath);
    EXPECT_TRUE(editor->state.thisWindowElevationGreyscalePicture.isNull());
    EXPECT_EQ(Elevations(), before);
}
