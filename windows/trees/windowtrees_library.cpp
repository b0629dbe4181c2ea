/*
 * Creates, reads, saves and exports tree libraries and takes in changes to their settings.
 * Libraries are entries in the chain that starts at settings_.gTerrainPatches, and each one added
 * here also gets a row in list_, whose tags repeat what the list needs to know: 0 the kind, 2 the
 * protection, 3 unsaved changes, 4 the colour and 5 the autoload tick. Setting handlers write to
 * the current entry, then to the tags, and then refresh the controls. Reading finishes before the
 * chain or list is touched, and saving updates the entry after the file was written, so a failure
 * leaves both as they were.
 */
#include "windows/trees/windowtrees.h"

#include "formats/readfile.h"
#include "formats/treelibrary.h"
#include "model/appsettings.h"
#include "model/terrainpatchclass.h"
#include "platform/userdialogs.h"
#include "resources/pictures.h"
#include "windows/common/cursorsandclicks.h"
#include "windows/common/windowhousekeeping.h"
#include "windows/tools/windowtools.h"
#include "windows/trees/patchcanvas.h"
#include "windows/trees/treelistediting.h"
#include "windows/trees/treeslistbox.h"
#include "windows/trees/treeslogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Counted in the 16-bit units of QString::size, so a character outside the basic plane takes two.
constexpr int kCommentLength = 255;

// Accepts null, so handlers can pass the current entry without testing it first.
bool IsLibraryRoot(const TerrainPatchClass* entry)
{
    return entry && entry->ImageSource == TerrainPatchClass::kImageLibraryRoot;
}

// A file that a library can be read from: it exists, can be read and is no folder.
bool UsableLibraryFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isReadable() && !info.isDir();
}

// Restores the window's cursor on every way out.
class CursorKept {
public:
    // Copies the cursor at construction, so the object has to be made before the wait cursor is
    // set.
    explicit CursorKept(QWidget* window)
        : window_(window)
        , cursor_(window->cursor())
    {
    }
    ~CursorKept() { window_->setCursor(cursor_); }
    const QCursor& Cursor() const { return cursor_; }
    // A copy would set the cursor a second time when it is destroyed, so copying is ruled out.
    CursorKept(const CursorKept&) = delete;
    CursorKept& operator=(const CursorKept&) = delete;

private:
    // Not owned; the window has to outlive this object.
    QWidget* window_;
    QCursor cursor_;
};

} // namespace

// ---- library settings

void WindowTrees::EditFieldLibraryComment_TextChange()
{
    if (myProgramLaunchedEditFieldChange)
        return;
    const QString text = comment_->toPlainText();
    if (text.size() > kCommentLength) {
        // With 260 characters typed, the first 255 are put back. setPlainText also moves the text
        // cursor to the start, so the next line returns it to the end, where typing goes on.
        comment_->setPlainText(text.left(kCommentLength));
        comment_->moveCursor(QTextCursor::End);
        return; // the replacement raised this handler again, which stored the text
    }
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (!IsLibraryRoot(actual))
        return;
    // The text goes into the entry at once, and the mark tells that the library's file no longer
    // matches it.
    actual->LibraryComment = text;
    MarkChangedLibrary(list_->ListIndex(), true);
}

void WindowTrees::CheckBoxWriteProtected_Action()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (myProgramLaunchedEditFieldChange || !IsLibraryRoot(actual))
        return;
    const bool ticked = writeProtected_->isChecked();
    // The entry holds the protection; the tags set below are copies by which drops, pastes and
    // name edits are refused row by row.
    actual->LibraryProtected = ticked;
    const int row = list_->ListIndex();
    MarkChangedLibrary(row, true);
    if (row >= 0 && row < list_->RowCount()) {
        list_->SetCellTag(row, 2, ticked ? 1 : 0);
        // A name can be edited when the library is unprotected and reordering by drag is off. Both
        // conditions are applied here, so lifting the protection during reordering does not open
        // the names.
        list_->SetNameEditable(row, !ticked && !thisEnableDragReorder);
        // A collapsed library has no member rows to update. For a library in row 2 with members in
        // rows 3 and 4, the loop ends at row 5, the first that is no member, or at the end of the
        // list.
        if (list_->Expanded(row))
            for (int member = row + 1;
                 member < list_->RowCount() && list_->CellTag(member, 0) == TreesListBox::kMemberRow; ++member) {
                list_->SetCellTag(member, 2, ticked ? 1 : 0);
                list_->SetNameEditable(member, !ticked && !thisEnableDragReorder);
            }
    }
    TransferActualPatchDataToControls();
    ForceListBoxToRedrawListIndexRow();
}

