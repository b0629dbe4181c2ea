#include "formats/littleendiancursor.h"
#include "formats/picturearena.h"
#include "formats/treelibrary.h"
#include "formats/treelibrary_format.h"
#include "model/appsettings.h"
#include "model/pictureutils_pixels.h"
#include "platform/macroman.h"
#include "platform/userdialogs.h"

#include <QIODevice>
#include <QtEndian>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace TreeLibraryFormat;

namespace {

QString Message(const char* text)
{
    return QStringLiteral("Tree library: ") + QLatin1String(text);
}

// The text of a fixed field: its bytes before the first NUL.
QString FieldText(QByteArrayView field)
{
    const qsizetype end = field.indexOf('\0');
    return MacRomanToString((end < 0 ? field : field.first(end)).toByteArray());
}

class TreeLibraryReader {
public:
    TreeLibraryReader(LittleEndianCursor in, const AppSettings& settings)
        : in_(std::move(in))
        , settings_(settings)
        , pictureBytesLeft_(in_.Size())
    {
    }

    TreeLibraryReadResult Read()
    {
        showProgress_ = settings_.gWeAreLoadingOnStart && settings_.gTerrainPatchLoadAllLibraries
            ? settings_.gPreferencesErrorMsgOn
            : in_.Size() > settings_.gTerrainPatchMinSizeLibraryShowingProgress;
        if (!ReadHeader())
            return Done();
        root_ = std::make_shared<TerrainPatchClass>();
        libraryWidth_ = root_->ElementWidth;
        libraryHeight_ = root_->ElementHeight;
        libraryDepth_ = root_->ColorDepthForSaving;
        faults_ = 0;
        if (showProgress_)
            Dialogs().ProgressStart(
                count_, QStringLiteral("Reading tree library with %1 entries...").arg(count_), false);
        ReadSections();
        WhitenUnreadPictures();
        if (showProgress_)
            Dialogs().ProgressClose();
        return Done();
    }

private:
    struct Entry {
        TerrainPatchClass* patch;
        bool sizeOutsideGrid;
        bool pixelsRead = false;
    };

    TreeLibraryReadResult Done() { return { std::move(root_), std::move(messages_) }; }

    int EntrySize() const { return version_ == 2 ? kEntrySizeVersion2 : kEntrySizeVersion1; }

    bool ReadHeader()
    {
        const QByteArrayView signature = in_.AtEnd() ? QByteArrayView() : in_.ReadBytes(4);
        if (signature != QByteArrayView(kSignature)) {
            ++faults_;
            messages_ << QStringLiteral("Tree library: Wrong header found '")
                    + MacRomanToString(signature.toByteArray()) + QStringLiteral("'. Might be wrong filetype.");
        }
        version_ = in_.AtEnd() ? 0 : in_.ReadLong();
        const std::int32_t entrySize = in_.AtEnd() ? 0 : in_.ReadLong();
        count_ = in_.AtEnd() ? 0 : in_.ReadLong();
        faults_ += (version_ < 1 || version_ > 2) + (entrySize < kEntrySizeVersion1) + (count_ < 1);
        if (in_.AtEnd())
            messages_ << Message("Empty file after header.");
        else if (version_ != 1 && version_ != 2)
            messages_ << Message("cannot import libraries of newer version. Loading stopped.");
        else if (faults_ > 2)
            messages_ << Message("too many wrong entries in header. Loading stopped.");
        else
            return true;
        return false;
    }

    void ReadSections()
    {
        for (;;) {
            const int tag = in_.ReadShort();
            if (tag < 0)
                root_->LibraryProtected = true;
            const int kind = std::abs(tag);
            if (kind == kTagData)
                ReadData();
            else if (kind == kTagIndex)
                ReadIndex();
            else if (kind == kTagCover)
                ReadCover();
            else if (kind == kTagMenuColor)
                ReadMenuColor();
            else if (kind == kTagElementSize && version_ == 2)
                ReadElementSize();
            else if (kind == kTagColorDepth && version_ == 2)
                ReadColorDepth();
            else if (kind >= kTagComment && kind <= kTagLastComment)
                ReadComment();
            // any other tag starts no section: the next two bytes are the next tag
            if (kind == kTagData || in_.AtEnd() || faults_ > 0)
                return;
        }
    }

