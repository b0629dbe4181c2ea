#pragma once

#include "windows/common/floatingwindow.h"
#include "windows/terrain/terrainlist.h"

#include <QWidget>

class EditorHost;
class QLabel;
class QMenu;
class QTreeView;
class TerrainListModel;
struct AppSettings;

// The floating "Terrain elements table": the terrain elements of the loaded elements file, flat or by
// category, used ones bold. A click picks the terrain the editor paints with or switches an element's
// overwrite protection. It lives for the whole run: closing it only hides it.
class WindowTerrain : public FloatingWindow<WindowTerrain, QWidget, EditorHost> {
    Q_OBJECT
public:
    static constexpr int kWindowNumber = 8; // its entry in gCoordsWindows

    // The table window of the running program, built (hidden) on first use.
    // The application names its settings, the editor's host and the element table once, before Instance().
    static WindowTerrain& Instance();
    static void SetTable(TerrainElementListClass* table);

    WindowTerrain(AppSettings& settings, EditorHost& host, TerrainElementListClass* table, QWidget* parent = nullptr);
    ~WindowTerrain() override;

    TerrainList& List() { return list_; }
    QTreeView* ListBox1() const { return view_; }
    QLabel* CanvasProtected() const { return canvasProtected_; }

    void InitMe();
    void ShowMeNow();
    void TransferWindowSizeToGlobalProperties();
    void AdjustFontSizeToGlobalProperties();
    void LetWindowLayersFollowMyTitleBar();

    // The list's refills and lookups, as the rest of the program calls them.
    void ReFillListBox() { list_.ReFillListBox(); }
    void ShowSelectedTerrain(int value);
    void RescanForUsedElements() { list_.RescanForUsedElements(); }
    bool CategoryIsExpanded(const QByteArray& category) const { return list_.CategoryIsExpanded(category); }
    std::uint64_t ExpansionAnswersVersion() const { return list_.ExpansionAnswersVersion(); }
    bool ContextualMenuAction(const QString& caption);
    // The list's contextual menu: the menu bar's own items with separators of its own.
    void MouseDownConstructCMM(QMenu& menu);

    // The mouse in the list, by row and column (the view hands its clicks here).
    void ListBox1_CellClick(int row, int column);
    void ListBox1_DoubleClick(int row);
    void ListBox1_HeaderPressed(int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void RowsChanged();
    void ApplyColumns();

    AppSettings& settings_;
    EditorHost& host_;
    TerrainList list_;
    TerrainListModel* model_ = nullptr;
    QTreeView* view_ = nullptr;
    QLabel* canvasProtected_ = nullptr;
    bool layoutHierarchical_ = false;
    bool columnsSet_ = false;
};
