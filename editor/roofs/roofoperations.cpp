/*
 * Carries out a roof command given by name. Two commands go to the map as a whole; the others
 * become a small function that is then run on each roof in the list.
 */
#include "editor/roofs/roofoperations.h"

#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/mapexpand.h"

#include <functional>

bool RunRoofOperation(MapClass& map, const QString& operation, int colorDepth)
{
    const auto is = [&operation](const char* name) { return operation == QLatin1StringView(name); };
    if (is("ClipAllRoofsHangingOverBorderOfMap")) {
        ClipAllRoofsHangingOverBorderOfMap(map, InternalImageFormat(colorDepth));
        return true;
    }
    // False here can also mean that no roof lay outside, so it does not prove the name unknown.
    if (is("DeleteAllRoofsOutsideMap"))
        return map.DeleteAllRoofsOutsideMap() > 0;

    // Stays empty when no name matches, which is how an unknown operation is told apart before any
    // roof is touched.
    std::function<void(RoofCoordinatesClass&)> each;
    if (is("ExchangeExtIntPict"))
        each = [](RoofCoordinatesClass& roof) { roof.ExchangeExtIntPict(); };
    else if (is("CopyExt2IntPict"))
        each = [](RoofCoordinatesClass& roof) { roof.CopyExt2IntPict(); };
    else if (is("CopyInt2ExtPict"))
        each = [](RoofCoordinatesClass& roof) { roof.CopyInt2ExtPict(); };
    else if (is("CompensateGroofError"))
        each = [](RoofCoordinatesClass& roof) { roof.CompensateGroofError(); };
    else if (is("AdjustPolygonToSurroundingRectangle"))
        each = [](RoofCoordinatesClass& roof) { roof.AdjustPolygonToSurroundingRectangle(); };
    else if (is("MoveAllVerticesOnePixelToTheLeft"))
        each = [](RoofCoordinatesClass& roof) { roof.MoveAllVerticesOnePixelToTheLeft(); };
    else if (is("MoveAllVerticesOnePixelToTheRight"))
        each = [](RoofCoordinatesClass& roof) { roof.MoveAllVerticesOnePixelToTheRight(); };
    else if (is("MoveAllVerticesOnePixelToTheTop"))
        each = [](RoofCoordinatesClass& roof) { roof.MoveAllVerticesOnePixelToTheTop(); };
    else if (is("MoveAllVerticesOnePixelToTheBottom"))
        each = [](RoofCoordinatesClass& roof) { roof.MoveAllVerticesOnePixelToTheBottom(); };
    else if (is("UpdateAllRoofsToPolygon"))
        each = [colorDepth](RoofCoordinatesClass& roof) {
            roof.AdjustExteriorPicToVertices(colorDepth);
            roof.AdjustInteriorPicToVertices(colorDepth);
        };
    if (!each)
        return false;
    // Successor is read after the operation has run, so an operation must not delete its roof or
    // unlink it.
    for (RoofCoordinatesClass* roof = map.Roof.First(); roof; roof = roof->Successor)
        each(*roof);
    // Reached once after the whole walk, also for a map without roofs, which still returns true.
    map.Roof.Touch();
    return true;
}
