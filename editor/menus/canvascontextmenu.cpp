/*
 * Builds the entries of the canvas context menu for a press at a given point, without showing a
 * menu. BuildCanvasContextMenu finds the tile and element under the pointer and picks one section
 * by the editor's mode; the section writes its entries through a MenuWriter. In the terrain and
 * elevation sections a setting replaces the menu by an eyedropper, which returns the picked value
 * and no entries. Each entry carries its action as a kind and a number, so the caller can act on
 * it without reading the text. The functions at the end word the numbers and the tools' default
 * state.
 */
#include "editor/menus/canvascontextmenu.h"

#include "editor/canvas/clickgeometry.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"
#include "model/terrainelementlist.h"
#include "platform/macroman.h"

namespace {

using Kind = CanvasMenuAction::Kind;

// The leading blank separates it from the number it is appended to.
const QString kUnknownTerrain = QStringLiteral(" unknown terrain");

// Appends entries to a list it does not own. Both members are references, so a writer must not
// outlive the input and the menu it was made from; the sections keep it as a local.
class MenuWriter {
public:
    MenuWriter(const CanvasContextMenuInput& input, std::vector<CanvasMenuEntry>& entries)
        : input_(input)
        , entries_(entries)
    {
    }

    void Add(QString text, Kind kind, int value = 0)
    {
        entries_.push_back({ std::move(text), { kind, value }, QString() });
    }
    void Separator() { Add(QStringLiteral("-"), Kind::Separator); }
    // Uses the caption the menu bar shows, when the input can supply it, and else the item's name.
    // The ampersands that mark shortcut letters are removed from the text; the untouched name is
    // kept in the entry as well.
    void MenuBarItem(const char* itemName, Kind kind, int value = 0)
    {
        const QString name = QString::fromLatin1(itemName);
        QString text = input_.caption ? input_.caption(name) : name;
        entries_.push_back({ text.remove(QLatin1Char('&')), { kind, value }, name });
    }

    // The Edit commands that can act now, in the Edit menu's order, closed by a separator when any but Undo
    // was added. The same tests enable the Edit menu.
    void EditStandards()
    {
        const WindowEditorState& state = input_.state;
        if (state.EditUndoMustBeEnabled()) {
            MenuBarItem("EditUndo", Kind::EditCommand, CanvasMenuAction::Undo);
            Separator();
        }
        // The conditions are evaluated here, when the table is built, so the menu reflects the
        // state at the time of the press.
        const struct {
            bool possible;
            const char* item;
            CanvasMenuAction::EditCommand command;
        } commands[] = {
            { state.EditCutMustBeEnabled(), "EditCut", CanvasMenuAction::Cut },
            { state.EditCopyMustBeEnabled(), "EditCopy", CanvasMenuAction::Copy },
            { state.EditPasteMustBeEnabled(), "EditPaste", CanvasMenuAction::Paste },
            { state.EditClearMustBeEnabled(), "EditClear", CanvasMenuAction::Clear },
            { state.EditDefineRoofMustBeEnabled(), "EditDefineRoof", CanvasMenuAction::DefineRoof },
        };
        bool any = false;
        for (const auto& command : commands) {
            if (!command.possible)
                continue;
            MenuBarItem(command.item, Kind::EditCommand, command.command);
            any = true;
        }
        if (any)
            Separator();
    }

    // When the input supplies tool buttons, they alone decide: an index it has no button for gives
    // a default-constructed state, not the one from DefaultToolButton. That fallback applies only
    // when no supplier is set.
    ToolButtonState Tool(int index) const
    {
        if (input_.toolButton) {
            if (std::optional<ToolButtonState> button = input_.toolButton(index))
                return *button;
            return {};
        }
        return DefaultToolButton(input_.state, index);
    }
    // The help tag doubles as the entry's text, so a button without one gets no entry, just like a
    // hidden or disabled button.
    void ToolItem(int index)
    {
        const ToolButtonState button = Tool(index);
        if (button.visible && button.enabled && !button.helpTag.isEmpty())
            Add(button.helpTag, Kind::ToolButton, index);
    }

