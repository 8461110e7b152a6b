#pragma once

#include "content/enemy_content.h"
#include "enemies/enemy_gun.h"
#include "enemies/enemy_states.h"
#include "game/vocabulary.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"
#include "support/plain_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace dt::test {

// Stands in for the traffic package's pedestrian controller and traffic AI.
class StandIn : public Component {};

class EnemyTest : public GameTest {
protected:
    SceneObject& ground()
    {
        SceneObject& g = world.create("Ground");
        g.setTag("Ground");
        // The box is 1 m high, so a centre at -0.5 puts its upper face at y = 0, where the
        // characters' feet are.
        g.transform().setPosition({0, -0.5f, 0});
        g.add<Collider>(boxShape({200, 1, 200}));
        return g;
    }

    SceneObject& player(glm::vec3 position) { return plainPlayer(world, position); }

    // A character the way content builds one, without gravity so that test
    // positions stay put between frames.
    EnemyStates& character(const std::string& name, glm::vec3 position)
    {
        SceneObject& o = world.create(name);
        o.transform().setPosition(position);
        BodySettings body;
        body.mass = 70.0f;
        body.useGravity = false;
        // Keeps the upright capsule from tipping over when something pushes it.
        body.freezeRotation = {true, true, true};
        o.add<RigidBody>(body);
        // The solid capsule goes first and the trigger box second; tests pick colliders by this
        // order. Half the height as the centre offset puts the feet at the object's origin.
        o.add<Collider>(capsuleShape(0.35f, 1.8f, Axis::Y, {0, 0.9f, 0}));
        o.add<Collider>(boxShape({1.0f, 1.9f, 1.0f}, {0, 0.95f, 0})).setTrigger(true);
        o.add<Animator>(enemyAnimatorController());
        // Added last, so that the body, colliders and animator are already on the object.
        return o.add<EnemyStates>();
    }

    EnemyStates& gangster(glm::vec3 position, bool shooter = false)
    {
        EnemyStates& e = character("Gangster", position);
        e.object().setTag("Enemy");
        e.Enemy = true;
        e.isPedestrain = false;
        // Puts the character into the fight from the start, where a plain character() needs a hit
        // first.
        e.isinitialized = true;
        e.canFight = !shooter;
        e.canShoot = shooter;
        return e;
    }

    // Dereferenced without a check, so the object must have an Animator, as those from character()
    // do; the same goes for the body below.
    Animator& animatorOf(EnemyStates& e) { return *e.object().get<Animator>(); }
    RigidBody& bodyOf(EnemyStates& e) { return *e.object().get<RigidBody>(); }

    int liveNamed(const std::string& name) const
    {
        int count = 0;
        for (SceneObject* o : world.findAllNamed(name))
            count += o->destroyed() ? 0 : 1;
        return count;
    }

    void setMode(int mode, int level = 0)
    {
        // Deaths are counted and police called according to these two values, so they must be
        // written before the victim dies.
        engine.preferences().setInt("Mode", mode);
        engine.preferences().setInt("CurrentLevel", level);
    }
};

} // namespace dt::test
