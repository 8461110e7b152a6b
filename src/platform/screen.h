#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace dt {

class Camera;

// Strips along the top and bottom of the display that interfaces keep clear
// (where a banner ad shows), in the units of a 1280 x 720 interface: they
// grow and shrink with the screen as a canvas laid out for that size does.
struct ScreenInsets {
    float top = 0.0f;
    float bottom = 0.0f;
};

// What a phone's cutout and rounded corners take from each edge of the
// display, in pixels: no interface is laid out there.
struct SafeAreaInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeAreaInsets&) const = default;
};

// The display the game draws on: its size in pixels and the cameras that can
// draw to it.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below one pixel are raised to one so ratios stay finite.
    void setSize(int width, int height);
    // Told the new size after each change (one listener; empty to stop), so
    // a session recording can note a resized window.
    void setSizeListener(std::function<void(int width, int height)> listener) { sizeListener_ = std::move(listener); }

    const ScreenInsets& interfaceInsets() const { return insets_; }
    void setInterfaceInsets(ScreenInsets insets) { insets_ = insets; }

    const SafeAreaInsets& safeAreaInsets() const { return safeArea_; }
    void setSafeAreaInsets(SafeAreaInsets insets) { safeArea_ = insets; }
    // The safe area as its lower-left corner and size (origin bottom-left),
    // at least a pixel across whatever the insets.
    glm::vec2 safeAreaMin() const;
    glm::vec2 safeAreaSize() const;

    // The display's density; 0 when nobody knows it.
    float dotsPerInch() const { return dotsPerInch_; }
    void setDotsPerInch(float dpi) { dotsPerInch_ = dpi; }

    // Cameras register themselves while active and enabled, in that order.
    void addCamera(Camera& camera);
    void removeCamera(const Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    int width_ = 1280;
    int height_ = 720;
    ScreenInsets insets_;
    SafeAreaInsets safeArea_;
    float dotsPerInch_ = 0.0f;
    std::vector<Camera*> cameras_;
    std::function<void(int, int)> sizeListener_;
};

} // namespace dt
