#pragma once

#include "model/colorthemeclass.h"
#include "model/elementfileslot.h"
#include "model/recentmapclass.h"
#include "model/structuredescription.h"
#include "model/terrainpatchclass.h"
#include "model/windowcoordinatesclass.h"

#include <QImage>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The program's global settings, the lists that outlive a map and a few run-state flags. The
// application object owns the one instance; code below the windows receives the settings it needs by
// reference or value. Members keep the names the rest of the program knows them by. Within each area
// the order is the order the application declares them in, which the preferences file follows too.
//
// Construction leaves everything at 0, false or empty (like the application object before start-up);
// SetDefaults gives every setting its start-up default, before the preferences file is read over it.
struct AppSettings {
    static constexpr int kKeyToolSelectCount = 31;
    static constexpr int kPatternCount = 5;
    static constexpr int kMaxColorThemes = 255;
    static constexpr int kMaxRecentOpened = 96;
    static constexpr int kMaxStructureDescriptions = 10;
    static constexpr int kMaxTreePatches = 255;

    // ---- run state, program identity and files
    bool gUserCancel = false;
    bool gYesNo = false;
    QString gHomeFolder; // ends with "/"
    QString gPreferencesFileName;
    QString gPreferencesFileAbsolutePath;
    bool gPreferencesErrorMsgOn = false;
    bool gWeAreLoadingOnStart = false;
    bool gWeAreInFirstActivation = false;
    bool gSelectAllIncludesHeader = false;
    QString gVersion;
    int gAskForMapType = 0;
    QString gAppName;
    bool gAppIsQuitting = false;
    bool gAllowNewFeatures2012 = false;
    QString gUserIdentity;
    QString gUserName;
    QString gUserPatchText;

    // ---- new-map and save defaults
    int gDefaultElevation = 0;
    int gDefaultTerrainElement = 0;
    int gNewCreateType = 0;
    int gNewCreateWidth = 0;
    int gNewCreateHeight = 0;
    int gPreferedVHversion = 0; // map type: 2 VE2, 3 VH3 and newer, 6 VHMT, 7 Gnab (8 pixels per metre)
    int gDefaultVE2Slot = 0; // map number 100..999
    QString gDefaultVH3Name;
    int gNewCreateVE2Slot = 0;
    bool gIgnoreMapSizeLimits = false;
    QString gNewCreateName;
    QImage gNewCreateBackPict;

    // ---- map loading
    bool gPreferedGenerateOVMMMM = false;
    bool gPreferedLoadLOStoo = false;
    bool gPreferedShowCoordinates = false;
    bool gPreferedLoadRoofAndCheck = false;

    // ---- terrain element table and element files (the table itself is held by the application)
    int gTerrainElemActual = 0; // slot 0..10 of the elements file in use, -1 none
    std::array<TerrainElemFileSlotClass, kTerrainElemFileSlotCount> gTerrainElemFileSlot;
    // Head of the chain of structure descriptions; none when the chain is empty.
    std::optional<TerrainElemFileStructureClass> gTerrainElemStructure;
    bool gTerrainAddMinusOne = false;
    bool gTerrainAllowMinusWriting = false;

    // ---- terrain window
    bool gTerrainCategoryItalic = false;
    bool gTerrainCategoryBold = false;
    bool gWindowTerrainHideToggle = false;
    bool gTerrainShowOnlyUsed = false;
    int gTerrainShowAlwaysSorted = 0; // -99 no lasting sort, -1 no column chosen yet
    bool gTerrainShowHierarchical = false;
    bool gTerrainSearchActualAutomatic = false;

    // ---- colours; theme entry numbers in the comments
    QRgb gColorElevationHighlight = 0; // 0
    QRgb gColorTerrainHighlight = 0; // 2
    QRgb gColorBridgeTileHighlight = 0; // 4
    QRgb gColorBridgeRectHighlight = 0; // 5
    QRgb gColorRoofRectHighlight = 0; // 6
    QRgb gColorRoofRect = 0; // 7
    QRgb gColorRoofPolygon = 0; // 8
    QRgb gColorLOSHighlight = 0; // 10
    QRgb gColorGrids = 0; // 12
    QRgb gColorCutOut = 0; // 9
    QRgb gColorMonitoring = 0; // 13
    QRgb gColorTerrainPattern = 0; // 3
    QRgb gColorTerrainRect = 0; // 1
    QRgb gColorOutOfArea = 0; // 11
    QRgb gColorTerrainColoringTransparency = 0; // 14
    QRgb gColorTerrainColoringUnknown = 0; // 15
    QRgb gColorTerrainColoringInvalid = 0; // 17
    QRgb gColorTerrainColoringNegativ = 0; // 16
    QRgb gColorOVMExplosives = 0; // 18
    std::vector<ColorThemeClass> gColorThemes; // at most kMaxColorThemes
    int gColorThemeMenuCount = 0;
    std::array<QImage, kPatternCount> gPattern; // white is transparent
    // The built-in pattern pictures at the working colour depth, uncoloured: every colouring of gPattern
    // starts from them, so that a white theme colour does not wipe a pattern's shape for the next one.
    std::array<QImage, kPatternCount> gPatternShape;

