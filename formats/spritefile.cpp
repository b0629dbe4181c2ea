#include "formats/spritefile.h"

#include "model/appsettings.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kHeaderSize = 20;
constexpr qint64 kRecordHeadSize = 12;
constexpr int kFormatTag = 1001;
// All pictures of one file together; a real file never comes near it (its runs hold a few pixels a byte).
constexpr qint64 kPixelsPerFileByte = 64;

// Reads shorts and longs in the file's byte order from bytes in memory, never past their end: a value
// that reaches past the end reads as 0 and leaves the cursor at the end.
class SpriteCursor {
public:
    explicit SpriteCursor(QByteArrayView bytes)
        : bytes_(bytes)
    {
    }

    bool bigEndian = true;

    qint64 Size() const { return bytes_.size(); }
    qint64 Position() const { return position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }
    void Seek(qint64 position) { position_ = std::clamp<qint64>(position, 0, bytes_.size()); }

    int Byte() { return AtEnd() ? 0 : std::uint8_t(bytes_[position_++]); }
    std::int16_t Short() { return std::int16_t(Read<std::uint16_t>()); }
    std::int32_t Long() { return std::int32_t(Read<std::uint32_t>()); }
    QByteArrayView Bytes(qint64 count)
    {
        const qint64 taken = std::clamp<qint64>(count, 0, bytes_.size() - position_);
        const QByteArrayView part = bytes_.sliced(position_, taken);
        position_ += taken;
        return part;
    }

private:
    template <typename T> T Read()
    {
        if (bytes_.size() - position_ < qint64(sizeof(T))) {
            position_ = bytes_.size();
            return 0;
        }
        const uchar* at = reinterpret_cast<const uchar*>(bytes_.data()) + position_;
        position_ += qint64(sizeof(T));
        return bigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
    }

    QByteArrayView bytes_;
    qint64 position_ = 0;
};

// The 16-bit colour of the file as an RGB32 pixel: each 5-bit channel in the top bits of its byte.
std::uint32_t ColourOf(std::uint16_t value)
{
    const std::uint32_t red = (value >> 7) & 0xF8;
    const std::uint32_t green = (value >> 2) & 0xF8;
    const std::uint32_t blue = (value & 0x1F) << 3;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

QImage WhiteRgb32(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    if (!picture.isNull())
        picture.fill(0xFFFFFFFFu);
    return picture;
}

// One sprite's pictures as its lines are decoded; each is made at its first pixel.
class SpritePictures {
public:
    SpritePictures(int width, int height)
        : width_(width)
        , height_(height)
    {
    }

    std::uint32_t* ImageRow(int y)
    {
        if (image_.isNull() && !failed_)
            failed_ = (image_ = WhiteRgb32(width_, height_)).isNull();
        return failed_ ? nullptr : reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
    }
    std::uint32_t* ShadowRow(int y)
    {
        if (shadow_.isNull() && !failed_)
            failed_ = (shadow_ = WhiteRgb32(width_, height_)).isNull();
        return failed_ ? nullptr : reinterpret_cast<std::uint32_t*>(shadow_.scanLine(y));
    }
    bool Failed() const { return failed_; }
    QImage TakeImage(QImage::Format format) { return Converted(std::move(image_), format); }
    QImage TakeShadow(QImage::Format format) { return Converted(std::move(shadow_), format); }

private:
    static QImage Converted(QImage picture, QImage::Format format)
    {
        if (picture.isNull() || picture.format() == format)
            return picture;
        return picture.convertToFormat(format);
    }

    int width_;
    int height_;
    QImage image_;
    QImage shadow_;
    bool failed_ = false;
};

// Decodes the codes of line y; reading stops at code 237 or at the end of the bytes.
void DecodeLine(SpriteCursor& cursor, SpritePictures& pictures, int width, int y)
{
    int x = 0;
    while (!cursor.AtEnd() && !pictures.Failed()) {
        const int code = cursor.Byte();
        if (code == 237)
            return;
        if (code == 0) {
            x += cursor.Byte();
        }
        else if (code == 245 || code == 247 || code == 249) {
            const int count = cursor.Byte();
            std::uint32_t* row = pictures.ShadowRow(y);
            if (!row)
                return;
            for (int i = x; i < std::min(x + count, width); ++i)
                row[i] = 0xFF000000u;
            x += count;
        }
        else if (code == 255 || (code >= 192 && code <= 201)) {
            const int count = cursor.Byte();
            const QByteArrayView colours = cursor.Bytes(2 * qint64(count));
            const int drawn = std::clamp(width - x, 0, int(colours.size() / 2));
            if (drawn == 0)
                continue;
            std::uint32_t* row = pictures.ImageRow(y);
            if (!row)
                return;
            const auto* at = reinterpret_cast<const uchar*>(colours.data());
            for (int i = 0; i < drawn; ++i, at += 2)
                row[x + i] = ColourOf(cursor.bigEndian ? qFromBigEndian<std::uint16_t>(at)
                                                       : qFromLittleEndian<std::uint16_t>(at));
            x += drawn; // colours beyond the width are read and dropped: x stays at the width
        }
        // any other code draws nothing
    }
}

QString Signature(QByteArrayView bytes)
{
    QString text;
    for (char c : bytes)
        text += QChar(char16_t(std::uint8_t(c)));
    return text;
}

} // namespace

