#include "editor/windoweditor_save.h"

#include "editor/waitcursor.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "formats/bridgefile.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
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
    map->ScanForNegativeValues(false);
    WaitCursor wait;
    return Reported(::SaveDataFile(path, *map, OpenMapMetaComments::Instance().list, editor.Settings().gVersion));
}

bool SaveLOSFile(WindowEditor& editor, const QString& path, bool elementsFileLoaded)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map)
        return false;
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
