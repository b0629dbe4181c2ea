#pragma once

// A progress that records what the calculation shows and cancels when told, and small generated maps.

#include "operations/los/losways.h"

#include <random>
#include <vector>

class FakeLosProgress : public LosProgress {
public:
    std::vector<QString> phases; // every Start text, in order
    std::vector<int> phaseSteps;
    std::vector<QString> texts; // every SetText
    std::vector<int> steps; // every Go
    int cancelAtStep = -1; // Cancelled answers true once Go has reached this step
    bool cancelNow = false; // Cancelled answers true from the first question on
    int questions = 0;
    int closes = 0;
    std::int64_t ticks = 0;
    std::int64_t ticksPerQuestion = 0;

    void Start(int count, const QString& text) override
    {
        phases.push_back(text);
        phaseSteps.push_back(count);
    }
    void Go(int step) override { steps.push_back(step); }
    void SetText(const QString& text) override { texts.push_back(text); }
    bool Cancelled() override
    {
        ++questions;
        ticks += ticksPerQuestion;
        return cancelNow || (cancelAtStep >= 0 && !steps.empty() && steps.back() >= cancelAtStep);
    }
    std::int64_t Ticks() override { return ticks; }
    void Close() override { ++closes; }
};

// A map of its own tiles, with the request that reads it.
struct LosTestMap {
    std::vector<ElevationTileClass> tiles;
    LosRunRequest request;

    LosTestMap(int xTiles, int yTiles, bool ve2 = false)
        : tiles(std::size_t(xTiles) * std::size_t(yTiles))
    {
        request.map.xTiles = xTiles;
        request.map.yTiles = yTiles;
        request.map.ve2 = ve2;
        request.map.tiles = tiles;
        request.map.kinds = { { 0, 0 } };
    }
    LosTestMap(const LosTestMap&) = delete;
    LosTestMap& operator=(const LosTestMap&) = delete;

    ElevationTileClass& Tile(int x, int y) { return tiles[std::size_t(x + y * request.map.xTiles)]; }
    // Element (ex, ey) of the whole map.
    std::int32_t& Elevation(int ex, int ey) { return Tile(ex / 4, ey / 4).Elevations[std::size_t(ex % 4 + 4 * (ey % 4))]; }
    std::int32_t& Terrain(int ex, int ey)
    {
        return Tile(ex / 4, ey / 4).TerrainElements[std::size_t(ex % 4 + 4 * (ey % 4))];
    }
    void FillElevation(std::int32_t value)
    {
        for (ElevationTileClass& tile : tiles)
            tile.Elevations.fill(value);
    }
};

// Rolling ground with houses, trees and stray values: negative and unknown terrain numbers, negative
// elevations, now and then an absurd value; thresholds and limits drawn too.
inline void Generate(LosTestMap& map, unsigned seed, bool absurd = false)
{
    std::mt19937 random(seed);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    LosMapInput& input = map.request.map;
    input.kinds.clear();
    const int kinds = pick(3, 9);
    for (int k = 0; k < kinds; ++k)
        input.kinds.push_back({ k > 0 && pick(0, 3) == 0 ? pick(-1, 3) : 0, k > 0 ? pick(-2, 7) : 0 });
    const int ex = 4 * input.xTiles, ey = 4 * input.yTiles;
    const int hill = pick(0, ex), hillY = pick(0, ey), height = pick(4, 30);
    for (int y = 0; y < ey; ++y) {
        for (int x = 0; x < ex; ++x) {
            const int d2 = (x - hill) * (x - hill) + (y - hillY) * (y - hillY);
            map.Elevation(x, y) = height * 400 / (400 + d2) + (pick(0, 5) == 0 ? pick(-1, 1) : 0)
                - (pick(0, 300) == 0 ? 25 : 0);
            const int terrain = pick(0, 30) < 29 ? 0 : pick(-2, kinds + 2);
            map.Terrain(x, y) = terrain;
        }
    }
    if (absurd) {
        map.Elevation(pick(0, ex - 1), pick(0, ey - 1)) = INT32_MAX;
        map.Elevation(pick(0, ex - 1), pick(0, ey - 1)) = INT32_MIN;
        map.Terrain(pick(0, ex - 1), pick(0, ey - 1)) = INT32_MIN;
        input.kinds[0] = { INT32_MAX, INT32_MIN };
        map.Terrain(pick(0, ex - 1), pick(0, ey - 1)) = 0;
    }
    for (int& threshold : map.request.blockingOriginal)
        threshold = pick(-1, 7);
    for (int& threshold : map.request.blockingTolp)
        threshold = pick(-35, 9);
    for (int& limit : map.request.limits)
        limit = pick(0, 3) == 0 ? -1 : pick(0, 5);
}
