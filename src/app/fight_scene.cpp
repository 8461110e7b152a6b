#include "app/fight_scene.h"

#include "content/flow_scenes.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/button.h"
#include "player/melee_attcks.h"

namespace dt {

// Takes the part of a player who answers, reads, and fights.
class FightDirector : public Component {
protected:
    void onFrame() override
    {
        press("Accept");
        press("Cross");
        SceneObject* player = world().findWithTag("Player");
        SceneObject* enemy = world().findWithTag("Enemy");
        if (!player || !enemy)
            return;
        glm::vec3 towards = enemy->transform().position() - player->transform().position();
        towards.y = 0.0f;
        if (glm::length(towards) > 0.01f)
            player->transform().setRotation(lookRotation(towards));
        untilBlow_ -= gameClock().deltaTime();
        if (untilBlow_ > 0.0f || glm::length(towards) > 2.5f)
            return;
        untilBlow_ = fightBlowSeconds;
        if (MeleeAttcks* melee = player->getInChildren<MeleeAttcks>())
            melee->OnPointerClick_punch();
    }

private:
    static void press(const char* name)
    {
        SceneObject* o = world().find(name);
        if (Button* b = o ? o->get<Button>() : nullptr; b && o->activeInHierarchy())
            b->press();
    }

    float untilBlow_ = 0.0f;
};

void buildFightScene()
{
    prefs().setInt("Mode", 2);
    prefs().setInt("CurrentLevel", 1);
    buildGameplayScene();
    world().create("FightDirector").add<FightDirector>();
}

} // namespace dt
