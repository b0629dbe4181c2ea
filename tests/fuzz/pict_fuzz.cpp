// The PICT reader on any bytes: it refuses with a message or gives a picture of its frame, and a
// picture it read, written again, reads back the same.
#include "formats/pict.h"
#include "model/pictureutils_pixels.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    const FileResultOf<QImage> read = ReadPictFile(input, QStringLiteral("fuzz.pict"));
    if (!read.ok) {
        if (read.message.isEmpty() || !read.value.isNull())
            std::abort();
        return 0;
    }
    const QImage& picture = read.value;
    if (picture.isNull() || picture.width() > kPictLargestSide || picture.height() > kPictLargestSide)
        std::abort();
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    if (!WritePict(output, picture))
        std::abort();
    output.close();
    output.open(QIODevice::ReadOnly);
    const FileResultOf<QImage> again = ReadPictFile(output, QStringLiteral("again.pict"));
    if (!again.ok || again.value.size() != picture.size())
        std::abort();
    std::vector<QRgb> a(static_cast<size_t>(picture.width()));
    std::vector<QRgb> b(a.size());
    for (int y = 0; y < picture.height(); ++y) {
        ReadPixelRow(picture, y, 0, picture.width(), a.data());
        ReadPixelRow(again.value, y, 0, picture.width(), b.data());
        if (a != b)
            std::abort();
    }
    return 0;
}
