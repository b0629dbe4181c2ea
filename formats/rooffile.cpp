#include "formats/rooffile.h"

#include "formats/bgmfile.h"
#include "formats/littleendiancursor.h"
#include "formats/picturearena.h"
#include "model/appsettings.h"
#include "model/pictureutils_pixels.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kHeaderSize = 16;
constexpr int kRectangleEntrySize = 16;
constexpr int kPolygonEntrySize = 132;
constexpr int kVertexSlotsInFile = 12;

// Pictures of a sound file never share bytes; a file whose entries point many roofs at the same bytes
// could ask for far more memory than its own size, so the pictures' bytes together may come to at most
// this many times the file's length.
constexpr qint64 kPictureBytesPerFileByte = 4;

// Differences of two file values wrap within 32 bits as the game's arithmetic does, without overflowing.
std::int32_t Difference(std::int32_t to, std::int32_t from)
{
    return std::int32_t(std::uint32_t(to) - std::uint32_t(from));
}

class EntryFields {
public:
    EntryFields(const char* data, QSysInfo::Endian order)
        : data_(data)
        , order_(order)
    {
    }
    std::int32_t Long(int offset) const
    {
        return order_ == QSysInfo::BigEndian ? qFromBigEndian<qint32>(data_ + offset)
                                             : qFromLittleEndian<qint32>(data_ + offset);
    }
    std::int32_t Short(int offset) const
    {
        return order_ == QSysInfo::BigEndian ? qFromBigEndian<qint16>(data_ + offset)
                                             : qFromLittleEndian<qint16>(data_ + offset);
    }

private:
    const char* data_;
    QSysInfo::Endian order_;
};

RoofCoordinatesClass RectangleEntry(const EntryFields& entry)
{
    RoofCoordinatesClass roof;
    roof.Init();
    const std::int32_t left = entry.Short(0);
    const std::int32_t right = entry.Short(2);
    const std::int32_t top = entry.Short(4);
    const std::int32_t bottom = entry.Short(6);
    roof.Left = left;
    roof.Top = top;
    roof.Width = right - left;
    roof.VisibleWidth = roof.Width;
    roof.Height = bottom - top;
    roof.ExteriorOffset = entry.Long(8);
    roof.InteriorOffset = entry.Long(12);
    // The writers mark a roof without interior picture so.
    roof.ImageCount = roof.InteriorOffset == -1 ? 1 : 2;
    roof.VertexCount = 4;
    roof.XVertex[0] = left;
    roof.YVertex[0] = top;
    roof.XVertex[1] = right;
    roof.YVertex[1] = top;
    roof.XVertex[2] = right;
    roof.YVertex[2] = bottom;
    roof.XVertex[3] = left;
    roof.YVertex[3] = bottom;
    return roof;
}

RoofCoordinatesClass PolygonEntry(const EntryFields& entry, int bytesPerPixel, int position, QStringList& messages)
{
    RoofCoordinatesClass roof;
    roof.Init();
    roof.ImageCount = entry.Long(0);
    std::int32_t vertices = entry.Long(4);
    if (vertices > kVertexSlotsInFile) {
        messages << QStringLiteral("number of vertices exceeds limit in roof entry #") + QString::number(position);
        vertices = kVertexSlotsInFile;
    }
    // A negative count reads no vertex; the fields after the slots stand where they always stand.
    roof.VertexCount = std::max(vertices, 0);
    for (int j = 0; j < roof.VertexCount; ++j) {
        roof.XVertex[std::size_t(j)] = entry.Long(8 + 8 * j);
        roof.YVertex[std::size_t(j)] = entry.Long(12 + 8 * j);
    }
    roof.Width = entry.Long(104) / bytesPerPixel;
    roof.Left = entry.Long(108);
    roof.Top = entry.Long(112);
    roof.VisibleWidth = Difference(entry.Long(116), roof.Left);
    roof.Height = Difference(entry.Long(120), roof.Top);
    roof.ExteriorOffset = entry.Long(124);
    roof.InteriorOffset = entry.Long(128);
    return roof;
}

