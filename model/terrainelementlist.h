#pragma once

#include "model/terrainelementclass.h"
#include "model/terrainelementsettings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The terrain element table: places 0 to 5000, of which at most 5000 are ever in use. The regular
// entries read from an elements file come first, then the entries added for values that a map uses
// but the file lacks. A place is an index into the table, not a class number.
//
// Maps look up every element value on load, so the table keeps an index from class number to the
// lowest place in use that holds it. Everything that changes a class number or moves entries goes
// through the table, which keeps the index in step; entries are read through At() and changed
// through Edit().
class TerrainElementListClass {
public:
    static constexpr int kPlaces = 5001;
    static constexpr int kMaxInUse = 5000;

    TerrainElementListClass(); // runs Init

    const TerrainElementClass& At(int place) const { return list[static_cast<std::size_t>(place)]; }
    int ListAllCount() const { return allCount; }
    int ListRegularCount() const { return regularCount; }

    // Write access to one entry; when the edit has changed the entry's class number the index is
    // brought up to date as the editor goes out of scope.
    class EntryEditor {
    public:
        EntryEditor(TerrainElementListClass& table, int place);
        EntryEditor(const EntryEditor&) = delete;
        EntryEditor& operator=(const EntryEditor&) = delete;
        ~EntryEditor();
        TerrainElementClass* operator->() { return &entry; }
        TerrainElementClass& operator*() { return entry; }

    private:
        TerrainElementListClass& table;
        TerrainElementClass& entry;
        std::int32_t classNumberBefore;
        QByteArray categoryBefore;
    };
    EntryEditor Edit(int place) { return EntryEditor(*this, place); }

    // A fresh default record in every place (class number = place, "Unknown value", white,
    // overwriteable, no sprite); both counts 0.
    void Init();
    void SetAllToUnused();
    // Drops the added entries; their records stay in the now free places until an add reuses them.
    void DeleteAllUnknowns();

    // The place of the element of `classNumber`, or -1. Among the regular entries the place equal to
    // the number is tried first; otherwise the lowest place in use holding the number wins. The index
    // holds that answer itself, so a number in the flat range is one read.
    int GetClassNumber(std::int32_t classNumber) const
    {
        const std::uint32_t slot = FlatSlot(classNumber);
        if (slot < flatPlace.size())
            return flatPlace[slot];
        return slot < kFlatSlots ? -1 : SparsePlace(classNumber);
    }

    // Marks the value's entry used, or adds an "Unknown value" / "Negative value" entry for it while
    // fewer than 5000 places are in use. Returns the entry's place, -1 when the table is full.
    int MarkUsedOrAddAsUnknown(std::int32_t classNumber, const TerrainElementSettings& settings);
    // Whether the entry that the last MarkUsedOrAddAsUnknown found was a tree; an added one never is.
    bool LastMarkUsedOrAddedWasTree() const { return lastMarkedWasTree; }

    // These two work on all 5001 places, free ones included.
    void SetAllToOverwriteable(bool flag);
    void SetAllToInvertOverwriteable();
    // `isExpanded` answers for a category whether the terrain table window shows it expanded; with
    // no window every flag becomes false. It is asked once for each spelling of a category. A nonzero
    // `answersVersion` names the state the answers come from (a number the window takes afresh for
    // every change): while it and the categories stay the same, the answers of the last scan hold and
    // nothing is asked. The flags of all places are set either way.
    void ReScanCategoryExpansionStates(
        const std::function<bool(const QByteArray& category)>& isExpanded, std::uint64_t answersVersion = 0);
    // Recolours every "Unknown value" record, on all places, after the colour setting changed.
    void ActualizeUnknownCouleurs(const TerrainElementSettings& settings);
    // Recomputes IsExplosive on all places after a mine word changed.
    void ReScanExplosiveState(const TerrainElementSettings& settings);

    // Filling and rearranging, for the reader and the elements file editor.
    // Adds a regular entry at place ListRegularCount(); only while no added entries exist and fewer
    // than 5000 places are in use. Returns the place, or -1 when it could not be added.
    int AppendRegular(TerrainElementClass entry);
    // Adds an entry after the regular ones and the added ones so far (the reader's "not defined").
    int AppendAdded(TerrainElementClass entry);
    // Replaces every entry: `entries` become the regular entries, in order (at most 5000 are kept).
    void ReplaceEntries(std::vector<TerrainElementClass> entries);
    // Removes the entry in use at `place`; the entries behind it move up one place.
    void RemoveAt(int place);
    // Moves the entry in use at `from` to `to`, shifting the ones between.
    void MoveEntry(int from, int to);

private:
    // The number's slot in the flat index; kFlatSlots or more for numbers outside its range. The sum
    // wraps on purpose: numbers below the range land far above it.
    static std::uint32_t FlatSlot(std::int32_t classNumber)
    {
        return static_cast<std::uint32_t>(classNumber) + kFlatLowest;
    }
    // Out of line, so that loops over many values keep the flat read alone in registers.
    int SparsePlace(std::int32_t classNumber) const;
    void IndexNewPlace(int place);
    void RebuildIndex();
    void NumberCategories() const;
    static TerrainElementClass DefaultEntry(int place);
    static bool IsDefaultEntry(const TerrainElementClass& entry, int place);
    // Places from `end` on may hold other records than DefaultEntry's from now on.
    void Touch(int end) { changedEnd = std::max(changedEnd, end); }

    // Class numbers of real files are small and dense, and maps mark tiles of no element with small
    // negative ones (-1 above all); a flat table from -kFlatLowest, as long as the highest number in
    // use, answers those, a hash map the rest.
    static constexpr std::uint32_t kFlatLowest = 256;
    static constexpr std::uint32_t kFlatSlots = kFlatLowest + (1u << 16);

    std::vector<TerrainElementClass> list;
    // The places from here on hold the records DefaultEntry makes: Init remakes only those before it.
    int changedEnd = 0;
    int allCount = 0;
    int regularCount = 0;
    bool lastMarkedWasTree = false;
    std::vector<std::int16_t> flatPlace;
    std::unordered_map<std::int32_t, std::int16_t> sparsePlace;

    // The category of every place as a number, equal spellings alike, so that the expansion scan before
    // a paint asks once per category instead of once per place. Numbered again when a category may have
    // changed.
    mutable std::vector<std::int16_t> categoryIdOfPlace;
    mutable std::vector<QByteArray> categoryOfId;
    mutable bool categoryIdsStale = true;
    // The last scan's answers by category number, and the version they were given for (0: none).
    std::vector<char> expandedOfId;
    std::uint64_t expandedAnswersVersion = 0;
};
