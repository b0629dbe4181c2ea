#include "formats/preferencesfile.h"
#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "platform/macroman.h"
#include "platform/textlines.h"
#include "platform/textutils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A preferences file is a few dozen kilobytes; anything beyond this is not one of ours, and the part
// read is all that is taken from it.
constexpr qint64 kMaxPreferencesFileSize = 4 * 1024 * 1024;

// At 120 pixels per mega-tile the minimap has the size of the background at scale 5.
constexpr int kMaxMMMPixelsPerMegaTile = 120;

int Int(QByteArrayView value)
{
    return gmLeadingInteger(value);
}
bool Switch(QByteArrayView value)
{
    return gmLeadingNumber(value) >= 1;
}
QString Text(QByteArrayView value)
{
    return QString::fromUtf8(value);
}

int OutsideTakes(int value, int low, int high, int replacement)
{
    return value < low || value > high ? replacement : value;
}

// Colour depths the program can make pictures in; anything else would give pictures of no format.
int ColorDepth(int value)
{
    return value == 16 || value == 24 || value == 32 ? value : 16;
}

// The settings a damaged value falls back on.
const AppSettings& Defaults()
{
    static const AppSettings defaults = [] {
        AppSettings s;
        s.SetDefaults(QString(), QString());
        return s;
    }();
    return defaults;
}

// Picture-size limits are divided by and allocated by: one of 0 or less takes its default.
int SizeLimit(QByteArrayView value, int AppSettings::*member)
{
    const int limit = Int(value);
    return limit > 0 ? limit : Defaults().*member;
}

// True when the version text is that of a program up to 1.07, whose tree patch window width the
// current window cannot use.
bool IsOldVersion(QByteArrayView version)
{
    const qsizetype dot = version.indexOf('.');
    const QByteArrayView first = dot < 0 ? version : version.first(dot);
    if (first != "1")
        return false;
    QByteArrayView second = dot < 0 ? QByteArrayView() : version.sliced(dot + 1);
    const qsizetype nextDot = second.indexOf('.');
    if (nextDot >= 0)
        second = second.first(nextDot);
    return gmLeadingNumber(second.first(std::min<qsizetype>(2, second.size()))) <= 7;
}

class PreferencesReader {
public:
    explicit PreferencesReader(AppSettings& settings)
        : s(settings)
    {
    }

    void ReadLine(QByteArrayView line)
    {
        // Compared byte by byte: half the lines are comments.
        if (line.size() < 2 || (line[0] == '/' && (line[1] == '/' || line[1] == '*')))
            return;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            return;
        const int key = Int(line.first(equals));
        // The writer puts one blank after "="; whatever stands there is dropped.
        QByteArrayView value = equals + 2 < line.size() ? line.sliced(equals + 2) : QByteArrayView();
        while (!value.isEmpty() && value.front() == ' ')
            value = value.sliced(1);
        if (key < 1)
            return;
        Dispatch(key, value);
    }

private:
    AppSettings& s;
    bool oldVersion = false;
    // The tree patch entries whose picture source this file named (sub-key 5) with a code other than
    // 0 and 1; see TreePatch.
    std::vector<bool> patchSourceNamed;
    // The chain entry ChainEntry gave last, and its place in the chain.
    TerrainPatchClass* lastPatch = nullptr;
    int lastPatchIndex = 0;

    void Dispatch(int key, QByteArrayView value)
    {
        // Colour themes and tree patches first: they are most of the lines.
        if (key >= 10000) {
            if (key <= 35499) {
                if (!s.gColorThemes.empty())
                    ColorTheme(key, value);
            }
            else if (key >= 40000 && key <= 65499)
                TreePatch(key, value);
        }
        else if (key <= 99)
            General(key, value);
        else if (key >= 110 && key <= 230)
            Settings110To230(key, value);
        else if (key >= 900 && key <= 999)
            RecentMaps(key, value);
        else if (key >= 1000 && key <= 1179)
            WindowLayout(key, value);
        else if ((key >= 1500 && key <= 1510) || (key >= 1530 && key <= 1540) || (key >= 1560 && key <= 1570))
            ElementFileSlot(key, value);
        else if (key >= 1600 && key <= 1699)
            StructureDescription(key, value);
        else if (key == 2000)
            s.gUserIdentity = Text(value);
        else if (key == 2001)
            s.gUserName = Text(value);
    }

