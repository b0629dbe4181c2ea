#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// Fields of an elements file line: separated by single TABs, not trimmed, empty ones count.
void SplitElementsFileFields(QByteArrayView line, std::vector<QByteArrayView>& fields);

// The field at `column`; empty beyond the end of the line or for a negative column.
inline QByteArrayView ElementsFileField(const std::vector<QByteArrayView>& fields, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= fields.size())
        return {};
    return fields[static_cast<std::size_t>(column)];
}

// A numeric field: leading blanks skipped, an optional sign, decimal digits; a fraction is cut off and
// whatever follows is ignored. No number reads as 0; values beyond 32 bits stop at the range's ends.
std::int32_t ElementsFileNumber(QByteArrayView field);
