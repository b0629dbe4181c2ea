#include <gtest/gtest.h>

#include "formats/bridgefile.h"
#include "formats/pictureio_testing.h"

#include <QBuffer>
#include <QFile>

#include <optional>

using namespace picturetesting;

namespace {

struct EntrySpec {
    qint16 left, right, top, bottom;
    qint32 offset;
    qint32 view;
};

// The bridge file as the bridge writer lays it out: header, entry table, then the pixel words.
QByteArray BridgeFile(const std::vector<EntrySpec>& entries, const std::vector<quint16>& pixels,
    QByteArray signature = "BRDG", std::optional<qint32> count = {})
{
    QByteArray bytes
        = signature + BigEndian32(count.value_or(qint32(entries.size()))) + BigEndian32(0) + BigEndian32(0);
    for (const EntrySpec& e : entries)
        bytes += BigEndian16(e.left) + BigEndian16(e.right) + BigEndian16(e.top) + BigEndian16(e.bottom)
            + BigEndian32(e.offset) + BigEndian32(e.view);
    for (quint16 word : pixels)
        bytes += BigEndian16(qint16(word));
    return bytes;
}

FileResultOf<BridgeFileContents> Read(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadBridgFile(buffer, QStringLiteral("Bridg100"));
}

quint16 Word(const QImage& picture, int x, int y)
{
    return reinterpret_cast<const quint16*>(picture.constScanLine(y))[x];
}

TEST(BridgeFile, TwoViewsComeBackWithTheirRectanglesAndPixels)
{
    // Blown view 2 x 1 at (10, 20); repaired view 1 x 2 at (30, 40), its picture behind the first.
    const auto result
        = Read(BridgeFile({ { 10, 12, 20, 21, 0, 1 }, { 30, 31, 40, 42, 4, 2 } }, { 0x7C00, 0x001F, 0x03E0, 0x7FFF }));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const BridgeFileContents& contents = result.value;
    EXPECT_EQ(contents.bridgeCount, 1);
    EXPECT_TRUE(contents.signatureWarning.isEmpty());
    const BridgeCoordinatesClass& blown = contents.bridges[0];
    EXPECT_EQ((std::array { blown.Left, blown.Top, blown.Width, blown.Height, blown.ImageCount }),
        (std::array { 10, 20, 2, 1, 1 }));
    EXPECT_EQ(Word(blown.ImageBridge, 0, 0), 0x7C00);
    EXPECT_EQ(Word(blown.ImageBridge, 1, 0), 0x001F);
    const BridgeCoordinatesClass& repaired = contents.bridges[1];
    EXPECT_EQ(
        (std::array { repaired.Left, repaired.Top, repaired.Width, repaired.Height }), (std::array { 30, 40, 1, 2 }));
    EXPECT_EQ(Word(repaired.ImageBridge, 0, 0), 0x03E0);
    EXPECT_EQ(Word(repaired.ImageBridge, 0, 1), 0x7FFF);
}

TEST(BridgeFile, OneViewLeavesTheRepairedSlotReset)
{
    const auto result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 0x1234 }, "brdg"));
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.value.signatureWarning.isEmpty());
    EXPECT_EQ(result.value.bridgeCount, 1);
    EXPECT_TRUE(result.value.bridges[0].IsDefined());
    EXPECT_FALSE(result.value.bridges[1].IsDefined());
    EXPECT_TRUE(result.value.bridges[1].ImageBridge.isNull());
}

TEST(BridgeFile, UndefinedViewAndUnusualEntriesAsTheWriterAndOthersLeaveThem)
{
    // The writer's form of an undefined repaired view: edges -1, no pixels.
    auto result = Read(BridgeFile({ { 5, 7, 5, 6, 0, 1 }, { -1, -1, -1, -1, 4, 2 } }, { 1, 2 }));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.value.bridges[1].IsDefined());
    EXPECT_EQ(result.value.bridges[1].ImageCount, 0);

    // Entries in reverse view order: rectangles by view number, pictures by position.
    result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 2 }, { 0, 2, 0, 1, 2, 1 } }, { 0x0001, 0x0002, 0x0003 }));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.value.bridges[1].Width, 1);
    EXPECT_EQ(result.value.bridges[0].ImageBridge.width(), 2);
    EXPECT_EQ(Word(result.value.bridges[0].ImageBridge, 0, 0), 0x0001);

    // A view number other than 1 or 2 stores no rectangle; another signature only warns.
    result = Read(BridgeFile({ { 0, 1, 0, 1, 0, 3 } }, { 0x0001 }, "BRDX"));
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.value.bridges[0].IsDefined());
    EXPECT_EQ(result.value.signatureWarning, QStringLiteral("file format may be wrong, header found: BRDX"));
}

TEST(BridgeFile, BadFilesAreRefusedWithTheirMessages)
{
    const QString header = QStringLiteral("Load/import Brdg: unexpected end of file in header Bridg100");
    struct Case {
        QByteArray bytes;
        QString message;
    };
    const QByteArray good = BridgeFile({ { 0, 2, 0, 2, 0, 1 } }, { 1, 2, 3, 4 });
    for (const Case& c : {
             Case { QByteArray(), header },
             Case { "BRD", header },
             Case { good.left(8), header },
             Case { good.left(12), header },
             Case { good.left(16), QStringLiteral("unexpected end of file after header.") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", 0),
                 QStringLiteral("Load/import Brdg: the file holds 0 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", 3),
                 QStringLiteral("Load/import Brdg: the file holds 3 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 0, 1 } }, { 1 }, "BRDG", -2),
                 QStringLiteral("Load/import Brdg: the file holds -2 bridge entries, not 1 or 2: Bridg100") },
             Case { BridgeFile({ { 5, 3, 0, 1, 0, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge entry #0 has a negative width or height: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, 1000, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge file graphics #0 lies outside the file: Bridg100") },
             Case { BridgeFile({ { 0, 1, 0, 1, -4, 1 } }, { 1 }),
                 QStringLiteral("Load/import Brdg: bridge file graphics #0 lies outside the file: Bridg100") },
             Case { good.chopped(1), QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
             Case { BridgeFile({ { 0, 30000, 0, 30000, 0, 1 } }, { 1 }),
                 QStringLiteral("ReadRGBsurface16: too few pixel datas in file") },
         }) {
        const auto result = Read(c.bytes);
        EXPECT_FALSE(result.ok) << c.bytes.toHex().constData();
        EXPECT_EQ(result.message, c.message) << c.bytes.toHex().constData();
    }
}

} // namespace

namespace {

// Found by fuzzing: two entries may point at the same pixels; each picture is read within the file.
TEST(BridgeFile, FuzzedFileWithSharedPixelsReadsEachPictureInsideTheFile)
{
    QFile file(QStringLiteral(Q7V_FIXTURES "/bridgefile_fuzz_sharedpixels.brdg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto result = ReadBridgFile(file, QStringLiteral("fuzz"));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    for (const BridgeCoordinatesClass& slot : result.value.bridges) {
        if (!slot.ImageBridge.isNull()) {
            EXPECT_LE(2 * qint64(slot.Width) * slot.Height, file.size());
        }
    }
}

} // namespace
