#pragma once

#include "elevationtileclass.h"

#include <map>
#include <vector>

// The tile data of a map: one tile per tile index (x + y * MapXTiles), held in one contiguous
// array. An empty array means the layer does not exist (a map before MapInit).
class MapDataClass {
public:
    std::vector<ElevationTileClass> Data;

    bool Exists() const { return !Data.empty(); }
    int Size() const { return static_cast<int>(Data.size()); }
    bool Contains(int tile) const { return tile >= 0 && tile < Size(); }
};

// The Vorazo bridge data of a map (VE2): the terrain and elevations of a bridge tile with the
// bridge repaired. Only the few tiles of a bridge hold such data, so the layer is sparse: it knows
// how many tile indexes it spans (the map's tile count; 0 = the layer does not exist) and keeps a
// tile only for the indexes that have bridge data, in tile order. Every reader asks Find first; an
// index without a tile is no error, it just has no bridge data.
class MapBridgeDataClass {
public:
    using Tiles = std::map<int, ElevationTileClass>;

    // Makes a layer spanning `tileCount` indexes, every entry empty.
    void Reset(int tileCount)
    {
        tiles_.clear();
        size_ = tileCount > 0 ? tileCount : 0;
    }

    bool Exists() const { return size_ > 0; }
    int Size() const { return size_; }
    bool Contains(int tile) const { return tile >= 0 && tile < size_; }

    // The number of indexes that hold a tile.
    int TileCount() const { return static_cast<int>(tiles_.size()); }
    bool Has(int tile) const { return tiles_.find(tile) != tiles_.end(); }

    const ElevationTileClass* Find(int tile) const
    {
        auto it = tiles_.find(tile);
        return it == tiles_.end() ? nullptr : &it->second;
    }
    ElevationTileClass* Find(int tile)
    {
        auto it = tiles_.find(tile);
        return it == tiles_.end() ? nullptr : &it->second;
    }

    // Puts a new, all-zero tile at `tile` (inside the layer), replacing what the entry held.
    ElevationTileClass& Create(int tile) { return tiles_[tile] = ElevationTileClass {}; }
    // The entry's tile, created all-zero when it had none.
    ElevationTileClass& FindOrCreate(int tile) { return tiles_[tile]; }
    void Remove(int tile) { tiles_.erase(tile); }

    // The tiles that exist, in tile order.
    const Tiles& Entries() const { return tiles_; }
    Tiles& Entries() { return tiles_; }

private:
    int size_ = 0;
    Tiles tiles_;
};
