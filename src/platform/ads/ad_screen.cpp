#include "platform/ads/ad_screen.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builders.h"

#include <cmath>

namespace dt::ads {

namespace {

SceneObject& canvasUnder(SceneObject& parent, const std::string& name, int sortOrder)
{
    SceneObject& o = ui::canvas(parent.world(), name, &parent, sortOrder);
    o.get<Canvas>()->keepsClearOfInsets = false; // the insets are the banner's own room
    return o;
}

} // namespace

void FullScreenPlaceholder::begin(SceneObject& parent, const std::string& title, float seconds, Binding close,
                                  Binding click)
{
    end();
    SceneObject& root = canvasUnder(parent, "AdPlaceholder", fullScreenSortOrder);
    SceneObject& backdrop = ui::stretch(root.world().create("AdBackdrop", &root));
    // Opaque: the loading panel's or a result panel's text would show
    // through between its own lines.
    ui::clickable(backdrop, {0.02f, 0.02f, 0.03f, 1.0f}, std::move(click));
    ui::text("AdTitle", root, {0, 80}, {1000, 90}, title, 48);
    ui::text("AdNotice", root, {0, 0}, {1000, 50}, "Test ad: nothing is bought or installed", 26);
    countdown_ = ui::text("AdCountdown", root, {0, -80}, {600, 60}, "", 34);

    SceneObject& closeButton = ui::anchored("AdClose", root, {1, 1}, {-24, -24}, {150, 64});
    ui::clickable(closeButton, {0.85f, 0.85f, 0.85f, 1.0f}, std::move(close));
    ui::text("Label", closeButton, {0, 0}, {150, 64}, "Close", 28).colour = {0.1f, 0.1f, 0.1f, 1.0f};

    root_ = root;
    remaining_ = seconds;
    showing_ = true;
    showRemaining();
}

bool FullScreenPlaceholder::advance(float realSeconds)
{
    // The second test makes the end report once: with 0.02 s left, a 0.03 s frame gives -0.01 and
    // returns true, and the next call stops here.
    if (!showing_ || remaining_ <= 0.0f)
        return false;
    remaining_ -= realSeconds;
    showRemaining();
    return remaining_ <= 0.0f;
}

void FullScreenPlaceholder::end()
{
    if (SceneObject* root = root_.get())
        root->world().destroy(*root);
    root_ = nullptr;
    countdown_ = nullptr;
    showing_ = false;
}

void FullScreenPlaceholder::showRemaining()
{
    // Rounds up, so 2.1 shows as 3 and 0.4 as 1, and zero is not shown while time is left.
    if (Text* t = countdown_.get())
        t->text = remaining_ > 0.0f ? "Ends in " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " s"
                                    : "Finished";
}

Ref<SceneObject> buildBanner(SceneObject& parent, ScreenEdge edge, Binding click)
{
    SceneObject& root = canvasUnder(parent, "AdBanner", bannerSortOrder);
    float y = edge == ScreenEdge::Top ? 1.0f : 0.0f;
    SceneObject& strip = ui::anchored("AdBannerStrip", root, {0.5f, y}, {0, 0}, {640, bannerHeight});
    ui::clickable(strip, {0.93f, 0.93f, 0.96f, 1.0f}, std::move(click));
    ui::text("Label", strip, {0, 0}, {640, bannerHeight}, "Test banner ad", 30).colour = {0.1f, 0.1f, 0.1f, 1.0f};
    return root;
}

} // namespace dt::ads
