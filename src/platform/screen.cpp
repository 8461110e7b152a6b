#include "platform/screen.h"

#include <algorithm>

namespace dt {

void Screen::setSize(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    if (sizeListener_)
        sizeListener_(width_, height_);
}

glm::vec2 Screen::safeAreaMin() const
{
    const glm::vec2 corner{safeArea_.left, safeArea_.bottom};
    return glm::clamp(corner, glm::vec2(0.0f), size() - 1.0f);
}

glm::vec2 Screen::safeAreaSize() const
{
    const glm::vec2 farCorner = size() - glm::vec2(safeArea_.right, safeArea_.top);
    return glm::max(farCorner - safeAreaMin(), glm::vec2(1.0f));
}

void Screen::addCamera(Camera& camera)
{
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void Screen::removeCamera(const Camera& camera) { std::erase(cameras_, &camera); }

} // namespace dt
