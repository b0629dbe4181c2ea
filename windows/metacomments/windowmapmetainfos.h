#pragma once

#include "windows/common/hooklist.h"
#include "windows/common/oneofitskind.h"
#include "windows/metacomments/metacommentsrules.h"

#include <QLabel>
#include <QMainWindow>

#include <functional>

class ElementsTableWidget;
class MetaCommentList;
class QMenu;
class QTableWidget;
class QToolButton;
struct AppSettings;

// What the meta comments window reaches outside itself; the application installs it, tests fake it. A
// function that is not installed does nothing.
struct MapMetaInfosServices {
    // The meta comments of the open map, which the window shows and edits in place. Without one the window
    // keeps a list of its own.
    MetaCommentList* list = nullptr;
    // The comments' changed mark: read, and set through the one MarkChanged that also marks this window, the
    // editor (on true) and the map properties window. Without them the window keeps the mark itself.
    std::function<bool()> isChanged;
    std::function<void(bool changed)> markChanged;
    // Whether a map is open, and whether one of its file parts has unsaved changes.
    std::function<bool()> mapOpen;
    std::function<bool()> mapChanged;
    // The application's menu bar in the window, its items bound to the window's handlers while it is in
    // front, its enabling rules, and the current caption of an item.
    std::function<void(QMainWindow* window)> installMenuBar;
    std::function<void(QWidget* window, const QString& item, std::function<bool()> handler)> bindMenuItem;
    std::function<void(QWidget* window, std::function<void(const std::function<void(const QString&, bool)>&)> rules)>
        setEnableRules;
    std::function<QString(const QString& item)> menuCaption;
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
    std::function<void()> plainEditCaptions;
};

// Every hook of MapMetaInfosServices, for the check that the application installs them all.
inline constexpr std::tuple kMapMetaInfosServicesHooks {
    Hook { "list", &MapMetaInfosServices::list },
    Hook { "isChanged", &MapMetaInfosServices::isChanged },
    Hook { "markChanged", &MapMetaInfosServices::markChanged },
    Hook { "mapOpen", &MapMetaInfosServices::mapOpen },
    Hook { "mapChanged", &MapMetaInfosServices::mapChanged },
    Hook { "installMenuBar", &MapMetaInfosServices::installMenuBar },
    Hook { "bindMenuItem", &MapMetaInfosServices::bindMenuItem },
    Hook { "setEnableRules", &MapMetaInfosServices::setEnableRules },
    Hook { "menuCaption", &MapMetaInfosServices::menuCaption },
    Hook { "plainEditCaptions", &MapMetaInfosServices::plainEditCaptions },
};
static_assert(ListsEveryMember<MapMetaInfosServices>(kMapMetaInfosServicesHooks),
    "a hook of MapMetaInfosServices is missing from its list");

// "Map meta comments": the open map's meta comments as a two-column list of keys and values, edited in place
// with task buttons below it (insert, duplicate, delete, text size, help), favourite keys from a triangle at
// the right end of every key cell, the clipboard and a one-step undo of deletions. The window exists once for
// the whole run; closing it only hides it, and its place, size and text size are entry 15 of gCoordsWindows,
// stored whenever it is hidden or closed.
class WindowMapMetaInfos : public QMainWindow, public OneOfItsKind<WindowMapMetaInfos, MapMetaInfosServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 15; // its entry in gCoordsWindows
    static constexpr QSize kContentSize { 500, 474 };

    explicit WindowMapMetaInfos(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowMapMetaInfos() override;

    // ---- the window's data
    int thisUndoLine = -1; // -1 none, 0 and above a removed row, -99 the whole list
    QString thisUndoElement;
    bool thisWeAreResizingMoving = false;
    bool thisChanged() const;

    ElementsTableWidget* ListBox1() const { return list_; }
    QTableWidget* List() const;
    QToolButton* BevelButtonTasks(int index) const;
    QLabel* CanvasEnableDragReorder() const { return dragSwitch_; }
    QWidget* CanvasBorder() const { return border_; }
    MetaCommentList& Comments() const;

    // ---- window
    void ShowMeNow();
    void InitMe();
    void InitMyValues();
    void TransferWindowSizeToGlobalProperties();
    void AdjustControlsToWindowSize();
    void AdjustColumnWidths();
    MetaCommentsState State() const;
    void Event_EnableMenuItems(const std::function<void(const QString&, bool)>& setEnabled);
    void MarkChanged(bool changed);
    // The list's rows were changed from outside (a data file read, an import): the view shows them anew, and
    // a list that was replaced drops the undo record, which belongs to the old one.
    void ListRefilled(bool replaced);

    // ---- list editing
    void ThisBevelButtonTask(int task);
    void AllColumnsEditable(bool editable);
    bool ColumnsEditable() const { return columnsEditable_; }
    void CheckBoxDragReorderAction(bool on);
    void ListBox1_CellAction(int row, int column);
    void ListBox1_SortColumn(int column);
    void ContextualMenu1_Action(const QString& item);
    int ListTextSize() const;

    // ---- clicks, pop-ups and Edit commands
    // A press on the list at `at` (list coordinates); true when handled and the list goes no further.
    bool ListBox1_MouseDown(QPoint at, bool contextual, QPoint globalAt);
    // A click on a cell, `x` from the cell's left edge.
    void ListBox1_CellClick(int row, int column, int x, bool contextual, QPoint globalAt);
    void PopupMenuFavorites(QPoint globalAt);
    void PopupMenuClipboardHandling(QPoint globalAt);
    void FillClipboardMenu(QMenu& menu);
    void UnifiedCMMAction(const QString& command);
    QString MenuCaption(const QString& name) const;

    // ---- undo
    void StoreActualLineToUndoElement(int row);
    void StoreAllLinesToUndoElement();
    void RestoreFromUndo();

    // ---- menu handlers
    bool _MenuFileClose_Action();

    // The row of the list as shown, the first selected one or -1.
    int CurrentRow() const;
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);

    // Shows a pop-up and answers the chosen entry (none when dismissed); tests answer in its place.
    std::function<QAction*(QMenu& menu, QPoint globalAt)> runMenu;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void Event_Activate();
    // Shows the list's rows anew, decoded.
    void FillFromList();
    // Writes the rows as shown into the list, as Mac Roman bytes.
    void WriteThrough();
    // The rows were edited here: into the list, and marked changed.
    void RowsEdited();
    void SetListTextSize(int points);
    QAction* RunMenu(QMenu& menu, QPoint globalAt);

    AppSettings& settings_;
    ElementsTableWidget* list_ = nullptr;
    QLabel* border_ = nullptr;
    QLabel* dragSwitch_ = nullptr;
    QToolButton* tasks_[7] {};
    bool columnsEditable_ = true;
    bool ownChanged_ = false; // the mark while no application keeps it
    int quiet_ = 0; // the rows change from the program, not from an inline edit
};
