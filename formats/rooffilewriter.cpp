/*
 * Saves a list of roofs as a roof file in one of the three layouts ReadRoofFile knows, and makes
 * the bytes of a file without roofs. SaveRoofFile first has RoofFileLayoutOffsets work out where
 * each picture will lie and refuse roofs whose values the entry fields cannot hold. It then writes
 * header, directory and pictures in one forward pass, the pictures through BlockWriter. The
 * directory goes out before the pictures it points at, so BlockBytes, WritesInterior and
 * BlockWriter::Write must agree on which blocks exist and how long each is.
 */
#include "formats/rooffilewriter.h"

#include "formats/chunkwriter.h"
#include "formats/savefile.h"
#include "model/pictureutils_pixels.h"
#include "platform/userdialogs.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 kHeaderSize = 16;
// Two counts (8 bytes), 12 vertex slots of 8 bytes (96) and seven more Int32 fields (28).
// SaveRoofFile must put exactly this many bytes for each polygon entry, since the picture offsets
// are computed from it.
constexpr qint64 kPolygonEntrySize = 132;
constexpr int kVertexSlotsInFile = 12;
// Fills the vertex slots a roof does not use. Its four bytes are alike, so it looks the same in
// either byte order.
constexpr std::uint32_t kFiller = 0xCDCDCDCD;

// Takes 64 bits so that a caller can add two 32-bit values first and test the true sum, not a
// wrapped one.
bool FitsInt16(qint64 value)
{
    return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
}

