// The terrain elements table and the elements file editor with 5,000 entries in 200 categories: the expansion
// scan before a paint, the list's flat and grouped refills, and loading a 5,000-row file into the editor, each
// beside its floor in the same run (a plain pass over the places, the same cell texts built into a vector).

#include <benchmark/benchmark.h>

#include "formats/elementsfile.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/elementsfileeditor/elementstable.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/terrain/terrainlist.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kEntries = 5000;
constexpr int kCategories = 200;

TerrainElementClass Entry(int number)
{
    TerrainElementClass entry;
    entry.ClassNumber = number;
    entry.Name = "Terrain " + QByteArray::number(number);
    entry.Height = number % 7;
    entry.Level = -(number % 5);
    entry.Category = "Category " + QByteArray::number(number % kCategories);
    entry.Couleur = qRgb(number % 256, (number / 3) % 256, (number / 7) % 256);
    entry.Overwriteable = true;
    entry.Used = number % 3 == 0;
    entry.TerrainSpriteIdx = number % 11 == 0 ? number % 40 : -1;
    return entry;
}

struct Fixture {
    AppSettings settings;
    TerrainElementListClass table;
    std::unique_ptr<TerrainList> list;

    explicit Fixture(bool hierarchical)
    {
        settings.SetDefaults(QStringLiteral("/tmp/"), QStringLiteral("1.0"));
        settings.gWeAreLoadingOnStart = false;
        settings.gTerrainShowHierarchical = hierarchical;
        settings.gTerrainShowAlwaysSorted = 1; // permanent sort on: by class number
        std::vector<TerrainElementClass> entries;
        for (int number = 0; number < kEntries; ++number)
            entries.push_back(Entry(number));
        table.ReplaceEntries(std::move(entries));
        list = std::make_unique<TerrainList>(settings);
        list->SetTable(&table);
        list->ReFillListBox();
        list->ExpandAll(true, false);
    }
};

// ---- the expansion scan before a paint with false colours on

void BM_Floor_PassOverPlaces(benchmark::State& state)
{
    Fixture fixture(true);
    for (auto _ : state) {
        qsizetype sum = 0;
        for (int place = 0; place < TerrainElementListClass::kPlaces; ++place)
            sum += fixture.table.At(place).Category.size();
        benchmark::DoNotOptimize(sum);
    }
}

// As the map view asks before a paint: with the version of the list's answers.
void BM_ExpansionScan_AllExpanded(benchmark::State& state)
{
    Fixture fixture(true);
    const TerrainList& list = *fixture.list;
    const auto expanded = [&list](const QByteArray& category) { return list.CategoryIsExpanded(category); };
    for (auto _ : state) {
        fixture.table.ReScanCategoryExpansionStates(expanded, list.ExpansionAnswersVersion());
        benchmark::DoNotOptimize(fixture.table.At(0).CategoryIsExpanded);
    }
}

// ---- refills and loading beside the same cell texts built into a vector

