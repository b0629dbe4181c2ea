#include "mapclass.h"
#include "platform/userdialogs.h"

#include <algorithm>
#include <new>

// The undo copy is overwritten in place: a snapshot on every canvas stroke must not reallocate a
// map's worth of tiles. The written marks belong to the running bulk operation and are left alone.

bool MapClass::UndoCopyIsBlank() const
{
    return undoCopyBlank_ && MapUndoData.Data.empty();
}

bool MapClass::UndoSynchronize()
{
    bool complete = MapData.Exists();

    if (MapData.Exists() && UndoCopyIsBlank()) {
        // The first snapshot makes the copy's tiles, in the room MapInit reserved, in one pass; what
        // the map lacks (never the case for a map MapInit made) stays blank as before.
        const int tiles = std::min(MapTileCount(), MapData.Size());
        std::vector<ElevationTileClass>& copy = MapUndoData.Data;
        try {
            // Only a copy of the map, which does not take over the room, allocates here.
            copy.reserve(MapData.Data.size());
            for (int i = 0; i < tiles; ++i)
                copy.emplace_back().CopyValuesFrom(MapData.Data[static_cast<std::size_t>(i)]);
            for (int i = tiles; i < MapData.Size(); ++i)
                copy.push_back(BlankTile(i));
            undoCopyBlank_ = false;
        }
        catch (const std::bad_alloc&) {
            copy.clear(); // still blank
            Dialogs().AskUserOkay(QStringLiteral("Map.UndoSynchronize: error, no map undo possible."));
            complete = false;
        }
    }
    else if (MapData.Exists() && MapUndoData.Exists()) {
        if (MapUndoData.Size() != MapData.Size()) {
            Dialogs().AskUserOkay(QStringLiteral("Map.UndoSynchronize: error, no map undo possible."));
            complete = false;
        }
        else {
            const int tiles = std::min(MapTileCount(), MapData.Size());
            const ElevationTileClass* source = MapData.Data.data();
            ElevationTileClass* target = MapUndoData.Data.data();
            for (int i = 0; i < tiles; ++i)
                target[i].CopyValuesFrom(source[i]);
        }
    }
    else {
        complete = false;
    }

    if (MapBridgeData.Exists() && MapUndoBridgeData.Exists()) {
        if (MapUndoBridgeData.Size() != MapBridgeData.Size()) {
            Dialogs().AskUserOkay(QStringLiteral("Map.UndoSynchronize: error, no bridge-data undo possible."));
            complete = false;
        }
        else {
            // Entries the live layer lacks vanish from the copy; the others are copied over.
            auto& copy = MapUndoBridgeData.Entries();
            for (auto it = copy.begin(); it != copy.end();)
                it = MapBridgeData.Has(it->first) ? std::next(it) : copy.erase(it);
            for (const auto& [tile, bridge] : MapBridgeData.Entries())
                MapUndoBridgeData.FindOrCreate(tile).CopyValuesFrom(bridge);
        }
    }
    return complete;
}

void MapClass::UndoRestore()
{
    if (MapData.Exists() && UndoCopyIsBlank()) {
        // No snapshot yet: the copy stands for the blank map MapInit made.
        const int tiles = std::min(MapTileCount(), MapData.Size());
        const ElevationTileClass blank = BlankTile(0);
        for (int i = 0; i < tiles; ++i) {
            ElevationTileClass& tile = MapData.Data[static_cast<std::size_t>(i)];
            tile.TerrainElements = blank.TerrainElements;
            tile.Elevations = blank.Elevations;
            tile.TileNumber = i;
        }
    }
    else if (MapData.Exists() && MapUndoData.Exists()) {
        // A copy of another size cannot come about (both are sized together); restore what both hold.
        const int tiles = std::min({ MapTileCount(), MapData.Size(), MapUndoData.Size() });
        const ElevationTileClass* source = MapUndoData.Data.data();
        ElevationTileClass* target = MapData.Data.data();
        for (int i = 0; i < tiles; ++i)
            target[i].CopyValuesFrom(source[i]);
    }

    if (MapBridgeData.Exists() && MapUndoBridgeData.Exists()) {
        auto& live = MapBridgeData.Entries();
        for (auto it = live.begin(); it != live.end();)
            it = MapUndoBridgeData.Has(it->first) ? std::next(it) : live.erase(it);
        for (const auto& [tile, bridge] : MapUndoBridgeData.Entries())
            if (MapBridgeData.Contains(tile))
                MapBridgeData.FindOrCreate(tile).CopyValuesFrom(bridge);
    }
}
