#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <span>

class MapClass;

// The most bridges that one campaign map can bring into a map; a count beyond it cannot be a map's.
inline constexpr int kMostImportedBridges = 10000;

// Writes the bridges of one campaign map into `map`: `bridgeCount` is the map's bridge count as the import
// list shows it, `record` its campaign record (the record line, then "|" and one bridge line per bridge) and
// `pictures` the pictures of Bridges.azp, four per picture index. Bridge i fills entries 2i (blown) and
// 2i + 1 (repaired) of the bridge list and the same entries (blown, undamaged) of the girder list, each with
// its rectangle and, when its index lies in `pictures`, that picture (shared, not copied). Both lists are
// sized to the count (at least four entries each) and both counts set. Marks nothing as changed.
// Returns the message when the count cannot be a map's (below 0 or above kMostImportedBridges); the map
// is then left as it was. Empty when the bridges were written.
QString TransferToTargetMap(
    MapClass& map, const QString& bridgeCount, QByteArrayView record, std::span<const QImage> pictures);
