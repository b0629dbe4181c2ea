// The whole open road of a 600 x 400-tile map set at scale 5: App::OpenMap of its data file (31.6 MB),
// which reads the 16-bit background (24,000 x 16,000 pixels, 768 MB), the overview and minimap beside
// it and the LOS file (354 MB), every question answered by a script. Beside it the floor: every byte
// of the same files read once. The steps of the road are timed alone too, to show where the time goes.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/filechooser.h"
#include "bench/support/benchmain.h"
#include "editor/windoweditor.h"
#include "editor/windoweditor_load.h"
#include "formats/bgmfile.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "model/mapclass.h"
#include "platform/largepages.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kXTiles = 600;
constexpr int kYTiles = 400;

// The map set, written once: the data file and the small pictures through the program's writers, the
// background a row at a time (a pattern in every byte, so that no page stays untouched) and the LOS
// file from a table with bits in every byte.
struct MapSet {
    QTemporaryDir dir;
    QString data, bgm, ovm, mmm, los;

    MapSet()
    {
        const QString base = dir.filePath(QStringLiteral("Bench"));
        data = base + QStringLiteral(".txt");
        bgm = base + QStringLiteral(".bgm");
        ovm = base + QStringLiteral(".ovm");
        mmm = base + QStringLiteral(".mmm");
        los = base + QStringLiteral(".los");

        AppSettings settings;
        settings.SetDefaults(dir.path() + QStringLiteral("/"), QStringLiteral("bench"));
        MapClass map;
        (void)map.MapInit(kMapTypeVH3, kXTiles, kYTiles, MapInitSettingsFrom(settings));
        for (int i = 0; i < map.MapData.Size(); ++i) {
            ElevationTileClass& tile = map.MapData.Data[i];
            for (int j = 0; j < kElementsPerTile; ++j) {
                tile.TerrainElements[j] = (i * 7 + j * 13) % 40;
                tile.Elevations[j] = (i / kXTiles + j) % 400 - 20;
            }
        }
        (void)SaveDataFile(data, map, {}, QStringLiteral("bench"));

        const int width = map.MapPixelWidth();
        const int height = map.MapPixelHeight();
        QFile file(bgm);
        (void)file.open(QIODevice::WriteOnly);
        file.write(MapPictureHeaderBytes(MapPictureKind::BGM, 16, kMapTypeVH3, width, height));
        QByteArray row(qsizetype(width) * 2, '\0');
        for (int y = 0; y < height; ++y) {
            for (qsizetype i = 0; i < row.size(); ++i)
                row[i] = char((i * 7 + y) & 0x7F);
            file.write(row);
        }
        file.close();

        for (const auto& [path, kind, size] :
            { std::tuple { ovm, MapPictureKind::OVM, QSize(map.MapOVMWidth, map.MapOVMHeight) },
                std::tuple { mmm, MapPictureKind::MMM, QSize(map.MapMMMWidth, map.MapMMMHeight) } }) {
            QImage picture(size, QImage::Format_RGB555);
            for (int y = 0; y < picture.height(); ++y)
                std::memset(picture.scanLine(y), 0x20 + y % 64, std::size_t(picture.bytesPerLine()));
            (void)SaveMapPictureFile(path, picture, kind, 16, kMapTypeVH3);
        }

        LosDataClass table;
        (void)table.Build(kXTiles, kYTiles);
        for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                std::span<std::uint8_t> bits = table.Row(viewer, view);
                std::memset(bits.data(), 0x5A ^ (viewer & 0xFF), bits.size());
            }
        const LosFileMap shape = LosFileMapOf(map);
        (void)WriteLosFile(los, &shape, &table, true, QByteArrayLiteral("bench"));
    }

    QStringList All() const { return { data, bgm, ovm, mmm, los }; }
    qint64 Bytes() const
    {
        qint64 total = 0;
        for (const QString& path : All())
            total += QFile(path).size();
        return total;
    }
};

MapSet& Files()
{
    static MapSet set;
    return set;
}

// Writes the set before any time is taken.
void MakeFiles(const benchmark::State&)
{
    Files();
}

// The application with scripted questions and choosers, as a user with the default preferences and
// "load the LOS file too" has it.
struct ScriptedApp {
    App app;
    ScriptedDialogs dialogs;
    ScriptedFileChoosers choosers;

    ScriptedApp()
    {
        app.settings.SetDefaults(Files().dir.path() + QStringLiteral("/"), QStringLiteral("bench"));
        app.settings.gPreferedLoadLOStoo = true;
        app.settings.gAllowNewFeatures2012 = true;
        app.chooseDataFile = nullptr;
        dialogs.defaultAnswer = true;
    }
};

// Checks that the whole set arrived, so that a road cut short does not pass for a fast one.
bool WholeSetOpen(benchmark::State& state, const ScriptedApp& scripted)
{
    const WindowEditor& editor = WindowEditor::Instance();
    const MapClass* map = editor.state.thisWindowMap.get();
    if (!map || editor.state.thisWindowLayer[0].width() != map->MapPixelWidth()
        || editor.state.thisWindowOverviewPicture.isNull() || !editor.state.thisWindowLOS
        || !scripted.dialogs.messages.empty()) {
        state.SkipWithError("the map set did not open whole");
        return false;
    }
    return true;
}

// Touches and frees as much memory as the road holds, right before a timed part. On a virtual machine
// that hands freed memory back to its host (as the one this was measured on does), memory freed a
// second ago costs many times more to touch than memory freed just now, and which of the two a step
// gets would decide its time. Both the road and the floor get memory freed just now, as a desktop's is.
void WarmMemory()
{
    constexpr std::size_t kBytes = std::size_t(1400) << 20;
    std::unique_ptr<char[]> block(new char[kBytes]);
    AdviseLargePages(block.get(), kBytes);
    std::memset(block.get(), 1, kBytes);
    benchmark::DoNotOptimize(block.get());
}

