/*
 * Fills the settings object with its start-up values and derives some settings from others.
 * SetDefaults resets the object and then sets its groups in an order that matters: the colour
 * depth before the patterns, the plain colours before the theme that replaces them, the default
 * opacity before the built-in trees, the home folder before the element file slots. Window
 * placements come from a table and a few rules on top of it. Two methods serve later changes:
 * SetNewMapDefaultsFromPreferences takes up preferences that have been read, and RecolorPatterns
 * rebuilds the pattern pictures from the current colours.
 */
#include "model/appsettings.h"
#include "model/treepatchimages.h"

namespace {

// One row of the table below belongs to one window number, so the rows must keep the order of the
// window constants; a row missing at the end would be all zeros.
struct WindowDefaults {
    int top, left, width, height, fontSize;
    bool visibleAtStartup;
};

// Places 8 and 12 hang on places 1 and 0 and are filled in after them.
constexpr std::array<WindowDefaults, kWindowCount> kWindowDefaults { {
    { 40, 82, 540, 430, 12, false }, // editor
    { 40, 10, 70, 548, 12, true }, // tools
    { 465, 35, 200, 233, 12, false }, // navigation
    { 100, 80, 141, 130, 12, false }, // overview
    { 100, 225, 225, 190, 12, false }, // minimap
    { 50, 50, 570, 423, 12, false }, // roof inspector
    { 100, 110, 446, 440, 12, false }, // map properties
    { 80, 195, 540, 460, 12, false }, // preferences
    { 40, 0, 215, 330, 10, false }, // terrain: left edge beside the tools window
    { 100, 100, 728, 415, 10, false }, // help
    { 130, 130, 570, 284, 12, false }, // LOS actions
    { 250, 300, 700, 380, 12, false }, // trees
    { 0, 0, 290, 20, 10, false }, // layers: above the editor window
    { 100, 100, 540, 362, 12, false }, // data actions
    { 200, 200, 550, 507, 12, false }, // elements file editor
    { 240, 240, 500, 507, 12, false }, // meta comments
    { 50, 50, 570, 423, 12, false }, // bridge inspector
    { 107, 107, 540, 362, 12, false }, // bulk data actions
} };

// Each entry is reset whole before it is filled, so that fields the table does not cover return to
// their construction values.
void SetWindowTableDefaults(std::array<WindowCoordinatesClass, kWindowCount>& windows)
{
    for (int i = 0; i < kWindowCount; ++i) {
        const WindowDefaults& d = kWindowDefaults[size_t(i)];
        WindowCoordinatesClass& w = windows[size_t(i)];
        w = WindowCoordinatesClass {};
        w.LastSavedTop = d.top;
        w.LastSavedLeft = d.left;
        w.LastSavedWidth = d.width;
        w.LastSavedHeight = d.height;
        w.LastSavedFontSize = d.fontSize;
        w.LastSavedVisibleAtStartup = d.visibleAtStartup;
    }
    const WindowCoordinatesClass& editor = windows[kWindowEditor];
    const WindowCoordinatesClass& tools = windows[kWindowTools];
    // The terrain window starts 3 beyond the tools window's right edge, 10 + 70 + 3 = 83, which
    // replaces the table's 0. The layers window is placed from the editor window in the same way:
    // top 40 - 20 = 20, left 82 - 100 = -18.
    windows[kWindowTerrain].LastSavedLeft = tools.LastSavedLeft + tools.LastSavedWidth + 3;
    windows[kWindowLayers].LastSavedTop = editor.LastSavedTop - 20;
    windows[kWindowLayers].LastSavedLeft = editor.LastSavedLeft - 100;
    windows[kWindowHelp].LastSavedFontName = QStringLiteral("System");
    for (WindowCoordinatesClass& w : windows)
        w.RestoreFromLastSaved();
}

} // namespace

// A depth other than 16 or 24 gives the 32-bit format, 0 and unknown values included. 16 bits
// means five per channel, RGB555, not RGB565.
QImage::Format InternalImageFormat(int depth)
{
    switch (depth) {
    case 16:
        return QImage::Format_RGB555;
    case 24:
        return QImage::Format_RGB888;
    default:
        return QImage::Format_RGB32;
    }
}

