#pragma once

#include <QSysInfo>
#include <QtEndian>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <memory>

class QIODevice;

// Hands a file's content to its device in pieces of 256 KB, the size the system takes fastest: one write
// a row (tens of kilobytes) takes half as long again, one write of the whole content or pieces of a
// megabyte twice as long. A writer makes its content straight in the piece (Room, then Advance, or
// Items for rows of pixels), in memory that stays in the processor's cache until the system copies it
// out; content that already lies in memory as the file holds it goes out in pieces from where it is
// (Write), without a copy.
//
// Remembers whether every write went through; after one failed, nothing more is written.
class ChunkWriter {
public:
    static constexpr qsizetype kPieceBytes = qsizetype(1) << 18;

    explicit ChunkWriter(QIODevice& device);
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // Room for `count` bytes at the end of the piece, to be filled and then passed to Advance before the
    // next call. The piece goes to the device first when it has less left; a piece too small for
    // `count` grows.
    char* Room(qsizetype count)
    {
        if (capacity_ - used_ < count)
            MakeRoom(count);
        return piece_.get() + used_;
    }
    void Advance(qsizetype count) { used_ += count; }

    void Append(const void* bytes, qsizetype count)
    {
        if (count > 0)
            std::memcpy(Room(count), bytes, std::size_t(count));
        Advance(count);
    }
    template <typename T> void Put(T value, QSysInfo::Endian order)
    {
        char* at = Room(sizeof(T));
        if (order == QSysInfo::BigEndian)
            qToBigEndian<T>(value, at);
        else
            qToLittleEndian<T>(value, at);
        Advance(sizeof(T));
    }
    void Zeros(qint64 count);

    // `count` items of `itemBytes` bytes each, made in the pieces as many at a time as a piece has room
    // for: `make(first, n, to)` puts items first to first + n - 1 at `to`.
    template <typename Make> void Items(qint64 count, qsizetype itemBytes, Make&& make)
    {
        for (qint64 first = 0; first < count;) {
            if (capacity_ - used_ < itemBytes)
                MakeRoom(itemBytes);
            const qint64 n = std::min<qint64>(count - first, (capacity_ - used_) / itemBytes);
            make(first, n, piece_.get() + used_);
            used_ += qsizetype(n) * itemBytes;
            first += n;
        }
    }

    // Content as it is to stand in the file. Content of a piece or more goes to the device in pieces from
    // where it lies; less is copied into the piece.
    void Write(const void* bytes, qint64 count);

    // Hands over what is left. False when any write failed.
    bool Finish();

private:
    void MakeRoom(qsizetype count);
    void HandOver();
    void WriteToDevice(const char* bytes, qint64 count);

    QIODevice& device_;
    std::unique_ptr<char[]> piece_;
    qsizetype capacity_ = kPieceBytes;
    qsizetype used_ = 0;
    bool ok_ = true;
};