void WindowTrees::CheckBoxAutoloadStart_Action()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (myProgramLaunchedEditFieldChange || !IsLibraryRoot(actual))
        return;
    const bool ticked = autoload_->isChecked();
    // The tick is kept in the entry and in tag 5. Unlike the comment, protection and colour, it
    // does not mark the library as changed.
    actual->AutoloadStartup = ticked;
    TransferActualPatchDataToControls();
    const int row = list_->ListIndex();
    if (row >= 0 && row < list_->RowCount())
        list_->SetCellTag(row, 5, ticked ? 1 : 0);
}

void WindowTrees::BevelButtonChangeColor_Action()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (myProgramLaunchedEditFieldChange || !IsLibraryRoot(actual))
        return;
    // Protection is tested before the dialog opens, so the user does not choose a colour in vain.
    if (actual->LibraryProtected) {
        NotifyThisRowIsProtected();
        return;
    }
    const std::optional<QRgb> chosen
        = Dialogs().AskForColor(actual->LibraryColor, QStringLiteral("Select library's menu color"));
    if (!chosen)
        return;
    // The alpha bits are set, so 0x00336699 is stored as 0xFF336699 and the entry and tag 4 hold
    // an opaque colour.
    actual->LibraryColor = *chosen | 0xFF000000u;
    const int row = list_->ListIndex();
    if (row >= 0 && row < list_->RowCount())
        list_->SetCellTag(row, 4, actual->LibraryColor);
    MarkChangedLibrary(row, true);
    TransferActualPatchDataToControls();
    ForceListBoxToRedrawListIndexRow();
}

void WindowTrees::PopupMenuColorDepth_Change()
{
    // The choice goes into the current entry without a change mark. LibrarySave reads the popup
    // itself and stores its value again after a successful save.
    if (TerrainPatchClass* actual = settings_.gTerrainPatchActual.get())
        actual->ColorDepthForSaving = popupDepth_->currentIndex() == 1 ? 24 : 16;
}

void WindowTrees::PopupMenuResolution_Change()
{
    TerrainPatchClass* actual = settings_.gTerrainPatchActual.get();
    if (!actual)
        return;
    const int size = popupResolution_->currentIndex() == 1 ? 16 : 10;
    // Both sides get the same number, so cells stay square.
    actual->ElementWidth = size;
    actual->ElementHeight = size;
    canvas_->repaint();
}

// ---- change marks

void WindowTrees::MarkChanged(bool changed)
{
    // Keeps the window's own flag and its modified state together; TreeListEditing reaches this
    // through the windowChanged hook.
    thisChanged = changed;
    SetWindowModified(this, changed);
}

void WindowTrees::MarkChangedLibrary(int row, bool changed)
{
    editing_->MarkChangedLibrary(row, changed);
}

void WindowTrees::MarkChangedPatchInLibrary()
{
    editing_->MarkChangedPatchInLibrary();
}

void WindowTrees::MarkLibrariesPresent(bool present)
{
    thisLibrariesPresent = present;
    // Button 3 expands all libraries, which has no use while there are none.
    libraryButtons_[3]->setEnabled(present);
}

// ---- library buttons and files

