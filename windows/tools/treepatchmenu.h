#pragma once

#include "windows/common/editorhost.h"

#include <QString>

#include <vector>

// One row of the tree patch tool's menu: a patch name, or the separator that opens a library's members.
struct TreePatchMenuRow {
    QString text;
    bool separator = false;

    bool operator==(const TreePatchMenuRow&) const = default;
};

// The menu rows of a patch chain, in chain order: a row per root-level patch, and for each library that holds
// members a separator and a row per member; a library's own name gets no row. Name rows are counted from 1
// and stop below `maxMenuItemCount`, so the menu holds at most maxMenuItemCount - 1 names.
std::vector<TreePatchMenuRow> TreePatchMenuRows(const std::vector<TreePatchMenuEntry>& chain, int maxMenuItemCount);

// The patch that menu row `row` stands for (separators count as rows): a library's separator row stands for
// the library itself. No patch when the chain ends before the row.
TreePatchChoice TreePatchForMenuRow(const std::vector<TreePatchMenuEntry>& chain, int row);
