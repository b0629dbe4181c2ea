#pragma once

#include <QString>

#include <functional>

class MapClass;
class WindowEditor;

// One confirmed, undoable step over the whole open map, as every map-wide command of the editor takes
// it: the question (worded by the caller, whether or not a map is open); nothing at all without a map
// with tile data; on "Yes" every earlier undo step dropped and the whole map's snapshot taken; the
// operation, between two clearings of the written marks when it uses them; the command's own follow-up;
// the map data marked changed (also when the operation changed nothing) and the view repainted.
//
// When the snapshot cannot be taken (the user has been told why), the command stops before the map
// changes: no undo would bring back what it wrote. Nothing is then marked changed and Undo stays off.
struct MapWideCommand {
    QString question;
    bool usesWrittenMarks = false;
    std::function<void(MapClass& map)> operation;
    std::function<void()> followUp; // after the operation, before the change marking; may be empty
};

// True when the command ran; false when there was no map, the user said "No" or no snapshot was had.
bool RunMapWideCommand(WindowEditor& editor, const MapWideCommand& command);
