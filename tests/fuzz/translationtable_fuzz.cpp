// The translation table reader on any bytes: what it reads, written again (when the writer takes it),
// reads back as the same table, its title's TABs blanked.
#include "formats/translationtable.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const FileResultOf<TranslationTable> read = ReadTranslationTable(bytes);
    if (!read.ok)
        return 0;
    if (!TranslationTableRefusal(read.value).isEmpty())
        std::abort(); // a table read from a file never begins a row with "#" or the headings with "&"
    TranslationTable expected = read.value;
    expected.title.replace(u'\t', u' ');
    const QByteArray written = TranslationTableBytes(read.value, QStringLiteral("1.0"), QStringLiteral("1.1.26"));
    const FileResultOf<TranslationTable> again = ReadTranslationTable(written);
    if (!again.ok || !(again.value == expected))
        std::abort();
    return 0;
}
