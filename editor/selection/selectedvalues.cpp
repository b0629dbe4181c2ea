/*
 * Supports the display and choice of the values being edited: remembers recently used terrains,
 * words the status line for the current mode, and lists the mud or snow choices of a map type.
 */
#include "editor/selection/selectedvalues.h"

#include "editor/windoweditorstate.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "platform/macroman.h"

#include <algorithm>
#include <span>

void SelectTerrain(WindowEditorState& state, int value, int defaultTerrain)
{
    const int old = state.thisSelectedTerrain;
    // It is the terrain being left that is remembered, not the new one. With default 0, going from
    // 5 to 7 stores 5; going from 0 to 5 stores nothing.
    if (value != old && old != defaultTerrain) {
        const auto places = std::span(state.thisCMMEditingRecentTerrain).first(10);
        if (std::find(places.begin(), places.end(), old) == places.end()) {
            // A negative entry marks a free place. Once all ten are taken, further terrains are
            // not remembered and no old one is pushed out.
            const auto free = std::find_if(places.begin(), places.end(), [](int entry) { return entry < 0; });
            if (free != places.end())
                *free = old;
        }
    }
    state.thisSelectedTerrain = value;
}

std::optional<QString> LayersStatusText(
    const WindowEditorState& state, const TerrainElementListClass* table, const std::optional<QString>& treePatchName)
{
    const int mode = state.thisMode;
    // Each test takes the modes from its constant up to the one tested before, so the order from
    // highest to lowest matters.
    if (mode >= kModeRoof) {
        if (state.thisWindowBridgeShow[0] || state.thisWindowBridgeShow[1])
            return QStringLiteral("Bridge editing");
        if (state.thisWindowGirderShow[0] || state.thisWindowGirderShow[1])
            return QStringLiteral("Girder editing");
        return QStringLiteral("Roof editing");
    }
    if (mode >= kModeLos)
        return QStringLiteral("LOS editing");
    if (mode >= kModeElevation) {
        const int elevation = state.thisSelectedElevation;
        return elevation >= 0 ? QStringLiteral("Elevation: %1").arg(elevation) : QStringLiteral("Elevation editing");
    }
    if (mode >= kModeVorazoBridge)
        return QStringLiteral("Repaired bridge data editing");
    if (mode < kModeTerrain)
        return std::nullopt;
    // Without a patch name this mode is described by its selected terrain, like the other terrain
    // modes.
    if (mode == kModeTerrain + 7 && treePatchName)
        return QStringLiteral("Terrain patch: ") + *treePatchName;
    const int terrain = state.thisSelectedTerrain;
    if (terrain < 0)
        return QStringLiteral("negative Terrain: %1").arg(terrain);
    // Named by the regular entry of that class number, as the terrain table lists it.
    const int place = table ? table->GetClassNumber(terrain) : -1;
    // A place of 0 or more implies a table, so it can be used here. Entries beyond the regular
    // ones count as unknown.
    if (place >= 0 && place < table->ListRegularCount())
        return MacRomanToString(table->At(place).Name) + QStringLiteral(" (%1)").arg(terrain);
    return QStringLiteral("unknown Terrain: %1").arg(terrain);
}

QStringList MudOrSnowRows(int mapType)
{
    // The same number means different ground by map type: 2 is deep mud here but light snow below.
    // Rows stand in the order of their numbers.
    if (mapType < kMapTypeVHMT)
        return { QStringLiteral("0 - standard map"), QStringLiteral("1 - light mud"), QStringLiteral("2 - deep mud"),
            QStringLiteral("3 - light snow"), QStringLiteral("4 - deep snow") };
    return { QStringLiteral("0 - standard map"), QStringLiteral("1 - mud"), QStringLiteral("2 - light snow"),
        QStringLiteral("3 - deep snow"), QStringLiteral("4 - desert") };
}
