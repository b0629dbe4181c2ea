#include <gtest/gtest.h>

#include "formats/pict.h"
#include "formats/pictureio.h"
#include "formats/pictureio_testing.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace picturetesting;

namespace {

// Runs and flat areas both, so that the rows pack into runs and literal stretches.
QImage Mixed(int width, int height, QImage::Format format)
{
    QImage picture = Pattern(width, height, format);
    std::vector<QRgb> row(static_cast<size_t>(width), qRgb(0x40, 0x80, 0xC0));
    for (int y = 0; y < height; y += 2)
        WritePixelRow(picture, y, 0, width / 2, row.data());
    return picture;
}

QByteArray Pict(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePict(buffer, picture));
    return buffer.data();
}

FileResultOf<QImage> ReadPict(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPictFile(buffer, QStringLiteral("p.pict"));
}

// Channels compared on their top five bits: what a 16-bit picture keeps.
bool SameFiveBitPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((Pixel(a, x, y) & 0xF8F8F8) != (Pixel(b, x, y) & 0xF8F8F8))
                return false;
    return true;
}

TEST(Pict, OwnPicturesReadBackExactlyIn16And32BitPixels)
{
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888, QImage::Format_RGB32 }) {
        for (int width : { 1, 2, 3, 5, 130, 300, 4100, 8100 }) {
            SCOPED_TRACE(testing::Message() << format << " " << width);
            const QImage original = Mixed(width, 3, format);
            const QByteArray bytes = Pict(original);
            ASSERT_TRUE(LooksLikePict(bytes.left(600)));
            const FileResultOf<QImage> back = ReadPict(bytes);
            ASSERT_TRUE(back.ok) << back.message.toStdString();
            EXPECT_EQ(
                back.value.format(), format == QImage::Format_RGB555 ? QImage::Format_RGB555 : QImage::Format_RGB888);
            EXPECT_TRUE(SamePixels(original, back.value));
            // Without the 512-byte file header, as pictures come through the clipboard.
            EXPECT_TRUE(SamePixels(original, ReadPict(bytes.mid(512)).value));
        }
    }
}

TEST(Pict, DamagedPicturesAreRefusedWithAMessage)
{
    const QByteArray good = Pict(Mixed(40, 4, QImage::Format_RGB888));
    struct Case {
        QByteArray bytes;
        const char* message;
    };
    QByteArray wrongDepth = good;
    wrongDepth[512 + 2 + 8 + 4 + 2 + 24 + 2 + 2 + 10 + 2 + 4 + 2 + 8 + 2 + 2 + 4 + 8 + 2 + 1] = 8;
    for (const auto& [bytes, message] :
        { Case { QByteArray(600, '\0'), "Load PICT: no version 2 picture header in file p.pict" },
            Case { good.left(good.size() - 2), "Load PICT: unexpected end of file in file p.pict" },
            Case { good.left(700), "Load PICT: damaged pixel row in file p.pict" },
            Case { wrongDepth, "Load PICT: pixels of 8 bits in file p.pict" } }) {
        const FileResultOf<QImage> result = ReadPict(bytes);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, QLatin1StringView(message));
    }
    // Every cut of a good file is refused or read, never read out of bounds.
    for (qsizetype size = 0; size < good.size(); size += 7)
        ReadPict(good.left(size));
}

class PictWithImageMagick : public testing::Test {
protected:
    void SetUp() override
    {
        convert_ = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (convert_.isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    bool Convert(const QStringList& arguments)
    {
        QProcess process;
        process.start(convert_, arguments);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
    QString Path(const char* name) const { return QDir(folder_.path()).filePath(QLatin1StringView(name)); }

    QString convert_;
    QTemporaryDir folder_;
};

TEST_F(PictWithImageMagick, ImageMagickReadsWhatWeWrite)
{
    for (QImage::Format format : { QImage::Format_RGB555, QImage::Format_RGB888 }) {
        for (int width : { 1, 3, 300, 4100 }) {
            // ImageMagick misreads 32-bit pictures of fewer than 3 pixels a row, its own among them.
            if (format == QImage::Format_RGB888 && width < 3)
                continue;
            SCOPED_TRACE(testing::Message() << format << " " << width);
            const QImage original = Mixed(width, 5, format);
            ASSERT_TRUE(WritePictureFile(Path("ours.pict"), original).ok);
            ASSERT_TRUE(Convert({ Path("ours.pict"), Path("theirs.png") }));
            const QImage theirs(Path("theirs.png"));
            ASSERT_FALSE(theirs.isNull());
            EXPECT_TRUE(
                format == QImage::Format_RGB555 ? SameFiveBitPixels(original, theirs) : SamePixels(original, theirs));
        }
    }
}

TEST_F(PictWithImageMagick, WeReadWhatImageMagickWrites)
{
    for (int width : { 2, 7, 300 }) {
        SCOPED_TRACE(width);
        const QImage original = Mixed(width, 4, QImage::Format_RGB888);
        ASSERT_TRUE(original.save(Path("source.png")));
        ASSERT_TRUE(
            Convert({ Path("source.png"), QStringLiteral("-type"), QStringLiteral("TrueColor"), Path("theirs.pict") }));
        const FileResultOf<QImage> ours = ReadPictureFile(Path("theirs.pict"));
        ASSERT_TRUE(ours.ok) << ours.message.toStdString();
        EXPECT_TRUE(SamePixels(original, ours.value));
    }
}

} // namespace
