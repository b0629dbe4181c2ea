#pragma once

#include <QByteArray>
#include <QHash>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TerrainElementListClass;
struct AppSettings;

// One cell of the terrain list: its text, style, check box and the colour tag of a used element.
struct TerrainListCell {
    QString text;
    bool bold = false;
    bool italic = false;
    bool checkBox = false;
    bool checked = false;
    std::optional<QRgb> tag;
};

// One row of the terrain list. Category rows are folder rows at the top level; the element rows of an
// expanded category follow it as its children.
struct TerrainListRow {
    static constexpr int kColumns = 11;
    std::array<TerrainListCell, kColumns> cells;
    bool folder = false;
    bool child = false;
    bool expanded = false;
    QByteArray category; // a category row's category as the table writes it
    bool marked = false; // the selected row while a sort moves it
};

// The rows of the terrain elements table as the window shows them, flat or by category, with every rule
// of refilling, sorting, expanding, protection and picking. It holds no widget: the window draws these
// rows and hands the user's clicks to it.
class TerrainList {
public:
    static constexpr int kFirstKeyColumn = 7;

    explicit TerrainList(AppSettings& settings);

    // The table the rows show; none reads as an empty table.
    void SetTable(TerrainElementListClass* table) { table_ = table; }
    TerrainElementListClass* Table() const { return table_; }

    // What the list asks of the editor: the terrain it paints with (-1 without an editor), and the repaint
    // of its map when the false-colour layer follows the expanded categories.
    std::function<int()> selectedTerrain;
    std::function<void()> adjustEditor;
    // Called after the rows changed in shape (refill, expansion, sort): the window redraws.
    std::function<void()> rowsChanged;
    // The character size commands: the window applies entry 8's size.
    std::function<void()> fontSizeChanged;

    // ---- rows
    int RowCount() const { return int(rows_.size()); }
    const TerrainListRow& Row(int row) const { return rows_[std::size_t(row)]; }
    bool Hierarchical() const { return hierarchical_; }
    int ClassColumn() const { return hierarchical_ ? 1 : 0; }
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int row) { listIndex_ = row >= 0 && row < RowCount() ? row : -1; }
    bool IsCategoryRow(int row) const;
    // The class number a row stands for, read from its class cell ("  " reads 0).
    int ClassNumberOfRow(int row) const;
    // The row painted in the highlight colour: the selected one, or with none selected those of the editor's
    // terrain.
    bool IsHighlighted(int row) const;
    QStringList Headings() const;
    // The column widths as one text of pixels and shares ("*"), the window shares out the rest.
    QString WidthText() const;
    // Where the protection icon stands over the heading.
    int ProtectedIconLeft() const { return hierarchical_ ? 180 : 160; }

    bool myWeAreExpandingCollapsingAll = false;

    // ---- refilling and sorting
    void ReFillListBox();
    void ReFillListBoxAll();
    void ReFillListBoxHierachical();
    void DoSortingListbox(int key);
    // Sorts by one column's texts, ascending, stable, each row among its siblings (a heading click).
    void SortByColumn(int column);

    // ---- categories
    void SetExpanded(int row, bool expanded);
    void ListBox1_ExpandRow(int row);
    void ListBox1_CollapseRow(int row);
    bool CategoryIsExpanded(const QByteArray& category) const;
    // Takes a new value, never given before by any list, whenever CategoryIsExpanded may answer
    // differently: painting asks again only then.
    std::uint64_t ExpansionAnswersVersion() const { return answersVersion_; }
    void ExpandAll(bool expand, bool invert);
    void AdjustWindowEditorOnExpandingCollapsing();

    // ---- used marks and protection
    void RescanForUsedElements();
    void OverwriteProtectAll(bool protect, bool invert);
    void AdjustCheckboxOverwritetable();

    // ---- the mouse: a click flips the protection or answers the class number to pick
    std::optional<int> ListBox1_CellClick(int row, int column);
    void ListBox1_DoubleClick();
    // Moves the selection by the wheel's step, wrapping; false for an empty list (the caller beeps).
    bool MouseWheel(int step);
    void ShowSelectedTerrain(int value);

    // ---- commands, by their item's caption (`captionOf` reads the menu bar's item of a name)
    bool ContextualMenuAction(const QString& caption, const std::function<QString(const QString&)>& captionOf);

private:
    void BeginRefill();
    void EndRefill();
    void AddPlaceholders(int checkColumn, int classColumn);
    TerrainListRow ElementRow(int place, bool flat) const;
    void SelectRowOfSelectedTerrain();
    void RebuildExpansionHash();
    // Expanding many categories at once, from the last row up: the places of each category are looked up
    // instead of scanned for, and the children go in at the end in one pass.
    void BeginBulkExpansion();
    void EndBulkExpansion();
    int Selected() const { return selectedTerrain ? selectedTerrain() : -1; }
    void Changed();
    void ExpansionAnswersChanged();

    AppSettings& settings_;
    TerrainElementListClass* table_ = nullptr;
    std::vector<TerrainListRow> rows_;
    bool hierarchical_ = false;
    int listIndex_ = -1;
    QHash<QByteArray, bool> expandedByCategory_; // ASCII-lowered category, first row that shows it
    mutable QHash<QByteArray, bool> expandedBySpelling_; // the answers so far, by the category as asked
    std::uint64_t answersVersion_;

    struct BulkExpansion {
        QHash<QByteArray, std::vector<int>> placesByCategory; // ASCII-lowered category, places in order
        std::vector<std::pair<int, std::vector<TerrainListRow>>> children; // by category row, last row first
        int rowsToCome; // set where a bulk expansion begins
    };
    std::optional<BulkExpansion> bulk_;
};

// The names of the 23 commands in the order of the submenu.
const std::array<const char*, 23>& TerrainCommandNames();
// The contextual menu's items: the commands' names, "-" for a separator (20 + 4 flat, 23 + 5 by category).
QStringList TerrainContextMenuNames(bool hierarchical);
// The pixel width of each column from a width text such as "40,120,20,*,*,*,*,0,0,0,0".
std::vector<int> TerrainColumnWidths(const QString& widthText, int total);
// The widths that `TerrainColumnWidths` shares out, mended so that headings are not cut: each shared ("*")
// column gets `needed` (its heading's width), the column `taker` (the categories) also what room is left, and
// where the room is short the column `giver` (the names) gives up to `giverFloor`; only then does `taker` get
// narrower than its heading.
std::vector<int> FitColumnsToHeadings(
    const QString& widthText, int total, const std::vector<int>& needed, int taker, int giver, int giverFloor);
// The number patterns of the list: "000" and "-000".
QString TerrainNumber(int value);
