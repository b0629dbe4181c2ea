// The bridge file reader on any bytes: refused with a message, or two slots whose pictures have the
// size of their slots and whose pixels the file held (two entries may point at the same pixels).
#include "formats/bridgefile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    const FileResultOf<BridgeFileContents> result = ReadBridgFile(input, QStringLiteral("Bridg100"));
    if (!result.ok) {
        if (result.message.isEmpty())
            std::abort();
        return 0;
    }
    if (result.value.bridgeCount != 1 || (result.value.entryCount != 1 && result.value.entryCount != 2))
        std::abort();
    for (const BridgeCoordinatesClass& slot : result.value.bridges) {
        if (slot.Width < 0 || slot.Height < 0)
            std::abort();
        if (!slot.ImageBridge.isNull()) {
            if (slot.ImageBridge.size() != QSize(slot.Width, slot.Height) || slot.ImageCount != 1)
                std::abort();
            if (2 * std::int64_t(slot.Width) * slot.Height > std::int64_t(size))
                std::abort();
        }
    }
    return 0;
}
