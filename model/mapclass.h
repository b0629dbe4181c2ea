#pragma once

#include "bridgecoordinatesclass.h"
#include "mapdataclass.h"
#include "mapgeometry.h"
#include "roofcoordinatesclass.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TerrainElementListClass;

// The map reaches the changed mark of the meta comments through this interface: they live outside
// the map (in their own window), yet saving and closing ask the map about them. The application
// supplies it; without one the meta comments count as unchanged.
class MapMetaCommentsMark {
public:
    virtual ~MapMetaCommentsMark() = default;
    virtual bool IsChanged() const = 0;
    virtual void MarkChanged(bool changed) = 0;
    // The number of comments, empty ones included.
    virtual int MetaTagCount() const { return 0; }
};

// Why MapInit refused a map; the map then has a size of 0 x 0 and keeps its earlier layers.
enum class MapInitStatus {
    Done,
    SizeInvalid, // a width or height below 1, or a map too large to index
    SizeOverLimit, // more than kMapTileLimit tiles while the limit is on
    OutOfMemory,
};

struct MapInitResult {
    MapInitStatus status = MapInitStatus::Done;
    explicit operator bool() const { return status == MapInitStatus::Done; }
};

// One map in memory: its type and size, its tile layers, the file names of its set, the sizes of
// its pictures, its bridges and girders, its change flags and the one-step undo copy.
//
// Storage: MapData and MapUndoData hold every tile inline in one array each; MapBridgeData and
// MapUndoBridgeData are sparse (see MapBridgeDataClass). All four are plain members; a layer
// "exists" once MapInit has sized it.
//
// The methods are spread over files by concern: mapclass.cpp (MapInit, bridge tiles),
// mapclass_geometry.cpp, mapclass_picturesizes.cpp, mapclass_paths.cpp, mapclass_undo.cpp and
// mapclass_checks.cpp. Later work (roof list, fills, bulk operations, expand and shrink) adds its
// own mapclass_<concern>.cpp and declares its methods in the marked section below.
class MapClass {
public:
    static constexpr std::size_t kInitialBridgeEntries = 2;
    static constexpr std::size_t kInitialGirderEntries = 4;

    explicit MapClass(MapMetaCommentsMark* metaComments = nullptr)
        : metaComments_(metaComments)
    {
    }

    // ---- file set (full POSIX paths; empty when the map has none) ----
    QString MapDataFileName;
    QString MapBGMFileName;
    QString MapOVMFileName;
    QString MapMMMFileName;
    QString MapRoofFileName;
    QString MapLosFileName;
    QString MapBridgFileName; // VE2 maps only
    QString MapShadowFileName;
    QString MapTrunkFileName;

    // ---- identity and size ----
    QByteArray MapName; // as the data file gives it (Mac Roman bytes)
    std::int32_t MapType = 0; // kMapTypeVE2, kMapTypeVH3, kMapTypeVHMT or kMapTypeGnab
    std::int32_t MapXTiles = 0;
    std::int32_t MapYTiles = 0;
    std::int32_t MapMudOrSnow = 0; // weather value of the data file's header
    std::int32_t MapNameColor = 0; // terrain type value of the data file's header

    // ---- tile layers ----
    MapDataClass MapData;
    MapBridgeDataClass MapBridgeData;
    MapDataClass MapUndoData;
    MapBridgeDataClass MapUndoBridgeData;

    // ---- picture sizes in pixels ----
    std::int32_t MapBGMWidth = 0;
    std::int32_t MapBGMHeight = 0;
    std::int32_t MapOVMWidth = 0;
    std::int32_t MapOVMHeight = 0;
    std::int32_t MapMMMWidth = 0;
    std::int32_t MapMMMHeight = 0;

    // ---- element size (2 x scale) and colour depth (16 or 24) ----
    std::int32_t MapWidthOfElement = 0;
    std::int32_t MapHeightOfElement = 0;
    std::int32_t MapColorDepth = 0;

    // ---- bridges and girders: entry 2k the blown, 2k + 1 the repaired (undamaged) state of bridge k ----
    // A map starts with two bridge and four girder entries, entries 0 and 1 being the pair that the bridge
    // inspector shows and the VE2 bridge file holds; a bridge import brings as many as it needs.
    std::vector<BridgeCoordinatesClass> Bridge = std::vector<BridgeCoordinatesClass>(kInitialBridgeEntries);
    std::vector<BridgeCoordinatesClass> Girder = std::vector<BridgeCoordinatesClass>(kInitialGirderEntries);
    std::int32_t BridgeCount = 0;
    std::int32_t GirderCount = 0;

