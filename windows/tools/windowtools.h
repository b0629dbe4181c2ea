#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/tools/bevelbuttontool.h"

#include <QWidget>

#include <array>
#include <functional>

class EditorHost;
class QComboBox;
class QLabel;
struct AppSettings;

// The floating "Tools" palette, where the user chooses what a click on the map does: the button array
// BevelButtonTool (0 the elements file in use, 1 to 30 the tools, each button's index its tool number) under
// the group labels "Terrain:", "Elevation:", "LOS:" and "Roof:", the pen size and the elevation pop-ups. It
// reaches the editor and the windows beside it only through its EditorHost. One palette exists at a time
// (Instance()); it is built hidden, and closing it ends it.
class WindowTools : public FloatingWindow<WindowTools, QWidget, EditorHost> {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 31;
    static constexpr int kWindowNumber = 1; // its entry in gCoordsWindows

    // The palette of the running program, built (hidden) on first use and again after it was closed.
    // The application names its settings and the editor's host once, before the first Instance().
    static WindowTools& Instance();

    // A palette of its own, for tests and for Instance(): built, its menu items bound and opened, hidden.
    WindowTools(AppSettings& settings, EditorHost& host, QWidget* parent = nullptr);
    ~WindowTools() override;

    // The arrangement's window kind: 0 upright, 1993 lying flat.
    int MacProcID = 0;

    // ---- controls, by the names the rest of the program finds them by
    BevelButtonTool* Tool(int index) const;
    QLabel* StaticTextTerrain() const { return staticTextTerrain_; }
    QLabel* StaticTextPensize() const { return staticTextPensize_; }
    QLabel* StaticTextElevation() const { return staticTextElevation_; }
    QLabel* StaticTextLos() const { return staticTextLos_; }
    QLabel* StaticTextRoof() const { return staticTextRoof_; }
    QComboBox* PopupMenuPensize() const { return popupMenuPensize_; }
    QComboBox* PopupMenuElevation() const { return popupMenuElevation_; }

    // ---- tool selection
    // The tool buttons' dispatcher: keeps this tool alone pressed (not for the push buttons 0, 20, 24 and 29),
    // then opens the preferences (0), the tool's help topic (option key held) or hands the tool to the editor.
    // Code that chooses a tool in the user's place sets the button's Value and calls this.
    void BevelButtonToolAction(int index);
    // Button 6 is the line tool while terrain is edited and the brush tool for Vorazo bridge data.
    void SetBevelButtonToolIcon(int index, bool brush);
    // Rebuilds the tree patch menu of button 7 from the patch chain.
    void AdjustTreePatchBevelButtonMenu();

    // ---- values
    // Shows an elevation (0 to 255) in the elevation pop-up; writes nothing to the editor.
    void ShowSelectedElevation(int elevation);
    // Button 0 names the elements file slot in use, or reads "elements ?".
    void ShowTerrainElementsType();

    // ---- arrangements: an upright column two buttons wide, or a strip two buttons high
    void SetControlsToVerticalWindowStyle();
    void SetControlsToHorizontalWindowStyle();

    // ---- placement
    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void LetWindowLayersFollowMyTitleBar();

    // ---- events and handlers
    void Event_Open();
    void Event_Close();
    void Event_Moved();
    void Event_Resized();
    void BevelButtonTool_Open(int index);
    void BevelButtonTool_Action(int index);
    bool StaticTextTerrain_MouseDown(int x, int y);
    void PopupMenuElevation_Open();
    void PopupMenuElevation_Change();
    void PopupMenuPensize_Change();
    bool _MenuFileClose_Action();
    bool _MenuVisibilityTerrain_Action();

    // Whether the option (Alt) key is held for the click being handled; tests may replace it.
    std::function<bool()> isAltClick;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    void CreateTool(int index);
    QLabel* CreateLabel(const char* name, const QString& text, int left, int top);
    QComboBox* CreatePopupMenu(const char* name, const QString& helpTag, int left, int top);
    void FillLosMenus();

    AppSettings& settings_;
    EditorHost& host_;
    std::array<BevelButtonTool*, kButtonCount> tools_ {};
    QLabel* staticTextTerrain_ = nullptr;
    QLabel* staticTextPensize_ = nullptr;
    QLabel* staticTextElevation_ = nullptr;
    QLabel* staticTextLos_ = nullptr;
    QLabel* staticTextRoof_ = nullptr;
    QComboBox* popupMenuPensize_ = nullptr;
    QComboBox* popupMenuElevation_ = nullptr;
};
