/*
 * Builds the question texts of the map-wide terrain and elevation commands from their arguments,
 * without asking anything or touching a map. The terrain questions turn a value into digits plus
 * the name of its regular table entry, and put the rate in front of the object only when it is
 * below or above 100 percent. The border questions first decide which elements are meant, in a
 * fixed order of precedence, and word the sentence for that case.
 */
#include "editor/mapwide/mapwidequestions.h"

#include "model/terrainelementlist.h"
#include "operations/mapwide/terraintable.h"
#include "platform/macroman.h"

namespace {

// Null stands for three cases alike: no table, a value no entry carries, and an entry beyond the
// regular ones. The pointer leads into the table itself, so it must not be kept past a change of
// the table.
const TerrainElementClass* RegularEntry(const TerrainElementListClass* table, std::int32_t value)
{
    if (!table)
        return nullptr;
    // The place is used as an index, so it is checked at both ends first. Places from
    // ListRegularCount() on belong to entries that are not regular and count as unnamed.
    const int place = table->GetClassNumber(value);
    return place >= 0 && place < table->ListRegularCount() ? &table->At(place) : nullptr;
}

// Value 12 with a regular entry called Road gives "12 = Road"; without such an entry it gives
// "12".
QString Named(const TerrainElementListClass* table, std::int32_t value)
{
    return QString::number(value) + TerrainNameSuffix(table, value);
}

// The trailing blank lets the words stand directly before the next part of a sentence: 50 gives
// "(at a rate of 50%) ". Callers put an empty string in its place at 100 percent, so the sentence
// keeps its single blanks.
QString RateWords(std::int32_t percent)
{
    return QStringLiteral("(at a rate of ") + QString::number(percent) + QStringLiteral("%) ");
}

} // namespace

QString TerrainNameSuffix(const TerrainElementListClass* table, std::int32_t value)
{
    const TerrainElementClass* entry = RegularEntry(table, value);
    return entry ? QStringLiteral(" = ") + MacRomanToString(entry->Name) : QString();
}

QString NeighbouringTerrainQuestion(
    const TerrainElementListClass* table, std::int32_t newValue, std::int32_t neighbourValue, std::int32_t percent)
{
    return QStringLiteral("Do you really want to replace ") + (percent != 100 ? RateWords(percent) : QString())
        + QStringLiteral("the terrain values with a neighbouring value of ") + Named(table, neighbourValue)
        + QStringLiteral(" by the value ") + Named(table, newValue) + QStringLiteral(" ?");
}

QString BorderingTerrainQuestion(const TerrainElementListClass* table, std::int32_t newValue,
    std::int32_t sourceValue, const QByteArray& category, std::int32_t percent)
{
    const QString rate = percent != 100 ? RateWords(percent) : QString();
    const QString with = QStringLiteral(" with the value ") + Named(table, newValue) + QStringLiteral(" ?");
    if (!category.isEmpty()) {
        QString question = QStringLiteral("Do you really want to border ") + rate
            + QStringLiteral("the terrain values of members of category '") + MacRomanToString(category)
            + QLatin1Char('\'') + with;
        // Only a new value with a regular entry can raise the warning, since the category is read
        // from that entry.
        const TerrainElementClass* entry = RegularEntry(table, newValue);
        if (entry && SameTerrainCategory(entry->Category, category))
            question += QStringLiteral(
                " Warning: bordering value is member of the same category. This will lead to unexpected results !");
        return question;
    }
    if (sourceValue > kValueNotGiven)
        return QStringLiteral("Do you really want to border ") + rate + QStringLiteral("the terrain value ")
            + Named(table, sourceValue) + with;
    // Over the entire map the rate form says "terrain value" without its article.
    if (percent == 100)
        return QStringLiteral("Do you really want to border on the entire map the terrain value ")
            + Named(table, newValue) + QStringLiteral(" ?");
    return QStringLiteral("Do you really want to border ") + rate + QStringLiteral("on the entire map terrain value ")
        + Named(table, newValue) + QStringLiteral(" ?");
}

QString BorderElevationQuestion(std::int32_t value, std::int32_t lowest, std::int32_t highest, std::int32_t mode)
{
    QString question;
    // Both bounds must be open for the entire map, and this is tested before the mode, so mode 10
    // with open bounds still names the entire map. With only one bound open, for example 5 to
    // 2147483647, the mode decides between the other two forms.
    if (lowest <= kValueNotGiven && highest == kUpperBoundNotGiven)
        question = QStringLiteral("Do you really want to border the entire map's elevation with the value ");
    else if (mode == 10)
        question = QStringLiteral("Do you really want to border the elevations of the selected terrain value with the value ");
    else
        question = QStringLiteral("Do you really want to border the selected elevation range with the value ");
    return question + QString::number(value) + QStringLiteral(" ?");
}

QString RecalcElevationRangeQuestion()
{
    return QStringLiteral("Do you really want to recalculate the elevation range of the entire map ?");
}
