#pragma once

#include "platform/operations.h"
#include "platform/ref.h"

#include <string>

namespace dt {
class SceneObject;
class Text;
} // namespace dt

namespace dt::ads {

// Simulated ads sit above every interface of the game.
inline constexpr int fullScreenSortOrder = 1000;
inline constexpr int bannerSortOrder = 999;
// The banner's height on a 1280 x 720 screen; it scales with the screen.
inline constexpr float bannerHeight = 100.0f;

enum class ScreenEdge { Top, Bottom };

// A simulated full-screen ad: a placeholder over the whole game with its title,
// a countdown and a close button. Time is counted in real seconds, so the ad
// plays on while the game is paused.
class FullScreenPlaceholder {
public:
    // Builds the placeholder under `parent`; `close` and `click` are what its
    // close button and its picture call.
    void begin(SceneObject& parent, const std::string& title, float seconds, Binding close, Binding click);
    // True in the frame in which the ad has run its full length.
    bool advance(float realSeconds);
    // Removes the placeholder.
    void end();
    bool showing() const { return showing_; }

private:
    void showRemaining();

    Ref<SceneObject> root_;
    Ref<Text> countdown_;
    float remaining_ = 0.0f;
    bool showing_ = false;
};

// A simulated banner: a strip at the top or bottom of the screen.
Ref<SceneObject> buildBanner(SceneObject& parent, ScreenEdge edge, Binding click);

} // namespace dt::ads
