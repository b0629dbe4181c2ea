#pragma once

#include "model/roofcoordinatesclass.h"
#include "model/roofinspectorform.h"
#include "windows/common/pictureformwindow.h"

#include <array>
#include <optional>

struct AppSettings;
class MapClass;
class MenuBar2RoofInspector;
class PictureCanvas;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDownArrowsLarger;

// What the roof inspector needs of the editor window. The editor layer implements it over the one editor window;
// tests fake it.
class RoofInspectorHost {
public:
    virtual ~RoofInspectorHost() = default;

    // The editor's open map, none without one.
    virtual MapClass* Map() const = 0;
    virtual RoofCoordinatesClass* HighlightedRoof() const = 0;
    // Highlights `roof` on the map and repaints the editor window.
    virtual void HighlightRoof(RoofCoordinatesClass* roof) = 0;
    virtual void JumpToRoofOrBridge(int x, int y) = 0;
    // Keeps `before`, the roof as it was, as the editor's one roof undo step for `roof`, in place of any roof
    // undo step it held.
    virtual void KeepRoofUndo(const RoofCoordinatesClass& roof, RoofCoordinatesClass before) = 0;
    // The roofs were changed: their change mark, the window's modified mark, the Goto menu, the map redrawn and,
    // with a roof highlighted and the inspector shown, the inspector filled anew.
    virtual void RoofsChanged() = 0;
    // Deletes `roof` of the map as Edit > Clear does with it highlighted and roofs shown.
    virtual void ClearRoof(RoofCoordinatesClass* roof) = 0;
    virtual void EraseAllUndo() = 0;
    // Cuts the roof's exterior and or interior picture anew from the background and the interior background,
    // keeping its rectangle and polygon; then clears the cut-out, lays the editor out and marks the roofs changed.
    virtual void UpdateRoofToBGMGraphics(RoofCoordinatesClass* roof, bool exterior, bool interior) = 0;
    virtual bool HasBackgroundPicture() const = 0;
    virtual bool HasInteriorPicture() const = 0;
    virtual void ShowEditor() = 0;
    virtual void ShowBridgeInformations() = 0;
    virtual void Beep() = 0;
};

// "Roof Informations": one roof entry of the editor's map as a form of edit fields and two picture canvases, over a
// working copy of the entry. Typing only marks the window changed; the roof actions store the form into the working
// copy, change it and show it again; "Store changes back" stores the form into the map's roof, after handing the
// editor the roof as it was for its Undo. The window has a menu bar of its own (MenuBar2RoofInspector).
class WindowRoofInspector : public FloatingWindow<WindowRoofInspector, PictureFormWindow, RoofInspectorHost> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 5; // its entry of gCoordsWindows
    static constexpr int kCanvasTop = 305;

    // The one window, made hidden on first use; closing it deletes it, and the next use makes a new one.
    static WindowRoofInspector& Instance();
    static RoofInspectorHost* Host() { return ApplicationHost(); }

    explicit WindowRoofInspector(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowRoofInspector() override;

    // ---- showing (windowroofinspector.cpp)
    void InitMe() override;
    void TransferWindowSizeToGlobalProperties() override;
    // Shows the roof at `index` of the list that starts at `listHead`, or the empty state ("no roof selected"
    // while the map has roofs, else "no roof selectable"), and takes a new working copy; unsaved edits go.
    void FillWithData(RoofCoordinatesClass* listHead, int index, int roofCount, int mapType);
    void ReFillWithData(const RoofCoordinatesClass* roof);
    void ReFillWithEmpty();
    void CheckForLogicalIntegrity(const RoofCoordinatesClass* roof);

    // ---- editing and write-back (windowroofinspector_edit.cpp)
    void MarkChangesMade();
    void StoreDatasBackToRoof(RoofCoordinatesClass* roof);
    void StoreDatasBackToWindowEditorRoof();
    void PushButtonWriteBack_Action();
    void CheckBoxJump_Action();
    void LittleArrowsPressedDownAction();
    void LittleArrowsPressedUpAction();
    bool StaticTextError_MouseDown();

    // ---- actions and canvases (windowroofinspector_actions.cpp)
    void ActionAdjustVerticesToGraphics();
    void ActionClearThisRoof();
    void ActionUpdateToBGMGraphics(bool exterior, bool interior);
    void ActionEditPaste(const QImage& picture, PictureCanvas* canvas);
    void ActionEditCopy();
    void Event_EnableMenuItems();
    // Runs a working-copy command: the form into the working copy, `operation` on it, the form shown again.
    template <typename Operation> void WorkingCopyCommand(Operation&& operation);

    // ---- state
    std::optional<RoofCoordinatesClass> myActualRoof;
    RoofCoordinatesClass* theirActualRoof = nullptr;
    RoofCoordinatesClass* theirStartingRoof = nullptr;
    bool thisRoofIsOutsideMap = false;

    // ---- controls
    QLabel* StaticTextTotalNumber = nullptr;
    QLabel* StaticTextRoofTitle = nullptr;
    QLabel* StaticTextRoofSubTitle = nullptr;
    QLineEdit* EditFieldLeft = nullptr;
    QLineEdit* EditFieldTop = nullptr;
    QLineEdit* EditFieldWidth = nullptr;
    QLineEdit* EditFieldHeight = nullptr;
    QLabel* StaticTextOffsetExt = nullptr;
    QLabel* StaticTextOffsetInt = nullptr;
    std::array<QLabel*, 6> StaticTextTableHeading {};
    std::array<QLabel*, 12> StaticTextVertex {};
    std::array<QLineEdit*, 12> EditFieldVX {};
    std::array<QLineEdit*, 12> EditFieldVY {};
    QLineEdit* EditFieldNumberOfVertices = nullptr;
    QLineEdit* EditFieldImageCount = nullptr;
    QLabel* StaticTextExt = nullptr;
    QLabel* StaticTextInt = nullptr;
    QLineEdit* EditFieldVisibleWidth = nullptr;
    QCheckBox* CheckBoxJump = nullptr;
    PictureCanvas* CanvasExt = nullptr;
    PictureCanvas* CanvasInt = nullptr;
    UpDownArrowsLarger* LittleArrows1 = nullptr;
    QFrame* RoundRectangleError = nullptr;
    QLabel* StaticTextError = nullptr;

    // Every edit field, in the order the form stores them.
    std::vector<QLineEdit*> EditFields() const;
    MenuBar2RoofInspector& Menus() const { return menus_; }
    AppSettings& Settings() const { return settings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Activate() override;
    void BindEditField(QLineEdit* field);
    void EditField_GotFocus();
    void EditField_TextChange();
    // The form as the controls hold it, and the controls made to show a form.
    RoofInspectorForm FormFromControls() const;
    void ShowFormFields(const RoofInspectorForm& form);
    void ShowFormPictures(const RoofInspectorForm& form);
    void PlaceInteriorCanvasAndWidth();
    void GoToRoof(const RoofStep& step);
    int MenuBarHeight() const override;
    void SetPasteSizeChecks();
    // The map's own roof shown, when it is still one of the map's roofs; none otherwise.
    RoofCoordinatesClass* ShownMapRoof() const;
    QImage::Format PictureFormat() const;

    AppSettings& settings_;
    MenuBar2RoofInspector& menus_;
    QWidget* content_ = nullptr;
    // Per canvas (0 exterior, 1 interior): the roof has a picture the canvas could not show.
    std::array<bool, 2> keepsRoofsOwn_ {};
};
