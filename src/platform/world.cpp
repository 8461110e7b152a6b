#include "platform/world.h"

#include "platform/clock.h"
#include "platform/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace dt {

namespace {
// Delays are sums of float frame times; a hair of slack keeps "after 0.05 s"
// from slipping a frame through rounding.
constexpr double dueSlack = 1e-6;

// Lowers the count on every way out of the scope, so a builder or routine that throws cannot leave
// the depth raised.
struct DepthGuard {
    int& value;
    explicit DepthGuard(int& v) : value(v) { ++value; }
    ~DepthGuard() { --value; }
};
} // namespace

World::World(Engine& engine, Log& log, const Clock& clock, UnknownOperation unknownOperation)
    : engine_(engine), log_(log), unknownOperation_(unknownOperation), clock_(clock)
{
}

World::~World() { destroyAll(); }

SceneObject& World::create(std::string name, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    // Serials only grow, so adding at the back keeps each tag list sorted by serial, which retag's
    // binary search needs.
    created.serial_ = nextSerial_++;
    tagged_[created.tag_].push_back(&created);
    objects_.push_back(std::move(object));
    if (parent)
        created.setParent(parent, false);
    if (building())
        builtObjects_.push_back(&created);
    return created;
}

// Nested builds only deepen the count; the outermost one delivers the steps, in order of creation.
// A component's onCreate can therefore already find everything else the builder made.
void World::build(const std::function<void()>& builder)
{
    {
        DepthGuard depth(buildDepth_);
        builder();
    }
    if (building())
        return;
    std::vector<SceneObject*> built;
    // Swapped out first, so a build made from one of the steps below collects into a fresh list.
    built.swap(builtObjects_);
    std::vector<Ref<SceneObject>> refs(built.begin(), built.end());
    for (auto& ref : refs)
        if (SceneObject* object = ref.get(); object && object->activeInHierarchy())
            createAndEnable(*object);
}

// Gives each component of an active object its onCreate once, and its onEnable if it is enabled
// and has not had it; a disabled component is still created. Calling it again is harmless because
// the flags skip what was delivered. The conditions are tested again after each step, since
// onCreate may deactivate the object or add components to the list being walked.
void World::createAndEnable(SceneObject& object)
{
    Ref<SceneObject> alive(object);
    auto& list = object.components_;
    for (std::size_t i = 0; i < list.size() && alive && object.activeInHierarchy(); ++i) {
        Component& c = *list[i];
        if (c.destroyed_)
            continue;
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
        }
        if (alive && object.activeInHierarchy() && c.enabled_ && !c.enableDelivered_ && !c.destroyed_)
            deliverEnable(c);
    }
}

// A component joins only the step lists its operations say it handles, so the per-frame loops pass
// over no idle ones. During a build its creation is left to the end of the outermost build.
void World::onComponentAdded(Component& component)
{
    components_.push_back(&component);
    const HandledSteps& steps = component.operations().handledSteps();
    if (steps.physicsStep)
        physicsSteppers_.push_back(&component);
    if (steps.frame)
        frameSteppers_.push_back(&component);
    if (steps.lateFrame)
        lateSteppers_.push_back(&component);
    ++componentChanges_;
    if (!building() && component.object().activeInHierarchy())
        createAndEnable(component.object());
}

