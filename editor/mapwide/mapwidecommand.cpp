/*
 * Carries out one map-wide step in a fixed order: check for a map, question, snapshot, operation,
 * follow-up, change marking. Each of the three early returns comes before the operation, so a
 * false result means that neither the operation nor the follow-up ran.
 */
#include "editor/mapwide/mapwidecommand.h"

#include "editor/windoweditor.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"

bool RunMapWideCommand(WindowEditor& editor, const MapWideCommand& command)
{
    MapClass* map = editor.state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return false;
    if (!Dialogs().AskUser(command.question))
        return false;

    // The snapshot is taken whatever the undo setting says: a map-wide step is never left without Undo.
    editor.state.EraseAllUndoProperties();
    if (!map->UndoSynchronize())
        return false;
    editor.state.thisUndoTotalDataLoaded = true;

    if (command.usesWrittenMarks)
        map->ResetNewlyWrittenCheck();
    if (command.operation)
        command.operation(*map);
    // Cleared again so that no marks of this command remain for whatever uses them next.
    if (command.usesWrittenMarks)
        map->ResetNewlyWrittenCheck();
    if (command.followUp)
        command.followUp();

    editor.MarkChanged(3);
    editor.AdjustControlsOnThisWindow(true, false, false);
    return true;
}
