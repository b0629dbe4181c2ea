#pragma once

#include <QString>

#include <optional>

class MapClass;

// What the "Map properties" window shows of: the editor's open map (none while no map is open), the
// editor's layer and interior pictures, two application settings and the meta comment count.
struct MapPropertiesSource {
    const MapClass* map = nullptr;
    bool shadowLayer = false;
    bool trunkLayer = false;
    bool interiorPicture = false;
    QString interiorName; // the interior picture file's name, without its folder
    bool allowNewFeatures2012 = true;
    int terrainElemActual = -1; // -1 while no elements file is loaded
    int metaCommentCount = 0;
};

// Every output of the window as one refresh writes it. Without a map only the meta comment count is
// written; an empty optional leaves its output as it was.
struct MapPropertiesTexts {
    bool hasMap = false;
    QString mapType;
    QString elementSize;
    std::optional<QString> sizeTiles; // the four size lines: only while the map has a pixel size
    std::optional<QString> pixelBGM;
    std::optional<QString> pixelOVM; // only while the map has an overview size
    std::optional<QString> pixelMMM; // only while the map has a minimap size
    QString fileTXT, fileLOS, fileBGM, fileShadow, fileTrunks, fileOVM, fileMMM, fileRFM, fileBRDG;
    QString interior;
    // The unsaved-change marks, in the file rows' order, then the meta comments'.
    bool changedTXT = false, changedLOS = false, changedBGM = false, changedShadow = false, changedTrunks = false,
         changedOVM = false, changedMMM = false, changedRFM = false, changedBRDG = false;
    std::optional<bool> changedMeta;
    QString treeCount;
    int treeCountPoints = 12;
    QString roofCount, bridgeCount, metaCount;
    bool bridgeButtonEnabled = false; // "show bridge informations"
    bool checkRoofsEnabled = false; // "check roofs"
};

// The whole window's texts.
MapPropertiesTexts PropertiesTexts(const MapPropertiesSource& source);

// "VE2 - JORV", "VHMT", "VH:Gnab" ...: the name of a map type, which follows the scale for types 3 and 7.
QString MapTypeName(int mapType, int scale, bool allowNewFeatures2012);
