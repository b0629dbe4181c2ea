#pragma once

#include "editor/editorservices.h"
#include "editor/menus/canvascontextmenu.h"
#include "editor/windoweditorstate.h"
#include "operations/mapwide/translationrun.h"
#include "windows/common/geometrybeingapplied.h"
#include "windows/layers/layerssupportedwindow.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class Canvas1;
class CanvasController;
class CanvasHost;
class DrawingSurface;
class GraphicsCutOutClass;
class MenuBar1;
class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QScrollBar;
class TerrainElementListClass;
struct TerrainElementSettings;
struct AppSettings;
struct EditorLayoutInput;
struct SourcePicture;

// The main editor window: the one window that holds and shows the open map. Its whole edit state is `state`,
// shared with the rest of the program; the window adds the controls, the window events, the menu commands it
// answers itself and its enabling rules.
class WindowEditor : public QMainWindow, public LayersSupportedWindow {
    Q_OBJECT
public:
    // The one editor window of the running program, created (and opened) on first use; a window that was closed
    // is made anew. The application names its settings once, before the first call.
    static WindowEditor& Instance();
    static bool Exists();
    static void SetApplicationSettings(AppSettings* settings);
    // The application's work on each new instance before it is used: installing the services that reach
    // the application's file choosers and operations. Run again for a window made anew after a close.
    static void SetServicesInstaller(std::function<void(WindowEditor&)> installer);
    // The window of the start-up sequence: made as Instance() makes it, before the application's start-up
    // work has read the preferences file, so its opening (which reads the settings and the saved window
    // coordinates) waits for OpenAfterStartUp(). Instance() returns it from then on.
    static WindowEditor& CreateForStartUp();

    // A window of its own, for tests and for Instance(): built, its menu handlers bound, and opened.
    // Opens at once with `services` installed, since opening already shows the tool palette through them.
    WindowEditor(AppSettings& settings, MenuBar1& menus, EditorServices services, QWidget* parent = nullptr);
    ~WindowEditor() override;

    // Opens the window made by CreateForStartUp(), once the start-up work has read the preferences file;
    // nothing for a window that has opened.
    void OpenAfterStartUp();

    WindowEditorState state;
    EditorServices services;

    AppSettings& Settings() const { return settings_; }
    // While a long map-wide operation runs (see EditorBusy).
    bool IsBusy() const { return busy_ > 0; }
    MenuBar1& Menus() const { return menus_; }
    Canvas1* Canvas() const { return canvas_; }

    // The window's title; the modified mark follows the map's change flags.
    void SetTitle(const QString& title);
    QString Title() const { return title_; }
    // The note that the roof file loader appends to the title when the roofs it read passed their test; the
    // next change takes it away.
    static QString RoofsCheckedNote();

    // ---- events ----
    void Event_Open();
    void Event_Activate();
    bool Event_CancelClose(bool appQuitting); // true keeps the window open
    void Event_Close();
    void Event_EnableMenuItems();
    // File > Close: the window closes as with its close box, asking first about unsaved changes, but the
    // program goes on. The menu bar lives in the editor window on this platform (a Mac keeps it at the top of
    // the screen), so when the program's own editor window closed, a new one with no map takes its place.
    // Always true: the command was handled.
    bool _MenuFileClose_Action();
    bool MouseWheelAction(int deltaX, int deltaY, Qt::KeyboardModifiers modifiers);

    // ---- controls ----
    void AdjustPopupMenusOnThisWindow();
    void AdjustControlsOnThisWindow(bool redraw, bool scroll, bool resize);
    void AdjustWindowSizeToMapMaxSize();
    void AdjustMudOrSnowMenu(int mapType);
    void TransferWindowSizeToGlobalProperties();
    void InitMe();
    void ShowMeNow();
    // Puts the layers palette back at the title bar of the window it is bound to, whichever that is.
    void LetWindowLayersFollowMyTitleBar();
    void Canvas1Refresh();

