// A map-sized template of the new map dialog: a picture of 38,400 x 25,600 pixels (about a billion, a
// 16-bit TARGA's RGB555, 1.97 GB). Its preview beside a pass over the pixels its boxes read, and the new
// map's background made from it (a map of 200 x 133 deployment tiles at scale 8, 38,400 x 25,536 pixels)
// beside a plain copy of its rows into fresh memory. The peak memory of the process is
// reported as a counter (MB).
#include <benchmark/benchmark.h>

#include "bench/support/besidefloor.h"
#include "bench/support/freshmemory.h"
#include "bench/support/peakmemory.h"
#include "bench/support/plainboxmean.h"
#include "operations/newmap/newmapbackground.h"
#include "operations/newmap/templatepreview.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 38400;
constexpr int kHeight = 25600;
constexpr int kMapHeight = 25536; // 133 deployment tiles of 192 pixels

const QImage& Template()
{
    static const QImage picture = [] {
        QImage made(kWidth, kHeight, QImage::Format_RGB555);
        for (int y = 0; y < kHeight; ++y) {
            auto* line = reinterpret_cast<quint16*>(made.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                line[x] = quint16((x * 7 + y * 3) & 0x7FFF);
        }
        return made;
    }();
    return picture;
}

// The preview's floor: the bytes of the (2q + 1)^2 pixels around each preview pixel's source pixel read once,
// and the preview written once. The boxes of a row are read side by side into a buffer first, each a copy
// of its bytes (so that the reads of one box need not wait for the sums of the one before, as the action's
// need not), and the buffer summed.
double ReadTheBoxes(const QImage& source, int q)
{
    const QSize size = TemplatePreviewSize(source.size());
    const int bytes = source.depth() / 8;
    const int width = source.width();
    const int height = source.height();
    std::vector<int> from(std::size_t(size.width())), to(std::size_t(size.width()));
    std::size_t taken = 0;
    for (int x = 0; x < size.width(); ++x) {
        const int sx = int(std::int64_t(x) * width / size.width());
        from[std::size_t(x)] = std::max(0, sx - q) * bytes;
        to[std::size_t(x)] = (std::min(sx + q, width - 1) + 1) * bytes;
        taken += std::size_t(to[std::size_t(x)] - from[std::size_t(x)]);
    }
    std::vector<std::uint8_t> boxes(taken);
    return Seconds([&] {
        const std::uint8_t* bits = source.constBits();
        const std::size_t stride = std::size_t(source.bytesPerLine());
        const int ph = size.height();
        const std::size_t pw = std::size_t(size.width());
        std::uint8_t* const read = boxes.data();
        std::uint64_t sum = 0;
        for (int y = 0; y < ph; ++y) {
            const int sy = int(std::int64_t(y) * height / ph);
            const int y1 = std::min(sy + q, height - 1);
            for (int v = std::max(0, sy - q); v <= y1; ++v) {
                const std::uint8_t* row = bits + stride * std::size_t(v);
                std::uint8_t* at = read;
                for (std::size_t x = 0; x < pw; ++x) {
                    const std::size_t count = std::size_t(to[x] - from[x]);
                    std::memcpy(at, row + from[x], count);
                    at += count;
                }
                for (std::size_t i = 0; i < taken; ++i)
                    sum += read[i];
            }
        }
        QImage preview = FreshPicture(size.width(), size.height(), QImage::Format_RGB32);
        preview.fill(uint(sum));
        benchmark::DoNotOptimize(preview.constBits());
    });
}

void BM_TemplatePreview(benchmark::State& state, int q)
{
    const QImage& source = Template();
    // Worked out plainly once: each preview pixel the truncated mean of the source's pixels within q of the
    // pixel at its truncated place, read through QImage::pixel.
    const QSize size = TemplatePreviewSize(source.size());
    std::vector<QRgb> expected;
    for (int y = 0; y < size.height(); ++y) {
        const int sy = int(std::int64_t(y) * source.height() / size.height());
        for (int x = 0; x < size.width(); ++x) {
            const int sx = int(std::int64_t(x) * source.width() / size.width());
            expected.push_back(PlainBoxMeanPixel(source, sx, sy, q));
        }
    }
    const auto preview = [&] {
        QImage made;
        const double seconds = Seconds([&] { made = TemplatePreview(source, q, QImage::Format_RGB32); });
        if (made.size() != size) {
            state.SkipWithError("no preview of its size was made");
            return seconds;
        }
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((reinterpret_cast<const QRgb*>(made.constScanLine(y))[x] & 0xFFFFFFu)
                    != (expected[std::size_t(y * size.width() + x)] & 0xFFFFFFu)) {
                    state.SkipWithError(("preview pixel (" + std::to_string(x) + ", " + std::to_string(y)
                        + ") is not the mean of its box")
                                            .c_str());
                    return seconds;
                }
        return seconds;
    };
    BesideFloor(state, preview, [&] { return ReadTheBoxes(source, q); });
    state.counters["peak_MB"] = ProcessPeakMB();
    state.SetLabel("100 ms");
}

// The floor of the new background: the template's rows read once and the background's rows written once
// into a new picture taken as the background takes its own, copied at the template's depth or widened to
// 32 bits.
double CopyTheRows(const QImage& source, QImage::Format format)
{
    // The copy is given back after the timed part, as the action's background is.
    QImage target;
    return Seconds([&] {
        target = FreshPicture(kWidth, kMapHeight, format);
        const std::uint8_t* from = source.constBits();
        const std::size_t fromStride = std::size_t(source.bytesPerLine());
        std::uint8_t* to = target.bits();
        const std::size_t toStride = std::size_t(target.bytesPerLine());
        if (format == source.format()) {
            // The rows lie one after the other in both: one copy.
            std::memcpy(to, from, fromStride * std::size_t(kMapHeight));
            benchmark::DoNotOptimize(target.constBits());
            return;
        }
        // Each channel widened times 8: less than the background's widening, which repeats a channel's
        // top bits below it.
        for (int y = 0; y < kMapHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint16_t*>(from + fromStride * std::size_t(y));
            auto* wide = reinterpret_cast<QRgb*>(to + toStride * std::size_t(y));
            for (int x = 0; x < kWidth; ++x) {
                const QRgb word = row[x];
                wide[x] = 0xFF000000u | (word & 0x7C00) << 9 | (word & 0x3E0) << 6 | (word & 0x1F) << 3;
            }
        }
        benchmark::DoNotOptimize(target.constBits());
    });
}

// Create's background at the template's depth (cut to the map's height) and at the program's 32 bits.
void BM_NewMapBackground(benchmark::State& state, int depth)
{
    const QImage& source = Template();
    const QImage::Format format = depth == 16 ? QImage::Format_RGB555 : QImage::Format_RGB32;
    // Both take memory freed just now (see WarmMemory).
    const std::size_t bytes = std::size_t(kWidth) * kMapHeight * std::size_t(depth / 8);
    const auto make = [&] {
        QImage made;
        WarmMemory(bytes);
        const double seconds = Seconds([&] { made = NewMapBackgroundPicture(kWidth, kMapHeight, format, source); });
        if (made.width() != kWidth || made.height() != kMapHeight || made.format() != format) {
            state.SkipWithError("no background of the map's size and format was made");
            return seconds;
        }
        // Untimed: every pixel of every 251st row and of the last is the template's pixel at its place,
        // read through QImage::pixel.
        for (int y = 0; y < kMapHeight; y = y == kMapHeight - 1 ? kMapHeight : std::min(y + 251, kMapHeight - 1))
            for (int x = 0; x < kWidth; ++x)
                if (made.pixel(x, y) != source.pixel(x, y)) {
                    state.SkipWithError(("background pixel (" + std::to_string(x) + ", " + std::to_string(y)
                        + ") is not the template's")
                                            .c_str());
                    return seconds;
                }
        return seconds;
    };
    const auto copyTheRows = [&] {
        WarmMemory(bytes);
        return CopyTheRows(source, format);
    };
    BesideFloor(state, make, copyTheRows);
    // At the template's depth the background is one copy of its rows.
    if (format == source.format())
        MarkOwnFloor(state);
    state.counters["peak_MB"] = ProcessPeakMB();
    state.SetLabel("2x");
}

// A template of the map's own size and format is shared: nothing is copied.
void BM_NewMapBackgroundShared(benchmark::State& state)
{
    const QImage& source = Template();
    const auto share = [&] {
        QImage made;
        const double seconds
            = Seconds([&] { made = NewMapBackgroundPicture(kWidth, kHeight, source.format(), source); });
        if (made.constBits() != source.constBits())
            state.SkipWithError("the template was copied");
        return seconds;
    };
    // The floor: the picture's handle copied, as sharing it takes.
    const auto floor = [&] {
        QImage made;
        return Seconds([&] {
            made = source;
            benchmark::DoNotOptimize(made.constBits());
        });
    };
    BesideFloor(state, share, floor);
    state.SetLabel("16 ms");
}

[[maybe_unused]] const bool kRegistered = [] {
    Case("new map template preview, quality 0", BM_TemplatePreview, 0);
    Case("new map template preview, quality 4", BM_TemplatePreview, 4);
    Case("new map background from the template, 16 bits", BM_NewMapBackground, 16);
    Case("new map background from the template, 32 bits", BM_NewMapBackground, 32);
    Case("new map background sharing the template", BM_NewMapBackgroundShared);
    return true;
}();

} // namespace
