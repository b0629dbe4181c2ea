// The selected terrain's recent list, the layers palette's status line and the weather rows.
#include <gtest/gtest.h>

#include "editor/selection/selectedvalues.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"

#include <span>

namespace {

// Each test starts from freshly opened editor state with terrain 0 selected and a table of 30
// elements numbered 0 to 29. The tests then either call the selection function and read back the
// recent places, or set mode, selection and show flags directly and compare the returned text. The
// weather test uses none of this state.
class SelectedValuesTest : public ::testing::Test {
protected:
    SelectedValuesTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        state.Open(settings);
        // Set after Open so that the first selection in a test leaves terrain 0, the value the
        // tests pass as the default element.
        state.thisSelectedTerrain = 0;
        for (int i = 0; i < 30; ++i) {
            TerrainElementClass entry;
            entry.ClassNumber = i;
            // Element 13 has an empty name, which tells a nameless entry apart from a number
            // missing in the table.
            entry.Name = i == 12 ? QByteArray("Grass") : i == 13 ? QByteArray() : "T" + QByteArray::number(i);
            table.AppendRegular(entry);
        }
    }
    // Skips negative places, so a stored -3 is invisible here and has to be checked in the array
    // itself.
    std::vector<int> Recent() const
    {
        std::vector<int> listed;
        for (int place = 0; place < 10; ++place)
            if (state.thisCMMEditingRecentTerrain[std::size_t(place)] >= 0)
                listed.push_back(state.thisCMMEditingRecentTerrain[std::size_t(place)]);
        return listed;
    }

    AppSettings settings;
    WindowEditorState state;
    TerrainElementListClass table;
};

TEST_F(SelectedValuesTest, TheRecentListKeepsEachEarlierSelectionOnceInItsPlace)
{
    SelectTerrain(state, 12, 0);
    EXPECT_TRUE(Recent().empty()) << "the default element does not enter";
    // The terrain being left is what gets listed, not the new one: going to 7 lists 12, going back
    // to 12 lists 7, and selecting 12 again finds 12 already there.
    SelectTerrain(state, 7, 0);
    SelectTerrain(state, 12, 0);
    SelectTerrain(state, 12, 0);
    EXPECT_EQ(Recent(), std::vector<int>({ 12, 7 }));
    EXPECT_EQ(state.thisSelectedTerrain, 12);

    // A negative selection takes a place that still counts as free.
    SelectTerrain(state, -3, 0);
    SelectTerrain(state, 40, 0);
    EXPECT_EQ(state.thisCMMEditingRecentTerrain[2], -3);
    SelectTerrain(state, 41, 0);
    EXPECT_EQ(state.thisCMMEditingRecentTerrain[2], 40);

    // Full: an eleventh earlier selection is lost, nothing moves.
    for (int value = 100; value < 112; ++value)
        SelectTerrain(state, value, 0);
    // Selecting 100 lists 41, and each later step lists the value before it. Selecting 106 puts
    // 105 in the tenth and last place, so 106 to 110 find no room.
    EXPECT_EQ(Recent(), std::vector<int>({ 12, 7, 40, 41, 100, 101, 102, 103, 104, 105 }));
    EXPECT_EQ(state.thisCMMEditingRecentTerrain[10], -1);
}

TEST_F(SelectedValuesTest, TheStatusLineTellsWhatIsEditedAndTheValueAClickWrites)
{
    struct Case {
        int mode;
        int terrain;
        int elevation;
        const char* text; // null: the line stays
    };
    // Terrain 30 is the first number past the table, while 13 is found and gives only its number
    // after an empty name.
    const Case cases[] = {
        { 103, 12, 0, "Grass (12)" },
        { 103, 13, 0, " (13)" },
        { 103, 30, 0, "unknown Terrain: 30" },
        { 103, -3, 0, "negative Terrain: -3" },
        { 107, 12, 0, "Grass (12)" }, // no tree patch chosen
        { 313, 0, 7, "Elevation: 7" },
        { 313, 0, -1, "Elevation editing" },
        { 203, 12, 0, "Repaired bridge data editing" },
        { 419, 0, 0, "LOS editing" },
        { 527, 0, 0, "Roof editing" },
        { 50, 12, 0, nullptr },
    };
    for (const Case& c : cases) {
        state.thisMode = c.mode;
        state.thisSelectedTerrain = c.terrain;
        state.thisSelectedElevation = c.elevation;
        const std::optional<QString> text = LayersStatusText(state, &table, std::nullopt);
        if (c.text)
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.mode << " " << c.terrain;
        else
            EXPECT_FALSE(text);
    }
    state.thisMode = 107;
    EXPECT_EQ(LayersStatusText(state, &table, QStringLiteral("new patch")), QStringLiteral("Terrain patch: new patch"));
    // The patch name counts only in mode 107; here the same argument is ignored.
    state.thisMode = 103;
    EXPECT_EQ(LayersStatusText(state, &table, QStringLiteral("new patch")), QStringLiteral("Grass (12)"));
    state.thisMode = 530;
    state.thisWindowGirderShow[1] = true;
    EXPECT_EQ(LayersStatusText(state, &table, std::nullopt), QStringLiteral("Girder editing"));
    // The girder flag is still set, so this also shows that the bridge text takes precedence.
    state.thisWindowBridgeShow[1] = true;
    EXPECT_EQ(LayersStatusText(state, &table, std::nullopt), QStringLiteral("Bridge editing"));
}

TEST_F(SelectedValuesTest, TheStatusLineNamesTerrainByClassNumber)
{
    // The only entry sits at position 0 but has number 500, so a lookup by position would fail
    // both checks.
    TerrainElementListClass blocks;
    TerrainElementClass entry;
    entry.ClassNumber = 500;
    entry.Name = "Mud";
    blocks.AppendRegular(entry);
    state.thisMode = 103;
    state.thisSelectedTerrain = 500;
    EXPECT_EQ(LayersStatusText(state, &blocks, std::nullopt), QStringLiteral("Mud (500)"));
    state.thisSelectedTerrain = 0;
    EXPECT_EQ(LayersStatusText(state, &blocks, std::nullopt), QStringLiteral("unknown Terrain: 0"));
}

TEST_F(SelectedValuesTest, WeatherRowsFollowTheMapType)
{
    EXPECT_EQ(MudOrSnowRows(3),
        QStringList({ "0 - standard map", "1 - light mud", "2 - deep mud", "3 - light snow", "4 - deep snow" }));
    // The same row number differs by map type: 2 is deep mud on type 3 but light snow on 6 and 7.
    for (int type : { 6, 7 })
        EXPECT_EQ(MudOrSnowRows(type),
            QStringList({ "0 - standard map", "1 - mud", "2 - light snow", "3 - deep snow", "4 - desert" }));
}

} // namespace