    // ---- state operations used by the commands ----
    // Records a change of one part of the map, after the change: 1 background, 2 bridge file (VE2 maps
    // only), 3 map data, 4 LOS, 5 minimap, 6 overview, 7 roofs (also rebuilds the "Goto roof" submenu),
    // 8 shadow layer, 9 trunk layer, 10 meta comments; any other code marks every part present, as Save As
    // needs (windoweditor_changes.cpp).
    void MarkChanged(int code);
    // Brings the "Goto roof" submenu in line with the map's roof count.
    void AdjustGotoRoofMenuItems();
    // Reads a roof file into the map (adding its roofs with `add`), through the roof file reader installed.
    // True when the file was read whole and its roofs taken over; a failed read leaves the map as it was.
    bool LoadRoofFile(const QString& path, bool add);
    // Tells the windows that follow them that the open map or its LOS table was replaced.
    void MapOrLosChanged();
    // Sets layer switch 0 to 5 with its menu check mark and palette button (switching the background or the
    // added interior picture on switches the other off), then repaints a map; another number only repaints.
    void LayerMenuItemAction(int layer, bool on) override;
    Kind LayersKind() const override { return Kind::Editor; }
    // Layer 1 only: enables or disables the palette's interior button and applies the switch again.
    void LayerMenuItemEnable(int layer, bool enable);
    // Edit mode setters: the domain base plus the tool number (a palette button's index).
    void SetTerrainEditMode(int tool);
    void SetVorazoBridgeEditMode(int tool);
    void SetElevationEditMode(int tool);
    void SetLosEditMode(int tool); // 70 to 73 choose the LOS layer shown
    void SetRoofEditMode(int tool);
    // Beeps and tells that LOS editing needs a LOS table.
    void MsgNoLOSfileLoaded();

    // ---- pens (windoweditor_pens.cpp) ----
    // The pen tools on the open map, with the selected terrain or elevation and pen size. They neither mark
    // changes nor take undo snapshots: the canvas input does both. Only the terrain pencil draws: every
    // element it wrote, on g and on the back buffer when given (the map is written once); the caller asks
    // the canvas for an update.
    void SetTerrainPencil(DrawingSurface* g, int tile, int element, DrawingSurface* backBuffer = nullptr);
    void SetTerrainLine(int tile0, int element0, int tile1, int element1);
    void SetElevationPencil(int tile, int element);
    void SetVE2ElevationPencil(int tile);
    void SetElevationLine(int tile0, int element0, int tile1, int element1);
    void SetElevationRelative(int tile, int element, int delta);
    void SetVE2ElevationRelative(int tile, int delta);
    // The elevation brush: the tile's 16 elevations, or on VE2 maps the tile and its four edge neighbours.
    void SetElevationBrush(int tile);

    // ---- canvas input (windoweditor_canvas.cpp) ----
    // The canvas's input: its gestures, the pointer readout and the window's keys.
    CanvasController& Controller() { return *canvasController_; }
    // A key of the window as the canvas input reads it: the arrow keys as the characters 28 to 31, Tab
    // and Shift+Tab as 9, else the key's text.
    static QString KeyText(const QKeyEvent& event);
    // Its modifiers, with Shift for Backtab.
    static Qt::KeyboardModifiers KeyModifiers(const QKeyEvent& event);
    void SetModeEditCursor();
    // Leaving the roof modes: the highlight dropped when asked, and the roof and bridge inspectors filled
    // anew while they are shown (nothing at all while both are hidden).
    void LeaveRoofEditMode(bool clearHighlight);
    // Scrolls to the roof at `index` of the list (0 to RoofCount - 1; any other index does nothing) and,
    // with `highlight`, makes it the highlighted roof.
    void JumpToRoof(int index, bool highlight);
    // Sets the scroll bars in proportion to the map pixel (x, y): x x Maximum / map width, in 64 bits, so
    // that the point shows at the same fraction of the canvas as of the map. A bar whose Maximum is 0 or
    // less stays; the bars' own handling confines the values and moves the view.
    void JumpToRoofOrBridge(int x, int y);
    // ---- roof and inspector helpers (windoweditor_roofhelpers.cpp) ----
    // Clears the cut-out, shows the bridge inspector when asked, and fills it, when it exists, with the map's
    // first bridge pair and counts (or empty without a map).
    void ShowBridgeInfosWindow(bool show);
    // Fills the bridge inspector anew as above, keeping the cut-out: what a repaint, a paste or a new map
    // does while the inspector is shown, so that a bridge picture being cut out is not taken away.
    void RefillBridgeInspector();
    // Whether the bridge inspector, the roof inspector or the map properties window is shown.
    bool IsBridgeInfoOn() const;
    bool IsRoofInfoOn() const;
    bool IsMapPropertiesOn() const;
    // "Check all Roofs for logical integrity": "No map loaded yet.", "No roofs defined yet.", the roof check
    // window when any roof has an error, else "All roof entries checked. Seem to be all okay.". Changes no
    // roof and no mark.
    void RoofCheckLogicalIntegrityAction();