// The pixel rows of one picture, `count` pixels a row, decoded into opaque colours as the program's
// pixel codecs decode them: 16-bit pixels as their five bits a channel times 8, in the ROOF layout
// big-endian and plainly, in the E0 02 F0 01 layout with 0x7FFF (bit 15 included) as pure white;
// 24-bit pixels as blue, green, red.
void DecodeRow(const uchar* p, int count, RoofFileLayout layout, QRgb* out)
{
    switch (layout) {
    case RoofFileLayout::Roof:
        Rgb555WordsToRgb(p, count, out, true, false);
        return;
    case RoofFileLayout::Polygon16:
        Rgb555WordsToRgb(p, count, out, false, true);
        return;
    case RoofFileLayout::Polygon24:
        Bgr24ToRgb(p, count, out);
        return;
    }
}

class PictureReader {
public:
    PictureReader(LittleEndianCursor& in, RoofFileLayout layout, qint64 pixelArea, int colorDepth)
        : in_(in)
        , layout_(layout)
        , pixelArea_(pixelArea)
        , format_(InternalImageFormat(colorDepth))
        , budget_(kPictureBytesPerFileByte * in.Size())
    {
    }

    enum class Outcome { Read, NoMemory };

    // Sets memory aside for all the pictures that Read will make of `roofs` at once, where they come to
    // enough for that to pay. Read makes each picture from it as long as it lasts.
    void Reserve(const RoofListClass& roofs, bool polygon)
    {
        constexpr qint64 kWorthAnArena = qint64(4) << 20;
        qint64 budget = budget_;
        qint64 bytes = 0;
        for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor) {
            if (!Made(*roof, polygon))
                continue;
            const qint64 needed = FileBytes(*roof);
            const int pictures = roof->ImageCount < 2 ? 1 : 2;
            for (int picture = 0; picture < pictures && needed >= 0; ++picture) {
                budget -= needed;
                if (budget < 0)
                    break;
                bytes += PictureArena::BytesFor(roof->Width, roof->Height, format_);
            }
        }
        if (bytes >= kWorthAnArena)
            arena_ = std::make_unique<PictureArena>(bytes);
    }

    // Whether `roof` has pictures to read: the polygon layouts give their count, and a roof of no width or
    // height has none.
    static bool Made(const RoofCoordinatesClass& roof, bool polygon)
    {
        return !(polygon && roof.ImageCount < 1) && roof.Width > 0 && roof.Height > 0;
    }

    // Reads the picture of `roof` at `offset` into `picture`. One that cannot be had in memory ends the read,
    // and so does one larger than the whole file: no file holds its bytes, and a roof kept without it could
    // not be written again.
    Outcome Read(const RoofCoordinatesClass& roof, std::int32_t offset, QImage& picture, QStringList& messages)
    {
        const qint64 size = in_.Size();
        const qint64 needed = FileBytes(roof);
        if (needed < 0)
            return Outcome::NoMemory;
        budget_ -= needed;
        if (budget_ < 0)
            return Outcome::NoMemory;
        // The rows are decoded straight into the new picture; only one the file cannot fill is made white.
        picture = arena_ ? arena_->Picture(roof.Width, roof.Height, format_) : QImage();
        if (picture.isNull())
            picture = QImage(roof.Width, roof.Height, format_);
        if (picture.isNull())
            return Outcome::NoMemory;
        const qint64 start = (layout_ == RoofFileLayout::Roof ? pixelArea_ : 0) + qint64(offset);
        // A picture that starts before the file or runs past its end stays white.
        if (start < 0 || start > size - needed) {
            picture.fill(Qt::white);
            messages << TooFewPixels();
            return Outcome::Read;
        }
        in_.Seek(start);
        if (!Decode(picture, int(BytesPerPixel())))
            messages << TooFewPixels();
        return Outcome::Read;
    }

