#pragma once

#include "platform/input/input_feed.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0.0f};
};

// What the player is doing this frame: touches, named axes and the primary
// pointer. The front end and scenario scripts feed it; the engine advances it
// with endFrame() once every frame. Positions are screen pixels, origin
// bottom-left.
class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Unknown axes read 0. An axis holds its value until set again, so a front
    // end sets the per-frame ones ("Mouse X", "Mouse Y") every frame.
    float axis(std::string_view name) const;
    void setAxis(std::string_view name, float value);
    // An on-screen control that owns an axis while it is held: the held value
    // is what axis() reads until released, and then the value set underneath
    // (by keys, say) shows again.
    void holdAxis(std::string_view name, float value);
    void releaseAxis(std::string_view name);

    bool pointerDown() const { return pointerDown_; }
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    // Feeding. A finger id already down starts over; moving or ending an
    // unknown finger is ignored. A touch that begins and ends within one frame
    // is still seen as Began for that frame and ends on the next.
    void beginTouch(int fingerId, glm::vec2 position);
    void moveTouch(int fingerId, glm::vec2 position);
    void endTouch(int fingerId);
    void cancelTouch(int fingerId);
    // Every finger down is cancelled and the pointer goes up.
    void cancelAll();
    void setPointer(glm::vec2 position, bool down);
    // A front end that feeds every finger as a touch can also move the pointer
    // with a finger, for code that reads the pointer. With this set, pointer
    // routing replays the touches only, so no press reaches the interface twice.
    void setPointerFollowsTouch(bool follows);
    bool pointerFollowsTouch() const { return pointerFollowsTouch_; }

    // Tells the feed listener that the application goes to the background or
    // comes back; Engine::setApplicationPaused does, before it lets go of
    // every touch.
    void noteApplicationPause(bool paused);

    // Feeds one recorded input the way it was first fed (an application
    // pause is the engine's to replay, not Input's).
    void apply(const InputFeed& feed);
    // Told of every feed made between frames (not of the game's own calls
    // inside a frame), with the number of the frame it goes into.
    using FeedListener = std::function<void(long frame, const InputFeed& feed)>;
    void setFeedListener(FeedListener listener) { listener_ = std::move(listener); }
    // Frames ended so far: the number of the next frame.
    long frameNumber() const { return frameNumber_; }

    // The engine brackets its frame, scene switches included, with these.
    void beginFrame() { inFrame_ = true; }
    void endFrame();
    void frameFinished() { inFrame_ = false; }

private:
    Touch* find(int fingerId);
    void finish(int fingerId, TouchPhase phase);
    void tell(const InputFeed& feed);

    std::vector<Touch> touches_;
    // Ends that arrived in the frame their touch began, applied at endFrame.
    std::vector<std::pair<int, TouchPhase>> lateEnds_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> heldAxes_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerDown_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool pointerFollowsTouch_ = false;
    FeedListener listener_;
    long frameNumber_ = 0;
    bool inFrame_ = false;
};

} // namespace dt
