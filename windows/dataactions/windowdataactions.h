#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/dataactions/dataactionsgathering.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class DataActionsEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
struct AppSettings;

// "Data actions": in five tabs of one tab panel the parameters of the map-wide operations on the map open in
// the editor ("Elevation", "Elevation range", "Terrain", "Terrain auto-code", "Expand/Shrink"), handed to the
// editor's operations, which ask and do the work. One window in the program; closing it only hides it, and
// its place and size go to entry 13 of gCoordsWindows when the program quits.
//
// The controls bear the names they have in the design (findChild finds them); the members of a control array
// share the name and carry their index in the property "index".
class WindowDataActions : public FloatingWindow<WindowDataActions, QMainWindow, DataActionsEditor> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 13; // its entry in gCoordsWindows
    static constexpr int kMinimumWidth = 540;
    static constexpr int kMinimumHeight = 362;
    enum Tab { TabElevation, TabElevationRange, TabTerrain, TabAutoCode, TabExpand };

    // The one window, built hidden on first use from the environment the application named; `furnish` gives
    // a freshly built window its menu bar and menu bindings.
    static WindowDataActions& Instance();
    static void SetEnvironment(
        AppSettings* settings, DataActionsEditor* editor, std::function<void(WindowDataActions&)> furnish = {});

    // A window of its own, for tests and for Instance(): built, opened, hidden.
    WindowDataActions(AppSettings& settings, DataActionsEditor& editor, QWidget* parent = nullptr);
    ~WindowDataActions() override;

    // ---- offered to the rest of the program
    void ShowMeNow();
    void InitMe();
    // The terrain value field that a terrain picked in the editor goes to; none on the tabs without one.
    QLineEdit* FocussedTerrainEditField() const { return pFocussedTerrEditField; }
    void TransferWindowSizeToGlobalProperties();
    void AdjustTabPanelSize();
    // The height of the content, below the window's menu bar: the height the design and entry 13 speak of.
    int ContentHeight() const;

    // ---- the tabs' work
    void ElevationFillingAdding(int type); // 0 fill, 1 add, 2 multiply, 3 border
    void ElevationSearch();
    void AdjustElevationStatistics();
    void ElevationRangeRecalc();
    void TerrainFillingReplacement();
    void TerrainBordering();
    void TerrainSearch();
    void TerrainAutoCoding();
    void CheckExpansionSizeToGrid();
    void ActionExpand();
    bool _MenuFileClose_Action();

    // The tabs' controls as plain values.
    ElevationForm ElevationFormNow() const;
    TerrainForm TerrainFormNow() const;
    AutoCodeForm AutoCodeFormNow() const;

    QTabWidget* TabPanelActions() const { return tabPanel_; }
    int thisLastSearchPos = -1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateElevationTab(QWidget* page);
    void CreateRangeTab(QWidget* page);
    void CreateTerrainTab(QWidget* page);
    void CreateAutoCodeTab(QWidget* page);
    void CreateExpandTab(QWidget* page);
    void ConnectControls();
    void Event_Open();
    void TabPanelActions_Change();
    void ApplyElevationRestriction();
    void ApplyTerrainRestriction();
    void RadioButtonTerrCategory_Action();
    void RadioButtonAutoCodeModel_Action(int index);
    void PushButtonTerrOverwrite_Action(int index);
    void WriteTerrainLabel(QLineEdit* field);
    // Shows the wheel, with the wait cursor, for the run of `work`.
    void WithWheel(QProgressBar* wheel, const std::function<void()>& work);
    int MenuBarHeight() const;

    AppSettings& settings_;
    DataActionsEditor& editor_;
    QPointer<QLineEdit> pFocussedTerrEditField;

    QTabWidget* tabPanel_ = nullptr;
    // Elevation
    QLineEdit* elevFill_ = nullptr;
    QLineEdit* elevAdd_ = nullptr;
    QLineEdit* elevMultiply_ = nullptr;
    QLineEdit* elevBorder_ = nullptr;
    QLabel* elevInstructions_ = nullptr;
    QComboBox* elevPenSize_ = nullptr;
    QComboBox* elevPenSlope_ = nullptr;
    QRadioButton* elevEntire_ = nullptr;
    QRadioButton* elevRestrict_ = nullptr;
    QRadioButton* elevTakeTerrain_ = nullptr;
    QLabel* elevTakeTerrainCaption_ = nullptr;
    QCheckBox* elevGreater_ = nullptr;
    QLineEdit* elevGreaterField_ = nullptr;
    QComboBox* elevLogical_ = nullptr;
    QCheckBox* elevLess_ = nullptr;
    QLineEdit* elevLessField_ = nullptr;
    QLineEdit* elevTerrainValue_ = nullptr;
    QLabel* elevTerrainValueLabel_ = nullptr;
    QLabel* elevStatisticsHeading_ = nullptr;
    QLabel* elevLow_ = nullptr;
    QLabel* elevHigh_ = nullptr;
    // Elevation range
    QLineEdit* rangeBaseLow_ = nullptr;
    QLineEdit* rangeBaseHigh_ = nullptr;
    QLineEdit* rangeNewLow_ = nullptr;
    QLineEdit* rangeNewHigh_ = nullptr;
    QProgressBar* rangeWheel_ = nullptr;
    QLabel* rangeStatisticsHeading_ = nullptr;
    QLabel* rangeLow_ = nullptr;
    QLabel* rangeHigh_ = nullptr;
    // Terrain
    QLineEdit* terrFill_ = nullptr;
    QLineEdit* terrReplace_ = nullptr;
    QLineEdit* terrNeighbour_ = nullptr;
    QComboBox* terrPenSize_ = nullptr;
    QComboBox* terrRate_ = nullptr;
    QComboBox* terrCategory_ = nullptr;
    QRadioButton* terrEntire_ = nullptr;
    QRadioButton* terrReplaceRadio_ = nullptr;
    QRadioButton* terrCategoryRadio_ = nullptr;
    QRadioButton* terrNeighbourRadio_ = nullptr;
    QLabel* terrCategoryCaption_ = nullptr;
    QLabel* terrNeighbourCaption_ = nullptr;
    QCheckBox* terrDiagonal_ = nullptr;
    QCheckBox* terrOrthogonal_ = nullptr;
    QFrame* terrSeparator_ = nullptr;
    // Terrain auto-code
    QRadioButton* autoModel_[2] {};
    QComboBox* autoResolution_ = nullptr;
    QSlider* autoSliders_[3] {};
    QLabel* autoSliderLabels_[3] {};
    QLabel* autoSliderValues_[3] {};
    QCheckBox* autoNegatives_ = nullptr;
    QCheckBox* autoObey_ = nullptr;
    QComboBox* autoQuality_ = nullptr;
    QProgressBar* autoWheel_ = nullptr;
    // Expand/Shrink
    QLineEdit* expandTop_ = nullptr;
    QLineEdit* expandLeft_ = nullptr;
    QLineEdit* expandRight_ = nullptr;
    QLineEdit* expandBottom_ = nullptr;
    QCheckBox* expandChecks_[9] {}; // data, BGM, shadows, trunks, roofs, bridges, OVM, MMM, clip roofs
    QCheckBox* expandCheckRoof_ = nullptr;
    QLabel* expandResult_ = nullptr;
    QPushButton* expandButton_ = nullptr;
    QProgressBar* expandWheel_ = nullptr;
};
