/*
 * Keeps the rows of the terrain list, either flat or as category rows whose elements are inserted
 * when they are expanded. A refill clears the rows, builds them from table_, sorts them by the
 * stored key, renews the expansion answers and then announces the change. Clicks, commands and
 * expansion work on the same rows_ and listIndex_, so whatever moves rows must carry the selection
 * along. Element cells stand one column further right in the hierarchical list, hence the offsets
 * from ClassColumn(). While myWeAreExpandingCollapsingAll is set, single expansions leave sorting
 * and announcing to the operation around them.
 */
#include "windows/terrain/terrainlist.h"

#include "model/appsettings.h"
#include "model/terrainelementattributes.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "platform/macroman.h"
#include "windows/common/listboxediting.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace {

// In the class column this text is what marks a category row, see IsCategoryRow. In front of a
// category's name it is an indent.
const QString kTwoBlanks = QStringLiteral("  ");

// Makes spellings that differ in ASCII case share one key: "Water" and "WATER" both give "water".
// Other bytes stay as they are, so the key has to agree with what EqualsAsciiCaseless treats as
// equal.
QByteArray CategoryKey(const QByteArray& category)
{
    QByteArray key = category;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

// Fills the sort keys in columns 7 to 10, which have the same place in both lists. Class, name and
// level must be in their cells already. A used element 12 named Grass with level 3 gets "+",
// "+012", "+Grass" and "+003Grass"; "+" sorts before "-", so used elements come first.
void WriteKeys(TerrainListRow& row, int classColumn, bool used)
{
    const QString mark = used ? QStringLiteral("+") : QStringLiteral("-");
    row.cells[7].text = mark;
    row.cells[8].text = mark + row.cells[std::size_t(classColumn)].text;
    row.cells[9].text = mark + row.cells[std::size_t(classColumn + 1)].text;
    row.cells[10].text
        = mark + row.cells[std::size_t(classColumn + 4)].text + row.cells[std::size_t(classColumn + 1)].text;
}

// Stable and ascending by one column's texts in code-unit order. The places are sorted and each row
// then moved once: rows are large.
void SortRange(std::vector<TerrainListRow>& rows, std::size_t begin, std::size_t end, int column)
{
    // Also covers a category without children: SortByColumn passes 1 and a block size of 1, a
    // difference of 0. The difference is unsigned, so end must not lie before begin.
    if (end - begin < 2)
        return;
    std::vector<std::size_t> order(end - begin);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = begin + i;
    const auto text
        = [&rows, column](std::size_t row) -> const QString& { return rows[row].cells[std::size_t(column)].text; };
    std::stable_sort(order.begin(), order.end(), [&text](std::size_t a, std::size_t b) { return text(a) < text(b); });
    // Place i takes the row from place order[i]: each cycle of the permutation is followed with one row held.
    std::vector<char> placed(order.size(), 0);
    // With begin 0 and the order 2, 0, 1, row 0 is held, place 0 takes row 2, place 2 takes row 1,
    // and place 1 gets the held row.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        TerrainListRow held = std::move(rows[begin + start]);
        for (std::size_t to = start;;) {
            const std::size_t from = order[to] - begin;
            placed[to] = 1;
            // The cycle is closed: the row wanted here is the one held since its start. A row
            // already in its place gets here at once and is simply put back.
            if (from == start) {
                rows[begin + to] = std::move(held);
                break;
            }
            rows[begin + to] = std::move(rows[begin + from]);
            to = from;
        }
    }
}

} // namespace

// Pads to three digits, so that for 0 to 999 the order of the texts is the order of the numbers: 7
// gives "007", 1234 stays "1234" and -5 gives "-005".
QString TerrainNumber(int value)
{
    // Written backwards into a buffer: the list makes three of these for every row of a refill.
    char16_t text[16];
    int start = 16;
    // Widened first, because the lowest int has no positive counterpart in 32 bits.
    qint64 magnitude = qAbs(qint64(value));
    // The test stands at the end so that 0 still writes one digit.
    do {
        text[--start] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (start > 16 - 3)
        text[--start] = u'0';
    if (value < 0)
        text[--start] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + start), 16 - start);
}

// The position in this array is the command's number: TerrainContextMenuNames picks ranges by it
// and ContextualMenuAction switches on it. A name moved or inserted here needs both changed with
// it.
const std::array<const char*, 23>& TerrainCommandNames()
{
    static const std::array<const char*, 23> names { "VisibilityWindowTerrainSortByClass",
        "VisibilityWindowTerrainSortByName", "VisibilityWindowTerrainSortByHeight",
        "VisibilityWindowTerrainSortByLevel", "VisibilityWindowTerrainSortByCategory",
        "VisibilityWindowTerrainSortByUsed", "VisibilityWindowTerrainSortByUseClass",
        "VisibilityWindowTerrainSortByUseName", "VisibilityWindowTerrainSortByUseLevelName",
        "VisibilityWindowTerrainShowAll", "VisibilityWindowTerrainShowCategory", "VisibilityWindowTerrainAllCollapse",
        "VisibilityWindowTerrainAllExpand", "VisibilityWindowTerrainExpandInvert",
        "VisibilityWindowTerrainShowOnlyUsed", "VisibilityWindowTerrainShowUnsedAndUsed",
        "VisibilityWindowTerrainIncreaseSize", "VisibilityWindowTerrainDecreaseSize",
        "VisibilityWindowTerrainCategoriesItalics", "VisibilityWindowTerrainCategoriesBold",
        "VisibilityWindowTerrainProtectAllOn", "VisibilityWindowTerrainProtectAllOff",
        "VisibilityWindowTerrainProtectAllInvert" };
    return names;
}

