/*
 * Keeps the rows of the tree list in step with the linked entries behind them while entries are
 * selected, renamed, expanded, inserted, removed, duplicated or dragged. Root entries form one
 * chain from gTerrainPatches; each library holds its members in a second chain, LibraryPatchQueue.
 * Member rows exist only while their library is expanded, so row numbers must be translated into
 * chain positions before an entry is touched. Selecting a row sets gTerrainPatchActual, and
 * expansion works on that entry. Changes to members mark their library's row, and the window and
 * its controls are told through hooks, which may be missing.
 */
#include "windows/trees/treelistediting.h"

#include "model/appsettings.h"
#include "model/terrainpatchclass.h"

namespace {

constexpr int kLibrary = TreeListRows::kLibraryRow;
constexpr int kMember = TreeListRows::kMemberRow;

// A null entry counts as no library, so callers can pass gTerrainPatchActual or a failed lookup
// unchecked.
bool IsLibraryRoot(const TerrainPatchClass* entry)
{
    return entry && entry->ImageSource == TerrainPatchClass::kImageLibraryRoot;
}

// Position 0 gives the head, and so does a negative one, so callers must rule out negative
// positions themselves. A position past the end gives null.
std::shared_ptr<TerrainPatchClass> NthEntry(const std::shared_ptr<TerrainPatchClass>& head, int position)
{
    std::shared_ptr<TerrainPatchClass> entry = head;
    for (; entry && position > 0; --position)
        entry = entry->successor;
    return entry;
}

} // namespace

TreeListEditing::TreeListEditing(AppSettings& settings, TreeListRows& rows, TreeListHooks hooks)
    : settings_(settings)
    , rows_(rows)
    , hooks_(std::move(hooks))
{
    // These callbacks capture this object, so they must not be called once it is gone.
    rows_.selectionChanged = [this](int row) { CellClickAction(row); };
    // The row is made the list's selection before it expands, because ExpandRowAction takes its
    // library from gTerrainPatchActual and not from the row number. While the program is loading
    // at start, the reader is told not to ask for a file.
    rows_.expandRow = [this](int row) {
        rows_.SetListIndex(row);
        ExpandRowAction(row, !settings_.gWeAreLoadingOnStart);
    };
    rows_.collapseRow = [this](int row) {
        rows_.SetListIndex(row);
        CollapseRowAction(row);
    };
}

// ---- rows to entries

std::shared_ptr<TerrainPatchClass> TreeListEditing::GetElementWithLibraryRoot(int row) const
{
    // Steps one entry along the root chain for each row above that is no member. With a library at
    // row 0, its members at 1 and 2 and a root entry at 3, row 3 moves on once, at row 0, and
    // gives the second entry. The row must be a root row: asking for member row 1 would also give
    // that second entry. A negative row, or one past the list, gives null.
    std::shared_ptr<TerrainPatchClass> entry = settings_.gTerrainPatches;
    int each = 0;
    if (entry)
        for (; each < rows_.Count() && each < row; ++each)
            if (rows_.Kind(each) != kMember && entry)
                entry = entry->successor;
    return each == row ? entry : nullptr;
}

// Gives the member's place in its library, counted from 0, by walking up to the first row that is
// no member. For row 7 under a library at row 4 that is 7 - 4 - 1 = 2. Anything but a member row
// gives -1.
int TreeListEditing::GetLibraryIndexOfSubelement(int row) const
{
    if (!rows_.Contains(row) || rows_.Kind(row) != kMember)
        return -1;
    int above = row;
    while (above >= 0 && rows_.Kind(above) == kMember)
        --above;
    return row - above - 1;
}

std::shared_ptr<TerrainPatchClass> TreeListEditing::GetElementWithSubelement(
    const std::shared_ptr<TerrainPatchClass>& root, int position)
{
    // A library whose members were never read has no queue and gives null, like a missing library.
    if (!root || !root->LibraryPatchQueue)
        return nullptr;
    return NthEntry(root->LibraryPatchQueue, position);
}

// The reverse of the member position: row 7 at position 2 belongs to the library at 7 - 2 - 1 = 4.
// The result -1 also tells callers that the row is no member.
int TreeListEditing::LibraryRowOf(int row) const
{
    const int position = GetLibraryIndexOfSubelement(row);
    return position < 0 ? -1 : row - position - 1;
}

