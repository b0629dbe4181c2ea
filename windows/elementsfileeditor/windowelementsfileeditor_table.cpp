/*
 * Moves terrain element entries between a file, the entry list in thisList and the table, and
 * handles cell clicks, edited cells and sorting by header. Opening reads the file into the list
 * and fills the table from it. Edits then live in the table alone until saving reads the cells
 * back into the list and writes that out. quiet_ is raised around cell changes made by code; it is
 * a counter, so such stretches may nest, and each raise needs its matching decrement.
 */
#include "formats/elementsfile.h"
#include "model/appsettings.h"
#include "platform/textutils.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/listwindowtasks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/elementsfileeditor/elementstablewidget.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"

#include <QColor>
#include <QCursor>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

// ---- the rows

void WindowElementsFileEditor::SetColourTag(int row, const QVariant& tag)
{
    // A cell nobody has filled has no item, and the tag needs one to live in. The tag sits in its
    // own role beside the text, so setting it leaves the shown text alone.
    QTableWidgetItem* item = list_->item(row, kColumnColor);
    if (!item) {
        item = new QTableWidgetItem();
        list_->setItem(row, kColumnColor, item);
    }
    item->setData(ElementsTableWidget::kColourTagRole, tag);
}

ElementRowCells WindowElementsFileEditor::RowCells(int row) const
{
    ElementRowCells cells;
    for (int column = 0; column < kElementsColumnCount; ++column) {
        // Cells without an item read as empty text, so callers get a full set of columns for every
        // row.
        const QTableWidgetItem* item = list_->item(row, column);
        cells[static_cast<std::size_t>(column)] = item ? item->text() : QString();
    }
    return cells;
}

void WindowElementsFileEditor::SetRowCells(int row, const ElementRowCells& cells, bool setColourTag)
{
    ++quiet_;
    for (int column = 0; column < kElementsColumnCount; ++column)
        SetCellText(row, column, cells[static_cast<std::size_t>(column)]);
    if (setColourTag) {
        // CleanColorCell is called here for the colour it puts into its second argument. The text
        // it returns is dropped, so the cell keeps the text it was given.
        QRgb colour = 0;
        CleanColorCell(cells[kColumnColor], colour);
        SetColourTag(row, QVariant::fromValue(colour));
    }
    --quiet_;
}

// ---- New, Open, Save

void WindowElementsFileEditor::InitMyValues()
{
    // With no path, a later Save has to ask for a file name.
    thisOriginalAbsolutePath.clear();
    thisChanged = false;
    thisUndoLine = -1;
    thisUndoElement.clear();
}

void WindowElementsFileEditor::AdjustColumnWidths()
{
    const std::array<int, kElementsColumnCount> widths = ElementsColumnWidths(list_->width());
    for (int column = 0; column < kElementsColumnCount; ++column) {
        // A width of zero or below hides the column. Visibility is set on each call, so a column
        // hidden earlier comes back once its width is positive again.
        const int width = std::max(widths[static_cast<std::size_t>(column)], 0);
        list_->setColumnHidden(column, width == 0);
        if (width > 0)
            list_->setColumnWidth(column, width);
    }
}

void WindowElementsFileEditor::MarkChanged(bool changed)
{
    thisChanged = changed;
    SetWindowModified(this, changed);
    Event_EnableMenuItems();
}

bool WindowElementsFileEditor::CheckForLoadedFile()
{
    // The list exists from the first New or Open onwards, so its presence stands for "there is
    // something to edit", even when the table has no rows.
    if (thisList)
        return true;
    Dialogs().AskUserOkay(QStringLiteral("You must load an existing file or create a new file via menuitem \"New\" "
                                         "before adding/deleting rows or pasting in clipboard data."));
    return false;
}

bool WindowElementsFileEditor::_FileElementsNew_Action()
{
    // The question comes before anything is cleared, so declining leaves the table, the path and
    // the undo data as they were.
    if (!MayDropChanges(QStringLiteral("You are about to start a new elements file without saving your changes. "
                                       "All changes will be lost. Continue?")))
        return false;
    InitMyValues();
    ++quiet_;
    list_->setRowCount(0);
    --quiet_;
    thisList = std::make_unique<TerrainElementListClass>();
    // a new table names no file and has nothing to save yet
    setWindowTitle(QStringLiteral("Editing external Terrain-Elements"));
    MarkChanged(false);
    return false;
}

