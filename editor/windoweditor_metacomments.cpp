/*
 * Keeps the open map's comment list and its changed mark in step with the windows that show them,
 * and moves the list to and from separate files. Edits, clearing and imports report through hooks,
 * which are skipped while not installed. The three format-specific exports share one function,
 * which writes the single program-wide list, whichever editor is passed in.
 */
#include "editor/windoweditor_metacomments.h"

#include "editor/waitcursor.h"
#include "editor/windoweditor.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"

#include <QFile>
#include <QFileInfo>

OpenMapMetaComments& OpenMapMetaComments::Instance()
{
    static OpenMapMetaComments comments;
    return comments;
}

void OpenMapMetaComments::MarkChanged(bool changed)
{
    // The flag is set before any hook runs, so a hook that asks IsChanged already gets the new
    // value.
    changed_ = changed;
    if (hooks.markChanged)
        hooks.markChanged(changed);
    // The editor's mark stands for every part of the map: a cleared comments mark leaves it to the others.
    if (changed && WindowEditor::Exists())
        WindowEditor::Instance().setWindowModified(true);
    if (hooks.UpdateMetaCommentsProperties)
        hooks.UpdateMetaCommentsProperties();
}

void OpenMapMetaComments::ListRefilled(bool replaced)
{
    if (hooks.listRefilled)
        hooks.listRefilled(replaced);
}

void OpenMapMetaComments::Clear()
{
    // The list is emptied first, so the view refills from an empty list and the properties hook,
    // called last through MarkChanged, counts no comments.
    list.MetaTagInitList();
    ListRefilled(true);
    MarkChanged(false);
}

bool SaveMetaComments(WindowEditor& editor, const QString& path, MetaCommentsForm form)
{
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return false;
    const QString tag = MetaCommentsFormTag(form);
    if (path.isEmpty()) {
        Dialogs().AskUserOkay(QStringLiteral("Save MetaComments%1: no access to map meta comments possible or nothing "
                                             "stored in RAM. Nothing saved.")
                                  .arg(tag));
        return false;
    }
    FileResult written;
    {
        // The inner scope ends the wait cursor before a failure message can open.
        WaitCursor wait;
        written = WriteMetaCommentsFile(path, OpenMapMetaComments::Instance().list, form);
    }
    // A failure that carries no message is reported by the return value alone.
    if (!written.ok && !written.message.isEmpty())
        Dialogs().AskUserOkay(written.message);
    return written.ok;
}

bool SaveMetaCommentsXML(WindowEditor& editor, const QString& path)
{
    return SaveMetaComments(editor, path, MetaCommentsForm::XML);
}

bool SaveMetaCommentsTXT(WindowEditor& editor, const QString& path)
{
    return SaveMetaComments(editor, path, MetaCommentsForm::TXT);
}

bool SaveMetaCommentsHTML(WindowEditor& editor, const QString& path)
{
    return SaveMetaComments(editor, path, MetaCommentsForm::HTML);
}

void OpenSeparateMapMetaCommentsFile(WindowEditor& editor, const QString& path, bool append)
{
    if (!editor.state.thisWindowMap)
        return;
    const QFileInfo info(path);
    if (path.isEmpty() || !IsReadableFile(info))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    OpenMapMetaComments& meta = OpenMapMetaComments::Instance();
    {
        WaitCursor wait;
        ReadMetaCommentsFile(file.readAll(), meta.list, append);
    }
    // Appending passes false, which keeps the window's undo record; replacing passes true, which
    // drops it.
    meta.ListRefilled(!append);
    editor.MarkChanged(10);
}
