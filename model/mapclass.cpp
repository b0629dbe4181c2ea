#include "mapclass.h"

#include "platform/largepages.h"

#include <new>
#include <stdexcept>
#include <utility>

void MapClass::ClearChangeFlags()
{
    ChangedBGM = ChangedMMM = ChangedOVM = ChangedRoof = ChangedBridg = false;
    ChangedData = ChangedLos = ChangedShadow = ChangedTrunk = false;
}

bool MapClass::MarkPartChanged(int code)
{
    bool* const flags[] = { &ChangedBGM, &ChangedBridg, &ChangedData, &ChangedLos, &ChangedMMM, &ChangedOVM,
        &ChangedRoof, &ChangedShadow, &ChangedTrunk };
    if (code < 1 || code > 9 || (code == 2 && MapType != kMapTypeVE2))
        return false;
    *flags[code - 1] = true;
    return true;
}

bool MapClass::AnyChangeFlagSet() const
{
    return ChangedBGM || ChangedMMM || ChangedOVM || ChangedRoof || ChangedBridg || ChangedData || ChangedLos
        || ChangedShadow || ChangedTrunk;
}

MapInitResult MapClass::MapInit(
    int mapType, int width, int height, const MapInitSettings& settings, NewTiles tiles)
{
    MapWidthOfElement = MapHeightOfElement = ElementSizeForScale(kScale16Bit);
    MapColorDepth = 16;

    for (QString* name : { &MapBGMFileName, &MapBridgFileName, &MapDataFileName, &MapLosFileName, &MapMMMFileName,
             &MapOVMFileName, &MapRoofFileName, &MapShadowFileName, &MapTrunkFileName })
        name->clear();
    MapName.clear();
    MapType = mapType;
    MapMudOrSnow = MapNameColor = 0;
    MapXTiles = MapYTiles = 0;
    MapBGMWidth = MapBGMHeight = 0;
    MapOVMWidth = MapOVMHeight = MapMMMWidth = MapMMMHeight = 0;

    Bridge.assign(kInitialBridgeEntries, BridgeCoordinatesClass {});
    Girder.assign(kInitialGirderEntries, BridgeCoordinatesClass {});
    BridgeCount = GirderCount = 0;

    // The roof error counters keep their values: they describe the last integrity check.
    Roof.Clear();
    RoofCount = 0;
    RoofPointer = nullptr;
    TreeCount = 0;
    ClearChangeFlags();

    if (metaComments_)
        metaComments_->MarkChanged(false);

    // Sizes come from files: refuse what cannot be a map before anything is allocated.
    if (width < 1 || height < 1 || width > kLargestMapSide || height > kLargestMapSide)
        return { MapInitStatus::SizeInvalid };
    const std::int64_t tileCount = std::int64_t(width) * height;
    if (tileCount > kLargestTileCount)
        return { MapInitStatus::SizeInvalid };
    if (tileCount > kMapTileLimit && !settings.ignoreMapSizeLimits)
        return { MapInitStatus::SizeOverLimit };

    // Build the new layers aside, so that a failed allocation leaves the old ones whole. Memory is
    // only reserved where no tile is written yet: the system hands out the pages of a map's layers
    // when they are first written, so the undo copy costs nothing until the first snapshot, and a
    // reader's tiles are written once.
    std::vector<ElevationTileClass> data;
    std::vector<ElevationTileClass> undo;
    try {
        for (std::vector<ElevationTileClass>* layer : { &data, &undo }) {
            layer->reserve(static_cast<std::size_t>(tileCount));
            AdviseLargePages(layer->data(), layer->capacity() * sizeof(ElevationTileClass));
        }
    }
    catch (const std::bad_alloc&) {
        return { MapInitStatus::OutOfMemory };
    }
    catch (const std::length_error&) {
        return { MapInitStatus::OutOfMemory };
    }

    MapXTiles = width;
    MapYTiles = height;
    blankTerrain_ = settings.defaultTerrainElement;
    blankElevation_ = settings.defaultElevation;
    undoCopyBlank_ = true;
    MapData.Data = std::move(data);
    MapUndoData.Data = std::move(undo);
    if (tiles == NewTiles::Blank)
        FinishTiles();
    MapBridgeData.Reset(static_cast<int>(tileCount));
    MapUndoBridgeData.Reset(static_cast<int>(tileCount));

    MapMMMSizeCalculation(settings.pictureLimits);
    MapOVMSizeCalculation(settings.pictureLimits);
    return { MapInitStatus::Done };
}

ElevationTileClass MapClass::BlankTile(int tile) const
{
    ElevationTileClass blank;
    blank.TerrainElements.fill(blankTerrain_);
    blank.Elevations.fill(blankElevation_);
    blank.TileNumber = tile;
    return blank;
}

ElevationTileClass& MapClass::TileToFill(int tile)
{
    std::vector<ElevationTileClass>& tiles = MapData.Data;
    if (tile < static_cast<int>(tiles.size()))
        return tiles[static_cast<std::size_t>(tile)];
    // Within the room MapInit reserved: no tile moves.
    ElevationTileClass blank = BlankTile(0);
    for (int next = static_cast<int>(tiles.size()); next <= tile; ++next) {
        blank.TileNumber = next;
        tiles.push_back(blank);
    }
    return tiles.back();
}

void MapClass::FinishTiles()
{
    const int count = MapTileCount();
    if (count > 0)
        (void)TileToFill(count - 1);
}

bool MapClass::VorazoBridgeTileInit(int tile)
{
    if (tile < 0 || tile > MapMaxTile() || !MapData.Contains(tile) || !MapBridgeData.Contains(tile))
        return false;
    MapBridgeData.Create(tile).CopyValuesFrom(MapData.Data[tile]);
    return true;
}
