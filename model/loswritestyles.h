#pragma once

#include <array>

class LosDataClass;

// Which LOS layers an edit on the canvas writes. The canvas shows one layer (`losView`, 0 to 3 in layer
// order), and the write style of the tool palette's write-through menu (`losWritingStyle`, 0 to 5)
// adds further layers: 0 none, 1 all four, 2 both "Soldier viewing ..." layers, 3 both "Vehicle
// viewing ..." layers, 4 both "... viewing Soldier" layers, 5 both "... viewing Vehicle" layers. The
// shown layer is written in every style; any other style value writes it alone.
bool LOSwriteSoldierViewingSoldier(int losWritingStyle, int losView);
bool LOSwriteSoldierViewingVehicle(int losWritingStyle, int losView);
bool LOSwriteVehicleViewingSoldier(int losWritingStyle, int losView);
bool LOSwriteVehicleViewingVehicle(int losWritingStyle, int losView);

// The four answers in layer order.
std::array<bool, 4> LOSwriteLayers(int losWritingStyle, int losView);

// What a LOS tool does to a flag it writes.
enum class LosEditTool { SetVisible, SetUnvisible, Invert };

// One edit of the pair (viewer, target): every layer the style writes gets the tool's value, each
// inverted on its own. Returns the layers written, in layer order; the caller marks the LOS changed
// once for each. A pair outside the table is written nowhere, though the answer still names the layers.
std::array<bool, 4> WriteLosPair(
    LosDataClass& table, int viewer, int target, LosEditTool tool, int losWritingStyle, int losView);
