#pragma once

#include "model/mapclass.h"
#include "model/metacommentlist.h"

// The meta comments of the open map and their changed mark. They belong to the map's data file, yet
// live beside the map, as the meta comments window keeps them: one list for the running program,
// refilled by every data file read and written back with the data file. The map reaches the mark
// through MapMetaCommentsMark.
class OpenMapMetaComments : public MapMetaCommentsMark {
public:
    static OpenMapMetaComments& Instance();

    MetaCommentList list;

    bool IsChanged() const override { return changed_; }
    void MarkChanged(bool changed) override { changed_ = changed; }

private:
    bool changed_ = false;
};
