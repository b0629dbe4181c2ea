// The roof file reader on any bytes: refused with a message, or a roof list in which every roof has the
// pictures its entry asks for, of its own size, and whose picture bytes together stay within a few times
// the file's length; read from a device, as the editor reads a file, the same.
#include "formats/rooffile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FileResultOf<RoofFileContents> result = ReadRoofFile(content, QStringLiteral("Roof100"));
    QByteArray held = content;
    QBuffer device(&held);
    device.open(QIODevice::ReadOnly);
    const FileResultOf<RoofFileContents> fromDevice = ReadRoofFile(device, QStringLiteral("Roof100"));
    if (fromDevice.ok != result.ok || fromDevice.message != result.message
        || fromDevice.value.roofs.Size() != result.value.roofs.Size() || device.pos() != device.size())
        std::abort();
    if (!result.ok) {
        if (result.message.isEmpty())
            std::abort();
        return 0;
    }
    const RoofListClass& roofs = result.value.roofs;
    std::int64_t pixels = 0;
    int count = 0;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++count) {
        if (roof->VertexCount < 0 || roof->VertexCount > RoofCoordinatesClass::kMaxVertices)
            std::abort();
        for (const QImage* picture : { &roof->ExteriorPic, &roof->InteriorPic }) {
            if (picture->isNull())
                continue;
            if (picture->size() != QSize(roof->Width, roof->Height))
                std::abort();
            pixels += std::int64_t(roof->Width) * roof->Height;
        }
        if (!roof->InteriorPic.isNull() && roof->ImageCount < 2)
            std::abort();
        // A file read whole gives every roof the pictures its entry asks for.
        const bool pictured
            = roof->Width > 0 && roof->Height > 0 && (!result.value.PolygonLayout() || roof->ImageCount >= 1);
        if (pictured && (roof->ExteriorPic.isNull() || (roof->ImageCount >= 2 && roof->InteriorPic.isNull())))
            std::abort();
    }
    if (count != roofs.Size() || 2 * pixels > 4 * std::int64_t(size))
        std::abort();
    return 0;
}
