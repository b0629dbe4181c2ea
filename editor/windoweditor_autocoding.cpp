// Terrain auto-coding from the background colours: the coding itself, which keeps the editor busy while it
// runs and shows its progress.
#include "editor/editorbusy.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "model/pictureutils.h"
#include "operations/autocoding/autocoding.h"
#include "platform/userdialogs.h"

// Gathers the caller's weights and switches into one parameter set and hands it, with the map, its
// background picture and the terrain table, to the coding routine. That routine calls back with
// tile numbers, and the callback drives both the progress bar and the event handling, so the
// window can still respond during a long run. Without a map, a background or map data nothing
// starts, not even the progress display.
void WindowEditor::AutoCoding(int redWeight, int greenWeight, int blueWeight, bool obeyProtection, int scanQuality,
    bool generateNegatives, bool useHueModel)
{
    MapClass* map = state.thisWindowMap.get();
    const QImage& background = state.thisWindowLayer[0];
    if (!map || background.isNull() || !map->MapData.Exists())
        return;
    AutoCodingParameters parameters;
    parameters.redWeight = redWeight;
    parameters.greenWeight = greenWeight;
    parameters.blueWeight = blueWeight;
    parameters.obeyProtection = obeyProtection;
    parameters.scanQuality = scanQuality;
    parameters.generateNegatives = generateNegatives;
    parameters.useHueModel = useHueModel;

    EditorBusy busy(*this);
    const int lastTile = map->MapMaxTile();
    const int step = gmCalculateProgressBarStepWidthForImages(lastTile, settings_.gProgressBarStepCount);
    Dialogs().ProgressStart(lastTile, QStringLiteral("auto-coding terrain from background colours..."), false);
    AutoCodeTerrainFromBackground(
        *map, background, ApplicationCanvasPaintSources().terrainTable, parameters, [&busy, step](int tile) {
            // Only multiples of the step reach the progress bar: with a step of 50, tiles 0, 50
            // and 100 do, 51 does not. Events are let through on every call.
            if (tile % step == 0)
                Dialogs().ProgressGo(tile);
            busy.LetEventsThrough();
        });
    Dialogs().ProgressClose();
}
