// The LOS reader on any bytes, for a small map whose size the first two bytes choose; whatever it
// reads must write back as the same bits (the unused high bits of each row cleared), and read again
// as the same table.
#include "formats/losfile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int xTiles = data[0] % 64;
    const int yTiles = data[1] % 64;
    QByteArray content(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));

    QBuffer input(&content);
    input.open(QIODevice::ReadOnly);
    const FileResultOf<LosDataClass> read = ReadLosFile(input, xTiles, yTiles, QStringLiteral("fuzz.los"));
    if (!read.ok)
        std::abort(); // every size here fits, and a buffer never fails to read
    const LosDataClass& table = read.value;
    const std::int64_t wanted = table.ByteCount();
    if ((content.size() < wanted) != !read.message.isEmpty())
        std::abort();

    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    if (!WriteLosContent(output, table, xTiles, yTiles, QByteArrayLiteral("v0")))
        std::abort();
    if (written.size() != wanted + 26)
        std::abort();

    const int count = table.MegaTilesCount();
    const std::int64_t rowBytes = table.RowBytes();
    for (qsizetype i = 0; i < wanted; ++i) {
        std::uint8_t expected = i < content.size() ? std::uint8_t(content[i]) : 0;
        if (i % rowBytes == rowBytes - 1 && count % 8 != 0)
            expected &= std::uint8_t((1u << (count % 8)) - 1);
        if (std::uint8_t(written[i]) != expected)
            std::abort();
    }

    // The flags agree with the bits they came from.
    for (int viewer = 0; viewer < count; viewer += 7)
        for (int target = 0; target < count; ++target)
            for (int view = 0; view < LosDataClass::ViewCount; ++view) {
                const qsizetype at = (4 * qsizetype(viewer) + view) * rowBytes + target / 8;
                const bool bit = at < content.size() && ((std::uint8_t(content[at]) >> (target % 8)) & 1);
                if (table.Flag(viewer, target, view) != bit)
                    std::abort();
            }

    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    const FileResultOf<LosDataClass> reread = ReadLosFile(again, xTiles, yTiles, QStringLiteral("fuzz.los"));
    if (!reread.ok || !reread.message.isEmpty() || !std::ranges::equal(reread.value.Bits(), table.Bits()))
        std::abort();
    return 0;
}
