#pragma once

// What the PICT reader and writer share: the operations they know, the fixed values they write and
// the rule by which the rows of a pixel map are stored.

#include <QtGlobal>

namespace pict {

inline constexpr int kFileHeaderSize = 512;
inline constexpr quint16 kOpNop = 0x0000;
inline constexpr quint16 kOpClip = 0x0001;
inline constexpr quint16 kOpVersion = 0x0011;
inline constexpr quint16 kOpBitsRect = 0x0090;
inline constexpr quint16 kOpBitsRgn = 0x0091;
inline constexpr quint16 kOpPackBitsRect = 0x0098;
inline constexpr quint16 kOpPackBitsRgn = 0x0099;
inline constexpr quint16 kOpDirectBitsRect = 0x009A;
inline constexpr quint16 kOpDirectBitsRgn = 0x009B;
inline constexpr quint16 kOpEnd = 0x00FF;
inline constexpr quint16 kOpHeader = 0x0C00;
inline constexpr quint32 kSeventyTwoDpi = 0x00480000;

// How the rows of a pixel map follow one another in the file: as they are, or packed, each behind
// its byte count in one byte or in a word.
enum class RowStorage { Unpacked, ByteCounts, WordCounts };

// The picture format's rule, by the length of a row in bytes: rows under 8 bytes are not packed,
// rows over 250 bytes have their counts in words.
inline RowStorage StorageByFormat(qint64 rowBytes)
{
    if (rowBytes < 8)
        return RowStorage::Unpacked;
    return rowBytes > 250 ? RowStorage::WordCounts : RowStorage::ByteCounts;
}

} // namespace pict