QStringList TerrainContextMenuNames(bool hierarchical)
{
    const auto& names = TerrainCommandNames();
    QStringList menu;
    // Both ends are included, so add(0, 8) appends the nine sort commands.
    auto add = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            menu << QString::fromLatin1(names[std::size_t(i)]);
    };
    add(0, 8);
    menu << QStringLiteral("-");
    add(9, 10);
    menu << QStringLiteral("-");
    // Collapsing, expanding and inverting need category rows, so the flat list's menu goes without
    // them.
    if (hierarchical) {
        add(11, 13);
        menu << QStringLiteral("-");
    }
    add(14, 15);
    menu << QStringLiteral("-");
    add(16, 19);
    menu << QStringLiteral("-");
    add(20, 22);
    return menu;
}

// Splits a text such as "40,120,20,*,*,*,*,0,0,0,0" into widths: numbers are taken as they are and
// the stars share what remains of total.
std::vector<int> TerrainColumnWidths(const QString& widthText, int total)
{
    const QStringList parts = widthText.split(QLatin1Char(','));
    std::vector<int> widths(std::size_t(parts.size()), 0);
    int fixed = 0;
    int shares = 0;
    for (int i = 0; i < parts.size(); ++i) {
        // A part that is not a number, or is a negative one, gets the width 0.
        if (parts[i].trimmed() == QStringLiteral("*"))
            ++shares;
        else
            fixed += widths[std::size_t(i)] = std::max(0, parts[i].trimmed().toInt());
    }
    // If the fixed columns already exceed the total, the stars get 0 rather than a negative width.
    const int rest = std::max(0, total - fixed);
    int given = 0;
    int shareIndex = 0;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].trimmed() != QStringLiteral("*"))
            continue;
        ++shareIndex;
        // Cutting at running totals loses no pixel: a rest of 101 over four stars is cut at 25,
        // 50, 75 and 101, which gives 25, 25, 25 and 26.
        const int upTo = rest * shareIndex / shares; // the last share takes what the rounding left
        widths[std::size_t(i)] = upTo - given;
        given = upTo;
    }
    return widths;
}

// Gives star columns the width their headings need instead of equal shares; the taker column then
// absorbs the difference to total. If space is short, the giver column shrinks first, though not
// below giverFloor.
std::vector<int> FitColumnsToHeadings(
    const QString& widthText, int total, const std::vector<int>& needed, int taker, int giver, int giverFloor)
{
    const QStringList parts = widthText.split(QLatin1Char(','));
    std::vector<int> widths = TerrainColumnWidths(widthText, total);
    int sum = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const std::size_t at = std::size_t(i);
        if (parts[i].trimmed() == QStringLiteral("*")) {
            // A star column for which needed has no entry gets no width.
            widths[at] = at < needed.size() ? std::max(needed[at], 0) : 0;
        }
        sum += widths[at];
    }
    // Without a valid taker the widths go back as summed, and they need not add up to total.
    if (taker < 0 || taker >= int(widths.size()))
        return widths;
    int rest = total - sum;
    if (rest < 0 && giver >= 0 && giver < int(widths.size())) {
        // With a rest of -30, a giver of 120 and a floor of 100, the giver yields 20 and the
        // remaining 10 come off the taker.
        const int given = std::min(-rest, std::max(0, widths[std::size_t(giver)] - giverFloor));
        widths[std::size_t(giver)] -= given;
        rest += given;
    }
    // The taker keeps at least one pixel, so in a very narrow list the sum can exceed total.
    widths[std::size_t(taker)] = std::max(1, widths[std::size_t(taker)] + rest);
    return widths;
}

namespace {

// One counter serves all lists, so two lists do not share a version either. The first number
// handed out is 1.
std::uint64_t NextAnswersVersion()
{
    static std::atomic<std::uint64_t> last { 0 };
    return ++last;
}

} // namespace

TerrainList::TerrainList(AppSettings& settings)
    : settings_(settings)
    , answersVersion_(NextAnswersVersion())
{
}

// Must follow whatever can change an answer of CategoryIsExpanded. It drops the remembered
// answers, and the new version lets a holder of the old number see that its answers are out of
// date.
void TerrainList::ExpansionAnswersChanged()
{
    expandedBySpelling_.clear();
    answersVersion_ = NextAnswersVersion();
}

