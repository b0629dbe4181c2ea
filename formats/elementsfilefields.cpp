#include "formats/elementsfilefields.h"

#include <algorithm>
#include <cstring>
#include <limits>

void SplitElementsFileFields(QByteArrayView line, std::vector<QByteArrayView>& fields)
{
    fields.clear();
    const char* begin = line.data();
    const char* const end = begin + line.size();
    for (;;) {
        const void* tab = begin < end ? std::memchr(begin, '\t', static_cast<std::size_t>(end - begin)) : nullptr;
        const char* stop = tab ? static_cast<const char*>(tab) : end;
        fields.emplace_back(begin, stop - begin);
        if (!tab)
            return;
        begin = stop + 1;
    }
}

std::int32_t ElementsFileNumber(QByteArrayView field)
{
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    constexpr std::int64_t kCap = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t magnitude = 0;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
        if (magnitude < kCap)
            magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        return static_cast<std::int32_t>(std::max<std::int64_t>(-magnitude, std::numeric_limits<std::int32_t>::min()));
    return static_cast<std::int32_t>(std::min<std::int64_t>(magnitude, std::numeric_limits<std::int32_t>::max()));
}
