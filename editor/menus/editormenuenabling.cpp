/*
 * Decides which editor menu items can be chosen and which carry a check mark. The work runs in two
 * steps: CollectEditorMenuFacts reads the editor state, the settings and the map into a plain
 * struct, and ApplyEditorEnablingRules turns that struct into SetEnabled and SetChecked calls on
 * the menu bar. The second step sees neither editor nor map, so a new condition needs a new fact
 * first. Some rules read back what an earlier rule has just set, so their order matters. Items
 * that no rule names keep the state they had before the pass.
 */
#include "editor/menus/editormenuenabling.h"

#include "editor/menus/menubar1.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"

#include <initializer_list>

namespace {

// Works on single items only. MenuBar1::SetEnabled ignores a name it can't find as a single item,
// so a misspelled name or the name of an item array changes nothing and raises no error.
void SetAll(MenuBar1& menus, std::initializer_list<const char*> names, bool enabled)
{
    for (const char* name : names)
        menus.SetEnabled(QString::fromLatin1(name), enabled);
}

// Addresses the members by their stored index, from 0 to count - 1, not by their place in the
// menu. An index without a member is skipped, while members numbered count or higher keep their
// state.
void SetArray(MenuBar1& menus, const char* name, int count, bool enabled)
{
    for (int index = 0; index < count; ++index)
        menus.SetEnabled(QString::fromLatin1(name), index, enabled);
}

// Every item the rules name that a missing map disables.
constexpr std::initializer_list<const char*> kNeedAMap = {
    "EditFindFirst",
    "EditFindNext",
    "LayersBGMShow",
    "LayersAddedIntShow",
    "LayersShadowShow",
    "LayersTrunksShow",
    "LayersTreeImageShow",
    "LayersColorShow",
    "RoofRoofs",
    "RoofInteriors",
    "RoofRoofsOverInteriors",
    "RoofBridgeBlown",
    "RoofBridgeRepaired",
    "RoofGirderBlown",
    "RoofGirderUntouched",
    "ShowPolygonsOnly",
    "ShowRectanglesAndPolygons",
    "ActionsData",
    "ActionsBulkData",
    "ActionsBGM",
    "ActionsLOS",
    "ActionsScale",
    "BGMactionsClearBGM",
    "BGMactionsClearShadow",
    "BGMactionsClearTrunk",
    "BGMactionsAdjustSize",
    "RoofActionsCheckLogicalIntegrity",
    "RoofActionsClearAllRoofs",
    "RoofActionsClearAllOutside",
    "RoofActionsClipOverBorderAndClearAllOutside",
    "UpdateUpdateRoofBoth",
    "UpdateUpdateRoofBGMOnly",
    "UpdateUpdateRoofInteriorOnly",
    "RoofGraphicsExchange",
    "RoofGraphicsCopyExt2Int",
    "RoofGraphicsCopyInt2Ext",
    "RoofGraphicsAdjustToPolygon",
    "RoofGraphicsAdjustToRectangle",
    "RoofGraphicsAdjustTo8byteFormatBlack",
    "RoofGraphicsAdjustTo8byteFormatWhite",
    "RoofActionsCompensateGroofErrorDefectives",
    "RoofActionsCompensateGroofErrorAll",
    "RoofActionAdjustPolygonToRectangle",
    "RoofActionsMoveVertices1Left",
    "RoofActionsMoveVertices1Right",
    "RoofActionsMoveVertices1Top",
    "RoofActionsMoveVertices1Bottom",
    "ActionsSetScale5DataOnly",
    "ActionsSetScale5WithBGMRoofs",
    "ActionsSetScaleFreeGraphics",
    "ActionsSetScale8DataOnly",
    "ActionsSetScale8WithBGMRoofs",
    "MenuVisibilityGrid10",
    "MenuVisibilityGrid40",
    "MenuVisibilityGrid120",
    "MenuVisibilityNumbersOn",
    "MenuVisibilityNumbersOff",
    "MenuVisibilityBordersOn",
    "MenuVisibilityBordersOff",
    "MenuVisibilityBridgeInfos",
    "MenuFileSave",
    "MenuFileSaveAs",
    "MenuFileScanNegatives",
    "MenuFileGenerateLOS",
    "ImportImportTXTFile",
    "ImportImportTXTDataOnly",
    "ImportImportTXTElevationOnly",
    "ImportImportMapMetaXML",
    "ImportImportLOSFile",
    "ImportImportBGMFile",
    "ImportImportBackgroundPict",
    "ImportImportBackgroundTarga",
    "ImportImportOVMFile",
    "ImportImportOverviewPict",
    "ImportImportOverviewTarga",
    "ImportImportMMMFile",
    "ImportImportMinimapPict",
    "ImportImportMinimapTarga",
    "ImportImportRoofFile",
    "ImportImportBridgFile",
    "ImportImportBridgesAZP",
    "AddAddMapMetaXML",
    "AddAddInteriorPicture",
    "AddAddInteriorTARGA",
    "AddAddTrunksPicture",
    "AddAddTrunksTarga",
    "AddAddElevationGreyscalePicture",
    "AddAddElevationGreyscaleTARGA",
    "AddAddRoofFile",
    "AddAddShadowPicture",
    "AddAddShadowTarga",
    "GenerateOVMfromBGM",
    "GenerateOVMfromBGMWithTreeImages",
    "GenerateMMMfromBGM",
    "GenerateMMMfromBGMWithTreeImages",
    "GenerateInteriorFromBGM",
    "GenerateExteriorFromBGM",
    "GenerateOVMfromBGMWithGirder",
    "GenerateOVMfromBGMWithGirderAndTreeImages",
    "GenerateMMMfromBGMWithGirder",
    "GenerateMMMfromBGMWithGirderAndTreeImages",
    "GenerateMMMfromOVM",
    "ExportExportTXTFile",
    "ExportExportLOSFile",
    "ExportExportMetaTXT",
    "ExportExportMetaHTML",
    "ExportExportMetaXML",
    "ExportExportBGMFile",
    "ExportExportBackgroundPict",
    "ExportExportBackgroundTarga",
    "ExportExportShadowPicture",
    "ExportExportShadowTarga",
    "ExportExportTrunkPicture",
    "ExportExportTrunkTarga",
    "ExportExportCombinedBGM",
    "ExportExportCombinedPicture",
    "ExportExportCombinedTarga",
    "ExportExportInteriorBackPicture",
    "ExportExportElevationGreyscalePicture",
    "ExportExportElevationGreyscaleTARGA",
    "ExportExportScreenshotPicture",
    "ExportExportScreenshotTarga",
    "ExportExportOVMFile",
    "ExportExportOverviewPict",
    "ExportExportOverviewTarga",
    "ExportExportMMMFile",
    "ExportExportMinimapPict",
    "ExportExportMinimapTarga",
    "ExportExportRoofFile",
    "ExportExportBridgFile",
};

} // namespace

