// The new map dialog's reading of a background file's header as a size template, on any bytes: a message
// exactly for fewer than 16 bytes, a signature warning exactly for a start other than "MAPI", and the
// sizes as the bytes at 8 and 12 hold them in both byte orders; the question only across VE2.
#include "formats/bgmtemplateheader.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int expected : { 2, 3, 6, 7 }) {
        const BGMTemplateHeader header = ReadBGMTemplateHeader(content, QStringLiteral("fuzz.bgm"), expected);
        const bool mapi = content.left(4).toUpper() == "MAPI";
        if (header.signatureWarning.isEmpty() != (mapi || size == 0))
            std::abort();
        if (header.message.isEmpty() != (size >= 16))
            std::abort();
        if (size < 16) {
            if (header.question || header.widthBig || header.heightBig || header.widthLittle || header.heightLittle)
                std::abort();
            continue;
        }
        if (header.foundType != 2 && header.foundType != 3)
            std::abort();
        if (header.question != ((expected == 2) != (header.foundType == 2)))
            std::abort();
        const auto* raw = reinterpret_cast<const uchar*>(content.constData());
        if (header.Width(2) != qFromBigEndian<qint32>(raw + 8) || header.Height(2) != qFromBigEndian<qint32>(raw + 12)
            || header.Width(3) != qFromLittleEndian<qint32>(raw + 8)
            || header.Height(3) != qFromLittleEndian<qint32>(raw + 12))
            std::abort();
    }
    return 0;
}