void World::deliverEnable(Component& c)
{
    // Set before onEnable so that a change of state made inside that step sees the enable as
    // delivered and is not answered with a second one.
    c.enableDelivered_ = true;
    c.onEnable();
    // onStart comes once in a lifetime; startQueued_ keeps a component switched off and on before
    // its start from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void World::deliverDisable(Component& c)
{
    c.enableDelivered_ = false;
    c.onDisable();
}

void World::onActivityChanged(SceneObject& object)
{
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    updateActivity(object, parentActive);
}

// The whole subtree takes its new state before any step runs, so a component
// enabled with its parent already finds the children live.
void World::updateActivity(SceneObject& object, bool parentActive)
{
    std::vector<SceneObject*> changed;
    markActivity(object, parentActive, changed);
    if (building() || changed.empty())
        return;
    // Each object is handled by its state now, not the one it was marked with, because an earlier
    // step in this loop may have switched it again. enableDelivered_ then keeps enables and
    // disables paired.
    std::vector<Ref<SceneObject>> refs(changed.begin(), changed.end());
    for (auto& ref : refs) {
        SceneObject* o = ref.get();
        if (!o)
            continue;
        if (o->activeInHierarchy_) {
            createAndEnable(*o);
            continue;
        }
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (Component& c = *o->components_[i]; c.enableDelivered_)
                deliverDisable(c);
        // Deactivating ends routines, while turning off a single component does not. Delayed calls
        // stay scheduled in both cases.
        for (auto& c : o->components_)
            stopRoutines(*c);
    }
}

void World::markActivity(SceneObject& object, bool parentActive, std::vector<SceneObject*>& changed)
{
    bool active = parentActive && object.activeSelf_;
    // Children depend on this object only through its active state, so when that stays the same
    // the subtree cannot change and the walk stops. An inactive child under a newly active parent
    // is left alone this way.
    if (active == object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = active;
    changed.push_back(&object);
    for (SceneObject* child : object.children_)
        markActivity(*child, active, changed);
}

void World::onEnabledChanged(Component& c)
{
    // A component not yet created gets its enable from createAndEnable later, which reads enabled_
    // at that time.
    if (building() || !c.created_ || !c.object().activeInHierarchy())
        return;
    if (c.enabled_ && !c.enableDelivered_)
        deliverEnable(c);
    else if (!c.enabled_ && c.enableDelivered_)
        deliverDisable(c);
}

void World::destroy(SceneObject& object, float delaySeconds)
{
    // The delayed form holds a Ref because the object may go before its time. Zero or a negative
    // delay queues it for the next runDestructions.
    if (delaySeconds > 0.0f)
        delayedDestructions_.push_back({Ref<SceneObject>(object), clock_.time() + delaySeconds});
    else
        destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) { componentDestroyQueue_.push_back(&component); }

// Delivers the last steps to an object and then to its descendants, but frees nothing. Each
// component hears onDisable only if it had been enabled, and onDestroy only if it had been
// created. An object queued twice, or both by itself and through its parent, is handled once
// thanks to destroyed_.
void World::markDestroyed(SceneObject& object)
{
    if (object.destroyed_)
        return;
    object.destroyed_ = true;
    sweepDue_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_)
            continue;
        if (c.enableDelivered_)
            deliverDisable(c);
        stopRoutines(c);
        // Delayed calls hold a plain pointer to their owner, so they have to go before the
        // component is freed.
        std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return d.owner == &c; });
        if (c.created_)
            c.onDestroy();
        c.destroyed_ = true;
    }
    // Copied because an onDestroy below may change the parent's list of children.
    auto children = object.children_;
    for (SceneObject* child : children)
        markDestroyed(*child);
}

