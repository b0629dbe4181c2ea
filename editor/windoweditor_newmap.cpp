#include "editor/windoweditor_newmap.h"

#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "platform/largepages.h"
#include "platform/userdialogs.h"
#include "windows/navigation/windownavigation.h"

#include <QPainter>

namespace {

// The picture stays null when its memory cannot be had.
QImage WhitePicture(int width, int height, int depth)
{
    if (width < 1 || height < 1)
        return {};
    QImage picture = NewLargePicture(width, height, InternalImageFormat(depth));
    if (!picture.isNull())
        picture.fill(Qt::white);
    return picture;
}

void ResetTerrainMarks(const NewMapTable& table, const AppSettings& settings)
{
    if (!table.table)
        return;
    table.table->DeleteAllUnknowns();
    table.table->SetAllToUnused();
    table.table->MarkUsedOrAddAsUnknown(settings.gDefaultTerrainElement, table.elementSettings);
    if (settings.gTerrainAddMinusOne)
        table.table->MarkUsedOrAddAsUnknown(-1, table.elementSettings);
}

} // namespace

bool MayReplaceOpenMap(WindowEditor& editor)
{
    if (!editor.state.thisWindowMap || !editor.state.MapHasUnsavedChanges())
        return true;
    return Dialogs().AskUserUnsavedChanges(QStringLiteral(
        "You are about to create a new map without saving your changes. All changes will be lost. Continue?"));
}

std::unique_ptr<MapClass> BuildNewMap(const AppSettings& settings)
{
    auto map = std::make_unique<MapClass>(&OpenMapMetaComments::Instance());
    if (!map->MapInit(settings.gNewCreateType, settings.gNewCreateWidth, settings.gNewCreateHeight,
            MapInitSettingsFrom(settings)))
        return nullptr;
    if (settings.gNewCreateType >= kMapTypeGnab && settings.gAllowNewFeatures2012) {
        map->SetScale(kScale24Bit);
        map->SetMapColorDepth(24);
    }
    map->MapBGMSizeCalculation();
    return map;
}

QString NewMapTitle(const MapClass& map)
{
    return QStringLiteral("Editing new map (%1x%2)").arg(map.MapXTiles / 3).arg(map.MapYTiles / 3);
}

bool InstallNewMap(WindowEditor& editor, std::unique_ptr<MapClass> map, const QString& title, const NewMapTable& table,
    NewMapBackground backgroundStart)
{
    if (!map)
        return false;
    AppSettings& settings = editor.Settings();
    WindowEditorState& state = editor.state;

    // Both pictures are made before anything of the open map is let go.
    const bool white = backgroundStart == NewMapBackground::White;
    const bool withTemplate = white && !settings.gNewCreateBackPict.isNull();
    QImage background;
    if (white) {
        background = WhitePicture(map->MapPixelWidth(), map->MapPixelHeight(), settings.gInternalColorDepth);
        if (background.isNull())
            return false;
    }
    if (withTemplate) {
        QPainter painter(&background);
        painter.drawImage(0, 0, settings.gNewCreateBackPict);
    }
    QImage minimap = WhitePicture(map->MapMMMWidth, map->MapMMMHeight, settings.gInternalColorDepth);
    if (withTemplate && !minimap.isNull())
        minimap = background.scaled(map->MapMMMWidth, map->MapMMMHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(InternalImageFormat(settings.gInternalColorDepth));

    for (QImage& layer : state.thisWindowLayer)
        layer = QImage();
    state.thisWindowInteriorBackPicture = QImage();
    state.thisWindowInteriorBackPictName.clear();
    state.thisWindowMiniMapPicture = QImage();
    state.thisWindowOverviewPicture = QImage();
    state.thisWindowLOS.reset();
    state.thisCanvas1Contents = QImage();
    map->SetMetaCommentsMark(&OpenMapMetaComments::Instance());
    map->MapBGMWidth = white ? background.width() : map->MapPixelWidth();
    map->MapBGMHeight = white ? background.height() : map->MapPixelHeight();
    state.thisWindowMap = std::move(map);
    ++state.thisMapSerial;
    state.EraseAllUndoProperties();
    editor.Menus().SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM file..."));

    MapClass& installed = *state.thisWindowMap;
    editor.setWindowModified(false);
    editor.SetTitle(title);
    editor.AdjustGridMenuItems(installed.MapWidthOfElement, installed.MapHeightOfElement);
    editor.AdjustMudOrSnowMenu(settings.gNewCreateType);
    // The Vorazo bridge data and bridge picture tools belong to VE2 maps.
    if (editor.services.showVE2Tools)
        editor.services.showVE2Tools(settings.gNewCreateType < kMapTypeVH3);

    ResetTerrainMarks(table, settings);

    // Leaving the roof edit mode: no roof of the old map stays highlighted.
    state.thisRoofHighlighted = nullptr;
    if (settings.gNewCreateType >= kMapTypeVH3) {
        if (state.thisMode >= kModeVorazoBridge && state.thisMode < kModeVorazoBridge + 100)
            state.thisMode = kModeTerrain;
        settings.gShowRectsOrPolygons = 1;
    }
    else {
        settings.gShowRectsOrPolygons = 0;
    }

    state.thisWindowLayer[0] = std::move(background);
    state.thisWindowMiniMapPicture = std::move(minimap);
    if (withTemplate) {
        editor.MarkChanged(1);
        if (!state.thisWindowMiniMapPicture.isNull())
            editor.MarkChanged(5);
    }

    // The coordinates window follows the new map when it was on or is shown.
    if (WindowNavigation::Exists() && WindowNavigation::Instance().isVisible())
        state.thisCoordinatesOn = true;
    if (state.thisCoordinatesOn) {
        if (editor.services.showCoordinates)
            editor.services.showCoordinates();
        CreateNewMinimapOnCoordinatesWindow(editor);
    }
    if (editor.services.updateMapProperties)
        editor.services.updateMapProperties();
    if (editor.services.showRoofInspector)
        editor.services.showRoofInspector(false);
    if (editor.services.showBridgeInspector)
        editor.services.showBridgeInspector(false);
    editor.AdjustControlsOnThisWindow(true, true, true);
    editor.AdjustPopupMenusOnThisWindow();
    if (editor.services.showLayers)
        editor.services.showLayers();
    editor.MapOrLosChanged();
    return true;
}

bool PlaceWhiteBackground(WindowEditor& editor)
{
    WindowEditorState& state = editor.state;
    MapClass* map = state.thisWindowMap.get();
    if (!map)
        return false;
    if (!state.thisWindowLayer[0].isNull())
        return true;
    QImage background
        = WhitePicture(map->MapPixelWidth(), map->MapPixelHeight(), editor.Settings().gInternalColorDepth);
    if (background.isNull())
        return false;
    map->MapBGMWidth = background.width();
    map->MapBGMHeight = background.height();
    state.thisWindowLayer[0] = std::move(background);
    return true;
}

bool CreateNewMap(WindowEditor& editor, const NewMapTable& table)
{
    if (!MayReplaceOpenMap(editor))
        return false;
    std::unique_ptr<MapClass> map = BuildNewMap(editor.Settings());
    if (!map)
        return false;
    const QString title = NewMapTitle(*map);
    return InstallNewMap(editor, std::move(map), title, table);
}
