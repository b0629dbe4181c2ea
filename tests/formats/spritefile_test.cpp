#include "formats/spritefile.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <vector>

namespace {

// A sprite file made in the test: the header, then each record as its line table and codes give it.
class SpriteFileBytes {
public:
    explicit SpriteFileBytes(bool bigEndian, const char* signature = nullptr)
        : big_(bigEndian)
    {
        bytes_.append(signature ? signature : bigEndian ? "SPRI" : "IRPS", 4);
        Long(0);
        Short(0);
        countAt_ = bytes_.size();
        Short(0);
        Short(0);
        Short(0);
        Short(0);
        Short(1001);
    }

    struct Line {
        bool empty = false;
        std::vector<int> codes; // bytes; colours are written as two bytes by Colour()
    };

    // A record; `extra` bytes follow the codes inside the data size.
    SpriteFileBytes& Sprite(int width, int height, int hotX, int hotY, const std::vector<Line>& lines, int extra = 0)
    {
        QByteArray data;
        for (const Line& line : lines)
            data.append(Pack16(line.empty ? 0xFFFF : 0));
        for (const Line& line : lines)
            for (int code : line.codes)
                data.append(char(code));
        data.append(QByteArray(extra, '\x5A'));
        Short(std::int16_t(width));
        Short(std::int16_t(height));
        Short(std::int16_t(hotX));
        Short(std::int16_t(hotY));
        Long(std::int32_t(data.size()));
        bytes_.append(data);
        ++count_;
        SetCount(count_);
        return *this;
    }

    // The two bytes of a 16-bit colour in the file's order, for a line's codes.
    std::vector<int> Colour(std::uint16_t value) const
    {
        return big_ ? std::vector<int> { value >> 8, value & 0xFF } : std::vector<int> { value & 0xFF, value >> 8 };
    }

    void SetCount(int count) { Put16(countAt_, std::uint16_t(count)); }
    void SetTag(int tag) { Put16(18, std::uint16_t(tag)); }
    void SetDataSize(qsizetype recordAt, std::int32_t size)
    {
        const QByteArray packed = Pack32(std::uint32_t(size));
        bytes_.replace(recordAt + 8, 4, packed);
    }
    QByteArray& Bytes() { return bytes_; }

private:
    QByteArray Pack16(std::uint16_t value) const
    {
        uchar out[2];
        big_ ? qToBigEndian(value, out) : qToLittleEndian(value, out);
        return QByteArray(reinterpret_cast<const char*>(out), 2);
    }
    QByteArray Pack32(std::uint32_t value) const
    {
        uchar out[4];
        big_ ? qToBigEndian(value, out) : qToLittleEndian(value, out);
        return QByteArray(reinterpret_cast<const char*>(out), 4);
    }
    void Short(std::int16_t value) { bytes_.append(Pack16(std::uint16_t(value))); }
    void Long(std::int32_t value) { bytes_.append(Pack32(std::uint32_t(value))); }
    void Put16(qsizetype at, std::uint16_t value) { bytes_.replace(at, 2, Pack16(value)); }

