#include "platform/ui/pointer_router.h"

#include "platform/dispatch.h"
#include "platform/input/input.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/pointer_event.h"
#include "platform/world.h"

#include <algorithm>

namespace dt {

namespace {
using Step = void (*)(Component&, const PointerEvent&);

// A null object is ignored, so callers pass the target of a press that hit nothing or whose object
// is gone.
void deliver(SceneObject* object, Step step, const PointerEvent& event)
{
    if (object)
        object->world().forEachLiveComponent(*object, [&](Component& c) { step(c, event); });
}

SceneObject* receiverUnder(const World& world, glm::vec2 position)
{
    SceneObject* hit = topmostUnder(world, position);
    return hit ? pointerReceiverFor(*hit) : nullptr;
}
} // namespace

// The pointer leads into presses_, so it must not be used after a press is added or removed, which
// a delivered step may do.
PointerRouter::Press* PointerRouter::find(int pointerId)
{
    auto found = std::ranges::find(presses_, pointerId, &Press::pointerId);
    return found == presses_.end() ? nullptr : &*found;
}

const PointerRouter::Press* PointerRouter::find(int pointerId) const
{
    auto found = std::ranges::find(presses_, pointerId, &Press::pointerId);
    return found == presses_.end() ? nullptr : &*found;
}

bool PointerRouter::pressing(int pointerId) const { return find(pointerId) != nullptr; }

SceneObject* PointerRouter::pressedOn(int pointerId) const
{
    const Press* press = find(pointerId);
    return press ? press->target.get() : nullptr;
}

glm::vec2 PointerRouter::positionOf(int pointerId) const
{
    const Press* press = find(pointerId);
    return press ? press->position : glm::vec2(0.0f);
}

void PointerRouter::begin(Press press)
{
    // A second press of a pointer still down means its release went missing.
    if (pressing(press.pointerId))
        cancel(press.pointerId);
    presses_.push_back(press);
    deliver(press.target.get(), &Dispatch::pointerDown,
            {press.pointerId, press.position, {0.0f, 0.0f}, press.pressPosition});
}

void PointerRouter::press(int pointerId, glm::vec2 position)
{
    SceneObject* target = receiverUnder(world_, position);
    begin({pointerId, target, target != nullptr, position, position, false});
}

void PointerRouter::pressOn(int pointerId, SceneObject& target, glm::vec2 position)
{
    begin({pointerId, target, true, position, position, true});
}

void PointerRouter::move(int pointerId, glm::vec2 position)
{
    Press* press = find(pointerId);
    if (!press || position == press->position)
        return;
    glm::vec2 delta = position - press->position;
    press->position = position;
    PointerEvent event{pointerId, position, delta, press->pressPosition};
    Ref<SceneObject> target = press->target;
    if (!press->scripted) {
        bool wasOver = press->overTarget;
        press->overTarget = target && receiverUnder(world_, position) == target.get();
        if (wasOver && !press->overTarget)
            deliver(target.get(), &Dispatch::pointerExit, {pointerId, position, {0.0f, 0.0f}, event.pressPosition});
    }
    deliver(target.get(), &Dispatch::pointerDrag, event);
}

void PointerRouter::release(int pointerId)
{
    const Press* press = find(pointerId);
    if (!press)
        return;
    if (press->scripted)
        finish(pointerId, press->target.get(), true);
    else
        finish(pointerId, receiverUnder(world_, press->position), true);
}

void PointerRouter::releaseOn(int pointerId, SceneObject& over) { finish(pointerId, &over, true); }

void PointerRouter::cancel(int pointerId) { finish(pointerId, nullptr, false); }

void PointerRouter::cancelAll()
{
    // A step may press again; those presses stay.
    std::vector<int> held;
    for (const Press& press : presses_)
        held.push_back(press.pointerId);
    for (int pointerId : held)
        cancel(pointerId);
}

void PointerRouter::finish(int pointerId, const SceneObject* releasedOn, bool mayClick)
{
    auto found = std::ranges::find(presses_, pointerId, &Press::pointerId);
    if (found == presses_.end())
        return;
    // Off the list before any step runs, so a step may press again.
    Press press = *found;
    presses_.erase(found);
    PointerEvent event{pointerId, press.position, {0.0f, 0.0f}, press.pressPosition};
    deliver(press.target.get(), &Dispatch::pointerUp, event);
    // The target is read again because the pointerUp step may have destroyed it.
    if (mayClick && press.target && press.target.get() == releasedOn)
        deliver(press.target.get(), &Dispatch::pointerClick, event);
    if (press.overTarget)
        deliver(press.target.get(), &Dispatch::pointerExit, event);
}

void PointerRouter::followPointer(const Input& input)
{
    glm::vec2 at = input.pointerPosition();
    bool down = input.pointerDown();
    bool released = input.pointerReleasedThisFrame();
    // Released and pressed again within the frame: the old press ends first.
    if (released && down)
        release(mousePointer);
    // A press already carries its position, so no move is needed with it. A tap that goes down and
    // up within one frame presses here and is released just below.
    if (input.pointerPressedThisFrame())
        press(mousePointer, at);
    else
        move(mousePointer, at);
    if (released && !down)
        release(mousePointer);
}

void PointerRouter::follow(const Input& input)
{
    // When the pointer mirrors a touch, the loop below already handles that finger; following both
    // would press twice.
    if (!input.pointerFollowsTouch())
        followPointer(input);

    for (const Touch& touch : input.touches()) {
        switch (touch.phase) {
        case TouchPhase::Began:
            press(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
            move(touch.fingerId, touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            // The last position is applied first, because release tests what lies under the stored
            // one.
            move(touch.fingerId, touch.position);
            release(touch.fingerId);
            break;
        case TouchPhase::Canceled:
            cancel(touch.fingerId);
            break;
        }
    }
}

} // namespace dt