    void ReadComment()
    {
        root_->LibraryComment = FieldText(in_.ReadBytes(kTextFieldSize));
        if (showProgress_)
            Dialogs().ProgressStart(count_, QStringLiteral("Reading tree library: ") + root_->LibraryComment, false);
    }

    void ReadElementSize()
    {
        libraryWidth_ = root_->ElementWidth = in_.ReadShort();
        libraryHeight_ = root_->ElementHeight = in_.ReadShort();
    }

    void ReadColorDepth() { libraryDepth_ = root_->ColorDepthForSaving = in_.ReadShort(); }

    void ReadMenuColor()
    {
        const std::int32_t count = in_.ReadLong();
        // A count beyond what the whole file could hold stops where the file ends.
        for (std::int32_t i = 0; i < count && !in_.AtEnd(); ++i)
            root_->LibraryColor = Rgb555ToRgb(quint16(in_.ReadShort()));
    }

    // Whether a picture of width x height at `bytesPerPixel` could lie in the file beside the pictures
    // already made: a file holds the pixels of every picture apart, so all of them together never take
    // more bytes than it has. A larger one is refused before anything is allocated for it, so a small
    // file cannot make many pictures each as large as itself.
    bool FitsTheFile(std::int32_t width, std::int32_t height, int bytesPerPixel)
    {
        // width x height stays below 2^62; times 4 bytes it would not fit 64 bits.
        if (width <= 0 || height <= 0 || qint64(width) * height > pictureBytesLeft_ / bytesPerPixel)
            return false;
        pictureBytesLeft_ -= qint64(width) * height * bytesPerPixel;
        return true;
    }

    // A picture for pixels still to come: whatever of it is not read is made white afterwards. The
    // members' pictures come from the arena while it lasts.
    QImage NewPicture(std::int32_t width, std::int32_t height) const
    {
        const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
        QImage picture = arena_ ? arena_->Picture(width, height, format) : QImage();
        return picture.isNull() ? QImage(width, height, format) : picture;
    }

    // Sets memory aside at once for the members' pictures that the index at the cursor announces, where
    // they come to enough for that to pay: a library's thousand pictures are hundreds of megabytes,
    // written once right after they are made. The index is only looked at; the cursor stays. What the
    // file could not hold (see FitsTheFile) is not counted.
    void ReserveMemberPictures(qint64 capacity)
    {
        constexpr qint64 kWorthAnArena = qint64(4) << 20;
        const QImage::Format format = InternalImageFormat(settings_.gInternalColorDepth);
        const qint64 start = in_.Position();
        const int pictureFields = kTextFieldSize + (version_ == 2 ? 24 : 16) + 4;
        qint64 left = pictureBytesLeft_;
        qint64 bytes = 0;
        for (qint64 j = 0; j < count_ && j < capacity; ++j) {
            in_.Seek(start + j * EntrySize() + pictureFields);
            if (in_.AtEnd())
                break;
            const std::int32_t present = in_.ReadLong();
            const std::int32_t width = in_.ReadLong();
            const std::int32_t height = in_.ReadLong();
            if (present <= 0 || width <= 0 || height <= 0 || qint64(width) * height > left)
                continue;
            left -= qint64(width) * height; // at least a byte a pixel
            bytes += PictureArena::BytesFor(width, height, format);
        }
        in_.Seek(start);
        if (bytes >= kWorthAnArena)
            arena_ = std::make_unique<PictureArena>(bytes);
    }