bool FitsInt32(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

// The reader picks layout, byte order and entry size from these four bytes alone, so they must
// match the ones it compares with.
QByteArray Signature(RoofFileLayout layout)
{
    switch (layout) {
    case RoofFileLayout::Roof:
        return QByteArray("ROOF");
    case RoofFileLayout::Polygon16:
        return QByteArray("\xE0\x02\xF0\x01", 4);
    case RoofFileLayout::Polygon24:
        return QByteArray("RFMS");
    }
    return {};
}

// Whether the roof's interior picture goes into the file. A roof of two pictures that has no interior
// picture (one cut out while the map had no interior background) is written as a roof of one: the
// entry's interior offset -1 and, in the polygon layouts, a picture count of 1, so that reading the file
// back gives it no interior picture either, where an interior block would come back as a black picture.
bool WritesInterior(const RoofCoordinatesClass& roof)
{
    return roof.ImageCount >= 2 && !roof.InteriorPic.isNull();
}

// The length of one picture in the file, taken from the roof's size and not from the picture's: 10
// x 5 pixels at 3 bytes are 150. A roof without width or height takes 0 bytes, just as
// BlockWriter::Write writes nothing for it; a negative product would move the offsets of later
// roofs backwards.
qint64 BlockBytes(const RoofCoordinatesClass& roof, int bytesPerPixel)
{
    if (roof.Width <= 0 || roof.Height <= 0)
        return 0;
    return qint64(roof.Width) * roof.Height * bytesPerPixel;
}

// Both formats keep a pixel as one 32-bit QRgb word, so their scan lines can be used without
// conversion. Premultiplied pictures are not among them, as their colour values are scaled by
// alpha.
bool HoldsPlainRgb32(const QImage& picture)
{
    return picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
}

// One picture block: W x H pixels, the picture's top-left w x h part row by row, each row padded with black.
class BlockWriter {
public:
    BlockWriter(ChunkWriter& out, RoofFileLayout layout)
        : out_(out)
        , bytesPerPixel_(RoofFileBytesPerPixel(layout))
        , order_(layout == RoofFileLayout::Roof ? QSysInfo::BigEndian : QSysInfo::LittleEndian)
    {
    }

    // Puts out exactly BlockBytes bytes whatever the picture's size, or the offsets already
    // written would miss the later pictures. A larger picture is cut at the right and bottom, a
    // smaller one filled up with zeros, and a null one gives a wholly black block.
    void Write(const RoofCoordinatesClass& roof, const QImage& picture)
    {
        if (roof.Width <= 0 || roof.Height <= 0)
            return;
        const int width = roof.Width;
        const int height = roof.Height;
        const int w = picture.isNull() ? 0 : std::min(width, picture.width());
        const int h = picture.isNull() ? 0 : std::min(height, picture.height());
        // For a roof 10 pixels wide with a picture of 8, at 2 bytes a pixel, each row gets (10 -
        // 8) * 2 = 4 zero bytes.
        const qint64 padding = qint64(width - w) * bytesPerPixel_;
        // The line length must be exactly w pixels: a picture wider than the roof would bring its
        // cut-off columns into the run.
        if (w > 0 && padding == 0 && HoldsPlainRgb32(picture) && picture.bytesPerLine() == qsizetype(w) * 4) {
            // The rows follow each other without padding, in the file as in the picture: its pixels as
            // one run, as many at a time as a piece holds.
            const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
            const bool big = order_ == QSysInfo::BigEndian;
            // Here `first` and `count` are in pixels, so `first` indexes the picture's run
            // directly while `at` is where this piece's bytes go.
            out_.Items(qint64(w) * h, bytesPerPixel_, [&](qint64 first, qint64 count, char* at) {
                auto* to = reinterpret_cast<uchar*>(at);
                if (bytesPerPixel_ == 2)
                    RgbToRgb555Words(pixels + first, int(count), to, big);
                else
                    RgbToBgrBytes(pixels + first, int(count), to);
            });
        }
        else if (w > 0) {
            // One row of scratch colours, kept from block to block and only ever enlarged; Row16
            // and Row24 use it for pictures whose format needs conversion.
            if (colours_.size() < std::size_t(w))
                colours_.resize(std::size_t(w));
            const qsizetype rowBytes = qsizetype(w) * bytesPerPixel_;
            for (int y = 0; y < h; ++y) {
                out_.Make(rowBytes, [&](char* to) {
                    auto* row = reinterpret_cast<uchar*>(to);
                    if (bytesPerPixel_ == 2)
                        Row16(picture, y, w, row);
                    else
                        Row24(picture, y, w, row);
                    return to + rowBytes;
                });
                out_.Zeros(padding);
            }
        }
        // The rows below the picture. With a roof 10 wide and 5 high, a picture 3 high and 2 bytes
        // a pixel, that is 2 * 10 * 2 = 40 bytes; without a picture it is all 5 rows.
        out_.Zeros(qint64(height - (w > 0 ? h : 0)) * width * bytesPerPixel_);
    }

private:
    void Row16(const QImage& picture, int y, int w, uchar* to)
    {
        const bool big = order_ == QSysInfo::BigEndian;
        // Such a picture already has five bits a channel, so its words are copied without a detour
        // through 32-bit colours. Bit 15 carries no colour and is cleared.
        if (picture.format() == QImage::Format_RGB555) {
            const auto* words = reinterpret_cast<const quint16*>(picture.constScanLine(y));
            for (int x = 0; x < w; ++x, to += 2) {
                const quint16 word = words[x] & 0x7FFF;
                big ? qToBigEndian(word, to) : qToLittleEndian(word, to);
            }
            return;
        }
        const QRgb* from = colours_.data();
        if (HoldsPlainRgb32(picture))
            from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        else
            ReadPixelRow(picture, y, 0, w, colours_.data());
        RgbToRgb555Words(from, w, to, big);
    }
    void Row24(const QImage& picture, int y, int w, uchar* to)
    {
        // The picture stores red, green, blue and the file blue, green, red, so the outer bytes
        // change places: 10 20 30 becomes 30 20 10.
        if (picture.format() == QImage::Format_RGB888) {
            const uchar* from = picture.constScanLine(y);
            for (int x = 0; x < w; ++x, to += 3, from += 3) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
            return;
        }
        const QRgb* from = colours_.data();
        if (HoldsPlainRgb32(picture))
            from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        else
            ReadPixelRow(picture, y, 0, w, colours_.data());
        RgbToBgrBytes(from, w, to);
    }

    ChunkWriter& out_;
    int bytesPerPixel_;
    QSysInfo::Endian order_;
    std::vector<QRgb> colours_;
};

// Here `roof` counts from 0, and `what` brings its own leading space or colon, since it follows
// the number directly.
QString Refusal(int roof, const char* what)
{
    return QStringLiteral("Save ROOF-file: roof #") + QString::number(roof) + QLatin1StringView(what)
        + QStringLiteral(" Nothing saved.");
}

} // namespace

