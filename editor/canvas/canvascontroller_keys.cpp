// The keys of the editor window: scrolling, stepping through the roofs, typing elevations and the tools'
// shortcuts.
#include "editor/canvas/canvascontroller.h"
#include "editor/windoweditorstate.h"
#include "model/appsettings.h"
#include "model/mapclass.h"

namespace {

constexpr char16_t kTab = 9;
constexpr char16_t kLeft = 28;
constexpr char16_t kRight = 29;
constexpr char16_t kUp = 30;
constexpr char16_t kDown = 31;

bool IsDigit(const QString& key)
{
    return key.size() == 1 && key[0] >= QLatin1Char('0') && key[0] <= QLatin1Char('9');
}

} // namespace

// The tests run in order and the first match takes the key. Tab on a map without roofs, and a
// digit outside the elevation modes or with no tile highlighted, fall through to ToolShortcut and
// can serve as shortcuts there.
bool CanvasController::Event_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers)
{
    modifiers_ = modifiers;
    // Ctrl and Alt each double the scroll step: with a resolution of 10, either one gives 20 and
    // both give 40.
    int factor = 1;
    if (modifiers.testFlag(Qt::ControlModifier))
        factor *= 2;
    if (modifiers.testFlag(Qt::AltModifier))
        factor *= 2;
    const int step = settings_.gArrowKeyResolution * factor;
    const char16_t code = key.size() == 1 ? key[0].unicode() : 0;

    bool result = true;
    const MapClass* map = state_.thisWindowMap.get();
    const int mode = state_.thisMode;
    if (code == kRight)
        result = host_.MouseWheelAction(step, 0, modifiers);
    else if (code == kLeft)
        result = host_.MouseWheelAction(-step, 0, modifiers);
    else if (code == kUp)
        result = host_.MouseWheelAction(0, -step, modifiers);
    else if (code == kDown)
        result = host_.MouseWheelAction(0, step, modifiers);
    else if (code == kTab && map && map->RoofCount >= 1 && map->Roof.First())
        result = StepToNextRoof(modifiers);
    else if (IsDigit(key) && mode >= kModeElevation && mode < kModeLos && state_.thisTileHighlighted >= 0)
        TypeElevationDigit(key);
    else
        ToolShortcut(key);
    host_.TakeFocus();
    return result;
}

// Needs a map with at least one roof, which Event_KeyDown checks. The index wraps at both ends:
// with 5 roofs, Tab on index 4 gives 5 and then 0, and with Shift index 0 gives -1 and then 4.
// With no roof highlighted, both directions start at 0.
bool CanvasController::StepToNextRoof(Qt::KeyboardModifiers modifiers)
{
    const MapClass& map = Map();
    if (!state_.thisRoofHighlighted) {
        host_.JumpToRoof(0, true);
        return true;
    }
    int next = map.GetRoofIndex(state_.thisRoofHighlighted) + (modifiers.testFlag(Qt::ShiftModifier) ? -1 : 1);
    if (next >= map.RoofCount)
        next = 0;
    else if (next < 0)
        next = map.RoofCount - 1;
    host_.JumpToRoof(next, true);
    return true;
}

// An elevation takes two digits: the first is kept in thisEditFieldText and only drawn, the second
// completes the number and writes it. Typing 1 then 2 stores 12; a value below 10 needs a leading
// zero, so 0 then 7 stores 7.
void CanvasController::TypeElevationDigit(const QString& key)
{
    MapClass* map = state_.thisWindowMap.get();
    const int tile = state_.thisTileHighlighted;
    // The highlighted tile may be left from another, larger map: a digit for it has nowhere to go.
    if (!map || !map->MapData.Contains(tile) || tile > map->MapMaxTile()) {
        // Drops a half-typed number, so that its digit is not joined to one typed later for
        // another tile.
        state_.thisEditFieldText.clear();
        return;
    }
    const bool ve2 = map->MapType == kMapTypeVE2;
    const int element = ve2 ? 0 : std::clamp(state_.thisElementHighlighted, 0, kElementsPerTile - 1);
    host_.Repaint(false);
    if (state_.thisEditFieldText.isEmpty()) {
        state_.thisEditFieldText = key;
        host_.DrawTypedElevation(tile, element, key.toInt(), true);
        return;
    }
    state_.thisEditFieldText += key;
    const int value = state_.thisEditFieldText.toInt();
    state_.thisEditFieldText.clear();
    // The typed value is an undoable step of its own, as a stroke is.
    if (settings_.gUndoEnabled) {
        state_.EraseAllUndoProperties();
        // Copied before the write below, so that undo can bring back the old elevation.
        state_.thisUndoTotalDataLoaded = map->UndoSynchronize();
    }
    map->MapData.Data[std::size_t(tile)].Elevations[std::size_t(element)] = value;
    state_.thisSelectedElevation = value;
    host_.Repaint(false);
    host_.DrawTypedElevation(tile, element, value, false);
    host_.MarkChanged(3);
}

void CanvasController::ToolShortcut(const QString& key)
{
    if (key.isEmpty())
        return;
    int tool = -1;
    for (int i = 0; i < int(settings_.gKeyToolSelect.size()); ++i) {
        const QString& shortcut = settings_.gKeyToolSelect[std::size_t(i)];
        // Only the first characters are compared, and case counts. The first slot that matches
        // ends the search, even if its tool is then ignored below.
        if (!shortcut.isEmpty() && shortcut[0] == key[0]) {
            tool = i;
            break;
        }
    }
    // The slot index is the tool number. Numbers outside these groups, such as 0, 9 or 17, are
    // dropped without a beep.
    const bool terrain = tool >= 1 && tool <= 8;
    const bool elevation = tool >= 11 && tool <= 16;
    const bool los = tool == 19 || tool == 21 || tool == 22;
    const bool roof = (tool >= 25 && tool <= 28) || tool == 30;
    if (!terrain && !elevation && !los && !roof)
        return;
    // Vorazo bridge data lives in VE2 maps only; on any other map it would be lost.
    if (tool == 2 && !(state_.thisWindowMap && state_.thisWindowMap->IsVE2())) {
        host_.Beep();
        return;
    }
    if (host_.PaletteVisible())
        host_.PressPaletteTool(tool);
    else if (terrain)
        host_.SetTerrainEditMode(tool);
    else if (elevation)
        host_.SetElevationEditMode(tool);
    else if (los)
        host_.SetLosEditMode(tool);
    else
        host_.SetRoofEditMode(tool);
}