void WindowTrees::ThisLibraryButtonAction(int index)
{
    switch (index) {
    case 0:
        LibraryAddNewAtBottom();
        // The add methods select their new row but leave the other controls to this call.
        TransferActualPatchDataToControls();
        break;
    case 1:
        LibraryAddExternalAtBottom();
        TransferActualPatchDataToControls();
        AdjustToolPaletteMenu();
        break;
    case 2:
        // The last argument allows a file dialog when the stored path can no longer be used.
        LibraryAddExternalAtListIndex(list_->ListIndex(), settings_.gTerrainPatchActual, true);
        TransferActualPatchDataToControls();
        AdjustToolPaletteMenu();
        break;
    case 3:
        ExpandAll(true, false, false);
        break;
    case 4:
        // Buttons 4 and 5 share LibrarySave; true drops the stored path, so that the user can name
        // another file.
        LibrarySave(list_->ListIndex(), false);
        break;
    case 5:
        LibrarySave(list_->ListIndex(), true);
        break;
    case 6:
        LibraryRootAllExport();
        break;
    default:
        break;
    }
}

// Sets name, kind, protection and colour. Tags 3 and 5 are left to the caller, who knows whether
// the library is unchanged and how its autoload tick stands.
void WindowTrees::FillLibraryRow(int row, const TerrainPatchClass& root)
{
    list_->SetName(row, root.Name);
    list_->SetCellTag(row, 0, TerrainPatchClass::kImageLibraryRoot);
    list_->SetCellTag(row, 2, root.LibraryProtected ? 1 : 0);
    list_->SetNameEditable(row, !root.LibraryProtected);
    list_->SetCellTag(row, 4, root.LibraryColor);
}

// A changed index raises the popup's handler, which writes into the entry that is current at that
// moment, so it matters when a caller selects a row and when it calls this.
void WindowTrees::LibraryPopupsFrom(const TerrainPatchClass& root)
{
    popupDepth_->setCurrentIndex(root.ColorDepthForSaving == 24 ? 1 : 0);
    popupResolution_->setCurrentIndex(root.ElementWidth == 16 ? 1 : 0);
}

namespace {

// Adds one entry at the end of the chain by walking the successor links. The entry must not bring
// successors of its own, since the count goes up by one. The chain shares ownership of it.
void AppendToRootChain(AppSettings& settings, const std::shared_ptr<TerrainPatchClass>& entry)
{
    if (!settings.gTerrainPatches) {
        settings.gTerrainPatches = entry;
    } else {
        TerrainPatchClass* last = settings.gTerrainPatches.get();
        while (last->successor)
            last = last->successor.get();
        last->successor = entry;
    }
    ++settings.gTerrainPatchCount;
}

// The library in the file at `path`, named after it; none, after the user was told why, when the file cannot
// be read, is empty or is no library. The wait cursor shows while it is read.
std::shared_ptr<TerrainPatchClass> ReadLibraryFile(QWidget* window, const QString& path, const AppSettings& settings)
{
    // The cursor is not put back here; both callers hold a CursorKept that does it on return.
    window->setCursor(WaitingCursor());
    const FileBytes bytes = ReadFileBytes(path, QStringLiteral("Tree library"), { kLargestTreeLibraryFile, false, true });
    if (!bytes.ok) {
        TellUser(bytes.message);
        return nullptr;
    }
    TreeLibraryReadResult read = ReadTreeLibraryBytes(bytes.value, settings);
    // Messages are shown even when a root was read, so a library can open with remarks.
    for (const QString& message : read.messages)
        TellUser(message);
    if (!read.root)
        return nullptr;
    const QFileInfo info(path);
    // The name comes from the file name, so a renamed file gives a renamed library, whatever name
    // was read.
    read.root->Name = LibraryNameFromFileName(info.fileName());
    read.root->LibraryAbsolutePath = info.absoluteFilePath();
    read.root->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    return read.root;
}

} // namespace