// Facts start out false or 0 and are only filled in where the state supports them. The Edit facts
// and the layer settings come before the test for a map because the rules use them with or without
// one; everything after that test dereferences the map and must stay behind it.
EditorMenuFacts CollectEditorMenuFacts(const WindowEditorState& state, const AppSettings& settings, int metaTagCount)
{
    EditorMenuFacts facts;
    facts.editUndo = state.EditUndoMustBeEnabled();
    facts.editClear = state.EditClearMustBeEnabled();
    facts.editCut = state.EditCutMustBeEnabled();
    facts.editCopy = state.EditCopyMustBeEnabled();
    facts.editPaste = state.EditPasteMustBeEnabled();
    facts.editDefineRoof = state.EditDefineRoofMustBeEnabled();
    // The positions are matched by number with layerItems at the end of ApplyEditorEnablingRules,
    // so both lists must change together: position 2, the shadows, sets the mark of
    // "LayersShadowShow".
    facts.layerActive = { settings.gLayerActiveBGM, settings.gLayerActiveAddedInterior, settings.gLayerActiveShadows,
        settings.gLayerActiveTrunks, settings.gLayerActiveTreeImage, settings.gLayerActiveFalschfarben };
    const MapClass* map = state.thisWindowMap.get();
    // Without a map the remaining facts keep their defaults, and f.map == false sends the rules
    // into their no-map branch.
    if (!map)
        return facts;
    facts.map = true;
    // The list and its count are asked apart: a list whose count was never set still offers the roof actions
    // that do not walk it by number.
    facts.roofList = map->Roof.First() != nullptr;
    // A count of 0 or below leaves this false even when the list has a first roof; rules that need
    // both facts combine them as "counted".
    facts.roofsCounted = map->RoofCount >= 1;
    facts.background = !state.thisWindowLayer[0].isNull();
    facts.combinedLayer = !state.thisWindowLayer[1].isNull();
    facts.shadowLayer = !state.thisWindowLayer[2].isNull();
    facts.trunkLayer = !state.thisWindowLayer[3].isNull();
    facts.interiorBack = !state.thisWindowInteriorBackPicture.isNull();
    facts.overview = !state.thisWindowOverviewPicture.isNull();
    facts.minimap = !state.thisWindowMiniMapPicture.isNull();
    facts.losTable = state.thisWindowLOS != nullptr;
    facts.mapData = map->MapData.Exists();
    facts.girders = map->GirderCount > 0;
    facts.bridges = map->BridgeCount > 0;
    facts.bridgeDefined = { map->Bridge[0].IsDefined(), map->Bridge[1].IsDefined() };
    facts.ve2 = map->MapType == kMapTypeVE2;
    // Excludes ve2 by construction. A map type below kMapTypeVE2 leaves both facts false, so "not
    // ve2" does not imply typeAbove2.
    facts.typeAbove2 = map->MapType > kMapTypeVE2;
    // The picture is compared only when there is one; otherwise a missing background would count
    // as a wrong size. A difference in either width or height is enough.
    facts.sizeDiffers = facts.background
        && (map->MapPixelWidth() != state.thisWindowLayer[0].width()
            || map->MapPixelHeight() != state.thisWindowLayer[0].height());
    // The caller supplies the number of rows, since it is not read from the map or the editor
    // state; 0 or a negative number means no rows.
    facts.metaRows = metaTagCount > 0;
    // Both ends belong to the range: modes 100 and 399 count, 99 and 400 do not.
    facts.editMode100to399 = state.thisMode >= 100 && state.thisMode <= 399;
    facts.changed = state.MapHasUnsavedChanges();
    facts.elementWidth = map->MapWidthOfElement;
    return facts;
}

