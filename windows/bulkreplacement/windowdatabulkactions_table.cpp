// The bulk replacement window's table files, its replacement run and its sort.
#include "platform/fileerror.h"
#include "platform/systeminfo.h"
#include "platform/userdialogs.h"
#include "windows/bulkreplacement/windowdatabulkactions.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/listcells.h"
#include "windows/elementsfileeditor/elementstable.h"
#include "windows/elementsfileeditor/elementstablewidget.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>

namespace {

// The short version of the trailer: "2.34" of "v2.34".
QString ShortVersion()
{
    QString version = gmGetAppVersionString();
    if (version.startsWith(u'v'))
        version.remove(0, 1);
    return version;
}

// False for an empty path, a folder, or a file that is gone or read-only. SaveTranslationTable
// then asks for another target.
bool IsWritableFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir() && info.isWritable();
}

} // namespace

// The title comes from thisTranslationTableName, not from the title field, so a caller that wants
// the typed title must copy it over first. A column without a heading item gives an empty heading.
TranslationTable WindowDataBulkActions::TableOfList() const
{
    TranslationTable table;
    table.title = thisTranslationTableName;
    for (int column = 0; column < 4; ++column) {
        const QTableWidgetItem* heading = list_->horizontalHeaderItem(column);
        table.headings[std::size_t(column)] = heading ? heading->text() : QString();
    }
    for (int row = 0; row < list_->rowCount(); ++row)
        table.rows.push_back({ CellText(row, 0), CellText(row, 1), CellText(row, 2), CellText(row, 3) });
    return table;
}

// Takes columns 1 and 2 of each row as one pair, in list order; columns 0 and 3 play no part in
// the replacement.
std::vector<TerrainTranslation> WindowDataBulkActions::TranslationsOfList() const
{
    std::vector<TerrainTranslation> rows;
    rows.reserve(std::size_t(list_->rowCount()));
    for (int row = 0; row < list_->rowCount(); ++row)
        rows.push_back({ TranslationCellValue(CellText(row, 1)), TranslationCellValue(CellText(row, 2)) });
    return rows;
}

// True means the caller may go on: either nothing has changed, or the user agreed to lose the
// changes.
bool WindowDataBulkActions::MayDropChanges()
{
    if (!thisChanged)
        return true;
    return Dialogs().AskUserUnsavedChanges(QStringLiteral(
        "The translation table has changes that are not saved. All changes will be lost. Continue?"));
}

bool WindowDataBulkActions::_FileElementsNew_Action()
{
    if (!MayDropChanges())
        return true;
    InitMe();
    SetRowCount(0);
    Event_EnableMenuItems();
    return true;
}

bool WindowDataBulkActions::_FileElementsOpen_Action()
{
    if (MayDropChanges())
        SelectExternalTranslationTable();
    return true;
}

bool WindowDataBulkActions::_FileElementsSave_Action()
{
    // The path may be empty or no longer writable; SaveTranslationTable then opens the file
    // chooser.
    SaveTranslationTable(thisTranslationTableFullPath);
    return true;
}

bool WindowDataBulkActions::_FileElementsSaveAs_Action()
{
    // An empty path never passes IsWritableFile, so the chooser comes up whatever file was opened
    // before.
    SaveTranslationTable(QString());
    return true;
}

void WindowDataBulkActions::SelectExternalTranslationTable()
{
    const QString path = Services().chooseFileToOpen ? Services().chooseFileToOpen() : QString();
    const QFileInfo info(path);
    if (path.isEmpty() || !IsReadableFile(info))
        return;
    // Title field and path change only after a successful read, so after a failed one Save still
    // aims at the former file.
    if (ReadTranslationTable(path)) {
        title_->setText(thisTranslationTableName);
        thisTranslationTableFullPath = info.absoluteFilePath();
    }
    Event_EnableMenuItems();
}

