// The course of every map-wide command: asked first, nothing without a map or a "Yes", one snapshot that
// Undo brings back, the written marks cleared around the operation, the data marked changed; and no change
// at all when the snapshot cannot be taken.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/mapwide/mapwidecommand.h"
#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <memory>

namespace {

// Runs map-wide commands on a real editor whose dialogs are scripted: a test sets the answers
// beforehand and reads the questions and messages afterwards. The counters tell whether the
// command's callbacks ran and what they found. The editor is declared after the settings, menus
// and dialogs, so it is destroyed before them.
class MapWideCommandTest : public ::testing::Test {
protected:
    MapWideCommandTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
    }

    // The editor's state owns the map, so the returned reference ends when another map is opened.
    // The 3 x 2 tiles start with terrain 1 and elevation 0, so a 9 from Command shows in either.
    MapClass& OpenMap()
    {
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        init.defaultElevation = 0;
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, 3, 2, init));
        map->SetScale(5);
        editor->state.thisWindowMap = std::move(map);
        return *editor->state.thisWindowMap;
    }

    // Writes 9 into every terrain element and elevation; records the marks it found set.
    MapWideCommand Command(bool usesMarks)
    {
        MapWideCommand command;
        command.question = QStringLiteral("Do it ?");
        command.usesWrittenMarks = usesMarks;
        command.operation = [this](MapClass& map) {
            ++operations;
            for (ElevationTileClass& tile : map.MapData.Data) {
                // Counted before the fill below sets every mark, so marksSeen holds only marks
                // that were there when the operation began.
                for (bool mark : tile.NewlyWritten)
                    marksSeen += mark ? 1 : 0;
                tile.TerrainElements.fill(9);
                tile.Elevations.fill(9);
                // Leaves all marks set, so that a test can tell whether they were cleared after
                // the operation.
                tile.NewlyWritten.fill(true);
            }
        };
        command.followUp = [this] { ++followUps; };
        return command;
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    std::unique_ptr<WindowEditor> editor;
    int operations = 0;
    int followUps = 0;
    int marksSeen = 0;
};

// True if a single written mark is set in any tile.
bool AnyMark(const MapClass& map)
{
    for (const ElevationTileClass& tile : map.MapData.Data)
        for (bool mark : tile.NewlyWritten)
            if (mark)
                return true;
    return false;
}

} // namespace

TEST_F(MapWideCommandTest, NoMapOrMapWithoutTilesAsksNothing)
{
    EXPECT_FALSE(RunMapWideCommand(*editor, Command(true)));
    // A map that never went through MapInit has no tiles and is refused just as early, before the
    // question.
    editor->state.thisWindowMap = std::make_unique<MapClass>();
    EXPECT_FALSE(RunMapWideCommand(*editor, Command(true)));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(operations, 0);
}

TEST_F(MapWideCommandTest, NoKeepsMapUndoStepAndFlags)
{
    MapClass& map = OpenMap();
    editor->state.thisUndoTotalDataLoaded = true; // an earlier edit's step
    dialogs.answers = { false };
    EXPECT_FALSE(RunMapWideCommand(*editor, Command(true)));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0], QStringLiteral("Do it ?"));
    EXPECT_EQ(operations, 0);
    // The snapshot must come after the "Yes": taken before it, a refused command would cost the
    // user the earlier step.
    EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);
    EXPECT_FALSE(map.ChangedData);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], 1);
}

// Each pass opens a new map and leaves one stray mark in it. The operation sets all marks, so the
// two passes show whether the clearing before and after it follows usesWrittenMarks.
TEST_F(MapWideCommandTest, YesRunsBetweenClearedMarksMarksChangedAndUndoRestores)
{
    for (bool usesMarks : { true, false }) {
        MapClass& map = OpenMap();
        settings.gUndoEnabled = false; // the snapshot is taken all the same
        map.MapData.Data[4].NewlyWritten[3] = true; // left behind by something else
        marksSeen = 0;
        dialogs.answers = { true };
        EXPECT_TRUE(RunMapWideCommand(*editor, Command(usesMarks)));
        // With marks in use the stray one is gone before the operation starts; otherwise it is
        // still there and counts 1.
        EXPECT_EQ(marksSeen, usesMarks ? 0 : 1);
        // Afterwards the marks are cleared again, or, for a command that does not use them, stay
        // as the operation left them.
        EXPECT_EQ(AnyMark(map), !usesMarks);
        EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded);
        EXPECT_TRUE(map.ChangedData);
        EXPECT_TRUE(editor->isWindowModified());
        EXPECT_EQ(map.MapData.Data[5].Elevations[15], 9);

        editor->EditUndoAction();
        // Tile 5 and element 15 lie far from the start of the data, so a snapshot or an undo that
        // stopped early would show here.
        EXPECT_EQ(map.MapData.Data[5].TerrainElements[15], 1);
        EXPECT_EQ(map.MapData.Data[5].Elevations[15], 0);
        EXPECT_FALSE(editor->state.thisUndoTotalDataLoaded);
    }
    // One follow-up for each pass; the undo adds none.
    EXPECT_EQ(followUps, 2);
}

TEST_F(MapWideCommandTest, SnapshotThatCannotBeTakenStopsBeforeTheMapChanges)
{
    MapClass& map = OpenMap();
    // The map has 6 tiles, so a copy of 2 cannot take the snapshot.
    map.MapUndoData.Data.resize(2); // an undo copy of another size
    dialogs.answers = { true };
    EXPECT_FALSE(RunMapWideCommand(*editor, Command(true)));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Map.UndoSynchronize: error, no map undo possible."));
    // The answer was "Yes", so only the failed snapshot can have held the operation back.
    EXPECT_EQ(operations, 0);
    EXPECT_EQ(followUps, 0);
    EXPECT_FALSE(editor->state.thisUndoTotalDataLoaded);
    EXPECT_FALSE(map.ChangedData);
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], 1);
}
