/*
 * Keeps a size of at least 1 x 1 and a duplicate-free list of cameras it does not own. The
 * listener is told only when the raised size differs from the stored one.
 */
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

void Screen::addCamera(Camera& camera)
{
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void Screen::removeCamera(const Camera& camera) { std::erase(cameras_, &camera); }

} // namespace dt
