/*
 * Writes the patches of one linked chain, with their library's settings, as one binary stream.
 * Both public write functions end in TreeLibraryWriter::Write, which collects the entries, adds up
 * the length and then writes header and settings, index and data in that order. The index stands
 * before the data it points to, so its offsets are worked out from sizes alone; the methods that
 * compute sizes and those that write must therefore agree byte for byte.
 */
#include "formats/chunkwriter.h"
#include "formats/savefile.h"
#include "formats/treelibrary.h"
#include "formats/treelibrary_format.h"
#include "model/pictureutils_pixels.h"
#include "platform/macroman.h"
#include "platform/userdialogs.h"

#include <cstring>
#include <limits>
#include <vector>

using namespace TreeLibraryFormat;

namespace {

bool IsWritten(const TerrainPatchClass& patch)
{
    return patch.ImageSource != TerrainPatchClass::kImageLibraryRoot;
}

// PictureBytes, WriteIndex and WriteData all ask this one test, so that sizes, index and data
// agree on which entries carry a picture. A patch marked kImageNone counts as having none even if
// it still holds one.
bool WrittenWithPicture(const TerrainPatchClass& patch)
{
    return patch.ImageSource != TerrainPatchClass::kImageNone && patch.HasPicture();
}

// The grid block that is stored: a size beyond the 25 x 25 grid is cut to it.
int GridWidth(const TerrainPatchClass& patch)
{
    // A negative width becomes 0, and the entry then has no cells. A patch of 30 x 10 is stored as
    // 25 x 10, which takes 500 bytes at 2 bytes a cell.
    return std::clamp<int>(patch.Width, 0, TerrainPatchClass::kGridSize);
}
int GridHeight(const TerrainPatchClass& patch)
{
    return std::clamp<int>(patch.Height, 0, TerrainPatchClass::kGridSize);
}

QByteArray TextField(const QString& text)
{
    return gmTrimASCIIZ(StringToMacRoman(text), kTextFieldSize);
}

// Serves for one call of Write, since entries_ is filled there and not cleared again. The settings
// are kept by reference and have to outlive the writer.
class TreeLibraryWriter {
public:
    TreeLibraryWriter(QIODevice& stream, const TreeLibrarySettings& library)
        : pieces_(stream)
        , library_(library)
        , sign_(library.readOnly ? -1 : 1)
        , bytesPerPixel_(WrittenBytesPerPixel(library.depth))
    {
    }

    // The whole length is known before any part is written, so a library too long for its offsets
    // is refused before the progress window opens. With no entry to write it returns true and
    // writes nothing. Past these checks the result is that of Finish.
    bool Write(const TerrainPatchClass* queue)
    {
        for (const TerrainPatchClass* patch = queue; patch; patch = patch->successor.get())
            if (IsWritten(*patch))
                entries_.push_back(patch);
        if (entries_.empty())
            return true;
        // The cover is stored at 2 bytes a pixel whatever the library's depth, so it is counted
        // apart from PictureBytes: 100 x 50 pixels take 10000 bytes.
        const bool hasCover = !library_.cover.isNull() && library_.cover.width() > 0 && library_.cover.height() > 0;
        const qint64 coverBytes = hasCover ? 2 * qint64(library_.cover.width()) * library_.cover.height() : 0;
        const qint64 count = qint64(entries_.size());
        // Every offset the index holds is a 32-bit number.
        qint64 length = kFixedBytes + kEntrySizeVersion2 * count + coverBytes;
        for (const TerrainPatchClass* patch : entries_)
            length += BlockBytes(*patch);
        if (length > std::numeric_limits<std::int32_t>::max())
            return false;

        Dialogs().ProgressStart(int(count), QStringLiteral("Writing tree library with %1 entries...").arg(count), false);
        WriteHeaderAndSettings(hasCover);
        WriteIndex(kFixedBytes + kEntrySizeVersion2 * count + coverBytes);
        WriteData();
        Dialogs().ProgressClose();
        return pieces_.Finish();
    }

private:
    // The file's numbers are little-endian.
    class Output {
    public:
        explicit Output(ChunkWriter& pieces)
            : pieces_(pieces)
        {
        }
        void Short(std::int16_t value) { pieces_.Put<std::int16_t>(value, QSysInfo::LittleEndian); }
        void Long(std::int32_t value) { pieces_.Put<std::int32_t>(value, QSysInfo::LittleEndian); }
        void Bytes(QByteArrayView bytes) { pieces_.Write(bytes.data(), bytes.size()); }

