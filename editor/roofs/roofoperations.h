#pragma once

#include <QString>

class MapClass;

// One operation on every roof of the map, by the name the Roof actions commands give it
// ("ExchangeExtIntPict", "ClipAllRoofsHangingOverBorderOfMap", "DeleteAllRoofsOutsideMap" ...). New
// pictures are made at `colorDepth` bits. True when the operation is known and changed roofs may have
// changed; an unknown name changes nothing.
bool RunRoofOperation(MapClass& map, const QString& operation, int colorDepth);
