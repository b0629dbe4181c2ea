#pragma once

#include "formats/translationtable.h"
#include "operations/mapwide/translationrun.h"
#include "windows/bulkreplacement/bulkreplacementrules.h"
#include "windows/common/hooklist.h"
#include "windows/common/oneofitskind.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class MenuBar5BulkReplacement;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableWidget;
class QToolButton;
struct AppSettings;

// What the bulk replacement window reaches outside itself; the application installs it, tests fake it. A
// function that is not installed does nothing (a chooser then answers "cancelled", a map is not there).
struct DataBulkActionsServices {
    std::function<void()> showMapEditor;
    // The open and save dialogs for a table file: the chosen path, empty when cancelled.
    std::function<QString()> chooseFileToOpen;
    std::function<QString()> chooseFileToSave;
    // Whether a map is open in the editor.
    std::function<bool()> hasMap;
    // The replacement on the open map, as one undoable step: the question, the undo snapshot, the pass,
    // the used marks and the change mark are the editor's.
    std::function<void(const std::vector<TerrainTranslation>& rows)> replaceTerrain;
};

// Every hook of DataBulkActionsServices, for the check that the application installs them all.
inline constexpr std::tuple kDataBulkActionsServicesHooks {
    Hook { "showMapEditor", &DataBulkActionsServices::showMapEditor },
    Hook { "chooseFileToOpen", &DataBulkActionsServices::chooseFileToOpen },
    Hook { "chooseFileToSave", &DataBulkActionsServices::chooseFileToSave },
    Hook { "hasMap", &DataBulkActionsServices::hasMap },
    Hook { "replaceTerrain", &DataBulkActionsServices::replaceTerrain },
};
static_assert(ListsEveryMember<DataBulkActionsServices>(kDataBulkActionsServicesHooks),
    "a hook of DataBulkActionsServices is missing from its list");

// "Data bulk replacement": a translation table in a four-column list (text, old value, new value, text)
// with its title above and a strip of task buttons below, applied to the open map in one step.
class WindowDataBulkActions : public QMainWindow, public OneOfItsKind<WindowDataBulkActions, DataBulkActionsServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 17; // its entry in gCoordsWindows
    static constexpr int kMinimumHeight = 362;

    explicit WindowDataBulkActions(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowDataBulkActions() override;

    // ---- the window's data
    bool thisWeAreResizingMoving = false;
    QString thisTranslationTableName;
    int thisUndoLine = -1; // -1 none, 0 and above a removed row, -99 the whole list
    QString thisUndoElement;
    QString thisTranslationTableFullPath;
    bool thisChanged = false;

    QTableWidget* TranslationListBox() const { return list_; }
    QLineEdit* EditFieldTranslationTable() const { return title_; }
    QToolButton* BevelButtonTasks(int index) const;
    QProgressBar* ProgressBar1() const { return progress_; }
    QWidget* ProgressWheelReplaceMap() const { return wheel_; }
    QWidget* CanvasBorder() const { return border_; }
    MenuBar5BulkReplacement& Menus() const { return menus_; }

    // ---- window
    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void AdjustControlsToWindowSize();
    void Event_EnableMenuItems();
    BulkReplacementState State() const;
    void MarkChanged(bool changed);

    // ---- table files and the run
    void SelectExternalTranslationTable();
    // Reads the file into the list, headings and title; a refused file leaves all three as they were.
    bool ReadTranslationTable(const QString& path);
    void SaveTranslationTable(const QString& path);
    TranslationTable TableOfList() const;
    void ActionReplaceData();
    // The old and new values of every row, read once.
    std::vector<TerrainTranslation> TranslationsOfList() const;

    // ---- cells and sorting
    void TranslationListBox_CellAction(int row, int column);
    void SortByColumn(int column, bool ascending);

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
    bool _HelpBulkReplacement_Action();

    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // The first selected row, or -1.
    int CurrentRow() const;
    int ListTextSize() const;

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
    QString MenuCaption(const QString& name) const;
    void SetHeadings(const std::array<QString, 4>& headings);
    void SetRowCount(int rows);
    // Asks before changed rows are dropped; true when they may go.
    bool MayDropChanges();

    AppSettings& settings_;
    MenuBar5BulkReplacement& menus_;
    QLineEdit* title_ = nullptr;
    QTableWidget* list_ = nullptr;
    QWidget* border_ = nullptr;
    QToolButton* tasks_[8] {};
    QProgressBar* progress_ = nullptr;
    QWidget* wheel_ = nullptr;
    int quiet_ = 0; // the rows change from the program, not from an inline edit
};
