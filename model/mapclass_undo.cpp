#include "mapclass.h"
#include "platform/largepages.h"
#include "platform/userdialogs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

// The undo copy is overwritten in place: a snapshot on every canvas stroke must not reallocate a
// map's worth of tiles. It is taken as one copy of the whole tile array, written marks and all, since a
// press on the largest map holds the drag steps back while it copies; restoring leaves the map's written
// marks alone (they belong to the running bulk operation), so what the copy holds of them is never read.
static_assert(std::is_trivially_copyable_v<ElevationTileClass>);

bool MapClass::UndoCopyIsBlank() const
{
    return undoCopyBlank_ && MapUndoData.Data.empty();
}

bool MapClass::FillBlankUndoCopy()
{
    // In the room MapInit reserved; what the map lacks (never the case for a map MapInit made) stays
    // blank as before.
    const int tiles = std::min(MapTileCount(), MapData.Size());
    std::vector<ElevationTileClass>& copy = MapUndoData.Data;
    try {
        // Only a copy of the map, which does not take over the room, allocates here.
        copy.reserve(MapData.Data.size());
        copy.assign(MapData.Data.begin(), MapData.Data.begin() + tiles);
        for (int i = tiles; i < MapData.Size(); ++i)
            copy.push_back(BlankTile(i));
    }
    catch (const std::bad_alloc&) {
        copy.clear();
        return false;
    }
    undoCopyBlank_ = false;
    return true;
}

void MapClass::PrepareUndoCopy()
{
    if (!MapData.Exists() || !UndoCopyIsBlank())
        return;
    // No tiles are copied now: the first snapshot copies them all over whatever a copy taken now held.
    std::vector<ElevationTileClass>& copy = MapUndoData.Data;
    try {
        copy.reserve(MapData.Data.size());
    }
    catch (const std::bad_alloc&) {
        return;
    }
    TakePagesNow(copy.data(), copy.capacity() * sizeof(ElevationTileClass));
}

bool MapClass::UndoSynchronize()
{
    bool complete = MapData.Exists();

    if (MapData.Exists() && UndoCopyIsBlank()) {
        if (!FillBlankUndoCopy()) {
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
            std::memcpy(static_cast<void*>(MapUndoData.Data.data()), MapData.Data.data(),
                std::size_t(tiles) * sizeof(ElevationTileClass));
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
