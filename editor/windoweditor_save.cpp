/*
 * Takes the open map from the editor's state, tests that it has what the wanted file needs and
 * hands it to the writer of that format. The writer's result goes through Reported, which shows a
 * failure and turns the result into the returned bool. The roof savers meet in one helper and
 * differ only in the pixel depth they pass. Wait cursors are local objects, made just before the
 * writing and gone on return.
 */
#include "editor/windoweditor_save.h"

#include "editor/waitcursor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "formats/bridgefile.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "formats/rooffilewriter.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"

namespace {

bool Reported(const FileResult& result)
{
    if (!result.ok)
        TellUser(result.message);
    return result.ok;
}

} // namespace

bool SaveDataFile(WindowEditor& editor, const QString& path)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || !map->MapData.Exists() || path.isEmpty())
        return false;
    // Done before the wait cursor is set, so a warning about negative values does not appear under
    // it.
    map->ScanForNegativeValues(false);
    WaitCursor wait;
    return Reported(::SaveDataFile(path, *map, OpenMapMetaComments::Instance().list, editor.Settings().gVersion));
}

bool SaveLOSFile(WindowEditor& editor, const QString& path, bool elementsFileLoaded)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map)
        return false;
    // A local description of the map, handed over by address and needed only until the writer
    // returns. The LOS table may be null; the writer then words the failure.
    const LosFileMap shape = LosFileMapOf(*map);
    WaitCursor wait;
    return Reported(WriteLosFile(
        path, &shape, editor.state.thisWindowLOS.get(), elementsFileLoaded, editor.Settings().gVersion.toLatin1()));
}

bool SaveBridgFile(WindowEditor& editor, const QString& path)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || map->MapType != kMapTypeVE2) {
        TellUser(QStringLiteral("Save Bridg-file: no valid internal bridge-datas in RAM. Nothing saved."));
        return false;
    }
    if (path.isEmpty())
        return false;
    return Reported(::SaveBridgFile(path, map->Bridge));
}

namespace {

bool SaveRoofFileWithDepth(WindowEditor& editor, const QString& path, int depth)
{
    MapClass* map = editor.state.thisWindowMap.get();
    // The list and the count must both say that there are roofs; either one saying none ends the
    // call.
    if (!map || !map->Roof.First() || map->RoofCount <= 0 || path.isEmpty())
        return false;
    WaitCursor wait;
    // On failure the function leaves before RoofPointer is changed.
    if (!Reported(::SaveRoofFile(path, map->Roof, RoofFileLayoutFor(map->MapType, depth))))
        return false;
    // Each pass of the writer walks the list cursor along; it ends behind the last roof.
    map->RoofPointer = nullptr;
    return true;
}

} // namespace

bool SaveRoof16File(WindowEditor& editor, const QString& path)
{
    return SaveRoofFileWithDepth(editor, path, 16);
}

bool SaveRoof24File_BGRsequence(WindowEditor& editor, const QString& path)
{
    return SaveRoofFileWithDepth(editor, path, 24);
}

bool SaveRoofFileOfColorDepth(WindowEditor& editor, const QString& path)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map)
        return false;
    return map->MapColorDepth < 24 ? SaveRoof16File(editor, path) : SaveRoof24File_BGRsequence(editor, path);
}

bool SaveEmptyRoofFileOfMap(WindowEditor& editor, const QString& path)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || path.isEmpty())
        return false;
    return Reported(::SaveEmptyRoofFile(path, map->MapType));
}
