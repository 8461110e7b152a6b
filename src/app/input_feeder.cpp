#include "app/input_feeder.h"

#include "platform/input/input.h"

#include <SDL.h>

namespace dt {

InputFeeder::InputFeeder(Input& input) : input_(input) { input_.setPointerFollowsTouch(true); }

void InputFeeder::press(int finger, glm::vec2 at)
{
    input_.beginTouch(finger, at);
    // Only a press that finds the pointer free takes it. With finger 1 down, finger 2 adds a touch
    // but leaves the pointer alone. When finger 1 lifts, a still-held finger 2 does not inherit
    // the pointer; the next new press takes it.
    if (!pointerFinger_) {
        pointerFinger_ = finger;
        input_.setPointer(at, true);
    }
}

void InputFeeder::move(int finger, glm::vec2 at)
{
    input_.moveTouch(finger, at);
    if (pointerFinger_ == finger)
        input_.setPointer(at, true);
}

void InputFeeder::release(int finger)
{
    input_.endTouch(finger);
    if (pointerFinger_ == finger) {
        pointerFinger_.reset();
        // A release carries no position, so the pointer goes up where it last was.
        input_.setPointer(input_.pointerPosition(), false);
    }
}

FrontEndRequest InputFeeder::key(const SDL_Event& event)
{
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode code = event.key.keysym.sym;
    auto axis = [&](KeyboardAxes::Key k) {
        // Auto-repeat arrives as further key-downs. set returns false for them, so the axes are
        // written only when their value really changes.
        if (keys_.set(k, down)) {
            input_.setAxis("Horizontal", keys_.value().x);
            input_.setAxis("Vertical", keys_.value().y);
        }
        return FrontEndRequest::None;
    };
    switch (code) {
    case SDLK_a:
    case SDLK_LEFT:
        return axis(KeyboardAxes::Key::Left);
    case SDLK_d:
    case SDLK_RIGHT:
        return axis(KeyboardAxes::Key::Right);
    case SDLK_w:
    case SDLK_UP:
        return axis(KeyboardAxes::Key::Up);
    case SDLK_s:
    case SDLK_DOWN:
        return axis(KeyboardAxes::Key::Down);
    case SDLK_SPACE:
        // The car's handbrake.
        input_.setAxis("Jump", down ? 1.0f : 0.0f);
        return FrontEndRequest::None;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        // Held to run, as a named axis like the others.
        input_.setAxis("Run", down ? 1.0f : 0.0f);
        return FrontEndRequest::None;
    default:
        break;
    }
    // The keys above need their key-up too, to let go of an axis. The requests below fire once per
    // press, so key-ups and auto-repeats stop here.
    if (!down || event.key.repeat)
        return FrontEndRequest::None;
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return FrontEndRequest::Back;
    case SDLK_F1:
        return FrontEndRequest::ToggleOverlay;
    case SDLK_F11:
        return FrontEndRequest::ToggleFullscreen;
    case SDLK_RETURN:
        return (event.key.keysym.mod & KMOD_ALT) ? FrontEndRequest::ToggleFullscreen : FrontEndRequest::None;
    case SDLK_F12:
        return FrontEndRequest::Screenshot;
    default:
        return FrontEndRequest::None;
    }
}

FrontEndRequest InputFeeder::handle(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    auto mouseAt = [&](int x, int y) {
        return windowToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize, drawableSize);
    };
    drawableSize_ = drawableSize;
    switch (event.type) {
    case SDL_QUIT:
        return FrontEndRequest::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return key(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them are skipped.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (event.button.button == SDL_BUTTON_LEFT) {
            glm::vec2 at = mouseAt(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                press(FingerIds::mouse, at);
            } else {
                move(FingerIds::mouse, at);
                release(FingerIds::mouse);
            }
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            looking_ = event.type == SDL_MOUSEBUTTONDOWN;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        if (event.motion.state & SDL_BUTTON_LMASK)
            move(FingerIds::mouse, mouseAt(event.motion.x, event.motion.y));
        else if (!pointerFinger_)
            input_.setPointer(mouseAt(event.motion.x, event.motion.y), false);
        if (looking_)
            look_ += glm::vec2(static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // SDL's touch copies of the mouse: the mouse is already finger 0.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        finger(event);
        break;
    default:
        break;
    }
    return FrontEndRequest::None;
}

void InputFeeder::finger(const SDL_Event& event)
{
    const glm::vec2 at = fingerToScreen({event.tfinger.x, event.tfinger.y}, drawableSize_);
    switch (event.type) {
    case SDL_FINGERDOWN:
        press(fingers_.press(event.tfinger.fingerId), at);
        break;
    case SDL_FINGERMOTION:
        if (auto id = fingers_.find(event.tfinger.fingerId))
            move(*id, at);
        break;
    case SDL_FINGERUP:
        if (auto id = fingers_.release(event.tfinger.fingerId)) {
            move(*id, at);
            release(*id);
        }
        break;
    default:
        break;
    }
}

void InputFeeder::releaseAll()
{
    keys_ = KeyboardAxes{};
    for (const char* axis : {"Horizontal", "Vertical", "Jump", "Run"})
        input_.setAxis(axis, 0.0f);
    looking_ = false;
    // The engine cancels the touches themselves; a finger lifted later is
    // one nobody knows any more.
    fingers_ = FingerIds{};
    pointerFinger_.reset();
}

void InputFeeder::finishEvents()
{
    // The look axes hold their value until set, so they are cleared once
    // after looking stops and left alone otherwise (a touch panel may own them).
    if (looking_ || lookedLastFrame_) {
        // Moving 10 pixels right and 5 up within one frame gives 1.0 and 0.5.
        input_.setAxis("Mouse X", look_.x * lookPerPixel);
        input_.setAxis("Mouse Y", look_.y * lookPerPixel);
    }
    lookedLastFrame_ = looking_;
    // Motion counts for one frame; keeping the sum would apply the same pixels again in the next.
    look_ = glm::vec2(0.0f);
}

} // namespace dt