std::shared_ptr<TerrainPatchClass> TreeListEditing::EntryOfRow(int row) const
{
    if (!rows_.Contains(row))
        return nullptr;
    if (rows_.Kind(row) != kMember)
        return GetElementWithLibraryRoot(row);
    const int library = LibraryRowOf(row);
    if (library < 0)
        return nullptr;
    // The distance from the library's row, less one, is the position in the member chain, as
    // member rows are listed in chain order.
    return GetElementWithSubelement(GetElementWithLibraryRoot(library), row - library - 1);
}

// ---- the root level, expansion

void TreeListEditing::ListRootLevelEntries()
{
    rows_.BeginBatch();
    // Rows are only appended, so rows already in the list stay above these. Members are not listed
    // here; they follow when a library is expanded.
    for (TerrainPatchClass* entry = settings_.gTerrainPatches.get(); entry; entry = entry->successor.get()) {
        const int row = rows_.AppendRow(entry->Name);
        // Tag 0 holds the row's kind, which for a root row is its image source. Tag 2 marks
        // read-only, tag 3 unsaved changes, tag 4 the library colour and tag 5 loading at start.
        rows_.SetTag(row, 0, entry->ImageSource);
        rows_.SetTag(row, 3, 0);
        rows_.SetTag(row, 4, entry->LibraryColor);
        rows_.SetTag(row, 5, entry->AutoloadStartup ? 1 : 0);
        if (IsLibraryRoot(entry) && entry->LibraryProtected) {
            // a read-only library listed from the preferences has not been read yet: its file says so
            rows_.SetTag(row, 2, 1);
            rows_.SetNameEditable(row, false);
        }
    }
    rows_.EndBatch();
}

void TreeListEditing::ExpandRowAction(int row, bool askForFile)
{
    if (!rows_.Contains(row) || rows_.Kind(row) != kLibrary)
        return;
    const std::shared_ptr<TerrainPatchClass> root = settings_.gTerrainPatchActual;
    // The file is read only while no members are in memory, so later expansions list the chain
    // without going back to the file. A library without a path has nothing to read.
    if (IsLibraryRoot(root.get()) && !root->LibraryPatchQueue && !root->LibraryAbsolutePath.isEmpty()) {
        if (hooks_.readLibrary)
            hooks_.readLibrary(row, root, askForFile);
        TransferToControls();
        AdjustPaletteMenu();
    }
    // the loader lists what it read itself, or collapses the row again
    if (!IsLibraryRoot(root.get()) || !root->LibraryPatchQueue || !rows_.Expanded(row) || rows_.Kind(row + 1) == kMember)
        return;
    // Reached only when the row is still expanded and no member row stands below it yet, which
    // avoids listing the members twice.
    ListMembers(row, *root);
}

void TreeListEditing::ListMembers(int row, const TerrainPatchClass& root)
{
    rows_.BeginBatch();
    // Old member rows go first, so calling this again replaces the list instead of doubling it.
    RemoveMemberRows(row);
    const qint64 readOnly = rows_.Tag(row, 2);
    int member = row;
    for (const TerrainPatchClass* entry = root.LibraryPatchQueue.get(); entry; entry = entry->successor.get()) {
        // Each member goes directly below the one before, which keeps the rows in chain order; the
        // lookups that turn rows into positions depend on that. Members take over the read-only
        // mark of their library.
        member = rows_.InsertRow(member + 1);
        rows_.SetName(member, entry->Name);
        rows_.SetTag(member, 0, kMember);
        rows_.SetTag(member, 2, readOnly);
        rows_.SetNameEditable(member, readOnly != 1);
    }
    rows_.EndBatch();
}

void TreeListEditing::RemoveMemberRows(int row)
{
    if (!rows_.Contains(row) || rows_.Kind(row) != kLibrary)
        return;
    int last = row;
    while (rows_.Kind(last + 1) == kMember && rows_.Contains(last + 1))
        ++last;
    rows_.BeginBatch();
    // Removal runs from the bottom up so that the rows still to go keep their numbers: with
    // members at 4 to 6, row 6 goes first and row 4 last.
    for (; last > row; --last)
        rows_.RemoveRow(last);
    rows_.EndBatch();
}

