/*
 * Checks the terrain and elevation pens of the editor window. A test puts the terrain, elevation
 * and pen size into the editor's state, calls a pen method with tile and element indices, and
 * reads the map's data back; for the terrain pencil it also inspects the pixels of the two
 * pictures behind the surfaces. The element table reaches the painting code through
 * SetCanvasPaintSources, called in SetUp and undone in TearDown.
 */
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/paint/drawingsurface.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <memory>

namespace {

// An editor over a 4 x 4-tile map at 10 pixels an element, every element terrain 1, elevation 4; in the
// element table 7 is write-protected.
class WindowEditorPensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 4;
        ASSERT_TRUE(map->MapInit(kMapTypeVH3, 4, 4, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        editor->state.thisXOffset = editor->state.thisYOffset = 0;
        for (int i = 0; i < 10; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            entry.Overwriteable = i != 7;
            table.AppendRegular(entry);
        }
        SetCanvasPaintSources(CanvasPaintSources { &table, {}, {}, {} });
    }
    // The sources hold the address of the fixture's own table, so they are cleared before that
    // table is destroyed.
    void TearDown() override { SetCanvasPaintSources({}); }

    std::int32_t& Terrain(int tile, int element)
    {
        return Map().MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    }
    MapClass& Map() { return *editor->state.thisWindowMap; }
    static QImage White()
    {
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    static bool Untouched(const QImage& image, int left, int top, int width, int height)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (image.pixel(x, y) != 0xFFFFFFFFu)
                    return false;
        return true;
    }

    ScriptedDialogs dialogs;
    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    TerrainElementListClass table;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

TEST_F(WindowEditorPensTest, TerrainPencilWritesOnceAndDrawsEveryWrittenElementOnBothSurfaces)
{
    QImage screen = White(), back = White();
    DrawingSurface g(screen), backBuffer(back);
    Terrain(5, 10) = 7; // protected, at pixels (60..69, 60..69)
    editor->state.thisSelectedTerrain = 2;
    editor->state.thisSelectedPenSize = 3;
    // Elements run four to a row, so element 5 is column 1, row 1, and size 3 reaches elements 0
    // to 2, 4 to 6 and 8 to 10. The protected element 10 is therefore the square's last corner: 40
    // + 2 x 10 = 60 in both directions.
    editor->SetTerrainPencil(&g, 5, 5, &backBuffer); // tile 5 lies at (40, 40); the square covers (40..69, 40..69)
    EXPECT_EQ(Terrain(5, 0), 2);
    EXPECT_EQ(Terrain(5, 10), 7);
    EXPECT_EQ(screen, back);
    EXPECT_FALSE(Untouched(screen, 40, 40, 10, 10));
    EXPECT_TRUE(Untouched(screen, 61, 61, 9, 9)) << "the protected element is not drawn";
    // No border inside the painted square: every element was written before any was drawn.
    const QRgb line = settings.gColorTerrainHighlight | 0xFF000000u;
    // These two points lie on the edges between elements 0 and 1 and between 0 and 4. Writing and
    // drawing one element at a time would still find the old terrain 1 next door and leave a line
    // here.
    EXPECT_NE(screen.pixel(50, 45), line);
    EXPECT_NE(screen.pixel(45, 50), line);
    EXPECT_EQ(screen.pixel(40, 45), line) << "toward the old value outside";
    EXPECT_TRUE(Untouched(screen, 0, 0, 160, 39));

    // Without a surface the values change and nothing is drawn.
    editor->state.thisSelectedTerrain = 3;
    editor->state.thisSelectedPenSize = 1;
    editor->SetTerrainPencil(nullptr, 0, 0);
    EXPECT_EQ(Terrain(0, 0), 3);
    EXPECT_EQ(Terrain(0, 1), 1);
}

TEST_F(WindowEditorPensTest, PenMethodsUseTheSelectedValuesAndPenSize)
{
    editor->state.thisSelectedPenSize = 2;
    editor->state.thisSelectedTerrain = 5;
    editor->state.thisSelectedElevation = 20;
    // The line ends at element 2; element 3 right after it keeps terrain 1 although the pen size
    // is 2.
    editor->SetTerrainLine(0, 0, 0, 2);
    EXPECT_EQ(Terrain(0, 2), 5);
    EXPECT_EQ(Terrain(0, 3), 1);
    editor->SetElevationPencil(5, 5);
    EXPECT_EQ(Map().MapData.Data[5].Elevations[4], 20);
    // Builds on the pencil stroke just before: 20 - 1 = 19, where an untouched element would give
    // 4 - 1 = 3.
    editor->SetElevationRelative(5, 5, -1);
    EXPECT_EQ(Map().MapData.Data[5].Elevations[5], 19);
    editor->SetElevationLine(0, 0, 0, 3);
    EXPECT_EQ(Map().MapData.Data[0].Elevations[3], 20);
    editor->SetElevationBrush(15);
    EXPECT_EQ(Map().MapData.Data[15].Elevations[0], 20);

    // No map: nothing happens.
    editor->state.thisWindowMap.reset();
    // From here on Map() and Terrain() must not be called, as both dereference the map; the
    // picture is what is left to check.
    QImage screen = White();
    DrawingSurface g(screen);
    editor->SetTerrainPencil(&g, 0, 0);
    editor->SetTerrainLine(0, 0, 1, 1);
    editor->SetVE2ElevationPencil(0);
    editor->SetVE2ElevationRelative(0, 1);
    EXPECT_TRUE(Untouched(screen, 0, 0, 160, 160));
}