// The editor as before the first open: no map, no pictures, no LOS table.
void DropOpenSet()
{
    WindowEditorState& state = WindowEditor::Instance().state;
    state.thisWindowMap.reset();
    for (QImage& layer : state.thisWindowLayer)
        layer = QImage();
    state.thisWindowOverviewPicture = QImage();
    state.thisWindowMiniMapPicture = QImage();
    state.thisWindowLOS.reset();
    state.thisCanvas1Contents = QImage();
}

// Runs `work` on memory freed just now and returns its time in seconds.
template <typename Work> double Timed(Work&& work)
{
    using Clock = std::chrono::steady_clock;
    WarmMemory();
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reads the whole file into memory of its own, as fresh as the pictures and tables the road makes,
// and like them advised for large pages.
std::unique_ptr<char[]> PlainRead(benchmark::State& state, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        state.SkipWithError("cannot open");
    const auto size = static_cast<std::size_t>(file.size());
    std::unique_ptr<char[]> bytes(new char[size]);
    AdviseLargePages(bytes.get(), size);
    if (file.read(bytes.get(), qint64(size)) != qint64(size))
        state.SkipWithError("cannot read");
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

// The floor: every file of the set read once, all held to the end as the road holds what it read.
void ReadAll(benchmark::State& state)
{
    std::vector<std::unique_ptr<char[]>> held;
    for (const QString& path : Files().All())
        held.push_back(PlainRead(state, path));
}

// Opens the set, checks that all of it arrived and, outside the time, lets the event loop run and
// drops the set again.
double OpenOnce(benchmark::State& state, ScriptedApp& scripted)
{
    const double seconds = Timed([&] { scripted.app.OpenMap(Files().data); });
    WholeSetOpen(state, scripted);
    QCoreApplication::processEvents();
    DropOpenSet();
    return seconds;
}

void BM_OpenMap(benchmark::State& state)
{
    ScriptedApp scripted;
    for (auto _ : state)
        state.SetIterationTime(OpenOnce(state, scripted));
    state.SetBytesProcessed(state.iterations() * Files().Bytes());
}

void BM_PlainReadAll(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(Timed([&] { ReadAll(state); }));
    state.SetBytesProcessed(state.iterations() * Files().Bytes());
}

// The road and the floor in turns, the one and the other first: "ratio" is the road's total time over
// the floor's, the time shown the road's.
void BM_OpenMapBesideFloor(benchmark::State& state)
{
    ScriptedApp scripted;
    double road = 0;
    double floor = 0;
    bool roadFirst = false;
    for (auto _ : state) {
        roadFirst = !roadFirst;
        double roadSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == roadFirst)
                roadSeconds = OpenOnce(state, scripted);
            else
                floor += Timed([&] { ReadAll(state); });
        }
        road += roadSeconds;
        state.SetIterationTime(roadSeconds);
    }
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = floor > 0 ? road / floor : 0;
}

// The steps of the road alone, each beside its own file read once. The data file step is the new map
// with its tile layers, the terrain table's marks and the editor's controls.
void BM_Step_DataFile(benchmark::State& state)
{
    ScriptedApp scripted;
    WindowEditor& editor = WindowEditor::Instance();
    const NewMapTable table { &scripted.app.gTerrainElementTable, scripted.app.ElementSettings() };
    for (auto _ : state) {
        state.SetIterationTime(Timed([&] {
            if (!LoadDataFile(editor, Files().data, true, true, true, table, NewMapBackground::FromFile))
                state.SkipWithError("data file not read");
        }));
        DropOpenSet();
    }
    state.SetBytesProcessed(state.iterations() * QFile(Files().data).size());
}

void BM_Step_Background(benchmark::State& state)
{
    for (auto _ : state) {
        QImage picture;
        state.SetIterationTime(Timed([&] {
            QFile file(Files().bgm);
            (void)file.open(QIODevice::ReadOnly);
            const FileResultOf<BGMHeader> header = ReadBGMHeader(file, QStringLiteral("Bench.bgm"));
            FileResultOf<QImage> pixels = ReadMapPicturePixels(file, header.value.widthLittle,
                header.value.heightLittle, header.value.depth, QSysInfo::LittleEndian, {});
            if (!pixels.ok)
                state.SkipWithError("background not read");
            picture = std::move(pixels.value);
        }));
    }
    state.SetBytesProcessed(state.iterations() * QFile(Files().bgm).size());
}

void BM_Step_LosFile(benchmark::State& state)
{
    const LosFileMap shape { kXTiles, kYTiles };
    for (auto _ : state) {
        FileResultOf<LosDataClass> result;
        state.SetIterationTime(Timed([&] {
            result = ReadLosFile(Files().los, &shape);
            if (!result.ok)
                state.SkipWithError("LOS file not read");
        }));
    }
    state.SetBytesProcessed(state.iterations() * QFile(Files().los).size());
}

void BM_PlainRead(benchmark::State& state, QString MapSet::*file)
{
    const QString& path = Files().*file;
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes;
        state.SetIterationTime(Timed([&] { bytes = PlainRead(state, path); }));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

BENCHMARK(BM_PlainReadAll)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenMap)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenMapBesideFloor)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Step_DataFile)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_PlainRead, DataFile, &MapSet::data)
    ->Setup(MakeFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_Step_Background)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_PlainRead, Background, &MapSet::bgm)
    ->Setup(MakeFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_Step_LosFile)->Setup(MakeFiles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_PlainRead, LosFile, &MapSet::los)
    ->Setup(MakeFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
