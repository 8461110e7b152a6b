#include "player/player_hit_feedback.h"

#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/skeleton/body_flash.h"
#include "platform/skeleton/skeleton_poser.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "player/melee_attcks.h"

#include <algorithm>
#include <cmath>

namespace dt {

namespace {
constexpr float barFlashSeconds = 0.2f;
} // namespace

void PlayerHitFeedback::onEnable()
{
    // A character taking over the shared bar starts from what it shows.
    lastFill_ = -1.0f;
    cueLeft_ = 0.0f;
    fadeCue(0.0f);
}

void PlayerHitFeedback::onLateFrame()
{
    Image* bar = healthBar.get();
    if (!bar)
        return;
    const float seconds = gameClock().deltaTime();
    sinceHit_ += seconds;
    const float fill = bar->fillAmount();
    // A negative value means no reading yet: the trail jumps to the current fill and no hit is
    // reported.
    if (lastFill_ < 0.0f) {
        if (Image* trail = healthTrail.get())
            trail->setFillAmount(fill);
    } else if (fill < lastFill_) {
        hit();
    }
    lastFill_ = fill;
    followTrail(fill, seconds);
    flashBar(seconds);
    fadeCue(seconds);
}

void PlayerHitFeedback::onDisable()
{
    // Disabling in mid-flash would leave the bar whitened, because flashBar no longer runs to
    // bring the colour back.
    if (Image* bar = healthBar.get(); bar && barFlashLeft_ > 0.0f)
        bar->colour = barColour_;
    barFlashLeft_ = 0.0f;
    cueLeft_ = 0.0f;
    fadeCue(0.0f);
}

void PlayerHitFeedback::hit()
{
    sinceHit_ = 0.0f;
    if (const Image* bar = healthBar.get(); bar && barFlashLeft_ <= 0.0f)
        barColour_ = bar->colour;
    barFlashLeft_ = barFlashSeconds;
    if (BodyFlash* f = flash.get())
        f->flash();
    if (SkeletonPoser* b = body.get())
        b->knockBack({0.0f, 0.0f, -0.15f});
    if (ThirdPersonCamera* c = camera.get())
        c->shake(shakeMetres, shakeSeconds);
    const MeleeAttcks* blows = melee.get();
    const auto& blow = blows ? blows->lastBlow() : std::nullopt;
    // The blow that emptied the bar is this frame's or the last one's.
    if (blow && blow->frame + 1 >= gameClock().frameCount())
        pointCue(blow->from);
    else if (const SceneObject* attacker = nearestAttacker())
        pointCue(attacker->transform().position());
}

const SceneObject* PlayerHitFeedback::nearestAttacker() const
{
    const glm::vec3 here = transform().position();
    const SceneObject* nearest = nullptr;
    // Starting from the reach makes it the limit: an attacker at or beyond that distance is
    // ignored, and null means no cue.
    float best = attackerReach;
    for (const std::string& tag : attackerTags)
        for (const SceneObject* o : world().findAllWithTag(tag)) {
            float d = glm::distance(o->transform().position(), here);
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
    return nearest;
}

void PlayerHitFeedback::pointCue(const glm::vec3& from)
{
    const ThirdPersonCamera* c = camera.get();
    const Transform& view = c ? c->transform() : transform();
    // Turned with the view about the vertical only: a view looking down
    // still has an ahead.
    glm::vec3 ahead = view.forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-3f)
        ahead = view.up();
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    const glm::vec3 right{ahead.z, 0.0f, -ahead.x};
    const glm::vec3 towards = from - transform().position();
    glm::vec2 flat{glm::dot(towards, right), glm::dot(towards, ahead)};
    if (glm::length(flat) < 1e-3f)
        return;
    cueDirection_ = glm::normalize(flat);
    cueLeft_ = cueSeconds;
    if (UiRect* cue = damageCue.get()) {
        cue->offset = cueDirection_ * cueRadius;
        cue->size = glm::vec2(cueSize);
        // The arrow points up when unturned; turn it out toward the blow.
        if (Image* image = cue->get<Image>())
            image->angle = glm::degrees(std::atan2(-cueDirection_.x, cueDirection_.y));
    }
}

void PlayerHitFeedback::fadeCue(float seconds)
{
    // Passing zero seconds only applies the current state, which is how enabling and disabling
    // hide the cue at once.
    cueLeft_ = std::max(cueLeft_ - seconds, 0.0f);
    UiRect* cue = damageCue.get();
    if (!cue)
        return;
    const bool shown = cueLeft_ > 0.0f;
    if (cue->object().activeSelf() != shown)
        cue->object().setActive(shown);
    // Opacity falls from 0.7 to nothing, with 0.35 at half time; the floor of 0.01 keeps the
    // divisor above zero.
    if (Image* image = cue->get<Image>(); image && shown)
        image->colour.a = 0.7f * cueLeft_ / std::max(cueSeconds, 0.01f);
}

void PlayerHitFeedback::followTrail(float fill, float seconds)
{
    Image* trail = healthTrail.get();
    if (!trail)
        return;
    // Healing shows at once; a loss lingers, then drains away.
    if (fill >= trail->fillAmount())
        trail->setFillAmount(fill);
    else if (sinceHit_ >= trailDelay)
        trail->setFillAmount(std::max(fill, trail->fillAmount() - trailSpeed * seconds));
}

void PlayerHitFeedback::flashBar(float seconds)
{
    Image* bar = healthBar.get();
    if (!bar || barFlashLeft_ <= 0.0f)
        return;
    barFlashLeft_ = std::max(barFlashLeft_ - seconds, 0.0f);
    // The weight of white is the share of time left: 0.1 of 0.2 seconds gives half white, and zero
    // restores the saved colour exactly.
    bar->colour = glm::mix(barColour_, glm::vec4(1.0f), barFlashLeft_ / barFlashSeconds);
}

} // namespace dt