bool WindowDataBulkActions::ReadTranslationTable(const QString& path)
{
    FileResultOf<TranslationTable> read;
    {
        // The inner block ends the wait cursor before the message dialog below can appear.
        WaitingCursorScope waiting;
        read = ReadTranslationTableFile(path);
    }
    if (!read.ok) {
        // the rows, headings and title of the list stay as they were
        if (!read.message.isEmpty())
            Dialogs().AskUserOkay(read.message);
        return false;
    }
    const TranslationTable& table = read.value;
    thisTranslationTableName = table.title;
    SetHeadings(table.headings);
    // Going through zero keeps old rows from surviving into the new table.
    SetRowCount(0);
    SetRowCount(int(table.rows.size()));
    for (int row = 0; row < int(table.rows.size()); ++row)
        for (int column = 0; column < 4; ++column)
            SetCellText(row, column, table.rows[std::size_t(row)][std::size_t(column)]);
    return true;
}

void WindowDataBulkActions::SaveTranslationTable(const QString& path)
{
    {
        // a table that would not read back as it stands is not written at all
        const QString refusal = TranslationTableRefusal(TableOfList());
        if (!refusal.isEmpty()) {
            Dialogs().AskUserOkay(refusal);
            return;
        }
    }
    QString target = path;
    if (!IsWritableFile(target))
        target = Services().chooseFileToSave ? Services().chooseFileToSave() : QString();
    if (target.isEmpty())
        return;
    WaitingCursorScope waiting;
    // TableOfList reads the title from this member, so the typed title has to be taken over before
    // the call below.
    thisTranslationTableName = title_->text();
    TranslationTable table = TableOfList();
    table.headings = TranslationTableWrittenHeadings(table.headings);
    // The list takes the headings in the form they are written, so that it shows what goes into
    // the file.
    SetHeadings(table.headings);
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const FileResult written = WriteTranslationTable(target, table, ShortVersion(), date);
    if (!written.ok)
        Dialogs().AskUserOkay(written.message);
}

void WindowDataBulkActions::ActionReplaceData()
{
    wheel_->show();
    // Draws the wheel at once. The run does not return to the event loop, so a plain show() would
    // paint nothing until it was over.
    wheel_->repaint();
    const DataBulkActionsServices& services = Services();
    // The callback itself is tested before it is called; with no rows, no callback or no map the
    // run ends with a beep and the wheel hidden.
    if (list_->rowCount() == 0 || !services.hasMap || !services.hasMap()) {
        QApplication::beep();
        wheel_->hide();
        return;
    }
    // The pairs are read once: the run lets no events through, so nothing changes them meanwhile.
    const std::vector<TerrainTranslation> rows = TranslationsOfList();
    // The range counts from zero: five pairs give 0 to 4.
    progress_->setRange(0, std::max(0, int(rows.size()) - 1));
    progress_->setValue(0);
    progress_->show();
    progress_->repaint();
    if (services.replaceTerrain)
        services.replaceTerrain(rows);
    // All pairs go out in the single call above, so here the bar goes straight to its end.
    progress_->setValue(progress_->maximum());
    progress_->repaint();
    progress_->hide();
    wheel_->hide();
}

void WindowDataBulkActions::TranslationListBox_CellAction(int, int)
{
    MarkChanged(true);
}

void WindowDataBulkActions::SortByColumn(int column, bool ascending)
{
    // Only the four data columns can be sorted; another index leaves the list and its changed mark
    // alone.
    if (column < 0 || column >= 4)
        return;
    MarkChanged(true);
    const int rows = list_->rowCount();
    // The texts are copied once, indexed by the old row numbers. The rows move only after the
    // sort, so these indices stay valid during every comparison.
    std::vector<QString> keys(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        keys[std::size_t(row)] = CellText(row, column);
    // Equal numbers compare as "less" both ways: the merge sort keeps such rows in their order.
    const std::vector<int> order = MergeSortRows(rows, ascending,
        [&](int a, int b) { return CompareElementCells(keys[std::size_t(a)], keys[std::size_t(b)]); });
    ReorderRows(order);
    // The selection belongs to positions, and after the move other rows may stand there.
    list_->clearSelection();
}
