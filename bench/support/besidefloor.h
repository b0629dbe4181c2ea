// A user's action on the largest map timed beside its floor (the least any way of doing it could take):
// the two run in turns, the one and the other first, so that on a machine shared with other work both meet
// the same moments. The time shown is the action's; the counter "floor_ms" is the floor's, on average.
// Register such a benchmark with ->UseManualTime().

#pragma once

#include <benchmark/benchmark.h>

#include "formats/savefile.h"
#include "platform/largepages.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

// The seconds `work` takes.
template <typename Work> double Seconds(Work&& work)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `action` and `floor` each do one round and return the seconds of its timed part (see Seconds), so that
// what a round does around it (a fresh copy of the map, a check of the result) is not counted.
template <typename Action, typename Floor> void BesideFloor(benchmark::State& state, Action&& action, Floor&& floor)
{
    double floorSeconds = 0;
    bool actionFirst = false;
    for (auto _ : state) {
        actionFirst = !actionFirst;
        double actionSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == actionFirst)
                actionSeconds = action();
            else
                floorSeconds += floor();
        }
        state.SetIterationTime(actionSeconds);
    }
    state.counters["floor_ms"] = benchmark::Counter(floorSeconds * 1000, benchmark::Counter::kAvgIterations);
}

// Touches and frees `bytes` of memory (as much as the action holds), right before a timed part. On a
// virtual machine that hands freed memory back to its host (as the one this was measured on does), memory
// freed a second ago costs many times more to touch than memory freed just now, and which of the two a
// step gets would decide its time. The action and its floor each get memory freed just now, as a
// desktop's is.
inline void WarmMemory(std::size_t bytes)
{
    LargeBlock block = NewLargeBlock(bytes);
    if (!block)
        return;
    std::memset(block.get(), 1, bytes);
    benchmark::DoNotOptimize(block.get());
}

// The rounds in which the virtual machine hands freed memory back to its host, as counted by the system:
// the interrupts of its balloon's reporting queue, or -1 where the system has none.
inline long long HandBackCount()
{
    std::ifstream interrupts("/proc/interrupts");
    std::string line;
    while (std::getline(interrupts, line)) {
        if (line.find("reporting_vq") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string field;
        fields >> field; // the interrupt's number
        long long count = 0;
        long long perProcessor = 0;
        while (fields >> perProcessor)
            count += perProcessor;
        return count;
    }
    return -1;
}

// WarmMemory for steps that take gigabytes of new memory. The virtual machine this was measured on hands
// the memory freed in it back to its host in rounds, one every two seconds while anything on it frees
// memory; a round lasts some tens of milliseconds. A round that comes while a timed step is under way
// takes back the new memory that the step has not yet touched, and the step takes two or three times as
// long: which steps a round met, not what they do, would decide which of two is faster. Here the memory
// is held until a round has ended, and freed only then: the step timed right after has the two seconds
// before the next round. Where the system counts no such rounds, this is WarmMemory.
inline void WarmMemoryBetweenHandBacks(std::size_t bytes)
{
    using Clock = std::chrono::steady_clock;
    LargeBlock block = NewLargeBlock(bytes);
    if (!block)
        return;
    std::memset(block.get(), 1, bytes);
    benchmark::DoNotOptimize(block.get());
    long long count = HandBackCount();
    if (count < 0)
        return;
    // A round may be under way, due, or not due at all: none is, until memory is freed while none is, and
    // then it comes two seconds on. A few large pages freed here make sure that one comes, soon enough to
    // be waited for; it is over once its count has stood still for a while. A round that found nothing to
    // hand back counts nothing: the wait ends after three seconds, the round past.
    constexpr std::size_t kNudge = std::size_t(8) << 20;
    if (LargeBlock nudge = NewLargeBlock(kNudge)) {
        std::memset(nudge.get(), 1, kNudge);
        benchmark::DoNotOptimize(nudge.get());
    }
    constexpr auto kStill = std::chrono::milliseconds(100);
    constexpr auto kLongest = std::chrono::milliseconds(3000);
    const auto waiting = Clock::now();
    bool seen = false;
    auto changed = waiting;
    while (Clock::now() - waiting < kLongest) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const long long now = HandBackCount();
        if (now != count) {
            count = now;
            seen = true;
            changed = Clock::now();
        }
        else if (seen && Clock::now() - changed >= kStill) {
            return;
        }
    }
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

// The bytes a floor writes, in memory as the program's large pictures and tables are (see NewLargeBlock):
// the system copies out of it faster than out of a plain array.
struct FloorBytes {
    LargeBlock block;
    qsizetype size = 0;

    explicit FloorBytes(const QByteArray& bytes)
        : block(NewLargeBlock(std::max<std::size_t>(1, std::size_t(bytes.size()))))
        , size(bytes.size())
    {
        std::memcpy(block.get(), bytes.constData(), std::size_t(size));
    }
    const char* data() const { return reinterpret_cast<const char*>(block.get()); }
};

// The floor of saving a file: its bytes written through the program's atomic save, in pieces of 256 KB.
// Pieces of that size are the fastest way to hand bytes to the system here: one write of them all, or
// pieces of a megabyte, take twice as long, pieces of 16 KB half as long again.
inline bool WriteBytesAtomically(const QString& path, const char* bytes, qsizetype count)
{
    constexpr qsizetype kPiece = qsizetype(1) << 18;
    return WriteFileAtomically(path, {}, [&](QIODevice& device) {
        for (qsizetype at = 0; at < count; at += kPiece) {
            const qsizetype size = std::min(kPiece, count - at);
            if (device.write(bytes + at, size) != size)
                return false;
        }
        return true;
    }).ok;
}

inline bool WriteBytesAtomically(const QString& path, const FloorBytes& bytes)
{
    return WriteBytesAtomically(path, bytes.data(), bytes.size);
}

inline bool WriteBytesAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteBytesAtomically(path, bytes.constData(), bytes.size());
}

// The floor of reading a file: its bytes read whole at once into memory of their own, fresh, starting on
// a page as the file's bytes in the system's cache do, and advised for large pages as the readers' memory
// is. Null when the file cannot be read.
inline LargeBlock ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const auto size = static_cast<std::size_t>(file.size());
    LargeBlock bytes = NewLargeBlock(size);
    if (!bytes || file.read(reinterpret_cast<char*>(bytes.get()), qint64(size)) != qint64(size))
        return nullptr;
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

// The floor of reading a file into pictures of more bytes than its own (32-bit pictures of 16-bit or
// 24-bit pixels): the file's bytes read once, through one buffer of a megabyte as the readers take a
// file, and the pictures' bytes written once into fresh memory starting on a page. False when the file
// cannot be read.
inline bool ReadFileIntoPictureBytes(const QString& path, std::size_t pictureBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (qint64 left = file.size(); left > 0;) {
        const qint64 got = file.read(piece.data(), std::min(kPiece, left));
        if (got <= 0)
            return false;
        left -= got;
    }
    benchmark::DoNotOptimize(piece.data());
    LargeBlock pictures = NewLargeBlock(pictureBytes);
    if (!pictures)
        return false;
    std::memset(pictures.get(), 0xFF, pictureBytes);
    benchmark::DoNotOptimize(pictures.get());
    return true;
}
