// Elevations to and from the greyscale picture that the File menu's export and add commands write and read:
// the transfer picture is the state's thisWindowElevationGreyscalePicture.
#include "editor/editorbusy.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/pictureutils.h"
#include "operations/elevation/greyscaleelevation.h"
#include "platform/userdialogs.h"

#include <optional>

void WindowEditor::CreateElevationGreyscalePicture()
{
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return;
    state.thisWindowElevationGreyscalePicture = QImage();
    state.thisWindowElevationGreyscalePicture = ElevationGreyscalePicture(*map);
}

bool WindowEditor::CreateElevationFromGreyscalePicture()
{
    MapClass* map = state.thisWindowMap.get();
    const QImage& picture = state.thisWindowElevationGreyscalePicture;
    if (picture.isNull() || !map || !map->MapData.Exists() || IsBusy())
        return false;
    if (picture.width() < map->MapPixelWidth() || picture.height() < map->MapPixelHeight()) {
        Dialogs().AskUserOkay(QStringLiteral("sorry, the imported greyscale picture does not fit to map's size."));
        return false;
    }
    // Like the other map-wide changes the import is one undo step of its own.
    state.EraseAllUndoProperties();
    if (!map->UndoSynchronize())
        return false;
    state.thisUndoTotalDataLoaded = true;

    const int lastTile = map->MapMaxTile();
    const int step = gmCalculateProgressBarStepWidthForImages(lastTile, settings_.gProgressBarStepCount);
    // Events come through only with the progress bar's updates, and only when the settings let them.
    std::optional<EditorBusy> busy;
    if (settings_.gProgressBarAllowEvents)
        busy.emplace(*this);
    Dialogs().ProgressStart(lastTile, QStringLiteral("generating elevation from greyscale file..."), false);
    SetElevationsFromGreyscalePicture(*map, picture, GreyStatisticOfSetting(settings_.gGreyScaleImportCalc), step,
        [](int tile) { Dialogs().ProgressGo(tile); });
    Dialogs().ProgressClose();
    busy.reset();
    MarkChanged(3);
    return true;
}