void TerrainList::Changed()
{
    if (rowsChanged)
        rowsChanged();
}

// A row number outside the list is not a category row, so callers may pass -1.
bool TerrainList::IsCategoryRow(int row) const
{
    return row >= 0 && row < RowCount() && Row(row).cells[std::size_t(ClassColumn())].text == kTwoBlanks;
}

// Returns 0 for a row outside the list and also for a category row, whose blanks give no number.
// As 0 can be a class number too, callers test IsCategoryRow first.
int TerrainList::ClassNumberOfRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return 0;
    return Row(row).cells[std::size_t(ClassColumn())].text.trimmed().toInt();
}

// With a selected row, that row alone is highlighted. Without one, all element rows with the
// selected class number are, which can be several.
bool TerrainList::IsHighlighted(int row) const
{
    if (row == listIndex_)
        return true;
    return listIndex_ < 0 && !IsCategoryRow(row) && ClassNumberOfRow(row) == Selected();
}

// The hierarchical list has an extra blank column in front and the flat one a blank in column 6,
// so "Used" and the keys after it start at column 7 in both.
QStringList TerrainList::Headings() const
{
    if (hierarchical_)
        return { QStringLiteral(" "), QStringLiteral("Class"), QStringLiteral("Element"), QStringLiteral(" "),
            QStringLiteral("Height"), QStringLiteral("Level"), QStringLiteral("Category"), QStringLiteral("Used"),
            QStringLiteral("Used+Class"), QStringLiteral("Used+Name"), QStringLiteral("Used+Level+Name") };
    return { QStringLiteral("Class"), QStringLiteral("Element"), QStringLiteral(" "), QStringLiteral("Height"),
        QStringLiteral("Level"), QStringLiteral("Category"), QStringLiteral(" "), QStringLiteral("Used"),
        QStringLiteral("Used+Class"), QStringLiteral("Used+Name"), QStringLiteral("Used+Level+Name") };
}

// The last four columns get no width: they carry the sort keys written by WriteKeys.
QString TerrainList::WidthText() const
{
    return hierarchical_ ? QStringLiteral("20,40,120,20,*,*,*,0,0,0,0") : QStringLiteral("40,120,20,*,*,*,*,0,0,0,0");
}

// ---- refilling

void TerrainList::ReFillListBox()
{
    if (fontSizeChanged)
        fontSizeChanged();
    if (settings_.gTerrainShowHierarchical)
        ReFillListBoxHierachical();
    else
        ReFillListBoxAll();
}

// Opens a refill; EndRefill has to close it. The selection goes together with the rows its index
// referred to.
void TerrainList::BeginRefill()
{
    myWeAreExpandingCollapsingAll = true;
    rows_.clear();
    listIndex_ = -1;
}

void TerrainList::EndRefill()
{
    // The flag falls first, since AdjustWindowEditorOnExpandingCollapsing returns at once while it
    // is set. The hash is renewed before Changed so that a listener asking for expansion gets
    // answers for the new rows.
    myWeAreExpandingCollapsingAll = false;
    RebuildExpansionHash();
    Changed();
    AdjustWindowEditorOnExpandingCollapsing();
}

// Stands in for a missing or empty table with 256 rows, "000" to "255", that have a number and an
// unticked box but no name.
void TerrainList::AddPlaceholders(int checkColumn, int classColumn)
{
    for (int value = 0; value <= 255; ++value) {
        TerrainListRow row;
        row.cells[std::size_t(classColumn)].text = TerrainNumber(value);
        row.cells[std::size_t(checkColumn)].checkBox = true;
        rows_.push_back(row);
    }
}

// Builds the row for one place of the table. The flat form starts at column 0, the child form at
// column 1, and cell() hides that difference.
TerrainListRow TerrainList::ElementRow(int place, bool flat) const
{
    const TerrainElementClass& entry = table_->At(place);
    const int cc = flat ? 0 : 1;
    // Places from ListRegularCount() on hold values outside the regular list. They are singled out
    // in the flat list; as children of a category they are written like other elements.
    const bool unknown = flat && place >= table_->ListRegularCount();
    TerrainListRow row;
    auto cell = [&](int offset) -> TerrainListCell& { return row.cells[std::size_t(cc + offset)]; };
    cell(0).text = TerrainNumber(entry.ClassNumber);
    if (unknown)
        cell(1).text = entry.ClassNumber < 0 ? QStringLiteral("Negative value") : QStringLiteral("Unknown value");
    else
        cell(1).text = MacRomanToString(entry.Name);
    cell(2).checkBox = true;
    // The box shows protection, the opposite of Overwriteable.
    cell(2).checked = !entry.Overwriteable;
    if (!unknown) {
        cell(3).text = TerrainNumber(entry.Height);
        cell(4).text = TerrainNumber(entry.Level);
    }
    cell(5).text = MacRomanToString(entry.Category);
    if (entry.Used) {
        cell(0).bold = cell(1).bold = true;
        cell(1).tag = entry.Couleur;
    }
    row.child = !flat;
    // An unknown value gets just the used mark. Its other three keys stay empty and so sort before
    // the filled ones.
    if (unknown)
        row.cells[7].text = entry.Used ? QStringLiteral("+") : QStringLiteral("-");
    else
        WriteKeys(row, cc, entry.Used);
    return row;
}

