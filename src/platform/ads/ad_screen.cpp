#include "platform/ads/ad_screen.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <cmath>

namespace dt::ads {

namespace {

SceneObject& canvasUnder(SceneObject& parent, const std::string& name, int sortOrder)
{
    SceneObject& o = world().create(name, &parent);
    auto& canvas = o.add<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.keepsClearOfInsets = false; // the insets are the banner's own room
    o.add<UiRect>();
    return o;
}

UiRect& rectUnder(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offset, glm::vec2 size,
                  glm::vec2 pivot = {0.5f, 0.5f})
{
    auto& r = o.add<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.offset = offset;
    r.size = size;
    r.pivot = pivot;
    return r;
}

Text& label(SceneObject& parent, const std::string& name, const std::string& content, int fontSize,
            glm::vec2 offset, glm::vec2 size)
{
    SceneObject& o = world().create(name, &parent);
    rectUnder(o, {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    auto& t = o.add<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.alignment = TextAlignment::MiddleCenter;
    t.pointerTarget = false;
    return t;
}

Button& clickable(SceneObject& o, glm::vec4 colour, Binding click)
{
    o.add<Image>().colour = colour;
    auto& b = o.add<Button>();
    b.onClick.push_back(std::move(click));
    return b;
}

} // namespace

void FullScreenPlaceholder::begin(SceneObject& parent, const std::string& title, float seconds, Binding close,
                                  Binding click)
{
    end();
    SceneObject& root = canvasUnder(parent, "AdPlaceholder", fullScreenSortOrder);
    SceneObject& backdrop = world().create("AdBackdrop", &root);
    rectUnder(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Opaque: the loading panel's or a result panel's text would show
    // through between its own lines.
    clickable(backdrop, {0.02f, 0.02f, 0.03f, 1.0f}, std::move(click));
    label(root, "AdTitle", title, 48, {0, 80}, {1000, 90});
    label(root, "AdNotice", "Test ad: nothing is bought or installed", 26, {0, 0}, {1000, 50});
    countdown_ = label(root, "AdCountdown", "", 34, {0, -80}, {600, 60});

    SceneObject& closeButton = world().create("AdClose", &root);
    rectUnder(closeButton, {1, 1}, {1, 1}, {-24, -24}, {150, 64}, {1, 1});
    clickable(closeButton, {0.85f, 0.85f, 0.85f, 1.0f}, std::move(close));
    label(closeButton, "Label", "Close", 28, {0, 0}, {150, 64}).colour = {0.1f, 0.1f, 0.1f, 1.0f};

    root_ = root;
    remaining_ = seconds;
    showing_ = true;
    showRemaining();
}

bool FullScreenPlaceholder::advance(float realSeconds)
{
    if (!showing_ || remaining_ <= 0.0f)
        return false;
    remaining_ -= realSeconds;
    showRemaining();
    return remaining_ <= 0.0f;
}

void FullScreenPlaceholder::end()
{
    if (SceneObject* root = root_.get())
        world().destroy(*root);
    root_ = nullptr;
    countdown_ = nullptr;
    showing_ = false;
}

void FullScreenPlaceholder::showRemaining()
{
    if (Text* t = countdown_.get())
        t->text = remaining_ > 0.0f ? "Ends in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s"
                                    : "Finished";
}

Ref<SceneObject> buildBanner(SceneObject& parent, ScreenEdge edge, Binding click)
{
    SceneObject& root = canvasUnder(parent, "AdBanner", bannerSortOrder);
    SceneObject& strip = world().create("AdBannerStrip", &root);
    float y = edge == ScreenEdge::Top ? 1.0f : 0.0f;
    rectUnder(strip, {0.5f, y}, {0.5f, y}, {0, 0}, {640, bannerHeight}, {0.5f, y});
    clickable(strip, {0.93f, 0.93f, 0.96f, 1.0f}, std::move(click));
    label(strip, "Label", "Test banner ad", 30, {0, 0}, {640, bannerHeight}).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return root;
}

} // namespace dt::ads