    void ReadCover()
    {
        const std::int32_t width = in_.ReadLong();
        const std::int32_t height = in_.ReadLong();
        if (width < 1 || height < 1)
            return;
        const qint64 pixelBytes = 2 * qint64(width) * height;
        if (in_.AtEnd()) {
            messages_ << Message("Memory error when creating cover data. Further loading stopped.");
            ++faults_;
            root_->ImageSource = TerrainPatchClass::kImageNone;
            in_.Skip(pixelBytes);
            return;
        }
        auto cover = std::make_shared<GraphicsCutOutClass>();
        cover->Init(settings_.gDefaultOpacity);
        root_->ImageLocal = cover;
        root_->ImageSource = TerrainPatchClass::kImageLibraryRoot;
        if (FitsTheFile(width, height, 2))
            cover->ImageCutOut = NewPicture(width, height);
        if (cover->ImageCutOut.isNull()) {
            messages_ << Message("Memory error when creating cover image. Further loading stopped.");
            ++faults_;
            root_->ImageSource = TerrainPatchClass::kImageNone;
            root_->ImageLocal.reset();
            in_.Skip(pixelBytes);
            return;
        }
        ReadPixels(cover->ImageCutOut, 2);
    }

    void ReadIndex()
    {
        // The whole file cannot hold more entries than this (the last one cut short), whatever the
        // header counts.
        const qint64 capacity = (in_.Size() + EntrySize() - 1) / EntrySize();
        if (!arena_ && faults_ == 0)
            ReserveMemberPictures(capacity);
        for (std::int32_t j = 0; j < count_ && j < capacity; ++j) {
            auto entry = std::make_shared<TerrainPatchClass>();
            if (last_)
                last_->successor = entry;
            else
                root_->LibraryPatchQueue = entry;
            last_ = entry.get();
            entries_.push_back({ last_, false, false });
            if (faults_ == 0 && !in_.AtEnd())
                ReadIndexEntry(entries_.back(), j);
        }
    }

    void ReadIndexEntry(Entry& entry, std::int32_t j)
    {
        TerrainPatchClass& patch = *entry.patch;
        patch.Name = FieldText(in_.ReadBytes(kTextFieldSize));
        const std::int32_t width = in_.ReadLong();
        const std::int32_t height = in_.ReadLong();
        // The grid holds 25 x 25 cells: a larger size is a fault of the entry, met when its terrain
        // values are due, and never reaches the patch.
        entry.sizeOutsideGrid
            = width < 0 || width > TerrainPatchClass::kGridSize || height < 0 || height > TerrainPatchClass::kGridSize;
        patch.Width = std::clamp<std::int32_t>(width, 0, TerrainPatchClass::kGridSize);
        patch.Height = std::clamp<std::int32_t>(height, 0, TerrainPatchClass::kGridSize);
        patch.HotpointX = in_.ReadLong();
        patch.HotpointY = in_.ReadLong();
        if (version_ == 2) {
            patch.ElementWidth = in_.ReadLong();
            patch.ElementHeight = in_.ReadLong();
        }
        else {
            patch.ElementWidth = libraryWidth_;
            patch.ElementHeight = libraryHeight_;
        }
        patch.OffsetTerraindata = in_.ReadLong();
        const std::int32_t picturePresent = in_.ReadLong();
        const int restOfEntry = version_ == 2 ? 20 : 16;
        if (picturePresent <= 0 || in_.AtEnd()) {
            if (picturePresent > 0) {
                messages_ << QStringLiteral(
                                 "Tree library: Memory error when creating tree patch image data of element #")
                        + QString::number(j) + QStringLiteral(". Further loading stopped.");
                ++faults_;
            }
            patch.ImageSource = TerrainPatchClass::kImageNone;
            in_.Skip(restOfEntry);
            patch.ColorDepthForSaving = libraryDepth_;
            return;
        }
        auto image = std::make_shared<GraphicsCutOutClass>();
        image->Init(settings_.gDefaultOpacity);
        patch.ImageLocal = image;
        patch.ImageSource = TerrainPatchClass::kImageLibraryMember;
        const std::int32_t pictureWidth = in_.ReadLong();
        const std::int32_t pictureHeight = in_.ReadLong();
        image->Opacity = in_.ReadLong();
        patch.ColorDepthForSaving = version_ == 2 ? in_.ReadLong() : libraryDepth_;
        patch.OffsetImage = in_.ReadLong();
        // Pixels of a depth no reader decodes are not read; the picture still takes memory.
        const int bytesPerPixel = std::max(1, BytesPerPixel(patch.ColorDepthForSaving));
        if (FitsTheFile(pictureWidth, pictureHeight, bytesPerPixel))
            image->ImageCutOut = NewPicture(pictureWidth, pictureHeight);
        if (image->ImageCutOut.isNull()) {
            messages_ << QStringLiteral("Tree library: Memory error when creating tree patch image memory of element #")
                    + QString::number(j) + QStringLiteral(". Further loading stopped.");
            ++faults_;
            patch.ImageSource = TerrainPatchClass::kImageNone;
        }
    }

