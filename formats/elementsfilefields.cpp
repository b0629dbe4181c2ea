/*
 * Cuts a line at its TABs into views of the line's own bytes, which must outlive the fields, and
 * reads numbers from such views.
 */
#include "formats/elementsfilefields.h"

#include "formats/datafilefields.h"

#include <cstring>

void SplitElementsFileFields(QByteArrayView line, std::vector<QByteArrayView>& fields)
{
    fields.clear();
    const char* begin = line.data();
    const char* const end = begin + line.size();
    for (;;) {
        const void* tab = begin < end ? std::memchr(begin, '\t', static_cast<std::size_t>(end - begin)) : nullptr;
        const char* stop = tab ? static_cast<const char*>(tab) : end;
        // Added before the end test, so an empty line gives one empty field and a closing TAB one
        // more.
        fields.emplace_back(begin, stop - begin);
        if (!tab)
            return;
        begin = stop + 1;
    }
}

std::int32_t ElementsFileNumber(QByteArrayView field)
{
    // The same number rule as the map data file's fields.
    return ParseDataFileNumber(field).value;
}
