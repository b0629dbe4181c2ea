/*
 * Turns the text record of one campaign map into entries of a map's bridge and girder lists. The
 * count is checked before the map is touched, then both lists are sized, and a single walk over
 * the lines passes each one to Fill four times. Fill reads one rectangle and attaches one picture
 * from the caller's span.
 */
#include "operations/bridges/bridgetransfer.h"

#include "formats/campaignfiles.h"
#include "model/mapclass.h"

namespace {

// One entry from its four rectangle fields starting at `first` and the picture at `picture`.
void Fill(BridgeCoordinatesClass& entry, QByteArrayView line, int first, qint64 picture,
    std::span<const QImage> pictures)
{
    entry.Init();
    entry.Left = CampaignNumber(CampaignPart(line, ',', first));
    entry.Top = CampaignNumber(CampaignPart(line, ',', first + 1));
    entry.Width = CampaignNumber(CampaignPart(line, ',', first + 2));
    entry.Height = CampaignNumber(CampaignPart(line, ',', first + 3));
    // Tested in 64 bits before the cast to an unsigned index; a picture outside the span leaves
    // the entry without one, its rectangle still set.
    if (picture >= 0 && picture < qint64(pictures.size())) {
        entry.ImageBridge = pictures[std::size_t(picture)];
        entry.ImageCount = 1;
    }
}

} // namespace

QString TransferToTargetMap(
    MapClass& map, const QString& bridgeCount, QByteArrayView record, std::span<const QImage> pictures)
{
    const int count = CampaignNumber(bridgeCount.toLatin1());
    if (count < 0 || count > kMostImportedBridges)
        return QStringLiteral("Import of Bridges.azp: the map entry declares ") + QString::number(count)
            + QStringLiteral(" bridges, which no map can hold. Nothing imported.");
    map.BridgeCount = count;
    map.GirderCount = count;
    // Two entries per bridge, but at least four: counts 0 and 1 give 4, count 3 gives 6.
    const std::size_t entries = count >= 2 ? std::size_t(2 * count) : 4;
    map.Bridge.resize(entries);
    map.Girder.resize(entries);
    // The bridge lines follow the record line; a bridge beyond them reads every field as 0.
    const qsizetype recordLineEnd = record.indexOf('|');
    QByteArrayView rest = recordLineEnd < 0 ? QByteArrayView() : record.sliced(recordLineEnd + 1);
    bool linesLeft = recordLineEnd >= 0;
    for (int i = 0; i < count; ++i) {
        QByteArrayView line;
        if (linesLeft) {
            const qsizetype end = rest.indexOf('|');
            line = end < 0 ? rest : rest.first(end);
            // A last line without a closing bar is still read; only the bridges after it get an
            // empty line.
            linesLeft = end >= 0;
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        }
        const qint64 index = 4 * qint64(CampaignNumber(CampaignPart(line, ',', 1)));
        for (int j = 0; j < 2; ++j) {
            Fill(map.Bridge[std::size_t(2 * i + j)], line, 4 * j + 2, index + j, pictures);
            // Bridge rectangles start at parts 2 and 6, girder rectangles at 10 and 14. Picture
            // index 3 gives pictures 12 and 13 to the bridge, 14 and 15 to the girder.
            Fill(map.Girder[std::size_t(2 * i + j)], line, 4 * j + 10, index + 2 + j, pictures);
        }
    }
    return {};
}
