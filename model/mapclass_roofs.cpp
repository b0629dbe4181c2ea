#include "mapclass.h"

RoofCoordinatesClass* MapClass::LocateRoof(std::int64_t x, std::int64_t y) const
{
    for (int index = 0; index < RoofCount; ++index) {
        RoofCoordinatesClass* roof = Roof.At(index);
        if (!roof)
            break;
        if (roof->PointInside(x, y))
            return roof;
    }
    return nullptr;
}
