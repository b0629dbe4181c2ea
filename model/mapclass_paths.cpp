#include "mapclass.h"

#include <QStringView>

// The names of a map's companion files follow from the names the map holds. The rules count
// characters, not folders: the game's own tools named the sets this way, and the VE2 rule swaps a
// fixed span of characters for "Graphics" wherever the data file's folder sits.

namespace {

QString AsciiUpper(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

QString AsciiLower(QStringView text)
{
    QString lower = text.toString();
    for (QChar& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return lower;
}

QString Join(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString joined;
    joined.reserve(size);
    for (QStringView part : parts)
        joined.append(part);
    return joined;
}

enum class PrefixForm { Insert, Replace };

// VE2: the companion's prefix goes at the data file's last "MAP" ("BG" + "Map123", or "Bridg" in
// place of "Map"); when the data file lies in a Data folder, the companion lies in the Graphics
// folder beside it.
QString FromVE2DataName(
    const QString& data, QStringView prefix, PrefixForm form, bool keepFolder, QStringView suffix = {})
{
    if (data.size() <= 5)
        return {};
    const QString upper = AsciiUpper(data);
    const qsizetype f = upper.lastIndexOf(u"MAP"); // 0-based: position F - 1
    if (f < 0)
        return {};
    const QString tail = form == PrefixForm::Insert ? data.mid(f) : data.mid(f + 3);
    const QStringView path(data);
    if (f == 0)
        return Join({ prefix, tail, suffix });
    if (f < 11)
        return {};
    if (keepFolder || !upper.contains(u"DATA"))
        return Join({ path.left(f), prefix, tail, suffix });
    return Join({ path.left(f - 10), u"Graphics", path.mid(f - 6, 6), prefix, tail, suffix });
}

// VE2: a companion named after another companion: "OV"/"MM" replace the first two letters of the
// key ("BGMap123" to "OVMap123"), "Bridg"/"Roof" the whole key ("BGMap123" to "Bridg123").
QString FromVE2CompanionName(const QString& name, QStringView key, QStringView prefix, qsizetype replaced)
{
    if (name.size() <= 5)
        return {};
    const qsizetype p = AsciiUpper(name).indexOf(key);
    if (p < 0)
        return {};
    return Join({ QStringView(name).left(p), prefix, QStringView(name).mid(p + replaced) });
}

// Later types: `name` with `key` (".TXT", any case) swapped for the new ending, lower case when the
// old ending was exactly lower case.
QString SwapEnding(const QString& name, QStringView key, QStringView lower, QStringView upper)
{
    if (name.size() <= 4)
        return {};
    const QStringView ending = QStringView(name).right(4);
    if (AsciiUpper(ending.toString()) != key)
        return {};
    return Join({ QStringView(name).chopped(4), ending == AsciiLower(key) ? lower : upper });
}

// Later types, when no source gave a name: the data file's whole name with the new ending appended.
QString Fallback(const QString& data, QStringView lower)
{
    return data.size() > 2 ? Join({ data, lower }) : QString();
}

struct Ending {
    QStringView lower;
    QStringView upper;
};

constexpr Ending kBGM { u".bgm", u".BGM" };
constexpr Ending kOVM { u".ovm", u".OVM" };
constexpr Ending kMMM { u".mmm", u".MMM" };
constexpr Ending kRoof { u".rfm", u".RFM" };
constexpr Ending kLos { u".los", u".LOS" };
constexpr Ending kShadow { u"-shadow.tga", u"-shadow.TGA" };
constexpr Ending kTrunks { u"-trunks.tga", u"-trunks.TGA" };

// The first non-empty name from `sources` (name, key) with the new ending, else the fallback.
QString LaterTypePath(
    const QString& data, std::initializer_list<std::pair<const QString*, QStringView>> sources, Ending ending)
{
    for (const auto& [name, key] : sources) {
        QString result = SwapEnding(*name, key, ending.lower, ending.upper);
        if (!result.isEmpty())
            return result;
    }
    return Fallback(data, ending.lower);
}

QString FirstOf(std::initializer_list<QString> candidates)
{
    for (const QString& candidate : candidates)
        if (!candidate.isEmpty())
            return candidate;
    return {};
}

} // namespace

QString MapClass::GenerateBGMPath(bool keepFolder) const
{
    if (IsVE2())
        return FromVE2DataName(MapDataFileName, u"BG", PrefixForm::Insert, keepFolder);
    return LaterTypePath(MapDataFileName, { { &MapDataFileName, u".TXT" } }, kBGM);
}

QString MapClass::GenerateOVMPath(bool keepFolder) const
{
    if (IsVE2())
        return FirstOf({ FromVE2CompanionName(MapBGMFileName, u"BGMAP", u"OV", 2),
            FromVE2CompanionName(MapMMMFileName, u"MMMAP", u"OV", 2),
            FromVE2DataName(MapDataFileName, u"OV", PrefixForm::Insert, keepFolder) });
    return LaterTypePath(MapDataFileName,
        { { &MapBGMFileName, u".BGM" }, { &MapDataFileName, u".TXT" }, { &MapMMMFileName, u".MMM" } }, kOVM);
}

QString MapClass::GenerateMMMPath(bool keepFolder) const
{
    if (IsVE2())
        return FirstOf({ FromVE2CompanionName(MapBGMFileName, u"BGMAP", u"MM", 2),
            FromVE2CompanionName(MapOVMFileName, u"OVMAP", u"MM", 2),
            FromVE2DataName(MapDataFileName, u"MM", PrefixForm::Insert, keepFolder) });
    return LaterTypePath(MapDataFileName,
        { { &MapBGMFileName, u".BGM" }, { &MapDataFileName, u".TXT" }, { &MapOVMFileName, u".OVM" } }, kMMM);
}

QString MapClass::GenerateBridgPath(bool keepFolder) const
{
    // Only VE2 maps have a bridge file.
    if (!IsVE2())
        return {};
    return FirstOf({ FromVE2CompanionName(MapBGMFileName, u"BGMAP", u"Bridg", 5),
        FromVE2DataName(MapDataFileName, u"Bridg", PrefixForm::Replace, keepFolder) });
}

QString MapClass::GenerateRoofPath(bool keepFolder) const
{
    if (IsVE2())
        return FirstOf({ FromVE2CompanionName(MapBGMFileName, u"BGMAP", u"Roof", 5),
            FromVE2DataName(MapDataFileName, u"Roof", PrefixForm::Replace, keepFolder) });
    return LaterTypePath(MapDataFileName, { { &MapDataFileName, u".TXT" }, { &MapBGMFileName, u".BGM" } }, kRoof);
}

QString MapClass::GenerateLosPath() const
{
    if (IsVE2())
        return Join({ MapDataFileName, u".los" });
    return LaterTypePath(MapDataFileName, { { &MapDataFileName, u".TXT" } }, kLos);
}

QString MapClass::GenerateShadowPath(bool keepFolder) const
{
    if (IsVE2())
        return FromVE2DataName(MapDataFileName, u"BG", PrefixForm::Insert, keepFolder, kShadow.lower);
    return LaterTypePath(MapDataFileName, { { &MapDataFileName, u".TXT" } }, kShadow);
}

QString MapClass::GenerateTrunkPath(bool keepFolder) const
{
    if (IsVE2())
        return FromVE2DataName(MapDataFileName, u"BG", PrefixForm::Insert, keepFolder, kTrunks.lower);
    return LaterTypePath(MapDataFileName, { { &MapDataFileName, u".TXT" } }, kTrunks);
}

QString MapClass::GenerateMapNameFromDataPath() const
{
    return MapDataFileName.mid(MapDataFileName.lastIndexOf(u'/') + 1);
}
