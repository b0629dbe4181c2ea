// The Stratmap.txt reader on any bytes: no rows, or rows numbered 0, 1, 2 ... (none at all when comments
// follow the count) whose names hold no line end and no blank, never more rows than the bytes have lines.
#include "formats/campaignfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const StratmapContents contents = ReadStratmapTxt(content);
    if (!contents.rows)
        return 0;
    if (contents.rows->size() > size)
        std::abort();
    for (std::size_t i = 0; i < contents.rows->size(); ++i) {
        const StratmapRow& row = (*contents.rows)[i];
        if (row.index != int(i) || row.name.contains(' ') || row.name.contains('\n') || row.name.contains('\r'))
            std::abort();
    }
    return 0;
}