void TerrainList::SelectRowOfSelectedTerrain()
{
    // If no row matches, listIndex_ keeps the -1 from BeginRefill, and IsHighlighted falls back to
    // comparing class numbers.
    const int selected = Selected();
    for (int row = 0; row < RowCount(); ++row)
        if (!IsCategoryRow(row) && ClassNumberOfRow(row) == selected)
            listIndex_ = row; // the row added last wins
}

// Makes the flat list the current mode, in the settings as well, so that later calls of
// ReFillListBox stay with it.
void TerrainList::ReFillListBoxAll()
{
    BeginRefill();
    settings_.gTerrainShowHierarchical = false;
    hierarchical_ = false;
    ExpansionAnswersChanged();
    if (!table_ || table_->ListRegularCount() == 0) {
        AddPlaceholders(2, 0);
    }
    else {
        rows_.reserve(std::size_t(table_->ListAllCount()));
        for (int place = 0; place < table_->ListAllCount(); ++place) {
            if (settings_.gTerrainShowOnlyUsed && !table_->At(place).Used)
                continue;
            rows_.push_back(ElementRow(place, true));
            // In the flat list no element is hidden by a collapsed category, so those listed count
            // as expanded.
            table_->Edit(place)->CategoryIsExpanded = true;
        }
    }
    if (settings_.gTerrainShowAlwaysSorted >= 1)
        DoSortingListbox(settings_.gTerrainShowAlwaysSorted);
    // Looked up after the sort, when the rows stand in their final places.
    SelectRowOfSelectedTerrain();
    EndRefill();
}

// Builds the category rows collapsed, then expands again those that were expanded before, provided
// the list was hierarchical already.
void TerrainList::ReFillListBoxHierachical()
{
    // Notes one digit for each category row from top to bottom: categories that are open, closed
    // and open give "101". This has to happen before BeginRefill empties the rows.
    myWeAreExpandingCollapsingAll = true;
    QString states;
    if (hierarchical_)
        for (int row = 0; row < RowCount(); ++row)
            if (IsCategoryRow(row))
                states += Row(row).expanded ? QLatin1Char('1') : QLatin1Char('0');
    BeginRefill();
    settings_.gTerrainShowHierarchical = true;
    hierarchical_ = true;
    ExpansionAnswersChanged();
    if (!table_ || table_->ListRegularCount() == 0) {
        AddPlaceholders(3, 1);
    }
    else {
        // the categories met so far, ASCII-lowered: one row for each however it is written
        QSet<QByteArray> known;
        for (int place = 0; place < table_->ListAllCount(); ++place) {
            const TerrainElementClass& entry = table_->At(place);
            // An unused element of the category "Unknown value" calls for no category row, so that
            // category appears once one of its elements is used.
            if (entry.Used || !EqualsAsciiCaseless(entry.Category, "Unknown value")) {
                const QByteArray key = CategoryKey(entry.Category);
                if (!known.contains(key)) {
                    known.insert(key);
                    TerrainListRow row;
                    row.folder = true;
                    row.category = entry.Category;
                    row.cells[0].text = row.cells[1].text = kTwoBlanks;
                    row.cells[2].text = kTwoBlanks + MacRomanToString(entry.Category);
                    row.cells[2].italic = settings_.gTerrainCategoryItalic;
                    row.cells[2].bold = settings_.gTerrainCategoryBold;
                    rows_.push_back(row);
                }
            }
            table_->Edit(place)->CategoryIsExpanded = false;
        }
    }
    // Sorting comes before the states are restored, because a state belongs to a position and not
    // to a name.
    if (settings_.gTerrainShowAlwaysSorted >= 1)
        DoSortingListbox(settings_.gTerrainShowAlwaysSorted);
    bool expandedAny = false;
    BeginBulkExpansion();
    // At this point the rows are category rows only, so digit k belongs to row k. Going from the
    // last one up gives EndBulkExpansion the order it expects.
    for (int k = int(states.size()) - 1; k >= 0; --k) {
        if (k < RowCount() && states[k] == QLatin1Char('1')) {
            SetExpanded(k, true);
            expandedAny = true;
        }
    }
    EndBulkExpansion();
    // The children have just been added in table order and still need sorting within their
    // categories.
    if (expandedAny && settings_.gTerrainShowAlwaysSorted >= 1)
        DoSortingListbox(settings_.gTerrainShowAlwaysSorted);
    EndRefill();
}

