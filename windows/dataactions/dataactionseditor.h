#pragma once

#include <QByteArray>

#include <cstdint>

class TerrainElementListClass;

// What the data actions and graphic actions windows reach of the editor: the open map's figures and the
// editor's map-wide operations, each of which asks its own question, takes its undo step, changes the map and
// marks it. The application installs it over the editor window; tests fake it. Without an editor window or an
// open map, HasMap() is false and the figures are 0.
class DataActionsEditor {
public:
    virtual ~DataActionsEditor() = default;

    virtual bool HasMap() const = 0;
    virtual std::int32_t LowestElevation() const = 0;
    virtual std::int32_t HighestElevation() const = 0;
    virtual std::int32_t MapXTiles() const = 0;
    virtual std::int32_t MapYTiles() const = 0;
    // The map's size in pixels (tile size by scale times tiles), whatever the background's size.
    virtual std::int32_t MapPixelWidth() const = 0;
    virtual std::int32_t MapPixelHeight() const = 0;
    // The elements to add on the right (bottom) so that the new width (height) is whole deployment tiles.
    virtual std::int64_t ExpandSizeRespectGridWidth(std::int64_t left, std::int64_t right) const = 0;
    virtual std::int64_t ExpandSizeRespectGridHeight(std::int64_t top, std::int64_t bottom) const = 0;
    // The application's terrain element table; may be null.
    virtual const TerrainElementListClass* TerrainTable() const = 0;

    // ---- elevations
    virtual void EraseElevation(std::int32_t value, std::int32_t lower, std::int32_t upper, std::int32_t mode) = 0;
    virtual void EraseAddElevation(std::int32_t delta, std::int32_t lower, std::int32_t upper, std::int32_t mode) = 0;
    virtual void EraseMultiplyElevation(double factor, std::int32_t lower, std::int32_t upper, std::int32_t mode) = 0;
    virtual void EraseBorderElevation(std::int32_t value, std::int32_t lower, std::int32_t upper, std::int32_t mode,
        std::int32_t size, std::int32_t slope)
        = 0;
    virtual void EraseRecalcElevationRange(std::int32_t referenceLow, std::int32_t referenceHigh,
        std::int32_t newLow, std::int32_t newHigh)
        = 0;
    // The tile found from `startTile` on, or -1 (the editor beeps).
    virtual std::int32_t SearchElevation(std::int32_t value, std::int32_t startTile) = 0;

    // ---- terrain
    virtual void EraseTerrain(std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, std::int32_t rate) = 0;
    virtual void NeighbouringTerrain(
        std::int32_t newValue, std::int32_t neighbour, std::int32_t rate, bool diagonal, bool orthogonal)
        = 0;
    virtual void BorderingTerrain(
        std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, std::int32_t rate, std::int32_t width)
        = 0;
    virtual std::int32_t SearchTerrain(std::int32_t value, std::int32_t startTile) = 0;
    // The terrain table window's protection of every element: on, off, or each flipped.
    virtual void OverwriteProtectAll(bool on, bool invert) = 0;
    virtual void AutoCodeTerrain(std::int32_t red, std::int32_t green, std::int32_t blue, bool obeyProtection,
        std::int32_t scanQuality, bool negate, bool hueMode)
        = 0;

    // ---- size and graphics
    virtual void ExpandShrinkMap(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
        bool data, bool bgm, bool shadows, bool trunks, bool roofs, bool bridges, bool ovm, bool mmm, bool clipRoofs)
        = 0;
    virtual void ScalingGraphics(std::int32_t oldWidth, std::int32_t oldHeight, std::int32_t newWidth,
        std::int32_t newHeight, int depth, int mask)
        = 0;
    virtual void RoofCheckLogicalIntegrityAction() = 0;

    // ---- the rest of the program
    // The Edit menu's plain captions ("Cut", "Copy", "Paste", "Clear", "Define as Roof").
    virtual void SetPlainEditCaptions() = 0;
    virtual void Beep() = 0;
};

// The editor of a window built without one: no map, and nothing happens.
DataActionsEditor& NoDataActionsEditor();
