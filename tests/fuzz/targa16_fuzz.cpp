// The 16-bit TARGA reader on any bytes: it either refuses with a message or gives a picture of the
// header's size, and the 16-bit and 32-bit readings of the same bytes agree pixel for pixel.
#include "formats/targa16.h"
#include "model/pictureutils_pixels.h"

#include <QBuffer>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

FileResultOf<QImage> Read(QByteArray& content, QImage::Format format)
{
    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    return gmLoad16bitTARGA(input, QStringLiteral("fuzz.tga"), false, format);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FileResultOf<QImage> sixteen = Read(content, QImage::Format_RGB555);
    if (!sixteen.ok) {
        if (sixteen.message.isEmpty() || !sixteen.value.isNull())
            std::abort();
        return 0;
    }
    const QImage& picture = sixteen.value;
    if (size < 18 || picture.width() != qFromLittleEndian<quint16>(data + 12)
        || picture.height() != qFromLittleEndian<quint16>(data + 14) || picture.width() == 0
        || std::int64_t(size) < 18 + 2 * std::int64_t(picture.width()) * picture.height())
        std::abort();

    const FileResultOf<QImage> wide = Read(content, QImage::Format_RGB32);
    if (!wide.ok || wide.value.size() != picture.size())
        std::abort();
    std::vector<QRgb> a(static_cast<size_t>(picture.width()));
    std::vector<QRgb> b(a.size());
    for (int y = 0; y < picture.height(); ++y) {
        ReadPixelRow(picture, y, 0, picture.width(), a.data());
        ReadPixelRow(wide.value, y, 0, picture.width(), b.data());
        if (a != b)
            std::abort();
    }
    return 0;
}
