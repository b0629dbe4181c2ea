// Generate LOS in each of the four ways of the LOS actions window, on a map made by code: rolling hills,
// villages, woods, hedges, a river, and stray terrain numbers (negative ones and numbers the elements table
// lacks). Each way runs on the largest map it takes, 600 × 400 tiles (26,600 deployment tiles, the
// 240,000-tile limit), or 255 × 255 for the elevation-tile way, which takes at most 7,281 deployment tiles;
// on one core and on all, which shows what the threads give. Beside them the floor: filling a table of the
// same size, which no way can beat; and how soon a run stops once the user cancels.
//
// Reported per case: the time per pair of deployment tiles, the pairs, the peak resident memory while
// the case ran (the process's high-water mark, reset before each case) and how much of it the run took
// beyond what the process held when it began (the made maps, among them the case's own), and the
// processor time of all its threads with the cores that kept busy on average.
//
//     build/bench/bench_los_calculation --benchmark_filter='OriginalWay'
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"

#include "operations/los/losways.h"

#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <time.h>

namespace {

// Terrain numbers of the made maps, as an elements table would hold them: place = number.
enum Kind : int { Grass, Field, Road, Water, Hedge, Wood, House, Barn, Church, Wall, Bush, Orchard, kKinds };

std::vector<LosTerrainKind> Kinds()
{
    std::vector<LosTerrainKind> kinds(kKinds);
    kinds[Hedge] = { 0, 2 };
    kinds[Wood] = { 0, 7 };
    kinds[House] = { 1, 4 };
    kinds[Barn] = { 1, 6 };
    kinds[Church] = { 3, 8 };
    kinds[Wall] = { 0, 3 };
    kinds[Bush] = { 0, 1 };
    kinds[Orchard] = { 0, 4 };
    return kinds;
}

struct MadeMap {
    int xTiles, yTiles;
    std::vector<ElevationTileClass> tiles;

    MadeMap(int x, int y)
        : xTiles(x)
        , yTiles(y)
        , tiles(std::size_t(x) * std::size_t(y))
    {
        std::mt19937 random(unsigned(x * 7919 + y));
        auto chance = [&random](int in) { return std::uniform_int_distribution<int>(0, in - 1)(random) == 0; };
        const int ex = 4 * x, ey = 4 * y;
        // hills: a few broad bumps and long waves, up to about 60 units
        struct Hill {
            double x, y, radius, height;
        };
        std::vector<Hill> hills;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int h = 0; h < 6 + x * y / 20000; ++h)
            hills.push_back({ unit(random) * ex, unit(random) * ey, 40 + unit(random) * 260, 8 + unit(random) * 40 });
        // villages and woods, placed at random
        struct Patch {
            int x, y, radius;
            Kind kind;
        };
        std::vector<Patch> patches;
        for (int p = 0; p < 4 + x * y / 3000; ++p)
            patches.push_back({ int(unit(random) * ex), int(unit(random) * ey), 10 + int(unit(random) * 60),
                chance(3) ? House : Wood });
        for (int py = 0; py < ey; ++py) {
            for (int px = 0; px < ex; ++px) {
                double elevation = 6 * std::sin(px / 150.0) + 4 * std::cos(py / 110.0);
                for (const Hill& hill : hills) {
                    const double d2 = ((px - hill.x) * (px - hill.x) + (py - hill.y) * (py - hill.y))
                        / (hill.radius * hill.radius);
                    elevation += hill.height / (1 + d2);
                }
                int kind = ((px / 37 + py / 23) % 3 == 0) ? Field : Grass;
                const double river = ex * 0.6 + 40 * std::sin(py / 90.0);
                if (std::abs(px - river) < 6) {
                    kind = Water;
                    elevation -= 3;
                }
                if (py % 211 < 3 || px % 307 < 3)
                    kind = Road;
                if (px % 53 == 0 && kind != Water)
                    kind = Hedge;
                for (const Patch& patch : patches) {
                    const int dx = px - patch.x, dy = py - patch.y;
                    if (dx * dx + dy * dy > patch.radius * patch.radius)
                        continue;
                    if (patch.kind == Wood)
                        kind = chance(5) ? Bush : Wood;
                    else
                        kind = (px / 6 + py / 5) % 4 == 0 ? (chance(40) ? Church : chance(3) ? Barn : House)
                            : (px / 6 + py / 5) % 4 == 1                    ? Orchard
                                                                            : Grass;
                }
                if (chance(400))
                    kind = chance(2) ? -1 : kKinds + 3; // numbers the table lacks
                ElevationTileClass& tile = tiles[std::size_t(px / 4 + (py / 4) * x)];
                const int element = px % 4 + 4 * (py % 4);
                tile.TerrainElements[std::size_t(element)] = kind;
                tile.Elevations[std::size_t(element)] = int(std::lround(elevation));
            }
        }
    }
};

