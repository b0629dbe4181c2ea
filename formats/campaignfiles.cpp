#include "formats/campaignfiles.h"

#include "platform/textlines.h"
#include "platform/textutils.h"

namespace {

bool IsComment(QByteArrayView line)
{
    return line.startsWith('#');
}

// Reads lines until one is not a comment or the bytes end; the line read last, a comment when the bytes
// ended in comments, empty when nothing was left to read.
QByteArray SkipComments(TextLineReader& reader)
{
    QByteArray line;
    while (!reader.AtEnd()) {
        line = reader.ReadLine().toByteArray();
        if (!IsComment(line))
            break;
    }
    return line;
}

// The count a line reached by skipping comments gives: 0 for a comment (the file ended in comments).
int CountOf(QByteArrayView line)
{
    return IsComment(line) ? 0 : CampaignNumber(CampaignPart(line, ' ', 1));
}

} // namespace

int CampaignNumber(QByteArrayView text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    return gmLeadingInteger(text.sliced(start));
}

QByteArrayView CampaignPart(QByteArrayView line, char separator, int n)
{
    qsizetype start = 0;
    for (int part = 1; part < n; ++part) {
        const qsizetype next = line.indexOf(separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    if (n < 1)
        return {};
    const qsizetype end = line.indexOf(separator, start);
    return line.sliced(start, (end < 0 ? line.size() : end) - start);
}

StratmapContents ReadStratmapTxt(QByteArrayView bytes)
{
    StratmapContents contents;
    TextLineReader reader(bytes, DetermineLineEnd(bytes));
    const int maps = CountOf(SkipComments(reader));
    if (maps < 1 || reader.AtEnd())
        return contents;
    std::vector<StratmapRow>& rows = contents.rows.emplace();
    // Every map line takes at least one byte: a count beyond them ends with the file.
    for (int i = 0; i < maps && !reader.AtEnd();) {
        const QByteArrayView line = reader.ReadLine();
        if (IsComment(line))
            continue;
        rows.push_back(StratmapRow { i, CampaignPart(line, ' ', 1).toByteArray() });
        ++i;
    }
    return contents;
}

CampaignContents ReadCampaignTxt(QByteArrayView bytes, const QString& fileName)
{
    CampaignContents contents;
    TextLineReader reader(bytes, DetermineLineEnd(bytes));
    const qint64 passedOver = qint64(CountOf(SkipComments(reader))) + 4 + 16 + 15 + 13 + 49;
    for (qint64 counter = 0; counter < passedOver && !reader.AtEnd();) {
        if (!IsComment(reader.ReadLine()))
            ++counter;
    }
    if (!reader.AtEnd())
        SkipComments(reader);
    int records = 0;
    if (!reader.AtEnd())
        records = CountOf(SkipComments(reader));
    for (int j = 0; j < records && !reader.AtEnd();) {
        const QByteArray recordLine = reader.ReadLine().toByteArray();
        if (IsComment(recordLine))
            continue;
        CampaignRecord record;
        record.mapIndex = CampaignNumber(CampaignPart(recordLine, ',', 1));
        record.bridgeCount = CampaignNumber(CampaignPart(recordLine, ',', 10));
        // Every bridge line takes at least one byte of the rest of the file.
        if (record.bridgeCount < 0 || record.bridgeCount > bytes.size() - reader.Position()) {
            contents.message = QStringLiteral("Load Campaign.txt: the record of map ") + QString::number(record.mapIndex)
                + QStringLiteral(" in ") + fileName + QStringLiteral(" declares ")
                + QString::number(record.bridgeCount)
                + QStringLiteral(" bridges, a count that the file cannot hold. Operation stopped.");
            return contents;
        }
        record.recordText = recordLine;
        for (int k = 0; k < record.bridgeCount && !reader.AtEnd();) {
            const QByteArrayView line = reader.ReadLine();
            if (IsComment(line))
                continue;
            record.recordText += '|';
            record.recordText += line;
            if (k < 2)
                record.pictureIndices.push_back(CampaignNumber(CampaignPart(line, ',', 1)));
            ++k;
        }
        contents.records.push_back(std::move(record));
        ++j;
    }
    return contents;
}
