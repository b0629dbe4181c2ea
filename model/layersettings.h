// Which of the editor's six layers are shown, as the settings keep it, by layer number: 0 the background,
// 1 the added interior, 2 the shadows, 3 the trunks, 4 the tree images, 5 (and any other number) the terrain
// colouring. The Layers menu and the "Visible Layers" palette read and set them through this one table.

#pragma once

struct AppSettings;

bool& LayerActiveSetting(AppSettings& settings, int layer);
bool LayerActiveSetting(const AppSettings& settings, int layer);
