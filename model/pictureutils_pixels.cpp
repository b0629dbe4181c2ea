/*
 * Converts rows of pixels between their stored forms and opaque QRgb values. ReadPixelRow and
 * WritePixelRow choose the conversion by the picture's format, while the other functions work on
 * bare arrays of words or bytes whose layout the caller knows. No state is kept between calls and
 * no span or buffer size is checked, so the caller must pass ranges that fit.
 */
#include "model/pictureutils_pixels.h"

#include <QtEndian>

#include <cstring>

void ReadPixelRow(const QImage& picture, int y, int x, int count, QRgb* out)
{
    // constScanLine does not detach, so reading a picture that shares its pixels makes no copy of
    // them.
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
        // Premultiplied channels are divided by their alpha before alpha is forced to 255,
        // otherwise half-transparent colours would read too dark. A fully transparent pixel reads
        // as black.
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
        // Just the wanted span is copied and converted, so the cost follows `count` and not the
        // size of the picture.
        const QImage row = picture.copy(x, y, count, 1).convertToFormat(QImage::Format_RGB32);
        std::memcpy(out, row.constScanLine(0), size_t(count) * sizeof(QRgb));
        return;
    }
    }
}

void WritePixelRow(QImage& picture, int y, int x, int count, const QRgb* in)
{
    // scanLine detaches: a picture that shares its pixels with another QImage gets its own before
    // the first write, and the other stays unchanged.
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
        // At alpha 255 the premultiplied and the plain form of a colour are the same, so one loop
        // serves the three formats.
        for (int i = 0; i < count; ++i)
            pixels[i] = in[i] | 0xFF000000u;
        return;
    }
    default: {
        QImage row(count, 1, QImage::Format_RGB32);
        std::memcpy(row.scanLine(0), in, size_t(count) * sizeof(QRgb));
        // Passing the picture's own colour table makes an indexed row use the entries the picture
        // already has, instead of a table made for this row.
        row = row.convertToFormat(picture.format(), picture.colorTable());
        const int bitsPerPixel = picture.depth();
        // The byte offset of column x is exact only when a pixel fills whole bytes.
        if (bitsPerPixel % 8 == 0) {
            const int bytes = bitsPerPixel / 8;
            std::memcpy(line + bytes * x, row.constScanLine(0), size_t(count) * size_t(bytes));
        }
        return;
    }
    }
}

namespace {

// Rgb555ToRgb of each word, spelled out in 32 bits, with the words 0x7FFF white where that counts. The two
// choices are constants of each instance, so that the loop is vector code without a choice per pixel.
template <bool kBigEndian, bool kWhiteRespecting> void DecodeRgb555Words(const uchar* words, int count, QRgb* out)
{
    for (int x = 0; x < count; ++x) {
        const quint32 word
            = kBigEndian ? qFromBigEndian<quint16>(words + 2 * x) : qFromLittleEndian<quint16>(words + 2 * x);
        // Each shift moves five bits to the top of their byte: red from bits 10-14 to 19-23, green
        // from 5-9 to 11-15, blue from 0-4 to 3-7. So 0x7C00 becomes 0xFFF80000.
        const QRgb colour = 0xFF000000u | (word & 0x7C00u) << 9 | (word & 0x03E0u) << 6 | (word & 0x001Fu) << 3;
        // Without the white choice 0x7FFF gives 248 in each channel. 0xFFFF does so in either
        // case, as the comparison includes bit 15.
        out[x] = kWhiteRespecting && word == 0x7FFF ? qRgb(255, 255, 255) : colour;
    }
}

} // namespace

void Rgb555WordsToRgb(const uchar* words, int count, QRgb* out, bool bigEndian, bool whiteRespecting)
{
    if (bigEndian)
        whiteRespecting ? DecodeRgb555Words<true, true>(words, count, out)
                        : DecodeRgb555Words<true, false>(words, count, out);
    else
        whiteRespecting ? DecodeRgb555Words<false, true>(words, count, out)
                        : DecodeRgb555Words<false, false>(words, count, out);
}

void Bgr24ToRgb(const uchar* bytes, int count, QRgb* out)
{
    // A pixel's three bytes are the low three of the 32-bit word read from them, but for the last,
    // whose word would reach past the row.
    int x = 0;
    for (; x + 1 < count; ++x) {
        // The fourth byte read is the next pixel's blue; it lands in the alpha byte, where the OR
        // covers it. memcpy is used because 3 * x is mostly not aligned for a 32-bit read.
        quint32 word;
        std::memcpy(&word, bytes + 3 * x, sizeof word);
        out[x] = 0xFF000000u | qFromLittleEndian(word);
    }
    for (; x < count; ++x)
        out[x] = qRgb(bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x]);
}

// Qt widens a channel of five bits to eight with its top three bits repeated below the five.
void Rgb555RowToRgb32AsQt(const quint16* words, int count, QRgb* out)
{
    for (int x = 0; x < count; ++x) {
        const quint32 w = words[x];
        const quint32 channels = (w & 0x7C00u) << 9 | (w & 0x03E0u) << 6 | (w & 0x001Fu) << 3;
        // The mask removes bits that the shift carries into the neighbouring channel. A five-bit
        // 16 is 128 in `channels` and gains 128 >> 5 = 4, giving 132.
        out[x] = 0xFF000000u | channels | ((channels >> 5) & 0x070707u);
    }
}

void RgbToRgb555Words(const QRgb* colours, int count, uchar* words, bool bigEndian)
{
    for (int x = 0; x < count; ++x) {
        // Bit 15 stays clear, and channels of 248 to 255 all store as 31. A near-white such as
        // (250, 250, 250) thus becomes 0x7FFF, which a white-respecting read returns as pure
        // white.
        const quint16 word = RgbToRgb555(colours[x]);
        if (bigEndian)
            qToBigEndian(word, words + 2 * x);
        else
            qToLittleEndian(word, words + 2 * x);
    }
}

void RgbToBgrBytes(const QRgb* colours, int count, uchar* bytes)
{
    for (int x = 0; x < count; ++x) {
        bytes[3 * x] = uchar(qBlue(colours[x]));
        bytes[3 * x + 1] = uchar(qGreen(colours[x]));
        bytes[3 * x + 2] = uchar(qRed(colours[x]));
    }
}
