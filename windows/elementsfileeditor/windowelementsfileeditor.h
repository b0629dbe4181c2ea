#pragma once

#include "model/terrainelementlist.h"
#include "windows/common/listeditorwindow.h"
#include "windows/common/hooklist.h"
#include "windows/common/floatingwindow.h"
#include "windows/elementsfileeditor/elementstable.h"

#include <functional>
#include <memory>

class MenuBar3EditElementsFile;
class QMenu;

// What the elements file editor reaches outside itself: the file services for elements files.
struct ElementsFileEditorServices : ListEditorFileServices { };

// Every hook of ElementsFileEditorServices, for the check that the application installs them all.
inline constexpr auto kElementsFileEditorServicesHooks = kListEditorFileServicesHooks;
static_assert(ListsEveryMember<ElementsFileEditorServices>(kElementsFileEditorServicesHooks),
    "a hook of ElementsFileEditorServices is missing from its list");

// "Editing external Terrain-Elements": one elements file as an eight-column table, apart from the element
// table the map is painted with (which nothing here touches). The rows are the working copy; the editor's
// own table is filled from them just before each save, which writes the file in the layout of the file it
// replaces and keeps each row's columns that the table does not show.
class WindowElementsFileEditor : public FloatingWindow<WindowElementsFileEditor, ListEditorWindow, void, ElementsFileEditorServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 14; // its entry in gCoordsWindows
    // The window of the running program, built (hidden) on first use on the settings and services the
    // application named, and again after it was closed.
    static WindowElementsFileEditor& Instance();
    static constexpr int kMaxRows = TerrainElementListClass::kMaxInUse; // what the reader reads back

    explicit WindowElementsFileEditor(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowElementsFileEditor() override;

    // ---- the window's data
    std::unique_ptr<TerrainElementListClass> thisList; // none until New or Open
    QString thisOriginalAbsolutePath;
    bool thisChanged = false;

    ElementsTableWidget* ListBox1() const { return list_; }
    MenuBar3EditElementsFile& Menus() const { return menus_; }

    // ---- window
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
    void AdjustColumnWidths();
    bool CheckForLoadedFile();
    // Asks before a changed table is dropped; true when it may go.
    bool MayDropChanges(const QString& question);

    // ---- cells and sorting
    void ListBox1_CellClick(int row, int column, int x, bool contextual);
    void ListBox1_CellAction(int row, int column);
    void ListBox1_HeaderPressed(int column);
    void SortByColumn(int column, bool ascending);

    // ---- context menu
    void PopupMenuClipboardHandling(QMenu& menu);

    // ---- menu handlers
    bool _HelpTerrainFileStructure_Action();
    bool _HelpTerrainFileEditing_Action();
    bool _FileElementsNew_Action();
    bool _FileElementsOpen_Action();
    bool _FileElementsSave_Action();
    bool _FileElementsSaveAs_Action();

    // The row's cells and the colour tag, as texts (the raw line in its cell form).
    ElementRowCells RowCells(int row) const;
    void SetRowCells(int row, const ElementRowCells& cells, bool setColourTag);

protected:
    void closeEvent(QCloseEvent* event) override;
    void PlaceControls(QSize content) override;
    bool MayEditRows() override;
    void RowsChanged() override;
    void FillRow(int row, const QStringList& fields) override;
    void RowsRestored() override;
    void EnableMenuItems() override;
    QString MenuCaption(const QString& name) const override;
    bool ListPressed(QMouseEvent& mouse) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void SetColourTag(int row, const QVariant& tag);
    QString TitleFor(const QString& path) const;

    MenuBar3EditElementsFile& menus_;
};