SpriteFileReadResult ReadSpriteBytes(QByteArrayView bytes, const QString& fileName, int depth)
{
    SpriteFileReadResult result;
    if (bytes.isEmpty()) {
        result.messages << QStringLiteral("empty file: ") + fileName;
        return result;
    }
    result.read = true;
    SpriteCursor cursor(bytes);
    const QByteArrayView signature = cursor.Bytes(4);
    const QString found = Signature(signature);
    if (found.compare(QStringLiteral("SPRI"), Qt::CaseInsensitive) == 0) {
        result.headerID = QStringLiteral("SPRI");
    }
    else if (found.compare(QStringLiteral("IRPS"), Qt::CaseInsensitive) == 0) {
        result.headerID = QStringLiteral("IRPS");
        cursor.bigEndian = false;
    }
    else {
        result.messages << QStringLiteral("file format may be wrong, header found: ") + found;
        result.headerID = found;
    }

    // The header fields after the signature, each only while bytes are left.
    int count = 0;
    int tag = 0;
    auto field = [&cursor](auto read) { return cursor.AtEnd() ? 0 : read(); };
    field([&] { return cursor.Long(); });
    field([&] { return int(cursor.Short()); });
    count = field([&] { return int(cursor.Short()); });
    for (int skipped = 0; skipped < 3; ++skipped)
        field([&] { return int(cursor.Short()); });
    tag = field([&] { return int(cursor.Short()); });

    // No more sprites than the bytes can hold records for; a negative count holds none.
    const qint64 room = std::max<qint64>(0, (cursor.Size() - kHeaderSize) / kRecordHeadSize);
    count = int(std::clamp<qint64>(count, 0, room));
    result.sprites.resize(std::size_t(count));
    if (cursor.AtEnd() || tag != kFormatTag)
        return result;

    const QImage::Format format = InternalImageFormat(depth);
    qint64 pixelBudget = std::max<qint64>(kLargestSpritePixels, kPixelsPerFileByte * cursor.Size());
    qint64 place = kHeaderSize;
    int width = 0, height = 0, hotX = 0, hotY = 0;
    qint64 dataSize = 0;
    for (int i = 0; i < count; ++i) {
        if (place < kHeaderSize || place >= cursor.Size()) {
            result.messages << QStringLiteral("Sprite file %1: entry %2 lies outside the file; %3 of %4 entries read.")
                                   .arg(fileName)
                                   .arg(i)
                                   .arg(i)
                                   .arg(count);
            return result;
        }
        cursor.Seek(place);
        if (!cursor.AtEnd())
            width = cursor.Short();
        if (!cursor.AtEnd())
            height = cursor.Short();
        if (!cursor.AtEnd())
            hotX = cursor.Short();
        if (!cursor.AtEnd())
            hotY = cursor.Short();
        if (!cursor.AtEnd())
            dataSize = cursor.Long();
        const qint64 lines = std::max(height, 0);
        const qint64 dataStart = place + kRecordHeadSize;
        const qint64 next = dataStart + dataSize;

        // Pictures only for a sprite whose line table lies within its data and the file and whose size is sane.
        const qint64 pixels = qint64(width) * qint64(height);
        const bool tableInside = 2 * lines <= dataSize && dataStart + 2 * lines <= cursor.Size();
        const bool picturesPossible
            = width >= 1 && height >= 1 && tableInside && pixels <= kLargestSpritePixels && pixels <= pixelBudget;
        QImage image, shadow;
        if (picturesPossible) {
            std::vector<bool> empty(static_cast<std::size_t>(lines), false);
            cursor.Seek(dataStart);
            for (qint64 y = 0; y < lines; ++y)
                empty[std::size_t(y)] = std::uint16_t(cursor.Short()) == 0xFFFF;
            SpritePictures pictures(width, height);
            for (int y = 0; y < height; ++y)
                if (!empty[std::size_t(y)])
                    DecodeLine(cursor, pictures, width, y);
            image = pictures.TakeImage(format);
            shadow = pictures.TakeShadow(format);
            pixelBudget -= pixels * ((image.isNull() ? 0 : 1) + (shadow.isNull() ? 0 : 1));
        }
        result.sprites[std::size_t(i)].SetSprite(hotX, hotY, std::move(image), std::move(shadow));
        // The next record lies behind this one's data; a data size that points backwards lies outside.
        place = dataSize < 0 ? -1 : next;
    }
    return result;
}