private:
    qint64 BytesPerPixel() const { return layout_ == RoofFileLayout::Polygon24 ? 3 : 2; }
    // The bytes of one of the roof's pictures in the file, or -1 when they would be more than the whole
    // file (below 2^62, and tested by division, so that no product of two file values can overflow).
    qint64 FileBytes(const RoofCoordinatesClass& roof) const
    {
        const qint64 pixels = qint64(roof.Width) * qint64(roof.Height);
        if (pixels > in_.Size() / BytesPerPixel())
            return -1;
        return pixels * BytesPerPixel();
    }

    // One bounds check a row: the window hands out whole rows. False when the bytes ended early (a file
    // that shrank while it was read); the rest of the picture is then white.
    bool Decode(QImage& picture, int bytesPerPixel)
    {
        const int width = picture.width();
        const qint64 rowBytes = qint64(width) * bytesPerPixel;
        const bool direct = picture.format() == QImage::Format_RGB32;
        // The rows are found from the first one: a scan line asked for each row checks each time whether
        // the picture is shared.
        uchar* const bits = direct ? picture.bits() : nullptr;
        const qsizetype stride = picture.bytesPerLine();
        if (!direct)
            row_.resize(std::size_t(width));
        const bool run = direct && stride == qsizetype(width) * qsizetype(sizeof(QRgb));
        for (int y = 0; y < picture.height(); ++y) {
            if (run) {
                y += HeldRows(reinterpret_cast<QRgb*>(bits + y * stride), width, picture.height() - y);
                if (y == picture.height())
                    break;
            }
            const QByteArrayView stored = in_.ReadBytes(rowBytes);
            if (stored.size() < rowBytes) {
                const std::vector<QRgb> white(std::size_t(width), qRgb(255, 255, 255));
                for (int rest = y; rest < picture.height(); ++rest)
                    WritePixelRow(picture, rest, 0, width, white.data());
                return false;
            }
            QRgb* out = direct ? reinterpret_cast<QRgb*>(bits + y * stride) : row_.data();
            DecodeRow(reinterpret_cast<const uchar*>(stored.data()), width, layout_, out);
            if (!direct)
                WritePixelRow(picture, y, 0, width, out);
        }
        return true;
    }
    // Rows that follow each other without padding, in the picture as in the file, are decoded as one
    // run: as many of them from the top as the bytes at hand hold whole. The count of rows done.
    int HeldRows(QRgb* pixels, int width, int height)
    {
        const qint64 rowBytes = qint64(width) * BytesPerPixel();
        const QByteArrayView held = in_.Held(rowBytes * height);
        const int rows = int(std::min<qint64>(held.size() / rowBytes, std::numeric_limits<int>::max() / width));
        if (rows > 0) {
            DecodeRow(reinterpret_cast<const uchar*>(held.data()), width * rows, layout_, pixels);
            in_.Skip(rowBytes * rows);
        }
        return rows;
    }
    QString TooFewPixels() const
    {
        switch (layout_) {
        case RoofFileLayout::Polygon16:
            return QStringLiteral("ReadRGBSurfaceWhiteRespecting16: too few pixel datas in file");
        case RoofFileLayout::Polygon24:
            return QStringLiteral("ReadRGBSurface: too few pixel datas in file");
        case RoofFileLayout::Roof:
            break;
        }
        return QStringLiteral("ReadRGBsurface16: too few pixel datas in file");
    }

    LittleEndianCursor& in_;
    RoofFileLayout layout_;
    qint64 pixelArea_;
    QImage::Format format_;
    qint64 budget_;
    std::unique_ptr<PictureArena> arena_;
    std::vector<QRgb> row_;
};

FileResultOf<RoofFileContents> Refuse(FileResultOf<RoofFileContents> result, QString message)
{
    result.ok = false;
    result.message = std::move(message);
    return result;
}

QString NoMemoryMessage(bool interiorOfPolygonLayout, int position)
{
    return (interiorOfPolygonLayout ? QStringLiteral("Load/import/add ROOF: ") : QString())
        + QStringLiteral("roof file graphics #") + QString::number(position)
        + QStringLiteral(" cannot be allocated in RAM.");
}

} // namespace

