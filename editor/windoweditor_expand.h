#pragma once

#include <QString>

#include <cstdint>

// The question that expanding or shrinking the map asks: "expand" when no margin is negative, "shrink"
// when none is positive, else "expand/shrink", with what the options touch: the data, the graphics
// (background, shadows or trunks) and the coordinates (roofs or bridges).
QString ExpandShrinkQuestion(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, bool data,
    bool graphics, bool coordinates);
