#pragma once

#include "model/roofcoordinatesclass.h"

#include <QImage>

#include <cstdint>
#include <memory>

// The editor's one undo step of a roof edit. It says which of its five kinds it is, so Undo never has to
// guess the kind from the values it holds.
class RoofUndoRecord {
public:
    enum class Kind {
        DeletedRoof, // `roof`, taken out of the list
        DeletedRoofList, // `roofs`, the whole former list in its order
        ExteriorPicture, // the exterior picture of the roof at `position` before the edit
        InteriorPicture, // the same for the interior picture
        EditedRoof, // `roof`, a copy of the roof at `position` as it was before the inspector stored into it
    };

    Kind kind = Kind::DeletedRoof;
    std::unique_ptr<RoofCoordinatesClass> roof;
    RoofListClass roofs;
    // The picture kinds: the roof's place in the list, its picture (null when it had none, which Undo
    // gives back as no picture), the picture's file offset and the roof's image count, all as before the
    // edit.
    int position = -1;
    QImage picture;
    std::int32_t offset = 0;
    std::int32_t imageCount = 0;

    static std::shared_ptr<RoofUndoRecord> DeletedRoof(std::unique_ptr<RoofCoordinatesClass> roof)
    {
        auto record = std::make_shared<RoofUndoRecord>();
        record->kind = Kind::DeletedRoof;
        record->roof = std::move(roof);
        return record;
    }
    static std::shared_ptr<RoofUndoRecord> DeletedRoofList(RoofListClass roofs)
    {
        auto record = std::make_shared<RoofUndoRecord>();
        record->kind = Kind::DeletedRoofList;
        record->roofs = std::move(roofs);
        return record;
    }
    // The roof at `position` as it is before an edit of its fields and pictures.
    static std::shared_ptr<RoofUndoRecord> EditedRoof(RoofCoordinatesClass before, int position)
    {
        auto record = std::make_shared<RoofUndoRecord>();
        record->kind = Kind::EditedRoof;
        before.Successor = nullptr;
        record->roof = std::make_unique<RoofCoordinatesClass>(std::move(before));
        record->position = position;
        return record;
    }
    // The picture of `roof`, at `position`, that the edit is about to replace or remove.
    static std::shared_ptr<RoofUndoRecord> Picture(bool interior, const RoofCoordinatesClass& roof, int position)
    {
        auto record = std::make_shared<RoofUndoRecord>();
        record->kind = interior ? Kind::InteriorPicture : Kind::ExteriorPicture;
        record->position = position;
        record->picture = interior ? roof.InteriorPic : roof.ExteriorPic;
        record->offset = interior ? roof.InteriorOffset : roof.ExteriorOffset;
        record->imageCount = roof.ImageCount;
        return record;
    }
};
