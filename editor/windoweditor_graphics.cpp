/*
 * Connects the menu commands that import, add and clear map pictures to the editor's state, and
 * keeps the minimap and overview windows in step with it. InstallGraphicsCommands puts
 * RunGraphicsCommand in front of the fileCommand service. A name it knows runs on a MapGraphics
 * that EditorGraphics builds for that one command, or through EraseLayer for the clear items.
 * MapGraphics gets hooks that call back into the editor, so undo data, menus and viewers can
 * follow a changed picture. The two minimap functions share the outline fields in
 * WindowEditorState.
 */
#include "editor/windoweditor_graphics.h"

#include "editor/canvas/canvas1.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "windows/layers/windowlayers.h"
#include "windows/navigation/canvasmmm.h"
#include "windows/navigation/windownavigation.h"
#include "windows/overview/windowmmm.h"
#include "windows/overview/windowovm.h"

#include <QFileInfo>

namespace {

bool IsTarga(const QString& itemName)
{
    // The item names spell the suffix both ways, as in AddAddInteriorTARGA and AddAddShadowTarga,
    // so a case-sensitive test would miss some of them.
    return itemName.endsWith(QLatin1StringView("TARGA"), Qt::CaseInsensitive);
}

} // namespace

void UpdateMiniMapOutline(WindowEditor& editor)
{
    WindowEditorState& state = editor.state;
    const MapClass* map = state.thisWindowMap.get();
    if (!map || state.thisWindowMiniMapPicture.isNull())
        return;
    // Without a canvas widget the size passed on is Qt's invalid QSize of -1 by -1, not 0 by 0.
    const QSize canvas = editor.Canvas() ? editor.Canvas()->size() : QSize();
    const QRect view = MiniMapViewRect(state.thisWindowMiniMapPicture.size(),
        QSize(map->MapPixelWidth(), map->MapPixelHeight()), QPoint(state.thisXOffset, state.thisYOffset), canvas);
    state.thisMiniMapXOffset = view.x();
    state.thisMiniMapYOffset = view.y();
    state.thisMiniMapRectWidth = view.width();
    state.thisMiniMapRectHeight = view.height();
    // This only asks for a repaint. The window draws its own copy of the minimap, so a changed
    // picture has to go through CreateNewMinimapOnCoordinatesWindow instead.
    if (WindowNavigation::Exists())
        WindowNavigation::Instance().Canvas()->update();
}

void CreateNewMinimapOnCoordinatesWindow(WindowEditor& editor)
{
    WindowEditorState& state = editor.state;
    if (!state.thisWindowMap)
        return;
    // The outline is zeroed here because UpdateMiniMapOutline returns early on a null picture and
    // would leave the rectangle of the previous minimap in the state.
    if (state.thisWindowMiniMapPicture.isNull()) {
        state.thisMiniMapXOffset = state.thisMiniMapYOffset = 0;
        state.thisMiniMapRectWidth = state.thisMiniMapRectHeight = 0;
        if (WindowNavigation::Exists())
            WindowNavigation::Instance().SetMonitoringMap(nullptr);
        return;
    }
    UpdateMiniMapOutline(editor);
    // The coordinates window takes its own copy of the minimap and fits itself to it.
    if (WindowNavigation::Exists()) {
        WindowNavigation& window = WindowNavigation::Instance();
        window.FitToMinimap(state.thisWindowMiniMapPicture.size());
        window.SetMonitoringMap(&state.thisWindowMiniMapPicture);
    }
}

// A code other than 5 or 6 does nothing, so the repaintViewer hook can pass its code on unchecked.
void RepaintOverviewViewer(int code)
{
    if (code == 6 && WindowOVM::Exists() && WindowOVM::Instance().isVisible())
        WindowOVM::Instance().RepaintCanvas();
    if (code == 5 && WindowMMM::Exists() && WindowMMM::Instance().isVisible())
        WindowMMM::Instance().RepaintCanvas();
}

void RepaintOverviewViewers()
{
    RepaintOverviewViewer(6);
    RepaintOverviewViewer(5);
}

