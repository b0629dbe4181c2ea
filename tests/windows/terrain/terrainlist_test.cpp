/*
 * Checks that TerrainList turns a table of terrain classes into rows, flat or grouped by category,
 * and keeps sorting, expansion, selection and protection in step with that table. The fixture ties
 * one table, one settings object and two callbacks to a list; its tests change these, refill or
 * rescan the list and read the rows back. Two randomised tests compare expansion flags and whole
 * rows with a second way of getting them. The last tests need no table and cover menu captions,
 * column widths and number texts.
 */
#include <gtest/gtest.h>

#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "model/terrainelementsettings.h"
#include "windows/terrain/terrainlist.h"

#include <QStringList>

#include <random>

namespace {

// Builds an unprotected entry whose colour carries its number in the red channel, so a row's
// colour tag tells which entry it came from.
TerrainElementClass Element(int number, const char* name, const char* category, bool used = false)
{
    TerrainElementClass entry;
    entry.ClassNumber = number;
    entry.Name = name;
    entry.Category = category;
    entry.Used = used;
    entry.Overwriteable = true;
    entry.Couleur = qRgb(number, 0, 0);
    return entry;
}

// A table of categories X, Y, X, Z and a list over it, the editor painting with `selected`.
struct TerrainListTest : ::testing::Test {
    // The list works on these very settings: tests change them later and read back what the list
    // stored. Settings and table stand before the list, so they are destroyed after it.
    AppSettings settings;
    TerrainElementListClass table;
    TerrainList list { settings };
    // Read by the callback at each call, so a test can change it between refills; -1 matches none
    // of the four entries.
    int selected = -1;
    int editorRepaints = 0;

    void SetUp() override
    {
        // -99 keeps table order on a refill and keeps a single sort from being remembered.
        settings.gTerrainShowAlwaysSorted = -99;
        table.AppendRegular(Element(0, "Grass", "X", true));
        table.AppendRegular(Element(1, "Road", "Y"));
        // The lower-case x joins Grass's category, giving it two elements that are not neighbours
        // in the table.
        table.AppendRegular(Element(2, "Sand", "x", true));
        table.AppendRegular(Element(3, "Wood", "Z"));
        list.SetTable(&table);
        list.selectedTerrain = [this] { return selected; };
        list.adjustEditor = [this] { ++editorRepaints; };
    }

    // Names are in column 1 when the list is flat and in column 2 when it is grouped.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list.RowCount(); ++row)
            texts << list.Row(row).cells[std::size_t(column)].text;
        return texts;
    }
};

} // namespace

TEST_F(TerrainListTest, FlatRowsCarryTextsBoldColourAndKeys)
{
    table.Edit(0)->Level = 0;
    // Neither 300 nor -3 is in the table, so both are appended and become rows 4 and 5.
    table.MarkUsedOrAddAsUnknown(300, TerrainElementSettingsFrom(settings));
    table.MarkUsedOrAddAsUnknown(-3, TerrainElementSettingsFrom(settings));
    list.ReFillListBoxAll();
    ASSERT_EQ(list.RowCount(), 6);
    const TerrainListRow& grass = list.Row(0);
    EXPECT_EQ(grass.cells[0].text, "000");
    EXPECT_TRUE(grass.cells[0].bold && grass.cells[1].bold);
    EXPECT_EQ(grass.cells[1].tag, qRgb(0, 0, 0));
    // Columns 7 to 10 hold sort keys as text. Used rows begin with "+" and unused ones with "-";
    // "+" has the lower character code, so ascending order puts used rows first.
    EXPECT_EQ(QStringList({ grass.cells[7].text, grass.cells[8].text, grass.cells[9].text, grass.cells[10].text }),
        QStringList({ "+", "+000", "+Grass", "+000Grass" }));
    const TerrainListRow& road = list.Row(1);
    EXPECT_FALSE(road.cells[1].bold);
    EXPECT_FALSE(road.cells[1].tag.has_value());
    // Road is number 1 yet its key holds 000: the three digits are not the class number.
    EXPECT_EQ(road.cells[10].text, "-000Road");
    EXPECT_EQ(list.Row(4).cells[0].text, "300");
    EXPECT_EQ(list.Row(4).cells[1].text, "Unknown value");
    EXPECT_TRUE(list.Row(4).cells[3].text.isEmpty() && list.Row(4).cells[8].text.isEmpty());
    EXPECT_EQ(list.Row(5).cells[0].text, "-003");
    EXPECT_EQ(list.Row(5).cells[1].text, "Negative value");
    EXPECT_FALSE(settings.gTerrainShowHierarchical);
    // The last four widths are 0, which hides the sort keys.
    EXPECT_EQ(list.WidthText(), "40,120,20,*,*,*,*,0,0,0,0");
}

