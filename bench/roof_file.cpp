// A roof file of 1,000 roofs of 120 x 80 pixels with both pictures each, in the E0 02 F0 01 layout
// (16-bit pixels, 38 MB) and the RFMS layout (24-bit pixels, 58 MB): read into a roof list of the
// program's 32-bit pictures, from the open file as the editor reads it and from the file's bytes read
// whole, and beside each a plain read of the same bytes, the floor. Most of any of these is the first
// touch of fresh memory; the pictures lie in large pages, the plain read's buffer does not.
// Then the same 1,000 roofs, with their 32-bit pictures, written in each of the three layouts (ROOF 38 MB,
// E0 02 F0 01 38 MB, RFMS 58 MB) beside two floors: a plain write of the file's bytes, and the same bytes
// through the program's atomic save, which every file takes (a temporary file made to reach the disk,
// then renamed over the old one); the plain write made to reach the disk shows what the disk adds.
// Each reports the most memory it took at once above what the process held before.
#include <benchmark/benchmark.h>

#include "formats/rooffile.h"
#include "formats/rooffilewriter.h"
#include "formats/savefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#if defined(__unix__)
#include <unistd.h>
#endif

#include <fstream>
#include <memory>
#include <string>

namespace {

// The resident memory of this process, in kB, as the system counts it: now, or at its highest since
// the last StartPeak. 0 where the system does not tell.
qint64 ResidentKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::string(field).size()));
    }
    return 0;
}

qint64 StartPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the highest resident memory to the present
    return ResidentKb("VmRSS:");
}

// The most memory the runs took at once above what the process held before them.
void ReportPeak(benchmark::State& state, qint64 residentBefore)
{
    state.counters["peak_MB"] = double(ResidentKb("VmHWM:") - residentBefore) / 1024.0;
}

constexpr int kRoofs = 1000;
constexpr int kWidth = 120;
constexpr int kHeight = 80;

