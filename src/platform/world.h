#pragma once

#include "platform/layers.h"
#include "platform/operations.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

class Clock;
class Engine;
class Log;

// What a call through an unknown operation name does.
enum class UnknownOperation { Throw, Log };

// Every live scene object and component, their lifecycle, delayed calls, timed
// routines and end-of-frame destruction.
class World {
public:
    World(Engine& engine, Log& log, const Clock& clock, UnknownOperation unknownOperation);
    ~World();
    World(const World&) = delete;

    // The engine that runs this world: its objects reach their subsystems here.
    Engine& engine() const { return engine_; }
    // Named by content as it builds; a new world knows only "Default".
    LayerNames& layerNames() { return layerNames_; }
    const LayerNames& layerNames() const { return layerNames_; }

    // A new root object. Inside build() its components are created only when
    // the whole build is done.
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Runs `builder`, then creates every object it made: fields set by the
    // builder are in place before any creation step runs.
    void build(const std::function<void()>& builder);
    bool building() const { return buildDepth_ > 0; }

    // Destroys the object and its children at the end of the frame, or after
    // `delaySeconds` of scaled game time (deactivation does not cancel it).
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // Everything not kept across scenes, at once (used between scenes).
    void destroyScene();
    void destroyAll();

    // Active objects only, in creation order.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Live objects with that name or path "Parent/Child", active or not.
    SceneObject* findAny(std::string_view nameOrPath) const;
    std::vector<SceneObject*> findAllNamed(std::string_view name) const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    Component* findComponentByClass(std::string_view className) const;

    // Bound operations by name.
    bool call(Component& target, std::string_view operation, const Argument& argument = {});
    bool call(const Binding& binding);
    // Calls the operation on every component of the object that has it.
    bool callOnObject(SceneObject& object, std::string_view operation, const Argument& argument = {});

    // Frame phases, run by the engine in this order.
    void physicsStep();
    void startNewComponents();
    void frameStep();
    void runDueCalls();
    void lateFrameStep();
    void endOfFrame();

    // Goes up whenever components join or leave objects, so what caches a
    // look at an object's components knows when to look again.
    std::uint64_t componentChanges() const { return componentChanges_; }

    // Dispatch to every active and enabled component of an object.
    template <class Fn>
    void forEachLiveComponent(SceneObject& object, Fn&& fn);

    // Used by SceneObject and Component.
    void onComponentAdded(Component& component);
    void onActivityChanged(SceneObject& object);
    void onEnabledChanged(Component& component);
    void schedule(Component& owner, std::string_view operation, float seconds);
    void cancelScheduled(const Component& owner, std::string_view operation);
    bool isScheduled(const Component& owner, std::string_view operation) const;
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void setApplicationPaused(bool paused);

private:
    friend class SceneObject;
    // Keeps the tag index in step when an object's tag changes.
    void retag(SceneObject& object, std::string tag);
    struct DelayedCall {
        Component* owner;
        std::string operation;
        double due;
        std::uint64_t order;
    };
    struct RunningRoutine {
        Component* owner;
        Routine::Handle handle;
        double wakeTime;
        std::uint64_t wakeFrame;
        bool ended = false;
    };
    struct DelayedDestruction {
        Ref<SceneObject> object;
        double due;
    };

    void createAndEnable(SceneObject& object);
    void updateActivity(SceneObject& object, bool parentActive);
    void markActivity(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed);
    void deliverEnable(Component& component);
    void deliverDisable(Component& component);
    void park(RunningRoutine& routine);
    void sweepRoutines();
    void stopRoutinesOf(SceneObject& object);
    void markDestroyed(SceneObject& object);
    void runDestructions();
    void reportUnknown(const std::string& what);
    void untag(SceneObject& object);

    Engine& engine_;
    LayerNames layerNames_;
    Log& log_;
    UnknownOperation unknownOperation_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // The objects carrying each tag, in creation order: a search by tag looks
    // at those alone.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Component*> components_;
    // The components whose class handles each step, in creation order: an
    // idle frame walks only what has something to do.
    std::vector<Component*> physicsSteppers_;
    std::vector<Component*> frameSteppers_;
    std::vector<Component*> lateSteppers_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> builtObjects_;
    int buildDepth_ = 0;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<RunningRoutine> routines_;
    std::vector<DelayedDestruction> delayedDestructions_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    // Something was marked destroyed and still sits in the lists.
    bool sweepDue_ = false;
    std::uint64_t componentChanges_ = 0;
    std::uint64_t callOrder_ = 0;
    const Clock& clock_;
    int resuming_ = 0;
};

template <class T>
T* World::findComponent(bool includeInactive) const
{
    for (Component* c : components_)
        if (auto* found = dynamic_cast<T*>(c);
            found && !c->destroyed() && (includeInactive || c->object().activeInHierarchy()))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const
{
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* found = dynamic_cast<T*>(c);
            found && !c->destroyed() && (includeInactive || c->object().activeInHierarchy()))
            out.push_back(found);
    return out;
}

template <class Fn>
void World::forEachLiveComponent(SceneObject& object, Fn&& fn)
{
    // A step may destroy the object (a scene change); stop as soon as it is gone.
    Ref<SceneObject> alive(object);
    for (std::size_t i = 0; alive && object.activeInHierarchy() && i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->enabled() && !c->destroyed())
            fn(*c);
    }
}

} // namespace dt
