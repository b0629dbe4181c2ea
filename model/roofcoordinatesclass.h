#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One roof of a map: its surrounding rectangle and polygon in map pixels and the two pictures cut
// for it, the roof seen from outside (drawn into the rectangle) and what lies below it.
class RoofCoordinatesClass {
public:
    static constexpr int kVertexSlots = 13;
    static constexpr int kMaxVertices = 12;

    std::int32_t Top = -1;
    std::int32_t Left = -1;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::array<std::int32_t, kVertexSlots> XVertex = FilledVertices();
    std::array<std::int32_t, kVertexSlots> YVertex = FilledVertices();
    std::int32_t VertexCount = 0; // 0 to kMaxVertices
    std::int32_t ImageCount = 0; // 1: the exterior picture only, 2: exterior and interior
    QImage ExteriorPic;
    QImage InteriorPic;
    // Where the pictures' pixels lie in the roof file, as it was last read or written.
    std::int32_t ExteriorOffset = 0;
    std::int32_t InteriorOffset = 0;
    std::int32_t VisibleWidth = 0;
    // The next roof of the map's list; the list owns its roofs, so this never owns.
    RoofCoordinatesClass* Successor = nullptr;

    // Empties the roof: no position, no size, no vertices, no pictures. The list link stays, so a roof
    // of a list can be emptied without cutting the list behind it.
    void Init()
    {
        RoofCoordinatesClass* successor = Successor;
        *this = RoofCoordinatesClass {};
        Successor = successor;
    }
    bool IsDefined() const { return Top >= 0 && Left >= 0; }
    // Both edges count as inside; computed in 64 bits so a roof at the far edge of a large map cannot wrap.
    bool PointInside(std::int64_t x, std::int64_t y) const
    {
        return Left <= x && x <= std::int64_t(Left) + Width && Top <= y && y <= std::int64_t(Top) + Height;
    }
    // The used vertex slots: VertexCount kept within 0 to kMaxVertices, whatever it holds.
    int UsedVertices() const { return VertexCount < 0 ? 0 : (VertexCount > kMaxVertices ? kMaxVertices : VertexCount); }

    // ---- pictures (roofpictures.cpp) ----
    // Every picture these make is white where nothing is drawn, at `colorDepth` bits (16, 24 or 32), and
    // drawn with white left out. A picture that cannot be had (no memory, a size of 0 or less) stays null.
    //
    // Makes the picture exactly Width x Height, the former one scaled into it; one of that size stays.
    void AdjustExteriorPicToRect(int colorDepth = 32);
    void AdjustInteriorPicToRect(int colorDepth = 32);
    // Turns every pixel of the top-left Width x Height of the picture that lies outside the polygon white.
    void AdjustExteriorPicToVertices(int colorDepth = 32);
    void AdjustInteriorPicToVertices(int colorDepth = 32);
    // When VisibleWidth is not a multiple of 4, widens both pictures to the next multiple of 4 with black
    // or white filling columns on the right, the former pictures scaled into the visible columns, and
    // sets Width to it.
    void AdjustExAndInPicTo8ByteRect(bool blackFilling, int colorDepth = 32);
    // Makes both pictures VisibleWidth x Height (the former ones scaled into them) and Width VisibleWidth.
    void AdjustExAndInPicToVisibleWidth(int colorDepth = 32);
    // With two pictures, replaces the interior by a copy of the exterior picture, or the reverse.
    void CopyExt2IntPict();
    void CopyInt2ExtPict();
    // Replaces the picture of `destination` (0 exterior, 1 interior) by a Width x Height picture with
    // `image` scaled into it. Returns the message for a wrong destination, else an empty text.
    QString SetPicToThisImage(const QImage& image, int destination, int colorDepth = 32);