// Only the rows go. The members stay in the library's chain, so expanding it again needs no
// reading.
void TreeListEditing::CollapseRowAction(int row)
{
    RemoveMemberRows(row);
    TransferToControls();
}

void TreeListEditing::ExpandAll(bool state, bool invert, bool restore)
{
    // expanding or collapsing changes only the rows below, so the rows still to visit keep their places
    for (int row = rows_.Count() - 1; row >= 0; --row) {
        if (rows_.Kind(row) != kLibrary)
            continue;
        // Inverting takes precedence over restoring, and restoring over the plain state. Restoring
        // opens the libraries whose tag 5 says they load at start.
        bool expanded = state;
        if (invert)
            expanded = !rows_.Expanded(row);
        else if (restore)
            expanded = rows_.Tag(row, 5) == 1;
        rows_.SetExpanded(row, expanded);
    }
}

void TreeListEditing::DoubleClick()
{
    const int row = rows_.ListIndex();
    if (rows_.Contains(row) && rows_.Kind(row) == kLibrary)
        rows_.SetExpanded(row, !rows_.Expanded(row));
}

// ---- change marks

void TreeListEditing::MarkChangedLibrary(int row, bool changed)
{
    // Row -99 addresses every library at once; the window then takes the given state directly.
    if (row == -99) {
        for (int each = 0; each < rows_.Count(); ++each)
            if (rows_.Kind(each) == kLibrary)
                rows_.SetTag(each, 3, changed ? 1 : 0);
        if (hooks_.windowChanged)
            hooks_.windowChanged(changed);
        return;
    }
    if (!rows_.Contains(row) || rows_.Kind(row) != kLibrary)
        return;
    rows_.SetTag(row, 3, changed ? 1 : 0);
    // Clearing one library must not clear the window's mark while another still has changes, so
    // the other rows are searched unless this one was just marked. If libraries at 0 and 4 are
    // marked and 0 is cleared, the window stays changed.
    bool any = changed;
    for (int each = 0; each < rows_.Count() && !any; ++each)
        any = rows_.Kind(each) == kLibrary && rows_.Tag(each, 3) == 1;
    if (hooks_.windowChanged)
        hooks_.windowChanged(any);
}

void TreeListEditing::MarkChangedPatchInLibrary()
{
    // When the selected row is no member, the library row is -1 and nothing is marked.
    const int library = LibraryRowOf(rows_.ListIndex());
    if (library >= 0)
        MarkChangedLibrary(library, true);
}

// ---- selection and renaming

void TreeListEditing::CellClickAction(int row)
{
    if (!rows_.Contains(row))
        return;
    if (rows_.Kind(row) == kMember) {
        const std::shared_ptr<TerrainPatchClass> member = EntryOfRow(row);
        if (member) {
            settings_.gTerrainPatchActual = member;
            TransferToControls();
        }
    } else if (settings_.gTerrainPatches) {
        // member rows are passed over; a row beyond the chain's end gives its last entry
        std::shared_ptr<TerrainPatchClass> entry = settings_.gTerrainPatches;
        // The counter moves first and then the row it reached is tested, so the entry advances on
        // arriving at a root row. With a library at 0, members at 1 and 2 and a root entry at 3,
        // clicking row 3 advances once. Row 0 leaves the loop at once with the first entry.
        for (int each = 0; each < row && entry->successor;) {
            ++each;
            if (rows_.Kind(each) != kMember)
                entry = entry->successor;
        }
        settings_.gTerrainPatchActual = entry;
        TransferToControls();
    }
    // The controls are switched for each row in the list, even when no entry was found for it.
    if (hooks_.switchControls)
        hooks_.switchControls(row);
}

void TreeListEditing::CellTextChange(int row)
{
    // the row's own entry: the name shown and the name kept never part
    const std::shared_ptr<TerrainPatchClass> entry = EntryOfRow(row);
    if (!entry)
        return;
    entry->Name = rows_.Name(row);
    // Only a renamed member marks a library as changed; a root row, library or not, gives -1 here.
    const int library = LibraryRowOf(row);
    if (library >= 0)
        MarkChangedLibrary(library, true);
    AdjustPaletteMenu();
}