    // ---- roofs (mapclass_roofs.cpp) ----
    // The roof list; RoofCount says how many of its roofs count (the roof model keeps the two equal).
    RoofListClass Roof;
    std::int32_t RoofCount = 0;
    // The list's cursor: AddRoof points it at the roof it appended, for the caller to fill. Taking that roof
    // out of the list sets it to null, so it never names a roof that is gone.
    RoofCoordinatesClass* RoofPointer = nullptr;
    // The roof at `index` of the first RoofCount roofs (a negative index gives the first), else null.
    RoofCoordinatesClass* GetRoof(int index) const { return index < RoofCount ? Roof.At(index) : nullptr; }
    // The place of `roof` among the first RoofCount roofs, else -1.
    int GetRoofIndex(const RoofCoordinatesClass* roof) const
    {
        const int index = Roof.IndexOf(roof);
        return index < RoofCount ? index : -1;
    }
    // The number of roofs in the list itself.
    int GetRoofCount() const { return Roof.Size(); }
    // Takes the roof at `index` (0 to RoofCount - 1) out of the list and hands it over (for an undo step);
    // null, and nothing changes, for any other index.
    std::unique_ptr<RoofCoordinatesClass> DeleteRoof(int index);
    // Appends an emptied roof and points RoofPointer at it. With RoofCount 0 or less the new roof starts a
    // new list. When the last counted roof cannot be reached nothing is added and RoofPointer is null.
    void AddRoof();
    // Puts `roofs` in place of the whole list, or after it with `append`; RoofCount follows the list and
    // RoofPointer is null.
    void SetRoofs(RoofListClass&& roofs, bool append);
    // True when the roof's rectangle (without its far edges) shares no pixel with the map.
    bool IsRoofOutsideMap(const RoofCoordinatesClass& roof) const;
    // Takes out every roof that lies outside the map; returns how many.
    int DeleteAllRoofsOutsideMap();
    // Counts the faulty roofs into the three counters below.
    void CheckRoofsForLogicalIntegrity();
    // Counts anew and tells whether any counter is above 0.
    bool CheckForAnyRoofError();
    std::int32_t ErrorsFoundVozar2 = 0; // as last counted by the roof integrity check
    std::int32_t ErrorsFoundVertexOutside = 0;
    std::int32_t ErrorsFoundRoofOutside = 0;

    std::int32_t TreeCount = 0;

    // ---- change flags: each set when its part changes, cleared when that part has been written ----
    bool ChangedBGM = false;
    bool ChangedMMM = false;
    bool ChangedOVM = false;
    bool ChangedRoof = false;
    bool ChangedBridg = false; // VE2 maps, whose bridges have a file of their own
    bool ChangedData = false;
    bool ChangedLos = false;
    bool ChangedShadow = false;
    bool ChangedTrunk = false;

    void ClearChangeFlags();
    // Sets the flag of one part by its change code: 1 background, 2 bridge file (VE2 maps only, whose
    // bridges have a file of their own), 3 data, 4 LOS, 5 minimap, 6 overview, 7 roofs, 8 shadow layer,
    // 9 trunk layer. Returns whether a flag was set.
    bool MarkPartChanged(int code);
    // True when any of the nine flags is set (the meta comments are asked separately).
    bool AnyChangeFlagSet() const;
    // The nine flags together, to be given back after a step that turned out to do nothing.
    struct ChangeFlags {
        bool BGM, MMM, OVM, Roof, Bridg, Data, Los, Shadow, Trunk;
    };
    ChangeFlags Changes() const
    {
        return { ChangedBGM, ChangedMMM, ChangedOVM, ChangedRoof, ChangedBridg, ChangedData, ChangedLos,
            ChangedShadow, ChangedTrunk };
    }
    void SetChanges(const ChangeFlags& flags)
    {
        ChangedBGM = flags.BGM;
        ChangedMMM = flags.MMM;
        ChangedOVM = flags.OVM;
        ChangedRoof = flags.Roof;
        ChangedBridg = flags.Bridg;
        ChangedData = flags.Data;
        ChangedLos = flags.Los;
        ChangedShadow = flags.Shadow;
        ChangedTrunk = flags.Trunk;
    }

