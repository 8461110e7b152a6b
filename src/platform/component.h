#pragma once

#include "platform/operations.h"
#include "platform/routine.h"
#include "platform/tracked.h"

#include <string>
#include <string_view>

namespace dt {

class Application;
class Clock;
class Collider;
class Engine;
class Input;
class Log;
class PhysicsWorld;
class PointerRouter;
class PreferenceStore;
class Random;
class SceneObject;
class SceneTable;
class Screen;
class Transform;
class World;
struct Collision;
struct PointerEvent;

// The base of every behaviour. The runtime calls the steps below; a component
// that is disabled, or whose object is inactive, gets no frame, physics or
// trigger steps.
class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& className() const { return operations_->className(); }
    const OperationTable& operations() const { return *operations_; }

    // What the component stands on: the world of its object and the
    // subsystems of the engine that runs that world.
    World& world() const;
    Engine& engine() const;
    Clock& gameClock() const;
    SceneTable& scenes() const;
    Log& debugLog() const;
    Random& rng() const;
    Application& app() const;
    PreferenceStore& prefs() const;
    PhysicsWorld& physics() const;
    Input& input() const;
    Screen& screen() const;
    PointerRouter& pointers() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool activeAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Runs the bound operation `operation` after `seconds` of scaled game time.
    // It fires even if the object was deactivated meanwhile.
    void invoke(std::string_view operation, float seconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvokes();
    bool isInvoking(std::string_view operation) const;

    // Starts a routine now; it runs to its first wait at once.
    void startRoutine(Routine routine);
    void stopRoutines();

    template <class T>
    T* get() const;
    template <class T>
    T* getInParent(bool includeInactive = false) const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onInverseKinematics(int /*layer*/) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class SceneObject;
    friend class Dispatch;

    void bindTo(SceneObject& object, const OperationTable& operations)
    {
        object_ = &object;
        operations_ = &operations;
    }

    SceneObject* object_ = nullptr;
    const OperationTable* operations_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableDelivered_ = false;
    bool destroyed_ = false;
};

} // namespace dt

#include "platform/scene_object.h"

namespace dt {

template <class T>
T* Component::get() const
{
    return object_->get<T>();
}

template <class T>
T* Component::getInParent(bool includeInactive) const
{
    return object_->getInParent<T>(includeInactive);
}

template <class T>
T* Component::getInChildren(bool includeInactive) const
{
    return object_->getInChildren<T>(includeInactive);
}

} // namespace dt