bool WindowElementsFileEditor::_FileElementsOpen_Action()
{
    if (!MayDropChanges(QStringLiteral("You are about to open another elements file without saving your changes. "
                                       "All changes will be lost. Continue?")))
        return false;
    LoadElementsFile(QString());
    return false;
}

void WindowElementsFileEditor::LoadElementsFile(const QString& path)
{
    // An empty path means the user picks the file. If no chooser is set or the choice is
    // cancelled, the path stays empty and nothing is touched.
    const QString chosen
        = path.isEmpty() ? (Services().chooseFileToOpen ? Services().chooseFileToOpen() : QString()) : path;
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    // Tested before thisList is replaced, so a missing or unreadable file, or a folder, leaves the
    // open table as it is.
    if (!file.exists() || !file.isReadable() || file.isDir())
        return;
    thisList = std::make_unique<TerrainElementListClass>();
    ElementsFileReadOptions options;
    // A null pointer tells the reader that the settings hold no file structure.
    options.layouts = settings_.gTerrainElemStructure ? &*settings_.gTerrainElemStructure : nullptr;
    options.settings = TerrainElementSettingsFrom(settings_);
    // the table holds exactly the file's entries, whatever the setting for the painting table says
    options.settings.AddMinusOne = false;
    options.keepRawLines = true;
    FileResultOf<TerrainElementListClass> read = ReadElementsFile(file.absoluteFilePath(), options);
    // Passed on before ok is looked at, so a successful read can have something to report too.
    TellUser(read.message);
    if (!read.ok)
        return;
    *thisList = std::move(read.value);
    thisOriginalAbsolutePath = file.absoluteFilePath();
    TransferFromListToListbox();
    setWindowTitle(TitleFor(thisOriginalAbsolutePath));
    // The remembered undo row belonged to the previous table and would point at an unrelated entry
    // in this one.
    thisUndoLine = -1;
    thisUndoElement.clear();
    MarkChanged(false);
}

void WindowElementsFileEditor::TransferFromListToListbox()
{
    if (!thisList)
        return;
    ++quiet_;
    list_->setUpdatesEnabled(false);
    // The table starts over as a fresh one (no cell editor open, nothing selected, scrolled to the top), but
    // the cells of the rows it already has are given the new texts rather than made again: freeing and
    // making tens of thousands of cells costs far more than the texts.
    list_->reset();
    list_->scrollToTop();
    const int count = thisList->ListAllCount();
    // Shrinking drops the surplus rows with their cells. Rows added here have no items yet: going
    // from 3 rows to 5, rows 0 to 2 reuse theirs and rows 3 and 4 get new ones in the loop below.
    list_->setRowCount(count);
    {
        // The cells go in without a word per cell (each would repaint its rectangle and raise itemChanged);
        // the view hears of them all at once below.
        const QSignalBlocker silent(list_->model());
        for (int place = 0; place < count; ++place) {
            const TerrainElementClass& entry = thisList->At(place);
            const ElementRowCells cells = ElementCellsOf(entry);
            for (int column = 0; column < kElementsColumnCount; ++column) {
                const QString& text = cells[static_cast<std::size_t>(column)];
                QTableWidgetItem* item = list_->item(place, column);
                if (!item) {
                    item = new QTableWidgetItem(text);
                    list_->setItem(place, column, item);
                }
                else {
                    item->setText(text);
                }
                // The tag is taken straight from the entry's colour instead of being parsed back
                // out of the cell text.
                if (column == kColumnColor)
                    item->setData(ElementsTableWidget::kColourTagRole, QVariant::fromValue(entry.Couleur));
            }
        }
    }
    // An empty table has no last row to name; with 5 entries the range runs from row 0 to row 4
    // over all columns.
    if (count > 0)
        emit list_->model()->dataChanged(
            list_->model()->index(0, 0), list_->model()->index(count - 1, kElementsColumnCount - 1));
    list_->setUpdatesEnabled(true);
    --quiet_;
}

