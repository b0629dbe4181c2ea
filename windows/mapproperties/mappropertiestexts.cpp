/*
 * Turns the state of an open map and a few editor values into the ready-made texts and flags of a
 * properties window. PropertiesTexts fills one result structure from top to bottom and changes
 * nothing in the map; it takes the type name from MapTypeName and the wording for the two optional
 * layers from LayerFileLine. Without a map it returns early, and optional fields that do not apply
 * stay empty.
 */
#include "windows/mapproperties/mappropertiestexts.h"

#include "model/mapclass.h"

namespace {

const QString kLongName = QStringLiteral("VH3/VH4/VH5/VHM/Kro/Uvm/VHMT/VH:Zel/VH:Yfo/VH:Dqu");

// The layer flag is tested first, so a file name left without its layer still reads "empty".
QString LayerFileLine(bool layer, const QString& fileName)
{
    if (!layer)
        return QStringLiteral("empty");
    if (fileName.isEmpty())
        return QStringLiteral("in use, but not yet saved");
    return fileName;
}

} // namespace

QString MapTypeName(int mapType, int scale, bool allowNewFeatures2012)
{
    // Both ends of the range count. Type 3 at scale 6 gets the short name if the new features are
    // allowed, at scale 5 the long one. The default case follows the same test, while types 2 and
    // 6 ignore it.
    const bool fine = scale >= 6 && scale <= 10 && allowNewFeatures2012;
    switch (mapType) {
    case 2:
        return QStringLiteral("VE2 - JORV");
    case 3:
    case 7:
        return fine ? QStringLiteral("VH:Gnab") : kLongName;
    case 6:
        return QStringLiteral("VHMT");
    default:
        return fine ? QStringLiteral("MAPS") : QStringLiteral("MAPI");
    }
}

MapPropertiesTexts PropertiesTexts(const MapPropertiesSource& source)
{
    MapPropertiesTexts texts;
    // Set ahead of the map test because this count is shown without a map too.
    texts.metaCount = QString::number(source.metaCommentCount);
    const MapClass* map = source.map;
    if (!map)
        return texts;
    texts.hasMap = true;
    const int scale = map->GetScale();
    texts.mapType = MapTypeName(map->MapType, scale, source.allowNewFeatures2012)
        + QStringLiteral(" (%1 pixels per meter; %2-bit graphics)").arg(scale).arg(map->GetMapColorDepth());
    texts.elementSize = QStringLiteral("%1x%2 pixels").arg(map->MapWidthOfElement).arg(map->MapHeightOfElement);
    // Without a pixel width all four size lines stay empty, even if an overview or minimap size is
    // set.
    if (map->MapPixelWidth() > 0) {
        // Three tiles make one deployment tile in each direction, and the integer division drops a
        // remainder: 120 tiles give 40, 100 give 33.
        texts.sizeTiles = QStringLiteral("%1x%2 Deployment tiles  =  %3x%4")
                              .arg(map->MapXTiles / 3)
                              .arg(map->MapYTiles / 3)
                              .arg(map->MapXTiles)
                              .arg(map->MapYTiles)
            + (map->MapType == 2 ? QStringLiteral(" Elevation tiles") : QStringLiteral(" Tiles"));
        texts.pixelBGM = QStringLiteral("BGM = %1x%2 pixels").arg(map->MapPixelWidth()).arg(map->MapPixelHeight());
        if (map->MapOVMWidth > 0)
            texts.pixelOVM = QStringLiteral("OVM = %1x%2 pixels").arg(map->MapOVMWidth).arg(map->MapOVMHeight);
        if (map->MapMMMWidth > 0)
            texts.pixelMMM = QStringLiteral("MMM = %1x%2 pixels").arg(map->MapMMMWidth).arg(map->MapMMMHeight);
    }
    texts.fileTXT = map->MapDataFileName;
    texts.fileLOS = map->MapLosFileName;
    texts.fileBGM = map->MapBGMFileName;
    // Shadow and trunk layers are spelled out as unused or unsaved; the other rows show the plain
    // file name, even an empty one.
    texts.fileShadow = LayerFileLine(source.shadowLayer, map->MapShadowFileName);
    texts.fileTrunks = LayerFileLine(source.trunkLayer, map->MapTrunkFileName);
    texts.fileOVM = map->MapOVMFileName;
    texts.fileMMM = map->MapMMMFileName;
    texts.changedTXT = map->ChangedData;
    texts.changedLOS = map->ChangedLos;
    texts.changedBGM = map->ChangedBGM;
    texts.changedShadow = map->ChangedShadow;
    texts.changedTrunks = map->ChangedTrunk;
    texts.changedOVM = map->ChangedOVM;
    texts.changedMMM = map->ChangedMMM;
    texts.interior = source.interiorPicture
        ? QStringLiteral("additional interior-backgr. pict.: ") + source.interiorName
        : QStringLiteral("no additional interior-background picture loaded");
    // Both conditions are needed: with an elements file loaded, a map without trees shows "0"
    // instead of the message. The longer message gets 9 points, a number 12.
    const bool noElements = map->TreeCount == 0 && source.terrainElemActual == -1;
    texts.treeCount = noElements ? QStringLiteral("no elements file loaded") : QString::number(map->TreeCount);
    texts.treeCountPoints = noElements ? 9 : 12;
    texts.fileRFM = map->MapRoofFileName;
    texts.changedRFM = map->ChangedRoof;
    texts.roofCount = QString::number(map->RoofCount);
    texts.fileBRDG = map->MapBridgFileName;
    texts.changedBRDG = map->ChangedBridg;
    texts.bridgeCount = map->GetBridgeStringReport();
    texts.changedMeta = map->ChangedMetaComments();
    // Type 2 keeps this button enabled even with no bridges.
    texts.bridgeButtonEnabled = map->BridgeCount > 0 || map->MapType == 2;
    texts.checkRoofsEnabled = map->RoofCount > 0;
    return texts;
}
