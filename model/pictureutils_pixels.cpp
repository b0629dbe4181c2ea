#include "model/pictureutils_pixels.h"

#include <QSysInfo>

#include <cstring>

void ReadPixelRow(const QImage& picture, int y, int x, int count, QRgb* out)
{
    const uchar* line = picture.constScanLine(y);
    switch (picture.format()) {
    case QImage::Format_RGB555: {
        const auto* pixels = reinterpret_cast<const quint16*>(line) + x;
        for (int i = 0; i < count; ++i)
            out[i] = Rgb555ToRgb(pixels[i]);
        return;
    }
    case QImage::Format_RGB888: {
        const uchar* p = line + 3 * x;
        for (int i = 0; i < count; ++i, p += 3)
            out[i] = qRgb(p[0], p[1], p[2]);
        return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        const auto* pixels = reinterpret_cast<const QRgb*>(line) + x;
        if (picture.format() == QImage::Format_ARGB32_Premultiplied) {
            for (int i = 0; i < count; ++i)
                out[i] = qUnpremultiply(pixels[i]) | 0xFF000000u;
        }
        else {
            for (int i = 0; i < count; ++i)
                out[i] = pixels[i] | 0xFF000000u;
        }
        return;
    }
    default: {
        const QImage row = picture.copy(x, y, count, 1).convertToFormat(QImage::Format_RGB32);
        std::memcpy(out, row.constScanLine(0), size_t(count) * sizeof(QRgb));
        return;
    }
    }
}

void WritePixelRow(QImage& picture, int y, int x, int count, const QRgb* in)
{
    uchar* line = picture.scanLine(y);
    switch (picture.format()) {
    case QImage::Format_RGB555: {
        auto* pixels = reinterpret_cast<quint16*>(line) + x;
        for (int i = 0; i < count; ++i)
            pixels[i] = RgbToRgb555(in[i]);
        return;
    }
    case QImage::Format_RGB888: {
        uchar* p = line + 3 * x;
        for (int i = 0; i < count; ++i, p += 3) {
            p[0] = uchar(qRed(in[i]));
            p[1] = uchar(qGreen(in[i]));
            p[2] = uchar(qBlue(in[i]));
        }
        return;
    }
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        auto* pixels = reinterpret_cast<QRgb*>(line) + x;
        for (int i = 0; i < count; ++i)
            pixels[i] = in[i] | 0xFF000000u;
        return;
    }
    default: {
        QImage row(count, 1, QImage::Format_RGB32);
        std::memcpy(row.scanLine(0), in, size_t(count) * sizeof(QRgb));
        row = row.convertToFormat(picture.format(), picture.colorTable());
        const int bitsPerPixel = picture.depth();
        if (bitsPerPixel % 8 == 0) {
            const int bytes = bitsPerPixel / 8;
            std::memcpy(line + bytes * x, row.constScanLine(0), size_t(count) * size_t(bytes));
        }
        return;
    }
    }
}

namespace {

typedef quint16 EightWords __attribute__((vector_size(16)));
typedef quint32 EightColours __attribute__((vector_size(32)));

template <bool kSwap, bool kWhiteRespecting> void DecodeRgb555Words(const uchar* words, int count, QRgb* out)
{
    // Each colour's low and high 16 bits are made in 16-bit lanes, and the two interleaved (on a host
    // that keeps the low half first): no lane is wider than the processor's plainest vectors hold eight of.
    int x = 0;
    for (; QSysInfo::ByteOrder == QSysInfo::LittleEndian && x + 8 <= count; x += 8) {
        EightWords w;
        std::memcpy(&w, words + 2 * x, sizeof w);
        if (kSwap)
            w = (w << 8) | (w >> 8);
        EightWords low = ((w << 6) & 0xF800) | ((w << 3) & 0x00F8); // green, blue
        EightWords high = 0xFF00 | ((w >> 7) & 0x00F8); // alpha, red
        if (kWhiteRespecting) { // 248 in every channel, and the three low bits of each
            const EightWords white = reinterpret_cast<EightWords>(w == 0x7FFF);
            low |= white & 0x0707;
            high |= white & 0x0007;
        }
        const EightWords first = __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11);
        const EightWords second = __builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15);
        std::memcpy(out + x, &first, sizeof first);
        std::memcpy(out + x + 4, &second, sizeof second);
    }
    for (; x < count; ++x) {
        quint16 word;
        std::memcpy(&word, words + 2 * x, sizeof word);
        if (kSwap)
            word = quint16(word << 8 | word >> 8);
        out[x] = kWhiteRespecting && word == 0x7FFF ? qRgb(255, 255, 255) : Rgb555ToRgb(word);
    }
}

