/*
 * Decides which layers an edit writes and applies the tool to them. Each predicate joins the
 * styles that include its layer with a test for the shown layer; LOSwriteLayers collects the four
 * answers, and WriteLosPair walks them to change the table.
 */
#include "model/loswritestyles.h"

#include "model/losdataclass.h"

bool LOSwriteSoldierViewingSoldier(int losWritingStyle, int losView)
{
    // Style 3 with layer 0 shown writes layers 2 and 3 through the style and layer 0 through this
    // last test.
    return losWritingStyle == 1 || losWritingStyle == 2 || losWritingStyle == 4 || losView == SoldierViewingSoldier;
}

bool LOSwriteSoldierViewingVehicle(int losWritingStyle, int losView)
{
    return losWritingStyle == 1 || losWritingStyle == 2 || losWritingStyle == 5 || losView == SoldierViewingVehicle;
}

bool LOSwriteVehicleViewingSoldier(int losWritingStyle, int losView)
{
    return losWritingStyle == 1 || losWritingStyle == 3 || losWritingStyle == 4 || losView == VehicleViewingSoldier;
}

bool LOSwriteVehicleViewingVehicle(int losWritingStyle, int losView)
{
    return losWritingStyle == 1 || losWritingStyle == 3 || losWritingStyle == 5 || losView == VehicleViewingVehicle;
}

std::array<bool, 4> LOSwriteLayers(int losWritingStyle, int losView)
{
    // The order must match LosView, because WriteLosPair uses the position as the layer number.
    return { LOSwriteSoldierViewingSoldier(losWritingStyle, losView),
        LOSwriteSoldierViewingVehicle(losWritingStyle, losView),
        LOSwriteVehicleViewingSoldier(losWritingStyle, losView),
        LOSwriteVehicleViewingVehicle(losWritingStyle, losView) };
}

std::array<bool, 4> WriteLosPair(
    LosDataClass& table, int viewer, int target, LosEditTool tool, int losWritingStyle, int losView)
{
    const std::array<bool, 4> layers = LOSwriteLayers(losWritingStyle, losView);
    for (int view = 0; view < LosDataClass::ViewCount; ++view) {
        if (!layers[static_cast<std::size_t>(view)])
            continue;
        switch (tool) {
        case LosEditTool::SetVisible:
            table.SetFlag(viewer, target, view, true);
            break;
        case LosEditTool::SetUnvisible:
            table.SetFlag(viewer, target, view, false);
            break;
        case LosEditTool::Invert:
            // Reads each layer's own flag, so a pair with true and false in two written layers
            // ends with false and true, not with equal values.
            table.SetFlag(viewer, target, view, !table.Flag(viewer, target, view));
            break;
        }
    }
    return layers;
}