namespace {

// The whole read, from the bytes the cursor gives; `position` follows the roof whose pictures are read.
FileResultOf<RoofFileContents> ReadRoofs(
    LittleEndianCursor& in, const QString& name, const RoofFileReadOptions& options, int& position)
{
    FileResultOf<RoofFileContents> result;
    RoofFileContents& contents = result.value;
    const QString headerMessage = QStringLiteral("Load/import/add ROOF: unexpected end of file in header ") + name;
    if (in.AtEnd())
        return Refuse(std::move(result), headerMessage);

    const QByteArray signature = in.Peek(4).toByteArray();
    QSysInfo::Endian order = QSysInfo::BigEndian;
    if (signature.toUpper() == "ROOF") {
        contents.layout = RoofFileLayout::Roof;
    }
    else if (signature == QByteArray("\xE0\x02\xF0\x01", 4)) {
        contents.layout = RoofFileLayout::Polygon16;
        order = QSysInfo::LittleEndian;
    }
    else if (signature == "RFMS") {
        contents.layout = RoofFileLayout::Polygon24;
        order = QSysInfo::LittleEndian;
    }
    else {
        contents.messages << SignatureWarning(signature);
    }
    // The header's last field may be cut short; only a file that ends before it begins is cut in its header.
    if (in.Size() <= 12)
        return Refuse(std::move(result), headerMessage);
    if (in.Size() <= kHeaderSize)
        return Refuse(std::move(result), QStringLiteral("unexpected end of file after header."));

    in.Seek(4);
    const std::int32_t count = EntryFields(in.Peek(4).data(), order).Long(0);
    const int entrySize = contents.PolygonLayout() ? kPolygonEntrySize : kRectangleEntrySize;
    // Tested before any roof is made, so that a damaged count never asks for millions of roofs.
    if (count < 0 || qint64(count) > (in.Size() - kHeaderSize) / entrySize)
        return Refuse(std::move(result),
            QStringLiteral("Load/import/add ROOF: the file cannot hold its ") + QString::number(count)
                + QStringLiteral(" roof entries: ") + name);

    const int bytesPerPixel = contents.layout == RoofFileLayout::Polygon24 ? 3 : 2;
    in.Seek(kHeaderSize);
    char padded[kPolygonEntrySize];
    for (int i = 0; i < count; ++i) {
        const QByteArrayView stored = in.ReadBytes(entrySize);
        const char* fields = stored.data();
        // Only a file that shrinks while it is read ends within its entries: the missing bytes read as 0.
        if (stored.size() < entrySize) {
            std::fill(std::begin(padded), std::end(padded), '\0');
            std::copy(stored.begin(), stored.end(), padded);
            fields = padded;
        }
        const EntryFields entry(fields, order);
        contents.roofs.Append(contents.PolygonLayout() ? PolygonEntry(entry, bytesPerPixel, i, contents.messages)
                                                       : RectangleEntry(entry));
    }

    PictureReader pictures(in, contents.layout, kHeaderSize + qint64(entrySize) * count, options.colorDepth);
    const bool polygon = contents.PolygonLayout();
    pictures.Reserve(contents.roofs, polygon);
    for (RoofCoordinatesClass* roof = contents.roofs.First(); roof; roof = roof->Successor, ++position) {
        if (options.progress)
            options.progress(position, count);
        if (!PictureReader::Made(*roof, polygon))
            continue;
        if (pictures.Read(*roof, roof->ExteriorOffset, roof->ExteriorPic, contents.messages)
            == PictureReader::Outcome::NoMemory)
            return Refuse(std::move(result), NoMemoryMessage(false, position));
        if (roof->ImageCount < 2)
            continue;
        if (pictures.Read(*roof, roof->InteriorOffset, roof->InteriorPic, contents.messages)
            == PictureReader::Outcome::NoMemory)
            return Refuse(std::move(result), NoMemoryMessage(polygon, position));
    }
    result.ok = true;
    return result;
}

} // namespace

FileResultOf<RoofFileContents> ReadRoofFile(
    const QByteArray& bytes, const QString& name, const RoofFileReadOptions& options)
{
    LittleEndianCursor in { QByteArrayView(bytes) };
    int position = 0;
    return ReadRoofs(in, name, options, position);
}

FileResultOf<RoofFileContents> ReadRoofFile(QIODevice& device, const QString& name, const RoofFileReadOptions& options)
{
    if (device.isSequential()) {
        const QByteArray bytes = device.readAll();
        return ReadRoofFile(bytes, name, options);
    }
    // A file is read a window at a time: its pictures are the only large memory the read takes.
    LittleEndianCursor in(device);
    int position = 0;
    FileResultOf<RoofFileContents> read;
    try {
        read = ReadRoofs(in, name, options, position);
    }
    catch (const std::bad_alloc&) {
        // The window the file is read through could not be had: as a picture that memory cannot hold.
        read = Refuse(FileResultOf<RoofFileContents> {}, NoMemoryMessage(true, position));
    }
    device.seek(device.size());
    return read;
}