    void General(int key, QByteArrayView value)
    {
        const int v = Int(value);
        switch (key) {
        case 1:
            oldVersion = IsOldVersion(value);
            break;
        case 2:
            s.gPreferencesErrorMsgOn = Switch(value);
            break;
        case 3:
            s.gPreferedVHversion = v <= 2 ? 2 : v < 6 ? 3 : (v == 6 || !s.gAllowNewFeatures2012) ? 6 : 7;
            break;
        case 4:
            s.gTerrainElemActual = OutsideTakes(v, 0, 10, 0);
            break;
        case 5:
            s.gDefaultTerrainElement = v;
            break;
        case 6:
            s.gDefaultElevation = v;
            break;
        case 7:
            s.gShowRectsOrPolygons = OutsideTakes(v, 0, 2, 0);
            break;
        case 8:
            s.gDefaultVH3Name = Text(value);
            break;
        case 9:
            s.gDefaultVE2Slot = OutsideTakes(v, 100, 999, 400);
            break;
        case 10:
            s.gLOSCalcStyle = OutsideTakes(v, 0, 2, 0);
            break;
        case 11:
            s.gLOSPreferDistanceRestriction = Switch(value);
            break;
        case 12:
            s.gPreferedLoadLOStoo = Switch(value);
            break;
        case 13:
        case 14:
        case 15:
        case 16:
            s.gLOSDistance[size_t(key - 13)] = std::max(v, -1);
            break;
        case 17:
            s.gIgnoreMapSizeLimits = Switch(value);
            break;
        case 18:
            s.gPreferedShowCoordinates = Switch(value);
            break;
        case 19:
            s.gPreferedGenerateOVMMMM = Switch(value);
            break;
        case 20:
            s.gMaxWidthMMMVH2 = SizeLimit(value, &AppSettings::gMaxWidthMMMVH2);
            break;
        case 21:
            s.gMaxWidthMMMVH3 = SizeLimit(value, &AppSettings::gMaxWidthMMMVH3);
            break;
        case 22:
            s.gMaxWidthMMMBig = SizeLimit(value, &AppSettings::gMaxWidthMMMBig);
            break;
        case 23:
            s.gMaxWidthMMM2x2 = SizeLimit(value, &AppSettings::gMaxWidthMMM2x2);
            break;
        case 24:
            s.gMaxWidthMMM3x3 = SizeLimit(value, &AppSettings::gMaxWidthMMM3x3);
            break;
        case 25:
            s.gMaxWidthMMM4x4 = SizeLimit(value, &AppSettings::gMaxWidthMMM4x4);
            break;
        // The minimap is allocated by this: beyond 120 (the background's own size) it only wastes memory.
        case 28:
            s.gMMMWidthPixelsPerMegaTile = v <= 0 || v > kMaxMMMPixelsPerMegaTile ? -1 : v;
            break;
        case 29:
            if (gmLeadingNumber(value) >= 0)
                s.gQualityCalcMMM = v;
            break;
        case 30:
            s.gMaxWidthOVMVH2 = SizeLimit(value, &AppSettings::gMaxWidthOVMVH2);
            break;
        case 31:
            s.gMaxWidthOVMVH3 = SizeLimit(value, &AppSettings::gMaxWidthOVMVH3);
            break;
        case 32:
            s.gMaxWidthOVMVHM = SizeLimit(value, &AppSettings::gMaxWidthOVMVHM);
            break;
        case 33:
            s.gMaxWidthOVMBig = SizeLimit(value, &AppSettings::gMaxWidthOVMBig);
            break;
        case 34:
            s.gMaxWidthOVM2x2 = SizeLimit(value, &AppSettings::gMaxWidthOVM2x2);
            break;
        case 35:
            s.gMaxWidthOVM3x3 = SizeLimit(value, &AppSettings::gMaxWidthOVM3x3);
            break;
        case 36:
            s.gMaxWidthOVM4x4 = SizeLimit(value, &AppSettings::gMaxWidthOVM4x4);
            break;
        case 39:
            if (gmLeadingNumber(value) >= 0)
                s.gQualityCalcOVM = v;
            break;
        case 40:
            s.gLiveScroll = Switch(value);
            break;
        case 41:
            s.gUseOldRenderer = Switch(value);
            break;
        case 42:
            s.gFloatingWindowsToGlobal = Switch(value);
            break;
        // The layers window is placed at the window of this number: it must be one of them.
        case 43:
            s.gLayerBoundToWindow = OutsideTakes(v, -1, kWindowCount - 1, kWindowEditor);
            break;
        case 44:
            s.gLayerBoundXOffset = v;
            break;
        case 45:
            s.gLayerBoundYOffset = v;
            break;
        case 46:
            s.gLayerBoundToTopOfWindow = Switch(value);
            break;
        case 47:
            s.gUndoEnabled = Switch(value);
            break;
        case 48:
            s.gOffscreenPainting = Switch(value);
            break;
        case 49:
            s.gWindowToolsStyle = gmLeadingNumber(value) == 1 ? 1 : 0;
            break;
        case 50:
            s.gLayerAcceptDoubleShadows = Switch(value);
            break;
        case 51:
            s.gDefaultOpacity = OutsideTakes(v, 0, 100, 55);
            break;
        case 52:
            s.gTerrainPatchLoadAllLibraries = Switch(value);
            break;
        case 53:
            s.gTerrainPatchMinSizeLibraryShowingProgress = v < 0 ? 700000 : v;
            break;
        case 54:
            s.gTerrainSearchActualAutomatic = Switch(value);
            break;
        case 55:
            s.gBridgeImageSizeKeepingWhenPastingIn = Switch(value);
            break;
        case 56:
            s.gInternalColorDepthClipouts = ColorDepth(v);
            break;
        case 57:
            s.gInternalColorWhiteTolerance = OutsideTakes(v, 0, 255, 0);
            break;
        case 58:
            s.gInternalColorBlackTolerance = OutsideTakes(v, 0, 255, 0);
            break;
        case 59:
            s.gInternalColorDepth = ColorDepth(v);
            break;
        case 60:
            s.gTerrainAddMinusOne = Switch(value);
            break;
        case 61:
            s.gTerrainAllowMinusWriting = Switch(value);
            break;
        case 62:
            s.gTerrainCategoryItalic = Switch(value);
            break;
        case 63:
            s.gTerrainCategoryBold = Switch(value);
            break;
        case 64:
            s.gMaxMenuItemCount = v <= 0 ? 255 : v;
            break;
        case 65:
            s.gCMMUseEyedropperInsteadOfMenu = Switch(value);
            break;
        case 66:
            // Only one of the two items is ticked; the other keeps its mark.
            if (Switch(value))
                s.RoofIndexShowChecked = true;
            else
                s.RoofIndexHideChecked = true;
            break;
        case 67:
            s.gRoofJumpWhenSelecting = Switch(value);
            break;
        case 68:
            s.gRoofImageSizeKeepingWhenPastingIn = Switch(value);
            break;
        case 69:
            s.gWindowTerrainHideToggle = Switch(value);
            break;
        case 70:
            s.gFloodFillColorObeyProtection = Switch(value);
            break;
        case 71:
            s.gFloodFillColorRedTolerance = std::clamp(v, 0, 255);
            break;
        case 72:
            s.gFloodFillColorGreenTolerance = std::clamp(v, 0, 255);
            break;
        case 73:
            s.gFloodFillColorBlueTolerance = std::clamp(v, 0, 255);
            break;
        case 74:
            s.gFloodFillColorScanQuality = std::clamp(v, 1, 5);
            break;
        default:
            if (key >= 80 && key <= 83)
                s.gLOSblockingOriginal[size_t(key - 80)] = v;
            else if (key >= 90 && key <= 97)
                s.gLOSblockingTolp[size_t(key - 90)] = v;
            break;
        }
    }

