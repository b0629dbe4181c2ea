#include "windows/preferences/elementfileslots.h"

#include "model/appsettings.h"
#include "platform/fileerror.h"
#include "platform/userdialogs.h"
#include "windows/preferences/preferencesservices.h"

#include <QFileInfo>

namespace {

bool IsSlot(int index)
{
    return index >= 0 && index < kTerrainElemFileSlotCount;
}

void Call(const std::function<void(int)>& function, int slot)
{
    if (function)
        function(slot);
}

// Reads the file into the table in use; the reader's own message (a failure, or a warning) comes first.
bool Load(const PreferencesServices& services, const QString& path)
{
    if (path.isEmpty())
        return false;
    const FileResult loaded = CallService(services.loadTerrainElements, path);
    TellUser(loaded.message);
    return loaded.ok;
}

// After every load attempt: the tool palette's button, the terrain table shown and refilled at the editor's
// terrain, and (after choosing or reloading) the open map's elements marked as used in the new table.
void BringWindowsUpToDate(const PreferencesServices& services, bool markMapElements)
{
    CallService(services.showTerrainElementsType);
    CallService(services.showTerrainWindow);
    const int terrain = services.selectedTerrain ? services.selectedTerrain() : -1;
    if (terrain >= 0) {
        CallService(services.reFillListBox);
        CallService(services.showSelectedTerrain, terrain);
    }
    if (markMapElements && CallService(services.editorHasMap))
        CallService(services.highlightUsedTerrainsInWindowTerrain);
}

} // namespace

QString SearchElementsFileTitle()
{
    return QStringLiteral("Search for a Terrain-Elements file");
}

QString SearchElementsFilePrompt()
{
    return QStringLiteral("select a plain ASCII terrain elements file.");
}

QString SearchElementsFileFilter()
{
    return QStringLiteral("special/TXT;any file");
}

void RadioButtonVE2Action(AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons,
    int index, bool contextual)
{
    if (!IsSlot(index))
        return;
    if (index == settings.gTerrainElemActual && !contextual)
        return;
    TerrainElemFileSlotClass& slot = settings.gTerrainElemFileSlot[std::size_t(index)];
    Call(buttons.setCaption, index);
    if (contextual) {
        // The slot forgets its file; the table keeps what it holds.
        slot.AbsolutePath.clear();
        settings.gTerrainElemActual = -1;
        Call(buttons.clear, index);
    }
    else if (Load(services, slot.AbsolutePath)) {
        settings.gTerrainElemActual = index;
    }
    else {
        if (!slot.AbsolutePath.isEmpty())
            TellUser(QStringLiteral(
                "Loading Terrain-Elements-File: no access permission to file or invalid file selected."));
        slot.AbsolutePath.clear();
        settings.gTerrainElemActual = -1;
        Call(buttons.clear, index);
    }
    BringWindowsUpToDate(services, true);
}

void PushButtonVE2Action(
    AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons, int index)
{
    if (!IsSlot(index))
        return;
    const QString chosen = CallService(services.chooseOpenFile, SearchElementsFileTitle(), SearchElementsFilePrompt(),
        SearchElementsFileFilter(), settings.gHomeFolder);
    if (chosen.isEmpty() || !IsReadableFile(QFileInfo(chosen)))
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    if (Load(services, path)) {
        settings.gTerrainElemFileSlot[std::size_t(index)].AbsolutePath = path;
        settings.gTerrainElemActual = index;
        Call(buttons.setCaption, index);
        Call(buttons.choose, index);
    }
    else {
        // A wrong pick must not cost the slot its good file: the reader kept the table in use, so the slot in
        // use, the slot's path and the buttons stay as they were.
        TellUser(QStringLiteral(
            "Loading searched Terrain-Elements-File: no access permission to file or invalid file selected."));
    }
    BringWindowsUpToDate(services, false);
}

void PushButtonReloadAction(AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons)
{
    const int active = settings.gTerrainElemActual;
    if (!IsSlot(active))
        return;
    TerrainElemFileSlotClass& slot = settings.gTerrainElemFileSlot[std::size_t(active)];
    if (!Load(services, slot.AbsolutePath)) {
        if (!slot.AbsolutePath.isEmpty())
            TellUser(QStringLiteral(
                "Reloading Terrain-Elements-File: no access permission to file or invalid file selected."));
        Call(buttons.clear, active);
        slot.AbsolutePath.clear();
        settings.gTerrainElemActual = -1;
    }
    BringWindowsUpToDate(services, true);
}

bool StaticTextVE2MouseDown(const PreferencesServices& services, int index, bool contextual)
{
    if (!contextual)
        return false;
    if (IsSlot(index))
        CallService(services.showUITexts, index);
    return true;
}