// Sorts by a key independent of the mode: 1 to 5 count from the class column, higher keys are
// columns themselves. Key 3, the height, is column 3 in the flat list and column 4 in the
// hierarchical one.
void TerrainList::DoSortingListbox(int key)
{
    if (key < 1)
        return;
    // The key is remembered for later refills and expansions, unless the setting lies below -1;
    // then this sort leaves it unchanged.
    if (settings_.gTerrainShowAlwaysSorted >= -1)
        settings_.gTerrainShowAlwaysSorted = key;
    int column = key;
    switch (key) {
    case 1:
        column = ClassColumn();
        break;
    case 2:
        column = ClassColumn() + 1;
        break;
    case 3:
    case 4:
    case 5:
        column = ClassColumn() + key;
        break;
    default:
        break;
    }
    if (column >= TerrainListRow::kColumns)
        return;
    SortByColumn(column);
}

// Sorts the rows and keeps the selection on the same row, not on the same position.
void TerrainList::SortByColumn(int column)
{
    if (column < 0 || column >= TerrainListRow::kColumns)
        return;
    const bool hadSelection = listIndex_ >= 0;
    if (hadSelection)
        rows_[std::size_t(listIndex_)].marked = true; // finds the row again below
    if (!hierarchical_) {
        SortRange(rows_, 0, rows_.size(), column);
    }
    else {
        // Each category with its children is one block among the top-level rows.
        std::vector<std::vector<TerrainListRow>> blocks;
        for (TerrainListRow& row : rows_) {
            // A row that is no child opens a new block. The test for empty keeps back() valid
            // should the first row be a child.
            if (!row.child || blocks.empty())
                blocks.emplace_back();
            blocks.back().push_back(std::move(row));
        }
        // Starts at 1 so that the category row stays at the head of its block.
        for (auto& block : blocks)
            SortRange(block, 1, block.size(), column);
        // Blocks are compared by their category rows, which have texts in the first three columns
        // only. For other columns all compare equal, and the stable sort leaves the categories in
        // their order.
        std::stable_sort(blocks.begin(), blocks.end(), [column](const auto& a, const auto& b) {
            return a.front().cells[std::size_t(column)].text < b.front().cells[std::size_t(column)].text;
        });
        rows_.clear();
        for (auto& block : blocks)
            rows_.insert(rows_.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    }
    if (hadSelection) {
        for (int row = 0; row < RowCount(); ++row) {
            if (rows_[std::size_t(row)].marked) {
                rows_[std::size_t(row)].marked = false;
                listIndex_ = row;
            }
        }
    }
    Changed();
}

// ---- categories

void TerrainList::SetExpanded(int row, bool expanded)
{
    // The comparison with the present state matters: expanding an open category again would insert
    // its children twice.
    if (!hierarchical_ || row < 0 || row >= RowCount() || !Row(row).folder || Row(row).expanded == expanded)
        return;
    rows_[std::size_t(row)].expanded = expanded;
    if (expanded)
        ListBox1_ExpandRow(row);
    else
        ListBox1_CollapseRow(row);
}

void TerrainList::ListBox1_ExpandRow(int row)
{
    TerrainListRow& category = rows_[std::size_t(row)];
    // A copy, because the reference above becomes invalid once rows are inserted; for the same
    // reason the row is addressed by its index further down.
    const QByteArray name = category.category;
    category.cells[3].checkBox = true;
    category.cells[3].checked = true;
    int select = -1;
    std::vector<TerrainListRow> children;
    bool allProtected = true;
    const auto addChild = [&](int place) {
        const TerrainElementClass& entry = table_->At(place);
        // Has to stay the same condition as in ListBox1_CollapseRow, which counts the children
        // instead of looking at the rows.
        if (settings_.gTerrainShowOnlyUsed && !entry.Used)
            return;
        children.push_back(ElementRow(place, false));
        if (entry.Overwriteable)
            allProtected = false;
        // The child just added will stand that many rows below its category: the third child of
        // row 4 lands in row 7.
        if (entry.ClassNumber == Selected())
            select = row + int(children.size());
        table_->Edit(place)->CategoryIsExpanded = true;
    };
    // In a bulk expansion the places were grouped beforehand, which saves a pass through the table
    // for each category.
    if (table_ && bulk_) {
        const auto places = bulk_->placesByCategory.constFind(CategoryKey(name));
        if (places != bulk_->placesByCategory.constEnd())
            for (int place : *places)
                addChild(place);
    }
    else if (table_) {
        for (int place = 0; place < table_->ListAllCount(); ++place)
            if (EqualsAsciiCaseless(table_->At(place).Category, name))
                addChild(place);
    }
    // The category's box is ticked if all listed children are protected, and also if there are
    // none.
    rows_[std::size_t(row)].cells[3].checked = allProtected;
    const int added = int(children.size());
    // A selection below this row moves down with the rows it belongs to. In a bulk expansion this
    // applies before the rows are really inserted.
    if (listIndex_ > row)
        listIndex_ += added;
    if (bulk_) {
        // Expanding from the last row up: the rows above this one keep their places until the end.
        bulk_->rowsToCome += added;
        bulk_->children.emplace_back(row, std::move(children));
    }
    else {
        rows_.insert(rows_.begin() + row + 1, std::make_move_iterator(children.begin()),
            std::make_move_iterator(children.end()));
    }
    // The answers are renewed right after, since a remembered "collapsed" for this category would
    // otherwise live on.
    expandedByCategory_.insert(CategoryKey(name), true);
    ExpansionAnswersChanged();
    // The children of a bulk expansion are not in rows_ yet, so the rows to come count towards the
    // limit.
    if (select >= 0 && select < RowCount() + (bulk_ ? bulk_->rowsToCome : 0))
        listIndex_ = select;
    // expanding all, or a refill restoring the expansions, sorts and redraws once when it is done
    if (myWeAreExpandingCollapsingAll)
        return;
    RebuildExpansionHash();
    // Follows the insertion, as the new children come in table order. SortByColumn takes the
    // selection along.
    if (settings_.gTerrainShowAlwaysSorted >= 1)
        DoSortingListbox(settings_.gTerrainShowAlwaysSorted);
    Changed();
    AdjustWindowEditorOnExpandingCollapsing();
}

// Prepares for expanding many categories: places are grouped by category key in one pass, and
// children are collected instead of inserted. Until EndBulkExpansion nothing may remove or move
// rows, because the collected children refer to row numbers.
void TerrainList::BeginBulkExpansion()
{
    bulk_.emplace();
    bulk_->rowsToCome = 0;
    if (!table_)
        return;
    for (int place = 0; place < table_->ListAllCount(); ++place)
        bulk_->placesByCategory[CategoryKey(table_->At(place).Category)].push_back(place);
}

void TerrainList::EndBulkExpansion()
{
    // ExpandAll ends here even when it began no bulk expansion, so that case has to be harmless.
    if (!bulk_)
        return;
    BulkExpansion bulk = std::move(*bulk_);
    bulk_.reset();
    if (bulk.children.empty())
        return;
    // The children were gathered from the last row up; each goes in after its category row.
    std::reverse(bulk.children.begin(), bulk.children.end());
    std::vector<TerrainListRow> rows;
    rows.reserve(rows_.size() + std::size_t(bulk.rowsToCome));
    auto next = bulk.children.begin();
    // Builds the list anew in one pass, so rows are not shifted once for each category. The stored
    // numbers refer to the old rows_, which is what this loop counts.
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows.push_back(std::move(rows_[row]));
        for (; next != bulk.children.end() && next->first == int(row); ++next)
            rows.insert(
                rows.end(), std::make_move_iterator(next->second.begin()), std::make_move_iterator(next->second.end()));
    }
    rows_ = std::move(rows);
}

