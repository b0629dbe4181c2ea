// The map-wide fill, add, multiply, terrain erase and auto-coding commands of the editor: their questions,
// "Yes" and "No", Undo after each, and the busy editor while auto-coding runs.
#include <gtest/gtest.h>

#include "support/namedpalettes.h"
#include "editor/mapwide/erasequestions.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/userdialogs.h"
#include "support/editorhooks.h"

#include <QApplication>
#include <QTimer>

#include <memory>

namespace {

// One above the smallest 32-bit number. Both of these count as open in the tests below, while
// -2147483646 is already an ordinary value.
constexpr int kOpenLow = -2147483647;
constexpr int kOpenHigh = 2147483647;

// A table whose regular entries carry the class numbers 0 to 9 at places 0 to 9 ("Grass 0" ...), but for
// place 3, which carries 7 ("Road"), and place 7, which carries 3 ("Water").
TerrainElementListClass ShuffledTable()
{
    // Swapping the numbers of places 3 and 7 exposes a lookup by place: the value 7 must be named
    // "Road", not "Water". The category goes by place, so "Ground" holds the class numbers 0, 1,
    // 2, 7 and 4, and Water with its 3 belongs to "Other".
    TerrainElementListClass table;
    std::vector<TerrainElementClass> entries;
    for (int place = 0; place < 10; ++place) {
        TerrainElementClass entry;
        entry.ClassNumber = place == 3 ? 7 : place == 7 ? 3 : place;
        entry.Name = place == 3 ? QByteArray("Road")
            : place == 7        ? QByteArray("Water")
                                : "Grass " + QByteArray::number(place);
        entry.Category = place < 5 ? QByteArray("Ground") : QByteArray("Other");
        entry.Overwriteable = true;
        entries.push_back(entry);
    }
    // Puts in all entries at once, in the order of their places.
    table.ReplaceEntries(entries);
    return table;
}

// Holds an editor with scripted dialogs and the shuffled table. The table also reaches the
// editor's commands through the canvas paint sources, which are set by a free function and so
// outlive a single test unless they are reset.
class WindowEditorEraseTest : public ::testing::Test {
protected:
    WindowEditorEraseTest()
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        editor = std::make_unique<WindowEditor>(settings, menus, editorhooks::StandIns());
        editor->resize(520, 420);
        CanvasPaintSources sources;
        // The sources get a pointer to the fixture's own table, which is already built because
        // members are initialised before the constructor's body runs.
        sources.terrainTable = &table;
        SetCanvasPaintSources(sources);
    }
    // Takes the pointer back while the table still exists: a destructor's body runs before the
    // members are destroyed. Without this the next test could reach a dead table.
    ~WindowEditorEraseTest() override { SetCanvasPaintSources({}); }

    // A map of 4 x 3 tiles at scale 5: terrain 1, elevations 10, 20, 30 ... by tile; a white background.
    MapClass& OpenMap(int xTiles = 4, int yTiles = 3)
    {
        // Replaces the editor's map, which ends any reference from an earlier call.
        auto map = std::make_unique<MapClass>();
        MapInitSettings init;
        init.defaultTerrainElement = 1;
        EXPECT_TRUE(map->MapInit(kMapTypeVH3, xTiles, yTiles, init));
        map->SetScale(5);
        // Each tile gets its own elevation, tile 0 having 10 and tile 11 having 120, so a range
        // such as 20 to 30 picks out some tiles and leaves others.
        for (ElevationTileClass& tile : map->MapData.Data)
            tile.Elevations.fill((tile.TileNumber + 1) * 10);
        editor->state.thisWindowLayer[0] = QImage(map->MapPixelWidth(), map->MapPixelHeight(), QImage::Format_RGB888);
        // Layer 0 is plain blue over the whole map, so auto-coding finds the same colour under
        // every tile.
        editor->state.thisWindowLayer[0].fill(QColor(0, 0, 255));
        editor->state.thisWindowMap = std::move(map);
        // Runs once the map and its layer are both in place in the editor's state.
        editor->AdjustControlsOnThisWindow(true, true, true);
        return *editor->state.thisWindowMap;
    }
    // Flattens the terrain and elevations of all tiles in a fixed order, so that one comparison
    // shows whether a single value of the map has changed. Marks and change flags are not part of
    // it.
    std::vector<std::int32_t> Values() const
    {
        std::vector<std::int32_t> values;
        for (const ElevationTileClass& tile : editor->state.thisWindowMap->MapData.Data) {
            values.insert(values.end(), tile.TerrainElements.begin(), tile.TerrainElements.end());
            values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
        }
        return values;
    }

