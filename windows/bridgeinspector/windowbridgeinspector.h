#pragma once

#include "windows/common/floatingwindow.h"
#include "model/bridgeinspectorform.h"
#include "windows/common/hooklist.h"
#include "windows/common/pictureformwindow.h"

#include <array>
#include <functional>
#include <optional>

struct AppSettings;
class MapClass;
class PictureCanvas;
class QCheckBox;
class QLabel;
class QLineEdit;

// What the bridge inspector reaches of the rest of the program; each may be left empty (tests leave some so), and
// then that step is skipped.
struct BridgeInspectorServices {
    // The editor's open map, none without one.
    std::function<MapClass*()> map;
    // The editor's undo, every kind of it, discarded: a bridge write-back cannot be undone.
    std::function<void()> eraseAllUndo;
    // The map's bridges were changed by a write-back: their change mark, the map redrawn and the shown inspector
    // filled anew from the map.
    std::function<void()> bridgesChanged;
    // The application's menu bar in the window, and its items bound to the window's handlers while it is in front
    // (a handler answering false lets the application's own run after it).
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
};

// Every hook of BridgeInspectorServices, for the check that the application installs them all.
inline constexpr std::tuple kBridgeInspectorServicesHooks {
    Hook { "map", &BridgeInspectorServices::map },
    Hook { "eraseAllUndo", &BridgeInspectorServices::eraseAllUndo },
    Hook { "bridgesChanged", &BridgeInspectorServices::bridgesChanged },
    Hook { "installMenuBar", &BridgeInspectorServices::installMenuBar },
    Hook { "bindMenuItem", &BridgeInspectorServices::bindMenuItem },
};
static_assert(ListsEveryMember<BridgeInspectorServices>(kBridgeInspectorServicesHooks),
    "a hook of BridgeInspectorServices is missing from its list");

// "Bridge Informations": the map's first bridge pair, entry 0 the blown and entry 1 the repaired bridge, side by
// side as a form of edit fields and a picture canvas each, with the map's bridge totals above. Typing, pasting and
// dropping change only the form and mark the window changed; "Store changes back" writes both columns into the
// map's two entries and discards the editor's undo. Closing asks nothing: unstored changes go with the window.
// The window shows the application's menu bar and binds File > Close, Edit > Copy and Edit > Paste.
class WindowBridgeInspector : public FloatingWindow<WindowBridgeInspector, PictureFormWindow, void, BridgeInspectorServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 16; // its entry of gCoordsWindows
    static constexpr int kCanvasTop = 305;
    static constexpr int kMinimumWidth = 570;

    // The one window, made hidden on first use; closing it deletes it, and the next use makes a new one.
    static WindowBridgeInspector& Instance();
    // Also a window already open works with the new services from then on.
    static void SetServices(BridgeInspectorServices services);
    // The services the application installed, for the check that it installed them all.

    WindowBridgeInspector(AppSettings& settings, BridgeInspectorServices services, QWidget* parent = nullptr);
    ~WindowBridgeInspector() override;

    // ---- filling, write-back, geometry (windowbridgeinspector.cpp)
    // Shows the pair (either may be none) and the totals, the girder total only for map types above 2, and takes
    // new working copies; unstored edits go.
    void FillWithData(BridgeCoordinatesClass* blown, BridgeCoordinatesClass* repaired, int bridgeCount,
        int bridgeEntryCount, int mapType, int girderEntryCount);
    // FillWithData with the map's entries 0 and 1 and its counts, or empty without a map.
    void FillFromMap(MapClass* map);
    void ReFillWithData(const BridgeCoordinatesClass* blown, const BridgeCoordinatesClass* repaired);
    void ReFillWithEmpty();
    void MarkChangesMade();
    void StoreDatasBackToWindowEditorBridge();
    void StoreDatasBackToBridges(BridgeCoordinatesClass* blown, BridgeCoordinatesClass* repaired);
    void InitMe() override;
    void TransferWindowSizeToGlobalProperties() override;

    // ---- events and commands (windowbridgeinspector_events.cpp)
    void PushButtonWriteBack_Action();
    void CheckBoxKeepSize_Action();
    void CheckBoxKeepSize_Open();
    void Event_Activate() override;
    bool _MenuFileClose_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    void ActionEditPaste(const QImage& picture, PictureCanvas* canvas);
    void ActionEditCopy();

    // ---- state
    std::optional<BridgeCoordinatesClass> myActualBridgeBlown;
    BridgeCoordinatesClass* theirActualBridgeBlown = nullptr;
    std::optional<BridgeCoordinatesClass> myActualBridgeRepaired;
    BridgeCoordinatesClass* theirActualBridgeRepaired = nullptr;

    // ---- controls
    QLabel* StaticTextTotalNumber = nullptr;
    QLineEdit* EditFieldLeftBlown = nullptr;
    QLineEdit* EditFieldTopBlown = nullptr;
    QLineEdit* EditFieldWidthBlown = nullptr;
    QLineEdit* EditFieldHeightBlown = nullptr;
    QLabel* StaticTextBlown = nullptr;
    QLabel* StaticTextRepaired = nullptr;
    PictureCanvas* CanvasBlown = nullptr;
    PictureCanvas* CanvasRepaired = nullptr;
    QLineEdit* EditFieldLeftRepaired = nullptr;
    QLineEdit* EditFieldTopRepaired = nullptr;
    QLineEdit* EditFieldWidthRepaired = nullptr;
    QLineEdit* EditFieldHeightRepaired = nullptr;
    QCheckBox* CheckBoxDefinedBlown = nullptr;
    QCheckBox* CheckBoxDefinedRepaired = nullptr;
    QCheckBox* CheckBoxKeepSize = nullptr;
    QLabel* StaticTextBridgeCount = nullptr;
    QLabel* StaticTextTotalGirder = nullptr;

    // The eight coordinate fields: the blown column's x0, y0, width, height, then the repaired column's.
    std::array<QLineEdit*, 8> EditFields() const;
    AppSettings& Settings() const { return settings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One column's controls.
    struct ColumnControls {
        QLineEdit *left, *top, *width, *height;
        QCheckBox* defined;
        PictureCanvas* canvas;
        QLabel* caption;
        const char* captionText;
        std::size_t index; // 0 blown, 1 repaired
    };

    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    ColumnControls Column(std::size_t index) const;
    BridgeInspectorColumn ColumnFromControls(std::size_t index) const;
    void ShowColumn(std::size_t index, const BridgeInspectorColumn& column);
    void ShowNoEntry(std::size_t index);
    void PlaceRepairedColumn();
    void ShowTotals(int bridgeCount, int bridgeEntryCount, int girderEntryCount, int mapType);
    // The map's own entry `entry` (0 or 1) when it is still that entry of the open map; none otherwise (no map,
    // another map, or lists that have grown since the fill).
    BridgeCoordinatesClass* LiveMapEntry(BridgeCoordinatesClass* entry, std::size_t index) const;
    MapClass* Map() const;
    int MenuBarHeight() const override;

    AppSettings& settings_;
    BridgeInspectorServices services_;
    QWidget* content_ = nullptr;
    // Per column: the entry has a picture the canvas could not show.
    std::array<bool, 2> keepsEntrysOwn_ {};
};