// Removes the children below a category row. Their number comes from the table, under the same
// filter that chose them when the category was expanded.
void TerrainList::ListBox1_CollapseRow(int row)
{
    const QByteArray name = Row(row).category;
    int n = 0;
    if (table_) {
        for (int place = 0; place < table_->ListAllCount(); ++place) {
            const TerrainElementClass& entry = table_->At(place);
            if ((settings_.gTerrainShowOnlyUsed && !entry.Used) || !EqualsAsciiCaseless(entry.Category, name))
                continue;
            ++n;
            table_->Edit(place)->CategoryIsExpanded = false;
        }
    }
    // From the bottom up, so that an erased row does not change the numbers of those still to go.
    for (int k = row + n; k > row; --k) {
        if (k >= RowCount())
            continue;
        rows_.erase(rows_.begin() + k);
        // A selected child loses the selection; a selection further down moves up by one for each
        // row removed.
        if (listIndex_ == k)
            listIndex_ = -1;
        else if (listIndex_ > k)
            --listIndex_;
    }
    // A collapsed category shows no box, though its tick is left as it was.
    rows_[std::size_t(row)].cells[3].checkBox = false;
    if (myWeAreExpandingCollapsingAll)
        return;
    RebuildExpansionHash();
    Changed();
    AdjustWindowEditorOnExpandingCollapsing();
}

// Takes the answers from the rows themselves. A flat list has no folder rows and leaves the hash
// empty, which does no harm because CategoryIsExpanded answers true there without looking.
void TerrainList::RebuildExpansionHash()
{
    expandedByCategory_.clear();
    ExpansionAnswersChanged();
    for (const TerrainListRow& row : rows_)
        if (row.folder)
            expandedByCategory_.insert(CategoryKey(row.category), row.expanded); // keeps the first row's
}

bool TerrainList::CategoryIsExpanded(const QByteArray& category) const
{
    if (!hierarchical_)
        return true;
    // painting asks for every place before each paint: the spellings met so far answer without lowering
    const auto known = expandedBySpelling_.constFind(category);
    if (known != expandedBySpelling_.constEnd())
        return *known;
    // A category that has no row counts as collapsed. The answer is remembered under the exact
    // spelling asked for.
    const bool expanded = expandedByCategory_.value(CategoryKey(category), false);
    expandedBySpelling_.insert(category, expanded);
    return expanded;
}