    AppSettings settings;
    PalettesNamed palettes { settings };
    MenuBar1 menus;
    ScriptedDialogs dialogs;
    TerrainElementListClass table = ShuffledTable();
    std::unique_ptr<WindowEditor> editor;
};

} // namespace

// A category that is not empty decides first and gives the "members of category" form, even with
// an open old value. Without a category an open old value means a fill of the entire map, and any
// other means a replacement. Values such as 10, 12 and -5, which no entry carries, appear without
// a name.
TEST(EraseQuestions, TerrainForms)
{
    const TerrainElementListClass table = ShuffledTable();
    struct Case {
        int newValue, oldValue;
        const char* category;
        int percent;
        const char* expected;
    };
    const Case cases[] = {
        { 4, kOpenLow, "", 100, "Do you really want to fill the entire map terrain with the value 4 = Grass 4 ?" },
        { 4, -2147483647 - 1, "", 50,
            "Do you really want to fill (at a rate of 50%) the entire map terrain with the value 4 = Grass 4 ?" },
        { 7, 3, "", 100, "Do you really want to replace the terrain value 3 = Water by the value 7 = Road ?" },
        { 12, 0, "", 0,
            "Do you really want to replace (at a rate of 0%) the terrain value 0 = Grass 0 by the value 12 ?" },
        { -5, kOpenLow, "", 150,
            "Do you really want to fill (at a rate of 150%) the entire map terrain with the value -5 ?" },
        { 2, 3, "Ground", 100,
            "Do you really want to replace the terrain values of members of category 'Ground' by the value 2 = Grass 2 "
            "?" },
        { 10, kOpenLow, "Other", 25,
            "Do you really want to replace (at a rate of 25%) the terrain values of members of category 'Other' by the "
            "value 10 ?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EraseTerrainQuestion(c.newValue, c.oldValue, c.category, c.percent, &table),
            QString::fromLatin1(c.expected));
    // Without a table, or where class numbers equal places, the names follow the values alike.
    EXPECT_EQ(EraseTerrainQuestion(7, 3, "", 100, nullptr),
        QStringLiteral("Do you really want to replace the terrain value 3 by the value 7 ?"));
    // The category outweighs the old value 5 here, and the value just above kOpenLow is a real one
    // to replace, not a fill.
    EXPECT_EQ(EraseTerrainKind(5, "Ground"), TerrainEraseKind::ReplaceByCategory);
    EXPECT_EQ(EraseTerrainKind(-2147483646, ""), TerrainEraseKind::Replace);
}

// The selection is a lower bound, an upper bound and a mode. Both bounds open gives the entire map
// in any mode; otherwise mode 10 words the selection as a terrain value and the other modes as an
// elevation range. The number comes in as text and is put into the sentence as it is.
TEST(EraseQuestions, ElevationForms)
{
    struct Case {
        ElevationCommand command;
        QString number;
        ElevationSelection selection;
        const char* expected;
    };
    // The third case is the limit: its lower bound is one above kOpenLow, so it is a range even
    // though the upper bound is open. FactorText must write factors without trailing zeros, 2 as
    // "2" and 1.5 as "1.5".
    const Case cases[] = {
        { ElevationCommand::Fill, QStringLiteral("12"), { kOpenLow, kOpenHigh, 10 },
            "Do you really want to fill the entire map elevation with the value 12 ?" },
        { ElevationCommand::Fill, QStringLiteral("12"), { -2147483647 - 1, kOpenHigh, 2 },
            "Do you really want to fill the entire map elevation with the value 12 ?" },
        { ElevationCommand::Fill, QStringLiteral("12"), { -2147483646, kOpenHigh, 0 },
            "Do you really want to fill the selected elevation range with the value 12 ?" },
        { ElevationCommand::Fill, QStringLiteral("-3"), { 7, 7, 10 },
            "Do you really want to set the elevations of the selected terrain value to the value -3 ?" },
        { ElevationCommand::Add, QStringLiteral("5"), { kOpenLow, kOpenHigh, 0 },
            "Do you really want to add to the entire map's elevation the value 5 ?" },
        { ElevationCommand::Add, QStringLiteral("5"), { 7, 7, 10 },
            "Do you really want to add to the elevations of the selected terrain value the value 5 ?" },
        { ElevationCommand::Add, QStringLiteral("5"), { 0, 10, 1 },
            "Do you really want to add to the selected elevation range the value 5 ?" },
        { ElevationCommand::Multiply, FactorText(1.5), { kOpenLow, kOpenHigh, 0 },
            "Do you really want to multiply the entire map's elevation by the value 1.5 ?" },
        { ElevationCommand::Multiply, FactorText(2), { 7, 7, 10 },
            "Do you really want to multiply the elevations of the selected terrain value by the value 2 ?" },
        { ElevationCommand::Multiply, FactorText(-0.25), { 0, 10, 2 },
            "Do you really want to multiply the selected elevation range by the value -0.25 ?" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElevationCommandQuestion(c.command, c.number, c.selection), QString::fromLatin1(c.expected));
}

// Sends every command through the same course: "No" must leave the map as it was, "Yes" must
// change it, and Undo must bring back every value. A new command needs only a further row with its
// call and a check of one value it changes.
TEST_F(WindowEditorEraseTest, EachCommandOnYesAndNoAndUndo)
{
    struct Case {
        const char* what;
        std::function<void(WindowEditor&)> run;
        std::function<bool(const MapClass&)> changed;
    };
    // The checks follow from OpenMap's values. The terrain is 1 everywhere, which is in "Ground",
    // so the category case turns it into 6. Adding -15 to tile 0 gives 10 - 15 = -5. Multiplying
    // in mode 10 selects by terrain value 1, thus every tile, and tile 2 goes from 30 to 30 * 2.5
    // = 75.
    const Case cases[] = {
        { "fill terrain", [](WindowEditor& e) { e.EraseTerrain(4, kOpenLow, "", 100); },
            [](const MapClass& m) { return m.MapData.Data[5].TerrainElements[3] == 4; } },
        { "replace terrain", [](WindowEditor& e) { e.EraseTerrain(8, 1, "", 100); },
            [](const MapClass& m) { return m.MapData.Data[0].TerrainElements[0] == 8; } },
        { "replace category", [](WindowEditor& e) { e.EraseTerrain(6, 1, "Ground", 100); },
            [](const MapClass& m) { return m.MapData.Data[11].TerrainElements[15] == 6; } },
        { "fill elevation", [](WindowEditor& e) { e.EraseElevation(99, 20, 30, 0); },
            [](const MapClass& m) {
                // Tile 1 with its 20 lies on the lower bound and is filled; tile 0 with 10 lies
                // outside and must stay.
                return m.MapData.Data[1].Elevations[0] == 99 && m.MapData.Data[0].Elevations[0] == 10;
            } },
        { "add elevation", [](WindowEditor& e) { e.EraseAddElevation(-15, kOpenLow, kOpenHigh, 0); },
            [](const MapClass& m) { return m.MapData.Data[0].Elevations[4] == -5; } },
        { "multiply elevation", [](WindowEditor& e) { e.EraseMultiplyElevation(2.5, 1, 1, 10); },
            [](const MapClass& m) { return m.MapData.Data[2].Elevations[9] == 75; } },
        { "auto-code", [](WindowEditor& e) { e.AutoCodeTerrain(12, 0, 0, false, 5, false, true); },
            [](const MapClass& m) { return m.MapData.Data[3].TerrainElements[2] == 8; } },
    };
    for (const Case& c : cases) {
        // A new map for each command, so that change flags and undo data of the one before cannot
        // make a check pass.
        MapClass& map = OpenMap();
        const std::vector<std::int32_t> before = Values();
        // The list of questions keeps growing, so it is emptied for the count of one below.
        dialogs.questions.clear();
        dialogs.answers = { false };
        c.run(*editor);
        EXPECT_EQ(dialogs.questions.size(), 1u) << c.what;
        EXPECT_EQ(Values(), before) << c.what;
        EXPECT_FALSE(map.ChangedData) << c.what;

        dialogs.answers = { true };
        c.run(*editor);
        EXPECT_TRUE(c.changed(map)) << c.what;
        EXPECT_TRUE(map.ChangedData) << c.what;
        EXPECT_TRUE(editor->state.thisUndoTotalDataLoaded) << c.what;
        // The commands may use the written marks while they work but must leave none set. The
        // assertion ends the test at the first one found instead of reporting each of them.
        for (const ElevationTileClass& tile : map.MapData.Data)
            for (bool mark : tile.NewlyWritten)
                ASSERT_FALSE(mark) << c.what;
        editor->EditUndoAction();
        EXPECT_EQ(Values(), before) << c.what;
    }
}

TEST_F(WindowEditorEraseTest, TerrainCommandFollowUpAndRefusals)
{
    MapClass& map = OpenMap();
    const std::vector<std::int32_t> before = Values();
    // A negative value without the setting: no question at all, with or without a map.
    settings.gTerrainAllowMinusWriting = false;
    // Refused before the question, so no answer is scripted for it.
    editor->EraseTerrain(-5, kOpenLow, "", 100);
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Values(), before);

    settings.gTerrainAllowMinusWriting = true;
    dialogs.answers = { true };
    editor->EraseTerrain(-5, kOpenLow, "", 100);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(
        dialogs.questions[0], QStringLiteral("Do you really want to fill the entire map terrain with the value -5 ?"));
    EXPECT_EQ(map.MapData.Data[0].TerrainElements[0], -5);
    // GetClassNumber gives the place in the table, not the number itself. A place at or beyond the
    // count of regular entries shows that -5 was added behind them, and the assertion guards the
    // read of that entry.
    const int place = table.GetClassNumber(-5);
    ASSERT_GE(place, table.ListRegularCount());
    EXPECT_EQ(table.At(place).Category, QByteArray("Negative value"));

    // The new value is entered in the table even when nothing took it.
    dialogs.answers = { true };
    // The fill above left -5 everywhere, so no element holds 123 and nothing is replaced.
    editor->EraseTerrain(44, 123, "", 100);
    EXPECT_GE(table.GetClassNumber(44), table.ListRegularCount());
}

// Tries, from within a running auto-coding, to close the window, start another command and use the
// menu; all of them must be refused. The attempts sit in a timer callback, which can run only when
// the coding lets events through.
TEST_F(WindowEditorEraseTest, AutoCodingKeepsTheEditorBusy)
{
    // The coding lets events through at its first tile, however fast the rest goes.
    MapClass& map = OpenMap(240, 160);
    // Copied now, because the comparison at the end must show whether the fill tried during the
    // coding got through.
    const std::vector<std::int32_t> elevations = [&map] {
        std::vector<std::int32_t> values;
        for (const ElevationTileClass& tile : map.MapData.Data)
            values.insert(values.end(), tile.Elevations.begin(), tile.Elevations.end());
        return values;
    }();
    editor->show();
    bool ranDuringCoding = false;
    // All start as false, so a callback that never ran fails the checks below instead of passing
    // them.
    bool busy = false, closeRefused = false, commandRefused = false, menuRefused = false;
    // A delay of 0 means the next time events are processed, and after this line that first
    // happens inside AutoCodeTerrain. The results are only noted here and are checked once the
    // coding has returned.
    QTimer::singleShot(0, editor.get(), [&] {
        ranDuringCoding = true;
        busy = editor->IsBusy();
        closeRefused = !editor->close();
        // A "Yes" lies ready, so if the fill were let through it would really change the map and
        // not stop at its question.
        dialogs.answers.push_back(true);
        const std::size_t asked = dialogs.questions.size();
        editor->EraseElevation(1, kOpenLow, kOpenHigh, 0);
        // Refused means not even asked: the count of questions stays the same.
        commandRefused = dialogs.questions.size() == asked;
        // The enabled state has to be refreshed first, or IsEnabled would tell how the menu stood
        // before the coding began.
        menus.RefreshEnabling(editor.get());
        menuRefused = !menus.IsEnabled(QStringLiteral("EditUndo")) && !menus.Dispatch(QStringLiteral("FileQuit"));
    });
    dialogs.answers = { true };
    editor->AutoCodeTerrain(255, 255, 255, false, 1, false, false);
    EXPECT_TRUE(ranDuringCoding);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(commandRefused);
    EXPECT_TRUE(menuRefused);
    EXPECT_TRUE(editor->isVisible());
    // The busy state must end with the coding, or the editor would go on refusing commands.
    EXPECT_FALSE(editor->IsBusy());
    EXPECT_EQ(map.MapData.Data[1000].TerrainElements[7], 255) << "blue by weights of 255";
    // Gathered in the same order as the earlier copy, so the two lists can be compared directly.
    std::vector<std::int32_t> after;
    for (const ElevationTileClass& tile : map.MapData.Data)
        after.insert(after.end(), tile.Elevations.begin(), tile.Elevations.end());
    EXPECT_EQ(after, elevations) << "the refused fill changed nothing";
    EXPECT_TRUE(dialogs.progressCloses > 0);
    editor->hide();
}
