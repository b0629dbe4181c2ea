/*
 * Copies the settings the terrain element table uses out of the application's settings into a
 * separate record, turning the texts that mark explosives into Mac Roman bytes on the way.
 */
#include "model/appsettings.h"
#include "model/terrainelementsettings.h"
#include "platform/macroman.h"

TerrainElementSettings TerrainElementSettingsFrom(const AppSettings& settings)
{
    TerrainElementSettings result;
    result.ColoringFaktor = settings.gTerrainColoringFaktor;
    result.ColoringUnknownIndividual = settings.gLayerTerrainColoringUnknownIndividual;
    result.ColorUnknown = settings.gColorTerrainColoringUnknown;
    result.ColorNegativ = settings.gColorTerrainColoringNegativ;
    // Both lists have five places, so one index serves both.
    for (std::size_t i = 0; i < result.MinesIDcategory.size(); ++i) {
        result.MinesIDcategory[i] = StringToMacRoman(settings.gMinesIDcategory[i]);
        result.MinesIDterrname[i] = StringToMacRoman(settings.gMinesIDterrname[i]);
    }
    result.AddMinusOne = settings.gTerrainAddMinusOne;
    return result;
}
