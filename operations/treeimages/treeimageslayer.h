#pragma once

#include <QImage>

#include <span>

class MapClass;
class TerrainElementListClass;
class VHSpriteClass;
struct AppSettings;

// The tree images layer: a picture of the background's size and format, starting white (`white`) or as a
// copy of the background, with a tree on every tree element of the map, tiles row by row and each tile's
// elements in order, later trees over earlier ones. A tree with a usable sprite gets, as the settings'
// style asks (1 the image, 2 the shadow), first its shadow, which lowers the brightness of the layer as
// drawn so far under every exactly black mask pixel by the shadow cover (clamped to 0 to 100 percent,
// hue and saturation kept), then its image, white left out; any other tree element gets the overlay
// picture gTreeImageActualPict at its hot point (nothing when there is none). Without a map or table the
// layer is the base alone. Null without a background, or when the picture cannot be had.
QImage CreateTreeImagesLayerFromBackground(const QImage& background, bool white, const MapClass* map,
    const AppSettings& settings, const TerrainElementListClass* table, std::span<const VHSpriteClass> sprites);
