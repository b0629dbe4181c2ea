#pragma once

#include "model/losdataclass.h"

#include <QString>

#include <cstdint>

// What a LOS calculation tells the user while it runs and how it learns that the user cancelled. The
// editor shows it in the progress window; tests fake it.
class LosProgress {
public:
    virtual ~LosProgress() = default;
    // A new phase: its text and its number of steps (0: a phase without a count).
    virtual void Start(int steps, const QString& text) = 0;
    // The step reached in the counted phase.
    virtual void Go(int step) = 0;
    // The phase's text line alone (the expected time).
    virtual void SetText(const QString& text) = 0;
    // Lets pending events be handled once, then answers whether the user has cancelled.
    virtual bool Cancelled() = 0;
    // A clock at 60 ticks a second.
    virtual std::int64_t Ticks() = 0;
    // The calculation is over, whichever way it ended.
    virtual void Close() = 0;
};

// How a calculation ended. Only a complete one has a table the caller may put in place of its own:
// one that ran to its end, and also one that had nothing to compute (all limits 0, or three deployment
// tiles or fewer), whose flags are then all false.
enum class LosRunEnd { Complete, Cancelled, Refused };

struct LosRunResult {
    LosRunEnd end = LosRunEnd::Refused;
    QString message; // why it was refused; empty when there is nothing to tell
    LosDataClass table; // complete only when end is Complete
};

// The texts of the calculation's phases.
inline constexpr char16_t kLosTextInProgress[] = u"LOS calculation in progress...";
inline constexpr char16_t kLosTextTileInit[] = u"LOS tile init...";
inline constexpr char16_t kLosTextCalculation[] = u"LOS tile calculation...";
inline constexpr char16_t kLosTextNoElements[] = u"no terrain element file loaded, LOS cannot be generated!";
inline constexpr char16_t kLosTextTooLarge[] = u"map too large for this kind of calculation";
inline constexpr char16_t kLosTextNoMemory[]
    = u"LOS cannot be generated: there is not enough memory for the LOS table of this map.";

// "LOS tile calculation...  expected time: hh:mm:ss" at `rowsDone` of `rows`, `elapsedTicks` (60 a
// second) after the calculation began: the mean time of the rows done so far, in whole ticks, times
// the rows still to do. Nothing done yet reads 00:00:00; a hundred hours or more take three digits.
QString LosEstimateText(std::int64_t elapsedTicks, int rowsDone, int rows);