// The hooks hold the editor by reference and the map goes in as a raw pointer, so the result must
// not outlive the editor or a change of map. RunGraphicsCommand therefore builds a new one for
// each command.
MapGraphics EditorGraphics(WindowEditor& editor)
{
    WindowEditorState& state = editor.state;
    MapGraphicsHooks hooks;
    hooks.markChanged = [&editor](int code) {
        // A background or layer picture read in replaces what an undo step would write back into it.
        if (code == 1 || code == 8 || code == 9)
            editor.state.EraseAllUndoProperties();
        editor.MarkChanged(code);
    };
    // The leading true always asks for a canvas redraw. With resize set,
    // AdjustControlsOnThisWindow turns scroll on itself, since new bar ranges may have moved the
    // view.
    hooks.adjustControls
        = [&editor](bool scroll, bool resize) { editor.AdjustControlsOnThisWindow(true, scroll, resize); };
    hooks.bridgesChanged = [&editor] { editor.services.showBridgeInspector(false); };
    // Layer 2 takes its menu state from the shadows setting and any other number from the trunks
    // setting, so layer 3 gets gLayerActiveTrunks.
    hooks.layerAdded = [&editor](int layer) {
        AppSettings& settings = editor.Settings();
        WindowLayers::Instance().SetButtonEnabled(layer, true);
        editor.LayerMenuItemAction(layer, layer == 2 ? settings.gLayerActiveShadows : settings.gLayerActiveTrunks);
    };
    // The caption depends on the other layer, not the one removed: removing 2 while layers[3]
    // still holds a picture gives "Export BGM and trunk files...", and with both gone it falls
    // back to the plain BGM caption. Other layer numbers leave caption and button alone.
    hooks.layerRemoved = [&editor](int layer) {
        // The BGM export offers the layer files that are left.
        const auto& layers = editor.state.thisWindowLayer;
        QString caption = QStringLiteral("Export BGM file...");
        if (layer == 2 && !layers[3].isNull())
            caption = QStringLiteral("Export BGM and trunk files...");
        else if (layer == 3 && !layers[2].isNull())
            caption = QStringLiteral("Export BGM and shadow files...");
        if (layer == 2 || layer == 3) {
            editor.Menus().SetCaption(QStringLiteral("ExportExportBGMFile"), caption);
            WindowLayers::Instance().SetButtonEnabled(layer, false);
        }
    };
    hooks.paintScreenshot = [&editor](QImage& picture) {
        EditorCanvasPaint(editor).PaintWholeMap(picture, EditorCanvasPaintInput(editor));
    };
    hooks.coordinatesMinimap = [&editor] {
        if (editor.state.thisCoordinatesOn)
            CreateNewMinimapOnCoordinatesWindow(editor);
    };
    hooks.interiorAdded = [&editor] { editor.LayerMenuItemEnable(1, true); };
    hooks.buildInterior = [&editor](bool white) { return editor.CreateInteriorBackFromBackgroundAndRoofs(white); };
    hooks.buildExterior = [&editor](bool white) { return editor.CreateExteriorBackFromBackgroundAndRoofs(white); };
    hooks.buildElevationGreyscale = [&editor] { editor.CreateElevationGreyscalePicture(); };
    // Reads the transfer picture already in the state. The editor method's bool result is dropped
    // here; it tells the user itself when the picture is smaller than the map.
    hooks.elevationFromGreyscale = [&editor] { editor.CreateElevationFromGreyscalePicture(); };
    hooks.buildTreeImages = [&editor](bool white) { editor.CreateTreeImagesLayerFromBackground(white); };
    hooks.minefieldLayer = [&editor](int width, int height, int diameter) {
        return editor.CreateMinefieldLayer(width, height, diameter);
    };
    hooks.generateOverview = [&editor] { editor.CreateOverviewFromBackground(false, false); };
    hooks.generateMinimapFromOverview = [&editor] { editor.CreateMiniMapFromOverview(); };
    hooks.generateMinimapFast = [&editor] { editor.CreateMiniMapFromBackgroundFast(false, false); };
    hooks.pasteUndamagedGirders = [&editor](QImage& picture) { editor.PasteOverUndamagedGirder(picture); };
    hooks.repaintViewer = [](int code) { RepaintOverviewViewer(code); };
    hooks.loadRoofFile = [&editor](const QString& path) { editor.LoadRoofFile(path, false); };
    return MapGraphics({ state.thisWindowMap.get(), state.thisWindowLayer, state.thisWindowOverviewPicture,
                           state.thisWindowMiniMapPicture, state.thisWindowInteriorBackPicture,
                           state.thisWindowInteriorBackPictName, state.thisWindowElevationGreyscalePicture,
                           state.thisWindowInteriorWhitePicture, state.thisWindowTreeImagePicture },
        editor.Settings(), std::move(hooks));
}