void TreeListEditing::PasteName(const QString& text)
{
    const int row = rows_.ListIndex();
    if (!rows_.Contains(row))
        return;
    if (!rows_.NameEditable(row)) {
        NotifyThisRowIsProtected();
        return;
    }
    // The name is written into the row first, because CellTextChange reads it back from there to
    // store it in the entry.
    rows_.SetName(row, text);
    CellTextChange(row);
}

void TreeListEditing::NotifyThisRowIsProtected()
{
    if (hooks_.beep)
        hooks_.beep();
}

void TreeListEditing::SecondColumnEditable(bool editable)
{
    // Read-only rows stay locked even when editing is switched on for the whole column.
    for (int row = 0; row < rows_.Count(); ++row)
        rows_.SetNameEditable(row, editable && rows_.Tag(row, 2) != 1);
}

// ---- insertion

bool TreeListEditing::LibraryTakesMembers(const TerrainPatchClass& root)
{
    // members in memory were read or made in this run
    if (root.MembersKnown || root.LibraryPatchQueue || root.LibraryAbsolutePath.isEmpty())
        return true;
    // A library with a file that was not read yet refuses members. Otherwise its chain would hold
    // the new entry alone, and ExpandRowAction, which reads only while the chain is empty, would
    // no longer fetch the rest.
    NotifyThisRowIsProtected();
    return false;
}

void TreeListEditing::InsertEntryRow(int at, const TerrainPatchClass& entry, bool member)
{
    // The row number returned by the insertion is used from here on. An inserted row means the
    // list is not empty, so the row tasks are enabled.
    at = rows_.InsertRow(at);
    rows_.SetName(at, entry.Name);
    rows_.SetTag(at, 0, member ? kMember : entry.ImageSource);
    if (hooks_.enableRowTasks)
        hooks_.enableRowTasks(true);
}

