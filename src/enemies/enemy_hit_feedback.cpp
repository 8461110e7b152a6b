#include "enemies/enemy_hit_feedback.h"

#include "enemies/enemy_states.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"

#include <algorithm>

namespace dt {

void EnemyHitFeedback::onStart()
{
    if (const EnemyStates* s = states.get())
        lastHealth_ = s->health;
    showBar(lastHealth_);
}

void EnemyHitFeedback::onLateFrame()
{
    const EnemyStates* s = states.get();
    if (!s)
        return;
    sinceHit_ += gameClock().deltaTime();
    if (s->health < lastHealth_) {
        sinceHit_ = 0.0f;
        if (BodyFlash* f = flash.get())
            f->flash();
        if (SkeletonPoser* b = body.get())
            b->knockBack({0.0f, 0.0f, -shove});
    }
    // A reset (a pedestrian back on the pavement) fills the bar again.
    lastHealth_ = s->health;
    showBar(s->health);
}

bool EnemyHitFeedback::inTheFight() const
{
    const EnemyStates* s = states.get();
    if (!s || s->isDead)
        return false;
    if (sinceHit_ < barSeconds)
        return true;
    if (!s->isinitialized)
        return false;
    if (!player_ || !player_->activeInHierarchy())
        player_ = world().findWithTag(tag::Player);
    const SceneObject* player = player_.get();
    return player && glm::distance(player->transform().position(), transform().position()) <= fightDistance;
}

void EnemyHitFeedback::showBar(float health)
{
    SceneObject* bar = healthBar.get();
    if (!bar)
        return;
    const bool shown = inTheFight();
    if (bar->activeSelf() != shown)
        bar->setActive(shown);
    if (!shown)
        return;
    if (const Camera* camera = Camera::main(screen()))
        bar->transform().setRotation(camera->transform().rotation());
    if (SceneObject* fill = healthFill.get()) {
        const float share = std::clamp(health / 100.0f, 0.0f, 1.0f);
        fill->transform().setLocalScale({std::max(share, 0.001f), 1.0f, 1.0f});
        fill->transform().setLocalPosition({-barWidth * (1.0f - share) / 2.0f, 0.0f, 0.0f});
    }
}

} // namespace dt
