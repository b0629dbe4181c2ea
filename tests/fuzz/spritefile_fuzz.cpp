// The sprite file reader on any bytes: it always ends, gives no more entries than 12-byte records fit into
// the bytes, and no sprite picture beyond the size limit or of another size than its partner.
#include "formats/spritefile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const SpriteFileReadResult read = ReadSpriteBytes(bytes, QStringLiteral("Terrain"), 32);
    if (!read.read)
        return size == 0 ? 0 : (std::abort(), 0);
    if (qint64(read.sprites.size()) * 12 > qint64(size))
        std::abort();
    for (const VHSpriteClass& sprite : read.sprites) {
        for (const QImage* picture : { &sprite.Image, &sprite.Shadow })
            if (!picture->isNull() && qint64(picture->width()) * picture->height() > kLargestSpritePixels)
                std::abort();
        if (!sprite.Image.isNull() && !sprite.Shadow.isNull() && sprite.Image.size() != sprite.Shadow.size())
            std::abort();
    }
    return 0;
}
