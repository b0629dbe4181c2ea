// The editor's map-wide terrain commands and the value search, as the data actions window calls them with
// the values the user entered there.
#include "editor/editorservices.h"
#include "editor/mapwide/mapwidecommand.h"
#include "editor/mapwide/mapwidequestions.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "operations/mapwide/valuesearch.h"

#include <QApplication>

#include <memory>

namespace {

// Gives the table without const, unlike a read-only lookup, because TerrainWrittenByCommand and
// the translation add entries to it or mark them used.
TerrainElementListClass* TerrainTable()
{
    return ApplicationCanvasPaintSources().terrainTable;
}

} // namespace

// Borders the elements of a category or of a source value with the new value over the given width.
// The order of precedence in the operation matches that of BorderingTerrainQuestion, where a
// category also goes first.
void WindowEditor::BorderingTerrain(int newValue, int sourceValue, const QByteArray& category, int percent, int width)
{
    // Refused before the question, so the undo steps taken so far stay in place.
    if (newValue < 0 && !settings_.gTerrainAllowMinusWriting) {
        QApplication::beep();
        return;
    }
    TerrainElementListClass* table = TerrainTable();
    MapWideCommand command;
    command.question = BorderingTerrainQuestion(table, newValue, sourceValue, category, percent);
    command.usesWrittenMarks = true;
    command.operation = [=](MapClass& map) {
        // A category goes before a source value. Without either, the value not given is passed on as a source
        // value like any other, and only elements holding exactly it are bordered.
        if (!category.isEmpty())
            map.MapSurroundTerrainByCategory(newValue, category, percent, width, table);
        else
            map.MapSurroundTerrain(newValue, sourceValue, percent, width, table);
    };
    command.followUp = [this, newValue] { TerrainWrittenByCommand(newValue); };
    RunMapWideCommand(*this, command);
}

// Replaces terrain according to a neighbouring value. The two flags go to the map operation only;
// the question does not mention them, so the user confirms the values and the rate alone.
void WindowEditor::NeighbouringTerrain(int newValue, int neighbourValue, int percent, bool diagonal, bool orthogonal)
{
    if (newValue < 0 && !settings_.gTerrainAllowMinusWriting) {
        QApplication::beep();
        return;
    }
    TerrainElementListClass* table = TerrainTable();
    MapWideCommand command;
    command.question = NeighbouringTerrainQuestion(table, newValue, neighbourValue, percent);
    command.usesWrittenMarks = true;
    command.operation = [=](MapClass& map) {
        map.MapReplaceTerrainByNeighbour(newValue, neighbourValue, percent, diagonal, orthogonal, table);
    };
    command.followUp = [this, newValue] { TerrainWrittenByCommand(newValue); };
    RunMapWideCommand(*this, command);
}

// Follow-up shared by the terrain commands that write one new value. It records the value in the
// table, if there is one, and then refills the shown table; the refill must come last to show the
// new entry.
void WindowEditor::TerrainWrittenByCommand(int value)
{
    if (TerrainElementListClass* table = TerrainTable())
        table->MarkUsedOrAddAsUnknown(value, TerrainElementSettingsFrom(settings_));
    services.refillTerrainTable();
}

// Translates many values in one pass over the map. The rows are captured by reference, which holds
// only because the operation runs before this method returns; a command kept for later would need
// its own copy.
void WindowEditor::ReplaceTerrainByTranslation(const std::vector<TerrainTranslation>& rows)
{
    TerrainElementListClass* table = TerrainTable();
    // Shared by the two closures: the operation fills the list and the follow-up reads it.
    // Captured as a plain vector, each closure would hold a separate copy and the follow-up would
    // see an empty one.
    auto used = std::make_shared<std::vector<std::int32_t>>();
    MapWideCommand command;
    command.question
        = QStringLiteral("Do you really want to relpace the entire map terrain with the values out of this "
                         "list  ?");
    // the pass clears the written marks itself
    command.operation = [table, &rows, used](MapClass& map) { *used = MapTranslateTerrain(map, table, rows); };
    // Records each value the pass returned, then refills the shown table once instead of once per
    // value.
    command.followUp = [this, table, used] {
        if (table)
            for (std::int32_t value : *used)
                table->MarkUsedOrAddAsUnknown(value, TerrainElementSettingsFrom(settings_));
        services.refillTerrainTable();
    };
    RunMapWideCommand(*this, command);
}

// Finds a tile holding the terrain value, scrolls to it and makes the value the selected one.
// Returns the tile, -1 after a beep when the search finds none, or 0 without a map that has tile
// data. Nothing is selected or scrolled in the last two cases.
int WindowEditor::SearchTerrain(int value, int startTile)
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return 0;
    const int tile = FindTileWithTerrain(*map, value, startTile);
    if (tile < 0) {
        QApplication::beep();
        return -1;
    }
    // Tiles are numbered row by row, so the remainder is the column and the quotient the row: with
    // 20 tiles across, tile 45 lies in column 5 and row 2. Multiplied by the tile size, these give
    // the map position.
    JumpToRoofOrBridge(
        (tile % map->MapXTiles) * map->GetMapWidthOfTile(), (tile / map->MapXTiles) * map->GetMapHeightOfTile());
    SetSelectedTerrain(value);
    HighlightActualTerrainInWindowTerrain(state.thisSelectedTerrain);
    ShowSelectedValuesInWindowLayers();
    AdjustControlsOnThisWindow(true, false, false);
    return tile;
}

// Same course and return values as SearchTerrain, for an elevation.
int WindowEditor::SearchElevation(int value, int startTile)
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return 0;
    const int tile = FindTileWithElevation(*map, value, startTile);
    if (tile < 0) {
        QApplication::beep();
        return -1;
    }
    JumpToRoofOrBridge(
        (tile % map->MapXTiles) * map->GetMapWidthOfTile(), (tile / map->MapXTiles) * map->GetMapHeightOfTile());
    // The state is written before the displays are refreshed, because they are given or read the
    // selected value from it.
    state.thisSelectedElevation = value;
    services.showSelectedElevation(state.thisSelectedElevation);
    ShowSelectedValuesInWindowLayers();
    AdjustControlsOnThisWindow(true, false, false);
    return tile;
}