    // ---- layers and terrain colouring
    bool gLayerActiveShadows = false;
    bool gLayerActiveTrunks = false;
    bool gLayerAcceptDoubleShadows = false;
    bool gLayerActiveBGM = false;
    bool gFloatingWindowsToGlobal = false;
    int gLayerBoundToWindow = 0; // window number of the layers window's carrier, -1 none
    bool gLayerBoundToTopOfWindow = false;
    int gLayerBoundXOffset = 0;
    int gLayerBoundYOffset = 0;
    bool gLayerActiveFalschfarben = false;
    bool gLayerTerrainColoringCollapsedToo = false;
    bool gLayerTerrainColoringUnknownIndividual = false;
    bool gLayerTerrainColoringByDefault = false;
    std::array<int, 6> gTerrainColoringFaktor {};
    bool gLayerActiveExplosives = false;
    bool gLayerActiveOVM = false;
    bool gLayerActiveTreeImage = false;
    bool gLayerActiveAddedInterior = false;

    // ---- LOS; the views in order: soldier-soldier, soldier-vehicle, vehicle-soldier, vehicle-vehicle
    int gLOSCalcStyle = 0;
    std::array<int, 4> gLOSDistance {}; // -1 no limit
    bool gLOSPreferDistanceRestriction = false;
    std::array<int, 4> gLOSblockingOriginal {};
    std::array<int, 8> gLOSblockingTolp {};

    // ---- overview and minimap widths
    int gMaxWidthMMMVH2 = 0;
    int gMaxWidthMMMVH3 = 0;
    int gMaxWidthMMMBig = 0;
    int gMaxWidthOVMVH2 = 0;
    int gMaxWidthOVMVH3 = 0;
    int gMaxWidthOVMVHM = 0;
    int gMaxWidthOVMBig = 0;
    int gQualityCalcMMM = 0;
    int gQualityCalcOVM = 0;
    int gMaxWidthOVM2x2 = 0;
    int gMaxWidthOVM3x3 = 0;
    int gMaxWidthOVM4x4 = 0;
    int gMaxWidthMMM2x2 = 0;
    int gMaxWidthMMM3x3 = 0;
    int gMaxWidthMMM4x4 = 0;
    int gMMMWidthPixelsPerMegaTile = 0; // 1 or more: pixels per mega-tile; -1 use the widths

    // ---- mines and explosives
    int gColorOVMDiameterExplosives = 0;
    int gColorBGMDiameterExplosives = 0;
    int gColorMMMDiameterExplosives = 0;
    std::array<QString, 5> gMinesIDcategory;
    std::array<QString, 5> gMinesIDterrname;

    // ---- roofs, bridges and cut-outs
    int gShowRectsOrPolygons = 0; // 0 rectangles, 1 polygons, 2 both
    bool gRoofImageSizeKeepingWhenPastingIn = false;
    bool gRoofJumpWhenSelecting = false;
    int gCursorRoofCursorStyle = 0;
    bool gBridgeImageSizeKeepingWhenPastingIn = false;
    int gPenSizeCutOutNewLine = 0;
    int gPenSizeCutOutAsterix = 0;
    int gPenSizeCutOutDoneLine = 0;
    // The check marks of the Roof menu's "Roof index number show" and "... hide" items, which the
    // preferences file keeps; both start unticked.
    bool RoofIndexShowChecked = false;
    bool RoofIndexHideChecked = false;