void WindowTrees::LibraryAddNewAtBottom()
{
    auto library = std::make_shared<TerrainPatchClass>();
    // Init runs first, so that the values assigned below are the ones that remain.
    library->Init();
    library->ColorDepthForSaving = popupDepth_->currentIndex() == 1 ? 24 : 16;
    library->ElementWidth = library->ElementHeight = popupResolution_->currentIndex() == 1 ? 16 : 10;
    library->Name = QStringLiteral("new library");
    library->ImageSource = TerrainPatchClass::kImageLibraryRoot;
    library->LibraryComment = QStringLiteral("enter here some comment text for your new library...");
    const QImage cover = DrawnCopyAtDepth(Pictures::TreeLibraryNewCover(), settings_.gInternalColorDepth);
    if (!cover.isNull()) {
        library->ImageLocal = std::make_shared<GraphicsCutOutClass>();
        library->ImageLocal->ImageCutOut = cover;
    }
    // There is no file to read members from, so the empty list counts as known from the start.
    library->MembersKnown = true;
    // The chain and the list both grow at the end, which keeps their order the same. The row is
    // selected last, when its entry, tags and editable state are in place.
    AppendToRootChain(settings_, library);
    const int row = list_->Rows().AppendRow(library->Name);
    list_->SetCellTag(row, 0, TerrainPatchClass::kImageLibraryRoot);
    list_->SetCellTag(row, 2, 0);
    list_->SetNameEditable(row, true);
    list_->SetCellTag(row, 4, library->LibraryColor);
    MarkLibrariesPresent(true);
    list_->SetListIndex(row);
}

void WindowTrees::LibraryAddExternalAtBottom()
{
    const CursorKept kept(this);
    const QString path = services_.chooseLibrary ? services_.chooseLibrary(QStringLiteral("a")) : QString();
    // An empty path, from a missing service or a dialog left without a choice, ends here without a
    // message.
    if (!UsableLibraryFile(path))
        return;
    const std::shared_ptr<TerrainPatchClass> library = ReadLibraryFile(this, path, settings_);
    if (!library)
        return;
    library->MembersKnown = true;
    AppendToRootChain(settings_, library);
    const int row = list_->Rows().AppendRow(library->Name);
    FillLibraryRow(row, *library);
    // Tag 5 starts at 0, so a library opened by hand shows no autoload mark in its row.
    list_->SetCellTag(row, 5, 0);
    MarkLibrariesPresent(true);
    MarkChangedLibrary(row, false);
    list_->SetListIndex(row);
    LibraryPopupsFrom(*library);
}

// Reads the library of row `index` again into its existing entry `root`; the two must belong
// together. A missing or unusable file leads to a dialog if askWhenMissing is true, and otherwise
// collapses the row. A file that cannot be read as a library leaves the entry unchanged.
void WindowTrees::LibraryAddExternalAtListIndex(
    int index, const std::shared_ptr<TerrainPatchClass>& root, bool askWhenMissing)
{
    const CursorKept kept(this);
    if (index < 0 || index >= list_->RowCount() || !root || list_->CellTag(index, 0) != TreesListBox::kLibraryRow)
        return;
    // Reading the file again drops what was changed since: ask first.
    if (list_->CellTag(index, 3) == 1
        && !Dialogs().AskUserUnsavedChanges(QStringLiteral("Unsaved changes in this library present. If you open its "
                                                           "file again, all changes will be lost. Continue?")))
        return;
    QString path;
    if (root->LibraryAbsolutePath.isEmpty()) {
        path = services_.chooseLibrary ? services_.chooseLibrary(QStringLiteral("a")) : QString();
    } else {
        path = root->LibraryAbsolutePath;
        if (!UsableLibraryFile(path))
            path = askWhenMissing && services_.chooseLibrary
                ? services_.chooseLibrary(QLatin1Char('\'') + root->Name + QLatin1Char('\''))
                : QString();
    }
    if (!UsableLibraryFile(path)) {
        if (list_->Expanded(index))
            list_->SetExpanded(index, false);
        return;
    }
    const std::shared_ptr<TerrainPatchClass> read = ReadLibraryFile(this, path, settings_);
    if (!read)
        return;
    LibraryPopupsFrom(*read);
    // The fields are copied into the old entry, not the entry exchanged, so its place in the chain
    // and the pointers held to it stay valid. AutoloadStartup is not among them and keeps its
    // value.
    root->Name = read->Name;
    root->ImageLocal = read->ImageLocal;
    root->ImageSource = read->ImageSource;
    root->LibraryAbsolutePath = read->LibraryAbsolutePath;
    root->LibraryComment = read->LibraryComment;
    root->LibraryPatchQueue = read->LibraryPatchQueue;
    root->LibraryProtected = read->LibraryProtected;
    root->LibraryColor = read->LibraryColor;
    root->ColorDepthForSaving = read->ColorDepthForSaving;
    root->ElementWidth = read->ElementWidth;
    root->ElementHeight = read->ElementHeight;
    // Both entries shared the members since the copy above; this leaves them to root alone.
    read->LibraryPatchQueue.reset();
    root->MembersKnown = true;
    FillLibraryRow(index, *root);
    // Entry and file agree again, so the mark of unsaved changes goes.
    MarkChangedLibrary(index, false);
    if (!list_->Expanded(index)) {
        list_->SetExpanded(index, true);
        return;
    }
    // an expanded row lists the members just read, not those it had
    editing_->ListMembers(index, *root);
}

