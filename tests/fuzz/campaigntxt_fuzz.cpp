// The Campaign.txt reader on any bytes: records whose bridge counts are possible, at most two picture
// indices each, record texts made of the file's own bytes; a message only where the reading stopped.
#include "formats/campaignfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CampaignContents contents = ReadCampaignTxt(content, QStringLiteral("Campaign.txt"));
    qsizetype text = 0;
    for (const CampaignRecord& record : contents.records) {
        if (record.bridgeCount < 0 || std::size_t(record.bridgeCount) > size || record.pictureIndices.size() > 2)
            std::abort();
        if (record.pictureIndices.size() > std::size_t(record.bridgeCount))
            std::abort();
        if (record.recordText.contains('\n'))
            std::abort();
        text += record.recordText.size();
    }
    if (std::size_t(text) > size)
        std::abort();
    return 0;
}
