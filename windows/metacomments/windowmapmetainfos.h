#pragma once

#include "windows/common/listeditorwindow.h"
#include "windows/common/hooklist.h"
#include "windows/common/floatingwindow.h"
#include "windows/metacomments/metacommentsrules.h"

#include <functional>

class MetaCommentList;
class QMenu;
class QTableWidget;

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
class WindowMapMetaInfos : public FloatingWindow<WindowMapMetaInfos, ListEditorWindow, void, MapMetaInfosServices> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 15; // its entry in gCoordsWindows
    // The window of the running program, built (hidden) on first use on the settings and services the
    // application named, and again after it was closed.
    static WindowMapMetaInfos& Instance();
    static constexpr QSize kContentSize { 500, 474 };

    explicit WindowMapMetaInfos(AppSettings& settings, QWidget* parent = nullptr);

    // ---- the window's data
    bool thisChanged() const;

    ElementsTableWidget* ListBox1() const { return list_; }
    QTableWidget* List() const;
    MetaCommentList& Comments() const;

    // ---- window
    void InitMyValues();
    void AdjustColumnWidths();
    MetaCommentsState State() const;
    void Event_EnableMenuItems(const std::function<void(const QString&, bool)>& setEnabled);
    void MarkChanged(bool changed);
    // The list's rows were changed from outside (a data file read, an import): the view shows them anew, and
    // a list that was replaced drops the undo record, which belongs to the old one.
    void ListRefilled(bool replaced);

    // ---- list editing
    void ListBox1_CellAction(int row, int column);
    void ListBox1_SortColumn(int column);
    void ContextualMenu1_Action(const QString& item);

    // ---- clicks, pop-ups and Edit commands
    // A press on the list at `at` (list coordinates); true when handled and the list goes no further.
    bool ListBox1_MouseDown(QPoint at, bool contextual, QPoint globalAt);
    // A click on a cell, `x` from the cell's left edge.
    void ListBox1_CellClick(int row, int column, int x, bool contextual, QPoint globalAt);
    void PopupMenuFavorites(QPoint globalAt);
    void PopupMenuClipboardHandling(QPoint globalAt);
    void FillClipboardMenu(QMenu& menu);
    QString MenuCaption(const QString& name) const override;

    // Shows a pop-up and answers the chosen entry (none when dismissed); tests answer in its place.
    std::function<QAction*(QMenu& menu, QPoint globalAt)> runMenu;

protected:
    void closeEvent(QCloseEvent* event) override;
    void Event_Activate() override;
    void PlaceControls(QSize content) override;
    void RowsChanged() override;
    void RowsRestored() override;
    bool ListPressed(QMouseEvent& mouse) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    // Shows the list's rows anew, decoded.
    void FillFromList();
    // Writes the rows as shown into the list, as Mac Roman bytes.
    void WriteThrough();
    QAction* RunMenu(QMenu& menu, QPoint globalAt);

    bool ownChanged_ = false; // the mark while no application keeps it
};
