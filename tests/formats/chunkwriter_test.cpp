#include <gtest/gtest.h>

#include "formats/chunkwriter.h"

#include <cstring>
#include <vector>

namespace {

// Takes `room` bytes, then no more; keeps the bytes and the size of every write it is given.
class DeviceThatFills : public QIODevice {
public:
    explicit DeviceThatFills(qint64 room)
        : room_(room)
    {
        open(QIODevice::WriteOnly);
    }
    QByteArray bytes;
    std::vector<qint64> writes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        writes.push_back(size);
        const qint64 taken = std::min(size, room_);
        bytes.append(data, taken);
        room_ -= taken;
        return taken;
    }

private:
    qint64 room_;
};

QByteArray CountingBytes(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 31 + seed);
    return bytes;
}

} // namespace

// Content made in every way the writer offers, of sizes on either side of a piece, comes out in the
// device in its order, and no write the device gets is larger than a piece unless one item was.
TEST(ChunkWriter, ContentComesOutInItsOrderInPiecesOfAtMostAPiece)
{
    constexpr qsizetype kPiece = ChunkWriter::kPieceBytes;
    const QByteArray large = CountingBytes(3 * kPiece + 5, 1);
    const QByteArray small = CountingBytes(kPiece - 3, 2);
    const QByteArray wide = CountingBytes(kPiece + 100, 3);
    QByteArray expected;
    DeviceThatFills device(1 << 30);
    ChunkWriter out(device);

    out.Put<quint32>(0x01020304, QSysInfo::BigEndian);
    out.Put<qint16>(-2, QSysInfo::LittleEndian);
    expected.append("\x01\x02\x03\x04\xFE\xFF", 6);
    out.Write(large.constData(), large.size());
    expected += large;
    out.Write(small.constData(), small.size());
    expected += small;
    out.Zeros(kPiece + 7);
    expected.append(kPiece + 7, '\0');
    // Items of three bytes, more than a piece holds: the pieces end inside items, whose rest starts the next.
    out.Items(kPiece / 2, 3, [](qint64 first, qint64 count, char* to) {
        for (qint64 i = first; i < first + count; ++i, to += 3)
            to[0] = to[1] = to[2] = char(i);
    });
    for (qint64 i = 0; i < kPiece / 2; ++i)
        expected.append(3, char(i));
    // Room wider than a piece.
    out.Make(wide.size(), [&](char* to) {
        std::memcpy(to, wide.constData(), size_t(wide.size()));
        return to + wide.size();
    });
    expected += wide;
    // Room of which the maker fills a part: only that part goes out.
    out.Make(100, [](char* to) {
        std::memcpy(to, "part", 4);
        return to + 4;
    });
    expected += "part";
    out.Append("end", 3);
    expected += "end";
    ASSERT_TRUE(out.Finish());

    EXPECT_TRUE(device.bytes == expected);
    for (qint64 size : device.writes) {
        EXPECT_LE(size, wide.size());
        EXPECT_TRUE(size <= kPiece || size == wide.size());
    }
    EXPECT_GT(device.writes.size(), 4u);
}

// A device that stops taking bytes (a full disk) fails the whole content, and the writer gives it nothing
// more after the write that failed.
TEST(ChunkWriter, AWriteThatFailsFailsTheContentAndEndsTheWriting)
{
    const QByteArray large = CountingBytes(ChunkWriter::kPieceBytes * 4, 5);
    DeviceThatFills device(ChunkWriter::kPieceBytes + 10);
    ChunkWriter out(device);
    out.Append("head", 4);
    out.Write(large.constData(), large.size());
    out.Zeros(ChunkWriter::kPieceBytes * 2);
    EXPECT_FALSE(out.Finish());
    EXPECT_EQ(device.writes.size(), 3u); // the head, one piece taken whole, one cut short
}

// A maker that claims more than the room it was given, or an end before its room, fails the content: the
// device gets what came before it and nothing after, with pieces of a few bytes as with whole ones.
TEST(ChunkWriter, AMakerWhoseEndLiesOutsideItsRoomFailsTheContent)
{
    for (const qsizetype piece : { qsizetype(3), ChunkWriter::kPieceBytes }) {
        for (const qsizetype claimed : { qsizetype(9), qsizetype(-1) }) {
            SCOPED_TRACE(testing::Message() << piece << " " << claimed);
            const ChunkWriter::PieceBytesForTests pieces(piece);
            DeviceThatFills device(1 << 20);
            ChunkWriter out(device);
            out.Append("before", 6);
            out.Make(8, [&](char* to) {
                std::memcpy(to, "made", 4);
                return to + claimed;
            });
            out.Append("after", 5);
            EXPECT_FALSE(out.Finish());
            EXPECT_TRUE(QByteArray("before").startsWith(device.bytes)) << device.bytes.toStdString();
        }
    }
}

// After a header that the device took before the writer began, every piece but the last ends on a
// multiple of a piece in the file, pieces made of items (three bytes, split where a piece ends) as much
// as content written from where it lies; the content comes out whole.
TEST(ChunkWriter, PiecesEndOnWholePiecesOfTheFileAfterAHeader)
{
    constexpr qsizetype kPiece = ChunkWriter::kPieceBytes;
    const QByteArray header = CountingBytes(16, 4);
    const QByteArray large = CountingBytes(2 * kPiece + 9, 6);
    for (bool items : { true, false }) {
        SCOPED_TRACE(items);
        DeviceThatFills device(1 << 30);
        ASSERT_EQ(device.write(header), header.size());
        device.writes.clear();
        QByteArray expected = header;
        ChunkWriter out(device);
        if (items) {
            out.Items(kPiece, 3, [](qint64 first, qint64 count, char* to) {
                for (qint64 i = first; i < first + count; ++i, to += 3) {
                    to[0] = char(i);
                    to[1] = char(i >> 8);
                    to[2] = char(i >> 16);
                }
            });
            for (qint64 i = 0; i < kPiece; ++i)
                expected.append(char(i)).append(char(i >> 8)).append(char(i >> 16));
        }
        else {
            out.Write(large.constData(), large.size());
            expected += large;
        }
        ASSERT_TRUE(out.Finish());
        EXPECT_TRUE(device.bytes == expected);
        ASSERT_GE(device.writes.size(), 3u);
        qint64 end = header.size();
        for (std::size_t i = 0; i + 1 < device.writes.size(); ++i) {
            end += device.writes[i];
            EXPECT_EQ(end % kPiece, 0) << i;
        }
    }
}