// With invert set, expand is ignored and each category changes to its opposite state.
void TerrainList::ExpandAll(bool expand, bool invert)
{
    if (!hierarchical_)
        return;
    myWeAreExpandingCollapsingAll = true;
    // Only expanding rows leaves every row's place as it was until the end.
    if (expand && !invert)
        BeginBulkExpansion();
    // Going from the last row up, children inserted or removed do not shift the rows still to be
    // visited.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (IsCategoryRow(row) && Row(row).folder)
            SetExpanded(row, invert ? !Row(row).expanded : expand);
    EndBulkExpansion();
    // Has to fall before the calls below, or the editor would not be adjusted.
    myWeAreExpandingCollapsingAll = false;
    RebuildExpansionHash();
    if (settings_.gTerrainShowAlwaysSorted >= 1)
        DoSortingListbox(settings_.gTerrainShowAlwaysSorted);
    Changed();
    AdjustWindowEditorOnExpandingCollapsing();
}

void TerrainList::AdjustWindowEditorOnExpandingCollapsing()
{
    if (myWeAreExpandingCollapsingAll)
        return;
    // The editor needs adjusting just while that layer is active, and only if a callback has been
    // set.
    if (settings_.gLayerActiveFalschfarben && adjustEditor)
        adjustEditor();
}

// ---- used marks and protection

void TerrainList::RescanForUsedElements()
{
    if (!table_)
        return;
    const int cc = ClassColumn();
    for (int row = 0; row < RowCount(); ++row) {
        TerrainListRow& r = rows_[std::size_t(row)];
        if (IsCategoryRow(row)) {
            r.cells[std::size_t(cc)].bold = r.cells[std::size_t(cc + 1)].bold = false;
            continue;
        }
        // Rows may be sorted or filtered, so the place is found through the class number and not
        // through the row. A number the table does not know leaves its row unchanged.
        const int place = table_->GetClassNumber(ClassNumberOfRow(row));
        if (place < 0 || place >= table_->ListAllCount())
            continue;
        const TerrainElementClass& entry = table_->At(place);
        r.cells[std::size_t(cc)].bold = r.cells[std::size_t(cc + 1)].bold = entry.Used;
        // An unused element keeps its former tag; bold alone tells whether it is used.
        if (entry.Used)
            r.cells[std::size_t(cc + 1)].tag = entry.Couleur;
    }
    Changed();
}

// Protecting means not overwriteable, hence the negation. With invert set, protect is ignored.
void TerrainList::OverwriteProtectAll(bool protect, bool invert)
{
    if (!table_)
        return;
    if (invert)
        table_->SetAllToInvertOverwriteable();
    else
        table_->SetAllToOverwriteable(!protect);
    AdjustCheckboxOverwritetable();
}

void TerrainList::AdjustCheckboxOverwritetable()
{
    if (!table_)
        return;
    const int cc = ClassColumn();
    bool allProtected = true;
    bool seen = false;
    // From the bottom up, a category's children come before the category row itself, so their
    // result is ready when the row is reached.
    for (int row = RowCount() - 1; row >= 0; --row) {
        TerrainListCell& box = rows_[std::size_t(row)].cells[std::size_t(cc + 2)];
        if (IsCategoryRow(row)) {
            // A category without visible children, such as a collapsed one, keeps its tick because
            // there is nothing to derive it from.
            if (seen)
                box.checked = allProtected;
            allProtected = true;
            seen = false;
            continue;
        }
        const int place = table_->GetClassNumber(ClassNumberOfRow(row));
        if (place < 0 || place >= TerrainElementListClass::kPlaces)
            continue;
        box.checked = !table_->At(place).Overwriteable;
        allProtected = allProtected && box.checked;
        seen = true;
    }
    Changed();
}

// ---- the mouse

std::optional<int> TerrainList::ListBox1_CellClick(int row, int column)
{
    // Returns a class number only when an element row has been selected. A click on a box, on a
    // category or outside the rows returns nothing.
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    const int cc = ClassColumn();
    const bool category = rows_[std::size_t(row)].cells[std::size_t(cc)].text.startsWith(kTwoBlanks);
    TerrainListCell& box = rows_[std::size_t(row)].cells[std::size_t(cc + 2)];
    if (column == cc + 2) {
        if (!box.checkBox)
            return std::nullopt;
        // A tick means protected, and the click reverses it, so the old tick is exactly the new
        // Overwriteable: a ticked box becomes unticked and its element overwriteable.
        const bool oldMark = box.checked;
        if (category) {
            // The children are the rows down to the next category row or the end of the list.
            // Their boxes are set directly, without a refill.
            for (int below = row + 1; below < RowCount() && !IsCategoryRow(below); ++below) {
                const int place = table_ ? table_->GetClassNumber(ClassNumberOfRow(below)) : -1;
                if (place < 0)
                    continue;
                table_->Edit(place)->Overwriteable = oldMark;
                rows_[std::size_t(below)].cells[std::size_t(cc + 2)].checked = !oldMark;
            }
        }
        else if (table_) {
            const int place = table_->GetClassNumber(ClassNumberOfRow(row));
            if (place >= 0)
                table_->Edit(place)->Overwriteable = oldMark;
        }
        box.checked = !oldMark; // what the list does after the click
        Changed();
        return std::nullopt;
    }
    listIndex_ = row;
    Changed();
    if (category)
        return std::nullopt;
    return ClassNumberOfRow(row);
}