// Adds a copy of the given patch, or a fresh entry when there is none. The cases are tried in
// order: an empty list, the top of the list, below a library as its first member, below a member,
// below a plain root entry, and finally no valid row. A protected library refuses with a beep and
// the list stays unchanged.
void TreeListEditing::EntryAddBelowToChain(int row, const std::shared_ptr<TerrainPatchClass>& patch, bool atTop)
{
    auto newEntry = [&]() {
        // The chain gets a copy, so the caller's own object is never linked into it.
        if (patch)
            return patch->CopySharingPicture();
        auto entry = std::make_shared<TerrainPatchClass>();
        entry->Init();
        // Only the answer 24 selects 24 bits; a missing hook or any other value gives 16. The
        // element size likewise is 16 only when asked for, otherwise 10.
        entry->ColorDepthForSaving = hooks_.newPatchDepth && hooks_.newPatchDepth() == 24 ? 24 : 16;
        const int size = hooks_.newPatchElementSize && hooks_.newPatchElementSize() == 16 ? 16 : 10;
        entry->ElementWidth = entry->ElementHeight = size;
        return entry;
    };

    if (!settings_.gTerrainPatches) {
        const std::shared_ptr<TerrainPatchClass> entry = newEntry();
        settings_.gTerrainPatches = entry;
        // The count covers root entries only, so the branches that add members leave it alone.
        ++settings_.gTerrainPatchCount;
        InsertEntryRow(rows_.Count(), *entry, false);
        return;
    }
    if (atTop && patch) {
        const std::shared_ptr<TerrainPatchClass> entry = newEntry();
        entry->successor = settings_.gTerrainPatches;
        settings_.gTerrainPatches = entry;
        ++settings_.gTerrainPatchCount;
        InsertEntryRow(0, *entry, false);
        return;
    }
    if (rows_.Contains(row)) {
        const int kind = rows_.Kind(row);
        if (kind == kLibrary) {
            if (rows_.Tag(row, 2) == 1) {
                NotifyThisRowIsProtected();
                return;
            }
            // Opening the library first gives an unread one the chance to be read before
            // LibraryTakesMembers judges it, and it brings the member rows into view before a new
            // one is added among them.
            rows_.SetExpanded(row, true);
            const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(row);
            if (!IsLibraryRoot(library.get()) || !LibraryTakesMembers(*library))
                return;
            const std::shared_ptr<TerrainPatchClass> entry = newEntry();
            // Directly below the library's row is the place of the first member, so the entry
            // becomes the new head of the chain.
            entry->successor = library->LibraryPatchQueue;
            library->LibraryPatchQueue = entry;
            InsertEntryRow(row + 1, *entry, true);
            MarkChangedLibrary(row, true);
            if (hooks_.enableSaveLibraryAs)
                hooks_.enableSaveLibraryAs();
            return;
        }
        if (kind == kMember) {
            const int position = GetLibraryIndexOfSubelement(row);
            if (position < 0)
                return;
            const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(row - position - 1);
            if (!library)
                return;
            if (library->LibraryProtected) {
                NotifyThisRowIsProtected();
                return;
            }
            const std::shared_ptr<TerrainPatchClass> member = NthEntry(library->LibraryPatchQueue, position);
            if (!member || !LibraryTakesMembers(*library))
                return;
            const std::shared_ptr<TerrainPatchClass> entry = newEntry();
            // The new entry takes over the rest of the chain before the member points to it; the
            // other order would make the entry its own successor and lose the members behind it.
            entry->successor = member->successor;
            member->successor = entry;
            InsertEntryRow(row + 1, *entry, true);
            MarkChangedLibrary(row - position - 1, true);
            return;
        }
        std::shared_ptr<TerrainPatchClass> before = settings_.gTerrainPatches;
        for (int each = 0; each < row && before; ++each)
            before = before->successor;
        if (!before)
            return;
        const std::shared_ptr<TerrainPatchClass> entry = newEntry();
        entry->successor = before->successor;
        before->successor = entry;
        ++settings_.gTerrainPatchCount;
        InsertEntryRow(row + 1, *entry, false);
        return;
    }
    const std::shared_ptr<TerrainPatchClass> entry = newEntry();
    ++settings_.gTerrainPatchCount;
    // Without a valid row the new entry goes behind the leading plain entries, ahead of the first
    // library. When a library already heads the chain, that place is the very top.
    if (IsLibraryRoot(settings_.gTerrainPatches.get())) {
        entry->successor = settings_.gTerrainPatches;
        settings_.gTerrainPatches = entry;
        InsertEntryRow(0, *entry, false);
        return;
    }
    TerrainPatchClass* last = settings_.gTerrainPatches.get();
    int at = 0;
    // Only plain entries are passed, so no member rows lie above and the position equals the row.
    // For A, B and then a library, the walk stops at B with position 1, and the new row is 2.
    while (last->successor && !IsLibraryRoot(last->successor.get())) {
        last = last->successor.get();
        ++at;
    }
    entry->successor = last->successor;
    last->successor = entry;
    InsertEntryRow(at + 1, *entry, false);
}

// ---- removal

