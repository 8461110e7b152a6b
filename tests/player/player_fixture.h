/*
 * Supplies the common ground for the player tests: a small animator controller, and a fixture that
 * adds helpers for enemies, trigger volumes and the game controller to GameTest. Helpers place
 * objects in the fixture's world and return references to the component or object that a test goes
 * on to change.
 */
#pragma once

#include "enemies/enemy_states.h"
#include "flow/game_controller.h"
#include "flow/task_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/preference_store.h"

#include "support/game_test.h"
#include "support/labelled_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace dt::test {

// The player's animator parameters and the states the player's parts play.
inline std::shared_ptr<const AnimatorController> playerTestController()
{
    // Built on first use and then shared by later calls in the same process. It is handed out as
    // const because a change made by one test would reach the others.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"InputMagnitude", ParameterType::Float}, {"FightIndex", ParameterType::Int}};
        for (const char* flag : {"Pistol", "Rifle", "Rpg", "Aiming", "Combat", "TakingCall", "Punch1", "Punch2",
                                 "Punch3", "Kick1", "Kick2", "Kick3", "Hit", "Hit1", "Hit2"})
            c->parameters.push_back({flag, ParameterType::Bool});
        AnimatorLayer base;
        base.name = "Base";
        // Only the states are set up, with no transitions between them, so this controller suits
        // tests of single parts rather than of the whole animation flow.
        for (const char* name : {"Idle", "PistolShoot", "RifleShoot", "RpgShoot", "Die"})
            base.states.push_back(AnimationState{name, 1.0f, false});
        c->layers = {base};
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

class PlayerTest : public GameTest {
protected:
    Animator& animator(SceneObject& on) { return on.add<Animator>(playerTestController()); }
    // A trigger volume that code moves about (a static collider follows its object).
    SceneObject& triggerVolume(const std::string& name, const std::string& tag, glm::vec3 position, float radius = 0.3f)
    {
        SceneObject& o = place(name, position);
        o.setTag(tag);
        o.add<Collider>(sphereShape(radius)).setTrigger(true);
        return o;
    }
    // A character the player's parts can hurt: no fighting of its own.
    EnemyStates& enemy(const std::string& name, const std::string& tag, glm::vec3 position)
    {
        SceneObject& o = place(name, position);
        o.setTag(tag);
        // Raising the box by half its height puts the object's position at the feet: it covers y
        // from 0 to 2 above that point.
        o.add<Collider>(boxShape({1.0f, 2.0f, 1.0f}, {0, 1.0f, 0}));
        return o.add<EnemyStates>();
    }
    // The gameplay controller with what the player's parts reach through it.
    GameController& controller()
    {
        SceneObject& root = place("GameController");
        GameController& c = root.add<GameController>();
        // The panels start hidden, so a test can tell that the game opened one by finding it
        // active.
        c.FailPanel = hidden("FailPanel");
        c.CompletePanel = hidden("CompletePanel");
        c.Gameendpanel = hidden("Gameendpanel");
        c.PlayerBrifecase = place("PlayerBrifecase");
        c.CoinPickUpSound = sound("CoinPickUpSound");
        c.CashPickUp = sound("CashPickUp");
        c.BonusPickUpSound = sound("BonusPickUpSound");
        c.LevelUpSound = sound("LevelUpSound");
        return c;
    }

    // The engine belongs to the base class, so it already exists when this reference is bound.
    PreferenceStore& store = engine.preferences();
};

} // namespace dt::test
