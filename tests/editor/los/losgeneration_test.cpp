#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/los/losgeneration.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <memory>

namespace {

class LosGenerationTest : public ::testing::Test {
protected:
    LosGenerationTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        TerrainElementClass grass;
        grass.Name = "Grass";
        elements.AppendRegular(grass);
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        InstallLosCommands(*editor, elements);
    }

    // A flat map of `x` × `y` tiles in the editor, unchanged.
    MapClass& OpenMap(int x = 30, int y = 30)
    {
        auto map = std::make_unique<MapClass>();
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, x, y, MapInitSettingsFrom(settings)));
        editor->state.thisWindowMap = std::move(map);
        ++editor->state.thisMapSerial;
        return *editor->state.thisWindowMap;
    }

    // An old table that the tests can recognise, with the LOS change flag as given.
    LosDataClass* GiveOldTable(bool changed)
    {
        auto old = std::make_unique<LosDataClass>();
        EXPECT_EQ(old->Build(30, 30), LosDataClass::BuildResult::Built);
        old->SetFlag(3, 4, 1, true);
        editor->state.thisWindowLOS = std::move(old);
        editor->state.thisWindowMap->ChangedLos = changed;
        editor->setWindowModified(changed);
        return editor->state.thisWindowLOS.get();
    }

    int Visible(int viewer, int view) const
    {
        const LosDataClass& table = *editor->state.thisWindowLOS;
        int count = 0;
        for (int target = 0; target < table.MegaTilesCount(); ++target)
            count += table.Flag(viewer, target, view);
        return count;
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    TerrainElementListClass elements;
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

// Without an elements file the terrain ways say so and change nothing; the distance-only way needs none.
TEST_F(LosGenerationTest, NoElementsFileKeepsTheOldTable)
{
    OpenMap();
    LosDataClass* old = GiveOldTable(false);
    elements = TerrainElementListClass();
    editor->RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    EXPECT_EQ(dialogs.messages, std::vector<QString> { "no terrain element file loaded, LOS cannot be generated!" });
    EXPECT_EQ(editor->state.thisWindowLOS.get(), old);
    EXPECT_FALSE(editor->state.thisWindowMap->ChangedLos);
    EXPECT_TRUE(dialogs.progressTexts.empty());

    for (int way : { 1, 2, 3 }) {
        dialogs.messages.clear();
        editor->services.generateLos(way, { -1, -1, -1, -1 });
        EXPECT_EQ(dialogs.messages.size(), 1u) << way;
        EXPECT_EQ(editor->state.thisWindowLOS.get(), old) << way;
    }
    editor->services.generateLos(0, { -1, -1, -1, -1 });
    EXPECT_NE(editor->state.thisWindowLOS.get(), old);
    EXPECT_TRUE(editor->state.thisWindowMap->ChangedLos);
}

// The preferred limits reach the way in layer order only while the preference is on.
TEST_F(LosGenerationTest, PreferredLimitsOnlyWithThePreference)
{
    OpenMap(); // 10 × 10 deployment tiles, flat: only the limits hide anything
    settings.gLOSDistance = { 5, -1, 0, 2 };
    for (int style : { 0, 1, 2 }) {
        settings.gLOSCalcStyle = style;
        settings.gLOSPreferDistanceRestriction = true;
        editor->RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
        ASSERT_NE(editor->state.thisWindowLOS, nullptr);
        EXPECT_EQ(Visible(0, 0), 25) << style; // columns and rows 0 to 4
        EXPECT_EQ(Visible(0, 1), 100) << style;
        EXPECT_EQ(Visible(0, 2), 0) << style;
        EXPECT_EQ(Visible(0, 3), 4) << style;

        settings.gLOSPreferDistanceRestriction = false;
        editor->RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
        for (int view = 0; view < 4; ++view)
            EXPECT_EQ(Visible(0, view), 100) << style << " " << view;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A cancelled run and a refused one keep the old table and its change flag; a completed one puts the new
// table in place and marks the LOS changed.
TEST_F(LosGenerationTest, OnlyACompletedRunReplacesTheTable)
{
    OpenMap();
    LosDataClass* old = GiveOldTable(false);
    dialogs.cancelAtQuestion = 1; // as the calculation begins
    editor->services.generateLos(1, { -1, -1, -1, -1 });
    EXPECT_EQ(editor->state.thisWindowLOS.get(), old);
    EXPECT_TRUE(old->Flag(3, 4, 1));
    EXPECT_FALSE(editor->state.thisWindowMap->ChangedLos);
    EXPECT_FALSE(editor->isWindowModified());
    EXPECT_FALSE(dialogs.progressOpen) << "the progress window is closed";
    EXPECT_TRUE(dialogs.messages.empty()) << "a cancel is not reported";

    // refused: too large for the elevation-tile way
    OpenMap(258, 255);
    old = GiveOldTable(true);
    dialogs.cancelAtQuestion = -1;
    editor->services.generateLos(2, { 0, 0, 0, 0 });
    EXPECT_EQ(dialogs.messages, std::vector<QString> { "map too large for this kind of calculation" });
    EXPECT_EQ(editor->state.thisWindowLOS.get(), old);
    EXPECT_TRUE(editor->state.thisWindowMap->ChangedLos);
    EXPECT_FALSE(dialogs.progressOpen);

    // complete
    OpenMap();
    old = GiveOldTable(false);
    dialogs.progressTexts.clear();
    editor->services.generateLos(3, { -1, -1, -1, -1 });
    ASSERT_NE(editor->state.thisWindowLOS.get(), old);
    EXPECT_EQ(editor->state.thisWindowLOS->MegaTilesCount(), 100);
    EXPECT_TRUE(editor->state.thisWindowMap->ChangedLos);
    EXPECT_TRUE(editor->isWindowModified());
    EXPECT_EQ(dialogs.progressTexts,
        (std::vector<QString> { "LOS calculation in progress...", "LOS tile init...", "LOS tile calculation..." }));
    ASSERT_FALSE(dialogs.progressLines.empty());
    EXPECT_EQ(dialogs.progressLines.front(), QStringLiteral("LOS tile calculation...  expected time: 00:00:00"));
    EXPECT_EQ(dialogs.lastProgressStep, 100);
}

// Nothing to compute (all limits 0) still completes: the new table sees nothing and is marked changed.
TEST_F(LosGenerationTest, AllLimitsZeroIsAComplete)
{
    OpenMap();
    LosDataClass* old = GiveOldTable(false);
    editor->services.generateLos(1, { 0, 0, 0, 0 });
    ASSERT_NE(editor->state.thisWindowLOS.get(), old);
    EXPECT_EQ(Visible(0, 0), 0);
    EXPECT_TRUE(editor->state.thisWindowMap->ChangedLos);
}

// A result lands only on the map its run started on.
TEST_F(LosGenerationTest, AResultStaysWithItsMap)
{
    OpenMap();
    dialogs.onProgressQuestion = [this] {
        if (editor->state.thisWindowMap->MapXTiles == 30)
            OpenMap(33, 33); // another map arrives while the run lets events through
    };
    editor->services.generateLos(0, { -1, -1, -1, -1 });
    EXPECT_EQ(editor->state.thisWindowMap->MapXTiles, 33);
    EXPECT_EQ(editor->state.thisWindowLOS, nullptr);
    EXPECT_FALSE(editor->state.thisWindowMap->ChangedLos);
}

// Negative values are reported before the run, which goes on.
TEST_F(LosGenerationTest, NegativeValuesAreReportedFirst)
{
    MapClass& map = OpenMap();
    map.MapData.Data[5].Elevations[2] = -3;
    editor->services.generateLos(1, { 2, 2, 2, 2 });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Warning: Negative elevation values found.")));
    EXPECT_NE(editor->state.thisWindowLOS, nullptr);
}

// No map: nothing happens, not even a message.
TEST_F(LosGenerationTest, NoMapDoesNothing)
{
    editor->services.generateLos(0, { -1, -1, -1, -1 });
    editor->RunMenuHandler(QStringLiteral("MenuFileGenerateLOS"));
    EXPECT_EQ(editor->state.thisWindowLOS, nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.progressTexts.empty());
}
