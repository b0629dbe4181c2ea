#include <gtest/gtest.h>

#include "formats/pict.h"
#include "formats/pictureio.h"
#include "formats/pictureio_testing.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// PICT files exchanged with ImageMagick, the other program at hand that reads and writes them, at
// every width from 1 to 300 pixels and one and two rows: the widths where the format's rules on
// packing and counts change, and where readers disagree on them.

using namespace picturetesting;

namespace {

constexpr int kWidest = 300;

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

class PictWithImageMagick : public testing::Test {
protected:
    void SetUp() override
    {
        convert_ = QStandardPaths::findExecutable(QStringLiteral("convert"));
        if (convert_.isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        ASSERT_TRUE(folder_.isValid());
    }

    // Converts every file in `inputs` into the file of the same base name and the given suffix, in
    // the test's folder; `options` come between. A few calls share the files and run side by side.
    void ConvertAll(const QStringList& inputs, const QStringList& options, const QString& prefix, const char* suffix)
    {
        constexpr int kCalls = 4;
        std::vector<std::unique_ptr<QProcess>> processes;
        const qsizetype share = (inputs.size() + kCalls - 1) / kCalls;
        for (qsizetype first = 0; first < inputs.size(); first += share) {
            QStringList arguments = inputs.mid(first, share);
            arguments << options << QStringLiteral("-set") << QStringLiteral("filename:base") << QStringLiteral("%t")
                      << Path(prefix + QStringLiteral("%[filename:base].") + QLatin1StringView(suffix));
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(convert_, arguments);
        }
        // A file ImageMagick refuses shows below as one it misread.
        for (const auto& process : processes) {
            EXPECT_TRUE(process->waitForFinished(120000));
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        }
    }
    QString Path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    QString convert_;
    QTemporaryDir folder_;
};

QString Name(const char* kind, int width, int height)
{
    return QStringLiteral("%1_%2x%3").arg(QLatin1StringView(kind)).arg(width).arg(height);
}

TEST_F(PictWithImageMagick, ImageMagickReadsWhatWeWriteAtEveryWidth)
{
    struct Kind {
        const char* name;
        QImage::Format format;
    };
    const Kind kinds[] = { { "rgb555", QImage::Format_RGB555 }, { "rgb888", QImage::Format_RGB888 } };
    QStringList written;
    for (const Kind& kind : kinds)
        for (int height : { 1, 2 })
            for (int width = 1; width <= kWidest; ++width) {
                const QString path = Path(Name(kind.name, width, height) + QStringLiteral(".pict"));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                ASSERT_TRUE(WritePict(file, RunsAndSingles(width, height, false, kind.format)));
                written << path;
            }
    ConvertAll(written, { QStringLiteral("-depth"), QStringLiteral("8") }, QStringLiteral("back_"), "ppm");

    QStringList misread;
    for (const Kind& kind : kinds)
        for (int height : { 1, 2 })
            for (int width = 1; width <= kWidest; ++width) {
                const QString name = Name(kind.name, width, height);
                const QImage original = RunsAndSingles(width, height, false, kind.format);
                const QImage theirs(Path(QStringLiteral("back_") + name + QStringLiteral(".ppm")));
                const bool same = kind.format == QImage::Format_RGB555 ? SameFiveBitPixels(original, theirs)
                                                                       : SamePixels(original, theirs);
                if (!same)
                    misread << name;
            }
    EXPECT_EQ(misread.join(QLatin1Char(' ')).toStdString(), "");
}

TEST_F(PictWithImageMagick, WeReadImageMagicksIndexedAndDirectPicturesAtEveryWidth)
{
    struct Kind {
        const char* name;
        bool fewColours;
        QStringList options;
    };
    // With fewer colours than it is asked to keep, ImageMagick keeps every colour as it is.
    const Kind kinds[]
        = { { "indexed", true, { QStringLiteral("+dither"), QStringLiteral("-colors"), QStringLiteral("256") } },
              { "direct", false, { QStringLiteral("-type"), QStringLiteral("TrueColor") } } };
    for (const Kind& kind : kinds) {
        QStringList sources;
        for (int height : { 1, 2 })
            for (int width = 1; width <= kWidest; ++width) {
                const QString path = Path(Name(kind.name, width, height) + QStringLiteral(".ppm"));
                ASSERT_TRUE(RunsAndSingles(width, height, kind.fewColours).save(path, "PPM"));
                sources << path;
            }
        ConvertAll(sources, kind.options, QString(), "pict");
    }

    QStringList misread;
    for (const Kind& kind : kinds)
        for (int height : { 1, 2 })
            for (int width = 1; width <= kWidest; ++width) {
                const QString name = Name(kind.name, width, height);
                const QString path = Path(name + QStringLiteral(".pict"));
                // The pixels start at the same place in every picture ImageMagick writes.
                const QByteArray operation = ReadAll(path).mid(512 + 52, 2);
                ASSERT_EQ(operation.toHex().toStdString(), kind.fewColours ? "0098" : "009a") << name.toStdString();
                const FileResultOf<QImage> ours = ReadPictureFile(path);
                if (!ours.ok || !SamePixels(RunsAndSingles(width, height, kind.fewColours), ours.value))
                    misread << name + QLatin1Char('(') + ours.message + QLatin1Char(')');
            }
    EXPECT_EQ(misread.join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