std::shared_ptr<TerrainPatchClass> TreeListEditing::EntryRemoveFromChain(int row)
{
    // Unlinks the row's entry and returns a copy of it, which a drag inserts elsewhere. Null means
    // that nothing was removed: no valid row, a protected member, a refused question or a lookup
    // that failed.
    if (row >= rows_.Count())
        return nullptr;
    if (row < 0) {
        if (hooks_.tell)
            hooks_.tell(rows_.Count() == 0 ? QStringLiteral("there is no entry in the list any more.")
                                           : QStringLiteral("no entry selected for deleting from the list."));
        return nullptr;
    }
    // An expanded library is closed first; otherwise its member rows would stay behind when its
    // own row goes.
    if (rows_.Expanded(row))
        rows_.SetExpanded(row, false);

    if (row > 0 && rows_.Kind(row) == kMember) {
        if (rows_.Tag(row, 2) == 1) {
            NotifyThisRowIsProtected();
            return nullptr;
        }
        const int position = GetLibraryIndexOfSubelement(row);
        if (position < 0)
            return nullptr;
        const int libraryRow = row - position - 1;
        const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(libraryRow);
        if (!library)
            return nullptr;
        std::shared_ptr<TerrainPatchClass> removed;
        // The first member has no predecessor, so the library's queue itself is moved on. Any
        // later member is unlinked through the one before it.
        if (position == 0) {
            if (library->LibraryPatchQueue) {
                const std::shared_ptr<TerrainPatchClass> head = library->LibraryPatchQueue;
                removed = head->CopySharingPicture();
                library->LibraryPatchQueue = head->successor;
                rows_.RemoveRow(row);
                rows_.SetListIndex(row);
                MarkChangedLibrary(libraryRow, true);
            }
            // The follower becomes the actual entry. After the only member is gone this is null,
            // so users of gTerrainPatchActual must cope with that.
            settings_.gTerrainPatchActual = library->LibraryPatchQueue;
            return removed;
        }
        const std::shared_ptr<TerrainPatchClass> before = GetElementWithSubelement(library, position - 1);
        if (!before || !before->successor)
            return nullptr;
        const std::shared_ptr<TerrainPatchClass> entry = before->successor;
        removed = entry->CopySharingPicture();
        before->successor = entry->successor;
        settings_.gTerrainPatchActual = before->successor;
        rows_.RemoveRow(row);
        rows_.SetListIndex(row);
        MarkChangedLibrary(libraryRow, true);
        return removed;
    }

    if (rows_.Kind(row) == kLibrary && rows_.Tag(row, 3) == 1) {
        // Without a hook to ask the user, a library with unsaved changes is not removed.
        const bool goOn = hooks_.askUnsavedChanges
            && hooks_.askUnsavedChanges(QStringLiteral("Unsaved changes in this library present. If you delete this "
                                                       "entry, all changes will be lost. Continue?"));
        if (!goOn)
            return nullptr;
        // The mark is cleared while the row still exists, so that the window's changed state is
        // worked out again from the remaining libraries.
        MarkChangedLibrary(row, false);
    }
    if (row == 0) {
        const std::shared_ptr<TerrainPatchClass> head = settings_.gTerrainPatches;
        if (!head)
            return nullptr;
        std::shared_ptr<TerrainPatchClass> removed = head->CopySharingPicture();
        settings_.gTerrainPatches = head->successor;
        --settings_.gTerrainPatchCount;
        settings_.gTerrainPatchActual = settings_.gTerrainPatches;
        rows_.RemoveRow(0);
        if (rows_.Count() > 0) {
            rows_.SetListIndex(0);
        } else {
            // With the last row gone there is no selection left, and the row tasks are switched
            // off until InsertEntryRow enables them again.
            rows_.SetListIndex(-1);
            if (hooks_.enableRowTasks)
                hooks_.enableRowTasks(false);
        }
        return removed;
    }
    // The predecessor is found by counting root rows only. With a library at 0, members at 1 and 2
    // and root entries at 3 and 4, row 4 has two root rows above; position 1 is the entry of row
    // 3, whose successor is removed.
    int rootRowsAbove = 0;
    for (int each = 0; each < row; ++each)
        if (rows_.Kind(each) != kMember)
            ++rootRowsAbove;
    const std::shared_ptr<TerrainPatchClass> before = NthEntry(settings_.gTerrainPatches, rootRowsAbove - 1);
    // The count must be tested too, because NthEntry answers position -1 with the head and not
    // with null.
    if (rootRowsAbove == 0 || !before || !before->successor)
        return nullptr;
    const std::shared_ptr<TerrainPatchClass> entry = before->successor;
    std::shared_ptr<TerrainPatchClass> removed = entry->CopySharingPicture();
    before->successor = entry->successor;
    --settings_.gTerrainPatchCount;
    int selected = row;
    // When nothing follows the removed entry, the one before it becomes the actual entry;
    // otherwise the follower does.
    if (row == rows_.Count() - 1 || !before->successor) {
        settings_.gTerrainPatchActual = before;
        selected = row - 1;
    } else {
        settings_.gTerrainPatchActual = before->successor;
    }
    rows_.RemoveRow(row);
    rows_.SetListIndex(selected);
    return removed;
}

// ---- drag reordering

