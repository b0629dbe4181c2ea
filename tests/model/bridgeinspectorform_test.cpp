/*
 * Checks the path of a bridge picture from an entry to an inspector column and back, and the
 * fitting of a pasted picture to a canvas. The first test takes one entry through three stores in
 * a row, so each step starts from the state the one before left. The second works on plain
 * pictures without an entry.
 */
#include <gtest/gtest.h>

#include "model/bridgeinspectorform.h"

namespace {

QImage Solid(int width, int height, QRgb colour = 0xFF336699)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

BridgeCoordinatesClass Entry(QImage picture)
{
    BridgeCoordinatesClass entry;
    entry.Left = 4;
    entry.Top = 5;
    // The size is read while the parameter still holds the picture, before the std::move below.
    entry.Width = picture.width();
    entry.Height = picture.height();
    entry.ImageCount = 1;
    entry.ImageBridge = std::move(picture);
    return entry;
}

} // namespace

// A picture whose display copy could not be made (no memory) stays on the entry when the column is stored, while
// the rectangle is stored as typed.
TEST(BridgeInspectorForm, AnEntrysPictureWithoutADisplayCopyStaysAtTheWriteBack)
{
    BridgeCoordinatesClass entry = Entry(Solid(30, 20));
    // QImage copies that share their pixels have the same cacheKey, so an equal key later shows
    // that the very picture was kept.
    const qint64 own = entry.ImageBridge.cacheKey();
    BridgeInspectorColumn column = BridgeColumnFromEntry(entry, [](const QImage&) { return QImage(); });
    EXPECT_TRUE(column.shown.isNull());
    EXPECT_TRUE(column.keepsEntrysOwn);
    EXPECT_EQ(column.canvasSize, QSize(30, 20));
    EXPECT_EQ(BridgeCanvasCaption("blown bridge image: ", column), QStringLiteral("blown bridge image: 30x20"));
    column.left = QStringLiteral("7");
    StoreBridgeColumn(column, entry);
    EXPECT_EQ(entry.Left, 7);
    EXPECT_EQ(entry.ImageCount, 1);
    EXPECT_EQ(entry.ImageBridge.cacheKey(), own);

    // With a copy shown the canvas's picture goes into the entry; with none shown the entry loses its picture.
    column = BridgeColumnFromEntry(entry);
    EXPECT_NE(column.shown.cacheKey(), own);
    StoreBridgeColumn(column, entry);
    EXPECT_EQ(entry.ImageBridge.cacheKey(), column.shown.cacheKey());
    // This column was loaded with a working copy, so an empty picture here means removal, unlike
    // after the failed copy above.
    column.shown = QImage();
    StoreBridgeColumn(column, entry);
    EXPECT_EQ(entry.ImageCount, 0);
    EXPECT_TRUE(entry.ImageBridge.isNull());
}

TEST(BridgeInspectorForm, PastePicturesAreCutOffOrWhiteAndNoneForAnEmptyCanvasKeepingItsSize)
{
    QImage picture = Solid(20, 10, 0xFF000000);
    // A 20x10 source on an 8x4 canvas loses its right and lower part; (7, 3) is the last pixel
    // left.
    const QImage smaller = BridgePastePicture(picture, true, QSize(8, 4), QImage::Format_RGB32);
    EXPECT_EQ(smaller.size(), QSize(8, 4));
    EXPECT_EQ(smaller.pixel(7, 3), 0xFF000000u);
    const QImage larger = BridgePastePicture(picture, true, QSize(30, 12), QImage::Format_RGB555);
    EXPECT_EQ(larger.format(), QImage::Format_RGB555);
    EXPECT_EQ(larger.pixel(19, 9), 0xFF000000u);
    EXPECT_EQ(larger.pixel(25, 11), 0xFFFFFFFFu);
    EXPECT_EQ(BridgePastePicture(picture, false, QSize(0, 0), QImage::Format_RGB32).size(), QSize(20, 10));
    EXPECT_TRUE(BridgePastePicture(picture, true, QSize(0, 0), QImage::Format_RGB32).isNull());
    EXPECT_TRUE(BridgePastePicture(QImage(), false, QSize(5, 5), QImage::Format_RGB32).isNull());

    const QImage clip = BridgeClipboardPicture(smaller, QImage::Format_RGB555);
    EXPECT_EQ(clip.depth(), 16);
    EXPECT_EQ(clip.size(), QSize(8, 4));
}
