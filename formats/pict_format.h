#pragma once

// What the PICT reader and writer share: the operations they know and the fixed values they write.

#include <QtGlobal>

namespace pict {

inline constexpr int kFileHeaderSize = 512;
inline constexpr quint16 kOpNop = 0x0000;
inline constexpr quint16 kOpClip = 0x0001;
inline constexpr quint16 kOpVersion = 0x0011;
inline constexpr quint16 kOpHeader = 0x0C00;
inline constexpr quint16 kOpDirectBitsRect = 0x009A;
inline constexpr quint16 kOpDirectBitsRgn = 0x009B;
inline constexpr quint16 kOpEnd = 0x00FF;
inline constexpr quint32 kSeventyTwoDpi = 0x00480000;

} // namespace pict