void TreeListEditing::DragReorderRowAction(int from, int to)
{
    // The target is the place the row has after the move. Dragged from 2 to 5, it ends up below
    // the present row 5, so that row is its anchor; dragged from 5 to 2, the anchor is row 1.
    // Target 0 has no anchor.
    if (!rows_.Contains(from) || !rows_.Contains(to))
        return;
    // the row that will stand directly above the moved one, in the list as it is now
    int anchor = to == 0 ? -1 : (from < to ? to : to - 1);
    if (rows_.Kind(from) == kLibrary) {
        if (hooks_.tell)
            hooks_.tell(QStringLiteral("Sorry, no library dragging allowed."));
        return;
    }
    if (rows_.Kind(from) == kMember && rows_.Tag(from, 2) == 1) {
        NotifyThisRowIsProtected();
        return;
    }
    // An anchor that is a library or a member means the row lands inside that library, which must
    // then not be read-only.
    const bool intoLibrary = anchor >= 0 && (rows_.Kind(anchor) == kLibrary || rows_.Kind(anchor) == kMember);
    if (intoLibrary && rows_.Tag(anchor, 2) == 1) {
        NotifyThisRowIsProtected();
        return;
    }
    if (intoLibrary) {
        // Nothing leaves its place for a library that cannot take it: a library whose file was never
        // read is read first, as dropping into it would read it.
        const int libraryRow = rows_.Kind(anchor) == kLibrary ? anchor : LibraryRowOf(anchor);
        const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(libraryRow);
        if (library && !library->MembersKnown && !library->LibraryPatchQueue && !library->LibraryAbsolutePath.isEmpty()
            && !rows_.Expanded(libraryRow)) {
            // Members listed by the expansion push down the rows below the library, so the dragged
            // row's number moves with them: four new rows turn row 6 into row 10.
            const int before = rows_.Count();
            rows_.SetExpanded(libraryRow, true);
            if (from > libraryRow)
                from += rows_.Count() - before;
        }
        if (!library || !LibraryTakesMembers(*library))
            return;
    }
    // the list as it is now, before the row leaves it
    const bool aboveIsLibrary = to > 0 && (rows_.Kind(to - 1) == kLibrary || rows_.Kind(to - 1) == kMember);
    std::shared_ptr<TerrainPatchClass> moved;
    if (rows_.Kind(from) == kMember) {
        if (intoLibrary) {
            moved = EntryRemoveFromChain(from);
            if (moved)
                EntryAddBelowToChain(to - 1, moved, false);
        } else {
            moved = EntryRemoveFromChain(from);
            if (!moved)
                return;
            // Outside its library the picture can no longer count as a library member's, so it is
            // treated as one from the clipboard. If the user saves it and a path comes back, the
            // entry refers to that file instead; an empty path leaves it as clipboard.
            if (moved->ImageSource == TerrainPatchClass::kImageLibraryMember) {
                moved->ImageSource = TerrainPatchClass::kImageClipboard;
                const bool keep = moved->HasPicture() && hooks_.askUser
                    && hooks_.askUser(QStringLiteral("Image moved from library to top level area. This image will be "
                                                     "lost on program-close. Save it to external file?"));
                if (keep && hooks_.saveTreeImage) {
                    const QString path = hooks_.saveTreeImage(moved->ImageLocal->ImageCutOut);
                    if (!path.isEmpty()) {
                        moved->ImageSource = TerrainPatchClass::kImageTarga;
                        moved->ImageLocal->AbsolutePath = path;
                    }
                }
            }
            if (to == 0)
                EntryAddBelowToChain(0, moved, true);
            else
                EntryAddBelowToChain(to - 1, moved, false);
            rows_.SetTag(to, 0, 0);
        }
    } else if (to == 0) {
        // The entry is removed before it is added, so the place for inserting is counted in the
        // list without it.
        moved = EntryRemoveFromChain(from);
        if (moved)
            EntryAddBelowToChain(0, moved, true);
    } else if (aboveIsLibrary) {
        moved = EntryRemoveFromChain(from);
        if (moved) {
            // A picture that enters a library becomes a member picture; an entry without a picture
            // stays without.
            if (moved->ImageSource != TerrainPatchClass::kImageNone)
                moved->ImageSource = TerrainPatchClass::kImageLibraryMember;
            EntryAddBelowToChain(to - 1, moved, false);
            rows_.SetTag(to, 0, kMember);
        }
    } else {
        moved = EntryRemoveFromChain(from);
        if (moved)
            EntryAddBelowToChain(to - 1, moved, false);
    }
    // A refused or failed removal leaves controls and palette as they are.
    if (!moved)
        return;
    TransferToControls();
    AdjustPaletteMenu();
}

