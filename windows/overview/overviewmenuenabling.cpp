/*
 * Turns the facts in OverviewMenuConditions into ordered lists of item states, one list for each
 * of the two windows. Nothing here touches a menu: the windows call these functions from their
 * enabling rules and hand every entry to a setter. Both lists take the minimap generators from one
 * helper, so a change there shows in both windows.
 */
#include "windows/overview/overviewmenuenabling.h"

namespace {

// The defaults describe a plain item without a check mark; an empty `checked` is passed on as
// such.
void Add(std::vector<OverviewMenuItemState>& states, const char* name, bool enabled, int index = -1,
    std::optional<bool> checked = std::nullopt)
{
    states.push_back({ QString::fromLatin1(name), index, enabled, checked });
}

// The girder items need the background too, since withGirders builds on fromBackground: with a map
// and girders but no background, all four are disabled.
void AddMinimapGenerators(std::vector<OverviewMenuItemState>& states, const OverviewMenuConditions& c)
{
    const bool fromBackground = c.map && c.background;
    const bool withGirders = fromBackground && c.girders;
    Add(states, "GenerateMMMfromBGM", fromBackground);
    Add(states, "GenerateMMMfromBGMWithTreeImages", fromBackground);
    Add(states, "GenerateMMMfromBGMWithGirder", withGirders);
    Add(states, "GenerateMMMfromBGMWithGirderAndTreeImages", withGirders);
}

} // namespace

std::vector<OverviewMenuItemState> MinimapWindowMenuStates(const OverviewMenuConditions& c)
{
    std::vector<OverviewMenuItemState> states;
    const bool minimap = c.map && c.minimap;
    Add(states, "ImportImportMinimapPict", c.map);
    Add(states, "ImportImportMinimapTarga", c.map);
    Add(states, "ExportExportMinimapPict", minimap);
    Add(states, "ExportExportMinimapTarga", minimap);
    Add(states, "ExportExportMMMFile", minimap);
    AddMinimapGenerators(states, c);
    Add(states, "GenerateMMMfromOVM", c.map && c.overview);
    return states;
}

std::vector<OverviewMenuItemState> OverviewWindowMenuStates(
    const OverviewMenuConditions& c, bool layerActiveOVM, bool layerActiveExplosives)
{
    std::vector<OverviewMenuItemState> states;
    const bool fromBackground = c.map && c.background;
    const bool withGirders = fromBackground && c.girders;
    const bool overview = c.map && c.overview;
    Add(states, "ImportImportOverviewPict", c.map);
    Add(states, "ImportImportOVMFile", c.map);
    Add(states, "ImportImportOverviewTarga", c.map);
    Add(states, "GenerateOVMfromBGM", fromBackground);
    Add(states, "GenerateOVMfromBGMWithTreeImages", fromBackground);
    Add(states, "GenerateOVMfromBGMWithGirder", withGirders);
    Add(states, "GenerateOVMfromBGMWithGirderAndTreeImages", withGirders);
    Add(states, "GenerateMMMfromOVM", overview);
    AddMinimapGenerators(states, c);
    Add(states, "ExportExportOverviewPict", overview);
    Add(states, "ExportExportOverviewTarga", overview);
    Add(states, "ExportExportOVMFile", overview);
    // One item array: the same name goes in four times, told apart by index 0 to 3.
    for (int index = 0; index < 4; ++index)
        Add(states, "ExportMinesOVMPict", overview, index);
    // The check mark is given even while the item is disabled, so it keeps following the setting
    // without an overview.
    Add(states, "LayersBGMShow", overview, -1, layerActiveOVM);
    Add(states, "LayersMinesShow", overview, -1, layerActiveExplosives);
    return states;
}