TEST_F(TerrainListTest, NoTableGivesPlaceholdersAndSelectsTheEditorsValue)
{
    list.SetTable(nullptr);
    selected = 37;
    for (bool grouped : { false, true }) {
        settings.gTerrainShowHierarchical = grouped;
        // Picks the layout from the setting. Without a table, row and number agree in the flat
        // list, so value 37 is row 37.
        list.ReFillListBox();
        ASSERT_EQ(list.RowCount(), 256) << grouped;
        EXPECT_EQ(list.Row(255).cells[std::size_t(list.ClassColumn())].text, "255");
        EXPECT_EQ(list.ListIndex(), grouped ? -1 : 37); // the list by category selects no row itself
    }
}

TEST_F(TerrainListTest, SortingIsByKeyPerLayoutAndPermanentOnlyWhenAsked)
{
    list.ReFillListBoxAll();
    list.DoSortingListbox(7); // used rows first
    EXPECT_EQ(Column(1), QStringList({ "Grass", "Sand", "Road", "Wood" }));
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, -99);
    // The sort was not stored, so a refill brings table order back.
    list.ReFillListBoxAll();
    EXPECT_EQ(Column(1), QStringList({ "Grass", "Road", "Sand", "Wood" }));
    // Unlike -99, -1 lets the next sort be stored, and refills then apply it.
    settings.gTerrainShowAlwaysSorted = -1;
    list.DoSortingListbox(2);
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, 2);
    list.DoSortingListbox(0); // ignored
    EXPECT_EQ(settings.gTerrainShowAlwaysSorted, 2);
    // Wood, number 3, becomes Acre. The stored key 2 orders by name here, so the refill moves it
    // from the last row to row 0.
    table.Edit(3)->Name = "Acre";
    selected = 3;
    list.ReFillListBoxAll();
    EXPECT_EQ(Column(1), QStringList({ "Acre", "Grass", "Road", "Sand" }));
    EXPECT_EQ(list.ListIndex(), 0); // the selected terrain's row, wherever the sort put it
}

TEST_F(TerrainListTest, CategoriesGroupCaselessInFirstOrderAndKeepExpansionByPosition)
{
    settings.gTerrainCategoryItalic = true;
    list.ReFillListBoxHierachical();
    // Sand's x joins X, so four elements give three categories, shown in the spelling met first.
    // Two leading spaces mark a category row.
    EXPECT_EQ(Column(2), QStringList({ "  X", "  Y", "  Z" }));
    EXPECT_TRUE(list.Row(0).cells[2].italic);
    EXPECT_FALSE(list.Row(0).cells[3].checkBox);
    EXPECT_TRUE(list.CategoryIsExpanded("Q") == false);

    selected = 2;
    list.SetExpanded(0, true);
    // Opening X puts Grass at row 1 and Sand, the selected number 2, at row 2.
    EXPECT_EQ(Column(2), QStringList({ "  X", "Grass", "Sand", "  Y", "  Z" }));
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_TRUE(list.CategoryIsExpanded("x"));
    // Expanding also sets the flag on the table's entries, whatever the case of their category.
    EXPECT_TRUE(table.At(2).CategoryIsExpanded);
    EXPECT_FALSE(list.Row(0).cells[3].checked); // not all protected

    // A new first category takes the first position's state.
    table.Edit(0)->Category = "A";
    // The categories are now A, Y, x, Z. A opens because X was open at position 0, while Sand's x,
    // now at position 2, stays closed; closing A therefore leaves four rows.
    list.ReFillListBoxHierachical();
    EXPECT_TRUE(list.Row(0).expanded);
    EXPECT_EQ(list.Row(0).cells[2].text, "  A");

    list.SetExpanded(0, false);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_FALSE(list.CategoryIsExpanded("A"));
}

