/*
 * Base fixture for the shooter tests: it puts a ground and an event hub into the world, supplies
 * the kit templates, and offers fists that a test can strike with. The strikes go through Dispatch
 * straight to a component's trigger handlers, so a hit needs no physics step and its effect can be
 * checked at once.
 */
#pragma once

#include "content/enemy_content.h"
#include "content/kit_content.h"
#include "flow/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/dispatch.h"
#include "platform/engine.h"
#include "platform/kit/kit_event_hub.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dt::test {

// The shooter-kit district's pieces as content builds them, on a ground.
class ShooterTest : public GameTest {
protected:
    void SetUp() override
    {
        SceneObject& g = world.create("Ground");
        g.setTag("Ground");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0.
        g.transform().setPosition({0, -0.5f, 0});
        g.add<Collider>(boxShape({200, 1, 200}));
        hub = &world.create("KitEventHub").add<KitEventHub>();
    }

    const KitTemplates& templates()
    {
        // Built once and shared by later tests in the process. The enemies come first because the
        // kit is made from them.
        static const EnemyTemplates enemies = makeEnemyTemplates();
        static const KitTemplates kit = makeKitTemplates(enemies);
        return kit;
    }

    // A collider that strikes whoever it is handed to, tagged like a fist.
    Collider& fist(const std::string& tag, SceneObject* parent = nullptr)
    {
        SceneObject& f = world.create("Fist", parent);
        f.setTag(tag);
        // Parked far below the ground so it touches nobody by itself; a strike happens when it is
        // passed to enter().
        f.transform().setPosition({0, -50, 0});
        auto& c = f.add<Collider>(sphereShape(0.2f));
        c.setTrigger(true);
        return c;
    }

    static void enter(Component& target, Collider& other) { Dispatch::triggerEnter(target, other); }
    static void leave(Component& target, Collider& other) { Dispatch::triggerExit(target, other); }

    int liveNamed(const std::string& name) const
    {
        int count = 0;
        // Objects already marked destroyed can still be found by name, so they are left out of the
        // count.
        for (SceneObject* o : world.findAllNamed(name))
            count += o->destroyed() ? 0 : 1;
        return count;
    }

    KitEventHub* hub = nullptr;
};

} // namespace dt::test
