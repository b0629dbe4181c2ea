#include "editor/paintpictures.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;

const std::array<std::uint32_t, 32768>& Rgb555Table()
{
    static const std::array<std::uint32_t, 32768> table = [] {
        std::array<std::uint32_t, 32768> t {};
        for (std::uint32_t v = 0; v < 32768; ++v) {
            const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            t[v] = kOpaque | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
        }
        return t;
    }();
    return table;
}

} // namespace

void ConvertPictureRow(const QImage& source, int y, int x, int count, std::uint32_t* out, bool whiteTransparent)
{
    if (count <= 0)
        return;
    const uchar* row = source.constScanLine(y);
    switch (source.format()) {
    case QImage::Format_RGB555: {
        const auto& table = Rgb555Table();
        const auto* in = reinterpret_cast<const std::uint16_t*>(row) + x;
        for (int i = 0; i < count; ++i) {
            const std::uint16_t v = in[i] & 0x7FFF;
            out[i] = whiteTransparent && v == 0x7FFF ? kTransparentWhite : table[v];
        }
        return;
    }
    case QImage::Format_RGB888: {
        const uchar* in = row + std::size_t(x) * 3;
        for (int i = 0; i < count; ++i, in += 3) {
            const std::uint32_t v = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
            out[i] = whiteTransparent && v == 0xFFFFFFu ? kTransparentWhite : (kOpaque | v);
        }
        return;
    }
    case QImage::Format_RGB32: {
        const auto* in = reinterpret_cast<const std::uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = in[i] & 0x00FFFFFFu;
            out[i] = whiteTransparent && v == 0xFFFFFFu ? kTransparentWhite : (kOpaque | v);
        }
        return;
    }
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        // The program's transparent resource pictures carry alpha 0 on their white; any other pixel is
        // taken as opaque, since pictures here are either see-through at white or not at all.
        const auto* in = reinterpret_cast<const std::uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t v = in[i];
            const bool white = (v & 0x00FFFFFFu) == 0xFFFFFFu || (v >> 24) == 0;
            out[i] = whiteTransparent && white ? kTransparentWhite : (kOpaque | (v & 0x00FFFFFFu));
        }
        return;
    }
    default: {
        const QImage part = source.copy(x, y, count, 1).convertToFormat(QImage::Format_ARGB32);
        ConvertPictureRow(part, 0, 0, count, out, whiteTransparent);
        return;
    }
    }
}

QImage PreparePicture(const QImage& source, bool whiteTransparent)
{
    if (source.isNull())
        return {};
    QImage prepared(source.size(), whiteTransparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (prepared.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y)
        ConvertPictureRow(
            source, y, 0, source.width(), reinterpret_cast<std::uint32_t*>(prepared.scanLine(y)), whiteTransparent);
    return prepared;
}

const QImage& PictureCache::Prepared(const QImage& source, bool whiteTransparent)
{
    return PreparedScaled(source, whiteTransparent, source.width(), source.height());
}

const QImage& PictureCache::PreparedScaled(const QImage& source, bool whiteTransparent, int width, int height)
{
    static const QImage none;
    if (source.isNull() || width <= 0 || height <= 0)
        return none;
    const Key key { source.cacheKey(), width, height, whiteTransparent };
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        QImage prepared = PreparePicture(source, whiteTransparent);
        if (!prepared.isNull() && prepared.size() != QSize(width, height))
            prepared = prepared.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        found = entries_.emplace(key, Entry { std::move(prepared), paintCount_ }).first;
    }
    found->second.lastUsed = paintCount_;
    return found->second.image;
}

void PictureCache::EndPaint()
{
    // A picture unused for this many paints is gone or has changed; its entry only holds memory.
    constexpr std::uint64_t kPaintsKept = 30;
    ++paintCount_;
    if (paintCount_ % 16 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = paintCount_ - it->second.lastUsed > kPaintsKept ? entries_.erase(it) : std::next(it);
}
