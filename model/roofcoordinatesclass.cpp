#include "model/roofcoordinatesclass.h"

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
    roof.Successor = nullptr;
    roofs_.push_back(std::make_unique<RoofCoordinatesClass>(std::move(roof)));
    if (roofs_.size() > 1)
        roofs_[roofs_.size() - 2]->Successor = roofs_.back().get();
    return roofs_.back().get();
}

std::unique_ptr<RoofCoordinatesClass> RoofListClass::TakeAt(int index)
{
    if (index < 0 || index >= Size())
        return nullptr;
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
    other.roofs_.clear();
    Relink();
}

void RoofListClass::CopyFrom(const RoofListClass& other)
{
    roofs_.clear();
    roofs_.reserve(other.roofs_.size());
    for (const auto& roof : other.roofs_)
        roofs_.push_back(std::make_unique<RoofCoordinatesClass>(*roof));
    Relink();
}

void RoofListClass::Relink()
{
    for (std::size_t i = 0; i < roofs_.size(); ++i)
        roofs_[i]->Successor = i + 1 < roofs_.size() ? roofs_[i + 1].get() : nullptr;
}
