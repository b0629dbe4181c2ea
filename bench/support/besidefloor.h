// A user's action on the largest map timed beside its floor (the least work any way of doing it must do):
// each warmed once untimed, then the two in rounds, the one and then the other first, so that on a machine
// shared with other work both meet the same moments. The counters "action_ms" and "floor_ms" are the
// medians of their rounds, "ratio" the median of each round's action against its floor. Register such a benchmark with Case, under the name a map maker reads.

#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/freshmemory.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

// The seconds `work` takes.
template <typename Work> double Seconds(Work&& work)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The rounds of action and floor each case takes: Q7V_BENCH_ROUNDS (scripts/bench sets it), else 5.
inline int BenchRounds()
{
    const char* asked = std::getenv("Q7V_BENCH_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 5;
    return std::max(2, rounds);
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// `action` and `floor` each do one round and return the seconds of its timed part (see Seconds), so that
// what a round does around it (a fresh copy of the map, a check of the result) is not counted. The first
// round of each, untimed, meets the first touch of the process's memory and caches. `rounds` is BenchRounds()
// unless the case asks for more.
template <typename Action, typename Floor>
void BesideFloor(benchmark::State& state, Action&& action, Floor&& floor, int rounds = BenchRounds())
{
    (void)action();
    (void)floor();
    std::vector<double> actions, floors, ratios;
    bool worked = true;
    for (auto _ : state) {
        std::vector<double> these;
        for (int round = 0; round < rounds; ++round) {
            double actionSeconds = 0, floorSeconds = 0;
            if (round % 2 == 0) {
                actionSeconds = action();
                floorSeconds = floor();
            }
            else {
                floorSeconds = floor();
                actionSeconds = action();
            }
            // A timed part that took no time did no work; a negative one failed (see SecondsToReadWholeFile).
            if (actionSeconds <= 0 || floorSeconds <= 0) {
                state.SkipWithError(actionSeconds <= 0 ? "a timed run of the action did no work"
                                                       : "a timed run of the floor did no work");
                worked = false;
                break;
            }
            these.push_back(actionSeconds);
            floors.push_back(floorSeconds);
            ratios.push_back(actionSeconds / floorSeconds);
        }
        if (!worked)
            break;
        state.SetIterationTime(Median(these));
        actions.insert(actions.end(), these.begin(), these.end());
    }
    if (!worked)
        return;
    state.counters["action_ms"] = Median(actions) * 1000;
    state.counters["floor_ms"] = Median(floors) * 1000;
    // Of each round's action against its floor, which met the same moments of the machine.
    state.counters["ratio"] = Median(ratios);
}

// Marks the case as one whose action is its own floor: an action that is no more than the least work of it
// (one copy of the bytes, one scan of every value) meets its floor both ways on a busy machine, and its row
// says so ("action is its own floor" in scripts/bench's table). Its floor stays an honest plain form of the
// same work.
inline void MarkOwnFloor(benchmark::State& state)
{
    state.counters["own_floor"] = 1;
}

// Registers `function(state, arguments...)` as the case `name`, the user's action as a map maker would
// name it, timed by hand (see BesideFloor).
template <typename Function, typename... Arguments>
benchmark::internal::Benchmark* Case(const char* name, Function&& function, Arguments&&... arguments)
{
    return benchmark::RegisterBenchmark(name, std::forward<Function>(function), std::forward<Arguments>(arguments)...)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
}

// Touches and frees `bytes` of memory (as much as the action takes), right before a timed part, so that
// the action and its floor each start with as much memory just given back to the system.
inline void WarmMemory(std::size_t bytes)
{
    FreshBlock block = FreshPageAlignedBlock(bytes);
    if (!block)
        return;
    std::memset(block.get(), 1, bytes);
    benchmark::DoNotOptimize(block.get());
}

// Puts every file written so far on disk, so that a timed write that follows does not meet the system
// pushing earlier writes out (the fixture's, say) half-way through.
inline void SettleWrites()
{
    ::sync();
}

// Removes, untimed, the file that a timed save of a large file (hundreds of megabytes) is about to write,
// and with it those of its pages not yet on disk. Each round then writes a new file, as each floor does:
// kept, the files written would pile up gigabytes of such pages, and the system would stall whichever
// write came when it began to push them out.
inline void RemoveFileToWrite(const QString& path)
{
    QFile::remove(path);
}

// The bytes a floor writes, in memory of their own (see FreshPageAlignedBlock).
struct FloorBytes {
    FreshBlock block;
    qsizetype size = 0;

    explicit FloorBytes(const QByteArray& bytes)
        : block(FreshPageAlignedBlock(std::size_t(bytes.size())))
        , size(bytes.size())
    {
        std::memcpy(block.get(), bytes.constData(), std::size_t(size));
    }
    const char* data() const { return reinterpret_cast<const char*>(block.get()); }
};

// The piece a floor hands to the system at a time.
inline constexpr qsizetype kFloorPiece = qsizetype(1) << 18;

// The floor of saving a file of the given bytes: each written once through a QSaveFile.
inline bool WriteBytesAtomically(const QString& path, const char* bytes, qsizetype count)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qsizetype at = 0; at < count; at += kFloorPiece) {
        const qsizetype size = std::min(kFloorPiece, count - at);
        if (file.write(bytes + at, size) != size)
            return false;
    }
    return file.commit();
}

