/*
 * Finds, adds, removes and checks the map's roofs. RoofCount mirrors the size of the Roof list and
 * RoofPointer refers to a roof inside it, so each change to the list must update the count and
 * must not leave the pointer on a removed roof. The error check only counts; it changes no roof.
 */
#include "mapclass.h"

RoofCoordinatesClass* MapClass::LocateRoof(std::int64_t x, std::int64_t y) const
{
    // Where roofs overlap, the one with the lowest index wins.
    for (int index = 0; index < RoofCount; ++index) {
        RoofCoordinatesClass* roof = Roof.At(index);
        if (!roof)
            break;
        if (roof->PointInside(x, y))
            return roof;
    }
    return nullptr;
}

std::unique_ptr<RoofCoordinatesClass> MapClass::DeleteRoof(int index)
{
    if (index < 0 || index >= RoofCount)
        return nullptr;
    std::unique_ptr<RoofCoordinatesClass> roof = Roof.TakeAt(index);
    if (!roof)
        return nullptr;
    RoofCount = Roof.Size();
    // The removed roof is still alive here, owned by the local pointer, and passes to the caller.
    if (RoofPointer == roof.get())
        RoofPointer = nullptr;
    return roof;
}

void MapClass::AddRoof()
{
    if (RoofCount <= 0) {
        Roof.Clear();
    }
    else if (!GetRoof(RoofCount - 1)) {
        // Without a last roof nothing is added, and RoofPointer is null afterwards.
        RoofPointer = nullptr;
        return;
    }
    RoofCoordinatesClass roof;
    roof.Init();
    RoofPointer = Roof.Append(std::move(roof));
    RoofCount = Roof.Size();
}

void MapClass::SetRoofs(RoofListClass&& roofs, bool append)
{
    // Cleared even when appending, so no roof is selected afterwards.
    RoofPointer = nullptr;
    if (append)
        Roof.AppendAll(std::move(roofs));
    else
        Roof = std::move(roofs);
    RoofCount = Roof.Size();
}

bool MapClass::IsRoofOutsideMap(const RoofCoordinatesClass& roof) const
{
    const std::int64_t width = MapPixelWidth();
    const std::int64_t height = MapPixelHeight();
    // Edges are inclusive: Left -50 with Width 50 ends at -1 and is outside, with Width 51 it ends
    // at 0 and is not. The sums are 64-bit to avoid overflow.
    return roof.Left > width - 1 || roof.Top > height - 1 || std::int64_t(roof.Left) + roof.Width - 1 < 0
        || std::int64_t(roof.Top) + roof.Height - 1 < 0;
}

int MapClass::DeleteAllRoofsOutsideMap()
{
    const RoofCoordinatesClass* pointer = RoofPointer;
    bool pointerGone = false;
    const int removed = Roof.RemoveIf([&](const RoofCoordinatesClass& roof) {
        const bool outside = IsRoofOutsideMap(roof);
        // Noted during the walk, while the roof still exists to be compared.
        pointerGone = pointerGone || (outside && &roof == pointer);
        return outside;
    });
    if (pointerGone)
        RoofPointer = nullptr;
    RoofCount = Roof.Size();
    return removed;
}

void MapClass::CheckRoofsForLogicalIntegrity()
{
    // Reset first, so a map without roofs reports no old errors.
    ErrorsFoundVozar2 = 0;
    ErrorsFoundVertexOutside = 0;
    ErrorsFoundRoofOutside = 0;
    if (RoofCount < 1)
        return;
    for (const RoofCoordinatesClass* roof = Roof.First(); roof; roof = roof->Successor) {
        ErrorsFoundVozar2 += roof->CheckForVozar2Error() ? 1 : 0;
        ErrorsFoundVertexOutside += roof->CheckForVerticesOutsideRect() ? 1 : 0;
        ErrorsFoundRoofOutside += IsRoofOutsideMap(*roof) ? 1 : 0;
    }
}

bool MapClass::CheckForAnyRoofError()
{
    CheckRoofsForLogicalIntegrity();
    return ErrorsFoundVozar2 > 0 || ErrorsFoundVertexOutside > 0 || ErrorsFoundRoofOutside > 0;
}