    void Settings110To230(int key, QByteArrayView value)
    {
        const int v = Int(value);
        if (key >= 120 && key <= 125) {
            // A negative factor counts as positive; the saturated integer keeps this defined.
            s.gTerrainColoringFaktor[size_t(key - 120)] = gmSaturatedInteger(std::fabs(gmLeadingNumber(value)));
            return;
        }
        if (key >= 130 && key <= 134) {
            s.gMinesIDcategory[size_t(key - 130)] = Text(value);
            return;
        }
        if (key >= 135 && key <= 139) {
            s.gMinesIDterrname[size_t(key - 135)] = Text(value);
            return;
        }
        if (key >= 200) {
            s.gKeyToolSelect[size_t(key - 200)] = Text(value);
            return;
        }
        switch (key) {
        case 110:
            TreeImage(Text(value));
            break;
        case 111:
            s.gTreeImageActualOffsetX = v;
            break;
        case 112:
            s.gTreeImageActualOffsetY = v;
            break;
        case 113:
            s.gSpriteTerrainFileLoadOnStartup = Switch(value);
            break;
        case 114:
            s.gSpriteTerrainFilePath = Text(value);
            break;
        case 115:
            s.gSpriteOffsetCorrX = v;
            break;
        case 116:
            s.gSpriteOffsetCorrY = v;
            break;
        case 117:
            s.gSpriteShadowStyle = v;
            break;
        case 118:
            s.gSpriteShadowCover = v;
            break;
        case 126:
            s.gLayerTerrainColoringCollapsedToo = Switch(value);
            break;
        case 127:
            s.gLayerTerrainColoringUnknownIndividual = Switch(value);
            break;
        case 128:
            s.gLayerTerrainColoringByDefault = s.gLayerActiveFalschfarben = Switch(value);
            break;
        case 129:
            s.gGreyScaleImportCalc = v;
            break;
        case 147:
            s.gColorBGMDiameterExplosives = v;
            break;
        case 148:
            s.gColorOVMDiameterExplosives = v;
            break;
        case 149:
            s.gColorMMMDiameterExplosives = v;
            break;
        case 150:
            s.gCursorRoofCursorStyle = OutsideTakes(v, 0, 4, 1);
            break;
        case 159:
            s.gPreferedLoadRoofAndCheck = Switch(value);
            break;
        case 160:
            s.gProgressBarAllowEvents = Switch(value);
            break;
        // Picture rows are divided among this many steps.
        case 161:
            s.gProgressBarStepCount = v <= 0 ? Defaults().gProgressBarStepCount : v;
            break;
        case 170:
            s.gMouseWheelResolution = v <= 0 ? 3 : v;
            break;
        case 175:
            s.gArrowKeyResolution = v <= 0 ? 40 : v;
            break;
        case 180:
            s.gTerrainShowOnlyUsed = Switch(value);
            break;
        case 181:
            s.gTerrainShowAlwaysSorted = v < -1 ? -99 : v;
            break;
        case 182:
            s.gTerrainShowHierarchical = Switch(value);
            break;
        // The pen sizes are chosen from a menu of 1 to 5.
        case 190:
            s.gPenSizeCutOutAsterix = OutsideTakes(v, 1, 5, 1);
            break;
        case 191:
            s.gPenSizeCutOutDoneLine = OutsideTakes(v, 1, 5, 1);
            break;
        case 192:
            s.gPenSizeCutOutNewLine = OutsideTakes(v, 1, 5, 1);
            break;
        default:
            break;
        }
    }