// Runs in three parts: the Edit items, then either the no-map or the map branch, then the layer
// marks, which apply in both cases. The two branches must cover the same items. An item that only
// one of them sets would carry its old state over when a map is opened or closed, unless the
// caller resets it before the pass.
void ApplyEditorEnablingRules(MenuBar1& menus, const EditorMenuFacts& f)
{
    auto set = [&menus](const char* name, bool enabled) { menus.SetEnabled(QString::fromLatin1(name), enabled); };

    set("EditUndo", f.editUndo);
    set("EditClear", f.editClear);
    set("EditCut", f.editCut);
    set("EditCopy", f.editCopy);
    set("EditPaste", f.editPaste);
    set("EditDefineRoof", f.editDefineRoof);

    // An item added to the map branch that depends on a map also belongs in kNeedAMap, or in one
    // of the array calls here if it is an array member. Closing stays possible without a map.
    if (!f.map) {
        SetAll(menus, kNeedAMap, false);
        SetArray(menus, "RoofGotoRoof0", 1, false);
        SetArray(menus, "RoofGotoBridgeBlownRepaired", 2, false);
        SetArray(menus, "ExportInteriorBGMpict", 8, false);
        SetArray(menus, "ExportTreeImagesBGMpict", 4, false);
        SetArray(menus, "ExportGirderUndamagedPict", 4, false);
        // The mines exports follow the overview, which needs a map.
        SetArray(menus, "ExportMinesOVMPict", 4, false);
        set("MenuFileClose", true);
    }
    else {
        // Roof list.
        const bool counted = f.roofList && f.roofsCounted;
        set("UpdateUpdateRoofBoth", counted && f.background && f.interiorBack);
        set("UpdateUpdateRoofBGMOnly", counted && f.background);
        set("UpdateUpdateRoofInteriorOnly", counted && f.interiorBack);
        set("ExportExportRoofFile", counted);
        // Only member 0 is ruled here, as in the no-map branch; further members of this array keep
        // the state they already have.
        menus.SetEnabled(QStringLiteral("RoofGotoRoof0"), 0, counted);
        // These need just a first roof in the list, not a count. With a first roof and RoofCount
        // 0, "RoofActionsClearAllRoofs" is enabled while "ExportExportRoofFile" above is not.
        SetAll(menus,
            { "RoofActionsCheckLogicalIntegrity", "RoofActionsClearAllRoofs", "RoofActionsClearAllOutside",
                "RoofActionsClipOverBorderAndClearAllOutside", "ExportExportInteriorBackPicture", "RoofInteriors",
                "RoofRoofsOverInteriors", "RoofGraphicsAdjustToPolygon", "RoofGraphicsAdjustToRectangle",
                "RoofGraphicsAdjustTo8byteFormatBlack", "RoofGraphicsAdjustTo8byteFormatWhite", "RoofGraphicsExchange",
                "RoofGraphicsCopyExt2Int", "RoofGraphicsCopyInt2Ext" },
            f.roofList);
        // Members 0 to 7 follow the list in the same way as the items above, with no check of the
        // background or interior picture.
        SetArray(menus, "ExportInteriorBGMpict", 8, f.roofList);

        SetAll(menus,
            { "MenuVisibilityGrid10", "MenuVisibilityGrid40", "MenuVisibilityGrid120", "MenuVisibilityNumbersOn",
                "MenuVisibilityNumbersOff", "MenuVisibilityBordersOn", "MenuVisibilityBordersOff" },
            true);

        set("MenuFileSave", f.changed);
        // A map alone is enough for these, whereas "MenuFileSave" above also waits for unsaved
        // changes.
        SetAll(menus,
            { "MenuFileSaveAs", "MenuFileGenerateLOS", "MenuFileScanNegatives", "MenuFileClose", "ActionsLOS",
                "ActionsBGM", "ActionsData", "ActionsBulkData" },
            true);
        set("EditFindFirst", f.editMode100to399);
        set("EditFindNext", menus.IsEnabled(QStringLiteral("EditFindFirst")));

        // Imports and additions that any open map accepts. The two bridge imports are left out
        // because the map type decides about them below, and the two shadow additions because they
        // need a background.
        SetAll(menus,
            { "ImportImportTXTFile", "ImportImportTXTDataOnly", "ImportImportTXTElevationOnly",
                "ImportImportMapMetaXML", "ImportImportLOSFile", "ImportImportBGMFile", "ImportImportBackgroundPict",
                "ImportImportBackgroundTarga", "ImportImportOVMFile", "ImportImportOverviewPict",
                "ImportImportOverviewTarga", "ImportImportMMMFile", "ImportImportMinimapPict",
                "ImportImportMinimapTarga", "ImportImportRoofFile", "AddAddMapMetaXML", "AddAddInteriorPicture",
                "AddAddInteriorTARGA", "AddAddTrunksPicture", "AddAddTrunksTarga", "AddAddElevationGreyscalePicture",
                "AddAddElevationGreyscaleTARGA", "AddAddRoofFile" },
            true);

        // Overview, then minimap.
        SetAll(menus,
            { "GenerateMMMfromOVM", "ExportExportOVMFile", "ExportExportOverviewPict", "ExportExportOverviewTarga" },
            f.overview);
        // The same array is switched off in the no-map branch, so its four members need both a map
        // and an overview picture.
        SetArray(menus, "ExportMinesOVMPict", 4, f.overview);
        // The minimap exports look at the minimap picture itself. "GenerateMMMfromOVM" is in the
        // overview group above because the overview is its source.
        SetAll(menus, { "ExportExportMMMFile", "ExportExportMinimapPict", "ExportExportMinimapTarga" }, f.minimap);

        // Background.
        SetAll(menus,
            { "GenerateOVMfromBGM", "GenerateOVMfromBGMWithTreeImages", "GenerateMMMfromBGM",
                "GenerateMMMfromBGMWithTreeImages", "GenerateInteriorFromBGM", "GenerateExteriorFromBGM",
                "ExportExportBGMFile", "ExportExportBackgroundPict", "ExportExportBackgroundTarga",
                "BGMactionsClearBGM", "LayersBGMShow", "LayersTreeImageShow", "LayersColorShow", "AddAddShadowPicture",
                "AddAddShadowTarga" },
            f.background);
        set("BGMactionsAdjustSize", f.background && f.sizeDiffers);
        // Both conditions must hold: a map with girders but no background picture leaves these
        // off, and so does a background on a map whose GirderCount is 0.
        SetAll(menus,
            { "GenerateOVMfromBGMWithGirder", "GenerateOVMfromBGMWithGirderAndTreeImages",
                "GenerateMMMfromBGMWithGirder", "GenerateMMMfromBGMWithGirderAndTreeImages" },
            f.background && f.girders);
        set("LayersAddedIntShow", f.background && f.interiorBack);

        menus.SetEnabled(QStringLiteral("ExportTreeImagesBGMpict"), 0, f.background);
        // Member 1 copies the state just given to member 0, so the line above must run first. If
        // member 0 does not exist, IsEnabled returns false and member 1 is disabled.
        menus.SetEnabled(QStringLiteral("ExportTreeImagesBGMpict"), 1,
            menus.IsEnabled(QStringLiteral("ExportTreeImagesBGMpict"), 0));
        // Members 2 and 3 need only the map, so they stay available when there is no background
        // and members 0 and 1 are off.
        menus.SetEnabled(QStringLiteral("ExportTreeImagesBGMpict"), 2, true);
        menus.SetEnabled(QStringLiteral("ExportTreeImagesBGMpict"), 3, true);
        menus.SetEnabled(QStringLiteral("ExportGirderUndamagedPict"), 0, f.background && f.girders);
        menus.SetEnabled(QStringLiteral("ExportGirderUndamagedPict"), 1,
            menus.IsEnabled(QStringLiteral("ExportGirderUndamagedPict"), 0));
        // The second pair drops the background condition. With girders but no background, members
        // 0 and 1 are disabled while 2 and 3 are enabled.
        menus.SetEnabled(QStringLiteral("ExportGirderUndamagedPict"), 2, f.girders);
        menus.SetEnabled(QStringLiteral("ExportGirderUndamagedPict"), 3,
            menus.IsEnabled(QStringLiteral("ExportGirderUndamagedPict"), 2));

        // "LayersShadowShow" is disabled without a shadow picture, but its check mark still
        // follows the settings at the end, so a disabled item can show a mark. The trunks item
        // below behaves the same way.
        SetAll(menus,
            { "ExportExportShadowPicture", "ExportExportShadowTarga", "BGMactionsClearShadow", "LayersShadowShow" },
            f.shadowLayer);
        SetAll(menus,
            { "ExportExportTrunkPicture", "ExportExportTrunkTarga", "BGMactionsClearTrunk", "LayersTrunksShow" },
            f.trunkLayer);

        set("ExportExportCombinedBGM", f.combinedLayer || (f.background && f.trunkLayer));
        set("ExportExportCombinedPicture", f.combinedLayer);
        set("ExportExportCombinedTarga", f.combinedLayer);

        // Having a map is the whole condition here; neither a background nor a roof list is asked
        // for, even for the screenshot exports and "RoofRoofs".
        SetAll(menus,
            { "ExportExportElevationGreyscalePicture", "ExportExportElevationGreyscaleTARGA",
                "ExportExportScreenshotPicture", "ExportExportScreenshotTarga", "RoofRoofs" },
            true);
        set("ExportExportLOSFile", f.losTable);
        set("ExportExportTXTFile", f.mapData);

        // Follows the row count passed in by the caller, so it is only as current as the
        // metaTagCount given to CollectEditorMenuFacts.
        SetAll(menus, { "ExportExportMetaTXT", "ExportExportMetaHTML", "ExportExportMetaXML" }, f.metaRows);

        // Map type: bridges, girders, polygons, vertex actions, bridge navigation and information.
        set("ImportImportBridgFile", f.ve2);
        set("ImportImportBridgesAZP", !f.ve2);
        set("ExportExportBridgFile", f.ve2 && f.bridgeDefined[0]);
        set("RoofBridgeBlown", f.ve2 || f.bridges);
        set("RoofBridgeRepaired", f.ve2 ? (f.bridgeDefined[0] || f.bridgeDefined[1]) : f.bridges);
        // The map type is tested first: on a VE2 map both girder views are off even if GirderCount
        // is above 0.
        SetAll(menus, { "RoofGirderBlown", "RoofGirderUntouched" }, !f.ve2 && f.girders);
        SetAll(menus, { "ShowPolygonsOnly", "ShowRectanglesAndPolygons" }, !f.ve2);
        // These need a map of another type than VE2 and at least a first roof; RoofCount is not
        // consulted.
        SetAll(menus,
            { "RoofActionsCompensateGroofErrorDefectives", "RoofActionsCompensateGroofErrorAll",
                "RoofActionAdjustPolygonToRectangle", "RoofActionsMoveVertices1Left", "RoofActionsMoveVertices1Right",
                "RoofActionsMoveVertices1Top", "RoofActionsMoveVertices1Bottom" },
            !f.ve2 && f.roofList);
        // A VE2 map asks each bridge separately, other types use the bridge count for both
        // members. With only Bridge[0] defined, a VE2 map enables member 0 and disables member 1;
        // another type with BridgeCount 1 enables both.
        menus.SetEnabled(QStringLiteral("RoofGotoBridgeBlownRepaired"), 0, f.ve2 ? f.bridgeDefined[0] : f.bridges);
        menus.SetEnabled(QStringLiteral("RoofGotoBridgeBlownRepaired"), 1, f.ve2 ? f.bridgeDefined[1] : f.bridges);
        set("MenuVisibilityBridgeInfos", f.ve2 || f.bridges);

        // Scale.
        SetAll(menus,
            { "ActionsScale", "ActionsSetScale5DataOnly", "ActionsSetScale5WithBGMRoofs",
                "ActionsSetScaleFreeGraphics" },
            true);
        // Needs a type above VE2, so VE2 maps and lower types can use the scale 5 items but not
        // these.
        SetAll(menus, { "ActionsSetScale8DataOnly", "ActionsSetScale8WithBGMRoofs" }, f.typeAbove2);
        // Both marks are set on each pass with a map, so at most one is on: an element width of 10
        // marks the first, 16 the second, and any other width clears both. Without a map the marks
        // are left as they were.
        menus.SetChecked(QStringLiteral("ActionsSetScale5DataOnly"), f.elementWidth == 10);
        menus.SetChecked(QStringLiteral("ActionsSetScale8DataOnly"), f.elementWidth == 16);
    }

    set("ShowRectanglesOnly", true);
    // The order must match f.layerActive, which CollectEditorMenuFacts fills by position.
    const char* const layerItems[6] = { "LayersBGMShow", "LayersAddedIntShow", "LayersShadowShow", "LayersTrunksShow",
        "LayersTreeImageShow", "LayersColorShow" };
    // Runs with or without a map, so the marks show the layer settings even while the items are
    // disabled. The bound must equal the size of both arrays.
    for (int layer = 0; layer < 6; ++layer)
        menus.SetChecked(QString::fromLatin1(layerItems[layer]), f.layerActive[layer]);
}