    // Bytes per stored pixel of a member's picture; 0 for a depth that is not read.
    int BytesPerPixel(int depth) const
    {
        if (version_ == 1 || depth == 16)
            return 2;
        return depth == 24 ? 3 : depth == 32 ? 4 : 0;
    }

    bool PastTheEnd(std::int32_t offset) const { return offset < 0 || offset >= in_.Size(); }

    void ReadData()
    {
        int done = 0;
        for (Entry& entry : entries_) {
            if (in_.AtEnd() || faults_ > 0)
                return;
            TerrainPatchClass& patch = *entry.patch;
            if (entry.sizeOutsideGrid || PastTheEnd(patch.OffsetTerraindata)) {
                ++faults_;
                return;
            }
            in_.Seek(patch.OffsetTerraindata);
            ReadTerrain(patch);
            if (patch.ImageSource != TerrainPatchClass::kImageNone && patch.HasPicture()) {
                if (PastTheEnd(patch.OffsetImage))
                    ++faults_;
                else {
                    in_.Seek(patch.OffsetImage);
                    const int bytesPerPixel = BytesPerPixel(patch.ColorDepthForSaving);
                    ReadPixels(patch.ImageLocal->ImageCutOut, bytesPerPixel);
                    entry.pixelsRead = bytesPerPixel > 0;
                }
            }
            ++done;
            if (showProgress_ && done % 30 == 0)
                Dialogs().ProgressGo(done);
        }
    }

    // The patch's grid values from the cursor on, row by row from the top, as one block: values past the
    // end of the file read as 0.
    void ReadTerrain(TerrainPatchClass& patch)
    {
        const int count = patch.Width * patch.Height;
        uchar values[2 * TerrainPatchClass::kGridSize * TerrainPatchClass::kGridSize] = {};
        const QByteArrayView stored = in_.ReadBytes(2 * qint64(count));
        if (!stored.isEmpty())
            std::memcpy(values, stored.data(), size_t(stored.size()));
        for (int y = 0, at = 0; y < patch.Height; ++y)
            for (int x = 0; x < patch.Width; ++x, at += 2)
                patch.TerrainElements[size_t(x)][size_t(y)] = qFromLittleEndian<std::int16_t>(values + at);
    }

    // The picture's pixels from the cursor on, row by row from the top; where the file ends the rest
    // of the picture stays white. A 32-bit picture takes each row straight from the stored bytes.
    void ReadPixels(QImage& picture, int bytesPerPixel)
    {
        if (bytesPerPixel == 0)
            return;
        const int width = picture.width();
        const qint64 rowBytes = qint64(width) * bytesPerPixel;
        const bool direct = picture.format() == QImage::Format_RGB32;
        uchar* const bits = direct ? picture.bits() : nullptr;
        const qsizetype stride = picture.bytesPerLine();
        if (!direct)
            row_.resize(size_t(width));
        const bool run = direct && stride == qsizetype(width) * qsizetype(sizeof(QRgb));
        for (int y = 0; y < picture.height(); ++y) {
            if (run) {
                y += HeldRows(reinterpret_cast<QRgb*>(bits + y * stride), width, picture.height() - y, bytesPerPixel);
                if (y == picture.height())
                    break;
            }
            const QByteArrayView stored = in_.Peek(rowBytes);
            const int count = int(stored.size() / bytesPerPixel);
            QRgb* out = direct ? reinterpret_cast<QRgb*>(bits + y * stride) : row_.data();
            DecodeRow(reinterpret_cast<const uchar*>(stored.data()), count, bytesPerPixel, out);
            if (!direct && count > 0)
                WritePixelRow(picture, y, 0, count, out);
            in_.Skip(qint64(count) * bytesPerPixel);
            if (count < width) {
                in_.Skip(bytesPerPixel);
                FillWhite(picture, y, count);
                return;
            }
        }
    }

