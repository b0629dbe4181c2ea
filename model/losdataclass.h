#pragma once

#include "platform/largepages.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// The four LOS layers, always in this order in every loop, array and file.
enum LosView : int {
    SoldierViewingSoldier = 0,
    SoldierViewingVehicle = 1,
    VehicleViewingSoldier = 2,
    VehicleViewingVehicle = 3,
};

// One (viewer, target) pair: a copy of its four flags, for callers that want them together.
struct LOSVisionClass {
    bool SoldierViewingSoldier = false;
    bool SoldierViewingVehicle = false;
    bool VehicleViewingSoldier = false;
    bool VehicleViewingVehicle = false;

    bool operator==(const LOSVisionClass&) const = default;
};

// The per-tile values of the calculations: the base values of the deployment-tile and elevation-tile
// ways and the centre values of the original way. The tile's row of views is not here: it lives in
// the table's bit planes, so that no object exists per pair.
struct LOSTileClass {
    int BaseElevation = 0;
    int LOSTileNumber = 0;
    int BaseBuildings = 0;
    int BaseHeight = 0;
    int OriginalBaseElevation = 0;
    int OriginalBaseBuildings = 0;
};

// The values of one map tile that the elevation-tile way judges its lines by: its mean ground
// elevation, 10 × its highest terrain level and half its mean terrain height.
struct LOSElevationTileClass {
    int BaseBuildings = 0;
    int BaseHeight = 0;
    int BaseElevation = 0;
};

// The LOS table of a map: for every ordered pair of mega-tiles (viewer, target), one visibility flag
// per layer. A mega-tile is 3 × 3 map tiles; a map side that is not a multiple of 3 leaves its last
// one or two tile columns (rows) outside every mega-tile.
//
// The flags are one bit each, laid out exactly as the LOS file holds them: for viewer i and layer v a
// row of RowBytes() bytes at ((4·i + v) · RowBytes()), target t in bit (t mod 8) of byte (t div 8).
// A map at the 240,000-tile limit (26,666 mega-tiles) needs about 355 MB. The bits of a row past its
// last target are always 0, so a row can go to the file as it is.
class LosDataClass {
public:
    static constexpr int ViewCount = 4;
    // The game's tables stop here; the file writer refuses larger maps too.
    static constexpr int MaxMegaTiles = 65536;

    enum class BuildResult { Built, TooManyMegaTiles, OutOfMemory };

    // An empty table: no mega-tiles.
    LosDataClass() = default;
    // A table moved from is left empty.
    LosDataClass(LosDataClass&& other) noexcept { Swap(other); }
    LosDataClass& operator=(LosDataClass&& other) noexcept
    {
        LosDataClass taken(std::move(other));
        Swap(taken);
        return *this;
    }
    // Copies would silently double hundreds of megabytes.
    LosDataClass(const LosDataClass&) = delete;
    LosDataClass& operator=(const LosDataClass&) = delete;

    // Mega-tiles along a side of `tiles` map tiles (0 for fewer than 3 or a negative size).
    static int MegaTilesAlong(int tiles) { return tiles >= 3 ? tiles / 3 : 0; }
    // Bytes of one bit row for `count` targets.
    static std::int64_t RowBytesFor(std::int64_t count) { return count > 0 ? (count + 7) / 8 : 0; }

    // Shapes the table for a map of the given size in tiles, every flag false and every tile record
    // numbered. On failure the table keeps what it held before.
    BuildResult Build(int mapXTiles, int mapYTiles);

    int MegaTilesX() const { return megaTilesX_; }
    int MegaTilesY() const { return megaTilesY_; }
    int MegaTilesCount() const { return megaTilesX_ * megaTilesY_; }
    std::int64_t RowBytes() const { return RowBytesFor(MegaTilesCount()); }
    // 4 · MegaTilesCount() · RowBytes(): the bit part of the LOS file.
    std::int64_t ByteCount() const { return ViewCount * MegaTilesCount() * RowBytes(); }

    int MegaTileColumn(int megaTile) const { return megaTilesX_ > 0 ? megaTile % megaTilesX_ : 0; }
    int MegaTileRow(int megaTile) const { return megaTilesX_ > 0 ? megaTile / megaTilesX_ : 0; }

