#pragma once

#include "model/terrainelementlist.h"
#include "windows/common/hooklist.h"
#include "windows/common/oneofitskind.h"
#include "windows/elementsfileeditor/elementstable.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class ElementsTableWidget;
class MenuBar3EditElementsFile;
class QLabel;
class QMenu;
class QToolButton;
struct AppSettings;

// What the elements file editor reaches outside itself; the application installs it, tests fake it. A
// function that is not installed does nothing (a chooser then answers "cancelled").
struct ElementsFileEditorServices {
    std::function<void()> showMapEditor;
    // The open dialog for an elements file: the chosen path, empty when cancelled.
    std::function<QString()> chooseFileToOpen;
    // The save dialog for an elements file: the chosen path, empty when cancelled.
    std::function<QString()> chooseFileToSave;
};

// Every hook of ElementsFileEditorServices, for the check that the application installs them all.
inline constexpr std::tuple kElementsFileEditorServicesHooks {
    Hook { "showMapEditor", &ElementsFileEditorServices::showMapEditor },
    Hook { "chooseFileToOpen", &ElementsFileEditorServices::chooseFileToOpen },
    Hook { "chooseFileToSave", &ElementsFileEditorServices::chooseFileToSave },
};
static_assert(ListsEveryMember<ElementsFileEditorServices>(kElementsFileEditorServicesHooks),
    "a hook of ElementsFileEditorServices is missing from its list");

// "Editing external Terrain-Elements": one elements file as an eight-column table, apart from the element
// table the map is painted with (which nothing here touches). The rows are the working copy; the editor's
// own table is filled from them just before each save, which writes the file in the layout of the file it
// replaces and keeps each row's columns that the table does not show.
class WindowElementsFileEditor : public QMainWindow,
                                 public OneOfItsKind<WindowElementsFileEditor, ElementsFileEditorServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 14; // its entry in gCoordsWindows
    static constexpr int kMaxRows = TerrainElementListClass::kMaxInUse; // what the reader reads back

    explicit WindowElementsFileEditor(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowElementsFileEditor() override;

    // ---- the window's data
    std::unique_ptr<TerrainElementListClass> thisList; // none until New or Open
    QString thisOriginalAbsolutePath;
    bool thisChanged = false;
    QString thisUndoElement;
    int thisUndoLine = -1; // -1 none, 0 and above a removed row, -99 the whole table
    bool thisWeAreResizingMoving = false;

    ElementsTableWidget* ListBox1() const { return list_; }
    QToolButton* BevelButtonTasks(int index) const;
    QLabel* CanvasEnableDragReorder() const { return dragSwitch_; }
    QWidget* CanvasBorder() const { return border_; }
    MenuBar3EditElementsFile& Menus() const { return menus_; }

    // ---- window
    void InitMe();
    void ShowMeNow();
    // The list's text size in pixels (at least 1), its rows as high as the text needs.
    void SetListTextSize(int points);
    void TransferWindowSizeToGlobalProperties();
    void AdjustControlsToWindowSize();
    void Event_EnableMenuItems();
    ElementsEditorState State() const;

    // ---- table, load and save
    void LoadElementsFile(const QString& path);
    void SaveElementsFile(const QString& oldPath, const QString& newPath);
    void TransferFromListToListbox();
    // False when the rows do not fit the table (nothing is then transferred).
    bool TransferFromListboxToList();
    void MarkChanged(bool changed);
    void InitMyValues();
    void AllColumnsEditable(bool editable);
    void AdjustColumnWidths();
    bool CheckForLoadedFile();
    // Asks before a changed table is dropped; true when it may go.
    bool MayDropChanges(const QString& question);

    // ---- cells, sorting, drag reorder
    void ListBox1_CellClick(int row, int column, int x, bool contextual);
    void ListBox1_CellAction(int row, int column);
    void ListBox1_HeaderPressed(int column);
    void SortByColumn(int column, bool ascending);
    void CheckBoxDragReorderAction(bool on);

    // ---- row tasks, clipboard, context menu
    void ThisBevelButtonTask(int task);
    void UnifiedCMMAction(const QString& caption);
    void PopupMenuClipboardHandling(QMenu& menu);

    // ---- undo
    void StoreActualLineToUndoElement(int row);
    void StoreAllLinesToUndoElement();
    void RestoreFromUndo();

    // ---- menu handlers
    bool _FileElementsNew_Action();
    bool _FileElementsOpen_Action();
    bool _FileElementsSave_Action();
    bool _FileElementsSaveAs_Action();
    bool _MenuFileClose_Action();
    bool _MenuVisibilityShowEditor_Action();
    bool _HelpTerrainFileStructure_Action();
    bool _HelpTerrainFileEditing_Action();

    // The row's cells and the colour tag, as texts (the raw line in its cell form).
    ElementRowCells RowCells(int row) const;
    void SetRowCells(int row, const ElementRowCells& cells, bool setColourTag);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void SetCellText(int row, int column, const QString& text);
    void SetColourTag(int row, const QVariant& tag);
    QString MenuCaption(const QString& name) const;
    QString TitleFor(const QString& path) const;

    AppSettings& settings_;
    MenuBar3EditElementsFile& menus_;
    ElementsTableWidget* list_ = nullptr;
    QWidget* border_ = nullptr;
    QToolButton* tasks_[7] {};
    QLabel* dragSwitch_ = nullptr;
    bool editable_ = true;
    int quiet_ = 0; // the rows change from the program, not from an inline edit
};
