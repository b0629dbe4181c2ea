#include <gtest/gtest.h>

#include "formats/littleendiancursor.h"

#include <QBuffer>

namespace {

QByteArray Counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

} // namespace

// A device read a small window at a time gives what the bytes in memory give, for reads that start
// inside, before and after the window and reads longer than it, up to and past the end.
TEST(LittleEndianCursor, DeviceWindowsReadLikeBytesInMemory)
{
    const QByteArray bytes = Counting(50);
    for (const qint64 window : { 1, 3, 7, 64, 1 << 20 }) {
        SCOPED_TRACE(window);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        LittleEndianCursor device(buffer, window);
        LittleEndianCursor memory { QByteArrayView(bytes) };
        ASSERT_EQ(device.Size(), 50);
        const auto same = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(device.Position(), memory.Position());
            EXPECT_EQ(device.AtEnd(), memory.AtEnd());
        };
        EXPECT_EQ(device.ReadLong(), memory.ReadLong());
        EXPECT_EQ(device.ReadShort(), memory.ReadShort());
        same("values");
        EXPECT_EQ(device.Peek(20).toByteArray(), memory.Peek(20).toByteArray());
        same("peek does not move");
        EXPECT_EQ(device.ReadBytes(20).toByteArray(), memory.ReadBytes(20).toByteArray());
        device.Seek(3);
        memory.Seek(3);
        EXPECT_EQ(device.ReadLong(), memory.ReadLong());
        device.Skip(30);
        memory.Skip(30);
        EXPECT_EQ(device.ReadBytes(100).toByteArray(), memory.ReadBytes(100).toByteArray());
        same("past the end");
        device.Seek(48);
        memory.Seek(48);
        EXPECT_EQ(device.ReadLong(), memory.ReadLong());
        same("a value cut by the end");
        device.Seek(-5);
        memory.Seek(-5);
        EXPECT_EQ(device.ReadShort(), memory.ReadShort());
        same("a position before the start");
    }
}

// The bytes at hand are all the bytes in memory, and what the window holds of a device: none before
// it is read or outside it, and never a read of the device. A window starts on the device's page that
// holds the position it is read for.
TEST(LittleEndianCursor, HeldBytesAreThoseAtHand)
{
    const QByteArray bytes = Counting(50);
    LittleEndianCursor memory { QByteArrayView(bytes) };
    memory.Seek(45);
    EXPECT_EQ(memory.Held(20).toByteArray(), bytes.sliced(45));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LittleEndianCursor device(buffer, 24);
    EXPECT_TRUE(device.Held(4).isEmpty());
    device.Seek(10);
    EXPECT_EQ(device.ReadLong(), qFromLittleEndian<qint32>(bytes.constData() + 10));
    EXPECT_EQ(device.Held(100).toByteArray(), bytes.sliced(14, 10)) << "the rest of the window from 0 on";
    EXPECT_EQ(device.Held(3).toByteArray(), bytes.sliced(14, 3));
    const qint64 devicePosition = buffer.pos();
    device.Seek(24);
    EXPECT_TRUE(device.Held(4).isEmpty());
    device.Seek(5);
    EXPECT_EQ(device.Held(4).toByteArray(), bytes.sliced(5, 4));
    EXPECT_EQ(buffer.pos(), devicePosition);
    EXPECT_EQ(device.Position(), 5);
}

// Values that cross the device's pages, read in windows that start on a page before the position and
// run past the next, read as from memory, also for bytes that start inside a page of the device.
TEST(LittleEndianCursor, WindowsAcrossPagesReadLikeBytesInMemory)
{
    const QByteArray all = Counting(9000);
    QBuffer buffer;
    buffer.setData(all);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(5);
    LittleEndianCursor device(buffer, 100);
    const QByteArray bytes = all.sliced(5);
    LittleEndianCursor memory { QByteArrayView(bytes) };
    for (const qint64 at : { 4088, 4089, 8183, 100, 4000, 8990, 0 }) {
        SCOPED_TRACE(at);
        device.Seek(at);
        memory.Seek(at);
        EXPECT_EQ(device.ReadLong(), memory.ReadLong());
        EXPECT_EQ(device.ReadBytes(200).toByteArray(), memory.ReadBytes(200).toByteArray());
        EXPECT_EQ(device.Position(), memory.Position());
    }
}

// The bytes start where the device stands; a device that ends before the size it had at the start
// ends the bytes there, with the missing bytes of a value read as 0.
TEST(LittleEndianCursor, DeviceFromItsPositionAndEndingEarly)
{
    QBuffer buffer;
    buffer.setData(QByteArray::fromHex("aabb0102030405060708"));
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(2);
    LittleEndianCursor cursor(buffer, 2);
    EXPECT_EQ(cursor.Size(), 8);
    EXPECT_EQ(cursor.ReadShort(), 0x0201);
    buffer.buffer().truncate(7);
    cursor.Seek(3);
    EXPECT_EQ(cursor.ReadLong(), 0x00000504);
    EXPECT_TRUE(cursor.AtEnd());
    EXPECT_EQ(cursor.Size(), 5);
}
