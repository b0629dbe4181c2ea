/*
 * Lets the data actions and graphic actions windows work on whichever editor window exists at the
 * moment. Both share one adapter without data of its own, gEditorDataActions, which passes their
 * requests on to the editor, the terrain table or the main menu bar. NameDataActionsWindows gives
 * them the adapter when the application object is built, InstallDataActions binds the Find
 * commands before the event loop runs, and CloseDataActions deletes the windows before withdrawing
 * the adapter.
 */
#include "app/app_dataactions.h"

#include "app/app.h"
#include "editor/menus/editcaptions.h"
#include "editor/menus/menubar1.h"
#include "editor/paint/canvaspaint_editor.h"
#include "editor/windoweditor.h"
#include "model/mapexpand.h"
#include "operations/elevation/elevationoperations.h"
#include "windows/dataactions/dataactionseditor.h"
#include "windows/dataactions/windowdataactions.h"
#include "windows/dataactions/windowgraphicactions.h"
#include "windows/terrain/windowterrain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Callers ask again each time and do not keep the pointer, because an editor window can be closed
// and another made later.
WindowEditor* Editor()
{
    return WindowEditor::Exists() ? &WindowEditor::Instance() : nullptr;
}

// Null in two cases: there is no editor window, or it has no map. The map still belongs to the
// editor's state, so the pointer is for immediate use.
MapClass* EditorMap()
{
    WindowEditor* editor = Editor();
    return editor ? editor->state.thisWindowMap.get() : nullptr;
}

// The two windows' view of the editor window of the moment.
class EditorDataActions : public DataActionsEditor {
public:
    // The size and elevation queries below answer 0 when there is no map, which looks the same as
    // a true elevation of 0. This is the query that tells the two apart.
    bool HasMap() const override { return EditorMap() != nullptr; }
    std::int32_t LowestElevation() const override { return EditorMap() ? GetLowestElevation(*EditorMap()) : 0; }
    std::int32_t HighestElevation() const override { return EditorMap() ? GetHighestElevation(*EditorMap()) : 0; }
    std::int32_t MapXTiles() const override { return EditorMap() ? EditorMap()->MapXTiles : 0; }
    std::int32_t MapYTiles() const override { return EditorMap() ? EditorMap()->MapYTiles : 0; }
    std::int32_t MapPixelWidth() const override { return EditorMap() ? EditorMap()->MapPixelWidth() : 0; }
    std::int32_t MapPixelHeight() const override { return EditorMap() ? EditorMap()->MapPixelHeight() : 0; }
    std::int64_t ExpandSizeRespectGridWidth(std::int64_t left, std::int64_t right) const override
    {
        // The left and right amounts go on together, and the result is 0 without a map, whatever
        // was asked for.
        return EditorMap() ? MapExpandSizeRespectGridWidth(*EditorMap(), left, right) : 0;
    }
    std::int64_t ExpandSizeRespectGridHeight(std::int64_t top, std::int64_t bottom) const override
    {
        return EditorMap() ? MapExpandSizeRespectGridHeight(*EditorMap(), top, bottom) : 0;
    }
    // This is the table given to SetCanvasPaintSources, so the windows read the same terrain table
    // as the map view. It does not depend on an editor window being there.
    const TerrainElementListClass* TerrainTable() const override { return ApplicationCanvasPaintSources().terrainTable; }

