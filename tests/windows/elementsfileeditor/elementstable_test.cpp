/*
 * Pins the rules behind the elements table that need no window: how an entry becomes cell texts
 * and back, how an edited cell is tidied, and how widths, sorting and menu states are worked out.
 * ElementCellsOf and ReadElementCells are run as a pair, so that a value lost on the way shows.
 * The sort tests join a cell comparison to MergeSortRows, which returns row indices. The menu
 * tests fill a plain state struct and ask what it allows.
 */
#include <gtest/gtest.h>

#include "windows/common/listeditorrules.h"
#include "windows/elementsfileeditor/elementstable.h"

#include <QColor>

namespace {

TEST(ElementsTable, EntryTextsAndValuesBack)
{
    TerrainElementClass entry;
    entry.ClassNumber = 7;
    entry.Name = "Grass";
    entry.Height = 3;
    entry.Level = -2;
    entry.Category = "Field";
    entry.Couleur = qRgb(0, 0xC0, 0);
    // -1 stands for no sprite: it is shown as an empty cell, and an empty cell reads back as -1.
    entry.TerrainSpriteIdx = -1;
    entry.RawData = "Grass\t7\t3\t-2\tField\t00C000\t\tmore\tcolumns";
    const ElementRowCells cells = ElementCellsOf(entry);
    EXPECT_EQ(cells[kColumnClass], "007");
    EXPECT_EQ(cells[kColumnHeight], "3");
    EXPECT_EQ(cells[kColumnLevel], "-2");
    EXPECT_EQ(cells[kColumnColor], "00C000");
    EXPECT_EQ(cells[kColumnSprite], "");
    EXPECT_FALSE(cells[kColumnRawData].contains(u'\t')); // the line travels whole through TAB-cut texts
    TerrainElementClass back;
    ReadElementCells(cells, back);
    EXPECT_EQ(back.ClassNumber, 7);
    EXPECT_EQ(back.Name, entry.Name);
    EXPECT_EQ(back.Level, -2);
    EXPECT_EQ(back.Couleur, entry.Couleur);
    EXPECT_EQ(back.TerrainSpriteIdx, -1);
    EXPECT_EQ(back.RawData, entry.RawData);

    // Padding goes up to three digits and cuts nothing: 42 becomes 042, while 1000 and -1 stay as
    // they are.
    EXPECT_EQ(ElementsClassText(0), "000");
    EXPECT_EQ(ElementsClassText(42), "042");
    EXPECT_EQ(ElementsClassText(1000), "1000");
    EXPECT_EQ(ElementsClassText(-1), "-1");

    struct Case {
        const char* what;
        int column;
        const char* text;
        std::int32_t number;
    };
    // Numbers are read from the leading digits, so 12abc gives 12 and 7.9 gives 7, and text
    // without digits gives 0. The sprite column differs: empty or negative text gives -1.
    const Case cases[] = {
        { "class 007", kColumnClass, "007", 7 },
        { "class 1000", kColumnClass, "1000", 1000 },
        { "class -1", kColumnClass, "-1", -1 },
        { "height 12abc", kColumnHeight, "12abc", 12 },
        { "height 7.9", kColumnHeight, "7.9", 7 },
        { "height empty", kColumnHeight, "", 0 },
        { "level beyond 32 bits saturates", kColumnLevel, "99999999999", 2147483647 },
        { "sprite empty", kColumnSprite, "", -1 },
        { "sprite negative", kColumnSprite, "-5", -1 },
        { "sprite letters", kColumnSprite, "abc", 0 },
    };
    for (const Case& c : cases) {
        ElementRowCells row;
        row[static_cast<std::size_t>(c.column)] = QString::fromLatin1(c.text);
        TerrainElementClass read;
        ReadElementCells(row, read);
        // The last branch takes whatever is not class, height or level, so a case for a further
        // column needs its own branch or it is checked against the sprite.
        const std::int32_t value = c.column == kColumnClass ? read.ClassNumber
            : c.column == kColumnHeight                     ? read.Height
            : c.column == kColumnLevel                      ? read.Level
                                                            : read.TerrainSpriteIdx;
        EXPECT_EQ(value, c.number) << c.what;
    }
    // colours: a missing pair is FF, "#" is no prefix but the red pair's first character
    const auto colourOf = [](const char* text) {
        ElementRowCells row;
        row[kColumnColor] = QString::fromLatin1(text);
        TerrainElementClass read;
        ReadElementCells(row, read);
        return read.Couleur;
    };
    EXPECT_EQ(colourOf(""), qRgb(255, 255, 255));
    EXPECT_EQ(colourOf("FF00"), qRgb(255, 0, 255));
    // The text is cut into pairs from the left: #0 gives 0, 0F gives 15, F0 gives 240, and the
    // seventh character is left over.
    EXPECT_EQ(colourOf("#00FF00"), qRgb(0, 0x0F, 0xF0));
}

TEST(ElementsTable, CellCleanUpAfterAnEdit)
{
    // The cell is read as a number and written again: 12abc becomes 12 and then 012, abc becomes 0
    // and then 000.
    EXPECT_EQ(CleanClassCell("7"), "007");
    EXPECT_EQ(CleanClassCell("12abc"), "012");
    EXPECT_EQ(CleanClassCell("abc"), "000");
    EXPECT_EQ(CleanClassCell("-3"), "-3");
    EXPECT_EQ(CleanClassCell("1234"), "1234");
    QRgb colour = 0;
    EXPECT_EQ(CleanColorCell("FF00", colour), "FF00FF");
    EXPECT_EQ(colour, qRgb(255, 0, 255));
    EXPECT_EQ(CleanColorCell("abcdef", colour), "ABCDEF");
}

TEST(ElementsTable, ColumnWidthsAndLayout)
{
    using W = std::array<int, kElementsColumnCount>;
    // The first seven widths add up to 534 for 550 and 784 for 800, 16 less than the list; at 64
    // rounding leaves 47 instead of 48. The eighth column gets no width.
    EXPECT_EQ(ElementsColumnWidths(550), (W { 48, 123, 48, 48, 123, 72, 72, 0 }));
    EXPECT_EQ(ElementsColumnWidths(800), (W { 72, 180, 72, 72, 180, 104, 104, 0 }));
    EXPECT_EQ(ElementsColumnWidths(64), (W { 3, 7, 3, 3, 7, 12, 12, 0 }));

    const ListStripLayout created = ListStripLayoutFor(QSize(550, 507));
    // The list gives up 35 pixels of height, 507 to 472, and the strip starts one pixel below it.
    // The strip keeps its width of 800 even in a window of 550.
    EXPECT_EQ(created.list, QRect(0, 0, 550, 472));
    EXPECT_EQ(created.strip.top(), 473);
    EXPECT_EQ(created.strip.width(), 800);
    EXPECT_EQ(created.buttonTop, 476);
    EXPECT_EQ(created.switchTop, 477);
    const ListStripLayout smallest = ListStripLayoutFor(QSize(64, 64));
    EXPECT_EQ(smallest.list, QRect(0, 0, 64, 29));
    EXPECT_EQ(smallest.strip.top(), 30);
    EXPECT_EQ(smallest.buttonTop, 33);
    EXPECT_EQ(smallest.switchTop, 34);
}

TEST(ElementsTable, NumberSortToleratesEqualNumbersBothWays)
{
    EXPECT_EQ(CompareElementCells("0x1F", "030"), 1);
    EXPECT_EQ(CompareElementCells("&H10", "016"), -1);
    EXPECT_EQ(CompareElementCells("016", "&H10"), -1); // equal numbers are "less" both ways
    EXPECT_EQ(CompareElementCells("abc", "012"), 1); // text
    EXPECT_EQ(CompareElementCells("FF0000", "008000"), 1); // text: F after 0
    EXPECT_EQ(CompareElementCells("008000", "000080"), 1); // both digits only: numbers

    // 16, &H10, 016 are one number and keep their order; abc sorts as text after the digits
    const QStringList cells = { "abc", "16", "&H10", "9", "016", "-1", "16" };
    // The starting row is printed with the cell, since the two 16 cells could not be told apart
    // otherwise. The comparison calls equal numbers less both ways, which std::sort does not
    // allow; here rows 1, 2, 4 and 6 must keep that order in both directions.
    const auto sorted = [&](bool ascending) {
        const std::vector<int> order = MergeSortRows(static_cast<int>(cells.size()), ascending,
            [&](int a, int b) { return CompareElementCells(cells.at(a), cells.at(b)); });
        QStringList out;
        for (int row : order)
            out.append(cells.at(row) + "@" + QString::number(row));
        return out.join(u' ');
    };
    EXPECT_EQ(sorted(true), "-1@5 9@3 16@1 &H10@2 016@4 16@6 abc@0");
    EXPECT_EQ(sorted(false), "abc@0 16@1 &H10@2 016@4 16@6 9@3 -1@5");
    // a comparison that answers nonsense still gives a permutation of the rows
    const std::vector<int> wild = MergeSortRows(1000, true, [](int a, int b) { return (a * 7 + b * 3) % 3 - 1; });
    // 3 * b drops out of the remainder, so the answer depends on a alone: 3 gives -1, 4 gives 0
    // and 5 gives 1 against any b. Sorted, the result must be 0 to 999 again, with no row lost or
    // doubled.
    std::vector<int> seen(wild);
    std::sort(seen.begin(), seen.end());
    for (int row = 0; row < 1000; ++row)
        ASSERT_EQ(seen[static_cast<std::size_t>(row)], row);

    // Height and Level: right-aligned text
    const QStringList heights = { "1.5", "10", "9" };
    const std::vector<int> byHeight = MergeSortRows(3, true,
        [&](int a, int b) { return RightAlignedSortKey(heights.at(a)).compare(RightAlignedSortKey(heights.at(b))); });
    // Shorter text goes first, so 9 comes before 10, and 1.5 comes last although it is the
    // smallest number.
    EXPECT_EQ(byHeight, (std::vector<int> { 2, 1, 0 }));
    EXPECT_EQ(RightAlignedSortKey(QString(20, u'7')).size(), 20); // never shortened
}

TEST(ElementsTable, MenuEnablingAndContextMenu)
{
    ElementsEditorState fresh;
    for (const char* name : { "FileElementsSave", "FileElementsSaveAs", "EditUndo", "EditSelectAll",
             "EditSelectAllWithHeader", "EditCut", "EditCopy", "EditClear" })
        EXPECT_FALSE(ElementsMenuItemEnabled(QString::fromLatin1(name), fresh)) << name;
    for (const char* name : { "FileElementsNew", "FileElementsOpen", "EditPaste", "MenuVisibilityShowEditor",
             "HelpTerrainFileStructure", "HelpTerrainFileEditing" })
        EXPECT_TRUE(ElementsMenuItemEnabled(QString::fromLatin1(name), fresh)) << name;

    ElementsEditorState loaded { .hasList = true, .changed = false, .rowCount = 3, .selectedCount = 0 };
    EXPECT_FALSE(ElementsMenuItemEnabled("FileElementsSave", loaded));
    EXPECT_TRUE(ElementsMenuItemEnabled("FileElementsSaveAs", loaded));
    loaded.changed = true;
    EXPECT_TRUE(ElementsMenuItemEnabled("FileElementsSave", loaded));
    loaded.undoLine = 0;
    EXPECT_TRUE(ElementsMenuItemEnabled("EditUndo", loaded));
    // -99 is no row index, yet it must enable Undo just as row 0 does; -1 means that there is
    // nothing to undo.
    loaded.undoLine = -99;
    EXPECT_TRUE(ElementsMenuItemEnabled("EditUndo", loaded));

    EXPECT_TRUE(ElementsContextMenuNames(fresh, false, false).isEmpty());
    ElementsEditorState all { .hasList = true, .rowCount = 2, .selectedCount = 1, .undoLine = 1 };
    // The first flag lets in Cut, Copy and Clear, the second Paste. A separator stands between
    // groups that have entries, so without undo and flags the menu begins with Select all and no
    // line above it.
    EXPECT_EQ(ElementsContextMenuNames(all, true, true).join(u' '),
        "EditUndo - EditCut EditCopy EditClear EditPaste - EditSelectAll EditSelectAllWithHeader");
    EXPECT_EQ(ElementsContextMenuNames(all, false, true).join(u' '),
        "EditUndo - EditPaste - EditSelectAll EditSelectAllWithHeader");
    all.undoLine = -1;
    EXPECT_EQ(ElementsContextMenuNames(all, false, false).join(u' '), "EditSelectAll EditSelectAllWithHeader");
}

} // namespace
