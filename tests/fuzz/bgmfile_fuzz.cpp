// The background, overview and minimap readers on any bytes: headers are read or refused, and pixels
// are read only into a picture of the header's size when the file holds them all.
#include "formats/bgmfile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    const FileResultOf<BGMHeader> header = ReadBGMHeader(input, QStringLiteral("fuzz.bgm"));
    if (header.ok != (size >= 16) || (!header.ok && header.message.isEmpty()))
        std::abort();
    for (int type : { 2, 3 }) {
        input.seek(0);
        const FileResultOf<OverviewHeader> overview
            = ReadOverviewHeader(input, QStringLiteral("fuzz.ovm"), MapPictureKind::OVM, type);
        if (overview.ok != header.ok)
            std::abort();
        if (!header.ok)
            continue;
        const qint32 width = header.value.Width(type);
        const qint32 height = header.value.Height(type);
        const FileResultOf<QImage> pixels = ReadMapPicturePixels(
            input, width, height, header.value.depth, MapPictureByteOrder(type), QStringLiteral("memory"));
        // In pixels: three bytes a pixel of two 31-bit sides overflow 64 bits.
        const bool fits = width > 0 && height > 0
            && std::int64_t(width) * height <= (std::int64_t(size) - 16) / (header.value.depth == 24 ? 3 : 2);
        if (pixels.ok != fits || (pixels.ok && pixels.value.size() != QSize(width, height)))
            std::abort();
    }
    return 0;
}