// Map type 2 gets the ROOF layout at any colour depth. For other types a depth of 16 gives 16-bit
// pixels, while 24 and 32 both give 24-bit ones.
RoofFileLayout RoofFileLayoutFor(int mapType, int colorDepth)
{
    if (mapType == 2)
        return RoofFileLayout::Roof;
    return colorDepth < 24 ? RoofFileLayout::Polygon16 : RoofFileLayout::Polygon24;
}

int RoofFileBytesPerPixel(RoofFileLayout layout)
{
    return layout == RoofFileLayout::Polygon24 ? 3 : 2;
}

// Lays the pictures out one after another in list order, each roof's exterior before its interior,
// and returns one entry per roof. On refusal the result is empty and `refusal`, if given, holds
// the message. An empty list also gives an empty result, but without a message.
std::vector<RoofFileOffsets> RoofFileLayoutOffsets(const RoofListClass& roofs, RoofFileLayout layout, QString* refusal)
{
    const int bytesPerPixel = RoofFileBytesPerPixel(layout);
    const bool rectangles = layout == RoofFileLayout::Roof;
    const qint64 count = roofs.Size();
    // ROOF offsets count from the end of the directory, the others from the start of the file. Two
    // polygon roofs therefore start at 16 + 2 * 132 = 280; if the first has two pictures of 150
    // bytes, they lie at 280 and 430, and the second roof's exterior at 580.
    qint64 running = rectangles ? 0 : kHeaderSize + kPolygonEntrySize * count;
    std::vector<RoofFileOffsets> offsets;
    offsets.reserve(std::size_t(count));
    const auto refuse = [&](int roof, const char* what) {
        if (refusal)
            *refusal = Refusal(roof, what);
        return std::vector<RoofFileOffsets> {};
    };
    int index = 0;
    for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++index) {
        // The entry stores right and bottom edges instead of width and height, so the sums must
        // fit too: left 32000 with width 1000 gives 33000 and is refused.
        if (rectangles
            && !(FitsInt16(roof->Left) && FitsInt16(qint64(roof->Left) + roof->Width) && FitsInt16(roof->Top)
                && FitsInt16(qint64(roof->Top) + roof->Height)))
            return refuse(index, " lies outside the ROOF-file's coordinates (-32768 to 32767).");
        // Only the values computed for the entry are tested: the row length in bytes and the right
        // and bottom edges.
        if (!rectangles
            && !(FitsInt32(qint64(roof->Width) * bytesPerPixel) && FitsInt32(qint64(roof->Left) + roof->VisibleWidth)
                && FitsInt32(qint64(roof->Top) + roof->Height)))
            return refuse(index, " lies outside the roof file's 32-bit coordinates.");
        const qint64 block = BlockBytes(*roof, bytesPerPixel);
        RoofFileOffsets entry;
        if (!FitsInt32(running))
            return refuse(index, ": the pictures do not fit into the roof file's 32-bit offsets.");
        entry.exterior = std::int32_t(running);
        running += block;
        if (WritesInterior(*roof)) {
            if (!FitsInt32(running))
                return refuse(index, ": the pictures do not fit into the roof file's 32-bit offsets.");
            entry.interior = std::int32_t(running);
            running += block;
        }
        offsets.push_back(entry);
    }
    // The loop tests where each picture begins; this tests where the last one ends. By now `index`
    // is one past the last roof, hence the - 1.
    if (!FitsInt32(running))
        return refuse(index - 1, ": the pictures do not fit into the roof file's 32-bit offsets.");
    return offsets;
}

