/*
 * Holds the arithmetic on a roof's rectangle and polygon, and the upkeep of the list that owns the
 * roofs. The list keeps its order twice, in the vector of owning pointers and in the Successor
 * chain that GetRoofSuccessor walks, so a change to the vector must be followed by mending the
 * links. Relink does this and renews the revision; Append mends the one link it affects itself.
 * The roof methods do not know their list, so whoever changes a listed roof through a pointer has
 * to call Touch.
 */
#include "model/roofcoordinatesclass.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

namespace {

// Clamps a vertex coordinate into [low, low + extent]; the far edge is computed in 64 bits, as file values
// may be any Int32.
std::int32_t ClampInto(std::int32_t value, std::int32_t low, std::int32_t extent)
{
    // The far edge itself is allowed, as in PointInside: with low 10 and extent 5, 20 becomes 15,
    // 3 becomes 10 and 15 stays.
    const std::int64_t high = std::int64_t(low) + extent;
    if (value > high)
        return std::int32_t(std::clamp<std::int64_t>(high, INT32_MIN, INT32_MAX));
    if (value < low)
        return low;
    return value;
}

// The nearest whole number to numerator * value / denominator, worked out in double precision.
std::int32_t Scaled(std::int32_t value, int numerator, int denominator)
{
    const double scaled = std::round(double(numerator) * value / denominator);
    // Clamping comes before the cast, since converting a double outside the Int32 range is
    // undefined behaviour.
    return std::int32_t(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

void RoofCoordinatesClass::AdjustPolygonToSurroundingRectangle()
{
    for (int i = 0; i < UsedVertices(); ++i) {
        XVertex[std::size_t(i)] = ClampInto(XVertex[std::size_t(i)], Left, Width);
        YVertex[std::size_t(i)] = ClampInto(YVertex[std::size_t(i)], Top, Height);
    }
    if (VisibleWidth > Width)
        VisibleWidth = Width;
}

void RoofCoordinatesClass::CompensateGroofError()
{
    for (int i = 0; i < UsedVertices(); ++i) {
        const std::int32_t x = XVertex[std::size_t(i)];
        // INT32_MIN is left as it is because subtracting 1 would overflow. With Left 10 and Width
        // 5, a vertex at 16 moves to 15 and stays there, while one at 10 moves to 9 and is clamped
        // back to 10.
        XVertex[std::size_t(i)] = ClampInto(x == INT32_MIN ? x : x - 1, Left, Width);
        YVertex[std::size_t(i)] = ClampInto(YVertex[std::size_t(i)], Top, Height);
    }
    if (VisibleWidth > Width)
        VisibleWidth = Width;
}

RoofCoordinatesClass RoofCoordinatesClass::Duplicate() const
{
    RoofCoordinatesClass copy = *this;
    // Pictures of its own: drawing into the copy's leaves this roof's as they are.
    copy.ExteriorPic = ExteriorPic.copy();
    copy.InteriorPic = InteriorPic.copy();
    return copy;
}

void RoofCoordinatesClass::ExchangeExtIntPict()
{
    if (ExteriorPic.isNull() || InteriorPic.isNull() || ImageCount < 2)
        return;
    std::swap(ExteriorPic, InteriorPic);
}

RoofCoordinatesClass* RoofCoordinatesClass::GetRoofSuccessor(int steps)
{
    RoofCoordinatesClass* roof = this;
    for (int i = 0; i < steps && roof; ++i)
        roof = roof->Successor;
    return roof;
}

bool RoofCoordinatesClass::CheckForVerticesOutsideRect() const
{
    // Unlike the vertex operations, the test runs over every slot the count names, up to all 13: a count
    // above 12 has slot 12 tested too.
    const int tested = std::clamp<std::int32_t>(VertexCount, 0, kVertexSlots);
    for (int i = 0; i < tested; ++i)
        if (!PointInside(XVertex[std::size_t(i)], YVertex[std::size_t(i)]))
            return true;
    return false;
}

void RoofCoordinatesClass::MoveAllVertices(int dx, int dy)
{
    // Wraps at the ends of the Int32 range as the game's own arithmetic would, without undefined behaviour.
    for (int i = 0; i < UsedVertices(); ++i) {
        // Unsigned addition is modular, so a dx of -1, converted to 0xFFFFFFFF, still subtracts
        // one.
        XVertex[std::size_t(i)] = std::int32_t(std::uint32_t(XVertex[std::size_t(i)]) + std::uint32_t(dx));
        YVertex[std::size_t(i)] = std::int32_t(std::uint32_t(YVertex[std::size_t(i)]) + std::uint32_t(dy));
    }
}

void RoofCoordinatesClass::ScaleAllCoordinates(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    // The old sizes are the divisors in Scaled, so a background without area leaves the roof
    // unchanged.
    if (oldWidth <= 0 || oldHeight <= 0)
        return;
    auto sx = [&](std::int32_t v) { return Scaled(v, newWidth, oldWidth); };
    auto sy = [&](std::int32_t v) { return Scaled(v, newHeight, oldHeight); };
    // Only positive values are scaled: 0 would stay 0 anyway, and the -1 of an undefined position
    // must survive as it is.
    if (Left > 0)
        Left = sx(Left);
    if (Top > 0)
        Top = sy(Top);
    if (Height > 0)
        Height = sy(Height);
    if (VisibleWidth > 0)
        VisibleWidth = sx(VisibleWidth);
    for (int i = 0; i < UsedVertices(); ++i) {
        std::int32_t& x = XVertex[std::size_t(i)];
        std::int32_t& y = YVertex[std::size_t(i)];
        if (x > 0) {
            x = sx(x);
            if (x < Left)
                Left = x;
            // Rounding can push a vertex past the scaled rectangle. At half size, Left 3 and
            // VisibleWidth 4 become 2 and 2, so the last column is 3; a vertex at 7 becomes 4 and
            // VisibleWidth grows to 3.
            if (std::int64_t(x) > std::int64_t(Left) + VisibleWidth - 1)
                VisibleWidth = std::int32_t(std::int64_t(x) - Left + 1);
        }
        if (y > 0) {
            y = sy(y);
            if (y < Top)
                Top = y;
            if (std::int64_t(y) > std::int64_t(Top) + Height - 1)
                Height = std::int32_t(std::int64_t(y) - Top + 1);
        }
    }
    // Set after the loop, because a vertex may still have widened VisibleWidth.
    Width = VisibleWidth;
}

RoofCoordinatesClass* RoofListClass::At(int index) const
{
    if (roofs_.empty())
        return nullptr;
    if (index < 0)
        index = 0;
    return index < Size() ? roofs_[static_cast<std::size_t>(index)].get() : nullptr;
}

int RoofListClass::IndexOf(const RoofCoordinatesClass* roof) const
{
    if (!roof)
        return -1;
    for (std::size_t i = 0; i < roofs_.size(); ++i)
        if (roofs_[i].get() == roof)
            return static_cast<int>(i);
    return -1;
}

RoofCoordinatesClass* RoofListClass::Append(RoofCoordinatesClass roof)
{
    // The roof passed in may still carry a link from another list, as a Duplicate does.
    roof.Successor = nullptr;
    roofs_.push_back(std::make_unique<RoofCoordinatesClass>(std::move(roof)));
    // Only the former last roof needs a new link, which spares a pass over the whole list. Growth
    // of the vector moves the owning pointers, not the roofs.
    if (roofs_.size() > 1)
        roofs_[roofs_.size() - 2]->Successor = roofs_.back().get();
    Touch();
    return roofs_.back().get();
}

std::unique_ptr<RoofCoordinatesClass> RoofListClass::TakeAt(int index)
{
    if (index < 0 || index >= Size())
        return nullptr;
    // Ownership is moved out first, as erase would otherwise free the roof.
    std::unique_ptr<RoofCoordinatesClass> taken = std::move(roofs_[static_cast<std::size_t>(index)]);
    roofs_.erase(roofs_.begin() + index);
    taken->Successor = nullptr;
    Relink();
    return taken;
}

void RoofListClass::AppendAll(RoofListClass&& other)
{
    for (auto& roof : other.roofs_)
        roofs_.push_back(std::move(roof));
    // The moved-from slots hold null pointers, which First and At would hand out as roofs if they
    // stayed.
    other.roofs_.clear();
    Relink();
}

void RoofListClass::CopyFrom(const RoofListClass& other)
{
    roofs_.clear();
    roofs_.reserve(other.roofs_.size());
    // The copied roofs still point to successors in `other` until Relink joins them among
    // themselves. Clearing first means that `other` must not be this list, which the copy
    // assignment checks.
    for (const auto& roof : other.roofs_)
        roofs_.push_back(std::make_unique<RoofCoordinatesClass>(*roof));
    Relink();
}

std::uint64_t RoofListClass::NextRevision()
{
    // Shared by every list, so that a list that takes the place of another never shows its revision.
    static std::atomic<std::uint64_t> counter { 0 };
    // The atomic increment gives lists on different threads different values, starting at 1.
    return ++counter;
}

void RoofListClass::Relink()
{
    // Touching here covers the callers that change the vector and then relink, so they need no
    // Touch of their own.
    Touch();
    for (std::size_t i = 0; i < roofs_.size(); ++i)
        roofs_[i]->Successor = i + 1 < roofs_.size() ? roofs_[i + 1].get() : nullptr;
}