void World::runDestructions()
{
    // onDisable and onDestroy may queue further destructions, so both queues are drained until
    // nothing new appears.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<SceneObject>> objects(destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (SceneObject* object = ref.get())
                markDestroyed(*object);

        std::vector<Ref<Component>> components(componentDestroyQueue_.begin(), componentDestroyQueue_.end());
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c || c->destroyed_)
                continue;
            if (c->enableDelivered_)
                deliverDisable(*c);
            stopRoutines(*c);
            std::erase_if(delayedCalls_, [&](const DelayedCall& d) { return d.owner == c; });
            if (c->created_)
                c->onDestroy();
            c->destroyed_ = true;
            sweepDue_ = true;
        }
    }
    // Most frames destroy nothing; the lists are only walked after a frame that did.
    if (!sweepDue_)
        return;
    sweepDue_ = false;
    ++componentChanges_;
    // Routine frames go before their owners are freed, unless a routine is being resumed right
    // now; then the sweep is put off.
    sweepRoutines();

    // These lists hold plain pointers, so they are cleared before the objects that own the
    // components are erased at the end.
    for (auto* list : {&components_, &physicsSteppers_, &frameSteppers_, &lateSteppers_})
        std::erase_if(*list, [](Component* c) { return c->destroyed_; });
    std::erase_if(startQueue_, [](Component* c) { return c->destroyed_; });
    std::erase_if(builtObjects_, [](SceneObject* o) { return o->destroyed_; });
    for (auto& object : objects_) {
        if (object->destroyed_) {
            untag(*object);
            // Parents are still allocated here, destroyed or not, so the flag can be read. Only a
            // surviving parent needs its list mended.
            if (object->parent_ && !object->parent_->destroyed_)
                std::erase(object->parent_->children_, object.get());
        } else {
            std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

void World::destroyScene()
{
    // Only the flag on a root counts: it keeps or drops the whole tree below it.
    for (auto& object : objects_)
        if (!object->parent_ && !object->keepAcrossScenes_)
            destroyQueue_.push_back(object.get());
    runDestructions();
}

void World::destroyAll()
{
    for (auto& object : objects_)
        if (!object->parent_)
            destroyQueue_.push_back(object.get());
    runDestructions();
}

// Returns the earliest created active match; findAny and findAllNamed also see inactive objects.
SceneObject* World::find(std::string_view name) const
{
    for (auto& object : objects_)
        if (object->activeInHierarchy_ && !object->destroyed_ && object->name_ == name)
            return object.get();
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const
{
    auto found = tagged_.find(tag);
    if (found == tagged_.end())
        return nullptr;
    for (SceneObject* object : found->second)
        if (object->activeInHierarchy_ && !object->destroyed_)
            return object;
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const
{
    std::vector<SceneObject*> out;
    auto found = tagged_.find(tag);
    if (found == tagged_.end())
        return out;
    for (SceneObject* object : found->second)
        if (object->activeInHierarchy_ && !object->destroyed_)
            out.push_back(object);
    return out;
}

void World::untag(SceneObject& object)
{
    auto found = tagged_.find(object.tag_);
    if (found != tagged_.end())
        std::erase(found->second, &object);
}

void World::retag(SceneObject& object, std::string tag)
{
    untag(object);
    object.tag_ = std::move(tag);
    std::vector<SceneObject*>& list = tagged_[object.tag_];
    // Inserting by serial keeps tag searches in creation order however late a tag is given: an
    // object with serial 3 goes between 2 and 5.
    auto at = std::lower_bound(list.begin(), list.end(), object.serial_,
                               [](const SceneObject* o, std::uint64_t serial) { return o->serial_ < serial; });
    list.insert(at, &object);
}

// For "Menu/Play" it tries every object named "Menu", at any depth, and asks it for "Play", so a
// first "Menu" without that child does not end the search.
SceneObject* World::findAny(std::string_view nameOrPath) const
{
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& object : objects_) {
        if (object->destroyed_ || object->name_ != first)
            continue;
        if (slash == std::string_view::npos)
            return object.get();
        if (SceneObject* found = object->find(nameOrPath.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::vector<SceneObject*> World::findAllNamed(std::string_view name) const
{
    std::vector<SceneObject*> out;
    for (auto& object : objects_)
        if (!object->destroyed_ && object->name_ == name)
            out.push_back(object.get());
    return out;
}

Component* World::findComponentByClass(std::string_view className) const
{
    for (Component* c : components_)
        if (!c->destroyed_ && c->className() == className)
            return c;
    return nullptr;
}

void World::reportUnknown(const std::string& what)
{
    if (unknownOperation_ == UnknownOperation::Throw)
        throw std::invalid_argument(what);
    log_.write(what);
}

bool World::call(Component& target, std::string_view operation, const Argument& argument)
{
    const auto* op = target.operations().find(operation);
    if (!op) {
        reportUnknown(fmt::format("{} has no operation \"{}\"", target.className(), operation));
        return false;
    }
    ArgumentKind given = kindOf(argument);
    if (given == op->kind) {
        op->call(target, argument);
        return true;
    }
    if (op->kind == ArgumentKind::Float && given == ArgumentKind::Int) {
        op->call(target, Argument(static_cast<float>(std::get<int>(argument))));
        return true;
    }
    reportUnknown(
        fmt::format("{}.{} takes {}, was given {}", target.className(), operation, nameOf(op->kind), nameOf(given)));
    return false;
}

bool World::call(const Binding& binding)
{
    Component* target = binding.target.get();
    if (!target)
        return false;
    return call(*target, binding.operation, binding.argument);
}

bool World::callOnObject(SceneObject& object, std::string_view operation, const Argument& argument)
{
    // Receivers are collected before any call, since an operation may add or destroy components of
    // this very object.
    std::vector<Ref<Component>> receivers;
    for (auto& c : object.components_)
        if (!c->destroyed_ && c->operations().find(operation))
            receivers.emplace_back(c.get());
    if (receivers.empty()) {
        reportUnknown(fmt::format("no component of {} has the operation \"{}\"", object.name(), operation));
        return false;
    }
    for (auto& ref : receivers)
        if (Component* c = ref.get())
            call(*c, operation, argument);
    // True says that receivers were found, not that each one took the argument.
    return true;
}

// The per-frame steps walk by index: components added during a step are appended
// and, not having started, wait for their own start.
void World::physicsStep()
{
    for (std::size_t i = 0; i < physicsSteppers_.size(); ++i) {
        Component* c = physicsSteppers_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyed_)
            c->onPhysicsStep();
    }
}

void World::startNewComponents()
{
    // Repeats until the queue stays empty, so components enabled by an onStart get their own start
    // in this same pass.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        queue.swap(startQueue_);
        std::vector<Ref<Component>> refs(queue.begin(), queue.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            if (!c)
                continue;
            // Cleared even when the start is skipped, so a component that is inactive now is
            // queued again by its next enable.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->activeAndEnabled())
                continue;
            c->started_ = true;
            c->onStart();
        }
    }
}

void World::frameStep()
{
    for (std::size_t i = 0; i < frameSteppers_.size(); ++i) {
        Component* c = frameSteppers_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyed_)
            c->onFrame();
    }
}

void World::lateFrameStep()
{
    for (std::size_t i = 0; i < lateSteppers_.size(); ++i) {
        Component* c = lateSteppers_[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyed_)
            c->onLateFrame();
    }
}

void World::schedule(Component& owner, std::string_view operation, float seconds)
{
    if (!owner.operations().find(operation)) {
        reportUnknown(fmt::format("{} has no operation \"{}\" to invoke", owner.className(), operation));
        return;
    }
    // The order number settles ties between equal due times and lets runDueCalls tell calls made
    // during its pass from older ones.
    delayedCalls_.push_back({&owner, std::string(operation), clock_.time() + seconds, callOrder_++});
}

void World::cancelScheduled(const Component& owner, std::string_view operation)
{
    // An empty operation name matches all of the owner's calls.
    std::erase_if(delayedCalls_, [&](const DelayedCall& d) {
        return d.owner == &owner && (operation.empty() || d.operation == operation);
    });
}

bool World::isScheduled(const Component& owner, std::string_view operation) const
{
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return d.owner == &owner && (operation.empty() || d.operation == operation);
    });
}

void World::startRoutine(Component& owner, Routine routine)
{
    if (!owner.object().activeInHierarchy() || owner.destroyed_) {
        log_.write(
            fmt::format("{} cannot start a routine while {} is inactive", owner.className(), owner.object().name()));
        return;
    }
    RunningRoutine running{&owner, routine.release(), 0.0, 0};
    {
        DepthGuard resuming(resuming_);
        running.handle.resume();
    }
    if (running.handle.done()) {
        auto failure = running.handle.promise().failure;
        running.handle.destroy();
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    park(running);
    routines_.push_back(running);
}

void World::park(RunningRoutine& routine)
{
    const auto& promise = routine.handle.promise();
    // A nonzero wakeFrame means a wait for a frame, zero a wait for time. Parked at frame 10 it
    // wakes at frame 11; a wait of 0.5 s begun at 2.0 s gets wakeTime 2.5.
    routine.wakeFrame = promise.waitFrame ? clock_.frameCount() + 1 : 0;
    routine.wakeTime = promise.waitFrame ? 0.0 : clock_.time() + promise.waitSeconds;
}

// Only marks them, because the routine being stopped may be the one running; sweepRoutines
// destroys the frame later.
void World::stopRoutines(const Component& owner)
{
    for (auto& r : routines_)
        if (r.owner == &owner)
            r.ended = true;
}

void World::sweepRoutines()
{
    // Destroying a coroutine that is not suspended is undefined behaviour, so nothing is swept
    // while any resume is on the stack.
    if (resuming_ > 0)
        return;
    for (auto& r : routines_)
        if (r.ended && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.ended; });
}

void World::runDueCalls()
{
    const double now = clock_.time() + dueSlack;
    const std::uint64_t before = callOrder_;
    for (;;) {
        auto next = delayedCalls_.end();
        for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it)
            if (it->order < before && it->due <= now &&
                (next == delayedCalls_.end() || it->due < next->due ||
                 (it->due == next->due && it->order < next->order)))
                next = it;
        if (next == delayedCalls_.end())
            break;
        DelayedCall call = std::move(*next);
        delayedCalls_.erase(next);
        this->call(*call.owner, call.operation);
    }

    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].ended)
            continue;
        bool due =
            routines_[i].wakeFrame ? clock_.frameCount() >= routines_[i].wakeFrame : routines_[i].wakeTime <= now;
        if (!due)
            continue;
        Routine::Handle handle = routines_[i].handle;
        {
            DepthGuard resuming(resuming_);
            handle.resume();
        }
        RunningRoutine& r = routines_[i];
        if (handle.done()) {
            r.ended = true;
            if (auto failure = handle.promise().failure) {
                sweepRoutines();
                std::rethrow_exception(failure);
            }
        } else if (!r.ended) {
            park(r);
        }
    }
    sweepRoutines();
}

void World::endOfFrame()
{
    const double now = clock_.time() + dueSlack;
    for (auto& d : delayedDestructions_)
        if (d.due <= now)
            if (SceneObject* object = d.object.get())
                destroyQueue_.push_back(object);
    // Entries whose object has already gone are dropped as well, even before their time.
    std::erase_if(delayedDestructions_, [&](const DelayedDestruction& d) { return d.due <= now || !d.object; });
    runDestructions();
}

void World::setApplicationPaused(bool paused)
{
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // Asks for created_ rather than started_, so a component still waiting for its onStart
        // hears about the pause too.
        if (c->created_ && c->enabled_ && c->object_->activeInHierarchy_ && !c->destroyed_)
            c->onApplicationPause(paused);
    }
}

} // namespace dt