    // ---- trees and sprites (the sprites themselves are held by the application)
    // The first entry of the root-level chain of tree patches and library roots; the preferences file
    // stores at most kMaxTreePatches of them. A copy of the settings shares the chain.
    std::shared_ptr<TerrainPatchClass> gTerrainPatches;
    int gTerrainPatchCount = 0;
    // The selected entry, of the root level or of a library: what the tree patch tool stamps.
    std::shared_ptr<TerrainPatchClass> gTerrainPatchActual;
    int gTerrainPatchOpacity = 0;
    int gDefaultOpacity = 0;
    bool gTerrainPatchLoadAllLibraries = false;
    int gTerrainPatchMinSizeLibraryShowingProgress = 0;
    QImage gTreeImageActualPict;
    int gTreeImageActualOffsetX = 0;
    int gTreeImageActualOffsetY = 0;
    QString gTreeImageActualPath; // a file path, or ":2" / ":5" for the built-in VE2 / VH5 sample trees
    int gSpriteCount = 0;
    int gSpriteOffsetCorrX = 0;
    int gSpriteOffsetCorrY = 0;
    QString gSpriteTerrainFilePath;
    QString gSpriteTerrainFileHeaderID;
    bool gSpriteTerrainFileLoadOnStartup = false;
    int gSpriteShadowStyle = 0; // sum of 1 sprites, 2 shadows
    int gSpriteShadowCover = 0;

    // ---- flood fill by colour
    int gFloodFillColorRedTolerance = 0;
    int gFloodFillColorGreenTolerance = 0;
    int gFloodFillColorBlueTolerance = 0;
    bool gFloodFillColorObeyProtection = false;
    int gFloodFillColorScanQuality = 0; // 1 best .. 5 fastest

    // ---- rendering and user interface
    std::array<WindowCoordinatesClass, kWindowCount> gCoordsWindows;
    bool gLiveScroll = false;
    bool gUseOldRenderer = false;
    std::array<QString, kKeyToolSelectCount> gKeyToolSelect;
    bool gUndoEnabled = false;
    bool gOffscreenPainting = false;
    int gWindowToolsStyle = 0; // 0 vertical, 1 horizontal
    int gMaxMenuItemCount = 0;
    int gInternalColorDepth = 0;
    int gInternalColorBlackTolerance = 0;
    int gInternalColorWhiteTolerance = 0;
    int gProgressBarStepCount = 0;
    bool gCMMUseEyedropperInsteadOfMenu = false;
    int gMouseWheelResolution = 0;
    bool gProgressBarAllowEvents = false;
    int gInternalColorDepthClipouts = 0;
    int gArrowKeyResolution = 0;
    int gGreyScaleImportCalc = 0; // 0 mean, 1 most frequent level

    // ---- recent files
    std::vector<RecentMapClass> gRecentOpened; // most recent first
    int gRecentOpenedMenuItemsCount = 0;
    QString gRecentStratMapPath;
    QString gRecentCampaignTxtPath;
    QString gRecentBridgesAzpPath;
    int gRecentOpenedActualMax = 0; // 0..96

    int gRecentOpenedCount() const { return int(gRecentOpened.size()); }
    int gColorThemeCount() const { return int(gColorThemes.size()); }

    // Every setting to its start-up default: the values of the settings tables, the window table,
    // the key table, the eleven element file slots (paths below `homeFolder`, which ends with "/"),
    // the three structure descriptions, the three built-in tree patches and the two colour themes,
    // the first of them in use. `patternPictures` are the five built-in fill pattern pictures; each is
    // copied at the working colour depth and coloured by the theme. The three tree patches take their
    // pictures from `treeImages` (none without). The built-in tree-image overlay picture is left to the
    // caller, which holds the program's pictures.
    void SetDefaults(const QString& homeFolder, const QString& version,
        const std::array<QImage, kPatternCount>& patternPictures = {}, TreePatchImageServices* treeImages = nullptr);

    // The layers window's placement at its defaults: fixed to the top of the editor window.
    void SetWindowLayerOffsetDefaults();

    // After the preferences file has been read: the new-map type follows the preferred version, and
    // the new-map dialog (which proposes one more than gNewCreateVE2Slot) proposes gDefaultVE2Slot.
    void SetNewMapDefaultsFromPreferences();

    // The colour of theme entry `index` (0..18) as a setting, for the theme copy and its readers.
    QRgb& ThemeColorSetting(int index);

    // Colours the fill patterns anew from their shapes (gPatternShape) with the current colour settings
    // (patterns 0 and 1 from gColorTerrainPattern, 2 from gColorOutOfArea, 3 and 4 from gColorTerrainRect).
    void RecolorPatterns();
};

// The image format of pictures the program makes at `depth` bits (16, 24 or 32).
QImage::Format InternalImageFormat(int depth);
