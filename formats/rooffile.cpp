#include "formats/rooffile.h"

#include "formats/bgmfile.h"
#include "formats/pixelcodec.h"
#include "model/appsettings.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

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
    EntryFields(const QByteArray& bytes, qint64 at, QSysInfo::Endian order)
        : data_(bytes.constData() + at)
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

class PictureReader {
public:
    PictureReader(const QByteArray& bytes, RoofFileLayout layout, qint64 pixelArea, int colorDepth)
        : bytes_(bytes)
        , layout_(layout)
        , pixelArea_(pixelArea)
        , format_(InternalImageFormat(colorDepth))
        , budget_(kPictureBytesPerFileByte * bytes.size())
    {
        stream_.setData(bytes_);
        stream_.open(QIODevice::ReadOnly);
    }

    enum class Outcome { Read, Skipped, NoMemory };

    // Reads the picture of `roof` at `offset` into `picture`. A picture the file has no room for is not made
    // and only reported; one that cannot be had in memory ends the read.
    Outcome Read(const RoofCoordinatesClass& roof, std::int32_t offset, QImage& picture, QStringList& messages)
    {
        const qint64 bytesPerPixel = layout_ == RoofFileLayout::Polygon24 ? 3 : 2;
        // Below 2^62, and tested by division, so that no product of two file values can overflow.
        const qint64 pixels = qint64(roof.Width) * qint64(roof.Height);
        if (pixels > bytes_.size() / bytesPerPixel) {
            messages << TooFewPixels();
            return Outcome::Skipped;
        }
        const qint64 needed = pixels * bytesPerPixel;
        budget_ -= needed;
        if (budget_ < 0)
            return Outcome::NoMemory;
        picture = NewWhitePicture(roof.Width, roof.Height, format_);
        if (picture.isNull())
            return Outcome::NoMemory;
        const qint64 start = (layout_ == RoofFileLayout::Roof ? pixelArea_ : 0) + qint64(offset);
        // A picture that starts before the file or runs past its end stays white.
        if (start < 0 || start > bytes_.size() - needed) {
            messages << TooFewPixels();
            return Outcome::Read;
        }
        stream_.seek(start);
        const FileResult read = Decode(picture);
        if (!read.ok)
            messages << read.message;
        return Outcome::Read;
    }

private:
    FileResult Decode(QImage& picture)
    {
        switch (layout_) {
        case RoofFileLayout::Roof:
            return ReadRGBsurface16(stream_, picture, QSysInfo::BigEndian, true);
        case RoofFileLayout::Polygon16:
            return ReadRGBSurfaceWhiteRespecting16(stream_, picture, QSysInfo::LittleEndian, true);
        case RoofFileLayout::Polygon24:
            return ReadRGBsurface24(stream_, picture, QSysInfo::LittleEndian, true);
        }
        return FileResult::Success();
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

    const QByteArray& bytes_;
    RoofFileLayout layout_;
    qint64 pixelArea_;
    QImage::Format format_;
    qint64 budget_;
    QBuffer stream_;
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

FileResultOf<RoofFileContents> ReadRoofFile(const QByteArray& bytes, const QString& name, const RoofFileReadOptions& options)
{
    FileResultOf<RoofFileContents> result;
    RoofFileContents& contents = result.value;
    const QString headerMessage = QStringLiteral("Load/import/add ROOF: unexpected end of file in header ") + name;
    if (bytes.isEmpty())
        return Refuse(std::move(result), headerMessage);

    const QByteArray signature = bytes.left(4);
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
    if (bytes.size() <= 12)
        return Refuse(std::move(result), headerMessage);
    if (bytes.size() <= kHeaderSize)
        return Refuse(std::move(result), QStringLiteral("unexpected end of file after header."));

    const std::int32_t count = EntryFields(bytes, 4, order).Long(0);
    const int entrySize = contents.PolygonLayout() ? kPolygonEntrySize : kRectangleEntrySize;
    // Tested before any roof is made, so that a damaged count never asks for millions of roofs.
    if (count < 0 || qint64(count) > (bytes.size() - kHeaderSize) / entrySize)
        return Refuse(std::move(result),
            QStringLiteral("Load/import/add ROOF: the file cannot hold its ") + QString::number(count)
                + QStringLiteral(" roof entries: ") + name);

    const int bytesPerPixel = contents.layout == RoofFileLayout::Polygon24 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        const EntryFields entry(bytes, kHeaderSize + qint64(entrySize) * i, order);
        contents.roofs.Append(contents.PolygonLayout() ? PolygonEntry(entry, bytesPerPixel, i, contents.messages)
                                                       : RectangleEntry(entry));
    }

    PictureReader pictures(bytes, contents.layout, kHeaderSize + qint64(entrySize) * count, options.colorDepth);
    int position = 0;
    for (RoofCoordinatesClass* roof = contents.roofs.First(); roof; roof = roof->Successor, ++position) {
        if (options.progress)
            options.progress(position, count);
        const bool polygon = contents.PolygonLayout();
        if ((polygon && roof->ImageCount < 1) || roof->Width <= 0 || roof->Height <= 0)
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