    // ---- selection and the canvas's contextual menu (windoweditor_contextmenu.cpp; the LOS message in
    // windoweditor_canvas.cpp) ----
    void MsgNoLOStileSelected();
    void SetSelectedTerrain(int value);
    void HighlightActualTerrainInWindowTerrain(int value);
    void ShowSelectedValuesInWindowLayers();
    // The contextual menu of the canvas for the mode and the point; false when none is to be shown.
    bool MouseDownConstructCMM(QMenu& base, int x, int y);
    bool ContextualMenuEditingDoMenuAction(const CanvasMenuAction& action);

    // ---- the Edit commands (windoweditor_edit.cpp) ----
    // The Edit menu and the canvas's contextual menu run these; the availability predicates of the state
    // (EditUndoMustBeEnabled ...) decide when both offer them.
    // Takes back the one undo step: a roof edit first, else a tree patch placement, else the map's snapshot;
    // marks what it changed and empties the store. Nothing without a map or a step.
    void EditUndoAction();
    // Puts the picture of the highlighted roof (in the roof modes) or of the shown bridge or girder image on
    // the clipboard, at the depth of gInternalColorDepthClipouts. True when a picture went on it.
    bool EditCopyAction();
    // Puts on the clipboard the very picture that Clear then deletes; nothing is deleted that did not reach it.
    void EditCutAction();
    // Makes the clipboard's picture the picture of the highlighted roof (in the roof modes) or of every shown
    // bridge and girder image.
    void EditPasteAction();
    // Deletes the highlighted tile's Vorazo bridge data (mode 202), else the highlighted roof or its interior
    // picture, or after a question the shown bridge or girder image.
    void EditClearAction();
    // Hands the cut-out to the roof definition, the undo step dropped first.
    void EditDefineRoofAction();
    // Deletes roof, bridge or girder graphics: with `all`, after a question, the whole roof list (kept for
    // Undo); else what Clear deletes outside mode 202.
    void EraseRoofOrBridgeGraphics(bool all);
    // Writes the layer pieces of the undo step's tree patch placement back into the layers.
    void OverwriteLayersWithUndo();

    // ---- layers of tree placing (windoweditor_treelayers.cpp) ----
    // Makes the shaded copy of the background and white shadow and trunk layers, when the background is
    // there and the trunk layer is not.
    void CreateLayersForTreePlacing();
    // Asks (unless `name` is empty), then clears layer picture 0 (white), 2 or 3, with the export caption and
    // palette buttons; true when it cleared.
    bool EraseLayer(int index, const QString& name);
    // The minefield layer of the open map for a picture of that size (see CreateMinefieldLayer).
    QImage CreateMinefieldLayer(int width, int height, int diameter) const;
    // The tree images layer over the background (or white) into thisWindowTreeImagePicture; nothing
    // without a background.
    void CreateTreeImagesLayerFromBackground(bool white);
    // Stamps a tree picture into the layers: its black darkens the shadow layer and the shaded background
    // by the picture's opacity, its other colours that are not white go into the trunk layer. With keepUndo
    // the covered parts of the three layers are kept for Edit > Undo first.
    void OverwriteLayersWithPatch(const GraphicsCutOutClass& cutOut, bool keepUndo);

    // ---- fills (windoweditor_fills.cpp): they read the thisFloodFill... values of the state ----
    // Each fill returns false when it could not have its working memory; the map is then as it was.
    bool FloodFillTerrain_linear(int tile, int element);
    // The mean background colour under the element at the current scan quality; white without a background.
    QRgb GetTerrainTileMediumColor(int tile, int element);
    // The colour fill's two tests of one element: may its terrain be written, and is its colour in range.
    bool IsInFloodFillColorDataRange(int tile, int element);
    bool IsInFloodFillColorRange(int tile, int element);
    bool FloodFillTerrain_ColorBased_linear(int tile, int element);
    // The border of the selected pen size around the area; the area keeps its terrain.
    bool FloodFillTerrain_Bordering_linear(int tile, int element);
    bool FloodFillElevation_linear(int tile, int element);
    bool FloodFillVE2Elevation_linear(int tile);
    // The colour fill's settings window (windoweditor_colorfill.cpp), shown modally over the editor with the
    // state's settings.
    void ShowFloodFillColorAdjust();

