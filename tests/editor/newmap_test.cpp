#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_newmap.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/windownavigation.h"
#include "support/editorhooks.h"

#include <QToolButton>

#include <memory>

namespace {

class NewMapTest : public ::testing::Test {
protected:
    NewMapTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gAllowNewFeatures2012 = true;
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
    }

    bool Create(int type, int width = 6, int height = 9)
    {
        settings.gNewCreateType = type;
        settings.gNewCreateWidth = width;
        settings.gNewCreateHeight = height;
        return CreateNewMap(*editor, NewMapTable { &table, {} });
    }

    MapClass* Map() const { return editor->state.thisWindowMap.get(); }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    TerrainElementListClass table;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

TEST_F(NewMapTest, NoMapOpenGivesAWhiteUnchangedMapWithoutAQuestion)
{
    settings.gTerrainAddMinusOne = true;
    ASSERT_TRUE(Create(3));
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_NE(Map(), nullptr);
    const WindowEditorState& state = editor->state;
    EXPECT_EQ(state.thisWindowLayer[0].size(), QSize(Map()->MapPixelWidth(), Map()->MapPixelHeight()));
    EXPECT_EQ(state.thisWindowLayer[0].pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_FALSE(state.thisWindowMiniMapPicture.isNull());
    EXPECT_TRUE(state.thisWindowOverviewPicture.isNull());
    EXPECT_FALSE(Map()->AnyChangeFlagSet());
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_EQ(editor->windowTitle(), "Editing new map (2x3)[*]");
    EXPECT_NE(table.GetClassNumber(-1), -1);
    EXPECT_TRUE(table.At(table.GetClassNumber(settings.gDefaultTerrainElement)).Used);
    // The undo copy has its room already, so that the first press of a stroke only copies; no undo is
    // offered yet.
    EXPECT_GE(Map()->MapUndoData.Data.capacity(), Map()->MapData.Data.size());
    EXPECT_FALSE(state.thisUndoTotalDataLoaded);
}

// A refusal at the question, or a map that cannot be made, leaves the open map, its pictures and its
// changes exactly as they were: the editor never ends up holding a map without tiles.
TEST_F(NewMapTest, FailedSetUpKeepsTheOpenMap)
{
    ASSERT_TRUE(Create(3));
    MapClass* old = Map();
    editor->MarkChanged(3);
    const QImage background = editor->state.thisWindowLayer[0];

    dialogs.answers = { false };
    EXPECT_FALSE(Create(3, 12, 12));
    EXPECT_EQ(dialogs.questions.size(), 1u);

    EXPECT_TRUE(dialogs.messages.empty()); // the map maker chose so: nothing to tell

    settings.gIgnoreMapSizeLimits = false;
    dialogs.answers = { true };
    EXPECT_FALSE(Create(3, 1000, 1000));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], NewMapNotCreatedMessage());

    EXPECT_EQ(Map(), old);
    EXPECT_EQ(Map()->MapXTiles, 6);
    EXPECT_TRUE(Map()->MapData.Exists());
    EXPECT_TRUE(Map()->ChangedData);
    EXPECT_TRUE(editor->isWindowModified());
    EXPECT_EQ(editor->state.thisWindowLayer[0], background);

    auto empty = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
    settings.gNewCreateWidth = 0;
    EXPECT_FALSE(CreateNewMap(*empty, {}));
    EXPECT_EQ(empty->state.thisWindowMap, nullptr);
}

TEST_F(NewMapTest, TypeSetsModeRoofDisplayAndScale)
{
    struct Case {
        int type;
        int modeAfter;
        int rectsOrPolygons;
        int scale;
    };
    for (const auto [type, modeAfter, rectsOrPolygons, scale] :
        { Case { 2, 202, 0, 5 }, Case { 3, 100, 1, 5 }, Case { 6, 100, 1, 5 }, Case { 7, 100, 1, 8 } }) {
        editor->state.thisMode = 202;
        editor->state.thisWindowMap.reset();
        ASSERT_TRUE(Create(type));
        EXPECT_EQ(editor->state.thisMode, modeAfter) << type;
        EXPECT_EQ(settings.gShowRectsOrPolygons, rectsOrPolygons) << type;
        EXPECT_EQ(Map()->GetScale(), scale) << type;
    }
}

// A template is drawn at the top left in its own size; background and minimap count as changed.
TEST_F(NewMapTest, TemplateMarksBackgroundAndMinimapChanged)
{
    QImage smaller(30, 20, QImage::Format_RGB32);
    smaller.fill(Qt::red);
    settings.gNewCreateBackPict = smaller;
    ASSERT_TRUE(Create(3));
    const QImage& background = editor->state.thisWindowLayer[0];
    EXPECT_EQ(background.pixel(29, 19), qRgb(255, 0, 0));
    EXPECT_EQ(background.pixel(30, 20), qRgb(255, 255, 255));
    EXPECT_TRUE(Map()->ChangedBGM);
    EXPECT_TRUE(Map()->ChangedMMM);
    EXPECT_FALSE(Map()->ChangedData);
    EXPECT_TRUE(editor->isWindowModified());
}

// The windows beside the editor follow the new map: the palette's VE2 buttons by type, the terrain table
// refilled, the coordinates window kept on once it was shown, the properties refreshed, the layers palette
// shown without its three layer buttons.
TEST_F(NewMapTest, WindowsFollowTheNewMap)
{
    std::vector<bool> ve2Tools;
    int refills = 0;
    int propertiesRefreshes = 0;
    int layersShown = 0;
    editor->services.showVE2Tools = [&](bool ve2) { ve2Tools.push_back(ve2); };
    editor->services.terrainTableUsedMarks = [&](bool refill) { refills += refill ? 1 : 0; };
    editor->services.updateMapProperties = [&] { ++propertiesRefreshes; };
    editor->services.showLayers = [&] { ++layersShown; };
    for (int layer = 1; layer <= 3; ++layer)
        WindowLayers::Instance().SetButtonEnabled(layer, true);

    ASSERT_TRUE(Create(2));
    ASSERT_TRUE(Create(3));
    EXPECT_EQ(ve2Tools, std::vector<bool>({ true, false }));
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(propertiesRefreshes, 2);
    EXPECT_EQ(layersShown, 2);
    for (int layer = 1; layer <= 3; ++layer)
        EXPECT_FALSE(WindowLayers::Instance().Button(layer)->isEnabled()) << layer;

    WindowNavigation::Instance().hide();
    editor->state.thisCoordinatesOn = false;
    ASSERT_TRUE(Create(3));
    EXPECT_FALSE(editor->state.thisCoordinatesOn);
    WindowNavigation::Instance().show();
    ASSERT_TRUE(Create(3));
    EXPECT_TRUE(editor->state.thisCoordinatesOn);
    WindowNavigation::Instance().hide();
    ASSERT_TRUE(Create(3));
    EXPECT_TRUE(editor->state.thisCoordinatesOn); // never cleared here
    delete &WindowNavigation::Instance();
    delete &WindowLayers::Instance();
}