    bool big_;
    QByteArray bytes_;
    qsizetype countAt_ = 0;
    int count_ = 0;
};

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Three sprites: colours with a shadow run and a transparent run, a shadow-only one with an empty line,
// and a colour-only one whose run is longer than its width.
SpriteFileBytes Trees(bool big)
{
    SpriteFileBytes file(big);
    file.Sprite(4, 3, 2, 1,
        { { false, Join({ { 255, 2 }, file.Colour(0x7C00), file.Colour(0x03E0), { 245, 2, 237 } }) },
            { true, {} }, { false, Join({ { 0, 1, 201, 1 }, file.Colour(0x7FFF), { 237 } }) } });
    file.Sprite(3, 2, 0, 0, { { true, {} }, { false, { 249, 3, 237 } } });
    file.Sprite(2, 1, -4, 9, { { false, Join({ { 255, 3 }, file.Colour(0x001F), file.Colour(0x8000), file.Colour(0x1234), { 237 } }) } },
        5);
    return file;
}

QRgb At(const QImage& picture, int x, int y)
{
    return picture.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST(SpriteFile, BothByteOrdersGiveTheSameSprites)
{
    for (bool big : { true, false }) {
        SCOPED_TRACE(big ? "SPRI" : "IRPS");
        const SpriteFileReadResult read = ReadSpriteBytes(Trees(big).Bytes(), QStringLiteral("Terrain"), 32);
        ASSERT_TRUE(read.read);
        EXPECT_TRUE(read.messages.isEmpty());
        EXPECT_EQ(read.headerID, big ? QStringLiteral("SPRI") : QStringLiteral("IRPS"));
        ASSERT_EQ(read.sprites.size(), 3u);

        const VHSpriteClass& first = read.sprites[0];
        EXPECT_EQ(first.OffsetX, 2);
        EXPECT_EQ(first.OffsetY, 1);
        ASSERT_FALSE(first.Image.isNull());
        ASSERT_FALSE(first.Shadow.isNull());
        EXPECT_EQ(At(first.Image, 0, 0), 0xF80000u); // 0x7C00: full red is 248
        EXPECT_EQ(At(first.Image, 1, 0), 0x00F800u);
        EXPECT_EQ(At(first.Image, 2, 0), 0xFFFFFFu); // shadow pixels stay white in the image
        EXPECT_EQ(At(first.Shadow, 2, 0), 0u);
        EXPECT_EQ(At(first.Shadow, 3, 0), 0u);
        EXPECT_EQ(At(first.Shadow, 1, 0), 0xFFFFFFu);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(At(first.Image, x, 1), 0xFFFFFFu); // the empty line
        EXPECT_EQ(At(first.Image, 1, 2), 0xF8F8F8u); // 0x7FFF is drawn, not see-through

        const VHSpriteClass& shadowOnly = read.sprites[1];
        EXPECT_TRUE(shadowOnly.Image.isNull());
        ASSERT_FALSE(shadowOnly.Shadow.isNull());
        EXPECT_EQ(At(shadowOnly.Shadow, 2, 1), 0u);
        EXPECT_EQ(At(shadowOnly.Shadow, 0, 0), 0xFFFFFFu);
        EXPECT_TRUE(shadowOnly.IsDefined());

        // The run of three colours draws two, consumes all three, and the extra bytes are passed over.
        const VHSpriteClass& colourOnly = read.sprites[2];
        EXPECT_EQ(colourOnly.OffsetX, -4);
        ASSERT_FALSE(colourOnly.Image.isNull());
        EXPECT_TRUE(colourOnly.Shadow.isNull());
        EXPECT_EQ(At(colourOnly.Image, 0, 0), 0x0000F8u);
        EXPECT_EQ(At(colourOnly.Image, 1, 0), 0x000000u); // 0x8000: only bit 15, black
    }
}

TEST(SpriteFile, HeaderCases)
{
    struct Case {
        const char* what;
        const char* signature;
        int tag;
        QString headerID;
        int messages;
        std::size_t filled;
    };
    for (const Case& c : { Case { "lower case", "spri", 1001, QStringLiteral("SPRI"), 0, 3 },
             Case { "mixed case little-endian", "IrPs", 1001, QStringLiteral("IRPS"), 0, 3 },
             Case { "unknown signature read big-endian", "ABCD", 1001, QStringLiteral("ABCD"), 1, 3 },
             Case { "tag 1000: three empty entries", "SPRI", 1000, QStringLiteral("SPRI"), 0, 0 } }) {
        SCOPED_TRACE(c.what);
        const bool big = QByteArray(c.signature).toUpper() != "IRPS";
        SpriteFileBytes file = Trees(big);
        file.Bytes().replace(0, 4, c.signature);
        file.SetTag(c.tag);
        const SpriteFileReadResult read = ReadSpriteBytes(file.Bytes(), QStringLiteral("Terrain"), 32);
        EXPECT_EQ(read.headerID, c.headerID);
        EXPECT_EQ(read.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(read.messages.front(), QStringLiteral("file format may be wrong, header found: ABCD"));
        }
        ASSERT_EQ(read.sprites.size(), 3u);
        std::size_t filled = 0;
        for (const VHSpriteClass& sprite : read.sprites)
            filled += sprite.IsDefined() ? 1 : 0;
        EXPECT_EQ(filled, c.filled);
    }
}

TEST(SpriteFile, EmptyAndShortFiles)
{
    const SpriteFileReadResult empty = ReadSpriteBytes(QByteArray(), QStringLiteral("Terrain"), 32);
    EXPECT_FALSE(empty.read);
    EXPECT_EQ(empty.messages, QStringList { QStringLiteral("empty file: Terrain") });

    // Ending before the count: no sprites.
    const SpriteFileReadResult header = ReadSpriteBytes(QByteArray("SPRI\0\0\0\0", 8), QStringLiteral("T"), 32);
    EXPECT_TRUE(header.read);
    EXPECT_TRUE(header.sprites.empty());

    // A file cut inside its second record keeps the first; what follows holds no picture the file lacks.
    QByteArray cut = Trees(true).Bytes();
    cut.truncate(20 + 12 + 6 + 12);
    const SpriteFileReadResult shorter = ReadSpriteBytes(cut, QStringLiteral("T"), 32);
    ASSERT_FALSE(shorter.sprites.empty());
    EXPECT_TRUE(shorter.sprites[0].IsDefined());
}

TEST(SpriteFile, DamagedRecordsAreBounded)
{
    // 32,767 sprites announced in a 100-byte file: no more entries than 12-byte records fit.
    SpriteFileBytes many(true);
    many.Bytes().append(QByteArray(80, '\0'));
    many.SetCount(32767);
    const SpriteFileReadResult cut = ReadSpriteBytes(many.Bytes(), QStringLiteral("T"), 32);
    EXPECT_EQ(cut.sprites.size(), std::size_t((100 - 20) / 12));

    // A negative count holds none.
    SpriteFileBytes negative = Trees(true);
    negative.SetCount(-3);
    EXPECT_TRUE(ReadSpriteBytes(negative.Bytes(), QStringLiteral("T"), 32).sprites.empty());

    // A huge sprite is read without pictures, and the next record is still found.
    SpriteFileBytes huge(true);
    huge.Sprite(32767, 32767, 0, 0, { { false, { 245, 9, 237 } } });
    huge.Sprite(1, 1, 0, 0, { { false, { 249, 1, 237 } } });
    const SpriteFileReadResult big = ReadSpriteBytes(huge.Bytes(), QStringLiteral("T"), 32);
    ASSERT_EQ(big.sprites.size(), 2u);
    EXPECT_FALSE(big.sprites[0].IsDefined());
    EXPECT_TRUE(big.sprites[1].IsDefined());

    // A data size pointing before the file's start or past its end ends the read, the entries read kept.
    for (std::int32_t size : { -1000, 0x7FFFFFF0 }) {
        SpriteFileBytes damaged = Trees(false);
        damaged.SetDataSize(20, size);
        const SpriteFileReadResult read = ReadSpriteBytes(damaged.Bytes(), QStringLiteral("Terrain"), 32);
        ASSERT_EQ(read.sprites.size(), 3u);
        EXPECT_EQ(read.messages.size(), 1);
        EXPECT_FALSE(read.sprites[1].IsDefined());
        EXPECT_FALSE(read.sprites[2].IsDefined());
    }

    // A line table larger than its data size: no pictures.
    SpriteFileBytes table(true);
    table.Sprite(2, 2, 0, 0, { { false, { 245, 2, 237 } }, { false, { 245, 2, 237 } } });
    table.SetDataSize(20, 2);
    EXPECT_FALSE(ReadSpriteBytes(table.Bytes(), QStringLiteral("T"), 32).sprites[0].IsDefined());
}

TEST(SpriteRecord, SetSpriteAndIsDefined)
{
    VHSpriteClass sprite;
    EXPECT_FALSE(sprite.IsDefined());
    QImage mask(2, 2, QImage::Format_RGB32);
    sprite.SetSprite(3, 4, QImage(), mask);
    EXPECT_TRUE(sprite.IsDefined());
    sprite.SetSprite(7, 8, QImage(), QImage());
    EXPECT_FALSE(sprite.IsDefined());
    EXPECT_EQ(sprite.OffsetX, 7);
}
