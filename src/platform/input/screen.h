#pragma once

#include "platform/ui/pointer_router.h"

#include <glm/glm.hpp>

#include <vector>

namespace dt {

class Camera;

// The display the game draws on: its size in pixels, the cameras that can draw
// to it and the routing of pointers onto the interface shown on it.
class Screen {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    // Sizes below one pixel are raised to one so ratios stay finite.
    void setSize(int width, int height);

    // Cameras register themselves while active and enabled, in that order.
    void addCamera(Camera& camera);
    void removeCamera(const Camera& camera);
    const std::vector<Camera*>& cameras() const { return cameras_; }

    PointerRouter& pointers() { return pointers_; }

private:
    int width_ = 1280;
    int height_ = 720;
    std::vector<Camera*> cameras_;
    PointerRouter pointers_;
};

} // namespace dt