TEST_F(TerrainListTest, UnknownValueCategoryOnlyWhenUsed)
{
    table.AppendAdded(Element(40, "not defined", "Unknown value"));
    list.ReFillListBoxHierachical();
    EXPECT_FALSE(Column(2).contains("  Unknown value"));
    // Finds the existing entry 40 and marks it used, which is what earns its category a row at the
    // next refill.
    table.MarkUsedOrAddAsUnknown(40, TerrainElementSettingsFrom(settings));
    list.ReFillListBoxHierachical();
    EXPECT_TRUE(Column(2).contains("  Unknown value"));
}

TEST_F(TerrainListTest, ExpandAllInvertsAndRepaintsTheEditorOnce)
{
    // With this setting on, a change of expansion asks the editor to repaint. The inversion below
    // changes three categories and must still ask once.
    settings.gLayerActiveFalschfarben = true;
    list.ReFillListBoxHierachical();
    list.SetExpanded(0, true);
    editorRepaints = 0;
    // The first argument is the wanted state; the second inverts each category instead, so X
    // closes while Y and Z open.
    list.ExpandAll(false, true);
    EXPECT_EQ(editorRepaints, 1);
    EXPECT_FALSE(list.CategoryIsExpanded("X"));
    EXPECT_TRUE(list.CategoryIsExpanded("Y"));
    EXPECT_TRUE(list.CategoryIsExpanded("Z"));
    list.ExpandAll(true, false);
    // A repeated call must not insert the children again: three category rows and four elements
    // remain.
    list.ExpandAll(true, false);
    EXPECT_EQ(list.RowCount(), 3 + 4);
    list.ReFillListBoxAll();
    editorRepaints = 0;
    list.ExpandAll(true, false);
    EXPECT_EQ(editorRepaints, 0);
    EXPECT_TRUE(list.CategoryIsExpanded(""));
}

TEST_F(TerrainListTest, ScanKeyedToTheAnswersVersionFollowsEveryExpansion)
{
    // The map view refreshes the table's flags from the list before each paint, asking again only when the
    // list's version of its answers changed: after anything the list does, the flags must be the answers.
    std::mt19937 random(20);
    // The table fills its flags from these answers. If an answer changed but the version did not,
    // the flags would stay stale and the comparison below would fail.
    const auto isExpanded = [this](const QByteArray& category) { return list.CategoryIsExpanded(category); };
    list.ReFillListBoxHierachical();
    for (int step = 0; step < 200; ++step) {
        // The row may be a category or an element, in either layout, so the calls below also meet
        // rows they do not apply to.
        const int row = list.RowCount() > 0 ? int(random() % unsigned(list.RowCount())) : 0;
        switch (random() % 7) {
        case 0:
            list.SetExpanded(row, !list.Row(row).expanded);
            break;
        case 1:
            list.ExpandAll(random() % 2 == 0, random() % 2 == 0);
            break;
        case 2:
            list.ReFillListBoxHierachical();
            break;
        case 3:
            list.ReFillListBoxAll();
            break;
        case 4:
            // The table is edited directly, so the list learns of the new category through the
            // refill, which has to come before the scan.
            table.Edit(int(random() % 4))->Category = random() % 2 == 0 ? "X" : "W";
            list.ReFillListBox();
            break;
        case 5:
            list.ListBox1_CellClick(row, 1);
            list.ListBox1_DoubleClick();
            break;
        case 6:
            list.ShowSelectedTerrain(int(random() % 4));
            break;
        }
        table.ReScanCategoryExpansionStates(isExpanded, list.ExpansionAnswersVersion());
        for (int place = 0; place < table.ListAllCount(); ++place)
            ASSERT_EQ(table.At(place).CategoryIsExpanded, list.CategoryIsExpanded(table.At(place).Category))
                << "step " << step << ", place " << place;
    }
}