// The arguments taken by reference are read after the object has been reset, so they must not
// refer to its own members: its gHomeFolder passed as `homeFolder` would be empty by then. The
// reset also drops the recent files, the user name and whatever else gets no value here.
void AppSettings::SetDefaults(
    const QString& homeFolder, const QString& version, const std::array<QImage, kPatternCount>& patternPictures,
    TreePatchImageServices* treeImages)
{
    // Start from the construction state so that nothing of an earlier run survives.
    *this = AppSettings {};

    // identity and run state
    gAppName = QStringLiteral("Q7V");
    gVersion = version;
    gAllowNewFeatures2012 = true;
    gWeAreInFirstActivation = true;
    gWeAreLoadingOnStart = true;
    gAskForMapType = -1;
    gUserPatchText = QStringLiteral("TOLP012345678901234567890123456789EOF");
    gProgressBarStepCount = 20;
    gProgressBarAllowEvents = false;
    gRecentOpenedActualMax = 16;
    gInternalColorDepth = 32;
    gInternalColorDepthClipouts = 16;
    gDefaultElevation = 10;
    gDefaultTerrainElement = 0;
    gDefaultVE2Slot = 400;
    gDefaultVH3Name = QStringLiteral("MyNewMap.txt");
    gLOSCalcStyle = 0;
    gLOSDistance = { -1, -1, -1, -1 };
    gLOSblockingOriginal = { 1, 2, 1, 2 };
    gLOSblockingTolp = { -10, -10, -10, -22, -22, -10, -22, -22 };
    gPreferedGenerateOVMMMM = true;
    gPreferedLoadLOStoo = false;
    gPreferedShowCoordinates = true;
    gPreferedLoadRoofAndCheck = true;
    gPreferedVHversion = 7;
    gFloatingWindowsToGlobal = false;
    // Qt scrolls live on every platform it runs on.
    gLiveScroll = true;

    // renderer, buffering, undo, menus, colour-based fill, greyscale import, recent maps
    gUseOldRenderer = true;
    gOffscreenPainting = true;
    gUndoEnabled = true;
    gMaxMenuItemCount = 255;
    gFloodFillColorRedTolerance = gFloodFillColorGreenTolerance = gFloodFillColorBlueTolerance = 36;
    gFloodFillColorObeyProtection = true;
    gFloodFillColorScanQuality = 2;
    gGreyScaleImportCalc = 1;
    gRecentOpenedMenuItemsCount = 1;

    // new map, overview and minimap, roofs
    gNewCreateType = gPreferedVHversion;
    // Like the map type above, this copies a value set further up, here 400. Preferences read
    // later do not reach the two copies by themselves; SetNewMapDefaultsFromPreferences carries
    // them over.
    gNewCreateVE2Slot = gDefaultVE2Slot;
    gMaxWidthMMMVH2 = 144;
    gMaxWidthMMMVH3 = 160;
    gMaxWidthMMMBig = 640;
    gMaxWidthOVMVH2 = 716;
    gMaxWidthOVMVH3 = 1024;
    gMaxWidthOVMVHM = 716;
    gMaxWidthOVMBig = 1024;
    gMaxWidthOVM2x2 = gMaxWidthOVM3x3 = gMaxWidthOVM4x4 = 716;
    gMaxWidthMMM2x2 = gMaxWidthMMM3x3 = gMaxWidthMMM4x4 = 160;
    gMMMWidthPixelsPerMegaTile = -1;
    gShowRectsOrPolygons = 0;
    gRoofImageSizeKeepingWhenPastingIn = true;
    gRoofJumpWhenSelecting = true;
    gBridgeImageSizeKeepingWhenPastingIn = false;

    SetWindowTableDefaults(gCoordsWindows);
    gWindowToolsStyle = 0;
    gWindowTerrainHideToggle = true;

    for (int i = 0; i < kPatternCount; ++i) {
        const QImage& source = patternPictures[size_t(i)];
        // A null source stays null and is not converted. Shape and pattern share one picture until
        // the pattern is coloured, when QImage gives it pixels of its own.
        gPatternShape[size_t(i)]
            = source.isNull() ? QImage() : source.convertToFormat(InternalImageFormat(gInternalColorDepth));
        gPattern[size_t(i)] = gPatternShape[size_t(i)];
    }

    gPenSizeCutOutNewLine = gPenSizeCutOutAsterix = gPenSizeCutOutDoneLine = 1;
    gColorElevationHighlight = qRgb(0xF6, 0xE6, 0x06);
    gColorTerrainHighlight = qRgb(0xD2, 0xD2, 0xD2);
    gColorBridgeTileHighlight = qRgb(0x82, 0x07, 0xB2);
    gColorBridgeRectHighlight = qRgb(0xF6, 0xE6, 0x06);
    gColorRoofRectHighlight = qRgb(0xF6, 0xE6, 0x06);
    gColorRoofRect = qRgb(0xF6, 0xE6, 0x06);
    gColorRoofPolygon = qRgb(0xF6, 0xE6, 0x06);
    gColorLOSHighlight = qRgb(0xF6, 0xE6, 0x06);
    gColorGrids = qRgb(0x7D, 0x00, 0x00);
    gColorCutOut = qRgb(0xFA, 0xFA, 0xFA);
    gColorMonitoring = qRgb(0xF6, 0xE6, 0x06);
    gColorTerrainPattern = qRgb(0xFD, 0x01, 0x99);
    gColorTerrainRect = qRgb(0xAF, 0xAF, 0xAF);
    gColorOutOfArea = qRgb(0xD2, 0xD2, 0xD2);
    gColorTerrainColoringTransparency = qRgb(0xFF, 0xFF, 0xFF);
    gColorTerrainColoringUnknown = qRgb(0x48, 0x00, 0x00);
    gColorTerrainColoringInvalid = qRgb(0x00, 0x00, 0x00);
    gColorTerrainColoringNegativ = qRgb(0xFF, 0x00, 0x00);
    gColorOVMExplosives = qRgb(0xFF, 0x00, 0x00);

    // The first theme is in use, so its colours (cut-out EF EF EF) replace the table's.
    gColorThemeMenuCount = 1;
    gColorThemes.assign(2, ColorThemeClass {});
    gColorThemes[0].InitTheme();
    gColorThemes[0].TransferThemeToGlobalProperties(*this);
    // The second theme is only prepared for choosing; its colours are not transferred to the
    // settings here.
    gColorThemes[1].InitSnowTheme();

    gColorBGMDiameterExplosives = 20;
    gColorOVMDiameterExplosives = 10;
    gColorMMMDiameterExplosives = 6;
    gMinesIDcategory = { QStringLiteral("explo"), QStringLiteral("mine"), QString(), QString(), QString() };
    gMinesIDterrname = { QStringLiteral("explo"), QStringLiteral("mine"), QStringLiteral("muni"),
        QStringLiteral("flam"), QString() };
    gCursorRoofCursorStyle = 1;
    gCMMUseEyedropperInsteadOfMenu = false;
    gDefaultOpacity = 55;
    gTerrainPatchLoadAllLibraries = false;
    gTerrainPatchMinSizeLibraryShowingProgress = 700000;

    gTerrainPatchCount = 0;
    // The three built-in trees take the default opacity as it is before the preferences are read.
    NoTreePatchImages noImages(*this);
    // The caller's picture service is used if there is one, otherwise the local object, which
    // exists only during this call.
    TreePatchImageServices& images = treeImages ? *treeImages : noImages;
    gTerrainPatches = std::make_shared<TerrainPatchClass>();
    gTerrainPatches->InitAsVE2SmallTree(images);
    // Each entry is created and hung on the one before it, then initialised, so that small, medium
    // and big follow each other along successor.
    gTerrainPatches->successor = std::make_shared<TerrainPatchClass>();
    gTerrainPatches->successor->InitAsVE2MediumTree(images);
    gTerrainPatches->successor->successor = std::make_shared<TerrainPatchClass>();
    gTerrainPatches->successor->successor->InitAsVE2BigTree(images);
    // Shares the first entry with the chain instead of copying it, so a change made to the
    // selected tree shows in both.
    gTerrainPatchActual = gTerrainPatches;

    gLayerActiveShadows = gLayerActiveTrunks = false;
    gLayerActiveBGM = true;
    gLayerActiveOVM = true;
    gLayerActiveExplosives = gLayerActiveTreeImage = gLayerActiveAddedInterior = false;
    gLayerActiveFalschfarben = false;
    gLayerAcceptDoubleShadows = false;
    SetWindowLayerOffsetDefaults();
    gLayerTerrainColoringCollapsedToo = false;
    gLayerTerrainColoringUnknownIndividual = false;
    gLayerTerrainColoringByDefault = false;
    gTerrainColoringFaktor = { 4, 2, 30, 5, 71, 2 };

    gTreeImageActualOffsetX = gTreeImageActualOffsetY = 17;
    gTreeImageActualPath = QStringLiteral(":2");
    gSpriteTerrainFileLoadOnStartup = true;
    gSpriteCount = 0;
    gSpriteOffsetCorrX = gSpriteOffsetCorrY = 5;
    gSpriteShadowCover = 50;
    gSpriteShadowStyle = 1;

    gHomeFolder = homeFolder;
    gPreferencesFileName = QStringLiteral("Q7V.ini");
    gPreferencesErrorMsgOn = false;
    gTerrainElemActual = 0;

    gTerrainElemFileSlot = DefaultTerrainElemFileSlots(gHomeFolder);

    gTerrainAddMinusOne = gTerrainAllowMinusWriting = false;
    gTerrainCategoryItalic = true;
    gTerrainCategoryBold = false;
    gTerrainShowOnlyUsed = false;
    gTerrainShowAlwaysSorted = -99;
    gTerrainShowHierarchical = true;
    gTerrainSearchActualAutomatic = true;

    gTerrainElemStructure = TerrainElemFileStructureClass::DefaultChain();

    gKeyToolSelect = {};
    // Tools without a line here, such as 0 and 2, keep an empty key.
    gKeyToolSelect[1] = QStringLiteral("t");
    gKeyToolSelect[3] = QStringLiteral("b");
    gKeyToolSelect[4] = QStringLiteral("i");
    gKeyToolSelect[5] = QStringLiteral("m");
    gKeyToolSelect[6] = QStringLiteral("l");
    gKeyToolSelect[7] = QStringLiteral("s");
    gKeyToolSelect[8] = QStringLiteral("g");
    gMouseWheelResolution = 3;
    gArrowKeyResolution = 40;
}

