// A roof file of 1,000 roofs of 120 x 80 pixels with both pictures each, as the user imports it in the
// E0 02 F0 01 layout (16-bit pixels, 38 MB) and the RFMS layout (24-bit pixels, 58 MB): read from the open
// file into a roof list of the program's 32-bit pictures. Then the same 1,000 roofs exported in each of the
// three layouts (ROOF 38 MB, E0 02 F0 01 38 MB, RFMS 58 MB). Beside each its floor: the file's bytes read
// once and their pixels widened once into the pictures' 77 MB, a block mapped fresh as the reader maps the
// block it carves its pictures from, or the roofs' pictures' pixels narrowed once into the file's pixels and
// written, after the file's other bytes, through a QSaveFile, as every file is.
// Most of a read is the first touch of fresh memory; the pictures lie in large pages.
// Each reports the most memory it took at once above what the process held before it.
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/peakmemory.h"
#include "bench/support/pixelfloors.h"
#include "formats/rooffile.h"
#include "formats/rooffilewriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRoofs = 1000;
constexpr int kWidth = 120;
constexpr int kHeight = 80;

void Long(QByteArray& bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

struct RoofFile {
    QTemporaryDir dir;
    QString path;
    bool colour;

    explicit RoofFile(bool colour24)
        : path(dir.filePath(QStringLiteral("bench.rfm")))
        , colour(colour24)
    {
        const int bytesPerPixel = colour ? 3 : 2;
        const qint64 block = qint64(kWidth) * kHeight * bytesPerPixel;
        QByteArray bytes = colour ? QByteArray("RFMS") : QByteArray("\xE0\x02\xF0\x01", 4);
        Long(bytes, kRoofs);
        Long(bytes, 0);
        Long(bytes, 0);
        const qint64 pixels = 16 + 132 * kRoofs;
        for (int i = 0; i < kRoofs; ++i) {
            const qint32 left = 130 * (i % 150);
            const qint32 top = 90 * (i / 150);
            Long(bytes, 2);
            Long(bytes, 4);
            const qint32 xs[4] = { left, left + kWidth, left + kWidth, left };
            const qint32 ys[4] = { top, top, top + kHeight, top + kHeight };
            for (int slot = 0; slot < 12; ++slot) {
                Long(bytes, slot < 4 ? xs[slot] : qint32(0xCDCDCDCD));
                Long(bytes, slot < 4 ? ys[slot] : qint32(0xCDCDCDCD));
            }
            Long(bytes, kWidth * bytesPerPixel);
            Long(bytes, left);
            Long(bytes, top);
            Long(bytes, left + kWidth);
            Long(bytes, top + kHeight);
            Long(bytes, qint32(pixels + 2 * block * i));
            Long(bytes, qint32(pixels + 2 * block * i + block));
        }
        // A pattern in every byte, so that no page stays untouched.
        QByteArray area(2 * block * kRoofs, '\0');
        for (qsizetype i = 0; i < area.size(); ++i)
            area[i] = char((i * 7) & 0x7F);
        bytes += area;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

RoofFile& Fixture(bool colour)
{
    static std::unique_ptr<RoofFile> fixture;
    if (!fixture || fixture->colour != colour) {
        fixture.reset();
        fixture = std::make_unique<RoofFile>(colour);
    }
    return *fixture;
}

// The pixel at (x, y) of the exterior (picture 0) or interior (1) picture of roof `roof` as the file's pattern
// gives it, widened plainly: a 16-bit word's five bits of each channel to the top of its byte, a 24-bit
// pixel's low byte as blue.
QRgb PatternPixel(bool colour, int roof, int picture, int x, int y)
{
    const int bytesPerPixel = colour ? 3 : 2;
    const qint64 block = qint64(kWidth) * kHeight * bytesPerPixel;
    const qint64 at = 2 * block * roof + block * picture + (qint64(y) * kWidth + x) * bytesPerPixel;
    const auto byte = [at](int i) { return QRgb((at + i) * 7 & 0x7F); };
    if (colour)
        return qRgb(int(byte(2)), int(byte(1)), int(byte(0)));
    const QRgb word = byte(0) | byte(1) << 8;
    return qRgb(int((word >> 10 & 0x1F) << 3), int((word >> 5 & 0x1F) << 3), int((word & 0x1F) << 3));
}

// Whether the roofs hold, in file order, the places and every pixel of both pictures the file was made with.
bool HoldTheFile(const RoofListClass& roofs, bool colour)
{
    if (roofs.Size() != kRoofs)
        return false;
    int i = 0;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++i) {
        for (int picture = 0; picture < 2; ++picture) {
            const QImage& pixels = picture == 0 ? roof->ExteriorPic : roof->InteriorPic;
            if (pixels.width() != kWidth || pixels.height() != kHeight)
                return false;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if ((pixels.pixel(x, y) & 0xFFFFFF) != (PatternPixel(colour, i, picture, x, y) & 0xFFFFFF))
                        return false;
        }
    }
    return i == kRoofs;
}

void CheckRoofs(benchmark::State& state, const FileResultOf<RoofFileContents>& roofs, bool colour)
{
    if (!roofs.ok || roofs.value.roofs.Size() != kRoofs || roofs.value.roofs.At(kRoofs - 1)->InteriorPic.isNull())
        state.SkipWithError("roofs not read");
    else if (!HoldTheFile(roofs.value.roofs, colour))
        state.SkipWithError("the roofs read are not the file's pixels");
    benchmark::DoNotOptimize(roofs.value.roofs.First());
}

// The file read once and the pictures it holds made: every pixel of both pictures of every roof widened
// to four bytes a pixel.
double ReadIntoPictures(benchmark::State& state, const RoofFile& fixture)
{
    const std::size_t pictureBytes = std::size_t(2) * kRoofs * kWidth * kHeight * 4;
    return Seconds([&] {
        if (!ReadFileWideningPixels(fixture.path, pictureBytes, fixture.colour ? 3 : 2))
            state.SkipWithError("cannot read");
    });
}

// As the editor reads a roof file: from the open file, a window of bytes at a time.
void BM_ImportRoofFile(benchmark::State& state, bool colour)
{
    RoofFile& fixture = Fixture(colour);
    double peak = 0;
    const auto import = [&] {
        FileResultOf<RoofFileContents> roofs;
        const double reading = SecondsAndPeak(
            [&] {
                QFile file(fixture.path);
                file.open(QIODevice::ReadOnly);
                roofs = ReadRoofFile(file, QStringLiteral("bench.rfm"));
            },
            peak);
        CheckRoofs(state, roofs, colour);
        // Giving the roofs back is timed, as the floor gives back its pictures, but after their check.
        return reading + Seconds([&] { roofs = {}; });
    };
    BesideFloor(state, import, [&] { return ReadIntoPictures(state, fixture); });
    // The 24-bit file's read is its floor's work and no more: the file read once through the reader's window
    // and each pixel widened once into fresh pictures, so that the two meet both ways beside a busy machine.
    if (colour)
        MarkOwnFloor(state);
    state.counters["peak_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
    state.SetLabel("1.3x");
}

// The roofs of the 16-bit file as the editor holds them after reading it: 32-bit pictures.
RoofListClass& RoofsToWrite()
{
    static RoofListClass roofs = [] {
        QFile file(Fixture(false).path);
        file.open(QIODevice::ReadOnly);
        return ReadRoofFile(file.readAll(), QStringLiteral("bench.rfm")).value.roofs;
    }();
    return roofs;
}

QString WritePath(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QLatin1StringView(name));
}

// The roofs' pictures in the order the file holds their pixels, for the floor of an export; none unless
// they are the 32-bit pictures of every roof.
std::vector<const QImage*> PicturesToWrite(const RoofListClass& roofs, std::size_t& pixelCount)
{
    std::vector<const QImage*> pictures;
    pixelCount = 0;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
        for (const QImage* picture : { &roof->ExteriorPic, &roof->InteriorPic }) {
            if (picture->format() != QImage::Format_RGB32)
                return {};
            pictures.push_back(picture);
            pixelCount += std::size_t(picture->width()) * std::size_t(picture->height());
        }
    }
    if (pixelCount != std::size_t(2) * kRoofs * kWidth * kHeight)
        return {};
    return pictures;
}

void BM_ExportRoofFile(benchmark::State& state, RoofFileLayout layout)
{
    RoofListClass& roofs = RoofsToWrite();
    std::size_t pixelCount = 0;
    const std::vector<const QImage*> pictures = PicturesToWrite(roofs, pixelCount);
    if (pictures.empty()) {
        state.SkipWithError("roofs not as read");
        return;
    }
    const QString path = WritePath("exported.rfm");
    // The bytes the export makes, for the floor.
    SaveRoofFile(path, roofs, layout);
    QFile written(path);
    written.open(QIODevice::ReadOnly);
    const QByteArray bytes = written.readAll();
    // The bytes each export is compared with came from the same writer: read back once, they must give the
    // roofs' pictures pixel for pixel.
    const FileResultOf<RoofFileContents> readBack = ReadRoofFile(bytes, QStringLiteral("exported.rfm"));
    if (!readBack.ok || readBack.value.roofs.Size() != roofs.Size()) {
        state.SkipWithError("the roofs exported do not read back");
        return;
    }
    for (const RoofCoordinatesClass *roof = roofs.First(), *back = readBack.value.roofs.First(); roof && back;
         roof = roof->Successor, back = back->Successor)
        if (back->ExteriorPic != roof->ExteriorPic || back->InteriorPic != roof->InteriorPic) {
            state.SkipWithError("the roofs exported read back with other pixels");
            return;
        }
    const int bytesPerPixel = RoofFileBytesPerPixel(layout);
    // The directory before the pixels.
    const FloorBytes head(bytes.first(bytes.size() - qsizetype(pixelCount) * bytesPerPixel));
    double peak = 0;
    // Both write the same new file (see RemoveFileToWrite), and neither meets the pages of the other's.
    SettleWrites();
    const auto save = [&] {
        RemoveFileToWrite(path);
        const double seconds = SecondsAndPeak(
            [&] {
                if (!SaveRoofFile(path, roofs, layout).ok)
                    state.SkipWithError("roofs not written");
            },
            peak);
        if (!FileHoldsBytes(path, bytes))
            state.SkipWithError("the roof file written is not the roofs' bytes");
        return seconds;
    };
    const auto writeTheBytes = [&] {
        RemoveFileToWrite(path);
        return Seconds([&] {
            if (!WriteFileNarrowingPixels(path, head, pictures, bytesPerPixel))
                state.SkipWithError("not written");
        });
    };
    BesideFloor(state, save, writeTheBytes);
    // In 16-bit pixels the export is its floor's work and no more: each pixel narrowed once into the piece
    // that goes out, and the file written once through the save file, whose write to disk is most of the
    // time, so that the two meet both ways, beside a busy machine and on the whole machine alike.
    if (layout != RoofFileLayout::Polygon24)
        MarkOwnFloor(state);
    state.counters["peak_MB"] = peak;
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel("1.3x");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("export roof file, ROOF layout", BM_ExportRoofFile, RoofFileLayout::Roof);
    Case("export roof file, E0 02 F0 01 layout", BM_ExportRoofFile, RoofFileLayout::Polygon16);
    Case("export roof file, RFMS layout", BM_ExportRoofFile, RoofFileLayout::Polygon24);
    Case("import roof file, E0 02 F0 01 layout", BM_ImportRoofFile, false);
    Case("import roof file, RFMS layout", BM_ImportRoofFile, true);
    return true;
}();

} // namespace
