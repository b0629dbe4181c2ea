#pragma once

#include <QString>

#include <optional>
#include <vector>

// What the overview and minimap items of the main menu bar depend on while a viewer is in front.
struct OverviewMenuConditions {
    bool map = false;
    bool background = false;
    bool overview = false;
    bool minimap = false;
    bool girders = false;
};

// One item's state: enabled or not and, for the two Layers items, its check mark. `index` is the member
// of an item array, -1 for a plain item.
struct OverviewMenuItemState {
    QString name;
    int index = -1;
    bool enabled = false;
    std::optional<bool> checked;
};

// The items the minimap window sets, in order; every condition includes an open map.
std::vector<OverviewMenuItemState> MinimapWindowMenuStates(const OverviewMenuConditions& conditions);
// The items the overview window sets, in order; the Layers items' check marks follow the two settings.
std::vector<OverviewMenuItemState> OverviewWindowMenuStates(
    const OverviewMenuConditions& conditions, bool layerActiveOVM, bool layerActiveExplosives);
