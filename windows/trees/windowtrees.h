#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/trees/treesservices.h"

#include <QMainWindow>

#include <memory>

class PatchCanvas;
class PatchFrame;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QToolButton;
class TerrainElementListClass;
class TerrainPatchClass;
class TreeListEditing;
class TreesListBox;
struct AppSettings;

// The "Trees" window: the root-level tree patches and the tree libraries in a list on the left, an editor
// of the selected patch's grid, hotpoint, size, opacity and picture in the middle, and the selected
// library's settings and the library buttons on the right. It exists once for the whole run: closing it
// by the user only hides it, asking first when libraries have unsaved changes.
class WindowTrees : public FloatingWindow<WindowTrees, QMainWindow, void, TreesServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 11; // its entry in gCoordsWindows
    static constexpr int kMaximumWidth = 700;

    // The window of the running program, built (hidden, opened) on first use on the settings, the element
    // table and the services the application named before.
    static WindowTrees& Instance();
    static void SetTable(const TerrainElementListClass* table);

    WindowTrees(AppSettings& settings, const TerrainElementListClass* table, TreesServices services = {},
        QWidget* parent = nullptr);
    ~WindowTrees() override;

    AppSettings& Settings() const { return settings_; }

    // ---- properties
    int thisTreeMode = -1;
    int thisSelectedTerrain = -1;
    bool thisChanged = false;
    bool thisLibrariesPresent = false;
    bool myProgramLaunchedEditFieldChange = false;
    int thisContextualMenuArea = -1;
    bool thisEnableDragReorder = false;

    // ---- controls, by the names of the window's design
    TreesListBox* ListBoxPatches() const { return list_; }
    QLabel* StaticTextHeading() const { return heading_; }
    QToolButton* DisclosureTriangle1() const { return triangle1_; }
    QToolButton* DisclosureTriangle2() const { return triangle2_; }
    QWidget* CanvasBorder() const { return canvasBorder_; }
    QToolButton* BevelButtonTasks(int index) const { return tasks_[index]; }
    QLabel* CheckboxEnableDragReorder() const { return dragReorder_; }
    PatchFrame* RoundRectangle1() const { return frame_; }
    PatchCanvas* CanvasData() const { return canvas_; }
    QComboBox* PopupMenuWidth() const { return popupWidth_; }
    QComboBox* PopupMenuHeight() const { return popupHeight_; }
    QComboBox* PopupMenuOpacity() const { return popupOpacity_; }
    QComboBox* PopupMenuImage() const { return popupImage_; }
    QLabel* StaticTextOpacity() const { return textOpacity_; }
    QLabel* StaticTextNumberOfElements() const { return numberOfElements_; }
    QToolButton* BevelButtonTool(int index) const { return tools_[index]; }
    QLabel* StaticTextSelected() const { return textSelected_; }
    QLabel* StaticTextTerrain() const { return staticTextTerrain_; }
    QLabel* StaticTextHot() const { return textHot_; }
    QLabel* StaticTextPoint() const { return textPoint_; }
    QLabel* StaticTextHintText() const { return hint_; }
    QFrame* Separator1() const { return separator_; }
    QPlainTextEdit* EditFieldLibraryComment() const { return comment_; }
    QToolButton* BevelButtonChangeColor() const { return colorButton_; }
    QCheckBox* CheckBoxWriteProtected() const { return writeProtected_; }
    QCheckBox* CheckBoxAutoloadStart() const { return autoload_; }
    QComboBox* PopupMenuColorDepth() const { return popupDepth_; }
    QComboBox* PopupMenuResolution() const { return popupResolution_; }
    QToolButton* PushButtonLibrary(int index) const { return libraryButtons_[index]; }
    QLabel* StaticTextExportRootHelp() const { return exportHelp_; }
    // The controls in creation order (44; the contextual menu has no place).
    const QList<QWidget*>& Controls() const { return controls_; }
    // The beeps sounded so far (refused edits, presses outside the grid).
    int Beeps() const { return beeps_; }

    // ---- the shell
    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void Event_Open();
    void Event_Resized();
    void DisclosureTriangle1_Action();
    void DisclosureTriangle2_Action();
    // True to refuse the close.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Activate();
    void Event_EnableMenuItems(const std::function<void(const QString&, bool)>& enable);
    bool _MenuFileClose_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool Event_MouseWheel(int horizontal, int vertical);
    void EnableOpacityMenu(bool enabled);

    // ---- the selected entry in the controls
    void TransferActualPatchDataToControls();
    void SetColorBevelButton(unsigned colour, bool none);

    // ---- the patch editor
    void BevelButtonTool_Action(int index);
    bool CanvasData_MouseDown(int x, int y, bool contextual);
    void CanvasData_MouseDrag(int x, int y);
    void MouseDownTreeAction(int x, int y);
    void ShowSelectedTerrain();
    void ShowHotpointCoords();
    void SetModeEditCursor(int number);
    void PopupMenuWidth_Change();
    void PopupMenuHeight_Change();
    void PopupMenuOpacity_Change();
    void PopupMenuImage_Change();
    void DropObjectActionPictureToCanvas(const QImage& picture);
    void ForceListBoxToRedrawListIndexRow();

    // ---- the library panel
    void EditFieldLibraryComment_TextChange();
    void CheckBoxWriteProtected_Action();
    void CheckBoxAutoloadStart_Action();
    void BevelButtonChangeColor_Action();
    void PopupMenuColorDepth_Change();
    void PopupMenuResolution_Change();
    void MarkChanged(bool changed);
    void MarkChangedLibrary(int row, bool changed);
    void MarkChangedPatchInLibrary();
    void MarkLibrariesPresent(bool present);

    // ---- library files
    void ThisLibraryButtonAction(int index);
    void LibraryAddNewAtBottom();
    void LibraryAddExternalAtBottom();
    void LibraryAddExternalAtListIndex(int index, const std::shared_ptr<TerrainPatchClass>& root, bool askWhenMissing);
    void LibrarySave(int row, bool forceDialog);
    void LibraryRootAllExport();

    // ---- the list
    // The editing of the list's rows and the chains behind them.
    TreeListEditing& Editing() const { return *editing_; }
    void CellClickAction(int row, int column);
    void CellTextChange(int row, int column);
    void ThisBevelButtonAction(int task);
    void DragReorderRowAction(int from, int to);
    void EntryAddBelowToChain(int row, const std::shared_ptr<TerrainPatchClass>& patch, bool atTop);
    std::shared_ptr<TerrainPatchClass> EntryRemoveFromChain(int row);
    void SecondColumnEditable(bool editable);
    void ExpandRowAction(int row, bool allowDialogs);
    void CollapseRowAction(int row);
    void ExpandAll(bool state, bool invert, bool restore);
    void AdjustFontSizeToGlobalProperties();
    void CheckboxDragReorderAction(bool enabled);
    int GetLibraryIndexOfSubelement(int row) const;
    std::shared_ptr<TerrainPatchClass> GetElementWithLibraryRoot(int row) const;
    // The entry a row shows: a root-level entry, or a member of the library above it.
    std::shared_ptr<TerrainPatchClass> EntryOfRow(int row) const;
    void NotifyThisRowIsProtected();
    void EditCopyAction(bool textCopy, int area);
    void EditPasteAction(int area);

    // ---- contextual menus and hints
    bool MouseDownConstructCMM(QMenu& menu);
    bool ContextualMenuAction(const QString& caption);
    void ShowHint(bool shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    void FillPopups();
    void ListRootLevelEntries();
    void FillLibraryRow(int row, const TerrainPatchClass& root);
    void SizePopupChange(QComboBox* popup, bool width);
    QString MenuCaption(const QString& item) const;
    void Beep();
    void RefreshCanvas();
    void LibraryPopupsFrom(const TerrainPatchClass& root);
    void SwitchControlsForRow(int row);
    void AdjustToolPaletteMenu();
    QString SaveTreeImage(const QImage& picture);

    AppSettings& settings_;
    const TerrainElementListClass* table_;
    TreesServices services_;
    int beeps_ = 0;

    QWidget* content_ = nullptr;
    QList<QWidget*> controls_;
    TreesListBox* list_ = nullptr;
    std::unique_ptr<TreeListEditing> editing_;
    QLabel* heading_ = nullptr;
    QToolButton* triangle1_ = nullptr;
    QToolButton* triangle2_ = nullptr;
    QWidget* canvasBorder_ = nullptr;
    QToolButton* tasks_[3] = {};
    QLabel* dragReorder_ = nullptr;
    PatchFrame* frame_ = nullptr;
    PatchCanvas* canvas_ = nullptr;
    QComboBox* popupWidth_ = nullptr;
    QComboBox* popupHeight_ = nullptr;
    QComboBox* popupOpacity_ = nullptr;
    QComboBox* popupImage_ = nullptr;
    QLabel* textWidth_ = nullptr;
    QLabel* textHeight_ = nullptr;
    QLabel* textOpacity_ = nullptr;
    QLabel* textImage_ = nullptr;
    QLabel* numberOfElements_ = nullptr;
    QToolButton* tools_[4] = {};
    QLabel* textSelected_ = nullptr;
    QLabel* staticTextTerrain_ = nullptr;
    QLabel* textHot_ = nullptr;
    QLabel* textPoint_ = nullptr;
    QLabel* hint_ = nullptr;
    QFrame* separator_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    QCheckBox* writeProtected_ = nullptr;
    QCheckBox* autoload_ = nullptr;
    QComboBox* popupDepth_ = nullptr;
    QComboBox* popupResolution_ = nullptr;
    QToolButton* libraryButtons_[7] = {};
    QLabel* exportHelp_ = nullptr;
};
