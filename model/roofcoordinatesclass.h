#pragma once

#include <QImage>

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

private:
    static constexpr std::array<std::int32_t, kVertexSlots> FilledVertices()
    {
        std::array<std::int32_t, kVertexSlots> vertices {};
        vertices.fill(-1);
        return vertices;
    }
};

// The roof list of a map, in list order. It owns its roofs (their addresses stay put while they are in
// the list, so the editor may keep a pointer to the selected one) and keeps every roof's Successor
// pointing at the next. A copy holds copies of the roofs, linked among themselves.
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
    RoofListClass(RoofListClass&&) noexcept = default;
    RoofListClass& operator=(RoofListClass&&) noexcept = default;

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
    void Clear() { roofs_.clear(); }
    // Appends the roofs of `other`, in their order, leaving it empty; the roofs keep their addresses.
    void AppendAll(RoofListClass&& other);

private:
    void CopyFrom(const RoofListClass& other);
    void Relink();

    std::vector<std::unique_ptr<RoofCoordinatesClass>> roofs_;
};
