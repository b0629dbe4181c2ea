// The terrain elements table and the elements file editor with 5,000 entries in 200 categories: the expansion
// scan before a paint, the list's flat and grouped refills, and loading a 5,000-row file into the editor, each
// beside its floor in the same run (a plain pass over the places, the same cell texts built into a vector).

#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"

#include "formats/elementsfile.h"
#include "model/appsettings.h"
#include "model/terrainelementlist.h"
#include "windows/elementsfileeditor/windowelementsfileeditor.h"
#include "windows/terrain/terrainlist.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstring>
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

// The floor: a pass over every place of the table.
double PassOverPlaces(const TerrainElementListClass& table)
{
    return Seconds([&] {
        qsizetype sum = 0;
        for (int place = 0; place < TerrainElementListClass::kPlaces; ++place)
            sum += table.At(place).Category.size();
        benchmark::DoNotOptimize(sum);
    });
}

// As the map view asks before a paint: with the version of the list's answers.
void BM_ExpansionScan_AllExpanded(benchmark::State& state)
{
    Fixture fixture(true);
    const TerrainList& list = *fixture.list;
    const auto expanded = [&list](const QByteArray& category) { return list.CategoryIsExpanded(category); };
    const auto scan = [&] {
        const double seconds = Seconds(
            [&] { fixture.table.ReScanCategoryExpansionStates(expanded, list.ExpansionAnswersVersion()); });
        // Every place as the list answers for its category, all expanded.
        for (int place = 0; place < TerrainElementListClass::kPlaces; ++place) {
            const TerrainElementClass& entry = fixture.table.At(place);
            if (place < kEntries && (!entry.CategoryIsExpanded || !list.CategoryIsExpanded(entry.Category))) {
                state.SkipWithError("a place was not scanned as its category's answer");
                break;
            }
        }
        return seconds;
    };
    BesideFloor(state, scan, [&] { return PassOverPlaces(fixture.table); });
    state.SetLabel("16 ms");
}

// ---- refills and loading beside the same cell texts built into a vector

// The floor of a refill: the rows' cell texts built into a vector.
double CellTextsIntoVector(const TerrainElementListClass& table)
{
    return Seconds([&] {
        std::vector<std::array<QString, 7>> rows;
        rows.reserve(kEntries);
        for (int place = 0; place < kEntries; ++place) {
            const TerrainElementClass& entry = table.At(place);
            rows.push_back({ QString::number(entry.ClassNumber), QString::fromLatin1(entry.Name),
                QString::number(entry.Height), QString::number(entry.Level), QString::fromLatin1(entry.Category),
                QString::number(entry.Couleur, 16), QString::number(entry.TerrainSpriteIdx) });
        }
        benchmark::DoNotOptimize(rows.data());
    });
}

// Whether the list shows every entry once: a row for each entry, and grouped a row for each category too.
bool ListsEveryEntry(const TerrainList& list, bool grouped)
{
    if (list.RowCount() != kEntries + (grouped ? kCategories : 0))
        return false;
    std::vector<int> shown(kEntries, 0);
    int categories = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.IsCategoryRow(row)) {
            ++categories;
            continue;
        }
        const int number = list.ClassNumberOfRow(row);
        if (number < 0 || number >= kEntries)
            return false;
        ++shown[std::size_t(number)];
    }
    return categories == (grouped ? kCategories : 0)
        && std::all_of(shown.begin(), shown.end(), [](int times) { return times == 1; });
}

void Refill(benchmark::State& state, bool grouped)
{
    Fixture fixture(grouped);
    const auto refill = [&] {
        const double seconds = Seconds([&] { fixture.list->ReFillListBox(); });
        if (!ListsEveryEntry(*fixture.list, grouped))
            state.SkipWithError("the list does not show every entry once");
        return seconds;
    };
    BesideFloor(state, refill, [&] { return CellTextsIntoVector(fixture.table); });
    state.counters["rows"] = fixture.list->RowCount();
    state.SetLabel("100 ms");
}

void BM_Refill_Flat(benchmark::State& state)
{
    Refill(state, false);
}

void BM_Refill_GroupedAllExpanded(benchmark::State& state)
{
    Refill(state, true);
}