template <bool kSwap> void EncodeRgb555Words(const QRgb* colours, int count, uchar* words, bool bigEndian)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        EightColours c;
        std::memcpy(&c, colours + x, sizeof c);
        const EightColours w = ((c >> 9) & 0x7C00u) | ((c >> 6) & 0x03E0u) | ((c >> 3) & 0x001Fu);
        EightWords stored = __builtin_convertvector(w, EightWords);
        if (kSwap)
            stored = (stored << 8) | (stored >> 8);
        std::memcpy(words + 2 * x, &stored, sizeof stored);
    }
    for (; x < count; ++x) {
        const quint16 word = RgbToRgb555(colours[x]);
        words[2 * x + bigEndian] = uchar(word);
        words[2 * x + !bigEndian] = uchar(word >> 8);
    }
}

} // namespace

void Bgr24ToRgb(const uchar* bytes, int count, QRgb* out)
{
    // The twelve bytes of four pixels are read as one 64-bit and one 32-bit number, and the four
    // colours written as two 64-bit numbers of two colours each (the first in the low half).
    constexpr quint64 kOpaque = 0xFF000000FF000000ull;
    constexpr quint64 kLow = 0xFFFFFFull;
    constexpr quint64 kHigh = kLow << 32;
    int x = 0;
    for (; QSysInfo::ByteOrder == QSysInfo::LittleEndian && x + 4 <= count; x += 4, bytes += 12) {
        quint64 first;
        quint32 second;
        std::memcpy(&first, bytes, sizeof first);
        std::memcpy(&second, bytes + 8, sizeof second);
        const quint64 rest = second;
        const quint64 colours01 = (first & kLow) | ((first << 8) & kHigh) | kOpaque;
        const quint64 colours23 = (((first >> 48) | (rest << 16)) & kLow) | ((rest << 24) & kHigh) | kOpaque;
        std::memcpy(out + x, &colours01, sizeof colours01);
        std::memcpy(out + x + 2, &colours23, sizeof colours23);
    }
    for (; x < count; ++x, bytes += 3)
        out[x] = qRgb(bytes[2], bytes[1], bytes[0]);
}

// Qt widens a channel of five bits to eight with its top three bits repeated below the five.
void Rgb555RowToRgb32AsQt(const quint16* words, int count, QRgb* out)
{
    int x = 0;
    for (; QSysInfo::ByteOrder == QSysInfo::LittleEndian && x + 8 <= count; x += 8) {
        EightWords w;
        std::memcpy(&w, words + x, sizeof w);
        const EightWords low = ((w << 6) & 0xF800) | ((w << 1) & 0x0700) | ((w << 3) & 0x00F8) | ((w >> 2) & 0x0007);
        const EightWords high = 0xFF00 | ((w >> 7) & 0x00F8) | ((w >> 12) & 0x0007);
        const EightWords first = __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11);
        const EightWords second = __builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15);
        std::memcpy(out + x, &first, sizeof first);
        std::memcpy(out + x + 4, &second, sizeof second);
    }
    const auto widen = [](unsigned five) { return (five << 3) | (five >> 2); };
    for (; x < count; ++x) {
        const quint16 w = words[x];
        out[x] = qRgb(int(widen((w >> 10) & 31u)), int(widen((w >> 5) & 31u)), int(widen(w & 31u)));
    }
}

void RgbToRgb555Words(const QRgb* colours, int count, uchar* words, bool bigEndian)
{
    if (bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian))
        EncodeRgb555Words<true>(colours, count, words, bigEndian);
    else
        EncodeRgb555Words<false>(colours, count, words, bigEndian);
}

void RgbToBgrBytes(const QRgb* colours, int count, uchar* bytes)
{
    int x = 0;
    // A colour's four bytes in memory are blue, green, red and alpha: two colours read as one 64-bit word
    // give their six bytes with two masks and a shift, written at once. The two bytes the write reaches
    // past them the next pair writes over.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        for (; x + 2 < count; x += 2, bytes += 6) {
            quint64 pair;
            std::memcpy(&pair, colours + x, sizeof pair);
            const quint64 packed = (pair & 0xFFFFFFu) | ((pair >> 8) & 0xFFFFFF000000u);
            std::memcpy(bytes, &packed, sizeof packed);
        }
    }
    for (; x < count; ++x, bytes += 3) {
        bytes[0] = uchar(qBlue(colours[x]));
        bytes[1] = uchar(qGreen(colours[x]));
        bytes[2] = uchar(qRed(colours[x]));
    }
}

void Rgb555WordsToRgb(const uchar* words, int count, QRgb* out, bool bigEndian, bool whiteRespecting)
{
    const bool swap = bigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian);
    if (swap)
        whiteRespecting ? DecodeRgb555Words<true, true>(words, count, out)
                        : DecodeRgb555Words<true, false>(words, count, out);
    else
        whiteRespecting ? DecodeRgb555Words<false, true>(words, count, out)
                        : DecodeRgb555Words<false, false>(words, count, out);
}
