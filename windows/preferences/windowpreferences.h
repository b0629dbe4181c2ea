#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/preferences/preferencescontrols.h"
#include "windows/preferences/preferencesservices.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QTabWidget;
struct AppSettings;
struct SlotRadioButtons;

// The "Preferences" window: one tab panel, TabPanelPrefs, with the pages "General", "Map", "LOS", "Elements
// File", "Layers", "Colors", "OVM widths", "Keys" and "About". Its controls are made from the rows of
// PreferencesControlRows() and placed by their window coordinates, whatever Qt widget holds them; each is
// found by its name, a member of a control array by the array's name and its index. Almost every control
// stores its setting the moment it changes; the window has no OK or Cancel step.
//
// One window exists at a time (Instance()); it is built hidden, filled from the settings once when built, and
// ended when it closes: the next request builds and fills a new one.
class WindowPreferences : public FloatingWindow<WindowPreferences, QMainWindow, PreferencesServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 7; // its entry in gCoordsWindows
    static constexpr int kMinWidth = 540;
    static constexpr int kMinHeight = 460;

    // The window of the running program, built (hidden) when none exists.
    static WindowPreferences& Instance();
    static bool Exists();
    // The window of the running program shown at its saved place (ShowMeNow), at page `page` counted from 0
    // (3 "Elements File", 8 "About"); a negative page keeps the page it shows. The File menu's "Preferences",
    // "About Q7V..." and the tool palette's first button open it so.
    static void ShowAt(int page);
    // Deletes the window of the running program, closed or not (the application is going away).
    static void DeleteInstance();
    // The application names its settings and services once, before the first Instance().
    static void SetApplicationServices(PreferencesServices* services) { SetHost(services); }
    // Every handler the window runs, with the index of the control that raised it (-1 outside an array), also
    // while a window is being built. For the program's own checks.
    static void SetHandlerTrace(std::function<void(const QString& handler, int index)> trace);

    // A window of its own, for tests and for Instance(): built, its menu items bound, its controls' Open
    // events raised and filled from the settings; hidden.
    WindowPreferences(AppSettings& settings, const PreferencesServices& services, QWidget* parent = nullptr);
    ~WindowPreferences() override;

    bool ChangesWereMade = false;
    bool WeAreInitializingOnStart = false;

    // ---- controls
    QTabWidget* TabPanelPrefs() const { return tabPanel_; }
    // The control of that name (index -1), or member `index` of the array of that name; nullptr for a name or
    // index the window does not hold.
    QWidget* Control(const QString& name, int index = -1) const;
    template <typename Widget> Widget* ControlAs(const QString& name, int index = -1) const
    {
        return qobject_cast<Widget*>(Control(name, index));
    }
    // The members of an array in index order; empty for a name that is no array.
    QList<QWidget*> Array(const QString& name) const;
    // Every control of the window in creation order, the tab panel first.
    const QList<QWidget*>& Controls() const { return creationOrder_; }
    // A control's Index; -1 for a control outside an array.
    static int IndexOf(const QObject* control);
    // The page a control lies on (1 to 9; 0 for the tab panel) and its parent control (nullptr: the panel).
    int PageOf(const QWidget* control) const;
    QWidget* ParentControlOf(const QWidget* control) const;
    // A control's rectangle in the window's content area (Left, Top, Width, Height), and moving it there.
    QRect ControlRect(const QWidget* control) const;
    void SetControlRect(QWidget* control, const QRect& rect);
    // The content area's size, which the pages are laid out for: the window less its menu bar.
    QSize ContentSize() const;

    // The control whose event is being handled; nullptr outside a handler.
    QWidget* Sender() const { return sender_; }

    // ---- placement and filling
    void ShowMeNow();
    void InitMe();
    void TransferWindowSizeToGlobalProperties();
    void AdjustTabPanelSize();
    void InitValuesAndControls();
    void SetRadioButtonVE2Caption(int index);
    // The caption beside element file slot `slot` (StaticTextVE2) becomes `text`.
    void SetSlotCaption(int slot, const QString& text);
    void TransferDefaultsToMenuTexts();

    // ---- the Colors, OVM widths, Keys and Layers pages' transfers
    void TransferColorsFromTheme(int themeIndex);
    void MarkChangesMade();
    void TransferColorsBackToTheme(int themeIndex);
    void PushButtonActionColorThemes(int task);
    void TransferOVMMMMWidthsFromGlobalProperties();
    void TransferOVMMMMWidthsBackToGlobalProperties();
    void TransferGlobalToKeyboardShortcuts();
    void TransferKeyboardShortcutsBackToGlobal();
    void AdjustWindowLayerControlsToGlobalProperties();
    void LetWindowLayersSetToNewPosition();
    void TransferLayerOffsetsToGlobalProperties();
    int TranslateGlobalToWindowMenuIndex() const;

    // ---- window events and the menu
    void AddMenuHandlers();
    void Event_Open();
    void Event_Activate();
    void Event_Resized();
    void Event_Close();
    bool _MenuFileClose_Action();

    // ---- control handlers: "General"
    void CheckBoxGeneralStartup_Action();
    void RadioButtonToolsVerticalHorizontal_Action();
    void CheckBoxGeneralWTerrainToggle_Action();
    void CheckBoxLoadTreeLibrariesOnStart_Action();
    void CheckBoxGeneralUndo_Action();
    void PopupMenuMaxMenuItems_Change();
    void CheckBoxGeneralLivescroll_Action();
    void CheckBoxGeneralProgressBarAllowsEvents_Action();
    void CheckBoxGeneralOffscreen_Action();
    void PopupMenuColorDepth_Change();
    void CheckBoxGeneralOldRenderer_Action();
    void PopupMenuClipoutColorDepth_Change();
    void PushButtonPerformanceHelp_Action();

    // ---- "Map"
    void PopupMenuDefaultTerrain_Change();
    void PopupMenuDefaultElevation_Change();
    void CheckBoxGeneralMapSizeControlling_Action();
    void RadioButtonPreferedVHversion_Action();
    void RadioButtonPreferedVHversion_Open();
    void CheckBoxGeneralLOSLoad_Action();
    void CheckBoxGeneralLoadRoofAndCheck_Action();
    void CheckBoxOVMPreferGenerating_Action();
    void CheckBoxGeneralShowCoords_Action();
    void CheckBoxGeneralUseEyedropperCMM_Action();
    void PopupMenuMapMouseWheelResolution_Change();
    void PopupMenuMapArrowKeyResolution_Change();
    void RadioButtonGeneralPreferedRoofCursor_Action();
    bool CanvasGeneralPreferedRoofCursor_MouseDown(int x, int y);
    void PopupMenuMapCutOutPenSizeAnchor_Change();
    void PopupMenuMapCutOutPenSizeLineDone_Change();
    void PopupMenuMapCutOutPenSizeLineNew_Change();

    // ---- "LOS"
    void PopupMenuDefaultLOS_Change();
    void CheckBoxGeneralLOSDistance_Action();
    void RadioButtonGreyScalePreferedImport_Action();
    void RadioButtonGreyScalePreferedImport_Open();

    // ---- "Elements File"
    bool StaticTextVE2_MouseDown(int x, int y);
    void RadioButtonVE2_Action();
    void PushButtonVE2_Action();
    void PushButtonReload_Action();
    void PopupMenuElementsFontSize_Change();
    void CheckBoxElementsAddMinusOne_Action();
    void CheckBoxElementsAllowNegative_Action();
    void CheckBoxTerrainCategoryItalic_Action();
    void CheckBoxTerrainCategoryBold_Action();
    void CheckBoxTerrainKeepSorting_Action();
    void CheckBoxTerrainSearchAutomatic_Action();

    // ---- "Layers"
    void CheckBoxLayersDouble_Action();
    void PopupMenuLayerDefaultOpacity_Change();
    void PopupMenuToleranceWhite_Change();
    void PopupMenuToleranceBlack_Change();
    void PopupMenuLayerFixing_Change();
    void RadioButtonLayerTop_Action();
    void RadioButtonLayerBottom_Action();
    void PushButtonLayerApply_Action();
    void PushButtonLayerDefaults_Action();
    void RadioButtonLayerTerrainColoringCollapsedToo_Action();
    void RadioButtonLayersTerrainColoringUnknown_Action();
    bool StaticTextLayerSameColor_MouseDown(int x, int y);
    void CheckBoxLayerTerrainColoringByDefault_Action();
    void PopupMenuMinesOVMDiameter_Change();
    void EditFieldMinesOVMCategory_TextChange();
    void EditFieldMinesOVMTerrName_TextChange();

    // ---- "Colors"
    void ListBoxThemes_Open();
    // Runs before the list selects the clicked row; false lets it go on.
    bool ListBoxThemes_CellClick(int row, int column, int x, int y);
    void ListBoxThemes_CellTextChange(int row, int column);
    bool RectangleColor_MouseDown(int x, int y);
    void PushButtonApply_Action();
    void BevelButtonTasksColorThemes_Action();

    // ---- "OVM widths"
    void PushButtonOVMRestore_Action();
    void PushButtonOVMUndo_Action();
    void PopupMenuMMMPixelsPerMegaTile_Open();

    // ---- "About"
    bool CanvasIcon_MouseDown(int x, int y);
    bool StaticText2_MouseDown(int x, int y);
    void CheckBoxAboutPrefsWithErrMsg_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void CreateControl(const ControlRow& row);
    QWidget* MakeWidget(const ControlRow& row, QWidget* container);
    void BindEvents(const ControlRow& row, QWidget* control);
    void RaiseOpenEvents();
    void PlaceControl(QWidget* control);
    void PlaceChildrenOf(QWidget* container);
    // A caption wider than its control is drawn a little smaller, down to 9 pixels, rather than cut off.
    void FitTextToControl(QWidget* control);
    void WidenPopupList(QComboBox* popup);
    QWidget* ContainerFor(const ControlRow& row) const;
    int MenuBarHeight() const;

    // Runs a handler as the event of `sender`, which the handler reads through Sender().
    void Raise(QWidget* sender, ControlEvent handler, const char* event);
    bool RaiseMouseDown(QWidget* sender, ControlMouseDown handler, const QPoint& at, bool contextual);

    // Values shown by code: each raises the control's event as a user's change does.
    void SetChecked(const QString& name, bool checked, int index = -1);
    void SetPopupRow(const QString& name, int row);
    void SetRadioChoice(const QString& name, int chosen); // -1: none of the array chosen
    // A pop-up's rows made anew, raising no Change and leaving no row chosen.
    void RebuildPopupRows(const QString& name, const QStringList& rows);
    void FillNumberedPopup(const QString& name, int first, int last);
    // The fallback pop-ups' Change: a pop-up left with no row takes `fallbackRow`; the row's number is returned.
    std::optional<int> FallbackPopupNumber(QComboBox* popup, int fallbackRow);
    void BindListBoxThemes(QWidget* control);
    void AddThemeRow(const QString& name);
    QString ThemeRowText(int row) const;
    int SelectedThemeRow() const;
    bool SenderChecked() const;
    int SenderRow() const;
    SlotRadioButtons SlotButtons();

    AppSettings& settings_;
    const PreferencesServices& services_;
    QWidget* content_ = nullptr;
    QTabWidget* tabPanel_ = nullptr;
    QList<QWidget*> pages_;
    QHash<QString, QPointer<QWidget>> singles_;
    QHash<QString, QList<QPointer<QWidget>>> arrays_;
    QList<QWidget*> creationOrder_;
    struct Place {
        QRect rect; // in window coordinates
        const ControlRow* row = nullptr;
        QWidget* parent = nullptr; // the group box or canvas it lies in; none: the tab panel
    };
    QHash<const QWidget*, Place> places_;
    QHash<QString, QButtonGroup*> radioGroups_;
    QPointer<QWidget> sender_;
    bool contextualClick_ = false; // the click being handled is a contextual click (right button, Control-click)
    bool altClick_ = false;
    // The row a click on the theme list is about to select; its selection change is the click's.
    int themeRowClicked_ = -1;
    bool closed_ = false;
};
