/*
 * Checks both directions of the tree patch menu: a chain of patches and libraries becomes a list
 * of rows, and a row number becomes a choice again. A choice pairs the index in the chain with the
 * index of a library's member, where -1 stands for none.
 */
#include <gtest/gtest.h>

#include "windows/tools/treepatchmenu.h"

#include <QStringList>

namespace {

// Joins the rows into one string, with "-" for a separator, so that a whole menu is compared at
// once.
QString RowsOf(const std::vector<TreePatchMenuEntry>& chain, int limit)
{
    QStringList rows;
    for (const TreePatchMenuRow& row : TreePatchMenuRows(chain, limit))
        rows << (row.separator ? QStringLiteral("-") : row.text);
    return rows.join(' ');
}

TreePatchMenuEntry Patch(const char* name)
{
    return { QString::fromLatin1(name), false, {} };
}

TreePatchMenuEntry Library(const char* name, QStringList members)
{
    return { QString::fromLatin1(name), true, members };
}

} // namespace

TEST(TreePatchMenu, RowsStandForPatchesLibrariesAndMembers)
{
    const std::vector<TreePatchMenuEntry> withLibrary { Patch("A"), Library("L", { "m1", "m2" }), Patch("B") };
    EXPECT_EQ(RowsOf(withLibrary, 255), "A - m1 m2 B");
    struct Case {
        int row;
        TreePatchChoice choice;
    };
    // The separator on row 1 stands for library L itself, so m1 on row 2 is member 0 of entry 1,
    // and B, entry 2, lands on row 4. Rows 5 and -1 lie outside the menu.
    for (auto [row, choice] : { Case { 0, { 0, -1 } }, Case { 1, { 1, -1 } }, Case { 2, { 1, 0 } },
             Case { 3, { 1, 1 } }, Case { 4, { 2, -1 } }, Case { 5, { -1, -1 } }, Case { -1, { -1, -1 } } })
        EXPECT_EQ(TreePatchForMenuRow(withLibrary, row), choice) << row;

    // a library without members has no row
    const std::vector<TreePatchMenuEntry> emptyLibrary { Patch("A"), Library("U", {}), Patch("B") };
    EXPECT_EQ(RowsOf(emptyLibrary, 255), "A B");
    // The empty library takes no row but still counts in the chain, so row 1 is entry 2.
    EXPECT_EQ(TreePatchForMenuRow(emptyLibrary, 1), (TreePatchChoice { 2, -1 }));

    // row 0 of a chain that opens with a library is the library's separator: the library itself
    EXPECT_EQ(TreePatchForMenuRow({ Library("L", { "m1" }), Patch("A") }, 0), (TreePatchChoice { 0, -1 }));
    EXPECT_EQ(TreePatchForMenuRow({}, 0), (TreePatchChoice {}));
}

TEST(TreePatchMenu, NamesStopBelowTheMenuLimit)
{
    const std::vector<TreePatchMenuEntry> five { Patch("A"), Patch("B"), Patch("C"), Patch("D"), Patch("E") };
    EXPECT_EQ(RowsOf(five, 3), "A B");
    // Separators do not count towards the limit: A, m1 and m2 are three names, and a fourth would
    // reach 4. B is dropped too once the limit is met.
    EXPECT_EQ(RowsOf({ Patch("A"), Library("L", { "m1", "m2", "m3" }), Patch("B") }, 4), "A - m1 m2");
    EXPECT_EQ(RowsOf(five, 1), "");
}
