/*
 * Asks for a file name and remembers its folder for the next question. The public calls fill in a
 * missing start folder, pass the request to the virtual Ask function of the installed chooser and
 * note the folder of the answer, so dialogs and scripts share that behaviour. The installed
 * chooser and the last folder are state shared by the whole program.
 */
#include "app/filechooser.h"

#include "editor/windoweditor.h"
#include "platform/filetypes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace {

FileChoosers* gChoosers = nullptr;
QString gLastUsedFolder;

QString Remembered(const QString& chosen)
{
    // A cancel leaves the remembered folder as it was; "/maps/a.TXT" sets it to "/maps".
    if (!chosen.isEmpty())
        gLastUsedFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

FileChoosers& DefaultChoosers()
{
    static DialogFileChoosers dialogs;
    return dialogs;
}

// The non-native dialog, so that the title, the prompt and the filters look the same everywhere.
void PrepareDialog(
    QFileDialog& dialog, const QString& title, const QString& prompt, const QString& filter, const QString& folder)
{
    // This option is set before the other properties, as the grid layout and the file list used
    // below belong to Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (!filter.isEmpty())
        dialog.setNameFilters(FileTypes::NameFilters(filter));
    if (!prompt.isEmpty()) {
        auto* label = new QLabel(prompt, &dialog);
        label->setObjectName(QStringLiteral("LabelPrompt"));
        label->setWordWrap(true);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Qt gives the size, type and date of a file fixed widths that cut them short in many locales.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int column = 1; column < list->header()->count(); ++column)
            list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // At least 120 average characters by 28 lines, each side taken separately: with 8 by 16 pixels
    // that is 960 by 448, so a size hint of 1000 by 400 gives 1000 by 448.
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(dialog.sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 120, metrics.height() * 28)));
}

QString Chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace

QString StartFolder()
{
    // Exists() is asked first, so finding a folder does not need an editor. A map without a file
    // name falls through to the last folder.
    if (WindowEditor::Exists()) {
        const MapClass* map = WindowEditor::Instance().state.thisWindowMap.get();
        if (map && !map->MapDataFileName.isEmpty())
            return QFileInfo(map->MapDataFileName).absolutePath();
    }
    return gLastUsedFolder;
}

QString FileChoosers::ChooseOpenFile(OpenFileRequest request)
{
    if (request.folder.isEmpty())
        request.folder = StartFolder();
    return Remembered(AskOpenFile(request));
}

QString FileChoosers::ChooseSaveFile(SaveFileRequest request)
{
    if (request.folder.isEmpty())
        request.folder = StartFolder();
    return Remembered(AskSaveFile(request));
}

FileChoosers& Choosers()
{
    return gChoosers ? *gChoosers : DefaultChoosers();
}

FileChoosers* SetChoosers(FileChoosers* choosers)
{
    FileChoosers* previous = gChoosers;
    gChoosers = choosers;
    return previous;
}

QString DialogFileChoosers::AskOpenFile(const OpenFileRequest& request)
{
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("OpenFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareDialog(dialog, request.title, request.prompt, request.filter, request.folder);
    if (!request.actionCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionCaption);
    return Chosen(dialog);
}

QString DialogFileChoosers::AskSaveFile(const SaveFileRequest& request)
{
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    PrepareDialog(dialog, request.title, request.prompt, request.filter, request.folder);
    dialog.setLabelText(
        QFileDialog::Accept, request.actionCaption.isEmpty() ? QStringLiteral("Save") : request.actionCaption);
    // The name is selected after the folder is set, so it is taken within that folder.
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    return Chosen(dialog);
}

ScriptedFileChoosers::ScriptedFileChoosers()
    : previous_(SetChoosers(this))
{
}

ScriptedFileChoosers::~ScriptedFileChoosers()
{
    // Puts back what was installed at construction. Nested scripts must therefore end in reverse
    // order, or one already gone would be installed again.
    SetChoosers(previous_);
}

QString ScriptedFileChoosers::AskOpenFile(const OpenFileRequest& request)
{
    // The request is recorded even when the script has run out, which then counts as a cancel.
    openRequests.push_back(request);
    if (openAnswers.empty())
        return {};
    QString answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

QString ScriptedFileChoosers::AskSaveFile(const SaveFileRequest& request)
{
    // Save questions have their own queue and record, so their answers do not mix with those for
    // opening.
    saveRequests.push_back(request);
    if (saveAnswers.empty())
        return {};
    QString answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}
