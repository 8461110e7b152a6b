#include "app/fight_scene.h"

#include "content/flow_scenes.h"
#include "game/vocabulary.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "player/melee_attcks.h"

#include <algorithm>
#include <cmath>

namespace dt {

// Takes the part of a player who answers, reads, and fights.
class FightDirector : public Component {
protected:
    void onFrame() override
    {
        press("Accept");
        press("ContinueBtn");
        press("Cross");
        SceneObject* player = world().findWithTag(tag::Player);
        SceneObject* enemy = world().findWithTag(tag::Enemy);
        if (!player || !enemy)
            return;
        glm::vec3 towards = enemy->transform().position() - player->transform().position();
        towards.y = 0.0f;
        if (glm::length(towards) > 0.01f) {
            player->transform().setRotation(lookRotation(towards));
            lookAlong(towards);
        }
        untilBlow_ -= gameClock().deltaTime();
        if (untilBlow_ > 0.0f || glm::length(towards) > 2.5f)
            return;
        untilBlow_ = fightBlowSeconds;
        if (MeleeAttcks* melee = player->getInChildren<MeleeAttcks>())
            melee->OnPointerClick_punch();
    }

private:
    // Turns the follow camera the way the fight is, as a player's thumb
    // would: a little to the left of the opponent, so he stands clear of the
    // player on the right of the picture.
    void lookAlong(const glm::vec3& towards) const
    {
        for (const ThirdPersonCamera* view : world().findComponents<ThirdPersonCamera>()) {
            const float wanted = glm::degrees(std::atan2(towards.x, towards.z)) - 18.0f;
            const float error = std::remainder(wanted - view->yaw(), 360.0f);
            input().setAxis(view->lookXAxis, std::clamp(error / 20.0f, -1.0f, 1.0f));
        }
    }

    void press(const char* name) const
    {
        SceneObject* o = world().find(name);
        if (Button* b = o ? o->get<Button>() : nullptr; b && o->activeInHierarchy())
            b->press();
    }

    float untilBlow_ = 0.0f;
};

void buildFightScene(World& world)
{
    PreferenceStore& saved = world.engine().preferences();
    saved.setInt(key::Mode, mode::mission);
    saved.setInt(key::CurrentLevel, 1);
    buildGameplayScene(world);
    world.create("FightDirector").add<FightDirector>();
}

} // namespace dt