    // ":2" and ":5" name the built-in sample trees, whose pictures the application supplies; a
    // file that cannot be read leaves no overlay at all.
    void TreeImage(const QString& path)
    {
        s.gTreeImageActualPath = path;
        s.gTreeImageActualPict = QImage();
        if (path == u":2" || path == u":5")
            return;
        if (!path.isEmpty() && IsReadableFile(QFileInfo(path)))
            s.gTreeImageActualPict = QImage(path);
        else
            s.gTreeImageActualPath.clear();
    }

    void RecentMaps(int key, QByteArrayView value)
    {
        if (key == 997)
            s.gRecentStratMapPath = Text(value);
        else if (key == 998)
            s.gRecentCampaignTxtPath = Text(value);
        else if (key == 999)
            s.gRecentBridgesAzpPath = Text(value);
        else if (key == 900 && !value.isEmpty() && value.front() >= '0' && value.front() <= '9')
            s.gRecentOpenedActualMax = std::min(Int(value), int(AppSettings::kMaxRecentOpened));
        // The program writes at most 96 recent maps (keys 901 to 996); a longer list can only come from a
        // damaged file, and every entry becomes a menu item at start-up.
        else if (s.gRecentOpened.size() < size_t(AppSettings::kMaxRecentOpened))
            s.gRecentOpened.push_back(RecentMapClass::FromPath(Text(value)));
    }

    void WindowLayout(int key, QByteArrayView value)
    {
        WindowCoordinatesClass& w = s.gCoordsWindows[size_t((key / 10) % 100)];
        const int v = Int(value);
        switch (key % 10) {
        case 0:
            w.LastSavedTop = w.Top = v;
            break;
        case 1:
            w.LastSavedLeft = w.Left = v;
            break;
        case 2:
            // Files of versions up to 1.07 hold a tree patch window width the window no longer fits.
            if (key != 1112 || !oldVersion)
                w.LastSavedWidth = w.Width = v;
            break;
        case 3:
            w.LastSavedHeight = w.Height = v;
            break;
        case 4:
            w.LastSavedFontSize = w.FontSize = v;
            break;
        case 5:
            w.LastSavedVisibleAtStartup = w.VisibleAtStartup = Switch(value);
            break;
        default:
            break;
        }
    }