    // A pair outside the table reads as not visible, and setting it does nothing, so that a caller
    // holding a table of another map size never reaches past it.
    bool Flag(int viewer, int target, int view) const
    {
        if (!Contains(viewer) || !Contains(target) || view < 0 || view >= ViewCount)
            return false;
        return (RowAt(viewer, view)[target >> 3] >> (target & 7)) & 1;
    }
    void SetFlag(int viewer, int target, int view, bool visible)
    {
        if (!Contains(viewer) || !Contains(target) || view < 0 || view >= ViewCount)
            return;
        std::uint8_t& byte = RowAt(viewer, view)[target >> 3];
        const auto mask = static_cast<std::uint8_t>(1u << (target & 7));
        byte = visible ? (byte | mask) : (byte & ~mask);
    }

    LOSVisionClass Vision(int viewer, int target) const;
    void SetVision(int viewer, int target, const LOSVisionClass& vision);

    // Sets the four flags of targets 0 to count − 1 of `viewer` false; targets from count on and
    // counts of 0 or less change nothing.
    void InitViews(int viewer, int count);

    // Whole layers, for every pair of the table (a tile's view of itself included), a row at a time;
    // the other layers and the tile values stay as they are. A view outside 0 to 3, or a copy of a
    // layer onto itself, changes nothing.
    void InitLayer(int view, bool visible);
    void CopyLayer(int fromView, int toView);

    void InitSoldierViewingSoldier(bool visible) { InitLayer(SoldierViewingSoldier, visible); }
    void InitSoldierViewingVehicle(bool visible) { InitLayer(SoldierViewingVehicle, visible); }
    void InitVehicleViewingSoldier(bool visible) { InitLayer(VehicleViewingSoldier, visible); }
    void InitVehicleViewingVehicle(bool visible) { InitLayer(VehicleViewingVehicle, visible); }
    void CopySVStoSVV() { CopyLayer(SoldierViewingSoldier, SoldierViewingVehicle); }
    void CopySVStoVVS() { CopyLayer(SoldierViewingSoldier, VehicleViewingSoldier); }
    void CopySVStoVVV() { CopyLayer(SoldierViewingSoldier, VehicleViewingVehicle); }
    void CopySVVtoSVS() { CopyLayer(SoldierViewingVehicle, SoldierViewingSoldier); }
    void CopySVVtoVVS() { CopyLayer(SoldierViewingVehicle, VehicleViewingSoldier); }
    void CopySVVtoVVV() { CopyLayer(SoldierViewingVehicle, VehicleViewingVehicle); }
    void CopyVVStoSVS() { CopyLayer(VehicleViewingSoldier, SoldierViewingSoldier); }
    void CopyVVStoSVV() { CopyLayer(VehicleViewingSoldier, SoldierViewingVehicle); }
    void CopyVVStoVVV() { CopyLayer(VehicleViewingSoldier, VehicleViewingVehicle); }
    void CopyVVVtoSVS() { CopyLayer(VehicleViewingVehicle, SoldierViewingSoldier); }
    void CopyVVVtoSVV() { CopyLayer(VehicleViewingVehicle, SoldierViewingVehicle); }
    void CopyVVVtoVVS() { CopyLayer(VehicleViewingVehicle, VehicleViewingSoldier); }

    // Whole rows, for the file and the calculations. Writers must leave the bits past the last
    // target 0. An empty span for a viewer or view outside the table.
    std::span<const std::uint8_t> Row(int viewer, int view) const;
    std::span<std::uint8_t> Row(int viewer, int view);
    // Every row, in file order.
    std::span<const std::uint8_t> Bits() const { return { bits_.get(), static_cast<std::size_t>(ByteCount()) }; }
    std::span<std::uint8_t> Bits() { return { bits_.get(), static_cast<std::size_t>(ByteCount()) }; }

    const LOSTileClass& MegaTile(int megaTile) const { return tiles_[static_cast<std::size_t>(megaTile)]; }
    LOSTileClass& MegaTile(int megaTile) { return tiles_[static_cast<std::size_t>(megaTile)]; }

    bool Contains(int megaTile) const { return megaTile >= 0 && megaTile < MegaTilesCount(); }

    void Swap(LosDataClass& other) noexcept;

private:
    std::uint8_t* RowAt(int viewer, int view) const
    {
        return bits_.get() + (std::int64_t(viewer) * ViewCount + view) * RowBytes();
    }

    int megaTilesX_ = 0;
    int megaTilesY_ = 0;
    LargeBlock bits_;
    std::vector<LOSTileClass> tiles_;
};