TEST(TerrainListExpansion, ExpandingAllAtOnceGivesWhatExpandingOneByOneGives)
{
    // Expanding every category, and a refill bringing their expansion back, gather the children and put
    // them in at the end; inverting the expansion of a collapsed list expands the rows one by one. Both
    // must give the same rows and selection, on tables of mixed-case categories, used and protected
    // elements, with and without "only used", sorted or not, with a row selected or not.
    std::mt19937 random(4242);
    // Spellings differing in case fall together, so these seven names make five categories.
    const char* categories[] = { "Field", "field", "Wood", "Water", "WATER", "Unknown value", "Z" };
    for (int round = 0; round < 30; ++round) {
        AppSettings settings;
        settings.gTerrainShowOnlyUsed = random() % 3 == 0;
        const int sortKeys[] = { -99, 1, 2, 5, 7 };
        settings.gTerrainShowAlwaysSorted = sortKeys[random() % 5];
        TerrainElementListClass table;
        const int entries = 1 + int(random() % 40);
        for (int i = 0; i < entries; ++i) {
            TerrainElementClass entry
                = Element(int(random() % 30) - 2, "E", categories[random() % 7], random() % 2 == 0);
            // Names are drawn from 50 values and can repeat, which lets sorting meet equal keys.
            entry.Name = "E" + QByteArray::number(int(random() % 50));
            entry.Overwriteable = random() % 4 != 0;
            table.AppendRegular(entry);
        }
        // Same range as the entries, -2 to 27, so the selected terrain may be absent or occur more
        // than once.
        const int selected = int(random() % 30) - 2;
        const int clicked = int(random() % 4) - 1; // the category row clicked first, -1 for none
        const auto makeList = [&](TerrainList& list) {
            list.SetTable(&table);
            list.selectedTerrain = [selected] { return selected; };
            list.ReFillListBoxHierachical();
            // A table may have a single category while clicked can be 2, so the row is checked
            // first.
            if (clicked >= 0 && clicked < list.RowCount())
                list.ListBox1_CellClick(clicked, 2);
        };
        // Lists write to their settings, so the two ways get separate copies; the table is shared.
        AppSettings oneByOneSettings = settings;
        TerrainList atOnce(settings);
        TerrainList oneByOne(oneByOneSettings);
        makeList(atOnce);
        makeList(oneByOne);
        atOnce.ExpandAll(true, false);
        // Inverting opens everything only because a new list starts with its categories closed and
        // the click in makeList leaves them so.
        oneByOne.ExpandAll(false, true);
        TerrainList refilled(settings);
        makeList(refilled);
        refilled.ExpandAll(true, false);
        refilled.ReFillListBoxHierachical();
        TerrainList refilledOneByOne(oneByOneSettings);
        refilledOneByOne.SetTable(&table);
        // This list skips makeList and its click: a refill sets the selection anew, so the
        // refilled list must match one that was never clicked.
        refilledOneByOne.selectedTerrain = [selected] { return selected; };
        refilledOneByOne.ReFillListBoxHierachical();
        refilledOneByOne.ExpandAll(false, true);

        for (const auto& [got, want] :
            { std::pair { &atOnce, &oneByOne }, std::pair { &refilled, &refilledOneByOne } }) {
            // The counts must agree before the loop reads both lists by the same index.
            ASSERT_EQ(got->RowCount(), want->RowCount()) << "round " << round;
            EXPECT_EQ(got->ListIndex(), want->ListIndex()) << "round " << round;
            for (int row = 0; row < got->RowCount(); ++row) {
                const TerrainListRow& a = got->Row(row);
                const TerrainListRow& b = want->Row(row);
                EXPECT_TRUE(
                    a.folder == b.folder && a.child == b.child && a.expanded == b.expanded && a.category == b.category)
                    << "round " << round << ", row " << row;
                for (std::size_t cell = 0; cell < a.cells.size(); ++cell) {
                    const TerrainListCell& x = a.cells[cell];
                    const TerrainListCell& y = b.cells[cell];
                    EXPECT_TRUE(x.text == y.text && x.bold == y.bold && x.italic == y.italic && x.checkBox == y.checkBox
                        && x.checked == y.checked && x.tag == y.tag)
                        << "round " << round << ", row " << row << ", cell " << cell << ": " << x.text.toStdString();
                }
            }
        }
    }
}

