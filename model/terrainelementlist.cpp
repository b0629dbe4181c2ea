#include "model/terrainelementlist.h"

#include "model/terrainelementattributes.h"

#include <QHash>

#include <algorithm>

namespace {

const QByteArray& UnknownValueCategory()
{
    static const QByteArray category = QByteArrayLiteral("Unknown value");
    return category;
}

} // namespace

TerrainElementListClass::EntryEditor::EntryEditor(TerrainElementListClass& table, int place)
    : table(table)
    , entry(table.list[static_cast<std::size_t>(place)])
    , classNumberBefore(entry.ClassNumber)
    , categoryBefore(entry.Category)
{
    table.Touch(place + 1);
}

TerrainElementListClass::EntryEditor::~EntryEditor()
{
    if (entry.ClassNumber != classNumberBefore)
        table.RebuildIndex();
    if (entry.Category != categoryBefore)
        table.categoryIdsStale = true;
}

TerrainElementListClass::TerrainElementListClass()
{
    Init();
}

TerrainElementClass TerrainElementListClass::DefaultEntry(int place)
{
    TerrainElementClass entry;
    entry.ClassNumber = place;
    entry.Category = UnknownValueCategory();
    entry.Overwriteable = true;
    entry.Couleur = qRgb(255, 255, 255);
    entry.TerrainSpriteIdx = -1;
    return entry;
}

// Whether the record is the one DefaultEntry makes; compared field by field, its category by its shared text.
bool TerrainElementListClass::IsDefaultEntry(const TerrainElementClass& entry, int place)
{
    return entry.Name.isNull() && entry.ClassNumber == place && entry.Height == 0 && entry.Level == 0
        && entry.Category.constData() == UnknownValueCategory().constData() && !entry.Used && entry.Overwriteable
        && !entry.IsTree && entry.Couleur == qRgb(255, 255, 255) && !entry.CategoryIsExpanded && entry.RawData.isNull()
        && !entry.IsExplosive && entry.TerrainSpriteIdx == -1;
}

void TerrainElementListClass::Init()
{
    if (list.size() != std::size_t(kPlaces)) {
        list.clear();
        list.reserve(kPlaces);
        for (int place = 0; place < kPlaces; ++place)
            list.push_back(DefaultEntry(place));
    }
    else {
        // A table read again keeps its half megabyte of places and remakes only the records changed
        // since, all of them before changedEnd.
        for (int place = 0; place < changedEnd; ++place)
            if (!IsDefaultEntry(list[std::size_t(place)], place))
                list[std::size_t(place)] = DefaultEntry(place);
    }
    changedEnd = 0;
    allCount = 0;
    regularCount = 0;
    lastMarkedWasTree = false;
    RebuildIndex();
}

void TerrainElementListClass::RebuildIndex()
{
    // Every change that moves entries or adds one comes here: the categories are numbered again too.
    categoryIdsStale = true;
    flatPlace.clear();
    sparsePlace.clear();
    for (int place = 0; place < allCount; ++place)
        IndexNewPlace(place);
}

int TerrainElementListClass::SparsePlace(std::int32_t classNumber) const
{
    const auto found = sparsePlace.find(classNumber);
    return found == sparsePlace.end() ? -1 : found->second;
}

// Places are indexed in ascending order, so the first one recorded for a number is its lowest; a regular
// place equal to its number takes the number over from any lower one, as the direct try finds it first.
// The regular count is final whenever a place is indexed: an append counts its place before, and every
// other change of the count indexes all places again.
void TerrainElementListClass::IndexNewPlace(int place)
{
    categoryIdsStale = true; // the place took an entry of its own
    const std::int32_t number = list[static_cast<std::size_t>(place)].ClassNumber;
    const std::uint32_t index = FlatSlot(number);
    if (index < kFlatSlots) {
        if (index >= flatPlace.size())
            flatPlace.resize(std::size_t(index) + 1, -1);
        std::int16_t& slot = flatPlace[index];
        if (slot < 0 || (number == place && place < regularCount))
            slot = static_cast<std::int16_t>(place);
    }
    else {
        // Beyond the flat range no number can equal a place.
        sparsePlace.try_emplace(number, static_cast<std::int16_t>(place));
    }
}

void TerrainElementListClass::SetAllToUnused()
{
    for (TerrainElementClass& entry : list)
        entry.Used = false;
}

void TerrainElementListClass::DeleteAllUnknowns()
{
    for (std::size_t place = static_cast<std::size_t>(regularCount); place < list.size(); ++place) {
        list[place].Used = false;
        list[place].Overwriteable = true;
    }
    allCount = regularCount;
    RebuildIndex();
}

int TerrainElementListClass::MarkUsedOrAddAsUnknown(std::int32_t classNumber, const TerrainElementSettings& settings)
{
    lastMarkedWasTree = false;
    const int found = GetClassNumber(classNumber);
    if (found >= 0) {
        TerrainElementClass& entry = list[static_cast<std::size_t>(found)];
        entry.Used = true;
        lastMarkedWasTree = entry.IsTree;
        return found;
    }
    if (allCount >= kMaxInUse)
        return -1;

    // The record in the free place is reused: fields that an add does not set keep what it held.
    const int place = allCount;
    Touch(place + 1);
    TerrainElementClass& entry = list[static_cast<std::size_t>(place)];
    entry.ClassNumber = classNumber;
    entry.Name = classNumber == -1 ? QByteArrayLiteral("not defined") : QByteArray();
    entry.Height = 0;
    entry.Level = 0;
    if (classNumber < 0) {
        entry.Category = QByteArrayLiteral("Negative value");
        entry.Couleur = settings.ColorNegativ;
    }
    else {
        entry.Category = UnknownValueCategory();
        entry.Couleur = settings.ColoringUnknownIndividual
            ? DerivedElementColour(place, entry.Category, settings.ColoringFaktor)
            : settings.ColorUnknown;
    }
    entry.Used = true;
    entry.Overwriteable = true;
    entry.IsTree = false;
    ++allCount;
    IndexNewPlace(place);
    return place;
}