bool WindowElementsFileEditor::TransferFromListboxToList()
{
    // The list is replaced only after every row has been read, so a false return leaves its old
    // entries in place.
    if (!thisList)
        return false;
    const int rows = list_->rowCount();
    if (rows > kMaxRows)
        return false;
    std::vector<TerrainElementClass> entries;
    entries.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        TerrainElementClass entry;
        // Set before the cells are read, so whatever ReadElementCells writes to these two fields
        // takes precedence.
        entry.Overwriteable = true;
        entry.TerrainSpriteIdx = -1;
        ReadElementCells(RowCells(row), entry);
        entries.push_back(std::move(entry));
    }
    thisList->ReplaceEntries(std::move(entries));
    return true;
}

bool WindowElementsFileEditor::_FileElementsSave_Action()
{
    // The same path twice means "write over the loaded file". For a table started with New both
    // are empty, which leads to the file chooser.
    SaveElementsFile(thisOriginalAbsolutePath, thisOriginalAbsolutePath);
    return false;
}

bool WindowElementsFileEditor::_FileElementsSaveAs_Action()
{
    // The empty new path forces the chooser, while the old path still names the file whose layout
    // is to be kept.
    SaveElementsFile(thisOriginalAbsolutePath, QString());
    return false;
}

void WindowElementsFileEditor::SaveElementsFile(const QString& oldPath, const QString& newPath)
{
    if (!thisList)
        return;
    // The two paths tell the three cases apart: a new path means a plain Save, an old path alone
    // means Save As, and neither means a table that has never had a file.
    const QString notSaved = !newPath.isEmpty()
        ? QStringLiteral("The Terrain-elements file '") + oldPath + QStringLiteral("' was not saved!")
        : (!oldPath.isEmpty() ? QStringLiteral("The Terrain-elements file '") + oldPath
                    + QStringLiteral("' was not saved to a new location!")
                              : QStringLiteral("The new Terrain-elements file was not created!"));
    if (list_->rowCount() > kMaxRows) {
        // the file could not be read back whole: nothing is written
        TellUser(notSaved
            + QStringLiteral(" An elements file holds at most %1 entries; the table has %2 rows.")
                  .arg(kMaxRows)
                  .arg(list_->rowCount()));
        return;
    }
    // The target is known in advance only for a plain Save of a loaded file; in the other cases it
    // stays empty and the user is asked.
    QString target = oldPath.isEmpty() || newPath.isEmpty() ? QString() : newPath;
    if (target.isEmpty()) {
        target = Services().chooseFileToSave ? Services().chooseFileToSave() : QString();
        if (target.isEmpty()) {
            TellUser(notSaved);
            return;
        }
    }
    // Its two reasons to return false, no list and too many rows, were both turned away above.
    TransferFromListboxToList();
    const TerrainElemFileStructureClass* layouts
        = settings_.gTerrainElemStructure ? &*settings_.gTerrainElemStructure : nullptr;
    // The old file is read for its layout, so it must still be readable when writing starts. If it
    // is not, Save As goes on without a layout source, while a plain Save stops below.
    const QString layoutSource = QFileInfo(oldPath).isReadable() && !oldPath.isEmpty() ? oldPath : QString();
    if (!newPath.isEmpty() && layoutSource.isEmpty()) {
        // the loaded file is gone: there is no layout to keep
        TellUser(notSaved);
        return;
    }
    const FileResult written = WriteElementsFile(*thisList, layoutSource, target, layouts);
    if (!written.ok) {
        TellUser(written.message);
        TellUser(notSaved);
        return;
    }
    // Path, title and changed mark move on only after a successful write, so after a failure the
    // window still names the old file and still counts its changes as unsaved.
    thisOriginalAbsolutePath = QFileInfo(target).absoluteFilePath();
    setWindowTitle(TitleFor(thisOriginalAbsolutePath));
    MarkChanged(false);
}

// ---- cells

