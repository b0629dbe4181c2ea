#pragma once

#include "windows/trees/treelistrows.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class TerrainPatchClass;
struct AppSettings;

// What the list's editing reaches of its window; each may be left empty, and then that step is skipped
// (a question left empty answers "no").
struct TreeListHooks {
    // Reads the library file of `root` into it and updates its row (the window's library loader).
    std::function<void(int row, const std::shared_ptr<TerrainPatchClass>& root, bool askForFile)> readLibrary;
    // The window's controls from the current entry.
    std::function<void()> transferToControls;
    // The controls that depend on the kind of the selected row, after the row's entry became current.
    std::function<void(int row)> switchControls;
    // The tool palette's tree patch menu from the chains.
    std::function<void()> adjustPaletteMenu;
    std::function<void()> beep;
    std::function<void(const QString& message)> tell;
    std::function<bool(const QString& question)> askUnsavedChanges;
    std::function<bool(const QString& question)> askUser;
    // Offers to keep `picture` as a 16-bit TARGA file; the path written, or empty.
    std::function<QString(const QImage& picture)> saveTreeImage;
    // The window's changed state.
    std::function<void(bool changed)> windowChanged;
    std::function<void()> enableSaveLibraryAs;
    // The duplicate and delete task buttons.
    std::function<void(bool enabled)> enableRowTasks;
    // The colour depth and element size the window's popups show, for a new patch.
    std::function<int()> newPatchDepth;
    std::function<int()> newPatchElementSize;
};

// The editing of the Trees window's list: its rows together with the chains behind them (the root-level
// chain of gTerrainPatches, and each library's member chain), which every operation changes together.
// Row indexes are flat: member rows count.
class TreeListEditing {
public:
    TreeListEditing(AppSettings& settings, TreeListRows& rows, TreeListHooks hooks = {});

    TreeListRows& Rows() { return rows_; }
    TreeListHooks& Hooks() { return hooks_; }

    // ---- rows to entries
    std::shared_ptr<TerrainPatchClass> GetElementWithLibraryRoot(int row) const;
    int GetLibraryIndexOfSubelement(int row) const;
    static std::shared_ptr<TerrainPatchClass> GetElementWithSubelement(
        const std::shared_ptr<TerrainPatchClass>& root, int position);
    // The entry a row shows: a root-level entry, or a member of the library above it; none for neither.
    std::shared_ptr<TerrainPatchClass> EntryOfRow(int row) const;
    // The library row a member row belongs to; -1 for none.
    int LibraryRowOf(int row) const;

    // ---- the root level, expansion
    void ListRootLevelEntries();
    void ExpandRowAction(int row, bool askForFile);
    void CollapseRowAction(int row);
    void ExpandAll(bool state, bool invert, bool restore);
    void DoubleClick();
    // The member rows of library row `row` from its root's chain, in place of those it shows.
    void ListMembers(int row, const TerrainPatchClass& root);
    void RemoveMemberRows(int row);

    // ---- change marks
    void MarkChangedLibrary(int row, bool changed);
    void MarkChangedPatchInLibrary();

    // ---- selection and renaming
    void CellClickAction(int row);
    void CellTextChange(int row);
    // A name from the clipboard over the selected row's name cell, renaming as typing does.
    void PasteName(const QString& text);
    void NotifyThisRowIsProtected();
    // Name cells editable (outside read-only libraries) or all plain.
    void SecondColumnEditable(bool editable);

    // ---- insertion, removal, moves and the row tasks
    void EntryAddBelowToChain(int row, const std::shared_ptr<TerrainPatchClass>& patch, bool atTop);
    std::shared_ptr<TerrainPatchClass> EntryRemoveFromChain(int row);
    void DragReorderRowAction(int from, int to);
    void ThisBevelButtonAction(int task);

private:
    void InsertEntryRow(int at, const TerrainPatchClass& entry, bool member);
    // Whether the library that a row shows or belongs to may take a new member; beeps when not.
    bool LibraryTakesMembers(const TerrainPatchClass& root);
    void DuplicateSelectedRow();
    void DeleteSelectedRow();
    void AdjustPaletteMenu();
    void TransferToControls();

    AppSettings& settings_;
    TreeListRows& rows_;
    TreeListHooks hooks_;
};