    // Rows that follow each other without padding, in the picture as in the file, are decoded as one
    // run: as many of them from the top as the bytes at hand hold whole. The count of rows done.
    int HeldRows(QRgb* pixels, int width, int height, int bytesPerPixel)
    {
        const qint64 rowBytes = qint64(width) * bytesPerPixel;
        const QByteArrayView held = in_.Held(rowBytes * height);
        const int rows = int(std::min<qint64>(held.size() / rowBytes, std::numeric_limits<int>::max() / width));
        if (rows > 0) {
            DecodeRow(reinterpret_cast<const uchar*>(held.data()), width * rows, bytesPerPixel, pixels);
            in_.Skip(rowBytes * rows);
        }
        return rows;
    }

    static void DecodeRow(const uchar* p, int count, int bytesPerPixel, QRgb* out)
    {
        if (bytesPerPixel == 2) {
            Rgb555WordsToRgb(p, count, out, false, false);
            return;
        }
        if (bytesPerPixel == 3) {
            Bgr24ToRgb(p, count, out);
            return;
        }
        for (int x = 0; x < count; ++x, p += bytesPerPixel)
            out[x] = 0xFF000000u | (qFromLittleEndian<quint32>(p) & 0xFFFFFFu);
    }

    // White from pixel `x` of row `y` to the end of the picture, which a new picture is made with.
    static void FillWhite(QImage& picture, int y, int x)
    {
        if (y >= picture.height())
            return;
        std::vector<QRgb> white(size_t(picture.width()), qRgb(255, 255, 255));
        if (x < picture.width())
            WritePixelRow(picture, y, x, picture.width() - x, white.data());
        for (int row = y + 1; row < picture.height(); ++row)
            WritePixelRow(picture, row, 0, picture.width(), white.data());
    }

    // The pictures whose pixels were never read keep the white of a new picture.
    void WhitenUnreadPictures()
    {
        for (const Entry& entry : entries_)
            if (!entry.pixelsRead && entry.patch->HasPicture())
                FillWhite(entry.patch->ImageLocal->ImageCutOut, 0, 0);
    }

    LittleEndianCursor in_;
    const AppSettings& settings_;
    qint64 pictureBytesLeft_; // of the file, for pictures still to be made
    QStringList messages_;
    std::shared_ptr<TerrainPatchClass> root_;
    std::int32_t version_ = 0;
    std::int32_t count_ = 0;
    int faults_ = 0;
    int libraryWidth_ = 10;
    int libraryHeight_ = 10;
    int libraryDepth_ = 16;
    TerrainPatchClass* last_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<QRgb> row_;
    std::unique_ptr<PictureArena> arena_;
    bool showProgress_ = false;
};

} // namespace

TreeLibraryReadResult ReadTreeLibraryBytes(QByteArrayView bytes, const AppSettings& settings)
{
    return TreeLibraryReader(LittleEndianCursor(bytes), settings).Read();
}

TreeLibraryReadResult ReadTreeLibrary(QIODevice* stream, const AppSettings& settings)
{
    if (!stream)
        return {};
    if (stream->isSequential()) {
        const QByteArray bytes = stream->readAll();
        return ReadTreeLibraryBytes(bytes, settings);
    }
    // A file is read a window at a time: the library's pictures are the only large memory it takes.
    TreeLibraryReadResult read = TreeLibraryReader(LittleEndianCursor(*stream), settings).Read();
    stream->seek(stream->size());
    return read;
}
