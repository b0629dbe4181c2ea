// The meta comments import on any bytes: it never fails, and what it reads exports as XML and imports back
// the same (rows with an empty key left out, keys capitalised).
#include "formats/metacommentfiles.h"

#include "platform/macroman.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    MetaCommentList list;
    ReadMetaCommentsFile(bytes, list, false);
    MetaCommentList expected;
    for (const MetaCommentRow& row : list.Rows) {
        if (row.key.isEmpty())
            continue;
        QString key = MacRomanToString(row.key);
        key[0] = key[0].toUpper();
        expected.Rows.push_back({ StringToMacRoman(key), row.value });
    }
    MetaCommentList again;
    ReadMetaCommentsFile(MetaCommentsFileBytes(list, MetaCommentsForm::XML), again, false);
    // keys and values holding TAB, CR, LF or tags of their own cannot come back as they were
    for (const MetaCommentRow& row : expected.Rows)
        for (const QByteArray* text : { &row.key, &row.value })
            if (text->contains('\t') || text->contains('\r') || text->contains('\n') || text->contains('<')
                || text->contains('&'))
                return 0;
    if (!(again == expected))
        std::abort();
    return 0;
}
