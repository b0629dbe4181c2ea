#include "editor/windoweditor_save.h"

#include "editor/windoweditor.h"
#include "editor/windoweditor_metacomments.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "formats/targa16.h"
#include "model/appsettings.h"
#include "platform/userdialogs.h"

#include <QApplication>

namespace {

bool Reported(const FileResult& result)
{
    if (!result.ok && !result.message.isEmpty())
        Dialogs().AskUserOkay(result.message);
    return result.ok;
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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

bool SaveBGMFile(WindowEditor& editor, const QString& path, MapPictureKind kind, int depth)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || path.isEmpty())
        return false;
    const WindowEditorState& state = editor.state;
    const QImage* picture = nullptr;
    switch (kind) {
    case MapPictureKind::BGM:
        picture = &state.thisWindowLayer[0];
        break;
    case MapPictureKind::OVM:
        picture = &state.thisWindowOverviewPicture;
        break;
    case MapPictureKind::MMM:
        // A minimap belongs to a background: without one there is nothing it shows.
        picture = state.thisWindowLayer[0].isNull() ? nullptr : &state.thisWindowMiniMapPicture;
        break;
    }
    if (!picture || picture->isNull())
        return false;
    WaitCursor wait;
    return Reported(SaveMapPictureFile(
        path, *picture, kind, depth == 24 ? 24 : 16, map->MapType, editor.Settings().gProgressBarStepCount));
}

bool ExportBackgroundTARGA(WindowEditor& editor, const QString& path, const QString& layer)
{
    if (!editor.state.thisWindowMap || path.isEmpty())
        return false;
    const WindowEditorState& state = editor.state;
    const QImage* picture = nullptr;
    if (layer == QLatin1String("Shadow"))
        picture = &state.thisWindowLayer[2];
    else if (layer == QLatin1String("Trunks"))
        picture = &state.thisWindowLayer[3];
    else if (layer == QLatin1String("BGM"))
        picture = &state.thisWindowLayer[0];
    else if (layer == QLatin1String("OVM"))
        picture = &state.thisWindowOverviewPicture;
    else if (layer == QLatin1String("MMM"))
        picture = &state.thisWindowMiniMapPicture;
    if (!picture || picture->isNull())
        return false;
    WaitCursor wait;
    return Reported(gmWrite16bitTargaFile(path, *picture, layer, editor.Settings().gProgressBarStepCount));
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
