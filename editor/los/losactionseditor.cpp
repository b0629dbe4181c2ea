/*
 * Answers the LOS actions window by asking `editor_` for the editor window anew in each call, so
 * no pointer to a window outlives the call. While there is no editor, queries answer false or null
 * and commands do nothing.
 */
#include "editor/los/losactionseditor.h"

#include "editor/menus/editcaptions.h"
#include "editor/windoweditor.h"
#include "editor/windoweditorhost.h"

EditorLosActions::EditorLosActions()
    : EditorLosActions(WindowEditorHost::RunningEditor)
{
}

EditorLosActions::EditorLosActions(std::function<WindowEditor*()> editor)
    : editor_(std::move(editor))
{
}

bool EditorLosActions::HasMap() const
{
    const WindowEditor* editor = editor_();
    return editor && editor->state.thisWindowMap;
}

// The editor's state keeps ownership. A completed generation run replaces the table and destroys
// the old one, so callers should fetch the pointer again rather than keep it.
LosDataClass* EditorLosActions::LosTable() const
{
    const WindowEditor* editor = editor_();
    return editor ? editor->state.thisWindowLOS.get() : nullptr;
}

void EditorLosActions::MarkLosChanged()
{
    if (WindowEditor* editor = editor_()) {
        editor->MarkChanged(4);
        editor->Canvas1Refresh();
    }
}

void EditorLosActions::GenerateLos(int way, const std::array<int, 4>& limits)
{
    WindowEditor* editor = editor_();
    if (editor)
        editor->services.generateLos(way, limits);
}

void EditorLosActions::SetPlainEditCaptions()
{
    if (WindowEditor* editor = editor_())
        SetMenubarItemEditCaptions(editor->Menus(), -1, false, false, false);
}
