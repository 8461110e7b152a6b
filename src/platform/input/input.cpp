#include "platform/input/input.h"

#include <algorithm>

namespace dt {

namespace {
using AxisMap = std::map<std::string, float, std::less<>>;

// The lookup works on the view itself; a std::string is built only for a name not yet in the map.
void put(AxisMap& axes, std::string_view name, float value)
{
    auto found = axes.find(name);
    if (found == axes.end())
        axes.emplace(std::string(name), value);
    else
        found->second = value;
}
} // namespace

float Input::axis(std::string_view name) const
{
    // A held value hides the set one. setAxis still updates the value underneath, which shows
    // again after releaseAxis; a name with neither reads 0.
    if (auto held = heldAxes_.find(name); held != heldAxes_.end())
        return held->second;
    auto found = axes_.find(name);
    return found == axes_.end() ? 0.0f : found->second;
}

void Input::setAxis(std::string_view name, float value)
{
    tell(InputFeed::ofAxis(InputFeed::Kind::Axis, std::string(name), value));
    put(axes_, name, value);
}

void Input::holdAxis(std::string_view name, float value)
{
    tell(InputFeed::ofAxis(InputFeed::Kind::HoldAxis, std::string(name), value));
    put(heldAxes_, name, value);
}

void Input::releaseAxis(std::string_view name)
{
    tell(InputFeed::ofAxis(InputFeed::Kind::ReleaseAxis, std::string(name)));
    if (auto held = heldAxes_.find(name); held != heldAxes_.end())
        heldAxes_.erase(held);
}

Touch* Input::find(int fingerId)
{
    auto found = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return found == touches_.end() ? nullptr : &*found;
}

void Input::beginTouch(int fingerId, glm::vec2 position)
{
    tell(InputFeed::ofTouch(InputFeed::Kind::TouchBegin, fingerId, position));
    // A postponed end belongs to this finger's earlier touch. Left in the list, it would end the
    // new touch at the next endFrame.
    std::erase_if(lateEnds_, [&](const auto& end) { return end.first == fingerId; });
    // An entry with the same finger is overwritten, which keeps at most one touch per finger, as
    // find expects.
    if (Touch* touch = find(fingerId))
        *touch = Touch{fingerId, TouchPhase::Began, position, {0.0f, 0.0f}};
    else
        touches_.push_back({fingerId, TouchPhase::Began, position, {0.0f, 0.0f}});
}

void Input::moveTouch(int fingerId, glm::vec2 position)
{
    tell(InputFeed::ofTouch(InputFeed::Kind::TouchMove, fingerId, position));
    Touch* touch = find(fingerId);
    // A finished touch stays listed until endFrame but no longer moves, and a move to the same
    // place does not count as one.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled ||
        position == touch->position)
        return;
    // Several moves in one frame add up: x going from 10 to 13 to 18 gives a delta of 8, while
    // position holds just the last value.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    // A touch keeps Began through its first frame so its start is never missed.
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
}

void Input::endTouch(int fingerId)
{
    tell(InputFeed::ofTouch(InputFeed::Kind::TouchEnd, fingerId));
    finish(fingerId, TouchPhase::Ended);
}

void Input::cancelTouch(int fingerId)
{
    tell(InputFeed::ofTouch(InputFeed::Kind::TouchCancel, fingerId));
    finish(fingerId, TouchPhase::Canceled);
}

void Input::cancelAll()
{
    std::vector<int> down;
    for (const Touch& touch : touches_)
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            down.push_back(touch.fingerId);
    for (int finger : down)
        cancelTouch(finger);
    if (pointerDown_)
        setPointer(pointerPosition_, false);
}

void Input::finish(int fingerId, TouchPhase phase)
{
    Touch* touch = find(fingerId);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        return;
    // A touch that begins and ends within one frame still reads as Began during it. Its end waits
    // in lateEnds_, shows as the phase of the next frame, and the endFrame after that removes the
    // touch.
    if (touch->phase == TouchPhase::Began)
        lateEnds_.emplace_back(fingerId, phase);
    else
        touch->phase = phase;
}

void Input::setPointer(glm::vec2 position, bool down)
{
    tell(InputFeed::ofPointer(InputFeed::Kind::Pointer, position, down));
    pointerPosition_ = position;
    // The flags mark changes, so a repeated down sets nothing. A press and a release within the
    // same frame leave both flags set while pointerDown_ is false.
    if (down && !pointerDown_)
        pressedThisFrame_ = true;
    if (!down && pointerDown_)
        releasedThisFrame_ = true;
    pointerDown_ = down;
}

void Input::setPointerFollowsTouch(bool follows)
{
    tell(InputFeed::ofPointer(InputFeed::Kind::PointerFollowsTouch, glm::vec2(0.0f), follows));
    pointerFollowsTouch_ = follows;
}

void Input::tell(const InputFeed& feed)
{
    // Calls made while inFrame_ is set change the state but are not reported.
    if (listener_ && !inFrame_)
        listener_(frameNumber_, feed);
}

void Input::apply(const InputFeed& feed)
{
    using Kind = InputFeed::Kind;
    switch (feed.kind) {
    case Kind::Axis:
        return setAxis(feed.axis, feed.value);
    case Kind::HoldAxis:
        return holdAxis(feed.axis, feed.value);
    case Kind::ReleaseAxis:
        return releaseAxis(feed.axis);
    case Kind::TouchBegin:
        return beginTouch(feed.finger, feed.position);
    case Kind::TouchMove:
        return moveTouch(feed.finger, feed.position);
    case Kind::TouchEnd:
        return endTouch(feed.finger);
    case Kind::TouchCancel:
        return cancelTouch(feed.finger);
    case Kind::Pointer:
        return setPointer(feed.position, feed.on);
    case Kind::PointerFollowsTouch:
        return setPointerFollowsTouch(feed.on);
    case Kind::ApplicationPause:
        return;
    }
}

void Input::noteApplicationPause(bool paused)
{
    tell(InputFeed::ofPointer(InputFeed::Kind::ApplicationPause, glm::vec2(0.0f), paused));
}

void Input::endFrame()
{
    ++frameNumber_;
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {0.0f, 0.0f};
    }
    for (auto [fingerId, phase] : lateEnds_)
        if (Touch* touch = find(fingerId))
            touch->phase = phase;
    lateEnds_.clear();
    pressedThisFrame_ = false;
    releasedThisFrame_ = false;
}

} // namespace dt