    // ---- creation (mapclass.cpp) ----
    // How MapInit leaves the tile layer: every tile blank (the settings' default terrain and
    // elevation), or, for a reader that gives the tiles their values as it goes, room for every tile
    // and no tile made yet: the reader takes each tile it has from TileToFill and ends with
    // FinishTiles, before anything else reads the map.
    enum class NewTiles { Blank, FilledByReader };
    // Resets the map and makes its four layers for a map of width x height tiles, every tile
    // filled with the settings' defaults. Refuses a size below 1 x 1, above the tile limit while it
    // is on, or one whose memory cannot be had; the map is then 0 x 0 with its earlier layers.
    // The undo copy is allocated but only filled at the first UndoSynchronize; until then it reads
    // as the blank map.
    [[nodiscard]] MapInitResult MapInit(
        int mapType, int width, int height, const MapInitSettings& settings, NewTiles tiles = NewTiles::Blank);
    // While a reader fills the tiles: tile `tile` (0 to MapTileCount() - 1), blank when the reader had
    // not taken it before; the blank tiles before it are made on the way.
    ElevationTileClass& TileToFill(int tile);
    // The same with `blank` (BlankTile's values) at hand: the tile that comes next in order, as a
    // reader's tiles nearly all come, is made as its copy straight in fresh memory, for the reader to
    // write its values over in place.
    ElevationTileClass& FillTile(int tile, const ElevationTileClass& blank)
    {
        std::vector<ElevationTileClass>& tiles = MapData.Data;
        if (static_cast<std::size_t>(tile) == tiles.size()) [[likely]]
            return tiles.emplace_back(blank);
        return TileToFill(tile);
    }
    // A tile as MapInit makes it: the settings' default terrain and elevation, and number `tile`.
    ElevationTileClass BlankTile(int tile) const;
    // Makes the tiles the reader left out blank; the layer then holds every tile.
    void FinishTiles();
    // Gives one tile Vorazo bridge data, a fresh copy of its tile data. False for an index outside
    // the map.
    bool VorazoBridgeTileInit(int tile);

    // The meta comments mark the application supplied, or none.
    MapMetaCommentsMark* MetaCommentsMark() const { return metaComments_; }
    void SetMetaCommentsMark(MapMetaCommentsMark* mark) { metaComments_ = mark; }

    // ---- geometry (mapclass_geometry.cpp), in pixels unless said otherwise ----
    int MapPixelWidth() const;
    int MapPixelHeight() const;
    int MapMaxTile() const; // highest tile index, -1 for an empty map
    int MapTileCount() const { return MapMaxTile() + 1; }
    int MapDeploymentWidth() const; // mega-tile columns, a partial one included
    int MapDeploymentHeight() const;
    int GetMapWidthOfTile() const;
    int GetMapHeightOfTile() const;
    int GetMapWidthOfMegaTile() const;
    int GetMapHeightOfMegaTile() const;
    // False (and nothing changes) when the map already has this scale; else sets the element size
    // and the background size. The overview, minimap and colour depth are the caller's.
    bool SetScale(int scale);
    int GetScale() const;
    void SetMapColorDepth(int depth) { MapColorDepth = depth; }
    int GetMapColorDepth() const { return MapColorDepth; }
    bool IsVE2() const { return MapType == kMapTypeVE2; }
    // The tile and element of element column ex, row ey of this map.
    MapElementPosition ElementPosition(int ex, int ey) const { return ElementPositionOnMap(ex, ey, MapXTiles); }

    // ---- picture sizes (mapclass_picturesizes.cpp) ----
    void MapBGMSizeCalculation();
    void MapOVMSizeCalculation(const MapPictureLimits& limits);
    void MapMMMSizeCalculation(const MapPictureLimits& limits);

    // ---- file-set paths (mapclass_paths.cpp); empty when no path can be derived ----
    // keepFolder matters to VE2 maps only: true keeps the companions in the data file's folder
    // instead of the "Graphics" folder beside its "Data" folder.
    QString GenerateBGMPath(bool keepFolder) const;
    QString GenerateOVMPath(bool keepFolder) const;
    QString GenerateMMMPath(bool keepFolder) const;
    QString GenerateBridgPath(bool keepFolder) const;
    QString GenerateRoofPath(bool keepFolder) const;
    QString GenerateLosPath() const;
    QString GenerateShadowPath(bool keepFolder) const;
    QString GenerateTrunkPath(bool keepFolder) const;
    QString GenerateMapNameFromDataPath() const;