void TerrainList::ListBox1_DoubleClick()
{
    if (listIndex_ >= 0 && Row(listIndex_).cells[std::size_t(ClassColumn())].text == kTwoBlanks)
        SetExpanded(listIndex_, !Row(listIndex_).expanded);
}

// A negative target means there is no row to go to: the selection stays and false is returned.
bool TerrainList::MouseWheel(int step)
{
    const int target = WheelTargetRow(listIndex_, RowCount(), step);
    if (target < 0)
        return false;
    listIndex_ = target;
    Changed();
    return true;
}

// Selects the row of a class number and opens its category first if needed, since elements of a
// collapsed category have no row. Without a matching row the selection stays as it is.
void TerrainList::ShowSelectedTerrain(int value)
{
    if (hierarchical_) {
        if (!table_)
            return;
        int place = table_->GetClassNumber(value);
        if (place < 0) {
            // A value the table lacks is added as unknown, and the refill gives its category a
            // row. The place has to be asked for again because it did not exist before.
            table_->MarkUsedOrAddAsUnknown(value, TerrainElementSettingsFrom(settings_));
            ReFillListBoxHierachical();
            place = table_->GetClassNumber(value);
        }
        if (place < 0)
            return;
        const QByteArray category = table_->At(place).Category;
        for (int row = 0; row < RowCount(); ++row) {
            if (Row(row).folder && EqualsAsciiCaseless(Row(row).category, category) && !Row(row).expanded) {
                SetExpanded(row, true);
                break;
            }
        }
    }
    // Takes the first match from the top, whereas SelectRowOfSelectedTerrain takes the last.
    for (int row = 0; row < RowCount(); ++row) {
        if (!IsCategoryRow(row) && ClassNumberOfRow(row) == value) {
            listIndex_ = row;
            Changed();
            return;
        }
    }
}

// ---- commands

bool TerrainList::ContextualMenuAction(const QString& caption, const std::function<QString(const QString&)>& captionOf)
{
    // A command arrives as the caption the user saw, so it is found by comparing that with
    // captionOf for each name, regardless of case. The first match runs and ends the search; the
    // result is true even without a match.
    const auto& names = TerrainCommandNames();
    // The order in which the captions are compared: the expansion group first.
    static const int order[] = { 11, 12, 13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22 };
    // Sort keys for the commands 0 to 8. Key 6 is left out: the used mark is column 7, so command
    // 5 has key 7.
    static const int sortKeys[] = { 1, 2, 3, 4, 5, 7, 8, 9, 10 };
    for (int index : order) {
        const QString name = QString::fromLatin1(names[std::size_t(index)]);
        if (!captionOf || captionOf(name).compare(caption, Qt::CaseInsensitive) != 0)
            continue;
        auto& size = settings_.gCoordsWindows[kWindowTerrain].FontSize;
        switch (index) {
        case 9:
            // Both refills set the hierarchical setting themselves, so nothing needs storing here.
            ReFillListBoxAll();
            break;
        case 10:
            ReFillListBoxHierachical();
            break;
        case 11:
            ExpandAll(false, false);
            break;
        case 12:
            ExpandAll(true, false);
            break;
        case 13:
            ExpandAll(false, true);
            break;
        case 14:
            settings_.gTerrainShowOnlyUsed = true;
            // The filter decides which rows are made, so the list is refilled in whichever mode is
            // set.
            ReFillListBox();
            break;
        case 15:
            settings_.gTerrainShowOnlyUsed = false;
            ReFillListBox();
            break;
        case 16:
            ++size;
            if (fontSizeChanged)
                fontSizeChanged();
            break;
        case 17:
            --size;
            if (fontSizeChanged)
                fontSizeChanged();
            break;
        case 18:
            settings_.gTerrainCategoryItalic = !settings_.gTerrainCategoryItalic;
            ReFillListBox();
            break;
        case 19:
            settings_.gTerrainCategoryBold = !settings_.gTerrainCategoryBold;
            ReFillListBox();
            break;
        case 20:
            OverwriteProtectAll(true, false);
            break;
        case 21:
            OverwriteProtectAll(false, false);
            break;
        case 22:
            OverwriteProtectAll(false, true);
            break;
        default:
            // Reached by the commands 0 to 8 alone, which keeps the index within sortKeys.
            DoSortingListbox(sortKeys[index]);
            break;
        }
        break;
    }
    return true;
}
