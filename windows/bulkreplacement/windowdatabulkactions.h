#pragma once

#include "formats/translationtable.h"
#include "operations/mapwide/translationrun.h"
#include "windows/bulkreplacement/bulkreplacementrules.h"
#include "windows/common/listeditorwindow.h"
#include "windows/common/hooklist.h"
#include "windows/common/floatingwindow.h"

#include <functional>
#include <vector>

class MenuBar5BulkReplacement;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTableWidget;

// What the bulk replacement window reaches outside itself: the file services for its table files, and the map.
// A function that is not installed does nothing (a map is not there).
struct DataBulkActionsServices : ListEditorFileServices {
    // Whether a map is open in the editor.
    std::function<bool()> hasMap;
    // The replacement on the open map, as one undoable step: the question, the undo snapshot, the pass,
    // the used marks and the change mark are the editor's.
    std::function<void(const std::vector<TerrainTranslation>& rows)> replaceTerrain;
};

// Every hook of DataBulkActionsServices, for the check that the application installs them all.
inline constexpr auto kDataBulkActionsServicesHooks = std::tuple_cat(kListEditorFileServicesHooks,
    std::tuple {
        Hook { "hasMap", &DataBulkActionsServices::hasMap },
        Hook { "replaceTerrain", &DataBulkActionsServices::replaceTerrain },
    });
static_assert(ListsEveryMember<DataBulkActionsServices>(kDataBulkActionsServicesHooks),
    "a hook of DataBulkActionsServices is missing from its list");

// "Data bulk replacement": a translation table in a four-column list (text, old value, new value, text)
// with its title above and a strip of task buttons below, applied to the open map in one step.
class WindowDataBulkActions : public FloatingWindow<WindowDataBulkActions, ListEditorWindow, void, DataBulkActionsServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 17; // its entry in gCoordsWindows
    // The window of the running program, built (hidden) on first use on the settings and services the
    // application named, and again after it was closed.
    static WindowDataBulkActions& Instance();
    static constexpr int kMinimumHeight = 362;

    explicit WindowDataBulkActions(AppSettings& settings, QWidget* parent = nullptr);
    ~WindowDataBulkActions() override;

    // ---- the window's data
    QString thisTranslationTableName;
    QString thisTranslationTableFullPath;
    bool thisChanged = false;

    QTableWidget* TranslationListBox() const;
    QLineEdit* EditFieldTranslationTable() const { return title_; }
    QProgressBar* ProgressBar1() const { return progress_; }
    QWidget* ProgressWheelReplaceMap() const { return wheel_; }
    MenuBar5BulkReplacement& Menus() const { return menus_; }

    // ---- window
    void InitMe() override;
    void Event_EnableMenuItems();
    BulkReplacementState State() const;
    void MarkChanged(bool changed);
    // The text size in points.
    int ListTextSize() const override;
    void SetListTextSize(int points) override;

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

    // ---- row tasks and context menu
    // The list editors' tasks, and 7 the replacement.
    void ThisBevelButtonTask(int task) override;
    void PopupMenuClipboardHandling(QMenu& menu);

    // ---- menu handlers
    bool _FileElementsNew_Action();
    bool _FileElementsOpen_Action();
    bool _FileElementsSave_Action();
    bool _FileElementsSaveAs_Action();
    bool _HelpBulkReplacement_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void PlaceControls(QSize content) override;
    void RowsChanged() override;
    void RowsRestored() override;
    void EnableMenuItems() override;
    QString MenuCaption(const QString& name) const override;
    bool ListPressed(QMouseEvent& mouse) override;
    void Event_Activate() override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void SetHeadings(const std::array<QString, 4>& headings);
    // Asks before changed rows are dropped; true when they may go.
    bool MayDropChanges();

    MenuBar5BulkReplacement& menus_;
    QLineEdit* title_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QWidget* wheel_ = nullptr;
};
