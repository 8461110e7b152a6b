#pragma once

#include "autoplay/level_goals.h"
#include "autoplay/street_route.h"
#include "platform/ref.h"

#include <optional>
#include <vector>

namespace dt {

class Engine;
class SceneObject;

enum class LevelResult { Won, Failed, TimedOut };

// Plays one mission level (or the kit district) the way a player would: taps
// the call, dialogue and objective buttons, pushes the joystick toward the
// next goal in view, takes the level's gun by its button and turns the view
// onto a victim by look drags before holding fire, and drives a route level's
// car with the same axes a keyboard gives. It reads where things are and
// touches nothing but the input.
class Autopilot {
public:
    static constexpr int tapFinger = 40;
    static constexpr int lookFinger = 41;
    static constexpr int fireFinger = 42;

    Autopilot(Engine& engine, int level);
    ~Autopilot();

    // Reads the frame's world and sets the input for the next one.
    void step();
    // Won once the level's completion panel has paid its reward, failed once
    // the failure panel shows.
    std::optional<LevelResult> result() const;

private:
    bool answerPanels();
    void play(SceneObject& player);
    // The kit district: fighters and the cyclist shot with the kit gun, then
    // the walk to his end point.
    void playDistrict(SceneObject& player);
    // The joystick along the streets toward `goal`, stepping aside when
    // nothing has moved for a while (unless within `arrived` of it).
    glm::vec2 stickToward(glm::vec3 here, glm::vec3 goal, float arrived);
    // Route levels: into the level's car (or onto its bike) by its button,
    // then along the streets from marker to marker at the wheel. False once
    // there is no vehicle to take, and the route is walked.
    bool rideRoute(glm::vec3 here, const Goal& goal);
    void drive(const SceneObject& vehicle, glm::vec3 goal);
    // The car or bike the player rides now, if any.
    SceneObject* ridden() const;
    // Nothing solid stands between the player's eyes and their chest.
    bool inSight(const SceneObject& player, const SceneObject& other) const;
    void walk(glm::vec2 stick);
    // Weapon drawn and aimed, the view turned onto the victim, fire held
    // while the view centre is on them.
    void shoot(const Goal& goal, glm::vec3 here);
    // The kit gun fires level along the player's facing, which follows the
    // view while aiming: the view is turned until the muzzle points at them.
    void shootLevel(const Goal& goal, SceneObject& player);
    // One frame of finger drag over the look panel toward `turn` (screen
    // directions: x right, y up), or the finger lifted for a zero turn.
    void look(glm::vec2 turn);
    // The look finger one step further along `direction`.
    void drag(glm::vec2 direction);
    // The muzzle of the gun in the player's hand, if one is drawn.
    const SceneObject* shownMuzzle() const;
    glm::vec3 shotAim(glm::vec3 eye, glm::vec3 aim, glm::vec3 targetVelocity) const;
    void holdFire(bool hold);
    // Nothing more is tapped for `pause` frames after.
    bool tap(const char* buttonName, long pause);

    Engine& engine_;
    int level_;
    LevelTarget target_;
    StreetRoute route_;
    long frame_ = 0;
    long quietUntil_ = 0;
    std::vector<const SceneObject*> visited_;
    Ref<SceneObject> victim_;
    // Getting round whatever stands in the way: where the player was a
    // second ago, and how long to keep stepping aside.
    glm::vec3 lastPlace_{0.0f};
    long sidestepUntil_ = 0;
    int sidesteps_ = 0;
    bool fingerDown_ = false;
    // The button of the gun this level is played with; none for fists.
    const char* weaponButton_ = nullptr;
    bool lookDown_ = false;
    glm::vec2 lookAt_{0.0f};
    float lookOwed_ = 0.0f;
    // The first of a slanted pair of drags is made; the second comes next.
    bool slantedHalfway_ = false;
    glm::vec2 slant_{0.0f};
    // The level's own car or bike, and the button that boards it.
    Ref<SceneObject> vehicle_;
    const char* boardButton_ = nullptr;
    long boardingUntil_ = 0;
    long framesToTheDoor_ = 0;
    bool besideTheDoor_ = false;
    int boardings_ = 0;
    long reverseUntil_ = 0;
    long swerveUntil_ = 0;
    int unsticks_ = 0;
    glm::vec3 lastVehiclePlace_{0.0f};
    // The fire button held down while on target.
    const char* fireButton_;
    bool fireDown_ = false;
};

} // namespace dt