void WindowElementsFileEditor::ListBox1_CellClick(int row, int column, int x, bool contextual)
{
    const int width = list_->columnWidth(kColumnColor);
    // The right part of the colour cell opens the colour dialog, the rest is for typing. In a
    // column 80 wide the limit is 80 / 2 - 10 = 30, so a click at x = 30 picks a colour and one at
    // x = 29 does not. This comes before the context menu test, so a contextual click there picks
    // a colour as well.
    if (column == kColumnColor && ColumnsEditable() && x >= width / 2 - 10) {
        const QTableWidgetItem* item = list_->item(row, column);
        QRgb start = 0;
        CleanColorCell(item ? item->text() : QString(), start);
        const std::optional<QRgb> chosen
            = Dialogs().AskForColor(start, QStringLiteral("Select terrain-coloring color"));
        if (!chosen)
            return;
        QRgb colour = *chosen;
        ++quiet_;
        // Text and tag are written together so that both describe the same colour.
        SetCellText(row, column, QString::fromLatin1(gmColorToHexString(QColor::fromRgb(colour))));
        SetColourTag(row, QVariant::fromValue(colour));
        --quiet_;
        MarkChanged(true);
        return;
    }
    if (contextual) {
        QMenu menu(this);
        PopupMenuClipboardHandling(menu);
        menu.exec(QCursor::pos());
        return;
    }
    if (!ColumnsEditable())
        return;
    // The editor can only open on an existing item. Making an empty one is no edit, so it happens
    // under quiet_ and does not mark the window changed.
    if (!list_->item(row, column)) {
        ++quiet_;
        list_->setItem(row, column, new QTableWidgetItem());
        --quiet_;
    }
    list_->editItem(list_->item(row, column));
}

void WindowElementsFileEditor::ListBox1_CellAction(int row, int column)
{
    QTableWidgetItem* item = list_->item(row, column);
    if (!item)
        return;
    // Writing the cleaned text back can raise itemChanged again, hence the quiet stretch around
    // it.
    ++quiet_;
    if (column == kColumnClass) {
        item->setText(CleanClassCell(item->text()));
    }
    else if (column == kColumnColor) {
        QRgb colour = 0;
        item->setText(CleanColorCell(item->text(), colour));
        // The tag has to follow the typed text, or the two would name different colours.
        item->setData(ElementsTableWidget::kColourTagRole, QVariant::fromValue(colour));
    }
    --quiet_;
    MarkChanged(true);
}

void WindowElementsFileEditor::ListBox1_HeaderPressed(int column)
{
    SortByColumn(column, ToggleSortIndicator(list_->horizontalHeader(), column));
}

void WindowElementsFileEditor::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= kElementsColumnCount)
        return;
    const int rows = list_->rowCount();
    const bool rightAligned = column == kColumnHeight || column == kColumnLevel;
    // Keys are built once per row rather than in every comparison. They stay in place during the
    // sort, so a row number handed to the comparison always finds its own key; the rows themselves
    // move only in ReorderRows.
    std::vector<QString> keys(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem* item = list_->item(row, column);
        const QString text = item ? item->text() : QString();
        keys[static_cast<std::size_t>(row)] = rightAligned ? RightAlignedSortKey(text) : text;
    }
    const std::vector<int> order = MergeSortRows(rows, ascending, [&](int a, int b) {
        const QString& first = keys[static_cast<std::size_t>(a)];
        const QString& second = keys[static_cast<std::size_t>(b)];
        if (rightAligned) {
            const int text = first.compare(second);
            return text < 0 ? -1 : (text > 0 ? 1 : 0);
        }
        return CompareElementCells(first, second);
    });
    ReorderRows(order);
    if (rightAligned) {
        ++quiet_;
        // Sorting by height or level also strips the spaces around the cell texts of that column.
        for (int row = 0; row < rows; ++row)
            if (QTableWidgetItem* item = list_->item(row, column))
                item->setText(item->text().trimmed());
        --quiet_;
    }
    // A selection goes by position and would now cover other elements.
    list_->clearSelection();
    // Saving reads the rows from top to bottom, so a new order is a change to the file.
    MarkChanged(true);
}
