#pragma once

#include <QByteArrayView>

// What the first line of a map data file says about the file: the VE2 layout, or the later layout
// at 5 or at 8 pixels per metre.
inline constexpr int kHeaderIndicatorVE2 = 2;
inline constexpr int kHeaderIndicatorScale5 = 3;
inline constexpr int kHeaderIndicatorScale8 = 7;
inline constexpr int kHeaderIndicatorInvalid = -1;

// 2 for a line beginning "41", 3 for "10", 7 for "16", -1 for anything else and for a line shorter
// than two characters. Only the first two characters are looked at.
int DetermineHeaderIndicator(QByteArrayView firstLine);