// ---- the row tasks

void TreeListEditing::ThisBevelButtonAction(int task)
{
    // Task 0 adds a new entry below the selected row, 1 duplicates that row and 2 deletes it. The
    // palette menu is adjusted afterwards, even for an unknown task.
    switch (task) {
    case 0:
        EntryAddBelowToChain(rows_.ListIndex(), nullptr, false);
        break;
    case 1:
        DuplicateSelectedRow();
        break;
    case 2:
        DeleteSelectedRow();
        break;
    default:
        break;
    }
    AdjustPaletteMenu();
}

void TreeListEditing::DuplicateSelectedRow()
{
    const int selected = rows_.ListIndex();
    if (selected >= rows_.Count())
        return;
    if (selected < 0) {
        if (hooks_.tell)
            hooks_.tell(rows_.Count() == 0 ? QStringLiteral("there is no entry in the list.")
                                           : QStringLiteral("no entry selected for duplicating."));
        return;
    }
    // A library is closed first, so that its copy's row follows directly and does not end up
    // between the library and its members.
    if (rows_.Expanded(selected))
        rows_.SetExpanded(selected, false);
    const bool member = rows_.Kind(selected) == kMember;
    int position = 0;
    std::shared_ptr<TerrainPatchClass> source;
    if (member) {
        if (rows_.Tag(selected, 2) == 1) {
            NotifyThisRowIsProtected();
            return;
        }
        position = GetLibraryIndexOfSubelement(selected);
        if (position >= 0)
            source = GetElementWithSubelement(GetElementWithLibraryRoot(selected - position - 1), position);
    } else {
        // A root row is copied from the actual entry, which selecting the row has set; a member is
        // looked up by its position.
        source = settings_.gTerrainPatchActual;
    }
    if (!source)
        return;
    const std::shared_ptr<TerrainPatchClass> copy = source->CopySharingPicture();
    copy->Name = source->Name + QStringLiteral(" copy");
    const bool library = IsLibraryRoot(source.get());
    if (library) {
        // A chain of its own: an edit through one library never reaches the other.
        copy->LibraryPatchQueue = CopyTerrainPatchChain(source->LibraryPatchQueue.get());
        // The copy keeps this flag, so LibraryTakesMembers judges it as it does its source.
        copy->MembersKnown = source->MembersKnown;
    }
    // The copy is linked directly behind its source, matching the row inserted below the selected
    // one.
    copy->successor = source->successor;
    source->successor = copy;
    if (!member)
        ++settings_.gTerrainPatchCount;
    const int row = rows_.InsertRow(selected + 1);
    if (library) {
        rows_.SetTag(row, 2, copy->LibraryProtected ? 1 : 0);
        rows_.SetTag(row, 4, copy->LibraryColor);
        rows_.SetTag(row, 5, copy->AutoloadStartup ? 1 : 0);
    }
    rows_.SetName(row, copy->Name);
    if (member) {
        rows_.SetTag(row, 0, kMember);
        // A duplicated member changes the library that holds it, whereas a duplicated library is
        // itself marked as changed.
        MarkChangedLibrary(selected - position - 1, true);
    } else {
        rows_.SetTag(row, 0, copy->ImageSource);
        if (library)
            MarkChangedLibrary(row, true);
    }
}

void TreeListEditing::DeleteSelectedRow()
{
    const int selected = rows_.ListIndex();
    if (selected >= rows_.Count())
        return;
    if (selected < 0) {
        if (hooks_.tell)
            hooks_.tell(rows_.Count() == 0 ? QStringLiteral("there is no entry in the list any more.")
                                           : QStringLiteral("no entry selected for deleting from the list."));
        return;
    }
    // The returned copy is not needed here. The controls are then filled from the entry that the
    // removal made the actual one.
    EntryRemoveFromChain(selected);
    TransferToControls();
}

void TreeListEditing::AdjustPaletteMenu()
{
    if (hooks_.adjustPaletteMenu)
        hooks_.adjustPaletteMenu();
}

void TreeListEditing::TransferToControls()
{
    if (hooks_.transferToControls)
        hooks_.transferToControls();
}
