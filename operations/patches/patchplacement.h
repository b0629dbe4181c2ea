#pragma once

#include "model/treepatchundorecord.h"

#include <QImage>

#include <array>
#include <memory>

class GraphicsCutOutClass;
class MapClass;
class TerrainElementListClass;
class TerrainPatchClass;

// Placing a tree patch on the open map: its terrain values into the map's tile data, its picture into the
// layer pictures, each with the pieces that Edit > Undo writes back. They neither mark changes nor repaint;
// the editor does both around them.

// Writes the patch's terrain values into the map with its hotpoint on element `element` of tile `tile`.
// Cells of -1 are transparent; cells whose element lies off the map are skipped. An element is written
// only where its present value is not write-protected (a value `table` lacks, or one of an Overwriteable
// element; without a table nothing is protected). Only terrain values change. With `keepUndo` the result
// records the old value of every cell that reached the map, written or not; without it, or when nothing can
// be placed (a negative tile or element, no tile data), the result is null.
std::shared_ptr<TreePatchUndoRecord> OverwriteDataWithPatch(MapClass& map, const TerrainElementListClass* table,
    const TerrainPatchClass& patch, int tile, int element, bool keepUndo);

// Writes every recorded cell back at the place of its placement, whatever the value there now and whatever
// the old value was. Returns the number of elements written.
int RestoreDataFromPatchUndo(MapClass& map, const TreePatchUndoRecord& record);

// The user's settings that stamping a tree picture follows.
struct PatchStampSettings {
    int whiteTolerance = 0; // gInternalColorWhiteTolerance
    int blackTolerance = 0; // gInternalColorBlackTolerance
    bool acceptDoubleShadows = false; // gLayerAcceptDoubleShadows
};

// The pieces of the layers 1 (shaded background), 2 (shadow) and 3 (trunks) that a tree picture covered,
// each of the picture's size at its place; entry 0 (the background) is never kept.
using LayerPatchPieces = std::array<std::shared_ptr<GraphicsCutOutClass>, 4>;

// Stamps a tree picture into the layers at the picture's Left and Top: a black pixel (by the black
// tolerance) darkens the shadow layer's pixel and the shaded background's to (100 - Opacity) per cent of
// their brightness, keeping hue and saturation, where the shadow is pure white (or always, with double
// shadows accepted); another colour that is not white goes into the trunk layer; white changes nothing.
// Pixels beyond the background's edges are skipped, and the background itself never changes. With
// `undo`, the three covered pieces are kept there first (entry 0 stays null). False, with nothing changed
// or kept, unless the picture and all four layers are there.
bool OverwriteLayersWithPatch(std::array<QImage, 4>& layers, const GraphicsCutOutClass& cutOut,
    const PatchStampSettings& settings, LayerPatchPieces* undo);

// Writes kept pieces back into the layers 1 to 3, every pixel as it was, white included; the parts of a
// piece beyond its layer's edges are left out. Returns whether a piece was written.
bool OverwriteLayersWithUndo(std::array<QImage, 4>& layers, const LayerPatchPieces& pieces);
