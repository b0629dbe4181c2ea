/*
 * Shapes the table of visibility bits and changes it by pair, by viewer or by whole layer. Build
 * sets the dimensions from which row offsets and bounds checks are computed, so dimensions and bit
 * block must always change together. Pair access goes through the checked Flag and SetFlag, while
 * the bulk methods check their arguments once and then work on whole bytes.
 */
#include "model/losdataclass.h"

#include <algorithm>
#include <cstring>
#include <new>

LosDataClass::BuildResult LosDataClass::Build(int mapXTiles, int mapYTiles)
{
    const int megaTilesX = MegaTilesAlong(mapXTiles);
    const int megaTilesY = MegaTilesAlong(mapYTiles);
    const std::int64_t count = std::int64_t(megaTilesX) * megaTilesY;
    // A map of 768 × 768 tiles has 256 × 256 = 65,536 mega-tiles and just passes; 771 × 768 gives
    // 65,792 and is refused.
    if (count > MaxMegaTiles)
        return BuildResult::TooManyMegaTiles;

    // For 30 × 30 tiles there are 100 mega-tiles with rows of 13 bytes, so 4 · 100 · 13 = 5,200
    // bytes. A side below 3 tiles gives 0 bytes, and the table is built without a block.
    const auto bytes = static_cast<std::size_t>(ViewCount * count * RowBytesFor(count));
    LargeBlock bits;
    if (bytes > 0) {
        // Zeroed pages that cost no time until they are filled, in large pages; the file's bits are
        // read into it, and start on a page as the file's do.
        bits = NewLargeBlock(bytes);
        if (!bits)
            return BuildResult::OutOfMemory;
    }
    std::vector<LOSTileClass> tiles;
    try {
        tiles.resize(static_cast<std::size_t>(count));
    }
    catch (const std::bad_alloc&) {
        return BuildResult::OutOfMemory;
    }
    for (int n = 0; n < count; ++n)
        tiles[static_cast<std::size_t>(n)].LOSTileNumber = n;

    // The members change only once both allocations have succeeded, which is what keeps the old
    // table whole on failure.
    megaTilesX_ = megaTilesX;
    megaTilesY_ = megaTilesY;
    bits_ = std::move(bits);
    tiles_ = std::move(tiles);
    return BuildResult::Built;
}

LOSVisionClass LosDataClass::Vision(int viewer, int target) const
{
    return { Flag(viewer, target, SoldierViewingSoldier), Flag(viewer, target, SoldierViewingVehicle),
        Flag(viewer, target, VehicleViewingSoldier), Flag(viewer, target, VehicleViewingVehicle) };
}

void LosDataClass::SetVision(int viewer, int target, const LOSVisionClass& vision)
{
    SetFlag(viewer, target, SoldierViewingSoldier, vision.SoldierViewingSoldier);
    SetFlag(viewer, target, SoldierViewingVehicle, vision.SoldierViewingVehicle);
    SetFlag(viewer, target, VehicleViewingSoldier, vision.VehicleViewingSoldier);
    SetFlag(viewer, target, VehicleViewingVehicle, vision.VehicleViewingVehicle);
}

void LosDataClass::InitViews(int viewer, int count)
{
    if (!Contains(viewer) || count <= 0)
        return;
    // Without this limit the clearing would run on into the viewer's next layer.
    count = std::min(count, MegaTilesCount());
    const int wholeBytes = count / 8;
    const int restBits = count % 8;
    for (int view = 0; view < ViewCount; ++view) {
        std::uint8_t* row = RowAt(viewer, view);
        std::memset(row, 0, static_cast<std::size_t>(wholeBytes));
        // For a count of 11, one whole byte is cleared and the mask 0xF8 clears targets 8 to 10,
        // keeping those from 11 on.
        if (restBits != 0)
            row[wholeBytes] &= static_cast<std::uint8_t>(0xFFu << restBits);
    }
}

void LosDataClass::InitLayer(int view, bool visible)
{
    if (view < 0 || view >= ViewCount)
        return;
    const int count = MegaTilesCount();
    const auto rowBytes = static_cast<std::size_t>(RowBytes());
    const int restBits = count % 8;
    for (int viewer = 0; viewer < count; ++viewer) {
        std::uint8_t* row = RowAt(viewer, view);
        // With 100 targets the last byte has 4 bits in use and is set to 0x0F below.
        std::memset(row, visible ? 0xFF : 0, rowBytes);
        // the bits past the last target stay 0, as the file holds them
        if (visible && restBits != 0)
            row[rowBytes - 1] = static_cast<std::uint8_t>((1u << restBits) - 1);
    }
}

void LosDataClass::CopyLayer(int fromView, int toView)
{
    // Equal layers must not reach memcpy, which does not allow overlapping ranges.
    if (fromView < 0 || fromView >= ViewCount || toView < 0 || toView >= ViewCount || fromView == toView)
        return;
    const auto rowBytes = static_cast<std::size_t>(RowBytes());
    for (int viewer = 0; viewer < MegaTilesCount(); ++viewer)
        std::memcpy(RowAt(viewer, toView), RowAt(viewer, fromView), rowBytes);
}

std::span<const std::uint8_t> LosDataClass::Row(int viewer, int view) const
{
    if (!Contains(viewer) || view < 0 || view >= ViewCount)
        return {};
    return { RowAt(viewer, view), static_cast<std::size_t>(RowBytes()) };
}

std::span<std::uint8_t> LosDataClass::Row(int viewer, int view)
{
    if (!Contains(viewer) || view < 0 || view >= ViewCount)
        return {};
    return { RowAt(viewer, view), static_cast<std::size_t>(RowBytes()) };
}

void LosDataClass::Swap(LosDataClass& other) noexcept
{
    std::swap(megaTilesX_, other.megaTilesX_);
    std::swap(megaTilesY_, other.megaTilesY_);
    std::swap(bits_, other.bits_);
    std::swap(tiles_, other.tiles_);
}
