/*
 * Derives an element's false colour, tree mark and explosive mark from its name and category. The
 * text rules all rest on one bytewise comparison, which the substring search repeats at successive
 * starts. The colour rule runs the same channel arithmetic three times with different factors and
 * category bytes. No state is kept between calls.
 */
#include "model/terrainelementattributes.h"

#include <cstdint>

namespace {

char UpperAscii(char c)
{
    // Bytes from 128 up fall outside the range whether char is signed or not, so they stay
    // unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The channel arithmetic of the rule is 32-bit: wrap like it, then keep a remainder that a negative
// factor makes negative inside 0..254 as well.
int Channel(int factorOfPlace, int place, int byte, int factorOfByte)
{
    // Summing in 64 bits avoids signed overflow, which would be undefined; the unsigned cast then
    // drops the upper bits.
    const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::int64_t>(factorOfPlace) * place + static_cast<std::int64_t>(byte) * factorOfByte));
    const int remainder = wrapped % 255;
    // The remainder takes the dividend's sign: factor -1 at place 10 with byte 0 gives -10, which
    // becomes 245.
    return remainder < 0 ? remainder + 255 : remainder;
}

} // namespace

bool EqualsAsciiCaseless(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

bool ContainsAsciiCaseless(QByteArrayView text, QByteArrayView word)
{
    // An empty word passes and is found at start 0, even in an empty text, so callers must exclude
    // empty words themselves.
    if (word.size() > text.size())
        return false;
    for (qsizetype start = 0; start + word.size() <= text.size(); ++start) {
        if (EqualsAsciiCaseless(text.sliced(start, word.size()), word))
            return true;
    }
    return false;
}

QRgb DerivedElementColour(int place, QByteArrayView category, const std::array<int, 6>& f)
{
    // Shorter categories add nothing, leaving the colour to the place alone.
    if (category.size() < 3)
        return qRgb(Channel(f[0], place, 0, 0), Channel(f[2], place, 0, 0), Channel(f[4], place, 0, 0));
    // The unsigned casts keep bytes from 128 up positive. With all factors 1, "Unknown value" at
    // place 10 gives red 10 + 110 = 120, green 10 + 85 = 95 and blue 10 + 101 = 111.
    const int first = static_cast<unsigned char>(category[0]);
    const int second = static_cast<unsigned char>(category[1]);
    const int last = static_cast<unsigned char>(category.back());
    return qRgb(
        Channel(f[0], place, second, f[1]), Channel(f[2], place, first, f[3]), Channel(f[4], place, last, f[5]));
}

bool IsTreeElementName(QByteArrayView name, QByteArrayView treeWord)
{
    // Rejects the whole name, so "Street with trees" is no tree either.
    if (ContainsAsciiCaseless(name, "STREET"))
        return false;
    return (!treeWord.isEmpty() && ContainsAsciiCaseless(name, treeWord)) || ContainsAsciiCaseless(name, "CONIFER");
}

bool IsExplosiveElement(QByteArrayView name, QByteArrayView category, const TerrainElementSettings& settings)
{
    for (const QByteArray& word : settings.MinesIDcategory) {
        // Without the empty test, one blank word would make every element explosive.
        if (!word.isEmpty() && ContainsAsciiCaseless(category, word))
            return true;
    }
    for (const QByteArray& word : settings.MinesIDterrname) {
        if (!word.isEmpty() && ContainsAsciiCaseless(name, word))
            return true;
    }
    return false;
}
