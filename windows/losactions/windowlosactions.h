#pragma once

#include "windows/common/floatingwindow.h"
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class LosDataClass;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct AppSettings;

// What the LOS actions window works on: the editor's open map and its LOS table. The editor side
// installs it; tests fake it.
class LosActionsEditor {
public:
    virtual ~LosActionsEditor() = default;
    virtual bool HasMap() const = 0;
    // The editor's LOS table; null while it has none.
    virtual LosDataClass* LosTable() const = 0;
    // The map's LOS changed (the editor's change code 4); the map view shows it.
    virtual void MarkLosChanged() = 0;
    // A new table in way 0 to 3 (distance limits only, original, elevation tiles, deployment tiles).
    virtual void GenerateLos(int way, const std::array<int, 4>& limits) = 0;
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
    virtual void SetPlainEditCaptions() = 0;
};

// The "LOS actions" window: on its first tab the open map's LOS table is generated in one of four
// ways with a distance limit per layer, on the second a whole layer is switched on or off, on the third
// one layer is copied onto another. A document window that really closes: its place and size go to
// entry 10 of gCoordsWindows when it closes, and the next use builds it anew.
//
// The controls bear the names they have in the design; those of a control array share the name and
// carry their index in the property "index" (and through the accessors below). The index of every
// per-layer control is its layer: 0 soldier viewing soldier, 1 soldier viewing vehicle, 2 vehicle
// viewing soldier, 3 vehicle viewing vehicle.
class WindowLosActions : public FloatingWindow<WindowLosActions, QWidget, LosActionsEditor> {
    Q_OBJECT
public:
    // The one window, built hidden on first use from the environment the application set.
    static WindowLosActions& Instance();
    static void SetEnvironment(AppSettings* settings, LosActionsEditor* editor);

    // A window of its own, for tests and for Instance(): built, opened, hidden.
    WindowLosActions(AppSettings& settings, LosActionsEditor& editor, QWidget* parent = nullptr);
    ~WindowLosActions() override;

    void ShowMeNow();
    void InitMe();
    void TransferWindowSizeToGlobalProperties();
    void AdjustTabPanelSize();
    // Enables, shows and words the buttons and messages by whether the editor holds a map and a table.
    // There is no menu-enabling pass for this window here, so it also runs on activation and whenever
    // the editor's map or table changes (through the editor side).
    void ButtonEnablingRoutine();
    void InitPopupMenusDistance();

    // ---- handlers, by control and index
    void TabPanelActions_Change();
    void PopupMenuDistance_Change(int index);
    void PushButtonInitWithLimit_Action(int index);
    void PushButtonInitON_Action(int index);
    void PushButtonInitOFF_Action(int index);
    void RadioButtonSource_Action(int index);
    void RadioButtonDestination_Action(int index);
    void PushButtonCopyDoIt_Action();
    bool _MenuFileClose_Action();

    // ---- the controls
    QTabWidget* TabPanelActions() const { return tabPanel_; }
    QPushButton* PushButtonInitWithLimit(int index) const { return initWithLimit_[std::size_t(index)]; }
    QComboBox* PopupMenuDistance(int index) const { return distance_[std::size_t(index)]; }
    QPushButton* PushButtonInitON(int index) const { return initOn_[std::size_t(index)]; }
    QPushButton* PushButtonInitOFF(int index) const { return initOff_[std::size_t(index)]; }
    QRadioButton* RadioButtonSource(int index) const { return source_[std::size_t(index)]; }
    QRadioButton* RadioButtonDestination(int index) const { return destination_[std::size_t(index)]; }
    QPushButton* PushButtonCopyDoIt() const { return copyDoIt_; }
    QLabel* StaticTextInitError() const { return initError_; }
    QLabel* StaticTextLayerError() const { return layerError_; }
    QLabel* StaticTextCopyError() const { return copyError_; }

    // The rows of a distance popup: the four named ones, then the distances 2 to 250.
    static QStringList DistanceRows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The ON and OFF buttons: one layer of the LOS table set to LOS everywhere or nowhere.
    void SetWholeLayer(int index, bool on);
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Close();
    void Event_Activate();
    // Places a control of a tab at its place in window coordinates.
    void Place(QWidget* control, int left, int top, int width, int height);
    void PlaceControls();
    QLabel* AddText(QWidget* page, const char* name, const QString& text, int left, int top, int width, int height);
    void SetInitErrorColour(bool errorColour);

    AppSettings& settings_;
    LosActionsEditor& editor_;

    QTabWidget* tabPanel_ = nullptr;
    std::array<QPushButton*, 4> initWithLimit_ {};
    std::array<QComboBox*, 4> distance_ {};
    std::array<QLabel*, 4> initDistance_ {};
    std::array<QLabel*, 4> initLayer_ {};
    std::array<QPushButton*, 4> initOn_ {};
    std::array<QPushButton*, 4> initOff_ {};
    std::array<QRadioButton*, 4> source_ {};
    std::array<QRadioButton*, 4> destination_ {};
    QGroupBox* sourceBox_ = nullptr;
    QGroupBox* destinationBox_ = nullptr;
    QPushButton* copyDoIt_ = nullptr;
    QLabel* initHeading_ = nullptr;
    QLabel* layerHeading_ = nullptr;
    QLabel* copyHeading_ = nullptr;
    QLabel* initError_ = nullptr;
    QLabel* layerError_ = nullptr;
    QLabel* copyError_ = nullptr;
    // every control's place in window coordinates, for placing it on its tab page
    std::vector<std::pair<QWidget*, QRect>> places_;
};
