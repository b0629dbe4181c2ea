#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/common/hooklist.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <tuple>
#include <vector>

class ElementsTableWidget;
struct ListStripLayout;
class QImage;
class QLabel;
class QMouseEvent;
class QToolButton;
struct AppSettings;

// What a list editor with files of its own (the elements file editor, the bulk replacement) reaches outside
// itself; the application installs it, tests fake it. A function that is not installed does nothing (a
// chooser then answers "cancelled").
struct ListEditorFileServices {
    std::function<void()> showMapEditor;
    // The open and save dialogs for the editor's file: the chosen path, empty when cancelled.
    std::function<QString()> chooseFileToOpen;
    std::function<QString()> chooseFileToSave;
};

// The hooks every list editor with files of its own takes; each editor's list begins with them.
inline constexpr std::tuple kListEditorFileServicesHooks {
    Hook { "showMapEditor", &ListEditorFileServices::showMapEditor },
    Hook { "chooseFileToOpen", &ListEditorFileServices::chooseFileToOpen },
    Hook { "chooseFileToSave", &ListEditorFileServices::chooseFileToSave },
};

// One task button of a list editor's strip: its task, its left edge, its help tag and its picture.
struct ListTaskButtonDesign {
    int index;
    int left;
    const char* helpTag;
    const QImage& (*icon)();
};
// The seven task buttons every list editor has, by task: insert above, insert below, duplicate and delete
// from 12, then smaller text, larger text and help from `textSizeLeft`, each 35 right of the one before.
std::vector<ListTaskButtonDesign> ListTaskButtons(int textSizeLeft);

// What sets one list editor apart from the others.
struct ListEditorDesign {
    int windowNumber = 0; // its entry in gCoordsWindows
    int helpRow = 0; // the help topic of task 6
    int minimumHeight = 0; // the least height its kept place may give it
    bool keepsTextSize = true; // the text size is kept with the place
    bool newRowsHaveCells = false; // an inserted row gets empty cells rather than none
    Qt::CaseSensitivity captionCase = Qt::CaseInsensitive; // how a command's caption is told
};

// A window that edits a list of text rows in a table above a strip of task buttons: the elements file
// editor, the bulk replacement and the meta comments. What they share: the place kept in gCoordsWindows,
// the row tasks (insert, duplicate, delete, text size, help), the Edit commands by caption, the one-step undo
// of deleted rows, the drag-reorder switch, the mouse wheel and the parts of the window. What a window does
// with its rows once they changed, and what it checks before they may, is its own.
class ListEditorWindow : public QMainWindow, public FloatingWindowPlace {
    Q_OBJECT
public:
    ~ListEditorWindow() override;

    // ---- the window's data
    int thisUndoLine = -1; // -1 none, 0 and above a removed row, -99 the whole list
    QString thisUndoElement;

    QToolButton* BevelButtonTasks(int index) const;
    QLabel* CanvasEnableDragReorder() const { return dragSwitch_; }
    QWidget* CanvasBorder() const;

    // ---- window
    // Puts the window where its entry of gCoordsWindows keeps it, with the text size kept there, and places
    // the controls.
    virtual void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void AdjustControlsToWindowSize();
    // The list's text size and the rows as high as the text needs; in pixels unless a window says otherwise.
    virtual int ListTextSize() const;
    virtual void SetListTextSize(int size);

    // ---- row tasks and Edit commands
    // 0 and 1 insert an empty row above or below the current one, 2 duplicates it, 3 deletes the selected
    // rows (keeping them for undo), 4 and 5 make the text smaller or larger, 6 shows the window's help topic.
    virtual void ThisBevelButtonTask(int task);
    // Carries out an Edit command given by its caption, as the window's Edit items and its context menu name it.
    void UnifiedCMMAction(const QString& caption);
    // Whether a click opens a cell for editing and F2 edits; off while rows are dragged.
    void AllColumnsEditable(bool editable);
    bool ColumnsEditable() const { return columnsEditable_; }
    void CheckBoxDragReorderAction(bool on);

    // ---- undo of deleted rows: a row's text is its cells joined by TAB
    void StoreActualLineToUndoElement(int row);
    void StoreAllLinesToUndoElement();
    void RestoreFromUndo();

    // ---- menu handlers
    bool _MenuFileClose_Action();

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // The first selected row, or -1.
    int CurrentRow() const;

protected:
    ListEditorWindow(AppSettings& settings, const ListEditorDesign& design, QWidget* parent);

    // The window's parts, each under its design's name: the list with its headings (an edited cell runs
    // `cellAction`, a pressed heading `headerPressed`), the strip the task buttons stand on, one task button
    // (`size` its picture's and its own) and the drag-reorder switch.
    ElementsTableWidget* CreateList(QWidget* parent, const QString& name, const QStringList& headings,
        std::function<void(int row, int column)> cellAction, std::function<void(int column)> headerPressed);
    QLabel* CreateStrip(QWidget* parent, QRect place);
    QToolButton* CreateTaskButton(QWidget* parent, const ListTaskButtonDesign& design, QPoint at, QSize size);
    void CreateDragSwitch(QWidget* parent, QRect place);
    // Places the controls in the window's content of `size`.
    virtual void PlaceControls(QSize content) = 0;
    // The list, the strip and what stands on the strip's line (the task buttons and the switch not made on it)
    // where the window's layout puts them.
    void PlaceListAndStrip(const ListStripLayout& layout);
    // Puts the rows in the order `order` gives (the row that goes first, then the next...), cells and tags with them.
    void ReorderRows(const std::vector<int>& order);
    void SetRowCount(int rows);

    // Whether rows may be added, duplicated, deleted or pasted; a window may tell the user why not.
    virtual bool MayEditRows() { return true; }
    // The rows were edited by a task, a command, a drag or a sort.
    virtual void RowsChanged() = 0;
    // Sets the cells of a row put back by the undo.
    virtual void FillRow(int row, const QStringList& fields);
    // The undo has put its rows back.
    virtual void RowsRestored() { }
    // The window's enabling rules, run again after an Edit command.
    virtual void EnableMenuItems() { }
    // The current caption of the named menu item.
    virtual QString MenuCaption(const QString& name) const = 0;
    // A press on the list's viewport; true when handled and the list goes no further.
    virtual bool ListPressed(QMouseEvent& mouse) = 0;
    // The window has come to the front.
    virtual void Event_Activate() { }

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

    AppSettings& settings_;
    ElementsTableWidget* list_ = nullptr;
    QLabel* border_ = nullptr;
    QLabel* dragSwitch_ = nullptr;
    int quiet_ = 0; // the rows change from the program, not from an inline edit

private:
    QString RowUndoText(int row) const;

    ListEditorDesign design_;
    std::vector<QToolButton*> tasks_;
    bool columnsEditable_ = true;
};
