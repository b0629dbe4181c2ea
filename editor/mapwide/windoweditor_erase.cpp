// The map-wide fill, add and multiply of elevations, the map-wide terrain fill and replacement, and terrain
// auto-coding as commands of the editor: each asks, takes the whole map's snapshot for Undo, runs and marks
// the map data changed through the one sequence of the map-wide commands.
#include "editor/mapwide/erasequestions.h"
#include "editor/mapwide/mapwidecommand.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/mapclass.h"

#include <QApplication>

namespace {

// Looked up anew for each command instead of being kept in the editor; the question and the
// operation of one command then work with the same pointer.
const TerrainElementListClass* TerrainTable()
{
    return ApplicationCanvasPaintSources().terrainTable;
}

} // namespace

// Fills the map with a terrain value or replaces an old value or a category by it. The question
// and the operation are both derived from the same old value and category, so what the user
// confirms and what runs must be changed together.
void WindowEditor::EraseTerrain(int newValue, int oldValue, const QByteArray& category, int percent)
{
    // A negative value is refused with a beep before any question, unless the settings allow
    // writing such values.
    if (newValue < 0 && !settings_.gTerrainAllowMinusWriting) {
        QApplication::beep();
        return;
    }
    const TerrainElementListClass* table = TerrainTable();
    MapWideCommand command;
    command.question = EraseTerrainQuestion(newValue, oldValue, category, percent, table);
    command.usesWrittenMarks = true;
    const TerrainEraseKind kind = EraseTerrainKind(oldValue, category);
    // The values are captured as copies, the table as a bare pointer. That is enough because
    // RunMapWideCommand calls the operation before it returns and the command is not stored.
    command.operation = [kind, newValue, oldValue, category, percent, table](MapClass& map) {
        switch (kind) {
        case TerrainEraseKind::Fill:
            map.MapFillTerrain(newValue, percent, table);
            break;
        case TerrainEraseKind::Replace:
            map.MapReplaceTerrain(newValue, oldValue, percent, table);
            break;
        case TerrainEraseKind::ReplaceByCategory:
            map.MapReplaceTerrainByCategory(newValue, category, percent, table);
            break;
        }
    };
    // The new value gets its entry in the table, even when no element took it.
    command.followUp = [this, newValue] { TerrainWrittenByCommand(newValue); };
    RunMapWideCommand(*this, command);
}

// Elevation commands leave the written marks alone and have no follow-up, as there is no table of
// used elevations to bring up to date here. The bounds and mode go unchanged into both the
// question and the operation.
void WindowEditor::EraseElevation(int value, int lowBound, int highBound, int selectMode)
{
    MapWideCommand command;
    command.question
        = ElevationCommandQuestion(ElevationCommand::Fill, QString::number(value), { lowBound, highBound, selectMode });
    command.operation = [=](MapClass& map) { map.MapFillElevation(value, lowBound, highBound, selectMode); };
    RunMapWideCommand(*this, command);
}

// Works as the fill does, but the number in the question is the amount to add, which may be
// negative.
void WindowEditor::EraseAddElevation(int delta, int lowBound, int highBound, int selectMode)
{
    MapWideCommand command;
    command.question
        = ElevationCommandQuestion(ElevationCommand::Add, QString::number(delta), { lowBound, highBound, selectMode });
    command.operation = [=](MapClass& map) { map.MapAddElevation(delta, lowBound, highBound, selectMode); };
    RunMapWideCommand(*this, command);
}

// The factor is a double, so its text comes from FactorText, while the operation gets the
// unrounded number itself.
void WindowEditor::EraseMultiplyElevation(double factor, int lowBound, int highBound, int selectMode)
{
    MapWideCommand command;
    command.question
        = ElevationCommandQuestion(ElevationCommand::Multiply, FactorText(factor), { lowBound, highBound, selectMode });
    command.operation = [=](MapClass& map) { map.MapMultiplyElevation(factor, lowBound, highBound, selectMode); };
    RunMapWideCommand(*this, command);
}

// Hands the coding to the editor's own AutoCoding and uses the map-wide sequence for the question,
// the snapshot and the change marking.
void WindowEditor::AutoCodeTerrain(int redWeight, int greenWeight, int blueWeight, bool obeyProtection, int scanQuality,
    bool generateNegatives, bool useHueModel)
{
    // The first layer's picture must be there as well as a map, and this is tested before the user
    // is asked. RunMapWideCommand tests the tile data itself, but knows nothing of the layers.
    if (!state.thisWindowMap || state.thisWindowLayer[0].isNull())
        return;
    MapWideCommand command;
    command.question = AutoCodeTerrainQuestion();
    // The map argument is not needed: AutoCoding is a member of the editor, whose open map is the
    // one RunMapWideCommand has just taken the snapshot of.
    command.operation = [=, this](MapClass&) {
        AutoCoding(redWeight, greenWeight, blueWeight, obeyProtection, scanQuality, generateNegatives, useHueModel);
    };
    // Runs only after a completed coding, so a "No" or a failed snapshot leaves the highlighting
    // as it was.
    command.followUp = [this] { HighlightUsedTerrainsInWindowTerrain(); };
    RunMapWideCommand(*this, command);
}
