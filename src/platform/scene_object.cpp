#include "platform/scene_object.h"

#include "platform/world.h"

#include <algorithm>

namespace dt {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag)
{
    if (tag == tag_)
        return;
    world_.retag(*this, std::move(tag));
}

void SceneObject::setLayer(int layer)
{
    if (layer >= 0 && layer < 32)
        layer_ = layer;
}

void SceneObject::setActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_.onActivityChanged(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this)))
        return;
    Pose world = transform_.pose();
    glm::vec3 worldScale = transform_.lossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    transform_.markStale();
    if (keepWorldPose) {
        transform_.setPose(world);
        glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        transform_.setLocalScale(worldScale / parentScale);
    }
    world_.onActivityChanged(*this);
}

SceneObject& SceneObject::root()
{
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const
{
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

SceneObject* SceneObject::find(std::string_view path) const
{
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->destroyed_ || child->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A miss goes on to the next child of the same name: with two children A, "A/B" finds B
        // under the second if the first has none.
        if (SceneObject* found = child->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// The mark sits on the root, so it covers the whole tree; an object moved under an unmarked root
// is no longer kept.
void SceneObject::keepAcrossScenes() { root().keepAcrossScenes_ = true; }

bool SceneObject::keptAcrossScenes() const
{
    const SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->keepAcrossScenes_;
}

void SceneObject::attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    components_.push_back(std::move(component));
    world_.onComponentAdded(added);
}

} // namespace dt
