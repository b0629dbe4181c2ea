/*
 * Maps a layer number to its flag in the settings, through one switch that serves both reading and
 * writing.
 */
#include "model/layersettings.h"

#include "model/appsettings.h"

bool& LayerActiveSetting(AppSettings& settings, int layer)
{
    switch (layer) {
    case 0:
        return settings.gLayerActiveBGM;
    case 1:
        return settings.gLayerActiveAddedInterior;
    case 2:
        return settings.gLayerActiveShadows;
    case 3:
        return settings.gLayerActiveTrunks;
    case 4:
        return settings.gLayerActiveTreeImage;
    default:
        return settings.gLayerActiveFalschfarben;
    }
}

bool LayerActiveSetting(const AppSettings& settings, int layer)
{
    // The cast only lets the switch be shared; the flag is returned by value and nothing is
    // written.
    return LayerActiveSetting(const_cast<AppSettings&>(settings), layer);
}
