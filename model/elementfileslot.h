#pragma once

#include <QString>

#include <array>

// One of the element file slots between which the user switches: an elements file and the two
// captions under which the slot is shown.
struct TerrainElemFileSlotClass {
    QString TextPrefsWindow; // label in the preferences window
    QString TextButtonTools; // caption of the tool palette's first button while the slot is active
    QString AbsolutePath; // empty for a user slot without a file
};

constexpr int kTerrainElemFileSlotCount = 11; // 0 to 6 for the game editions, 7 to 10 for the user

// The slots as start-up makes them before the preferences are read; the editions' files lie in
// `homeFolder`, the program's own folder.
std::array<TerrainElemFileSlotClass, kTerrainElemFileSlotCount> DefaultTerrainElemFileSlots(const QString& homeFolder);
