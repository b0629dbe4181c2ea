#pragma once

#include "formats/chunkwriter.h"

#include <QByteArray>

#include <algorithm>

// The piece sizes that the writers' round trips run with: pieces of a few bytes, so that every field,
// entry, row and picture crosses a piece's end, and the real size.
inline constexpr qsizetype kTestPieceSizes[] = { 1, 2, 3, 5, 7, 64, ChunkWriter::kPieceBytes };

// Where two files first differ, or -1 when they are the same: a failure then names the byte.
inline qsizetype FirstDifference(const QByteArray& got, const QByteArray& expected)
{
    const qsizetype common = std::min(got.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i)
        if (got[i] != expected[i])
            return i;
    return got.size() == expected.size() ? -1 : common;
}
