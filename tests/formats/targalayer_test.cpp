/*
 * Checks the layer reader in its two steps: ReadTargaLayerHeader takes the 18-byte header from a
 * device and works out where the pixels start, then ReadTargaLayerPixels uses that header and the
 * same device to make an RGB555 picture. Parsing also succeeds for encodings a layer cannot use;
 * IsSixteenBit judges them afterwards. Header and Words build the files in memory.
 */
#include <gtest/gtest.h>

#include "formats/pictureio_testing.h"
#include "formats/targalayer.h"

#include <QBuffer>

using namespace picturetesting;

namespace {

QByteArray Header(int width, int height, int imageType = 2, int depth = 16, int descriptor = 0x20, int idLength = 0,
    int mapType = 0, int mapLength = 0, int mapBits = 0)
{
    QByteArray header(18, '\0');
    header[0] = char(idLength);
    header[1] = char(mapType);
    header[2] = char(imageType);
    qToLittleEndian<quint16>(quint16(mapLength), header.data() + 5);
    header[7] = char(mapBits);
    qToLittleEndian<quint16>(quint16(width), header.data() + 12);
    qToLittleEndian<quint16>(quint16(height), header.data() + 14);
    header[16] = char(depth);
    header[17] = char(descriptor);
    return header;
}

QByteArray Words(const std::vector<quint16>& words)
{
    QByteArray bytes;
    // The comma makes both appends one statement, so the loop needs no braces. The low byte goes
    // first: 0x7C00 gives 00 7C.
    for (quint16 word : words)
        bytes += char(word & 0xFF), bytes += char(word >> 8);
    return bytes;
}

// The buffer ends with this function, so it serves only checks of the header; reading pixels needs
// a buffer that stays open.
std::optional<TargaLayerHeader> ParseHeader(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadTargaLayerHeader(buffer);
}

TEST(TargaLayer, PixelOffsetSkipsImageIdAndColourMap)
{
    struct Case {
        int idLength, mapLength, mapBits;
        qint64 offset;
    };
    // The offset is 18 plus the id and the map. With 15-bit entries counted as two bytes, 18 + 4 +
    // 512 = 534. Three 4-bit entries are 12 bits and take two bytes together, giving 20, where
    // rounding up each entry would give 21.
    for (auto [idLength, mapLength, mapBits, offset] : { Case { 0, 0, 0, 18 }, Case { 4, 256, 24, 790 },
             Case { 4, 256, 15, 534 }, Case { 0, 10, 16, 38 }, Case { 0, 10, 32, 58 }, Case { 0, 3, 4, 20 } }) {
        const auto header = ParseHeader(Header(1, 1, 2, 16, 0, idLength, mapLength ? 1 : 0, mapLength, mapBits));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->pixelOffset, offset) << idLength << " " << mapLength << " " << mapBits;
    }
    // One byte short of a header gives no value at all.
    EXPECT_FALSE(ParseHeader(Header(1, 1).left(17)));
}

TEST(TargaLayer, OnlyUncompressedFifteenAndSixteenBitFilesCount)
{
    struct Case {
        int type, depth;
        const char* text;
    };
    // A null text marks a file that is accepted; otherwise it is the refusal expected.
    for (auto [type, depth, text] : { Case { 2, 16, nullptr }, Case { 2, 15, nullptr },
             Case { 10, 16,
                 "image is not 16-bit encoded: file a.tga is a 16-bit RLE-compressed, True-color Image. "
                 "Operation stopped." },
             Case { 2, 24,
                 "image is not 16-bit encoded: file a.tga is a 24-bit Uncompressed, True-color Image. "
                 "Operation stopped." },
             Case { 1, 8,
                 "image is not 16-bit encoded: file a.tga is a 8-bit Uncompressed, Color-mapped Image. "
                 "Operation stopped." } }) {
        const auto header = ParseHeader(Header(1, 1, type, depth));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->IsSixteenBit(), text == nullptr);
        if (text) {
            EXPECT_EQ(TargaNotSixteenBitText(*header, QStringLiteral("a.tga")), QLatin1StringView(text));
        }
    }
}

TEST(TargaLayer, BottomUpAndTopDownFilesGiveTheSamePicture)
{
    const QByteArray topDown = Header(2, 2, 2, 16, 0x20) + Words({ 0x7C00, 0x03E0, 0x001F, 0x7FFF });
    // The lower row is stored first, the depth is 15, two words have bit 15 set and bytes follow
    // the pixels; none of this may change the picture.
    const QByteArray bottomUp = Header(2, 2, 2, 15, 0x00) + Words({ 0x801F, 0xFFFF, 0x7C00, 0x03E0 }) + "footer";
    QImage pictures[2];
    int i = 0;
    for (const QByteArray& bytes : { topDown, bottomUp }) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const auto header = ReadTargaLayerHeader(buffer);
        ASSERT_TRUE(header);
        const auto read = ReadTargaLayerPixels(buffer, *header, QStringLiteral("memory"));
        ASSERT_TRUE(read.ok) << read.message.toStdString();
        EXPECT_EQ(read.value.format(), QImage::Format_RGB555);
        pictures[i++] = read.value;
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    // Bit 15 plays no part: the attribute bit of 0xFFFF leaves the layer's white.
    EXPECT_EQ(reinterpret_cast<const quint16*>(pictures[1].constScanLine(1))[1], 0x7FFF);
}

TEST(TargaLayer, ShortOrEmptyPixelAreasAreRefusedBeforeAPictureIsMade)
{
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    // Three words are 6 bytes where 2 by 2 pixels need 8. The map of 300 entries claims 900 bytes,
    // so its pixels would start at 918, far past the end. With a zero width the message is just
    // the name handed to the reader.
    for (const auto& [bytes, message] :
        { Case { Header(2, 2) + Words({ 1, 2, 3 }), "ReadRGBsurface16: too few pixel datas in file" },
            Case { Header(2, 2, 2, 16, 0x20, 0, 1, 300, 24) + Words({ 1, 2, 3, 4 }),
                "ReadRGBsurface16: too few pixel datas in file" },
            Case { Header(65535, 65535) + Words({ 1 }), "ReadRGBsurface16: too few pixel datas in file" },
            Case { Header(0, 2) + Words({ 1, 2 }), "memory" } }) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const auto header = ReadTargaLayerHeader(buffer);
        // The header is whole in all four cases, so the refusal has to come from the pixel step.
        ASSERT_TRUE(header);
        const auto read = ReadTargaLayerPixels(buffer, *header, QStringLiteral("memory"));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.message, QLatin1StringView(message));
        EXPECT_TRUE(read.value.isNull());
    }
}

} // namespace