    // ---- map-wide erase commands (mapwide/windoweditor_erase.cpp) ----
    // Each asks, then takes the whole map's snapshot for Undo, runs and marks the map data changed
    // (RunMapWideCommand). The terrain command fills the map (no old value: one at or below -2147483647, and
    // no category), replaces a category's values (a category given) or one old value, at a rate; a negative
    // new value is refused with a beep unless the settings allow it. The elevation commands choose their
    // elements by (lowBound, highBound, selectMode) as the map's elevation operations do.
    void EraseTerrain(int newValue, int oldValue, const QByteArray& category, int percent);
    void EraseElevation(int value, int lowBound, int highBound, int selectMode);
    void EraseAddElevation(int delta, int lowBound, int highBound, int selectMode);
    void EraseMultiplyElevation(double factor, int lowBound, int highBound, int selectMode);
    // Asks, then codes the whole map's terrain from the background colours (AutoCoding) as one undo step.
    // Nothing without a map or a background.
    void AutoCodeTerrain(int redWeight, int greenWeight, int blueWeight, bool obeyProtection, int scanQuality,
        bool generateNegatives, bool useHueModel);

    // ---- terrain auto-coding (windoweditor_autocoding.cpp) ----
    // Codes every element's terrain from the mean background colour under it (see AutoCodingParameters),
    // keeping the editor busy meanwhile; nothing without a background or tile data.
    void AutoCoding(int redWeight, int greenWeight, int blueWeight, bool obeyProtection, int scanQuality,
        bool generateNegatives, bool useHueModel);

    // ---- greyscale elevations (windoweditor_greyscale.cpp) ----
    // The open map's elevations as a new greyscale picture in thisWindowElevationGreyscalePicture (empty when
    // it cannot be made); nothing without tile data.
    void CreateElevationGreyscalePicture();
    // Sets the elevations from thisWindowElevationGreyscalePicture, as one undo step; a picture smaller than the
    // map is refused with a message. True when the elevations were set.
    bool CreateElevationFromGreyscalePicture();

    // ---- menu marks, jumps and the scale (windoweditor_menus.cpp) ----
    void UncheckAllRoofMenuEntries();
    // Shows the state's Roof menu check marks in the menu.
    void ShowRoofMenuChecks();
    void UncheckAllRectPolyMenuEntries();
    void SetRoofIndexNumberShow(bool show);
    void SetMenubarItemEditCaptions(int mode);
    void JumpToBridge(int index);
    void JumpToMapPosition(int left, int top);
    void SetScaleAction(int scale, bool withGraphics);
    // Every layer re-made at the background size without scaling; false (nothing changed) without memory.
    bool ResizeLayersToBackgroundSize();
    void AdjustGridMenuItems(int width, int height);

    // ---- roof pictures (windoweditor_roofs.cpp) ----
    // Makes the cut-out a new roof (roofs or interiors shown), or the picture of the bridge or girder image
    // shown; a shown bridge comes first, then a girder. Nothing without a cut-out that fits the mode.
    void DefineCutOutAsRoof();
    // Cuts every roof's exterior picture anew from the background and, for roofs with two pictures, the
    // interior one from the interior background, as far as those exist.
    void UpdateAllRoofsToBGMGraphics(bool exterior, bool interior);
    // Cuts one roof's pictures anew at its rectangle, which stays: the exterior picture from the background
    // (exterior), the interior one from the interior background (interior, roofs with two pictures only);
    // on maps after VE2 masked to the roof's polygon. A picture of the rectangle's size keeps its depth and
    // the pixels the background does not cover; another is made at `depth`. Nothing happens when neither
    // side can run. With `clearCutOut` the cut-out is cleared, the window refreshed and the roofs marked
    // changed; without it that is the caller's. No undo step.
    void UpdateThisRoofToBGMGraphics(
        RoofCoordinatesClass* roof, bool exterior, bool interior, bool clearCutOut, int depth);
    // "Adjust all roof graphics to polygon shape": every roof's pictures made white outside its polygon,
    // whatever the map type; the undo step is dropped, the roofs marked changed. Nothing without roofs.
    void UpdateAllRoofsToPolygon();
    // Fits both pictures of every roof to its visible width, or widens them to the next multiple of 4
    // pixels (the 8-byte format) with black or white columns.
    void UpdateAllRoofsToRectangle(bool to8Byte, bool black);
    // The roofs' interior (or exterior) pictures laid over the background, or over white: the interior one
    // over the background becomes the added interior picture, the others go to thisWindowInteriorWhitePicture.
    // False, with the former picture kept, when there is no background or the memory is not there.
    bool CreateInteriorBackFromBackgroundAndRoofs(bool overWhite);
    bool CreateExteriorBackFromBackgroundAndRoofs(bool overWhite);