TEST_F(TerrainListTest, ProtectionClicksOnElementsAndCategories)
{
    list.ReFillListBoxHierachical();
    EXPECT_FALSE(list.ListBox1_CellClick(0, 3).has_value()); // collapsed: no box, nothing changes
    EXPECT_TRUE(table.At(0).Overwriteable);
    list.SetExpanded(0, true);
    // On an open category the click protects its elements, Grass and Sand. A checked box means
    // Overwriteable is false.
    list.ListBox1_CellClick(0, 3);
    EXPECT_FALSE(table.At(0).Overwriteable);
    EXPECT_FALSE(table.At(2).Overwriteable);
    EXPECT_TRUE(list.Row(0).cells[3].checked && list.Row(1).cells[3].checked && list.Row(2).cells[3].checked);
    list.ListBox1_CellClick(1, 3); // one element back
    EXPECT_TRUE(table.At(0).Overwriteable);
    // Sand is still protected but Grass is not; the category box is checked only when all its
    // elements are protected.
    list.AdjustCheckboxOverwritetable();
    EXPECT_FALSE(list.Row(0).cells[3].checked);
    list.OverwriteProtectAll(true, false);
    EXPECT_TRUE(list.Row(0).cells[3].checked);
    EXPECT_FALSE(table.At(3).Overwriteable); // also the ones not shown
    list.OverwriteProtectAll(false, true);
    EXPECT_TRUE(table.At(3).Overwriteable);
}

TEST_F(TerrainListTest, PickingAndShowingASelectedTerrain)
{
    list.ReFillListBoxAll();
    // Returns the class number, which equals the row here because the flat list is in table order.
    EXPECT_EQ(list.ListBox1_CellClick(2, 1), 2);
    EXPECT_EQ(list.ListIndex(), 2);
    list.ShowSelectedTerrain(99); // not listed: selection stays
    EXPECT_EQ(list.ListIndex(), 2);

    list.ReFillListBoxHierachical();
    EXPECT_FALSE(list.ListBox1_CellClick(0, 2).has_value()); // a category row picks nothing
    // Unlike the flat list above, the grouped one adds the missing 37 to the table, opens its
    // category and selects the new row.
    list.ShowSelectedTerrain(37);
    EXPECT_GE(table.GetClassNumber(37), 0);
    EXPECT_TRUE(list.CategoryIsExpanded("Unknown value"));
    EXPECT_EQ(list.ClassNumberOfRow(list.ListIndex()), 37);
    // Grass sits in the closed category X, which has to open for the selection to land on the
    // element itself.
    list.ShowSelectedTerrain(0);
    EXPECT_FALSE(list.IsCategoryRow(list.ListIndex()));
    EXPECT_EQ(list.ClassNumberOfRow(list.ListIndex()), 0);
}

TEST_F(TerrainListTest, HighlightAndWheel)
{
    selected = 1;
    list.ReFillListBoxAll();
    list.SetListIndex(-1);
    // With no row selected in the list, the highlight falls back to the editor's terrain.
    EXPECT_TRUE(list.IsHighlighted(1));
    EXPECT_FALSE(list.IsHighlighted(0));
    // The wheel wraps: -1 from no selection goes to the last row, and 1 from there to row 0. That
    // selection then outranks the editor's.
    EXPECT_TRUE(list.MouseWheel(-1));
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_TRUE(list.MouseWheel(1));
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_FALSE(list.IsHighlighted(1));
}

TEST_F(TerrainListTest, RescanMarksUsedRowsAndLeavesCategoriesPlain)
{
    settings.gTerrainCategoryBold = true;
    list.ReFillListBoxHierachical();
    list.SetExpanded(1, true); // Y: Road
    table.Edit(1)->Used = true;
    list.RescanForUsedElements();
    // The rows are X, Y, Road, Z. The rescan updates Road in place, without a refill.
    EXPECT_TRUE(list.Row(2).cells[2].bold);
    EXPECT_EQ(list.Row(2).cells[2].tag, qRgb(1, 0, 0));
    // Category rows are not bold after a rescan, even with the bold setting on and used elements
    // in X.
    EXPECT_FALSE(list.Row(0).cells[2].bold || list.Row(0).cells[1].bold);
    EXPECT_EQ(list.Row(2).cells[7].text, "-"); // keys wait for the next refill
}

