/*
 * Holds two constant tables behind accessor functions: the captions and icon functions of the tool
 * help pages, and the map sizes per game that fill the table on the map sizes topic.
 */
#include "windows/help/helptopics.h"

#include "resources/pictures.h"

// An entry's position is its key: entry k is list row 12 + k while the tools folder is expanded,
// and kHelpFirstLosEntry (18, "LOS pointing") and kHelpRoofPolygonEntry (27) count on the order
// too. Inserting an entry in the middle shifts the rows and constants behind it. One entry too few
// still compiles and leaves a null caption and a null icon function at the end.
const std::array<HelpToolEntry, kHelpToolEntryCount>& HelpToolEntries()
{
    using namespace Pictures;
    // Entry k is palette button k + 1; the last two are buttons 27 and 30 while VE2 bridge images are edited.
    static const std::array<HelpToolEntry, kHelpToolEntryCount> entries { {
        { "Terrain pointing", imagePointerT },
        { "Switch to VE2-repaired bridge data editing", imageBridge },
        { "Terrain pencil", imagePencilT },
        { "Terrain selecting tool", imagePipetteT },
        { "Terrain rectangle pencil tool", imageRectT },
        { "Terrain line tool", imageLineT },
        { "Terrain tree shadow patch tool", imageTreeT },
        { "Terrain flood fill tool", imageFillT },
        { "Color-based flood fill tool", imageFillColorT },
        { "Terrain bordering tool", imageFillBorderT },
        { "Elevation pointing", imagePointerE },
        { "Elevation selecting tool", imagePipetteE },
        { "Elevation pencil", imagePencilE },
        { "Elevation brush tool", imageBrushE },
        { "Elevation increase", imagePlusE },
        { "Elevation reduce", imageMinusE },
        { "Elevation line tool", imageLineE },
        { "Elevation flood fill tool", imageFillE },
        { "LOS pointing", imagePointerL },
        { "Select LOS layer", imageSvS },
        { "Set LOS visible", imagePencilL },
        { "Set LOS invisible", imageEraserL },
        { "LOS invert", imageInvertL },
        { "Select LOS write-through mode", imageLayer1L },
        { "Roof pointing", imagePointerR },
        { "Switch to VE2 bridge images", imageBridge },
        { "Roof rectangle tool", imageRectR },
        { "Roof polygon tool", imagePolyR },
        { "Define cut-out as roof or bridge image", imageDefineR },
        { "Roof erase tool", imageEraserR },
        { "Bridge rectangle tool", imageRectB },
        { "Bridge erase tool", imageEraserB },
    } };
    // The table is a static local, so callers may keep the reference or pointers into it.
    return entries;
}

const std::array<HelpMapSizeRow, 12>& HelpMapSizeRows()
{
    // The cells stand in column order, and InitHelpTexts copies them left to right as UTF-8 text,
    // one table row per entry in the order given here. The count 12 is part of the return type, so
    // it changes in the header as well.
    static const std::array<HelpMapSizeRow, 12> rows { {
        { "VE2 (Mac & PC)", "19x19", "144x144", "1142x646" },
        { "VH3", "24x24", "160x160", "1024x716" },
        { "VH4", "25x25", "160x160", "1024x716" },
        { "VH5", "32x32", "160x160", "1024x716" },
        { "Kro", "40x40", "160x160", "716x716" },
        { "VHM/VHMT standard", "40x40", "160x160", "716x716" },
        { "VHM/VHMT BIG-map", "160x40", "640x160", "1024x256" },
        { "Uvm", "24x24", "160x160", "1024x716" },
        { "VH:Zel", "32x32", "160x160", "1024x716" },
        { "VH:Yfo", "40x40", "160x160", "1024x716" },
        { "VH:Dqu", "40x40", "240x240", "1024x716" },
        { "VH:Gnab", "40x40", "??x??", "??x??" },
    } };
    return rows;
}