void BM_Floor_CellTextsIntoVector(benchmark::State& state)
{
    Fixture fixture(false);
    for (auto _ : state) {
        std::vector<std::array<QString, 7>> rows;
        rows.reserve(kEntries);
        for (int place = 0; place < kEntries; ++place) {
            const TerrainElementClass& entry = fixture.table.At(place);
            rows.push_back({ QString::number(entry.ClassNumber), QString::fromLatin1(entry.Name),
                QString::number(entry.Height), QString::number(entry.Level), QString::fromLatin1(entry.Category),
                QString::number(entry.Couleur, 16), QString::number(entry.TerrainSpriteIdx) });
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Refill_Flat(benchmark::State& state)
{
    Fixture fixture(false);
    for (auto _ : state) {
        fixture.list->ReFillListBox();
        benchmark::DoNotOptimize(fixture.list->RowCount());
    }
}

void BM_Refill_GroupedAllExpanded(benchmark::State& state)
{
    Fixture fixture(true);
    for (auto _ : state) {
        fixture.list->ReFillListBox();
        benchmark::DoNotOptimize(fixture.list->RowCount());
    }
    state.counters["rows"] = fixture.list->RowCount();
}

void BM_EditorLoad_5000Rows(benchmark::State& state)
{
    Fixture fixture(false);
    for (int place = 0; place < kEntries; ++place)
        fixture.table.Edit(place)->RawData = "raw line " + QByteArray::number(place);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elements.txt"));
    if (!WriteElementsFile(fixture.table, QString(), path, &*fixture.settings.gTerrainElemStructure).ok) {
        state.SkipWithError("the elements file was not written");
        return;
    }
    WindowElementsFileEditor editor(fixture.settings);
    for (auto _ : state) {
        editor.LoadElementsFile(path);
        benchmark::DoNotOptimize(editor.thisList.get());
    }
}

// The same load where each load replaces a different file: every row's name, height, category, colour and
// raw line change, so that no cell keeps its text from the load before.
void BM_EditorLoad_5000Rows_OverAnotherFile(benchmark::State& state)
{
    Fixture fixture(false);
    QTemporaryDir dir;
    QString paths[2];
    for (int file = 0; file < 2; ++file) {
        for (int place = 0; place < kEntries; ++place) {
            auto entry = fixture.table.Edit(place);
            const QByteArray number = QByteArray::number(place);
            entry->RawData = (file == 0 ? "raw line " : "other raw line ") + number;
            entry->Name = (file == 0 ? "Terrain " : "Other terrain ") + number;
            entry->Category = (file == 0 ? "Category " : "Other category ") + QByteArray::number(place % kCategories);
            entry->Height = (place + file) % 7;
            entry->Couleur = qRgb(place % 256, (place / 3 + file) % 256, (place / 7) % 256);
        }
        paths[file] = dir.filePath(QStringLiteral("elements%1.txt").arg(file));
        if (!WriteElementsFile(fixture.table, QString(), paths[file], &*fixture.settings.gTerrainElemStructure).ok) {
            state.SkipWithError("the elements file was not written");
            return;
        }
    }
    WindowElementsFileEditor editor(fixture.settings);
    int file = 0;
    for (auto _ : state) {
        editor.LoadElementsFile(paths[file]);
        file = 1 - file;
        benchmark::DoNotOptimize(editor.thisList.get());
    }
}

// The first load into a window that has no table yet (making and closing the window are not timed).
void BM_EditorLoad_5000Rows_IntoNewWindow(benchmark::State& state)
{
    Fixture fixture(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elements.txt"));
    if (!WriteElementsFile(fixture.table, QString(), path, &*fixture.settings.gTerrainElemStructure).ok) {
        state.SkipWithError("the elements file was not written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<WindowElementsFileEditor>(fixture.settings);
        state.ResumeTiming();
        editor->LoadElementsFile(path);
        benchmark::DoNotOptimize(editor->thisList.get());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// The floor of the load: reading the same file and building its cell texts, without a table widget.
void BM_Floor_ReadAndBuildCellTexts(benchmark::State& state)
{
    Fixture fixture(false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elements.txt"));
    WriteElementsFile(fixture.table, QString(), path, &*fixture.settings.gTerrainElemStructure);
    ElementsFileReadOptions options;
    options.layouts = &*fixture.settings.gTerrainElemStructure;
    options.keepRawLines = true;
    for (auto _ : state) {
        const FileResultOf<TerrainElementListClass> read = ReadElementsFile(path, options);
        std::vector<ElementRowCells> rows;
        rows.reserve(kEntries);
        for (int place = 0; place < read.value.ListAllCount(); ++place)
            rows.push_back(ElementCellsOf(read.value.At(place)));
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_Floor_PassOverPlaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpansionScan_AllExpanded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_CellTextsIntoVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_Flat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refill_GroupedAllExpanded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ReadAndBuildCellTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoad_5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoad_5000Rows_OverAnotherFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoad_5000Rows_IntoNewWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The editor window is made but never shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