    private:
        ChunkWriter& pieces_;
    };

    // Must match what WritePixels puts out for the same picture, as WriteIndex moves its offset on
    // by this amount. A 100 x 80 picture at 3 bytes a pixel gives 24000.
    qint64 PictureBytes(const TerrainPatchClass& patch) const
    {
        if (!WrittenWithPicture(patch))
            return 0;
        const QImage& picture = patch.ImageLocal->ImageCutOut;
        return qint64(picture.width()) * picture.height() * bytesPerPixel_;
    }
    qint64 BlockBytes(const TerrainPatchClass& patch) const
    {
        return 2 * qint64(GridWidth(patch)) * GridHeight(patch) + PictureBytes(patch);
    }

    // A read-only library is marked by negative tags: every tag passes through here and takes the
    // sign.
    void Tag(int tag) { out_.Short(std::int16_t(sign_ * tag)); }

    void WriteHeaderAndSettings(bool hasCover)
    {
        out_.Bytes(QByteArrayView(kSignature));
        out_.Long(2);
        out_.Long(kEntrySizeVersion2);
        out_.Long(std::int32_t(entries_.size()));
        Tag(kTagComment);
        out_.Bytes(TextField(library_.comment));
        Tag(kTagElementSize);
        out_.Short(std::int16_t(library_.elementWidth));
        out_.Short(std::int16_t(library_.elementHeight));
        Tag(kTagColorDepth);
        out_.Short(std::int16_t(library_.depth));
        Tag(kTagMenuColor);
        out_.Long(1);
        out_.Short(std::int16_t(RgbToRgb555(library_.colour)));
        Tag(kTagCover);
        // Two zero sizes stand for a missing cover, and no pixels follow them.
        if (!hasCover) {
            out_.Long(0);
            out_.Long(0);
            return;
        }
        out_.Long(library_.cover.width());
        out_.Long(library_.cover.height());
        WritePixels(library_.cover, 2);
    }

    // Walks entries_ in the same order as WriteData and adds the same sizes, so that each offset
    // meets its block. The casts to 32 bits lose nothing because Write has checked the total.
    void WriteIndex(qint64 offset)
    {
        Tag(kTagIndex);
        for (const TerrainPatchClass* patch : entries_) {
            out_.Bytes(TextField(patch->Name));
            out_.Long(GridWidth(*patch));
            out_.Long(GridHeight(*patch));
            out_.Long(patch->HotpointX);
            out_.Long(patch->HotpointY);
            out_.Long(library_.elementWidth);
            out_.Long(library_.elementHeight);
            out_.Long(std::int32_t(offset));
            // The offset now passes over the cells to the picture. From 1000, a 3 x 4 grid puts
            // the picture at 1024, and 100 x 80 pixels at 3 bytes put the next entry's cells at
            // 25024.
            offset += 2 * qint64(GridWidth(*patch)) * GridHeight(*patch);
            if (!WrittenWithPicture(*patch)) {
                // Six zeros take the place of the six picture numbers, so that each index entry
                // keeps the same length.
                for (int i = 0; i < 6; ++i)
                    out_.Long(0);
                continue;
            }
            const QImage& picture = patch->ImageLocal->ImageCutOut;
            out_.Long(1);
            out_.Long(picture.width());
            out_.Long(picture.height());
            out_.Long(patch->ImageLocal->Opacity);
            out_.Long(library_.depth);
            out_.Long(std::int32_t(offset));
            offset += PictureBytes(*patch);
        }
    }