// True means that the name was recognised, not that the work succeeded: a missing map, a cancelled
// chooser or an unreadable file also gives true. Otherwise InstallGraphicsCommands would hand the
// same command on to the previous service.
bool RunGraphicsCommand(WindowEditor& editor, const QString& itemName, const GraphicsFileChoosers& choosers)
{
    WindowEditorState& state = editor.state;
    const auto is = [&itemName](const char* name) { return itemName == QLatin1StringView(name); };
    // Calling an empty std::function throws, so an unset chooser yields an empty path and is
    // handled like a cancelled one.
    const auto choose = [&](const char* kind) {
        return choosers.graphicsFile ? choosers.graphicsFile(QLatin1StringView(kind)) : QString();
    };

    if (is("ImportImportBGMFile") || is("ImportImportMMMFile") || is("ImportImportBridgFile")) {
        if (!state.thisWindowMap)
            return true;
        const char* kind = is("ImportImportBGMFile") ? "BGM" : is("ImportImportMMMFile") ? "MMM" : "Bridg";
        const QString path = choose(kind);
        // The map is tested a second time because the chooser ran in between, and EditorGraphics
        // takes the map's pointer as it is now.
        if (path.isEmpty() || !state.thisWindowMap)
            return true;
        MapGraphics graphics = EditorGraphics(editor);
        if (is("ImportImportBGMFile"))
            graphics.ImportBGMFile(path);
        else if (is("ImportImportMMMFile"))
            graphics.ImportMMMFile(path);
        else
            graphics.ImportBridgFile(path);
        return true;
    }

    struct AddItem {
        const char* item;
        const char* target;
    };
    // Each picture command and its TARGA twin share a target; the name's suffix later picks the
    // reader. For example, AddAddShadowTarga finds "Shadow" here and ends in AddTarga(path,
    // "Shadow").
    for (const AddItem& add :
        { AddItem { "AddAddInteriorPicture", "Interior" }, AddItem { "AddAddInteriorTARGA", "Interior" },
            AddItem { "AddAddShadowPicture", "Shadow" }, AddItem { "AddAddShadowTarga", "Shadow" },
            AddItem { "AddAddTrunksPicture", "Trunks" }, AddItem { "AddAddTrunksTarga", "Trunks" },
            AddItem { "AddAddElevationGreyscalePicture", "ElevationGreyscale" },
            AddItem { "AddAddElevationGreyscaleTARGA", "ElevationGreyscale" } }) {
        if (!is(add.item))
            continue;
        // The TARGA commands use the same chooser as the picture commands.
        if (!state.thisWindowMap || !choosers.pictureFile)
            return true;
        const QString path = choosers.pictureFile();
        const QFileInfo file(path);
        if (path.isEmpty() || !IsReadableFile(file))
            return true;
        MapGraphics graphics = EditorGraphics(editor);
        const QString target = QLatin1StringView(add.target);
        // The reader follows from the menu item, not from the extension of the chosen file.
        const bool added = IsTarga(itemName) ? graphics.AddTarga(path, target) : graphics.AddPicture(path, target);
        // A greyscale picture that was not read, or that the user did not want at the map's size, is dropped.
        if (!added && target == QLatin1StringView("ElevationGreyscale"))
            state.thisWindowElevationGreyscalePicture = QImage();
        return true;
    }

    struct ClearItem {
        const char* item;
        int layer;
        const char* name;
    };
    // The layer numbers 2 and 3 are the same ones the layerAdded and layerRemoved hooks use for
    // shadows and trunks.
    for (const ClearItem& clear : { ClearItem { "BGMactionsClearBGM", 0, "BGM" },
             ClearItem { "BGMactionsClearShadow", 2, "Shadow" }, ClearItem { "BGMactionsClearTrunk", 3, "Trunks" } }) {
        if (!is(clear.item))
            continue;
        // The undo step would restore pictures over an erased layer, so it goes once the user has said yes;
        // answering No leaves it to undo.
        if (editor.EraseLayer(clear.layer, QLatin1StringView(clear.name)))
            state.EraseAllUndoProperties();
        return true;
    }
    if (is("BGMactionsAdjustSize")) {
        EditorGraphics(editor).AdjustLayersToMapSize();
        return true;
    }
    if (is("GenerateExteriorFromBGM")) {
        EditorGraphics(editor).ExteriorFromBackground();
        return true;
    }
    return false;
}

// Installing again stacks: the newest handler is asked first and passes unknown names down the
// chain. The editor is held by reference and must outlive the service, while the choosers are kept
// by value.
void InstallGraphicsCommands(WindowEditor& editor, GraphicsFileChoosers choosers)
{
    // Taken before the assignment below, which would otherwise overwrite the only handle to the
    // earlier service. It may be empty, hence the test before it is called.
    auto previous = editor.services.fileCommand;
    editor.services.fileCommand
        = [&editor, choosers = std::move(choosers), previous = std::move(previous)](const QString& itemName) {
              if (!RunGraphicsCommand(editor, itemName, choosers) && previous)
                  previous(itemName);
          };
}
