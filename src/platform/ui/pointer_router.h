#pragma once

#include "platform/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class Input;
class SceneObject;
class World;

// Turns pointer presses, moves and releases into pointer steps of interface
// objects. A press goes to the receiver of the topmost object under it (see
// hit_test.h); that receiver then hears every drag and the release of the
// press, and a click if the release lands on it too. Moving off it, or lifting
// the pointer while on it, tells it the pointer left.
class PointerRouter {
public:
    static constexpr int mousePointer = -1;
    static constexpr int scriptPointer = -2;

    // Presses land on the interface objects of `world`.
    explicit PointerRouter(const World& world) : world_(world) {}

    void press(int pointerId, glm::vec2 position);
    void move(int pointerId, glm::vec2 position);
    void release(int pointerId);
    // A press the system took away: released, but never a click.
    void cancel(int pointerId);
    // Every press cancelled at once, scripted ones too.
    void cancelAll();

    // Scripted: a press that goes to `target` whatever lies on top of it, and
    // whose pointer counts as over it until released.
    void pressOn(int pointerId, SceneObject& target, glm::vec2 position);
    // Scripted release, with `over` taken as what lies under the pointer.
    void releaseOn(int pointerId, SceneObject& over);

    bool pressing(int pointerId) const;
    // What the press of that pointer went to; null when it is up or hit nothing.
    SceneObject* pressedOn(int pointerId) const;
    glm::vec2 positionOf(int pointerId) const;

    // Replays what the front end fed into Input this frame: its primary
    // pointer and its touches (finger ids are pointer ids). Feed a finger as a
    // touch or as the pointer, not both, unless the pointer follows touches
    // (Input::setPointerFollowsTouch). Call once a frame, before endFrame.
    void follow(const Input& input);

private:
    struct Press {
        int pointerId;
        Ref<SceneObject> target;
        bool overTarget;
        glm::vec2 pressPosition;
        glm::vec2 position;
        bool scripted;
    };

    void followPointer(const Input& input);
    Press* find(int pointerId);
    const Press* find(int pointerId) const;
    void begin(Press press);
    // Ends the press; a click is delivered if `releasedOn` is its target.
    void finish(int pointerId, const SceneObject* releasedOn, bool mayClick);

    const World& world_;
    std::vector<Press> presses_;
};

} // namespace dt