    // ---- polygon and rectangle (roofcoordinatesclass.cpp) ----
    // Clamps every vertex into the rectangle (far edges included) and VisibleWidth to Width.
    void AdjustPolygonToSurroundingRectangle();
    // Moves every vertex one pixel left, then clamps as AdjustPolygonToSurroundingRectangle does.
    void CompensateGroofError();
    // A copy with pictures of its own and the same Successor.
    RoofCoordinatesClass Duplicate() const;
    // Swaps the two pictures when the roof has both and an ImageCount of 2 or more.
    void ExchangeExtIntPict();
    // The roof `steps` links further along the list (this roof for 0 or less), null past its end.
    RoofCoordinatesClass* GetRoofSuccessor(int steps);
    // The Vozar2-error: the pictures' rows are narrower than the part of the roof that shows.
    bool CheckForVozar2Error() const { return Width < VisibleWidth; }
    // Whether a vertex lies outside the rectangle, testing slots 0 to VertexCount - 1, at most all 13.
    bool CheckForVerticesOutsideRect() const;
    void MoveAllVerticesOnePixelToTheLeft() { MoveAllVertices(-1, 0); }
    void MoveAllVerticesOnePixelToTheRight() { MoveAllVertices(1, 0); }
    void MoveAllVerticesOnePixelToTheTop() { MoveAllVertices(0, -1); }
    void MoveAllVerticesOnePixelToTheBottom() { MoveAllVertices(0, 1); }
    // Carries the rectangle and polygon from a background of oldWidth x oldHeight pixels to one of
    // newWidth x newHeight; the rectangle grows to take in every scaled vertex, and Width becomes
    // VisibleWidth. The pictures are left for the caller to cut anew.
    void ScaleAllCoordinates(int oldWidth, int oldHeight, int newWidth, int newHeight);

private:
    void MoveAllVertices(int dx, int dy);
    static constexpr std::array<std::int32_t, kVertexSlots> FilledVertices()
    {
        std::array<std::int32_t, kVertexSlots> vertices {};
        vertices.fill(-1);
        return vertices;
    }
};

// The roof list of a map, in list order. It owns its roofs (their addresses stay put while they are in
// the list, so the editor may keep a pointer to the selected one) and keeps every roof's Successor
// pointing at the next. A copy holds copies of the roofs, linked among themselves. Dropping a list frees
// its roofs one after the other, however long it is.
//
// The list counts its changes: Revision() takes a new value, never used by any list before, whenever
// roofs are added, taken out or replaced, and whenever Touch() says that a roof's fields were changed
// through a pointer. A reader that keeps something worked out from the roofs (the map view's index of
// roof rectangles) works it out again only when the revision it kept is no longer the list's.
class RoofListClass {
public:
    RoofListClass() = default;
    RoofListClass(const RoofListClass& other) { CopyFrom(other); }
    RoofListClass& operator=(const RoofListClass& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    RoofListClass(RoofListClass&& other) noexcept
        : roofs_(std::move(other.roofs_))
    {
        other.roofs_.clear();
        other.Touch();
    }
    RoofListClass& operator=(RoofListClass&& other) noexcept
    {
        if (this != &other) {
            roofs_ = std::move(other.roofs_);
            other.roofs_.clear();
            other.Touch();
            Touch();
        }
        return *this;
    }

    // The first roof, or null for an empty list.
    RoofCoordinatesClass* First() const { return roofs_.empty() ? nullptr : roofs_.front().get(); }
    int Size() const { return static_cast<int>(roofs_.size()); }
    // The roof at `index` (a negative index gives the first), null when the list is shorter.
    RoofCoordinatesClass* At(int index) const;
    // The place of `roof` in the list, -1 when it is not in it (or null).
    int IndexOf(const RoofCoordinatesClass* roof) const;

    // Appends a roof and returns it.
    RoofCoordinatesClass* Append(RoofCoordinatesClass roof);
    // Takes the roof at `index` out of the list and hands it over, unlinked; null for a bad index.
    std::unique_ptr<RoofCoordinatesClass> TakeAt(int index);
    void Clear()
    {
        roofs_.clear();
        Touch();
    }
    // Appends the roofs of `other`, in their order, leaving it empty; the roofs keep their addresses.
    void AppendAll(RoofListClass&& other);
    // Takes out every roof for which `drop(roof)` is true, keeping the others in their order, in one pass.
    // Returns how many were taken out.
    template <typename Drop> int RemoveIf(Drop&& drop)
    {
        const std::size_t before = roofs_.size();
        std::erase_if(roofs_, [&](const std::unique_ptr<RoofCoordinatesClass>& roof) { return drop(*roof); });
        Relink();
        return static_cast<int>(before - roofs_.size());
    }

    // The list's change count (see above).
    std::uint64_t Revision() const { return revision_; }
    // Says that a roof's fields were changed through a pointer.
    void Touch() { revision_ = NextRevision(); }

private:
    void CopyFrom(const RoofListClass& other);
    void Relink();
    static std::uint64_t NextRevision();

    std::vector<std::unique_ptr<RoofCoordinatesClass>> roofs_;
    std::uint64_t revision_ = NextRevision();
};
