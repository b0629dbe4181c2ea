/*
 * Copies the application's settings into the plain structs that map code takes, which lets
 * mapgeometry.h manage with a forward declaration of AppSettings. A new limit needs a line here as
 * well, or it silently keeps its struct default.
 */
#include "mapgeometry.h"
#include "model/appsettings.h"

MapPictureLimits MapPictureLimitsFrom(const AppSettings& settings)
{
    MapPictureLimits limits;
    // Values are copied unchecked; the size calculations deal with limits of 0 or less.
    limits.MMMWidthPixelsPerMegaTile = settings.gMMMWidthPixelsPerMegaTile;
    limits.MaxWidthMMMVH2 = settings.gMaxWidthMMMVH2;
    limits.MaxWidthMMMVH3 = settings.gMaxWidthMMMVH3;
    limits.MaxWidthMMMBig = settings.gMaxWidthMMMBig;
    limits.MaxWidthMMM2x2 = settings.gMaxWidthMMM2x2;
    limits.MaxWidthMMM3x3 = settings.gMaxWidthMMM3x3;
    limits.MaxWidthMMM4x4 = settings.gMaxWidthMMM4x4;
    limits.MaxWidthOVMVH2 = settings.gMaxWidthOVMVH2;
    limits.MaxWidthOVMVH3 = settings.gMaxWidthOVMVH3;
    limits.MaxWidthOVMVHM = settings.gMaxWidthOVMVHM;
    limits.MaxWidthOVMBig = settings.gMaxWidthOVMBig;
    limits.MaxWidthOVM2x2 = settings.gMaxWidthOVM2x2;
    limits.MaxWidthOVM3x3 = settings.gMaxWidthOVM3x3;
    limits.MaxWidthOVM4x4 = settings.gMaxWidthOVM4x4;
    return limits;
}

MapInitSettings MapInitSettingsFrom(const AppSettings& settings)
{
    MapInitSettings init;
    init.defaultTerrainElement = settings.gDefaultTerrainElement;
    init.defaultElevation = settings.gDefaultElevation;
    init.ignoreMapSizeLimits = settings.gIgnoreMapSizeLimits;
    // Goes through the same function, so new maps and later recalculations read the same settings.
    init.pictureLimits = MapPictureLimitsFrom(settings);
    return init;
}