const MadeMap& Map(int x, int y)
{
    static std::vector<std::unique_ptr<MadeMap>> made;
    for (const auto& map : made)
        if (map->xTiles == x && map->yTiles == y)
            return *map;
    made.push_back(std::make_unique<MadeMap>(x, y));
    return *made.back();
}

// No window: the run is told nothing and never cancelled.
class QuietProgress : public LosProgress {
public:
    void Start(int, const QString&) override { }
    void Go(int) override { }
    void SetText(const QString&) override { }
    bool Cancelled() override { return false; }
    std::int64_t Ticks() override { return 0; }
    void Close() override { }
};

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A line of /proc/self/status in megabytes ("VmHWM:", the peak since the last reset; "VmRSS:", now).
double StatusMB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return 0;
}

// The processor time of every thread of the process so far.
double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int AllCores()
{
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// The run the arguments ask for: the map's tiles across and down, the threads (0: all cores).
LosRunRequest RequestOf(const benchmark::State& state)
{
    const MadeMap& map = Map(int(state.range(1)), int(state.range(2)));
    LosRunRequest request;
    request.map.xTiles = map.xTiles;
    request.map.yTiles = map.yTiles;
    request.map.tiles = map.tiles;
    request.map.kinds = Kinds();
    request.threads = state.range(3) > 0 ? int(state.range(3)) : AllCores();
    return request;
}

// The floor: every tile of the map read once, and a table of the same size made and filled byte by byte.
double ReadTheMapFillTheTable(const LosRunRequest& request)
{
    const int xTiles = request.map.xTiles, yTiles = request.map.yTiles;
    return Seconds([&] {
        std::int64_t sum = 0;
        for (const ElevationTileClass& tile : request.map.tiles)
            for (int e = 0; e < kElementsPerTile; ++e)
                sum += tile.TerrainElements[std::size_t(e)] + tile.Elevations[std::size_t(e)];
        benchmark::DoNotOptimize(sum);
        LosDataClass table;
        table.Build(xTiles, yTiles);
        std::memset(table.Bits().data(), 0x5A, table.Bits().size());
        benchmark::DoNotOptimize(table.Bits().data());
    });
}

// Arguments: the way, the map's tiles across and down, the threads (0: all cores).
void BM_Los(benchmark::State& state)
{
    const auto way = LosWay(state.range(0));
    const LosRunRequest request = RequestOf(state);
    QuietProgress progress;
    ResetPeakMemory();
    const double before = StatusMB("VmRSS:");
    std::int64_t pairs = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    const auto generate = [&] {
        const double cpuStart = ProcessCpuSeconds();
        LosRunResult result;
        const double run = Seconds([&] { result = RecalculateLos(way, request, progress); });
        seconds += run;
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        if (result.end != LosRunEnd::Complete)
            state.SkipWithError("the run did not complete");
        pairs = std::int64_t(result.table.MegaTilesCount()) * result.table.MegaTilesCount();
        benchmark::DoNotOptimize(result.table.Bits().data());
        return run;
    };
    BesideFloor(state, generate, [&] { return ReadTheMapFillTheTable(request); });
    state.counters["threads"] = request.threads;
    state.counters["pairs_M"] = double(pairs) / 1e6;
    state.counters["ns_per_pair"] = pairs > 0 ? seconds * 1e9 / double(state.iterations()) / double(pairs) : 0;
    state.counters["peak_MB"] = StatusMB("VmHWM:");
    state.counters["run_MB"] = StatusMB("VmHWM:") - before;
    // The processor time of all threads, and how many cores the run kept busy on average: on a machine
    // shared with other work the wall time says little about the speed-up, these say what the run asked.
    state.counters["cpu_s"] = cpuSeconds / double(state.iterations());
    state.counters["busy_cores"] = seconds > 0 ? cpuSeconds / seconds : 0;
    state.SetLabel("2x");
}

// How long a run takes to stop once the user has cancelled, a second after it began: arguments as above.
class CancellingProgress : public QuietProgress {
public:
    bool Cancelled() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - start < std::chrono::seconds(1))
            return false;
        if (!cancelled)
            cancelledAt = now;
        cancelled = true;
        return true;
    }
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point cancelledAt;
    bool cancelled = false;
};

