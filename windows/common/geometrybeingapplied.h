#pragma once

#include <QRect>

#include <optional>

// Tells a window's own placement from the user's in its move and resize handling. A window that takes its
// stored geometry remembers it here; X11 reports that geometry back later, after the call that set it has
// returned (a hidden window even only when it is shown), so a flag set around the call misses those reports.
// A report of the geometry being applied stores nothing; the first report of any other geometry is the
// user's (or the window manager's) and ends the comparison.
class GeometryBeingApplied {
public:
    void Begin(const QRect& geometry) { geometry_ = geometry; }

    // True while `current` is the geometry being applied.
    bool IsApplied(const QRect& current)
    {
        if (geometry_ && *geometry_ == current)
            return true;
        geometry_.reset();
        return false;
    }

private:
    std::optional<QRect> geometry_;
};
