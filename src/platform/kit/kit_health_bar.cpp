#include "platform/kit/kit_health_bar.h"

#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/kit/kit_fighter.h"

#include <algorithm>

namespace dt {

void KitHealthBar::onStart()
{
    if (!fighter)
        fighter = getInParent<KitFighter>();
    KitFighter* f = fighter.get();
    if (!f)
        return;
    f->hitPointsChanged.subscribe(*this, [this](int hitPoints) { onHitPointsChanged(hitPoints); });
    // The signal reports changes only, so the starting fraction is read directly.
    fraction_ = f->maxHitPoints > 0 ? static_cast<float>(f->hitPoints) / static_cast<float>(f->maxHitPoints) : 0.0f;
}

void KitHealthBar::onHitPointsChanged(int hitPoints)
{
    const KitFighter* f = fighter.get();
    const int most = f ? f->maxHitPoints : 100;
    // 30 points of 120 give 0.25; a maximum of 0 gives an empty bar instead of a division by zero.
    fraction_ = most > 0 ? std::clamp(static_cast<float>(hitPoints) / static_cast<float>(most), 0.0f, 1.0f) : 0.0f;
}

void KitHealthBar::onLateFrame()
{
    const KitFighter* f = fighter.get();
    if (SceneObject* bar = fill.get()) {
        glm::vec3 scale = bar->transform().localScale();
        scale.x = fraction_;
        bar->transform().setLocalScale(scale);
    }
    if (!f || f->dead()) {
        object().setActive(false);
        return;
    }
    if (const Camera* view = Camera::main(screen()))
        transform().setRotation(view->transform().rotation());
}

} // namespace dt