    // ---- overview and minimap (windoweditor_overview.cpp) ----
    // The overview from the background (box mean while gQualityCalcOVM is above 0, else scaled drawing),
    // from the tree-image composite with `withTreeImages`, the undamaged girders drawn over it with
    // `withGirders`. Nothing without a map and a background. The new picture is built aside: when its memory
    // cannot be had the old one stays, the user gets the warning of ErrorMsgNilRGBSurface naming the
    // generator, and nothing is marked (LastGenerationFailed).
    void CreateOverviewFromBackground(bool withTreeImages, bool withGirders);
    // The minimap from the overview picture (box mean while gQualityCalcMMM is above 0).
    void CreateMiniMapFromOverview();
    // The minimap from the background, always by scaled drawing.
    void CreateMiniMapFromBackgroundFast(bool withTreeImages, bool withGirders);
    // Draws every girder's undamaged picture onto `g` at its rectangle.
    void PasteOverUndamagedGirder(QImage& g);
    // Whether the last generator above could not make its picture.
    bool LastGenerationFailed() const { return generationFailed_; }

    // ---- expand, shrink and rescale (windoweditor_expand.cpp) ----
    // Grows or shrinks the map by margins in elements on each side (positive adds, negative cuts), after
    // the question; the right and bottom margins are completed to whole deployment tiles. Every new array
    // and picture is made before any is installed: a refusal or a memory failure changes nothing.
    void ExpandShrinkMap(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool data,
        bool bgm, bool shadows, bool trunks, bool roofs, bool bridges, bool ovm, bool mmm, bool clipRoofs);
    // Scales the rectangle (0, 0, oldWidth, oldHeight) of the layers chosen by `mask` (1 background, 2 added
    // interior, 4 shadows, 8 trunks, 16 roofs with the interior background) onto new pictures of the new
    // size; the roofs' coordinates follow and their pictures are cut anew from the scaled composites.
    // False, with nothing changed and the user told, when a picture cannot be had or a size is below 1.
    bool ScalingGraphics(std::int64_t oldWidth, std::int64_t oldHeight, std::int64_t newWidth, std::int64_t newHeight,
        int depth, int mask);

    // ---- contextual menu and selection (windoweditor_contextmenu.cpp) ----
    // Marks every terrain value of the open map used, recounts its trees and refreshes the terrain table.
    void HighlightUsedTerrainsInWindowTerrain();
    void HighlightUsedTerrainsInWindowTerrain(TerrainElementListClass& table, const TerrainElementSettings& settings);
    // The contextual menu of the canvas for the mode in force and the point, without widgets.
    CanvasContextMenu CanvasContextMenuAt(int x, int y);
    // The menu that a contextual click on the canvas shows; empty and hidden between clicks.
    QMenu* ContextualMenuEditing() const { return contextualMenuEditing_; }
    void Canvas1_ContextualMenu(QPoint point);

    // ---- map-wide commands (mapwide/windoweditor_mapwide.cpp) ----
    // Each asks first, then takes the whole map's snapshot for Undo and marks the map data changed
    // (RunMapWideCommand). A category or source value reaches them as the data actions window gives it:
    // an empty category, or a value at or below -2147483647, is none.
    void BorderingTerrain(int newValue, int sourceValue, const QByteArray& category, int percent, int width);
    void NeighbouringTerrain(int newValue, int neighbourValue, int percent, bool diagonal, bool orthogonal);
    // The elevation border and range commands (mapwide/windoweditor_elevationcommands.cpp).
    void EraseBorderElevation(int value, int lowest, int highest, int mode, int width, int step);
    void EraseRecalcElevationRange(int oldLowest, int oldHighest, int newLowest, int newHighest);
    // The next tile from `startTile` on that holds the value, brought into view with the value selected for
    // painting; -1 (with a beep) when none does, 0 without a map.
    int SearchTerrain(int value, int startTile);
    int SearchElevation(int value, int startTile);
    // After a map-wide command wrote `value`: its table entry marked used (added when it has none) and the
    // terrain table refilled.
    void TerrainWrittenByCommand(int value);
    // The bulk replacement: every row's old value replaced by its new value in one pass (an element
    // changes once at most, by the first row for the value it held), the new values marked used in row
    // order and the terrain table refilled once.
    void ReplaceTerrainByTranslation(const std::vector<TerrainTranslation>& rows);

