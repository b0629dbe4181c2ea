#include "editor/windoweditor_newmap.h"

#include "editor/menus/menubar1.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_graphics.h"
#include "editor/windoweditor_metacomments.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "operations/newmap/newmapbackground.h"
#include "platform/largepages.h"
#include "platform/userdialogs.h"
#include "windows/layers/windowlayers.h"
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
    const QImage::Format format = InternalImageFormat(settings.gInternalColorDepth);
    QImage background;
    if (white) {
        background = NewMapBackgroundPicture(
            map->MapPixelWidth(), map->MapPixelHeight(), format, withTemplate ? settings.gNewCreateBackPict : QImage());
        if (background.isNull())
            return false;
    }
    // With a template the minimap is computed from the new background once that is in place.
    QImage minimap = WhitePicture(map->MapMMMWidth, map->MapMMMHeight, settings.gInternalColorDepth);
    const bool generatesMinimap = static_cast<bool>(EditorGraphics(editor).Hooks().generateMinimapFast);
    if (withTemplate && !minimap.isNull() && !generatesMinimap)
        minimap = background.scaled(map->MapMMMWidth, map->MapMMMHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(format);

    for (QImage& layer : state.thisWindowLayer)
        layer = QImage();
    state.thisFloodFillColours.Drop();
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
    // Now, while the map is being put in place, rather than at the first press of a stroke.
    state.thisWindowMap->PrepareUndoCopy();
    editor.Menus().SetCaption(QStringLiteral("ExportExportBGMFile"), QStringLiteral("Export BGM file..."));

    MapClass& installed = *state.thisWindowMap;
    editor.setWindowModified(false);
    editor.SetTitle(title);
    editor.AdjustGridMenuItems(installed.MapWidthOfElement, installed.MapHeightOfElement);
    editor.AdjustMudOrSnowMenu(settings.gNewCreateType);
    // The Vorazo bridge data and bridge picture tools belong to VE2 maps.
    editor.services.showVE2Tools(settings.gNewCreateType < kMapTypeVH3);

    ResetTerrainMarks(table, settings);
    if (table.table)
        editor.services.terrainTableUsedMarks(true);

    // No roof of the old map stays highlighted; the inspectors, when shown, follow.
    editor.LeaveRoofEditMode(true);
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
        if (!state.thisWindowMiniMapPicture.isNull()) {
            // Over the pictures just installed.
            if (generatesMinimap)
                EditorGraphics(editor).Hooks().generateMinimapFast();
            editor.MarkChanged(5);
        }
    }
    // The viewers shown show this map's pictures, not the last map's, also where it has none yet.
    RepaintOverviewViewers();

    // The coordinates window follows the new map when it was on or is shown.
    if (WindowNavigation::Exists() && WindowNavigation::Instance().isVisible())
        state.thisCoordinatesOn = true;
    if (state.thisCoordinatesOn) {
        editor.services.showCoordinates();
        CreateNewMinimapOnCoordinatesWindow(editor);
        // The coordinates window came up over the editor: the editor comes back to the front.
        if (editor.isVisible())
            editor.raise();
    }
    editor.services.updateMapProperties();
    editor.services.showRoofInspector(false);
    editor.services.showBridgeInspector(false);
    editor.AdjustControlsOnThisWindow(true, true, true);
    editor.AdjustPopupMenusOnThisWindow();
    editor.services.showLayers();
    // A new map has no added interior, shadow or trunk layer.
    for (int layer = 1; layer <= 3; ++layer)
        WindowLayers::Instance().SetButtonEnabled(layer, false);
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
    const QString title = map ? NewMapTitle(*map) : QString();
    const bool made = map && InstallNewMap(editor, std::move(map), title, table);
    if (!made) {
        TellUser(NewMapNotCreatedMessage());
        return false;
    }
    // The comments belong to the map they were read with, not to the one made here.
    OpenMapMetaComments::Instance().Clear();
    return true;
}

QString NewMapNotCreatedMessage()
{
    return QStringLiteral("The new map could not be created: not enough memory for its tiles or its background. "
                          "The open map stays as it was.");
}