void BM_LosCancel(benchmark::State& state)
{
    const auto way = LosWay(state.range(0));
    const LosRunRequest request = RequestOf(state);
    double stopMs = 0;
    for (auto _ : state) {
        CancellingProgress progress;
        LosRunResult result = RecalculateLos(way, request, progress);
        if (result.end != LosRunEnd::Cancelled) {
            state.SkipWithError("the run was not cancelled");
            return;
        }
        const auto stop = std::chrono::steady_clock::now() - progress.cancelledAt;
        stopMs = std::chrono::duration<double, std::milli>(stop).count();
        state.SetIterationTime(std::chrono::duration<double>(stop).count());
    }
    state.counters["threads"] = request.threads;
    state.counters["stop_ms"] = stopMs;
    // The time shown is the stop's: the user waits that long after Cancel.
    state.SetLabel("100 ms");
}

bool QuickForm()
{
    const char* quick = std::getenv("Q7V_BENCH_QUICK");
    return quick && std::strcmp(quick, "1") == 0;
}

// The quick form (scripts/bench) generates by deployment tiles on all cores only: the other ways, and any
// way on one core, take minutes. Arguments: the way, the map's tiles across and down, the threads (0: all
// cores).
[[maybe_unused]] const bool kRegistered = [] {
    const struct {
        const char* name;
        LosWay way;
    } ways[] = { { "generate LOS without checking terrain", LosWay::DistanceOnly },
        { "generate LOS the original way", LosWay::Original },
        { "generate LOS by elevation tiles", LosWay::ElevationTile },
        { "generate LOS by deployment tiles", LosWay::MegaTile } };
    for (const auto& [name, way] : ways) {
        if (way != LosWay::MegaTile && QuickForm())
            continue;
        const bool elevationTile = way == LosWay::ElevationTile;
        const auto [x, y] = elevationTile ? std::pair { 255, 255 } : std::pair { kLargestMapWidth, kLargestMapHeight };
        const std::string size = elevationTile ? ", 255 x 255 tiles" : "";
        for (const int threads : { 1, 0 })
            if (threads == 0 || !QuickForm())
                Case((name + size + (threads == 1 ? ", one core" : ", all cores")).c_str(), BM_Los)
                    ->Args({ int(way), x, y, threads })
                    ->Iterations(1);
    }
    const auto cancel = [](const char* name, LosWay way, int threads) {
        Case(name, BM_LosCancel)->Args({ int(way), kLargestMapWidth, kLargestMapHeight, threads })->Iterations(1);
    };
    cancel("cancel generating LOS the original way, one core", LosWay::Original, 1);
    cancel("cancel generating LOS the original way, all cores", LosWay::Original, 0);
    cancel("cancel generating LOS by deployment tiles, all cores", LosWay::MegaTile, 0);
    return true;
}();

} // namespace