    // ---- undo copy (mapclass_undo.cpp) ----
    // Copies the tile and bridge layers into the undo copy. False when a part could not be copied
    // (its copy has another size: the user is told, and that copy keeps its earlier content) or the
    // map has no tile data, so a caller offers no undo of a stale copy.
    [[nodiscard]] bool UndoSynchronize();
    void UndoRestore();
    // Has the undo copy's memory in hand before the first snapshot needs it: its room, with its pages
    // taken from the system, but no tiles yet (the first snapshot copies them). The system hands out a
    // fresh block's pages as they are first written; on the largest map that takes tens of milliseconds
    // while memory is short, and at the first press of a stroke it would hold back the drag events after
    // it. The editor calls it when it puts a map in place. Nothing happens when the copy holds tiles
    // already, or when its memory cannot be had (the first snapshot then tries again and reports).
    void PrepareUndoCopy();

    // ---- data checks and bridge queries (mapclass_checks.cpp) ----
    // Warns of negative terrain numbers and elevations; with showAllClear an all-clear is shown too.
    // True when none was found.
    bool ScanForNegativeValues(bool showAllClear) const;
    bool ChangedMetaComments() const;
    int GetBridgeImageCount() const;
    int GetGirderImageCount() const;
    QString GetBridgeStringReport() const;
    // The tile of this map at the position of tile `tile` of a map `width` tiles wide; -1 (or
    // another negative value for a negative tile) when it lies outside this map.
    int CalibrateCutoutTileNumber(int tile, int width) const;

    // ---- later work declares its methods here, one mapclass_<concern>.cpp each ----

    // ---- written marks (mapclass_writtenmarks.cpp) ----
    // Clears the written mark of every element of every tile. The map-wide operations set the marks on
    // what they write; their commands clear them before and after, so no mark outlives one command.
    void ResetNewlyWrittenCheck();

    // ---- map-wide terrain operations (defined beside them, operations/mapwide/mapclass_mapwide.cpp) ----
    // Each makes a new random source, seeded by the system, for its rate; `table` is the terrain element
    // table in use (null: no value has an entry). See operations/mapwide/ for what each does.
    void MapFillTerrain(std::int32_t value, std::int32_t percent, const TerrainElementListClass* table);
    void MapReplaceTerrain(
        std::int32_t newValue, std::int32_t oldValue, std::int32_t percent, const TerrainElementListClass* table);
    void MapReplaceTerrainByCategory(std::int32_t newValue, const QByteArray& category, std::int32_t percent,
        const TerrainElementListClass* table);
    void MapSurroundTerrain(std::int32_t newValue, std::int32_t sourceValue, std::int32_t percent,
        std::int32_t width, const TerrainElementListClass* table);
    void MapSurroundTerrainByCategory(std::int32_t newValue, const QByteArray& category, std::int32_t percent,
        std::int32_t width, const TerrainElementListClass* table);
    void MapReplaceTerrainByNeighbour(std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent,
        bool diagonal, bool orthogonal, const TerrainElementListClass* table);

    // ---- roofs under a point (mapclass_roofs.cpp) ----
    // The first roof of the first RoofCount roofs whose rectangle holds the map pixel (x, y), else null.
    RoofCoordinatesClass* LocateRoof(std::int64_t x, std::int64_t y) const;

    // ---- map-wide elevation operations (defined beside them, operations/elevation/mapclass_elevation.cpp) ----
    // The elements are chosen by (lowBound, highBound, selectMode): 0 AND, 1 OR, 2 XOR of lowBound <= e and
    // e <= highBound, 10 the elements whose terrain value is lowBound. See operations/elevation/.
    void MapFillElevation(std::int32_t value, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode);
    void MapAddElevation(std::int32_t delta, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode);
    void MapMultiplyElevation(double factor, std::int32_t lowBound, std::int32_t highBound, std::int32_t selectMode);
    void MapRecalcRangeElevation(std::int32_t oldLow, std::int32_t oldHigh, std::int32_t newLow, std::int32_t newHigh);
    std::int32_t GetLowestElevation() const;
    std::int32_t GetHighestElevation() const;
    // Rings of elevation around the chosen elements; sets the written marks of what it writes.
    void MapSurroundElevation(std::int32_t borderValue, std::int32_t lowBound, std::int32_t highBound,
        std::int32_t selectMode, std::int32_t borderSize, std::int32_t borderSlope);

private:
    bool UndoCopyIsBlank() const;
    // Makes the blank undo copy's tiles from the map's in one pass; false, the copy still blank, when
    // its memory cannot be had.
    bool FillBlankUndoCopy();

    MapMetaCommentsMark* metaComments_ = nullptr;
    // What MapInit filled a new map with.
    std::int32_t blankTerrain_ = 0;
    std::int32_t blankElevation_ = 0;
    // Set by MapInit until the first snapshot: the undo copy holds room for every tile but no tile,
    // and stands for the blank map.
    bool undoCopyBlank_ = false;
};
