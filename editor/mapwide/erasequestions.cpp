/*
 * Words the confirmation questions asked before a map-wide change of terrain or elevation. Each
 * function only builds text from its arguments and changes nothing. The terrain question first has
 * EraseTerrainKind sort the request into one of three kinds, and the elevation question picks its
 * sentence from a table by command and by selection.
 */
#include "editor/mapwide/erasequestions.h"

#include "editor/mapwide/mapwidequestions.h"
#include "model/terrainelementlist.h"
#include "platform/macroman.h"

namespace {

// Ends in a space of its own, so a question that leaves the rate out does not show a double space.
QString Rate(int percent)
{
    return QStringLiteral("(at a rate of ") + QString::number(percent) + QStringLiteral("%) ");
}

} // namespace

// A category outranks an old value, which is then ignored. Without either, the whole map is
// filled.
TerrainEraseKind EraseTerrainKind(std::int32_t oldValue, const QByteArray& category)
{
    if (!category.isEmpty())
        return TerrainEraseKind::ReplaceByCategory;
    return oldValue <= kValueNotGiven ? TerrainEraseKind::Fill : TerrainEraseKind::Replace;
}

// With new value 5, old value 3, no category and 50 percent, names left aside, this gives "Do you
// really want to replace (at a rate of 50%) the terrain value 3 by the value 5 ?". At 100 percent
// the words in brackets drop out.
QString EraseTerrainQuestion(std::int32_t newValue, std::int32_t oldValue, const QByteArray& category, int percent,
    const TerrainElementListClass* table)
{
    const QString rate = percent == 100 ? QString() : Rate(percent);
    const QString newText = QString::number(newValue) + TerrainNameSuffix(table, newValue) + QStringLiteral(" ?");
    switch (EraseTerrainKind(oldValue, category)) {
    case TerrainEraseKind::Fill:
        return QStringLiteral("Do you really want to fill ") + rate
            + QStringLiteral("the entire map terrain with the value ") + newText;
    case TerrainEraseKind::Replace:
        return QStringLiteral("Do you really want to replace ") + rate + QStringLiteral("the terrain value ")
            + QString::number(oldValue) + TerrainNameSuffix(table, oldValue) + QStringLiteral(" by the value ")
            + newText;
    case TerrainEraseKind::ReplaceByCategory:
        break;
    }
    return QStringLiteral("Do you really want to replace ") + rate
        + QStringLiteral("the terrain values of members of category '") + MacRomanToString(category)
        + QStringLiteral("' by the value ") + newText;
}

QString ElevationCommandQuestion(ElevationCommand command, const QString& number, const ElevationSelection& selection)
{
    enum Form { EntireMap, TerrainValue, ElevationRange };
    // The bounds are tested before the mode: with neither given the question speaks of the entire
    // map, even in terrain value mode. A single given bound is enough to leave that case.
    const Form form = selection.lowBound <= kValueNotGiven && selection.highBound >= kUpperBoundNotGiven ? EntireMap
        : selection.selectMode == ElevationSelection::kTerrainValueMode                                  ? TerrainValue
                                                                        : ElevationRange;
    // Rows follow the numeric values of ElevationCommand, columns the order of Form. Reordering
    // either enumeration without the table would pair a command with another one's question.
    static const char* const texts[3][3] = {
        { "Do you really want to fill the entire map elevation with the value ",
            "Do you really want to set the elevations of the selected terrain value to the value ",
            "Do you really want to fill the selected elevation range with the value " },
        { "Do you really want to add to the entire map's elevation the value ",
            "Do you really want to add to the elevations of the selected terrain value the value ",
            "Do you really want to add to the selected elevation range the value " },
        { "Do you really want to multiply the entire map's elevation by the value ",
            "Do you really want to multiply the elevations of the selected terrain value by the value ",
            "Do you really want to multiply the selected elevation range by the value " },
    };
    return QLatin1StringView(texts[int(command)][form]) + number + QStringLiteral(" ?");
}

QString FactorText(double factor)
{
    // Qt's default format keeps six significant digits, so 2.0 reads "2", 1.5 reads "1.5" and
    // 0.33333333 reads "0.333333"; the text can be rounder than the factor itself.
    return QString::number(factor);
}

QString AutoCodeTerrainQuestion()
{
    return QStringLiteral("Do you really want to erase the entire map via auto-coding ?");
}