void TerrainElementListClass::SetAllToOverwriteable(bool flag)
{
    Touch(kPlaces);
    for (TerrainElementClass& entry : list)
        entry.Overwriteable = flag;
}

void TerrainElementListClass::SetAllToInvertOverwriteable()
{
    Touch(kPlaces);
    for (TerrainElementClass& entry : list)
        entry.Overwriteable = !entry.Overwriteable;
}

void TerrainElementListClass::NumberCategories() const
{
    categoryIdOfPlace.resize(list.size());
    categoryOfId.clear();
    QHash<QByteArray, std::int16_t> ids;
    for (std::size_t place = 0; place < list.size(); ++place) {
        const QByteArray& category = list[place].Category;
        auto found = ids.constFind(category);
        if (found == ids.constEnd()) {
            found = ids.insert(category, static_cast<std::int16_t>(categoryOfId.size()));
            categoryOfId.push_back(category);
        }
        categoryIdOfPlace[place] = *found;
    }
    categoryIdsStale = false;
}

void TerrainElementListClass::ReScanCategoryExpansionStates(
    const std::function<bool(const QByteArray& category)>& isExpanded, std::uint64_t answersVersion)
{
    Touch(kPlaces);
    if (!isExpanded) {
        for (TerrainElementClass& entry : list)
            entry.CategoryIsExpanded = false;
        expandedAnswersVersion = 0;
        return;
    }
    if (categoryIdsStale) {
        NumberCategories();
        expandedAnswersVersion = 0;
    }
    if (answersVersion == 0 || answersVersion != expandedAnswersVersion) {
        expandedOfId.resize(categoryOfId.size());
        for (std::size_t id = 0; id < categoryOfId.size(); ++id)
            expandedOfId[id] = isExpanded(categoryOfId[id]);
        expandedAnswersVersion = answersVersion;
    }
    // This runs before every paint: a flag that already holds is not written again. The arrays are read
    // through local pointers, since a store to a flag could otherwise be taken to change them.
    TerrainElementClass* const entries = list.data();
    const std::int16_t* const ids = categoryIdOfPlace.data();
    const char* const answers = expandedOfId.data();
    const std::size_t places = list.size();
    for (std::size_t place = 0; place < places; ++place) {
        const bool expanded = answers[static_cast<std::size_t>(ids[place])] != 0;
        if (entries[place].CategoryIsExpanded != expanded)
            entries[place].CategoryIsExpanded = expanded;
    }
}

void TerrainElementListClass::ActualizeUnknownCouleurs(const TerrainElementSettings& settings)
{
    Touch(kPlaces);
    for (std::size_t place = 0; place < list.size(); ++place) {
        TerrainElementClass& entry = list[place];
        if (!EqualsAsciiCaseless(entry.Category, UnknownValueCategory()))
            continue;
        entry.Couleur = settings.ColoringUnknownIndividual
            ? DerivedElementColour(static_cast<int>(place), entry.Category, settings.ColoringFaktor)
            : settings.ColorUnknown;
    }
}

void TerrainElementListClass::ReScanExplosiveState(const TerrainElementSettings& settings)
{
    Touch(kPlaces);
    for (TerrainElementClass& entry : list)
        entry.IsExplosive = IsExplosiveElement(entry.Name, entry.Category, settings);
}

int TerrainElementListClass::AppendRegular(TerrainElementClass entry)
{
    if (allCount != regularCount || allCount >= kMaxInUse)
        return -1;
    const int place = allCount;
    Touch(place + 1);
    list[static_cast<std::size_t>(place)] = std::move(entry);
    ++allCount;
    ++regularCount;
    IndexNewPlace(place);
    return place;
}

int TerrainElementListClass::AppendAdded(TerrainElementClass entry)
{
    if (allCount >= kMaxInUse)
        return -1;
    const int place = allCount;
    Touch(place + 1);
    list[static_cast<std::size_t>(place)] = std::move(entry);
    ++allCount;
    IndexNewPlace(place);
    return place;
}

void TerrainElementListClass::ReplaceEntries(std::vector<TerrainElementClass> entries)
{
    Init();
    const std::size_t kept = std::min<std::size_t>(entries.size(), kMaxInUse);
    Touch(static_cast<int>(kept));
    std::move(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept), list.begin());
    allCount = regularCount = static_cast<int>(kept);
    RebuildIndex();
}

void TerrainElementListClass::RemoveAt(int place)
{
    if (place < 0 || place >= allCount)
        return;
    const auto at = list.begin() + place;
    std::rotate(at, at + 1, list.begin() + allCount);
    // The removed record now sits in the first free place, where a later add may reuse it.
    --allCount;
    if (place < regularCount)
        --regularCount;
    RebuildIndex();
}

void TerrainElementListClass::MoveEntry(int from, int to)
{
    if (from < 0 || from >= allCount || to < 0 || to >= allCount || from == to)
        return;
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    RebuildIndex();
}
