/*
 * Gathers small writes in an aligned buffer and passes them to a device in large pieces that end
 * on multiples of the piece size, counted from the device's start. `used_` counts the bytes
 * waiting, `pieceEnd_` those still missing to the next boundary. Finish must come last: it writes
 * the rest and reports whether every write succeeded.
 */
#include "formats/chunkwriter.h"

#include <QIODevice>

#include <new>

namespace {

// Pieces start on a page. Past its end a piece has room for the rest of an item or a row that
// crosses its end.
constexpr std::size_t kPieceAlignment = 4096;
constexpr qsizetype kSpareBytes = qsizetype(1) << 16;

qsizetype pieceBytes = ChunkWriter::kPieceBytes;

} // namespace

void ChunkWriter::FreePiece::operator()(char* piece) const
{
    ::operator delete[](piece, std::align_val_t(kPieceAlignment));
}

// Changes the size only for writers constructed during its lifetime, since each writer copies it.
ChunkWriter::PieceBytesForTests::PieceBytesForTests(qsizetype bytes)
    : previous_(pieceBytes)
{
    pieceBytes = bytes;
}

ChunkWriter::PieceBytesForTests::~PieceBytesForTests()
{
    pieceBytes = previous_;
}

ChunkWriter::ChunkWriter(QIODevice& device)
    : device_(device)
    , pieceBytes_(pieceBytes)
{
    MakeRoom(pieceBytes_ + kSpareBytes);
    const qint64 at = device.isSequential() ? 0 : device.pos();
    pieceEnd_ = pieceBytes_ - qsizetype(at % pieceBytes_);
}

// Bytes still waiting are dropped here, not written.
ChunkWriter::~ChunkWriter() = default;

// After one short write nothing more reaches the device.
void ChunkWriter::WriteToDevice(const char* bytes, qint64 count)
{
    if (ok_ && count > 0)
        ok_ = device_.write(bytes, count) == count;
}

void ChunkWriter::HandOver()
{
    WriteToDevice(piece_.get(), used_);
    pieceEnd_ -= used_;
    used_ = 0;
}

// With pieces of 100, 30 missing and 150 waiting, it writes 30, then 100, and moves the last 20 to
// the front.
void ChunkWriter::HandOverFull()
{
    qsizetype at = 0;
    while (used_ - at >= pieceEnd_) {
        WriteToDevice(piece_.get() + at, pieceEnd_);
        at += pieceEnd_;
        pieceEnd_ = pieceBytes_;
    }
    used_ -= at;
    if (used_ > 0)
        std::memmove(piece_.get(), piece_.get() + at, std::size_t(used_));
}

void ChunkWriter::MakeRoom(qsizetype count)
{
    const qsizetype capacity = used_ + count + kSpareBytes;
    std::unique_ptr<char[], FreePiece> piece(
        static_cast<char*>(::operator new[](std::size_t(capacity), std::align_val_t(kPieceAlignment))));
    if (used_ > 0)
        std::memcpy(piece.get(), piece_.get(), std::size_t(used_));
    piece_ = std::move(piece);
    capacity_ = capacity;
}

void ChunkWriter::Zeros(qint64 count)
{
    Items(count, 1, [](qint64, qint64 n, char* to) { std::memset(to, 0, std::size_t(n)); });
}

void ChunkWriter::Write(const void* bytes, qint64 count)
{
    const char* from = static_cast<const char*>(bytes);
    // Larger blocks skip the buffer and go out straight from the caller's memory; only the tail is
    // copied.
    if (count < pieceBytes_ && !(used_ == 0 && count >= pieceEnd_)) {
        Append(from, qsizetype(count));
        return;
    }
    HandOver();
    for (; count >= pieceEnd_; from += pieceEnd_, count -= pieceEnd_, pieceEnd_ = pieceBytes_)
        WriteToDevice(from, pieceEnd_);
    Append(from, qsizetype(count));
}

bool ChunkWriter::Finish()
{
    HandOver();
    return ok_;
}
