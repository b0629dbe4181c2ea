/*
 * Converts between Mac Roman bytes and UTF-16 text, and compares byte strings without regard to
 * ASCII case. Values below 0x80 pass unchanged in both directions. The upper half goes through one
 * 128-entry table, which is indexed directly for decoding and inverted into a hash map for
 * encoding. As its entries are all different, decoded bytes encode back to the same bytes.
 */
#include "platform/macroman.h"

#include <array>
#include <unordered_map>

namespace {

// Unicode code points of the bytes 0x80 to 0xFF.
// clang-format off
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7,
    0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5,
    0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9,
    0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248,
    0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7,
    0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD,
    0x02DB, 0x02C7,
};
// clang-format on

const std::unordered_map<char16_t, char>& ReverseTable()
{
    // Built from kHighHalf at the first call and then kept; the language runs this initialisation
    // once even when several threads arrive together.
    static const std::unordered_map<char16_t, char> table = [] {
        std::unordered_map<char16_t, char> reverse;
        for (std::size_t i = 0; i < kHighHalf.size(); ++i)
            reverse.emplace(kHighHalf[i], static_cast<char>(0x80 + i));
        return reverse;
    }();
    return table;
}

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

QString MacRomanToString(const QByteArray& bytes)
{
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the unsigned cast a byte from 0x80 up could be negative and miss the table. Byte
        // 0x8E gives index 14, which holds 0x00E9.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte < 0x80 ? QChar(byte) : QChar(kHighHalf[byte - 0x80]);
    }
    return text;
}

QByteArray StringToMacRoman(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Goes by UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            bytes.append(static_cast<char>(unit));
            continue;
        }
        const auto& reverse = ReverseTable();
        const auto found = reverse.find(unit);
        bytes.append(found == reverse.end() ? '?' : found->second);
    }
    return bytes;
}

bool EqualsIgnoringAsciiCase(QByteArrayView a, QByteArrayView b)
{
    // Equal lengths let one index serve both views below.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}
