#include "formats/chunkwriter.h"

#include <QIODevice>

ChunkWriter::ChunkWriter(QIODevice& device)
    : device_(device)
    , piece_(new char[std::size_t(kPieceBytes)])
{
}

ChunkWriter::~ChunkWriter() = default;

void ChunkWriter::WriteToDevice(const char* bytes, qint64 count)
{
    if (ok_ && count > 0)
        ok_ = device_.write(bytes, count) == count;
}

void ChunkWriter::HandOver()
{
    WriteToDevice(piece_.get(), used_);
    used_ = 0;
}

void ChunkWriter::MakeRoom(qsizetype count)
{
    HandOver();
    if (count > capacity_) {
        piece_.reset(new char[std::size_t(count)]);
        capacity_ = count;
    }
}

void ChunkWriter::Zeros(qint64 count)
{
    Items(count, 1, [](qint64, qint64 n, char* to) { std::memset(to, 0, std::size_t(n)); });
}

void ChunkWriter::Write(const void* bytes, qint64 count)
{
    const char* from = static_cast<const char*>(bytes);
    if (count < kPieceBytes) {
        Append(from, qsizetype(count));
        return;
    }
    HandOver();
    for (qint64 at = 0; at < count; at += kPieceBytes)
        WriteToDevice(from + at, std::min<qint64>(kPieceBytes, count - at));
}

bool ChunkWriter::Finish()
{
    HandOver();
    return ok_;
}