    void ElementFileSlot(int key, QByteArrayView value)
    {
        if (key < 1530)
            s.gTerrainElemFileSlot[size_t(key - 1500)].AbsolutePath = Text(value);
        else if (key < 1560)
            s.gTerrainElemFileSlot[size_t(key - 1530)].TextPrefsWindow = Text(value);
        else
            s.gTerrainElemFileSlot[size_t(key - 1560)].TextButtonTools = Text(value);
    }

    void StructureDescription(int key, QByteArrayView value)
    {
        if (!s.gTerrainElemStructure) {
            s.gTerrainElemStructure.emplace();
            s.gTerrainElemStructure->InitAsQ7VElementsFile();
        }
        TerrainElemFileStructureClass* d = &*s.gTerrainElemStructure;
        for (int step = (key - 1600) / 10; step > 0; --step) {
            if (!d->successor) {
                d->successor = std::make_unique<TerrainElemFileStructureClass>();
                d->successor->InitAsQ7VElementsFile();
            }
            d = d->successor.get();
        }
        const int v = Int(value);
        switch (key % 10) {
        case 0:
            // A built-in identifier brings its whole layout and ends the chain here.
            if (EqualsIgnoringAsciiCase(value, "Q7V"))
                d->InitAsQ7VElementsFile();
            else if (EqualsIgnoringAsciiCase(value, "46"))
                d->InitAsVE2ElementsFile();
            else if (EqualsIgnoringAsciiCase(value, "14"))
                d->InitAsVH3ElementsFile();
            else
                d->FileID = value.toByteArray();
            break;
        case 1:
            d->NameColumn = v;
            break;
        case 2:
            d->ClassColumn = v;
            break;
        case 3:
            d->HeightColumn = v;
            break;
        case 4:
            d->LevelColumn = v;
            break;
        case 5:
            d->CategoryColumn = v;
            break;
        case 6:
            d->TreeID = value.toByteArray();
            break;
        case 7:
            d->CouleurColumn = v;
            break;
        case 8:
            d->SpriteIdxColumn = v;
            break;
        default:
            break;
        }
    }

    void ColorTheme(int key, QByteArrayView value)
    {
        const size_t t = size_t(key / 100 - 100);
        while (s.gColorThemes.size() <= t) {
            s.gColorThemes.emplace_back();
            s.gColorThemes.back().InitTheme();
        }
        ColorThemeClass& theme = s.gColorThemes[t];
        const int f = key % 100;
        if (f == 0)
            theme.Name = Text(value);
        else if (f == 1)
            theme.IsSelected = value.startsWith("1");
        else if (f <= 20)
            theme.ThemeColor[size_t(f - 2)] = gmHexStringToColor(value).rgb();
    }

    // What a patch's picture source does to the patch, without the picture: the start-up gives every
    // entry its picture from its final code and path once the whole file has been read. A library's
    // patch keeps its source, and with it its picture record: "no image" named after it drops neither.
    void SetImageSource(TerrainPatchClass& patch, int source, const QString& path, int opacity)
    {
        if (patch.ImageSource != TerrainPatchClass::kImageLibraryMember
            && patch.ImageSource != TerrainPatchClass::kImageLibraryRoot)
            patch.ImageSource = source;
        if (patch.ImageSource == TerrainPatchClass::kImageNone) {
            patch.ImageLocal.reset();
            return;
        }
        if (!patch.ImageLocal) {
            patch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
            patch.ImageLocal->Init(s.gDefaultOpacity);
        }
        if (opacity >= 0)
            patch.ImageLocal->Opacity = opacity;
        if (!path.isEmpty())
            patch.ImageLocal->AbsolutePath = path;
    }

    // Entry p of the root-level chain; missing entries on the way are made new. An entry's lines come
    // one after another: the walk starts at the entry met last when p is not before it.
    TerrainPatchClass& ChainEntry(int p)
    {
        if (!s.gTerrainPatches)
            s.gTerrainPatches = std::make_shared<TerrainPatchClass>();
        if (!lastPatch || p < lastPatchIndex) {
            lastPatch = s.gTerrainPatches.get();
            lastPatchIndex = 0;
        }
        for (; lastPatchIndex < p; ++lastPatchIndex) {
            if (!lastPatch->successor)
                lastPatch->successor = std::make_shared<TerrainPatchClass>();
            lastPatch = lastPatch->successor.get();
        }
        return *lastPatch;
    }