// Takes the list as changeable because the new offsets are stored in the roofs after a successful
// write; a refusal or failed write leaves them as they were.
FileResult SaveRoofFile(const QString& path, RoofListClass& roofs, RoofFileLayout layout)
{
    const int count = roofs.Size();
    // An empty list must be turned away here, with an empty message, because below an empty
    // `offsets` is taken as a refusal.
    if (count <= 0)
        return FileResult::Failure({});
    QString refusal;
    const std::vector<RoofFileOffsets> offsets = RoofFileLayoutOffsets(roofs, layout, &refusal);
    if (offsets.empty())
        return FileResult::Failure(refusal);

    const QSysInfo::Endian order = layout == RoofFileLayout::Roof ? QSysInfo::BigEndian : QSysInfo::LittleEndian;
    const FileResult written
        = WriteFileAtomically(path, QString::fromLatin1(kRoofFileErrorPrefix), [&](QIODevice& device) {
              ChunkWriter out(device);
              const QByteArray signature = Signature(layout);
              out.Append(signature.constData(), 4);
              out.Put<qint32>(count, order);
              out.Put<qint32>(0, order);
              out.Put<qint32>(0, order);
              const int bytesPerPixel = RoofFileBytesPerPixel(layout);
              std::size_t i = 0;
              for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++i) {
                  const RoofFileOffsets& at = offsets[i];
                  // A rectangle entry is four Int16 and two Int32, 16 bytes. Narrowing the sums to
                  // 16 bits loses nothing, as RoofFileLayoutOffsets has refused every roof for
                  // which it would.
                  if (layout == RoofFileLayout::Roof) {
                      out.Put<qint16>(roof->Left, order);
                      out.Put<qint16>(qint64(roof->Left) + roof->Width, order);
                      out.Put<qint16>(roof->Top, order);
                      out.Put<qint16>(qint64(roof->Top) + roof->Height, order);
                      out.Put<qint32>(at.exterior, order);
                      out.Put<qint32>(at.interior, order);
                      continue;
                  }
                  const int vertices = roof->UsedVertices();
                  // Without an interior to write, a count of 2 becomes 1, while a count of 0 stays
                  // 0, which the reader takes as a roof without pictures.
                  out.Put<qint32>(
                      WritesInterior(*roof) ? roof->ImageCount : std::min<std::int32_t>(roof->ImageCount, 1), order);
                  out.Put<qint32>(vertices, order);
                  // All 12 slots are written whatever the vertex count, because the reader finds
                  // the fields after them at fixed places.
                  for (int j = 0; j < kVertexSlotsInFile; ++j) {
                      const bool used = j < vertices;
                      out.Put<qint32>(used ? roof->XVertex[std::size_t(j)] : qint32(kFiller), order);
                      out.Put<qint32>(used ? roof->YVertex[std::size_t(j)] : qint32(kFiller), order);
                  }
                  out.Put<qint32>(qint64(roof->Width) * bytesPerPixel, order);
                  out.Put<qint32>(roof->Left, order);
                  out.Put<qint32>(roof->Top, order);
                  out.Put<qint32>(qint64(roof->Left) + roof->VisibleWidth, order);
                  out.Put<qint32>(qint64(roof->Top) + roof->Height, order);
                  out.Put<qint32>(at.exterior, order);
                  out.Put<qint32>(at.interior, order);
              }

              // Two steps a roof, exterior and interior: roof 0 reports 0 and 1, roof 1 reports 2
              // and 3. The interior's step is reported even when no interior is written.
              Dialogs().ProgressStart(2 * count,
                  layout == RoofFileLayout::Roof ? QStringLiteral("saving roof file...")
                                                 : QStringLiteral("saving RFM file..."),
                  false);
              BlockWriter blocks(out, layout);
              int step = 0;
              for (const RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++step) {
                  Dialogs().ProgressGo(2 * step);
                  blocks.Write(*roof, roof->ExteriorPic);
                  Dialogs().ProgressGo(2 * step + 1);
                  if (WritesInterior(*roof))
                      blocks.Write(*roof, roof->InteriorPic);
              }
              Dialogs().ProgressClose();
              return out.Finish();
          });
    if (!written.ok)
        return written;
    // The roofs take their places in the file only now that the file is there.
    std::size_t i = 0;
    for (RoofCoordinatesClass* roof = roofs.First(); roof; roof = roof->Successor, ++i) {
        roof->ExteriorOffset = offsets[i].exterior;
        roof->InteriorOffset = offsets[i].interior;
    }
    return written;
}

// A header with an entry count of 0, followed by 16 filler bytes, 32 bytes in all. The filler is
// needed: ReadRoofFile refuses a file of 16 bytes or fewer as ending after its header. With no
// pictures in it, the 16-bit polygon layout serves for every colour depth.
QByteArray EmptyRoofFileBytes(int mapType)
{
    const bool ve2 = mapType == 2;
    QByteArray bytes = Signature(ve2 ? RoofFileLayout::Roof : RoofFileLayout::Polygon16);
    bytes.append(12, '\0');
    bytes.append(16, char(0xCD));
    return bytes;
}

FileResult SaveEmptyRoofFile(const QString& path, int mapType)
{
    return WriteFileAtomically(path, QString::fromLatin1(kEmptyRoofFileErrorPrefix), EmptyRoofFileBytes(mapType));
}