    void WriteData()
    {
        Tag(kTagData);
        int written = 0;
        for (const TerrainPatchClass* patch : entries_) {
            const int width = GridWidth(*patch);
            const int height = GridHeight(*patch);
            // The cells go out row by row although the array is indexed by column first; swapping
            // the loops would transpose the grid in the file.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    out_.Short(std::int16_t(patch->TerrainElements[size_t(x)][size_t(y)]));
            if (WrittenWithPicture(*patch))
                WritePixels(patch->ImageLocal->ImageCutOut, bytesPerPixel_);
            if (++written % 30 == 0)
                Dialogs().ProgressGo(written);
        }
    }

    // Rows from the top, each left to right: 2 bytes an RGB555 short, 3 bytes blue, green, red, 4 bytes
    // blue, green, red and 0.
    void WritePixels(const QImage& picture, int bytesPerPixel)
    {
        const int width = picture.width();
        const int height = picture.height();
        // The program's 32-bit pictures are read in place: their rows are the colours.
        const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
        const auto pack = [bytesPerPixel](const QRgb* in, int count, uchar* p) {
            if (bytesPerPixel == 2) {
                RgbToRgb555Words(in, count, p);
            }
            else if (bytesPerPixel == 3) {
                RgbToBgrBytes(in, count, p);
            }
            else {
                // The mask clears the alpha byte, so 0xFF102030 is stored as 30 20 10 00.
                for (int x = 0; x < count; ++x, p += 4)
                    qToLittleEndian<quint32>(in[x] & 0x00FFFFFFu, p); // blue, green, red, 0
            }
        };
        // Rows that follow each other without padding, as the file's do: the pixels as one run.
        if (direct && picture.bytesPerLine() == qsizetype(width) * 4) {
            const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
            pieces_.Items(qint64(width) * height, bytesPerPixel, [&](qint64 first, qint64 count, char* at) {
                pack(pixels + first, int(count), reinterpret_cast<uchar*>(at));
            });
            return;
        }
        // The remaining pictures go row by row, which leaves out any padding at the row ends. row_
        // is filled only for formats that need conversion, and is reused from picture to picture.
        row_.resize(size_t(width));
        for (int y = 0; y < height; ++y) {
            const QRgb* in = row_.data();
            if (direct)
                in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            else
                ReadPixelRow(picture, y, 0, width, row_.data());
            pieces_.Items(width, bytesPerPixel, [&](qint64 first, qint64 count, char* at) {
                pack(in + first, int(count), reinterpret_cast<uchar*>(at));
            });
        }
    }

    ChunkWriter pieces_;
    Output out_ { pieces_ };
    const TreeLibrarySettings& library_;
    const int sign_;
    const int bytesPerPixel_;
    std::vector<const TerrainPatchClass*> entries_;
    std::vector<QRgb> row_;
};

} // namespace

// For a positive length the result has exactly that many bytes and ends in a zero. With length 8,
// a three-byte text gets five zeros, and a ten-byte text keeps seven bytes and gets one zero.
QByteArray gmTrimASCIIZ(const QByteArray& text, int length)
{
    if (length <= 0)
        return {};
    QByteArray field = text.left(length - 1);
    field.append(length - field.size(), '\0');
    return field;
}

// Without ImageLocal the cover stays null, and the writer then stores it as 0 x 0.
TreeLibrarySettings TreeLibrarySettingsOf(const TerrainPatchClass& root)
{
    TreeLibrarySettings library;
    library.comment = root.LibraryComment;
    if (root.ImageLocal)
        library.cover = root.ImageLocal->ImageCutOut;
    library.readOnly = root.LibraryProtected;
    library.colour = root.LibraryColor;
    library.depth = root.ColorDepthForSaving;
    library.elementWidth = root.ElementWidth;
    library.elementHeight = root.ElementHeight;
    return library;
}

bool WriteTreeLibrary(QIODevice& stream, const TerrainPatchClass* queue, const TreeLibrarySettings& library)
{
    return TreeLibraryWriter(stream, library).Write(queue);
}

FileResult WriteTreeLibraryFile(
    const QString& path, const QString& errorPrefix, const TerrainPatchClass* queue, const TreeLibrarySettings& library)
{
    return WriteFileAtomically(
        path, errorPrefix, [&](QIODevice& device) { return WriteTreeLibrary(device, queue, library); });
}