    void TreePatch(int key, QByteArrayView value)
    {
        const size_t p = size_t((key - 40000) / 100);
        TerrainPatchClass& patch = ChainEntry(int(p));
        const int f = key % 100;
        switch (f) {
        case 0:
            patch.Name = Text(value);
            break;
        case 1:
        case 2: {
            const qsizetype semicolon = value.indexOf(';');
            const int size = Int(semicolon < 0 ? value : value.first(semicolon));
            QByteArrayView element = semicolon < 0 ? QByteArrayView() : value.sliced(semicolon + 1);
            if (const qsizetype next = element.indexOf(';'); next >= 0)
                element = element.first(next);
            const int elementSize = Int(element) <= 0 ? 10 : Int(element);
            // The grid has 25 x 25 cells; a larger size would reach past it.
            const bool sizeFits = size >= 0 && size <= TerrainPatchClass::kGridSize;
            if (f == 1) {
                if (sizeFits)
                    patch.Width = size;
                patch.ElementWidth = elementSize;
            }
            else {
                if (sizeFits)
                    patch.Height = size;
                patch.ElementHeight = elementSize;
            }
            break;
        }
        case 3:
            patch.HotpointX = Int(value);
            break;
        case 4:
            patch.HotpointY = Int(value);
            break;
        case 5: {
            const int source = Int(value);
            if (gmLeadingNumber(value) == 1) {
                patch.ImageSource = 1;
                // A TARGA file's patch always has its picture record, though its path may come later
                // or never: the same patch as the one a file that names no picture for it reads back.
                if (!patch.ImageLocal) {
                    patch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
                    patch.ImageLocal->Init(s.gDefaultOpacity);
                }
            }
            else
                SetImageSource(patch, source, patch.ImageLocal ? patch.ImageLocal->AbsolutePath : QString(),
                    patch.ImageLocal ? patch.ImageLocal->Opacity : s.gDefaultOpacity);
            if (patchSourceNamed.size() <= p)
                patchSourceNamed.resize(p + 1);
            patchSourceNamed[p] = gmLeadingNumber(value) != 1 && source != 0;
            break;
        }
        case 6:
            if (!value.isEmpty()) {
                const int opacity = patch.ImageLocal ? patch.ImageLocal->Opacity : s.gDefaultOpacity;
                patch.ImageLocal = std::make_shared<GraphicsCutOutClass>();
                // A patch switched from a TARGA file to another picture keeps the file's path, and the
                // writer stores the source before the path: the source named there stays, the path
                // is only remembered. A path without such a source makes the picture a TARGA file's.
                const bool keepSource = p < patchSourceNamed.size() && patchSourceNamed[p];
                SetImageSource(patch, keepSource ? patch.ImageSource : TerrainPatchClass::kImageTarga, Text(value), opacity);
            }
            break;
        case 7:
            if (patch.ImageLocal)
                patch.ImageLocal->Opacity = Int(value);
            break;
        case 8:
            patch.LibraryAbsolutePath = Text(value);
            break;
        case 9:
            patch.AutoloadStartup = gmLeadingNumber(value) == 1;
            break;
        default:
            if (f >= 10 && f <= 33) {
                const int width = std::min(patch.Width, TerrainPatchClass::kGridSize - 1);
                qsizetype position = 0;
                for (int x = 0; x < width; ++x)
                    patch.TerrainElements[size_t(x)][size_t(f - 10)] = Int(gmNextWordView(value, position));
            }
            break;
        }
    }
};

} // namespace

void ReadPreferencesBytes(AppSettings& settings, QByteArrayView bytes)
{
    PreferencesReader reader(settings);
    TextLineReader lines(bytes, DetermineLineEnd(bytes));
    while (!lines.AtEnd())
        reader.ReadLine(lines.ReadLine());
}

FileResult ReadPreferencesFile(AppSettings& settings, const QString& path)
{
    if (path.isEmpty())
        return FileResult::Failure({});
    QFile file(path);
    if (!IsReadableFile(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return FileResult::Failure({});
    const QByteArray bytes = file.read(kMaxPreferencesFileSize);
    file.close();
    ReadPreferencesBytes(settings, bytes);
    settings.gPreferencesFileAbsolutePath = path;
    return FileResult::Success();
}