inline bool WriteBytesAtomically(const QString& path, const FloorBytes& bytes)
{
    return WriteBytesAtomically(path, bytes.data(), bytes.size);
}

inline bool WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteBytesAtomically(path, bytes.constData(), bytes.size());
}

// Whether the file at `path` holds exactly the given bytes, read back a piece at a time: the check, not timed,
// of a round that saved them.
inline bool FileHoldsBytes(const QString& path, const char* bytes, qsizetype count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != count)
        return false;
    QByteArray piece;
    for (qsizetype at = 0; at < count; at += kFloorPiece) {
        const qsizetype size = std::min(kFloorPiece, count - at);
        piece = file.read(size);
        if (piece.size() != size || std::memcmp(piece.constData(), bytes + at, std::size_t(size)) != 0)
            return false;
    }
    return true;
}

inline bool FileHoldsBytes(const QString& path, const FloorBytes& bytes)
{
    return FileHoldsBytes(path, bytes.data(), bytes.size);
}

inline bool FileHoldsBytes(const QString& path, const QByteArray& bytes)
{
    return FileHoldsBytes(path, bytes.constData(), bytes.size());
}

// The floor of reading a file: its bytes read whole at once into memory of their own from the C library
// (see FreshPageAlignedBlock), starting on a page as the file's bytes in the system's cache do. Null when
// the file cannot be read. The caller gives the bytes back after its timed part, as an action keeps what it
// read.
inline FreshBlock ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const auto size = static_cast<std::size_t>(file.size());
    FreshBlock bytes = FreshPageAlignedBlock(size);
    if (!bytes || file.read(reinterpret_cast<char*>(bytes.get()), qint64(size)) != qint64(size))
        return nullptr;
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

// The same into a block mapped fresh for it (see MappedBlock), as a reader that maps its memory reads.
inline MappedBlock ReadWholeFileMapped(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto size = static_cast<std::size_t>(file.size());
    MappedBlock bytes(size);
    if (!bytes || file.read(reinterpret_cast<char*>(bytes.get()), qint64(size)) != qint64(size))
        return {};
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

// The memory a reader reads a file whole into: from the C library (a QByteArray, a QImage), or a block it
// maps fresh from the system (see MappedBlock).
enum class ReadInto { LibraryMemory, MappedMemory };

// The seconds of reading the file whole (see ReadWholeFile), into memory taken as the reader takes its own,
// its bytes given back untimed; negative when it cannot be read.
inline double SecondsToReadWholeFile(const QString& path, ReadInto into = ReadInto::LibraryMemory)
{
    if (into == ReadInto::LibraryMemory) {
        FreshBlock held;
        const double seconds = Seconds([&] { held = ReadWholeFile(path); });
        return held ? seconds : -1;
    }
    MappedBlock held;
    const double seconds = Seconds([&] { held = ReadWholeFileMapped(path); });
    return held ? seconds : -1;
}