    void EraseElevation(std::int32_t value, std::int32_t lower, std::int32_t upper, std::int32_t mode) override
    {
        // Like the other changing calls that go to the editor, this one is silently skipped when
        // there is no editor window. The caller gets no sign of it.
        if (WindowEditor* editor = Editor())
            editor->EraseElevation(value, lower, upper, mode);
    }
    void EraseAddElevation(std::int32_t delta, std::int32_t lower, std::int32_t upper, std::int32_t mode) override
    {
        if (WindowEditor* editor = Editor())
            editor->EraseAddElevation(delta, lower, upper, mode);
    }
    void EraseMultiplyElevation(double factor, std::int32_t lower, std::int32_t upper, std::int32_t mode) override
    {
        if (WindowEditor* editor = Editor())
            editor->EraseMultiplyElevation(factor, lower, upper, mode);
    }
    void EraseBorderElevation(std::int32_t value, std::int32_t lower, std::int32_t upper, std::int32_t mode,
        std::int32_t size, std::int32_t slope) override
    {
        if (WindowEditor* editor = Editor())
            editor->EraseBorderElevation(value, lower, upper, mode, size, slope);
    }
    void EraseRecalcElevationRange(
        std::int32_t referenceLow, std::int32_t referenceHigh, std::int32_t newLow, std::int32_t newHigh) override
    {
        if (WindowEditor* editor = Editor())
            editor->EraseRecalcElevationRange(referenceLow, referenceHigh, newLow, newHigh);
    }
    std::int32_t SearchElevation(std::int32_t value, std::int32_t startTile) override
    {
        WindowEditor* editor = Editor();
        // Without an editor the answer is -1, not 0, since 0 could be taken for a tile number.
        return editor ? editor->SearchElevation(value, startTile) : -1;
    }
    void EraseTerrain(std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, std::int32_t rate) override
    {
        if (WindowEditor* editor = Editor())
            editor->EraseTerrain(newValue, oldValue, category, rate);
    }
    void NeighbouringTerrain(
        std::int32_t newValue, std::int32_t neighbour, std::int32_t rate, bool diagonal, bool orthogonal) override
    {
        if (WindowEditor* editor = Editor())
            editor->NeighbouringTerrain(newValue, neighbour, rate, diagonal, orthogonal);
    }
    void BorderingTerrain(std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, std::int32_t rate,
        std::int32_t width) override
    {
        if (WindowEditor* editor = Editor())
            editor->BorderingTerrain(newValue, oldValue, category, rate, width);
    }
    std::int32_t SearchTerrain(std::int32_t value, std::int32_t startTile) override
    {
        WindowEditor* editor = Editor();
        return editor ? editor->SearchTerrain(value, startTile) : -1;
    }
    // Works on the list in the terrain table window and not on the editor, so it takes effect even
    // when no editor window exists.
    void OverwriteProtectAll(bool on, bool invert) override
    {
        // the terrain table window is made when it is not there yet
        WindowTerrain::Instance().List().OverwriteProtectAll(on, invert);
    }
    void AutoCodeTerrain(std::int32_t red, std::int32_t green, std::int32_t blue, bool obeyProtection,
        std::int32_t scanQuality, bool negate, bool hueMode) override
    {
        if (WindowEditor* editor = Editor())
            editor->AutoCodeTerrain(red, green, blue, obeyProtection, scanQuality, negate, hueMode);
    }
    // Nine bool arguments follow the four sizes, and the compiler cannot notice two of them
    // swapped. Their order must stay the same here, in the call below and in the editor's method.
    void ExpandShrinkMap(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool data,
        bool bgm, bool shadows, bool trunks, bool roofs, bool bridges, bool ovm, bool mmm, bool clipRoofs) override
    {
        if (WindowEditor* editor = Editor())
            editor->ExpandShrinkMap(
                left, top, right, bottom, data, bgm, shadows, trunks, roofs, bridges, ovm, mmm, clipRoofs);
    }
    void ScalingGraphics(std::int32_t oldWidth, std::int32_t oldHeight, std::int32_t newWidth, std::int32_t newHeight,
        int depth, int mask) override
    {
        if (WindowEditor* editor = Editor())
            editor->ScalingGraphics(oldWidth, oldHeight, newWidth, newHeight, depth, mask);
    }
    void RoofCheckLogicalIntegrityAction() override
    {
        if (WindowEditor* editor = Editor())
            editor->RoofCheckLogicalIntegrityAction();
    }
    // Changes the shared main menu bar, so it needs no editor window.
    void SetPlainEditCaptions() override { SetMenubarItemEditCaptions(MenuBar1::Instance(), -1, false, false, false); }
    void Beep() override { QApplication::beep(); }
};

// Both windows are given the address of this object. It lives at file scope and so outlasts them,
// and having no fields it needs no reset between editors.
EditorDataActions gEditorDataActions;

// Without an editor the mode is 0, which is below 300, so both Find commands then take their
// terrain branch.
int EditMode()
{
    WindowEditor* editor = Editor();
    return editor ? editor->state.thisMode : 0;
}

