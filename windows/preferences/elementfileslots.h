#pragma once

#include <QString>

#include <functional>

struct AppSettings;
struct PreferencesServices;

// The element file slots of the "Elements File" page: choosing a slot's radio button, searching a file for a
// slot, reloading the slot in use and the contextual click on a slot's label. They work on the settings and
// reach the table, the terrain window and the editor through the services; the rows' radio buttons change
// through SlotRadioButtons.

// What the slot operations do to the radio buttons of the rows.
struct SlotRadioButtons {
    std::function<void(int slot)> setCaption; // the caption from the slot's path, shortened to fit
    std::function<void(int slot)> clear; // an empty caption, not chosen
    std::function<void(int slot)> choose; // chosen, the other rows' buttons cleared
};

// The open dialog of a slot's "Search" button.
QString SearchElementsFileTitle();
QString SearchElementsFilePrompt();
QString SearchElementsFileFilter();

// The radio button of slot `index` was chosen, or clicked contextually (which forgets the slot's file).
void RadioButtonVE2Action(AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons,
    int index, bool contextual);
// The "Search" button of slot `index`. A file that cannot be read as an elements file changes nothing of the
// slots: the slot keeps the path it had and the slot in use stays in use.
void PushButtonVE2Action(
    AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons, int index);
// "Reload file": the slot in use read again.
void PushButtonReloadAction(
    AppSettings& settings, const PreferencesServices& services, const SlotRadioButtons& buttons);
// A contextual click on slot `index`'s label opens the interface texts window for the slot. True when the
// click was handled.
bool StaticTextVE2MouseDown(const PreferencesServices& services, int index, bool contextual);