// The floor of the load: the same file's bytes read once, and in one pass over them each line's cell texts
// built, without a table widget: its first seven fields (split at tabs) and the line itself, as the editor
// shows them.
double ReadAndBuildCellTexts(const QString& path)
{
    bool read = false;
    const double seconds = Seconds([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        read = true;
        const QByteArray bytes = file.readAll();
        std::vector<std::array<QString, 8>> rows;
        rows.reserve(kEntries + 1);
        const char* at = bytes.constData();
        const char* const end = at + bytes.size();
        while (at < end) {
            const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
            if (!lineEnd)
                lineEnd = end;
            const char* textEnd = lineEnd > at && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
            std::array<QString, 8>& cells = rows.emplace_back();
            const char* field = at;
            for (std::size_t cell = 0; cell < 7 && field <= textEnd; ++cell) {
                const char* tab = static_cast<const char*>(std::memchr(field, '\t', std::size_t(textEnd - field)));
                const char* fieldEnd = tab ? tab : textEnd;
                cells[cell] = QString::fromLatin1(field, qsizetype(fieldEnd - field));
                field = fieldEnd + 1;
            }
            cells[7] = QString::fromLatin1(at, qsizetype(textEnd - at));
            at = lineEnd + 1;
        }
        benchmark::DoNotOptimize(rows.data());
    });
    // Negative when the file could not be read: a fault (see BesideFloor).
    return read ? seconds : -1;
}

// The entries a file was written from, as its load should give them back.
std::vector<TerrainElementClass> EntriesOf(const TerrainElementListClass& table)
{
    std::vector<TerrainElementClass> entries;
    for (int place = 0; place < kEntries; ++place)
        entries.push_back(table.At(place));
    return entries;
}

// A load of `path` into `editor`, checked against the entries the file was written from.
double Load(benchmark::State& state, WindowElementsFileEditor& editor, const QString& path,
    const std::vector<TerrainElementClass>& written)
{
    const double seconds = Seconds([&] { editor.LoadElementsFile(path); });
    if (!editor.thisList || editor.thisList->ListAllCount() != int(written.size())) {
        state.SkipWithError("the file was not loaded");
        return seconds;
    }
    for (std::size_t place = 0; place < written.size(); ++place) {
        const TerrainElementClass& got = editor.thisList->At(int(place));
        const TerrainElementClass& wanted = written[place];
        if (got.ClassNumber != wanted.ClassNumber || got.Name != wanted.Name || got.Category != wanted.Category
            || got.Height != wanted.Height || got.Level != wanted.Level || got.Couleur != wanted.Couleur) {
            state.SkipWithError("an entry loaded is not the one the file was written from");
            break;
        }
    }
    return seconds;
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
    const std::vector<TerrainElementClass> written = EntriesOf(fixture.table);
    BesideFloor(
        state, [&] { return Load(state, editor, path, written); }, [&] { return ReadAndBuildCellTexts(path); });
    state.SetLabel("100 ms");
}

// The same load where each load replaces a different file: every row's name, height, category, colour and
// raw line change, so that no cell keeps its text from the load before.
void BM_EditorLoad_5000Rows_OverAnotherFile(benchmark::State& state)
{
    Fixture fixture(false);
    QTemporaryDir dir;
    QString paths[2];
    std::vector<TerrainElementClass> written[2];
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
        written[file] = EntriesOf(fixture.table);
        paths[file] = dir.filePath(QStringLiteral("elements%1.txt").arg(file));
        if (!WriteElementsFile(fixture.table, QString(), paths[file], &*fixture.settings.gTerrainElemStructure).ok) {
            state.SkipWithError("the elements file was not written");
            return;
        }
    }
    WindowElementsFileEditor editor(fixture.settings);
    int file = 0;
    const auto load = [&] {
        const double seconds = Load(state, editor, paths[file], written[file]);
        file = 1 - file;
        return seconds;
    };
    BesideFloor(state, load, [&] { return ReadAndBuildCellTexts(paths[file]); });
    state.SetLabel("100 ms");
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
    const std::vector<TerrainElementClass> written = EntriesOf(fixture.table);
    const auto load = [&] {
        auto editor = std::make_unique<WindowElementsFileEditor>(fixture.settings);
        return Load(state, *editor, path, written);
    };
    BesideFloor(state, load, [&] { return ReadAndBuildCellTexts(path); });
    state.SetLabel("100 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("terrain table, scan of the expanded categories", BM_ExpansionScan_AllExpanded);
    Case("terrain table, refill flat", BM_Refill_Flat);
    Case("terrain table, refill grouped, all expanded", BM_Refill_GroupedAllExpanded);
    Case("terrain table, load 5,000 rows", BM_EditorLoad_5000Rows);
    Case("terrain table, load 5,000 rows over another file", BM_EditorLoad_5000Rows_OverAnotherFile);
    Case("terrain table, load 5,000 rows into a new window", BM_EditorLoad_5000Rows_IntoNewWindow);
    return true;
}();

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