void Long(QByteArray& bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

struct RoofFile {
    QTemporaryDir dir;
    QString path;
    bool colour;

    explicit RoofFile(bool colour24)
        : path(dir.filePath(QStringLiteral("bench.rfm")))
        , colour(colour24)
    {
        const int bytesPerPixel = colour ? 3 : 2;
        const qint64 block = qint64(kWidth) * kHeight * bytesPerPixel;
        QByteArray bytes = colour ? QByteArray("RFMS") : QByteArray("\xE0\x02\xF0\x01", 4);
        Long(bytes, kRoofs);
        Long(bytes, 0);
        Long(bytes, 0);
        const qint64 pixels = 16 + 132 * kRoofs;
        for (int i = 0; i < kRoofs; ++i) {
            const qint32 left = 130 * (i % 150);
            const qint32 top = 90 * (i / 150);
            Long(bytes, 2);
            Long(bytes, 4);
            const qint32 xs[4] = { left, left + kWidth, left + kWidth, left };
            const qint32 ys[4] = { top, top, top + kHeight, top + kHeight };
            for (int slot = 0; slot < 12; ++slot) {
                Long(bytes, slot < 4 ? xs[slot] : qint32(0xCDCDCDCD));
                Long(bytes, slot < 4 ? ys[slot] : qint32(0xCDCDCDCD));
            }
            Long(bytes, kWidth * bytesPerPixel);
            Long(bytes, left);
            Long(bytes, top);
            Long(bytes, left + kWidth);
            Long(bytes, top + kHeight);
            Long(bytes, qint32(pixels + 2 * block * i));
            Long(bytes, qint32(pixels + 2 * block * i + block));
        }
        // A pattern in every byte, so that no page stays untouched.
        QByteArray area(2 * block * kRoofs, '\0');
        for (qsizetype i = 0; i < area.size(); ++i)
            area[i] = char((i * 7) & 0x7F);
        bytes += area;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

RoofFile& Fixture(bool colour)
{
    static std::unique_ptr<RoofFile> fixture;
    if (!fixture || fixture->colour != colour) {
        fixture.reset();
        fixture = std::make_unique<RoofFile>(colour);
    }
    return *fixture;
}

void CheckRoofs(benchmark::State& state, const FileResultOf<RoofFileContents>& roofs)
{
    if (!roofs.ok || roofs.value.roofs.Size() != kRoofs || roofs.value.roofs.At(kRoofs - 1)->InteriorPic.isNull())
        state.SkipWithError("roofs not read");
    benchmark::DoNotOptimize(roofs.value.roofs.First());
}

// As the editor reads a roof file: from the open file, a window of bytes at a time.
void ReadRoofs(benchmark::State& state, bool colour)
{
    RoofFile& fixture = Fixture(colour);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        QFile file(fixture.path);
        file.open(QIODevice::ReadOnly);
        CheckRoofs(state, ReadRoofFile(file, QStringLiteral("bench.rfm")));
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
}

// The file read whole first, then its bytes.
void ReadRoofsFromBytes(benchmark::State& state, bool colour)
{
    RoofFile& fixture = Fixture(colour);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        QFile file(fixture.path);
        file.open(QIODevice::ReadOnly);
        CheckRoofs(state, ReadRoofFile(file.readAll(), QStringLiteral("bench.rfm")));
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
}

void PlainRead(benchmark::State& state, bool colour)
{
    RoofFile& fixture = Fixture(colour);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        QFile file(fixture.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
}

// The roofs of the 16-bit file as the editor holds them after reading it: 32-bit pictures.
RoofListClass& RoofsToWrite()
{
    static RoofListClass roofs = [] {
        QFile file(Fixture(false).path);
        file.open(QIODevice::ReadOnly);
        return ReadRoofFile(file.readAll(), QStringLiteral("bench.rfm")).value.roofs;
    }();
    return roofs;
}

QString WritePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("written.rfm"));
}

void WriteRoofs(benchmark::State& state, RoofFileLayout layout)
{
    RoofListClass& roofs = RoofsToWrite();
    const qint64 before = StartPeak();
    for (auto _ : state) {
        if (!SaveRoofFile(WritePath(), roofs, layout).ok)
            state.SkipWithError("roofs not written");
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * QFile(WritePath()).size());
}

// The bytes the writer makes, written at once: by a plain file, and through the atomic save.
QByteArray WrittenBytes(RoofFileLayout layout)
{
    SaveRoofFile(WritePath(), RoofsToWrite(), layout);
    QFile file(WritePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void PlainWrite(benchmark::State& state, RoofFileLayout layout)
{
    const QByteArray bytes = WrittenBytes(layout);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        QFile file(WritePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            state.SkipWithError("not written");
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

#if defined(__unix__)
// The plain write, then made to reach the disk as the atomic save makes its temporary file reach it
// before the rename: what the disk adds, apart from the rename.
void PlainWriteSynced(benchmark::State& state, RoofFileLayout layout)
{
    const QByteArray bytes = WrittenBytes(layout);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        QFile file(WritePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
            || !file.flush() || fdatasync(file.handle()) != 0)
            state.SkipWithError("not written");
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
#endif

// The real floor: every file the program writes goes through the atomic save.
void AtomicWrite(benchmark::State& state, RoofFileLayout layout)
{
    const QByteArray bytes = WrittenBytes(layout);
    const qint64 before = StartPeak();
    for (auto _ : state) {
        if (!WriteFileAtomically(WritePath(), QString(), bytes).ok)
            state.SkipWithError("not written");
    }
    ReportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(WriteRoofs, ROOF, RoofFileLayout::Roof)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, ROOF, RoofFileLayout::Roof)->Unit(benchmark::kMillisecond);
#if defined(__unix__)
BENCHMARK_CAPTURE(PlainWriteSynced, ROOF, RoofFileLayout::Roof)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(AtomicWrite, ROOF, RoofFileLayout::Roof)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteRoofs, E0_02_F0_01, RoofFileLayout::Polygon16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, E0_02_F0_01, RoofFileLayout::Polygon16)->Unit(benchmark::kMillisecond);
#if defined(__unix__)
BENCHMARK_CAPTURE(PlainWriteSynced, E0_02_F0_01, RoofFileLayout::Polygon16)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(AtomicWrite, E0_02_F0_01, RoofFileLayout::Polygon16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteRoofs, RFMS, RoofFileLayout::Polygon24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainWrite, RFMS, RoofFileLayout::Polygon24)->Unit(benchmark::kMillisecond);
#if defined(__unix__)
BENCHMARK_CAPTURE(PlainWriteSynced, RFMS, RoofFileLayout::Polygon24)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(AtomicWrite, RFMS, RoofFileLayout::Polygon24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRoofs, E0_02_F0_01, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRoofsFromBytes, E0_02_F0_01, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainRead, E0_02_F0_01, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRoofs, RFMS, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadRoofsFromBytes, RFMS, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainRead, RFMS, true)->Unit(benchmark::kMillisecond);