void PressButton(const char* name)
{
    // The button is found by its object name, so renaming it in the window makes this do nothing,
    // without an error. Going through click() runs whatever is connected to the button, as a
    // user's press would, and a disabled button ignores it.
    if (auto* button = WindowDataActions::Instance().findChild<QPushButton*>(QLatin1String(name)))
        button->click();
}

} // namespace

void NameDataActionsWindows(AppSettings& settings)
{
    // The function is handed a data actions window, puts the main menu bar on it and routes File >
    // Close to that window's own action. The handler keeps a reference to the window and is
    // registered for that window alone.
    WindowDataActions::SetEnvironment(&settings, &gEditorDataActions, [](WindowDataActions& window) {
        MenuBar1& bar = MenuBar1::Instance();
        bar.InstallOn(&window);
        bar.AddWindowHandler(&window, QStringLiteral("MenuFileClose"), [&window](int) {
            return window._MenuFileClose_Action();
        });
    });
    // The graphic actions window gets the same adapter but no settings.
    WindowGraphicActions::SetEnvironment(&gEditorDataActions);
}

void InstallDataActions(App&, MenuBar1& menus)
{

    menus.AddApplicationHandler(QStringLiteral("EditFindFirst"), [](int) {
        WindowDataActions& window = WindowDataActions::Instance();
        window.ShowMeNow();
        WindowEditor* editor = Editor();
        // Modes below 300 search terrain, the others elevation: 299 opens the terrain tab and 300
        // the elevation tab. On the terrain tab the fill field receives the number of the editor's
        // selected terrain, or 0 when there is no editor.
        if (EditMode() < 300) {
            window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabTerrain);
            if (auto* field = window.findChild<QLineEdit*>(QStringLiteral("EditFieldTerrFill")))
                field->setText(QString::number(editor ? editor->state.thisSelectedTerrain : 0));
        }
        else {
            window.TabPanelActions()->setCurrentIndex(WindowDataActions::TabElevation);
        }
        return false;
    });
    // Find next presses the search button, also while the window is hidden.
    menus.AddApplicationHandler(QStringLiteral("EditFindNext"), [](int) {
        const int mode = EditMode();
        // The ranges are narrower than in Find first: mode 250 presses the terrain button and 350
        // the elevation button, while 400 and above press nothing.
        if (mode < 300)
            PressButton("PushButtonTerrNextSearch");
        else if (mode < 400)
            PressButton("PushButtonElevNextSearch");
        return false;
    });
}

void InstallDataActionsServices(WindowEditor& editor)
{
    editor.services.showDataActions = [] { WindowDataActions::Instance().ShowMeNow(); };
    editor.services.showGraphicActions = [] { WindowGraphicActions::Instance().ShowMeNow(); };
    editor.services.writeFocussedTerrainField = [](const QString& terrain) {
        // Without the window there can be no focussed field, so the terrain is dropped and no
        // window is made for it.
        if (!WindowDataActions::Exists())
            return;
        // a disabled field takes the value too
        if (QLineEdit* field = WindowDataActions::Instance().FocussedTerrainEditField())
            field->setText(terrain);
    };
}

void SetUpDataActionsOnStartup(const App& app)
{
    // The saved visibility holds only during start-up, because App::Event_Open calls
    // HideDataActionsAfterStartUp once that work is done.
    WindowDataActions::Instance().setVisible(
        app.settings.gCoordsWindows[WindowDataActions::kWindowNumber].LastSavedVisibleAtStartup);
}

void HideDataActionsAfterStartUp()
{
    // The window is hidden, not deleted, so its fields keep their contents and Find next can still
    // press its buttons.
    if (WindowDataActions::Exists())
        WindowDataActions::Instance().hide();
}

void CloseDataActionsOnQuit()
{
    // Has to run before the preferences file is written, as App::Event_Close does it, or the
    // copied size would miss the file.
    if (WindowDataActions::Exists())
        WindowDataActions::Instance().TransferWindowSizeToGlobalProperties();
}

void CloseDataActions()
{
    // Both windows are deleted before their environments are emptied, so neither is left alive
    // with a null adapter.
    if (WindowDataActions::Exists())
        delete &WindowDataActions::Instance();
    if (WindowGraphicActions::Exists())
        delete &WindowGraphicActions::Instance();
    WindowDataActions::SetEnvironment(nullptr, nullptr);
    WindowGraphicActions::SetEnvironment(nullptr);
}