TEST(TerrainCommands, MenusAndDispatchByCaption)
{
    QStringList flat = TerrainContextMenuNames(false);
    QStringList grouped = TerrainContextMenuNames(true);
    EXPECT_EQ(flat.count("-"), 4);
    EXPECT_EQ(flat.size() - 4, 20);
    EXPECT_EQ(grouped.count("-"), 5);
    EXPECT_EQ(grouped.size() - 5, 23);

    AppSettings settings;
    settings.gTerrainShowAlwaysSorted = -99;
    settings.gCoordsWindows[kWindowTerrain].FontSize = 10;
    // Neither a table nor a selectedTerrain callback is set, so the commands have to work without
    // them.
    TerrainList list(settings);
    int fonts = 0;
    list.fontSizeChanged = [&] { ++fonts; };
    // Plays the caption lookup by dropping the shared prefix of a menu name; the action compares
    // what is left.
    auto captionOf = [](const QString& name) { return name.mid(int(strlen("VisibilityWindowTerrain"))); };
    EXPECT_TRUE(list.ContextualMenuAction("ShowCategory", captionOf));
    EXPECT_TRUE(list.Hierarchical());
    EXPECT_TRUE(list.ContextualMenuAction("increasesize", captionOf)); // letter case ignored
    EXPECT_EQ(settings.gCoordsWindows[kWindowTerrain].FontSize, 11);
    // A caption that matches no command also gives true, so the result does not tell whether
    // anything ran.
    EXPECT_TRUE(list.ContextualMenuAction("nothing of ours", captionOf));
    EXPECT_TRUE(list.ContextualMenuAction("ShowOnlyUsed", captionOf));
    EXPECT_TRUE(settings.gTerrainShowOnlyUsed);
    list.ContextualMenuAction("ShowAll", captionOf);
    EXPECT_FALSE(list.Hierarchical());
    EXPECT_TRUE(list.ContextualMenuAction("AllCollapse", captionOf)); // flat: nothing happens
}

TEST(TerrainColumns, WidthsShareTheRest)
{
    // Fixed widths take 180 of 300, and the remaining 120 gives four stars 30 each. In the second
    // case the fixed 200 exceeds 100, so the stars get 0 and the fixed widths stay.
    EXPECT_EQ(TerrainColumnWidths("40,120,20,*,*,*,*,0,0,0,0", 300),
        std::vector<int>({ 40, 120, 20, 30, 30, 30, 30, 0, 0, 0, 0 }));
    EXPECT_EQ(TerrainColumnWidths("20,40,120,20,*,*,*,0,0,0,0", 100),
        std::vector<int>({ 20, 40, 120, 20, 0, 0, 0, 0, 0, 0, 0 }));
    // Pads to three digits with the sign in front; longer numbers are not cut.
    EXPECT_EQ(TerrainNumber(5), "005");
    EXPECT_EQ(TerrainNumber(1234), "1234");
    EXPECT_EQ(TerrainNumber(-5), "-005");
}

TEST(TerrainListColumns, HeadingsKeepTheirWidthInANarrowWindow)
{
    const QString flat = QStringLiteral("40,120,20,*,*,*,*,0,0,0,0");
    // Width each heading needs, 0 for no demand. The calls below then pass the categories' column
    // 5, the names' column 1 and the names' floor of 60.
    const std::vector<int> needed { 0, 0, 0, 49, 40, 62, 15, 0, 0, 0, 0 };
    // room to spare: the categories take it
    EXPECT_EQ(FitColumnsToHeadings(flat, 400, needed, 5, 1, 60),
        (std::vector<int> { 40, 120, 20, 49, 40, 116, 15, 0, 0, 0, 0 }));
    // short of room: the names give way first, down to their floor
    EXPECT_EQ(FitColumnsToHeadings(flat, 310, needed, 5, 1, 60),
        (std::vector<int> { 40, 84, 20, 49, 40, 62, 15, 0, 0, 0, 0 }));
    // Now 96 are missing: the names give 60 and reach their floor, and the categories give the
    // other 36, from 62 to 26.
    EXPECT_EQ(FitColumnsToHeadings(flat, 250, needed, 5, 1, 60),
        (std::vector<int> { 40, 60, 20, 49, 40, 26, 15, 0, 0, 0, 0 }));
}
