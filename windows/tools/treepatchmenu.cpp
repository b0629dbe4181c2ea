/*
 * Lists a patch chain as menu rows and turns a row number back into its patch; both walks have to
 * skip memberless libraries and count separators alike, or a row would stand for the wrong patch.
 */
#include "windows/tools/treepatchmenu.h"

std::vector<TreePatchMenuRow> TreePatchMenuRows(const std::vector<TreePatchMenuEntry>& chain, int maxMenuItemCount)
{
    std::vector<TreePatchMenuRow> rows;
    int names = 1;
    for (const TreePatchMenuEntry& entry : chain) {
        if (names >= maxMenuItemCount)
            break;
        if (!entry.libraryRoot) {
            rows.push_back({ entry.name, false });
            ++names;
            continue;
        }
        if (entry.members.isEmpty())
            continue;
        // Not counted as a name; the limit was checked above, so at least one member follows it.
        rows.push_back({ QString(), true });
        for (const QString& member : entry.members) {
            if (names >= maxMenuItemCount)
                break;
            rows.push_back({ member, false });
            ++names;
        }
    }
    return rows;
}

// For a patch A and a library with members x and y, the rows are A, separator, x, y: row 1 gives {
// 1, -1 } and row 3 gives { 1, 1 }.
TreePatchChoice TreePatchForMenuRow(const std::vector<TreePatchMenuEntry>& chain, int row)
{
    int at = 0;
    for (int entry = 0; entry < int(chain.size()); ++entry) {
        const TreePatchMenuEntry& patch = chain[size_t(entry)];
        // a library without members has no row
        if (patch.libraryRoot && patch.members.isEmpty())
            continue;
        if (at == row)
            return { entry, -1 };
        ++at;
        if (!patch.libraryRoot)
            continue;
        for (int member = 0; member < patch.members.size(); ++member) {
            if (at == row)
                return { entry, member };
            ++at;
        }
    }
    return {};
}