// Writes the library of one row and, if that succeeds, adopts the file's path and name. The values
// for depth and cell size come from the popups: indexes 1 and 0 write a depth of 24 and cells of
// 10 by 10.
void WindowTrees::LibrarySave(int row, bool forceDialog)
{
    const CursorKept kept(this);
    if (row < 0 || row >= list_->RowCount() || list_->CellTag(row, 0) != TreesListBox::kLibraryRow)
        return;
    // The shared pointer keeps the library alive while the file dialog is open.
    const std::shared_ptr<TerrainPatchClass> library = GetElementWithLibraryRoot(row);
    if (!library)
        return;
    const QString stored = forceDialog ? QString() : library->LibraryAbsolutePath;
    const QString path = services_.chooseLibrarySave ? services_.chooseLibrarySave(stored) : QString();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    setCursor(WaitingCursor());
    const int depth = popupDepth_->currentIndex() == 1 ? 24 : 16;
    const int size = popupResolution_->currentIndex() == 1 ? 16 : 10;
    TreeLibrarySettings written = TreeLibrarySettingsOf(*library);
    written.depth = depth;
    written.elementWidth = written.elementHeight = size;
    const FileResult result
        = WriteTreeLibraryFile(path, QStringLiteral("Library save: Library-output-file could not be created: "),
            library->LibraryPatchQueue.get(), written);
    if (!result.ok) {
        // the old file stays, and so do the library's name, path and mark
        setCursor(kept.Cursor());
        TellUser(result.message);
        return;
    }
    // Depth and size reach the entry only now, since a failed save must leave it as it was.
    library->ColorDepthForSaving = depth;
    library->ElementWidth = library->ElementHeight = size;
    const QFileInfo info(path);
    library->LibraryAbsolutePath = info.absoluteFilePath();
    library->Name = LibraryNameFromFileName(info.fileName());
    list_->SetName(row, library->Name);
    MarkChangedLibrary(row, false);
}

// Writes the whole root chain as the contents of one new library file. It alters no entry, adopts
// no path and clears no change mark.
void WindowTrees::LibraryRootAllExport()
{
    const QString comment = RootExportComment(QDate::currentDate(), settings_.gVersion);
    if (!settings_.gTerrainPatches)
        return;
    const QString path = services_.chooseLibrarySave ? services_.chooseLibrarySave(QString()) : QString();
    if (path.isEmpty())
        return;
    TreeLibrarySettings written;
    written.comment = comment;
    written.cover = Pictures::TreeLibraryDefaultCover();
    written.readOnly = false;
    // The chain has no colour of its own, so the first entry lends its colour. Depth 24 and cells
    // of 16 are fixed here, whatever the popups show.
    written.colour = settings_.gTerrainPatches->LibraryColor;
    written.depth = 24;
    written.elementWidth = written.elementHeight = 16;
    const FileResult result
        = WriteTreeLibraryFile(path, QStringLiteral("LibraryRoot all export: Library-output-file could not be created: "),
            settings_.gTerrainPatches.get(), written);
    if (!result.ok)
        TellUser(result.message);
}
