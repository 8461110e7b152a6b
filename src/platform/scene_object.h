/*
 * Holds one node of the scene tree with its components, and finds components by type on it, its
 * ancestors or its descendants. add() builds a component, binds it to the object and hands it to
 * attach(), which stores it and tells the world. The get family searches components_ with
 * dynamic_cast and passes over destroyed components; the InParent and InChildren variants also
 * walk the links set by setParent(). Unless includeInactive is true, those variants skip objects
 * inactive in the hierarchy.
 */
#pragma once

#include "platform/ref.h"
#include "platform/tracked.h"
#include "platform/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

// Only declared, because component.h is included after the class, ahead of the templates that need
// the full type.
class Component;
class World;

// An object of the running scene: a name, one tag, a layer, an active flag, a
// place in the hierarchy, a transform and the components that give it behaviour.
class SceneObject : public Tracked {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // No method here sets this flag; World, as a friend, can. setActive() changes only activeSelf_
    // and notifies the world.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Re-parenting keeps the world pose unless told otherwise.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    SceneObject& root();
    bool isDescendantOf(const SceneObject& ancestor) const;
    // A direct child by name, or a path "Child/Grandchild"; active or not.
    SceneObject* find(std::string_view path) const;

    // Objects marked so (with their children) outlive scene loads.
    void keepAcrossScenes();
    bool keptAcrossScenes() const;

    World& world() const { return world_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& add(Args&&... args);

    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // Self first, then each ancestor.
    template <class T>
    T* getInParent(bool includeInactive = false) const;
    // Self first, then descendants depth first.
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;

    void attach(std::unique_ptr<Component> component);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World& world_;
    std::uint64_t serial_ = 0; // creation order, for the world's tag index
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossScenes_ = false;
    // find() passes over children with this set, even while they are still listed.
    bool destroyed_ = false;
    // parent_ and the members after it are not yet initialised when this is built, so Transform's
    // constructor must not read them.
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    // Not owned, in the order of attachment; setParent() keeps this list and the child's parent_
    // in step.
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace dt

#include "platform/component.h"

namespace dt {

template <class T, class... Args>
T& SceneObject::add(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move; the component keeps its address when components_ grows, because the
    // vector holds pointers.
    T& added = *component;
    // Must come before attach(), which reports the component to the world.
    component->bindTo(*this, operationTableOf<T>());
    attach(std::move(component));
    return added;
}

template <class T>
T* SceneObject::get() const
{
    // The cast also matches classes derived from T; of several matches the one added first wins.
    for (auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyed())
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const
{
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyed())
            out.push_back(found);
    return out;
}

template <class T>
T* SceneObject::getInParent(bool includeInactive) const
{
    // An inactive object is passed over but the climb goes on, so an inactive child can still find
    // a component on an active parent.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (includeInactive || o->activeInHierarchy_)
            if (T* found = o->get<T>())
                return found;
    return nullptr;
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const
{
    // Unlike in getInParent(), an inactive object ends the search of its whole subtree.
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* found = get<T>())
        return found;
    for (auto* child : children_)
        if (T* found = child->getInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_)
        return;
    // Own components come before those of the children, so the first entry is what getInChildren()
    // returns.
    for (T* found : getAll<T>())
        out.push_back(found);
    for (auto* child : children_)
        child->collectInChildren(out, includeInactive);
}

} // namespace dt
