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
// megabyte twice as long. A writer makes its content straight in the piece (Make, or Items for rows of
// pixels), in memory that stays in the processor's cache until the system copies it out; content that
// already lies in memory as the file holds it goes out in pieces from where it is (Write), without a copy.
// The writer hands out room only to a function it calls, so a piece never goes out before it is made.
//
// Each piece ends on a multiple of 256 KB in the file, whatever came before the writer (a file's header)
// and whatever size the items have; only the first, the last and a part-filled one that goes out ahead of
// a large Write end elsewhere. A piece may end inside an item, whose rest starts the next. The system
// copies a write that starts on a page of its cache, from memory that starts on a page, a good deal faster
// than one that starts elsewhere (a fifth of a large background's save).
//
// Remembers whether every write went through; after one failed, nothing more is written.
class ChunkWriter {
public:
    static constexpr qsizetype kPieceBytes = qsizetype(1) << 18;

    // While one lives, writers made take pieces of `bytes` bytes: tests run every file's writer with
    // pieces of a few bytes, so that each field, row and picture crosses a piece's end.
    class PieceBytesForTests {
    public:
        explicit PieceBytesForTests(qsizetype bytes);
        ~PieceBytesForTests();
        PieceBytesForTests(const PieceBytesForTests&) = delete;
        PieceBytesForTests& operator=(const PieceBytesForTests&) = delete;

    private:
        qsizetype previous_;
    };

    explicit ChunkWriter(QIODevice& device);
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // `make(to)` puts at most `most` bytes at `to` and returns the end of what it put. An end outside the
    // room it was given would send bytes nobody made: it fails the writing instead.
    template <typename Maker> void Make(qsizetype most, Maker&& make)
    {
        char* room = Room(most);
        const qsizetype made = make(room) - room;
        if (made < 0 || made > most) {
            ok_ = false;
            return;
        }
        Advance(made);
    }

    void Append(const void* bytes, qsizetype count)
    {
        Make(count, [&](char* to) {
            if (count > 0)
                std::memcpy(to, bytes, std::size_t(count));
            return to + count;
        });
    }
    template <typename T> void Put(T value, QSysInfo::Endian order)
    {
        Make(sizeof(T), [&](char* to) {
            if (order == QSysInfo::BigEndian)
                qToBigEndian<T>(value, to);
            else
                qToLittleEndian<T>(value, to);
            return to + sizeof(T);
        });
    }
    void Zeros(qint64 count);

    // `count` items of `itemBytes` bytes each, made in the pieces as many at a time as reach the piece's
    // end: `make(first, n, to)` puts items first to first + n - 1 at `to`.
    template <typename Maker> void Items(qint64 count, qsizetype itemBytes, Maker&& make)
    {
        for (qint64 first = 0; first < count;) {
            const qint64 n = std::min<qint64>(count - first, (pieceEnd_ - used_ + itemBytes - 1) / itemBytes);
            const qsizetype bytes = qsizetype(n) * itemBytes;
            Make(bytes, [&](char* to) {
                make(first, n, to);
                return to + bytes;
            });
            first += n;
        }
    }

    // The bytes left up to the piece's end in the file: content written in runs of this size, and of a
    // piece after it, goes out from where it lies in whole pieces.
    qsizetype PieceLeft() const { return pieceEnd_ - used_; }

    // Content as it is to stand in the file. Content of a piece or more, or that fills an empty piece's
    // rest (PieceLeft), goes to the device in pieces from where it lies; less is copied into the piece.
    void Write(const void* bytes, qint64 count);

    // Hands over what is left. False when any write failed.
    bool Finish();

private:
    struct FreePiece {
        void operator()(char* piece) const;
    };

    // Room for `count` bytes at the end of the piece; a piece too small for it grows.
    char* Room(qsizetype count)
    {
        if (capacity_ - used_ < count)
            MakeRoom(count);
        return piece_.get() + used_;
    }
    // The piece goes to the device once it reaches its end in the file.
    void Advance(qsizetype count)
    {
        used_ += count;
        if (used_ >= pieceEnd_)
            HandOverFull();
    }
    void MakeRoom(qsizetype count);
    void HandOver();
    void HandOverFull();
    void WriteToDevice(const char* bytes, qint64 count);

    QIODevice& device_;
    const qsizetype pieceBytes_;
    std::unique_ptr<char[], FreePiece> piece_;
    qsizetype capacity_ = 0;
    qsizetype used_ = 0;
    // Where in the piece its end in the file lies: a piece's size but for the first piece, and for the
    // piece after a partial one went to the device.
    qsizetype pieceEnd_;
    bool ok_ = true;
};
