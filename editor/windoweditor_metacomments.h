#pragma once

#include "formats/metacommentfiles.h"
#include "model/mapclass.h"
#include "model/metacommentlist.h"
#include "windows/common/hooklist.h"

#include <functional>

class WindowEditor;

// The meta comments of the open map and their changed mark. They belong to the map's data file, yet
// live beside the map, as the meta comments window keeps them: one list for the running program,
// refilled by every data file read and written back with the data file. The map reaches the mark
// through MapMetaCommentsMark.
class OpenMapMetaComments : public MapMetaCommentsMark {
public:
    static OpenMapMetaComments& Instance();

    MetaCommentList list;

    // What follows the list: the meta comments window's view, its undo record and its modified mark, the
    // editor's mark and the map properties window. Each that is not installed does nothing.
    struct Hooks {
        // the window's modified mark (and the editor's on true)
        std::function<void(bool changed)> markChanged;
        // the list's rows changed from outside the window: the view refills; `replaced` (a data file read,
        // an import that replaces) also drops an undo record, which belongs to the old list
        std::function<void(bool replaced)> listRefilled;
        // the map properties window's meta comment count and state
        std::function<void()> UpdateMetaCommentsProperties;
    };
    Hooks hooks;

    bool IsChanged() const override { return changed_; }
    // The one way the mark changes, for every edit, the save, the map's set-up and the editor's change
    // marking: the flag, the window's mark, the editor's mark on true (false leaves it), the properties window.
    void MarkChanged(bool changed) override;
    int MetaTagCount() const override { return list.MetaTagCount(); }
    void ListRefilled(bool replaced);
    // No comments, unmarked: what a new map starts with and a closed one leaves behind.
    void Clear();

private:
    bool changed_ = false;
};

// Every hook of OpenMapMetaComments::Hooks, for the check that the application installs them all.
inline constexpr std::tuple kOpenMapMetaCommentsHooks {
    Hook { "markChanged", &OpenMapMetaComments::Hooks::markChanged },
    Hook { "listRefilled", &OpenMapMetaComments::Hooks::listRefilled },
    Hook { "UpdateMetaCommentsProperties", &OpenMapMetaComments::Hooks::UpdateMetaCommentsProperties },
};
static_assert(ListsEveryMember<OpenMapMetaComments::Hooks>(kOpenMapMetaCommentsHooks),
    "a hook of OpenMapMetaComments::Hooks is missing from its list");

// The exports of the File menu: the list in the form into `path`; false (after a message where the user
// must know) when nothing was written. No map or a map without tile data writes nothing, silently.
bool SaveMetaComments(WindowEditor& editor, const QString& path, MetaCommentsForm form);
bool SaveMetaCommentsXML(WindowEditor& editor, const QString& path);
bool SaveMetaCommentsTXT(WindowEditor& editor, const QString& path);
bool SaveMetaCommentsHTML(WindowEditor& editor, const QString& path);

// The import: the file's rows replace the list or are added to it, and the comments are marked changed.
// Nothing without a map or a readable file.
void OpenSeparateMapMetaCommentsFile(WindowEditor& editor, const QString& path, bool append);