// Can be called by itself to restore the placement, as it touches only these four settings.
void AppSettings::SetWindowLayerOffsetDefaults()
{
    gLayerBoundToWindow = kWindowEditor;
    gLayerBoundToTopOfWindow = true;
    gLayerBoundYOffset = -42;
    gLayerBoundXOffset = 10;
}

void AppSettings::SetNewMapDefaultsFromPreferences()
{
    gNewCreateType = gPreferedVHversion;
    // One less than the wanted slot, because the dialog adds one: a default of 400 is stored as
    // 399 and proposed as 400. SetDefaults stores the plain 400, so this call is needed even if
    // the preferences changed nothing.
    gNewCreateVE2Slot = gDefaultVE2Slot - 1;
}

// Hands out the setting itself, so assigning to the result changes the colour: index 9 reaches
// gColorCutOut. The pattern pictures do not follow by that alone; after a change to entry 1, 3 or
// 11, RecolorPatterns has to be called.
QRgb& AppSettings::ThemeColorSetting(int index)
{
    // Theme entry order differs from the declaration order: entry 1 is the tile marking, 2 the
    // selected-terrain marking, 16 negative and 17 invalid values.
    QRgb* const settings[kThemeColorCount] = {
        &gColorElevationHighlight,
        &gColorTerrainRect,
        &gColorTerrainHighlight,
        &gColorTerrainPattern,
        &gColorBridgeTileHighlight,
        &gColorBridgeRectHighlight,
        &gColorRoofRectHighlight,
        &gColorRoofRect,
        &gColorRoofPolygon,
        &gColorCutOut,
        &gColorLOSHighlight,
        &gColorOutOfArea,
        &gColorGrids,
        &gColorMonitoring,
        &gColorTerrainColoringTransparency,
        &gColorTerrainColoringUnknown,
        &gColorTerrainColoringNegativ,
        &gColorTerrainColoringInvalid,
        &gColorOVMExplosives,
    };
    // Q_ASSERT does nothing in release builds, so the caller has to keep the index within 0 to 18.
    Q_ASSERT(index >= 0 && index < kThemeColorCount);
    return *settings[index];
}

// The pattern pictures carry the colour in their own pixels, which is why a changed setting shows
// only after this call. Before SetDefaults has filled gPatternShape there is no shape to start
// from.
void AppSettings::RecolorPatterns()
{
    const std::array<QRgb, kPatternCount> colours { gColorTerrainPattern, gColorTerrainPattern, gColorOutOfArea,
        gColorTerrainRect, gColorTerrainRect };
    for (std::size_t i = 0; i < gPattern.size(); ++i) {
        gPattern[i] = gPatternShape[i]; // detached by the colouring
        myMethodFillingPattern(gPattern[i], colours[i]);
    }
}
