// The TARGA layer reader on any bytes: a header is read from 18 bytes on, and pixels only into a
// picture of the header's size when the file holds them all behind the pixel offset.
#include "formats/targalayer.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    const std::optional<TargaLayerHeader> header = ReadTargaLayerHeader(input);
    if (header.has_value() != (size >= 18))
        std::abort();
    if (!header || !header->IsSixteenBit())
        return 0;
    const FileResultOf<QImage> pixels = ReadTargaLayerPixels(input, *header, QStringLiteral("memory"));
    const std::int64_t needed = 2 * std::int64_t(header->width) * header->height;
    const bool fits = header->width > 0 && header->height > 0 && header->pixelOffset + needed <= std::int64_t(size);
    if (pixels.ok != fits || (pixels.ok && pixels.value.size() != QSize(header->width, header->height)))
        std::abort();
    return 0;
}
