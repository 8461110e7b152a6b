#include "player/shooter_pickups.h"

#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/audio/audio_refs.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/preference_store.h"
#include "player/effects.h"

namespace dt {

void ShooterPickups::onTriggerEnter(Collider& other)
{
    SceneObject& thing = other.object();
    // One pickup may touch several of the player's colliders in a step.
    if (!thing.activeInHierarchy())
        return;
    if (thing.compareTag(tag::Cash)) {
        prefs().setInt(key::Coin, prefs().getInt(key::Coin) + cashValue);
        play(CashPickUp);
        removeObject(thing);
    } else if (thing.compareTag(tag::CompletePoint) && !completed_) {
        completed_ = true;
        if (GameController* controller = GameController::Instance.get())
            controller->Scess();
    }
}

} // namespace dt
