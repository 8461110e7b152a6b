#pragma once

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace dt {

// One thing fed into Input from outside the frame, as it was fed: enough to
// feed it again and get the same frame.
struct InputFeed {
    // ApplicationPause is not input: it notes the application going to the
    // background (on) or coming back, for the engine to replay.
    enum class Kind {
        Axis,
        HoldAxis,
        ReleaseAxis,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Pointer,
        PointerFollowsTouch,
        ApplicationPause
    };
    Kind kind = Kind::Axis;
    // Axis kinds.
    std::string axis;
    float value = 0.0f;
    // Touch kinds.
    int finger = 0;
    // Touch begin and move, pointer.
    glm::vec2 position{0.0f};
    // Pointer (down), PointerFollowsTouch (on), ApplicationPause (paused).
    bool on = false;

    static InputFeed ofAxis(Kind kind, std::string axis, float value = 0.0f)
    {
        InputFeed feed;
        feed.kind = kind;
        feed.axis = std::move(axis);
        feed.value = value;
        return feed;
    }
    static InputFeed ofTouch(Kind kind, int finger, glm::vec2 position = glm::vec2(0.0f))
    {
        InputFeed feed;
        feed.kind = kind;
        feed.finger = finger;
        feed.position = position;
        return feed;
    }
    static InputFeed ofPointer(Kind kind, glm::vec2 position, bool on)
    {
        InputFeed feed;
        feed.kind = kind;
        feed.position = position;
        feed.on = on;
        return feed;
    }

    bool operator==(const InputFeed&) const = default;
};

} // namespace dt
