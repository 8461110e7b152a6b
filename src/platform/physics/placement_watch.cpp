#include "platform/physics/internal/placement_watch.h"

#include "platform/scene_object.h"

namespace dt {

void PlacementWatch::capture(const SceneObject& object, const SceneObject* stopAt)
{
    stamp_ = object.transform().worldStamp();
    links_.clear();
    for (const SceneObject* o = &object; o && o != stopAt; o = o->parent()) {
        const Transform& t = o->transform();
        links_.push_back({o, t.localPosition(), t.localRotation(), t.localScale()});
    }
}

PlacementWatch::Change PlacementWatch::check(const SceneObject& object, const SceneObject* stopAt)
{
    const std::uint32_t stamp = object.transform().worldStamp();
    if (stamp == stamp_)
        return Change::None;
    const Change change = compare(object, stopAt);
    if (change == Change::None)
        stamp_ = stamp;
    return change;
}

PlacementWatch::Change PlacementWatch::compare(const SceneObject& object, const SceneObject* stopAt) const
{
    bool moved = false;
    std::size_t i = 0;
    const SceneObject* o = &object;
    for (; o && o != stopAt; o = o->parent(), ++i) {
        if (i == links_.size() || links_[i].object != o)
            return Change::Reparented;
        const Transform& t = o->transform();
        const Link& seen = links_[i];
        if (seen.position != t.localPosition() || seen.rotation != t.localRotation() || seen.scale != t.localScale())
            moved = true;
    }
    // The chain got shorter, or no longer passes through the stop.
    if (i != links_.size() || (stopAt && !o))
        return Change::Reparented;
    return moved ? Change::Moved : Change::None;
}

} // namespace dt