    // ---- the editor's menu handlers (windoweditor_menus.cpp) ----
    // Runs the editor's handler bound under `name` (the index for item arrays). False when none is bound.
    bool RunMenuHandler(const QString& name, int index = -1);
    // The item names the editor binds, in binding order.
    static const QStringList& BoundItemNames();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class EditorBusy;
    enum class Opening { Now, Later };
    WindowEditor(AppSettings& settings, MenuBar1& menus, QWidget* parent, Opening opening);
    static WindowEditor& Create(Opening opening);
    void Open();
    void Layout();
    void ConnectCanvas();
    void ContextualMenuEditingChosen(QAction* item);
    void ChooseTerrainTool(int tool);
    void CreateControls();
    void AddMenuHandlers();
    void BindVisibilityHandlers();
    void BindRoofHandlers();
    void BindRoofActionHandlers();
    void BindEditLayersActionsFileHandlers();
    void ScrollBarValueChanged(QScrollBar* bar);
    void EditFieldMapName_TextChange();
    void PopupMenuMudOrSnow_Change();
    void PopupMenuNameColor_Change();
    void SetGrid(int value, const char* checkedItem);
    void Repaint() { AdjustControlsOnThisWindow(true, false, false); }
    bool RoofWalkPossible() const;
    void RoofWalk(const char* operation, const QString& question, bool onlyDefectives = false);
    void ClearRoofsByMap(const char* operation, const QString& question);
    int BottomStripHeight() const;
    // The picture that Copy takes now, and the one that Clear would delete; null when there is none.
    const QImage* CopySource() const;
    const QImage* ClearSource() const;
    // Puts a copy of the picture at the clipboard's depth on the clipboard.
    bool PutOnClipboard(const QImage& source) const;
    void DefineCutOutAsBridgeOrGirder(bool girder);
    // After a definition: the cut-out emptied, its read-out hidden, the view repainted.
    void FinishCutOutDefinition();
    void FinishAllRoofsUpdate();
    EditorLayoutInput LayoutInput() const;

    AppSettings& settings_;
    MenuBar1& menus_;
    QString title_;
    bool quitsOnClose_ = false;
    bool closingTheMapOnly_ = false;
    bool opened_ = false;
    int busy_ = 0;

    Canvas1* canvas_ = nullptr;
    QScrollBar* scrollBarVertical_ = nullptr;
    QScrollBar* scrollBarHorizontal_ = nullptr;
    QLineEdit* editFieldMapName_ = nullptr;
    QComboBox* popupMenuMudOrSnow_ = nullptr;
    QComboBox* popupMenuNameColor_ = nullptr;
    QMenu* contextualMenuEditing_ = nullptr;
    std::unique_ptr<CanvasHost> canvasHost_;
    std::unique_ptr<CanvasController> canvasController_;
    GeometryBeingApplied applied_; // the geometry InitMe gave the window, until X11 has reported it
    QPoint wheelRemainder_; // wheel turns short of a whole step, kept for the next event
    bool generationFailed_ = false;
    // Prepares the background source of the generators in thisWindowTreeImagePicture; the source to read.
    // Without tree images the work picture shares the background's pixels and the girders are drawn over
    // it as it is read, so that no second background is made for them.
    SourcePicture BackgroundSource(bool withTreeImages, bool withGirders);
    // Sizes the overview (or, with `minimap`, the minimap) afresh and makes it at that size from what
    // `source` gives: a box mean over `sourceSize` while `quality` is above 0, with progress shown, else a
    // scaled drawing. The new picture is kept and marked; one that cannot be had leaves the former size and
    // picture, and the user is told.
    // `where` names the generator in the warning shown when the new picture's memory cannot be had.
    void GeneratePicture(
        bool minimap, const std::function<SourcePicture()>& source, QSize sourceSize, int quality, const char* where);
};
