#pragma once

#include "app/input_mapping.h"

#include <glm/glm.hpp>

#include <optional>

union SDL_Event;

namespace dt {

class Input;

// What a key asks of the front end itself rather than of the game.
enum class FrontEndRequest { None, Quit, Back, ToggleFullscreen, ToggleOverlay, Screenshot };

// Turns SDL's mouse, touch and keyboard events into the runtime's Input.
// The primary mouse button and every real finger are touches (the mouse is
// finger 0); the first finger down also moves the primary pointer. SDL's
// copies (mouse events made from touches, touches made from the mouse) are
// skipped, so one tap is one press. W A S D
// set "Horizontal" and "Vertical"; moving the mouse with the right button
// held sets "Mouse X" and "Mouse Y" (a tenth of the pixels moved per frame).
class InputFeeder {
public:
    static constexpr float lookPerPixel = 0.1f;

    explicit InputFeeder(Input& input);

    FrontEndRequest handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // After the frame's events, before the frame: the look axes.
    void finishEvents();
    // Lets go of every key, finger and look, as if all were released.
    void releaseAll();

private:
    void press(int finger, glm::vec2 at);
    void move(int finger, glm::vec2 at);
    void release(int finger);
    FrontEndRequest key(const SDL_Event& event);
    void finger(const SDL_Event& event);

    Input& input_;
    KeyboardAxes keys_;
    FingerIds fingers_;
    // The finger the pointer follows while it is down.
    std::optional<int> pointerFinger_;
    glm::ivec2 drawableSize_{1, 1};
    bool looking_ = false;
    bool lookedLastFrame_ = false;
    glm::vec2 look_{0.0f};
};

} // namespace dt