    // A negative value adds no entry, so callers can pass values without testing them first.
    void TerrainItem(int value, const QString& mark = QString())
    {
        if (value >= 0)
            Add(TerrainItemText(input_.table, value) + mark, Kind::Terrain, value);
    }

private:
    const CanvasContextMenuInput& input_;
    std::vector<CanvasMenuEntry>& entries_;
};

// The terrain value at a tile and element: the map's data, or in the Vorazo bridge data modes the tile's
// bridge data, which most tiles lack.
std::optional<int> TerrainAt(const MapClass& map, int mode, int tile, int element)
{
    if (mode < kModeVorazoBridge)
        return map.MapData.Data[std::size_t(tile)].TerrainElements[std::size_t(element)];
    if (const ElevationTileClass* bridge = map.MapBridgeData.Find(tile))
        return bridge->TerrainElements[std::size_t(element)];
    return std::nullopt;
}

// A VE2 map is read at index 0 whatever the element, so all elements of a tile give the same
// elevation; on other maps the element has its own.
int ElevationAt(const MapClass& map, int tile, int element)
{
    const ElevationTileClass& data = map.MapData.Data[std::size_t(tile)];
    return data.Elevations[std::size_t(map.IsVE2() ? 0 : element)];
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Serves both the terrain modes and the bridge data modes. The value under the pointer may be
// missing in the latter, when the tile has no bridge data, so it stays optional up to its use.
void TerrainSection(const CanvasContextMenuInput& input, CanvasContextMenu& menu, int tile, int element)
{
    const WindowEditorState& state = input.state;
    const MapClass& map = *state.thisWindowMap;
    const int mode = state.thisMode;
    const std::optional<int> underPointer = TerrainAt(map, mode, tile, element);
    // The eyedropper answers at once and leaves the entries empty. Where there is no value to
    // pick, it asks for a beep instead.
    if (input.settings.gCMMUseEyedropperInsteadOfMenu) {
        if (underPointer)
            menu.picked = CanvasMenuAction { Kind::Terrain, *underPointer };
        else
            menu.beep = true;
        return;
    }
    MenuWriter out(input, menu.entries);
    if (mode <= kModeTerrain + 2 || mode == kModeVorazoBridge + 2) {
        // Without a painting tool the menu offers the tools to switch to, nothing else.
        for (int index = 1; index <= 10; ++index)
            out.ToolItem(index);
        return;
    }
    out.EditStandards();
    if (mode == kModeTerrain + 4 || mode == kModeVorazoBridge + 4) {
        // ToolItem still filters these. With the state from DefaultToolButton, tool 5 is disabled
        // while bridge data is edited, so only 3 and 6 appear there.
        for (int index : { 3, 5, 6 })
            out.ToolItem(index);
        out.Separator();
    }
    // The recent values keep the order of their slots, and slots with a negative value are
    // skipped.
    for (int place = 0; place < 10; ++place)
        out.TerrainItem(state.thisCMMEditingRecentTerrain[std::size_t(place)]);
    out.Separator();
    out.TerrainItem(input.settings.gDefaultTerrainElement);
    out.Separator();
    out.TerrainItem(state.thisSelectedTerrain, QStringLiteral("  (actually selected)"));
    out.Separator();
    if (underPointer)
        out.TerrainItem(*underPointer, QStringLiteral("  (below mouse pointer)"));
}

// Every element has an elevation, so unlike the terrain eyedropper this one always picks a value
// and never beeps.
void ElevationSection(const CanvasContextMenuInput& input, CanvasContextMenu& menu, int tile, int element)
{
    const WindowEditorState& state = input.state;
    const MapClass& map = *state.thisWindowMap;
    const int underPointer = ElevationAt(map, tile, element);
    if (input.settings.gCMMUseEyedropperInsteadOfMenu) {
        menu.picked = CanvasMenuAction { Kind::Elevation, underPointer };
        return;
    }
    MenuWriter out(input, menu.entries);
    out.EditStandards();
    // The number stands as the second word of the text: 5 gives "Elev 05 (selected tile)" with
    // that mark.
    auto item = [&out](int value, const char* mark) {
        out.Add(QStringLiteral("Elev ") + ElevationNumberWord(value) + QLatin1String(mark), Kind::Elevation, value);
    };
    // The highlighted tile and element are used as indices into the map data, so both are checked
    // first; without a valid highlight the entry and its separator are left out.
    if (InRange(state.thisTileHighlighted, 0, map.MapMaxTile()) && InRange(state.thisElementHighlighted, 0, 15)) {
        item(ElevationAt(map, state.thisTileHighlighted, state.thisElementHighlighted), " (selected tile)");
        out.Separator();
    }
    // Adds eleven entries, five to each side of the centre, and marks only the centre. Around 3
    // they run from "Elev -02" to "Elev 08". The values are not limited here to any range.
    auto around = [&item](int centre, const char* mark) {
        for (int value = centre - 5; value <= centre + 5; ++value)
            item(value, value == centre ? mark : "");
    };
    around(state.thisSelectedElevation, " (actual elevation)");
    out.Separator();
    around(underPointer, " (elevation below mouse)");
}

// Needs neither the tile nor the element: the entries come from the fixed list kLosToolItems, with
// a separator after tool 19.
void LosSection(const CanvasContextMenuInput& input, CanvasContextMenu& menu)
{
    MenuWriter out(input, menu.entries);
    out.EditStandards();
    for (const LosToolItem& tool : kLosToolItems) {
        out.Add(QString::fromLatin1(tool.text), Kind::LosTool, tool.tool);
        if (tool.tool == 19)
            out.Separator();
    }
}

// Offers the jump to a roof only when the map has one, and the jump to a bridge only on a VE2 map
// with at least one of its two bridges defined.
void RoofSection(const CanvasContextMenuInput& input, CanvasContextMenu& menu)
{
    const MapClass& map = *input.state.thisWindowMap;
    MenuWriter out(input, menu.entries);
    out.EditStandards();
    out.MenuBarItem("MenuVisibilityRoofInfos", Kind::RoofInformations);
    if (map.RoofCount > 0)
        out.MenuBarItem("RoofGotoRoof", Kind::GotoRoof, -1);
    if (map.IsVE2() && (map.Bridge[0].IsDefined() || map.Bridge[1].IsDefined()))
        out.MenuBarItem("RoofGotoBridge", Kind::GotoBridge, -1);
}

} // namespace

// Returns an empty menu without a map that has tile data, beside the map's picture, and in a mode
// outside the ranges below. The sections rely on these checks: they use the map pointer and index
// with the tile without testing them again.
CanvasContextMenu BuildCanvasContextMenu(const CanvasContextMenuInput& input, int x, int y)
{
    CanvasContextMenu menu;
    const WindowEditorState& state = input.state;
    const MapClass* map = state.thisWindowMap.get();
    if (!map || !map->MapData.Exists())
        return menu;
    // Beside the map's picture there is no tile under the pointer: no entry, nothing picked, as a press
    // there does nothing.
    const ClickGeometry at = ComputeClickGeometry(*map, state.thisXOffset, state.thisYOffset, x, y);
    if (!at.onMap)
        return menu;
    const int tile = at.pointerTile;
    const int element = at.ElementAt(x, y);
    const int mode = state.thisMode;
    // The ranges include both ends. The bridge data range starts two modes above its base, whereas
    // the terrain range starts at its base.
    if (InRange(mode, kModeTerrain, kModeTerrain + 10) || InRange(mode, kModeVorazoBridge + 2, kModeVorazoBridge + 10))
        TerrainSection(input, menu, tile, element);
    else if (InRange(mode, kModeElevation + 11, kModeElevation + 18))
        ElevationSection(input, menu, tile, element);
    else if (InRange(mode, kModeLos + 19, kModeLos + 24))
        LosSection(input, menu);
    else if (InRange(mode, kModeRoof + 25, kModeRoof + 30))
        RoofSection(input, menu);
    return menu;
}

// Gives a tool's visibility, enabling and help tag from the editor's state alone, for tools 1 to
// 10. Any other index gets a default-constructed state; the empty first tag only lets the index be
// used directly.
ToolButtonState DefaultToolButton(const WindowEditorState& state, int index)
{
    static const char* const kHelpTags[11] = { "", "switch to terrain element editing",
        "switch to bailey bridge data editing", "set terrain element", "select this terrain element",
        "set terrain element rectangle", "set terrain element line", "tree shadow patch tool", "flood fill terrain",
        "BGM-color-based terrain flood fill", "terrain bordering" };
    if (index < 1 || index > 10)
        return {};
    const bool vorazoBridge = state.thisMode >= kModeVorazoBridge && state.thisMode < kModeElevation;
    ToolButtonState button { true, true, QString::fromLatin1(kHelpTags[index]) };
    // The bridge data tool is shown only with an open VE2 map.
    if (index == 2)
        button.visible = state.thisWindowMap && state.thisWindowMap->IsVE2();
    // These tools are disabled while bridge data is edited, which also keeps them out of the
    // context menu.
    if (index == 5 || (index >= 7 && index <= 10))
        button.enabled = !vorazoBridge;
    // Only in kModeTerrain itself does tool 6 keep its tag from the table; elsewhere the tag
    // depends on whether bridge data is edited.
    if (index == 6 && state.thisMode != kModeTerrain)
        button.helpTag = vorazoBridge ? QStringLiteral("brush terrain") : QStringLiteral("set terrain line");
    return button;
}

// Pads to at least three digits and cuts nothing off: 7 gives "007" and 1234 stays "1234".
QString TerrainNumberWord(int value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// The sign is put on after padding, so -5 gives "-05" and 5 gives "05". Widening to 64 bits before
// taking the absolute value keeps the lowest int from overflowing.
QString ElevationNumberWord(int value)
{
    // One word whatever the sign, so the number stays the entry's second word.
    const QString digits = QStringLiteral("%1").arg(qAbs(qint64(value)), 2, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString TerrainItemText(const TerrainElementListClass* table, int value)
{
    // Named by the regular entry of that class number; entries added for a map's unknown values have none.
    const int place = table ? table->GetClassNumber(value) : -1;
    // Value 7 with a regular entry called Woods gives "007 Woods"; without a table or such an
    // entry it gives "007 unknown terrain".
    if (place >= 0 && place < table->ListRegularCount())
        return TerrainNumberWord(value) + QLatin1Char(' ') + MacRomanToString(table->At(place).Name);
    return TerrainNumberWord(value) + kUnknownTerrain;
}
