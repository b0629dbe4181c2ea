// Opening the map set of the largest map (600 x 400 tiles at scale 5) as the user does: App::OpenMap of its
// data file (31.6 MB), which reads the 16-bit background (24,000 x 16,000 pixels, 768 MB), the overview
// and minimap beside it and then the LOS file (354 MB), every question answered by a script. Beside it the
// floor: every byte of the same files read once.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/filechooser.h"
#include "bench/support/benchmain.h"
#include "bench/support/besidefloor.h"
#include "bench/support/largestmap.h"
#include "editor/windoweditor.h"
#include "formats/bgmfile.h"
#include "formats/datafile.h"
#include "formats/losfile.h"
#include "model/mapclass.h"
#include "platform/userdialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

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
        const std::unique_ptr<MapClass> made = NewLargestMap({ .init = MapInitSettingsFrom(settings) });
        MapClass& map = *made;
        for (int i = 0; i < map.MapData.Size(); ++i) {
            ElevationTileClass& tile = map.MapData.Data[i];
            for (int j = 0; j < kElementsPerTile; ++j) {
                tile.TerrainElements[j] = (i * 7 + j * 13) % 40;
                tile.Elevations[j] = (i / kLargestMapWidth + j) % 400 - 20;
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
        (void)table.Build(kLargestMapWidth, kLargestMapHeight);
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
// "load the LOS file too" has it. The editor window is made and shown before the first open, as the
// program's start-up leaves it: the first round would otherwise time the making of the window.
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
        WindowEditor::Instance().ShowMeNow();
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

// The first place where the open set differs from the values its files were written from (see MapSet),
// worked out plainly: every element of the map, every pixel of the overview, the minimap and every 97th
// row of the background (and its last), read through QImage::pixel from rows of the bytes written, and
// every byte of the LOS table. Empty when none does.
std::string FirstDifference()
{
    const WindowEditorState& state = WindowEditor::Instance().state;
    const MapClass& map = *state.thisWindowMap;
    if (map.MapXTiles != kLargestMapWidth || map.MapYTiles != kLargestMapHeight
        || map.MapData.Size() != kLargestMapWidth * kLargestMapHeight)
        return "the map is not of the size written";
    for (int i = 0; i < map.MapData.Size(); ++i) {
        const ElevationTileClass& tile = map.MapData.Data[i];
        for (int j = 0; j < kElementsPerTile; ++j)
            if (tile.TerrainElements[j] != (i * 7 + j * 13) % 40 || tile.Elevations[j] != (i / kLargestMapWidth + j) % 400 - 20)
                return "tile " + std::to_string(i) + " is not the one written";
    }
    // A picture's row `y` against a 16-bit row of the bytes `byte(i)` written.
    const auto rowDiffers = [](const QImage& picture, int y, const auto& byte) {
        QImage written(picture.width(), 1, QImage::Format_RGB555);
        for (qsizetype i = 0; i < qsizetype(picture.width()) * 2; ++i)
            written.scanLine(0)[i] = uchar(byte(i));
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != written.pixel(x, 0))
                return true;
        return false;
    };
    const QImage& background = state.thisWindowLayer[0];
    if (background.width() != map.MapPixelWidth() || background.height() != map.MapPixelHeight())
        return "the background is not of the size written";
    for (int y = 0; y < background.height(); y = y == background.height() - 1 ? background.height()
                                                                          : std::min(y + 97, background.height() - 1))
        if (rowDiffers(background, y, [y](qsizetype i) { return (i * 7 + y) & 0x7F; }))
            return "background row " + std::to_string(y) + " is not the one written";
    for (const auto& [picture, size, name] :
        { std::tuple { &state.thisWindowOverviewPicture, QSize(map.MapOVMWidth, map.MapOVMHeight), "overview" },
            std::tuple { &state.thisWindowMiniMapPicture, QSize(map.MapMMMWidth, map.MapMMMHeight), "minimap" } }) {
        if (picture->size() != size)
            return std::string("the ") + name + " is not of the size written";
        for (int y = 0; y < picture->height(); ++y)
            if (rowDiffers(*picture, y, [y](qsizetype) { return 0x20 + y % 64; }))
                return std::string("a row of the ") + name + " is not the one written";
    }
    const LosDataClass& table = *state.thisWindowLOS;
    if (table.MegaTilesX() != kLargestMapWidth / 3 || table.MegaTilesY() != kLargestMapHeight / 3)
        return "the LOS table is not of the size written";
    for (int viewer = 0; viewer < table.MegaTilesCount(); ++viewer)
        for (int view = 0; view < LosDataClass::ViewCount; ++view) {
            const std::uint8_t* bits = table.Bits().data() + (std::int64_t(viewer) * LosDataClass::ViewCount + view) * table.RowBytes();
            const auto written = std::uint8_t(0x5A ^ (viewer & 0xFF));
            for (std::int64_t b = 0; b < table.RowBytes(); ++b)
                if (bits[b] != written)
                    return "the LOS row of viewer " + std::to_string(viewer) + " is not the one written";
        }
    return {};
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
    WarmMemory(std::size_t(1400) << 20);
    return Seconds(work);
}

// The floor: every file of the set read once, all held to the end as the road holds what it read, and
// given back after the timed part, as the action's set is. The LOS table's bytes go into a block mapped for
// them, as its reader maps the table.
double ReadAll(benchmark::State& state)
{
    std::vector<FreshBlock> held;
    MappedBlock table;
    const double seconds = Timed([&] {
        for (const QString& path : Files().All()) {
            if (path == Files().los)
                table = ReadWholeFileMapped(path);
            else
                held.push_back(ReadWholeFile(path));
        }
    });
    for (const FreshBlock& block : held)
        if (!block)
            state.SkipWithError("cannot read");
    if (!table)
        state.SkipWithError("cannot read");
    return seconds;
}

// Opens the set, checks that all of it arrived and, outside the time, lets the event loop run and
// drops the set again.
double OpenOnce(benchmark::State& state, ScriptedApp& scripted)
{
    const double seconds = Timed([&] { scripted.app.OpenMap(Files().data); });
    if (WholeSetOpen(state, scripted))
        if (const std::string difference = FirstDifference(); !difference.empty())
            state.SkipWithError(difference.c_str());
    QCoreApplication::processEvents();
    DropOpenSet();
    return seconds;
}

void BM_OpenMap(benchmark::State& state)
{
    ScriptedApp scripted;
    BesideFloor(
        state, [&] { return OpenOnce(state, scripted); }, [&] { return ReadAll(state); });
    state.SetBytesProcessed(state.iterations() * Files().Bytes());
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("open the whole map set", BM_OpenMap)->Setup(MakeFiles);
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksOffscreen<QApplication>(argc, argv);
}
