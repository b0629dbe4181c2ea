// The editor's map-wide elevation commands of the data actions window's elevation tabs: the sloped border
// around chosen elements and the recalculation of the elevation range. The bounds, mode, width and step
// reach the map as the window gives them.
#include "editor/mapwide/mapwidecommand.h"
#include "editor/mapwide/mapwidequestions.h"
#include "editor/windoweditor.h"

void WindowEditor::EraseBorderElevation(int value, int lowest, int highest, int mode, int width, int step)
{
    MapWideCommand command;
    command.question = BorderElevationQuestion(value, lowest, highest, mode);
    command.usesWrittenMarks = true;
    command.operation
        = [=](MapClass& map) { map.MapSurroundElevation(value, lowest, highest, mode, width, step); };
    RunMapWideCommand(*this, command);
}

void WindowEditor::EraseRecalcElevationRange(int oldLowest, int oldHighest, int newLowest, int newHighest)
{
    MapWideCommand command;
    command.question = RecalcElevationRangeQuestion();
    command.operation
        = [=](MapClass& map) { map.MapRecalcRangeElevation(oldLowest, oldHighest, newLowest, newHighest); };
    RunMapWideCommand(*this, command);
}
