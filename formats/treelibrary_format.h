#pragma once

// The layout of tree library files shared by their reader and writer.
namespace TreeLibraryFormat {

inline constexpr char kSignature[] = "EERT";
inline constexpr int kHeaderSize = 16;
inline constexpr int kEntrySizeVersion1 = 295;
inline constexpr int kEntrySizeVersion2 = 307;
inline constexpr int kTextFieldSize = 255;

inline constexpr int kTagComment = 1000;
inline constexpr int kTagLastComment = 1999;
inline constexpr int kTagElementSize = 2001;
inline constexpr int kTagColorDepth = 2002;
inline constexpr int kTagMenuColor = 6000;
inline constexpr int kTagCover = 7000;
inline constexpr int kTagIndex = 8000;
inline constexpr int kTagData = 9000;

// Bytes of the sections of a version 2 file outside the cover pixels, the index and the data blocks.
inline constexpr int kFixedBytes = 305;

// Bytes per pixel of an entry's picture at `depth` as the writer stores it.
inline constexpr int WrittenBytesPerPixel(int depth)
{
    return depth <= 16 ? 2 : depth == 24 ? 3 : 4;
}

} // namespace TreeLibraryFormat
