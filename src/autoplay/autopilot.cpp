#include "autoplay/autopilot.h"

#include "autoplay/autoplay.h"
#include "autoplay/steering.h"

#include "content/city_blocks.h"
#include "content/touch_controls_content.h"
#include "flow/game_controller.h"
#include "flow/game_over_new.h"
#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/bike/bike_controller.h"
#include "platform/car/car_controller.h"
#include "platform/character/third_person_camera.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/kit/kit_gun.h"
#include "platform/kit/kit_player.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"
#include "player/bullet_firing.h"
#include "player/camera_input_feeder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace dt {

namespace {

// A tap is a finger down one frame and up the next; a little pause after
// each lets the interface answer before the next one.
constexpr long framesBetweenTaps = 18;
// Near enough to land a punch; the character stops short of bumping into them.
constexpr float punchReach = 1.3f;
constexpr long framesBetweenPunches = 36;
// Standing this near a marker counts as having been there.
constexpr float markerReach = 1.0f;
// Less than this in a second while on the way is being stuck.
constexpr long framesPerProgressCheck = 60;
constexpr float stuckDistance = 0.5f;
constexpr long framesOfSidestep = 45;
// Boarding plays the walk to the door and the climb in.
constexpr long framesOfBoarding = 7 * 60;
constexpr int boardingTries = 3;
constexpr long framesToReachTheDoor = 20 * 60;
constexpr float stepOutFromTheDoor = 1.5f;
// A car that moved less than this in a second is against something: it backs
// off on full lock, then swerves the other way past it. After this many
// tries it is left, and the rest of the way walked.
constexpr float stuckDriving = 1.0f;
constexpr long framesOfReversing = 90;
constexpr long framesOfSwerving = 60;
constexpr int unstickTries = 6;

// The middle blocks of the city have no buildings.
constexpr float openMiddle = 66.0f;

// One bullet brings an officer down, so officers take the rifle; gangsters and
// passers-by need two bullets a second apart and cars rockets, so they all take
// rockets, fired from beyond the reach of fists.
const char* weaponFor(LevelTarget target)
{
    switch (target) {
    case LevelTarget::TrafficCars:
    case LevelTarget::Civilians:
    case LevelTarget::Gangsters:
        return "RpgBtn";
    case LevelTarget::Police:
        return "RifleBtn";
    default:
        return nullptr;
    }
}

// Nearer than this a victim is shot rather than walked up to.
constexpr float gunReach = 25.0f;
// Gunmen shoot back from 10 m; the player backs off while nearer than this.
constexpr float keepAway = 12.0f;
// A car passing this near is gone before the view has turned onto it.
constexpr float carKeepAway = 8.0f;
// The guns fire along the view centre; aim at the chest, not the feet.
constexpr float chestHeight = 1.1f;
constexpr float carBodyHeight = 0.7f;
// Degrees one look drag of dragPixels turns the view: the look panel turns
// by the drag's length alone, whatever the frame's time.
constexpr float dragPixels = 10.0f;
constexpr float yawPerDrag =
    dragPixels * ThirdPersonCamera::standardYawSpeed / (lookSensitivityX * CameraInputFeeder::standardReferenceSpeed);
constexpr float pitchPerDrag =
    dragPixels * ThirdPersonCamera::standardPitchSpeed / (lookSensitivityY * CameraInputFeeder::standardReferenceSpeed);
// Where the look finger goes down: the right half, clear of every button.
constexpr glm::vec2 lookStart{900.0f, 400.0f};
constexpr float lookRoam = 250.0f;
// A slanted pair turns no less than this part of a full drag.
constexpr float smallestSlant = 0.02f;

float degrees(float radians) { return radians * 180.0f / 3.14159265f; }

glm::vec3 level(glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); }

SceneObject* activeObject(const World& world, const char* name)
{
    SceneObject* o = world.findAny(name);
    return o && o->activeInHierarchy() ? o : nullptr;
}

// A mission is won for the player once its completion panel has paid the
// reward into the store: the last level's end-of-game panel shows first, and
// the completion panel only 4 s later. The kit district's panel pays nothing.
bool rewardPaid(const World& world)
{
    SceneObject* panel = activeObject(world, "CompletePanel");
    if (!panel)
        return false;
    const GameOverNew* view = panel->get<GameOverNew>();
    return !view || (view->gainedScore > 0 && !GameController::LevelCompleted);
}

} // namespace

Autopilot::Autopilot(Engine& engine, int levelIndex)
    : engine_(engine),
      level_(levelIndex),
      target_(missionLevel(levelIndex).target),
      route_(cityRoads(), openMiddle),
      weaponButton_(weaponFor(target_)),
      fireButton_(levelIndex == kitDistrictLevel ? "FireBtn" : "ShootBtn")
{
    if (target_ != LevelTarget::Route)
        return;
    // The car parked beside the start, else the bike.
    for (auto [kind, button] : {std::pair{"Car", "GetInCarBtn"}, {"Bike", "GetOnBikeBtn"}}) {
        SceneObject* found =
            engine.world().findAny(fmt::format("Levels/Level{}/Level{}{}", levelIndex, levelIndex, kind));
        if (found) {
            vehicle_ = Ref<SceneObject>(found);
            boardButton_ = button;
            return;
        }
    }
}

Autopilot::~Autopilot()
{
    walk({0.0f, 0.0f});
    if (fingerDown_)
        engine_.input().endTouch(tapFinger);
    slantedHalfway_ = false;
    look({0.0f, 0.0f});
    holdFire(false);
}

std::optional<LevelResult> Autopilot::result() const
{
    const World& world = engine_.world();
    if (rewardPaid(world))
        return LevelResult::Won;
    if (activeObject(world, "FailPanel"))
        return LevelResult::Failed;
    return std::nullopt;
}

void Autopilot::step()
{
    ++frame_;
    if (fingerDown_) {
        engine_.input().endTouch(tapFinger);
        fingerDown_ = false;
    }
    if (answerPanels())
        return;
    SceneObject* player = engine_.world().findWithTag(tag::Player);
    if (player && level_ == kitDistrictLevel)
        playDistrict(*player);
    else if (player)
        play(*player);
}

// The call, the briefing and the objective stand between the player and the level.
bool Autopilot::answerPanels()
{
    // The cover between two levels: nothing to do but wait.
    if (activeObject(engine_.world(), "LoadingPanel")) {
        walk({0.0f, 0.0f});
        look({0.0f, 0.0f});
        holdFire(false);
        return true;
    }
    // An ad over the result panel is closed first, as a player closes it.
    for (const char* name : {"AdPlaceholder/AdClose", "IncomingCallPanel/Accept", "ContinueBtn", "objectivePanel/Cross",
                             "CompletePanel/NextBtn"}) {
        if (activeObject(engine_.world(), name)) {
            walk({0.0f, 0.0f});
            look({0.0f, 0.0f});
            holdFire(false);
            tap(name, framesBetweenTaps);
            return true;
        }
    }
    return false;
}

void Autopilot::play(SceneObject& player)
{
    const glm::vec3 here = player.transform().position();
    const SceneObject* root = engine_.world().findAny(fmt::format("Levels/Level{}", level_));
    auto goal = nextGoal(engine_.world(), target_, root, here, visited_, victim_.get());
    victim_ = goal && goal->victim ? Ref<SceneObject>(goal->object) : Ref<SceneObject>();
    if (!goal) {
        walk({0.0f, 0.0f});
        return;
    }
    const glm::vec3 way = level(goal->position - here);
    const float distance = glm::length(way);
    // Out of sight (behind a wreck, say) they are walked toward until they show.
    if (weaponButton_ && goal->victim && distance < gunReach && inSight(player, *goal->object)) {
        shoot(*goal, here);
        return;
    }
    look({0.0f, 0.0f});
    holdFire(false);
    if (!goal->victim && distance < markerReach)
        visited_.push_back(goal->object);
    if (boardButton_ && !goal->victim && rideRoute(here, *goal))
        return;
    const glm::vec2 stick = stickToward(here, goal->position, punchReach);
    if (goal->victim && distance < punchReach) {
        // Only enough push to keep facing them.
        walk(stick * 0.05f);
        tap("PunchBtn", framesBetweenPunches);
        return;
    }
    walk(stick);
}

void Autopilot::playDistrict(SceneObject& player)
{
    const glm::vec3 here = player.transform().position();
    auto goal = nextDistrictGoal(engine_.world(), here, [&](const SceneObject& o) { return inSight(player, o); });
    if (goal && goal->victim && inSight(player, *goal->object)) {
        shootLevel(*goal, player);
        return;
    }
    look({0.0f, 0.0f});
    holdFire(false);
    walk(goal ? stickToward(here, goal->position, markerReach) : glm::vec2(0.0f));
}

bool Autopilot::rideRoute(glm::vec3 here, const Goal& goal)
{
    if (SceneObject* vehicle = ridden()) {
        if (unsticks_ < unstickTries) {
            drive(*vehicle, goal.position);
            return true;
        }
        walk({0.0f, 0.0f});
        tap(vehicle->get<CarController>() ? "CarOutBtn" : "BikeOutBtn", framesBetweenTaps);
        boardings_ = boardingTries;
        return true;
    }
    const SceneObject* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->activeInHierarchy() || boardings_ >= boardingTries)
        return false;
    walk({0.0f, 0.0f});
    if (frame_ < boardingUntil_)
        return true;
    if (activeObject(engine_.world(), boardButton_)) {
        if (tap(boardButton_, framesBetweenTaps)) {
            boardingUntil_ = frame_ + framesOfBoarding;
            ++boardings_;
        }
        return true;
    }
    // A car that cannot be reached (someone in the way) is left for the walk.
    if (++framesToTheDoor_ > framesToReachTheDoor) {
        boardings_ = boardingTries;
        return false;
    }
    // Up to the driver's door, where the button shows, from a step out from
    // it so as not to walk into the car's corner.
    const SceneObject* door = nullptr;
    for (const SceneObject* part : vehicle->children())
        if (part->compareTag(tag::HandleTrigger))
            door = part;
    const glm::vec3 centre = vehicle->transform().position();
    const glm::vec3 handle = door ? door->transform().position() : centre;
    const glm::vec3 out = level(handle - centre);
    const glm::vec3 beside = glm::length(out) > 1e-3f ? handle + glm::normalize(out) * stepOutFromTheDoor : handle;
    if (glm::length(level(here - beside)) < markerReach)
        besideTheDoor_ = true;
    walk(stickToward(here, besideTheDoor_ ? handle : beside, 0.0f));
    return true;
}

SceneObject* Autopilot::ridden() const
{
    for (SceneObject* o : engine_.world().findAllWithTag(tag::Player)) {
        const auto* car = o->get<CarController>();
        const auto* bike = o->get<BikeController>();
        if ((car && car->enabled()) || (bike && bike->enabled()))
            return o;
    }
    return nullptr;
}

void Autopilot::drive(const SceneObject& vehicle, glm::vec3 goal)
{
    const glm::vec3 at = vehicle.transform().position();
    const glm::vec3 ahead = level(vehicle.transform().forward());
    const RigidBody* body = vehicle.get<RigidBody>();
    const float speed = body ? glm::dot(body->velocity(), ahead) : 0.0f;
    const glm::vec2 waypoint = route_.nextWaypoint({at.x, at.z}, {goal.x, goal.z});
    Pedals pedals = steerToward({at.x, at.z}, {ahead.x, ahead.z}, speed, waypoint);
    if (frame_ % framesPerProgressCheck == 0 && frame_ >= swerveUntil_) {
        if (glm::distance(at, lastVehiclePlace_) < stuckDriving) {
            ++unsticks_;
            reverseUntil_ = frame_ + framesOfReversing;
            swerveUntil_ = reverseUntil_ + framesOfSwerving;
        }
        lastVehiclePlace_ = at;
    }
    const float side = unsticks_ % 2 ? 1.0f : -1.0f;
    if (frame_ < reverseUntil_)
        pedals = {-1.0f, side};
    else if (frame_ < swerveUntil_)
        pedals = {0.6f, -side};
    walk({pedals.steer, pedals.throttle});
}

bool Autopilot::inSight(const SceneObject& player, const SceneObject& other) const
{
    const glm::vec3 eye = player.transform().position() + glm::vec3(0.0f, chestHeight, 0.0f);
    const glm::vec3 chest = other.transform().position() + glm::vec3(0.0f, chestHeight, 0.0f);
    const float distance = glm::distance(eye, chest);
    if (distance < 1e-3f)
        return true;
    const auto hit =
        engine_.physics().raycast(Ray{eye, (chest - eye) / distance}, distance, ~Layers::mask(player.layer()));
    if (!hit)
        return true;
    for (const SceneObject* o = hit->object; o; o = o->parent())
        if (o == &other)
            return true;
    return false;
}

glm::vec2 Autopilot::stickToward(glm::vec3 here, glm::vec3 goal, float arrived)
{
    const glm::vec2 waypoint = route_.nextWaypoint({here.x, here.z}, {goal.x, goal.z});
    const glm::vec3 heading = glm::vec3(waypoint.x, 0.0f, waypoint.y) - level(here);
    const float headingLength = glm::length(heading);
    glm::vec3 forward{0, 0, 1};
    if (const Camera* camera = Camera::main(engine_.screen()))
        if (glm::vec3 f = level(camera->object().transform().forward()); glm::length(f) > 1e-4f)
            forward = glm::normalize(f);
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    glm::vec2 stick{0.0f};
    if (headingLength > 1e-3f)
        stick = glm::vec2(glm::dot(heading, right), glm::dot(heading, forward)) / headingLength;
    if (frame_ % framesPerProgressCheck == 0) {
        if (glm::distance(here, lastPlace_) < stuckDistance && glm::length(level(goal - here)) > arrived) {
            sidestepUntil_ = frame_ + framesOfSidestep;
            ++sidesteps_;
        }
        lastPlace_ = here;
    }
    if (frame_ < sidestepUntil_)
        stick = sidesteps_ % 2 ? glm::vec2(stick.y, -stick.x) : glm::vec2(-stick.y, stick.x);
    return stick;
}

void Autopilot::walk(glm::vec2 stick)
{
    engine_.input().setAxis("Horizontal", stick.x);
    engine_.input().setAxis("Vertical", stick.y);
}

// Where the view centre must point for a shot to reach `aim`. The shot
// leaves the muzzle toward the point the view centre marks ahead, not along
// the view itself, so that point must lie on the line from the muzzle
// through the target.
const SceneObject* Autopilot::shownMuzzle() const
{
    for (const SceneObject* o : engine_.world().findAllNamed("firePoint"))
        if (o->activeInHierarchy())
            return o;
    return nullptr;
}

glm::vec3 Autopilot::shotAim(glm::vec3 eye, glm::vec3 aim, glm::vec3 targetVelocity) const
{
    const World& world = engine_.world();
    const SceneObject* marker = activeObject(world, "dummyTarget");
    const SceneObject* muzzle = shownMuzzle();
    if (!marker || !muzzle)
        return aim - eye;
    // Ahead of a moving target by the shot's time of flight.
    if (const auto* gun = muzzle->getInParent<BulletFiring>(); gun && gun->bulletSpeed > 0)
        aim +=
            targetVelocity * glm::distance(aim, muzzle->transform().position()) / static_cast<float>(gun->bulletSpeed);
    const float ahead = glm::distance(marker->transform().position(), eye);
    const glm::vec3 from = muzzle->transform().position();
    if (glm::distance(aim, from) < 1e-3f)
        return aim - eye;
    const glm::vec3 line = glm::normalize(aim - from);
    const glm::vec3 offset = from - eye;
    const float along = glm::dot(offset, line);
    const float square = along * along - glm::dot(offset, offset) + ahead * ahead;
    if (square < 0.0f)
        return aim - eye;
    return from + line * (std::sqrt(square) - along) - eye;
}

void Autopilot::shoot(const Goal& goal, glm::vec3 here)
{
    walk({0.0f, 0.0f});
    // Until the gun shows in the hand: a tap can land while a panel is
    // still going away.
    if (!shownMuzzle()) {
        tap(weaponButton_, framesBetweenTaps);
        return;
    }
    if (!activeObject(engine_.world(), "ShootBtn")) {
        tap("AimBtn", framesBetweenTaps);
        return;
    }
    const Camera* camera = Camera::main(engine_.screen());
    if (!camera)
        return;
    const Transform& eye = camera->object().transform();
    const bool car = goal.object->compareTag(tag::TrafficCar);
    const glm::vec3 aim = goal.position + glm::vec3(0.0f, car ? carBodyHeight : chestHeight, 0.0f);
    const RigidBody* body = goal.object->getInChildren<RigidBody>();
    const glm::vec3 wanted = shotAim(eye.position(), aim, body ? body->velocity() : glm::vec3(0.0f));
    const glm::vec3 forward = eye.forward();
    const glm::vec3 flatForward = level(forward);
    const glm::vec3 flatWanted = level(wanted);
    if (glm::length(flatForward) < 1e-4f || glm::length(flatWanted) < 1e-3f)
        return;
    const glm::vec3 right{flatForward.z, 0.0f, -flatForward.x};
    const glm::vec3 away = level(here - goal.position);
    if (glm::length(away) < (car ? carKeepAway : keepAway))
        walk(glm::normalize(glm::vec2(glm::dot(away, right), glm::dot(away, flatForward))));
    const float yawError = degrees(std::atan2(glm::dot(flatWanted, right), glm::dot(flatWanted, flatForward)));
    const float pitchError =
        degrees(std::atan2(wanted.y, glm::length(flatWanted)) - std::atan2(forward.y, glm::length(flatForward)));
    // Half the target's width and height as seen from the eye.
    const float reach = glm::length(level(aim - eye.position()));
    const float yawSlack = degrees(std::atan2(car ? 0.8f : 0.25f, reach));
    const float pitchSlack = degrees(std::atan2(car ? 0.5f : 0.4f, reach));
    const bool onTarget = std::abs(yawError) < yawSlack && std::abs(pitchError) < pitchSlack;
    // Halfway through a slanted pair the tilt is off by a drag's worth.
    if (!slantedHalfway_)
        holdFire(onTarget);
    look(onTarget ? glm::vec2(0.0f) : glm::vec2(yawError / yawPerDrag, pitchError / pitchPerDrag));
}

void Autopilot::shootLevel(const Goal& goal, SceneObject& player)
{
    walk({0.0f, 0.0f});
    const auto* kit = player.get<KitPlayer>();
    const Camera* camera = Camera::main(engine_.screen());
    if (!kit || !camera)
        return;
    if (!kit->aiming()) {
        holdFire(false);
        tap("AimBtn", framesBetweenTaps);
        return;
    }
    const KitGun* gun = kit->gun.get();
    const SceneObject* muzzle = gun && gun->muzzle ? gun->muzzle.get() : &player;
    const glm::vec3 wanted = level(goal.position - muzzle->transform().position());
    const glm::vec3 view = level(camera->object().transform().forward());
    const glm::vec3 facing = level(player.transform().forward());
    if (glm::length(wanted) < 1e-3f || glm::length(view) < 1e-4f || glm::length(facing) < 1e-4f)
        return;
    auto yawFrom = [&](glm::vec3 from) {
        const glm::vec3 right{from.z, 0.0f, -from.x};
        return degrees(std::atan2(glm::dot(wanted, right), glm::dot(wanted, from)));
    };
    const float viewError = yawFrom(view);
    // Half a body's width as seen from the muzzle.
    const float slack = degrees(std::atan2(0.25f, glm::length(wanted)));
    holdFire(std::abs(yawFrom(facing)) < slack);
    look(std::abs(viewError) < slack * 0.5f ? glm::vec2(0.0f) : glm::vec2(viewError / yawPerDrag, 0.0f));
}

// The panel turns the view by the direction of a drag, not its length, so a
// turn smaller than a full drag's is made of drags on some frames and rests
// on the others. A small turn across is made of two drags slanted up and
// then down by the same amount, which turn by just that much and leave the
// tilt where it was.
void Autopilot::look(glm::vec2 turn)
{
    Input& input = engine_.input();
    if (slantedHalfway_) {
        slantedHalfway_ = false;
        drag({slant_.x, -slant_.y});
        return;
    }
    const float wanted = glm::length(turn);
    if (wanted < 1e-3f) {
        if (lookDown_)
            input.endTouch(lookFinger);
        lookDown_ = false;
        lookOwed_ = 0.0f;
        return;
    }
    if (!lookDown_) {
        lookAt_ = lookStart;
        input.beginTouch(lookFinger, lookAt_);
        lookDown_ = true;
        return;
    }
    if (std::abs(turn.x) < 1.0f && std::abs(turn.x) > smallestSlant && std::abs(turn.y) < 1.0f) {
        const float across = turn.x / 2.0f;
        slant_ = {across, std::sqrt(1.0f - across * across)};
        slantedHalfway_ = true;
        drag(slant_);
        return;
    }
    lookOwed_ += std::min(wanted, 1.0f);
    if (lookOwed_ < 1.0f)
        return;
    lookOwed_ -= 1.0f;
    drag(turn / wanted);
}

void Autopilot::drag(glm::vec2 direction)
{
    Input& input = engine_.input();
    const glm::vec2 next = lookAt_ + direction * dragPixels;
    if (glm::distance(next, lookStart) > lookRoam) {
        // Out of room: lift and put the finger down again in the middle.
        input.endTouch(lookFinger);
        lookDown_ = false;
        slantedHalfway_ = false;
        return;
    }
    lookAt_ = next;
    input.moveTouch(lookFinger, lookAt_);
}

void Autopilot::holdFire(bool hold)
{
    if (hold == fireDown_)
        return;
    if (hold) {
        SceneObject* button = activeObject(engine_.world(), fireButton_);
        if (!button)
            return;
        engine_.input().beginTouch(fireFinger, layoutRectOf(*button).center());
    } else {
        engine_.input().endTouch(fireFinger);
    }
    fireDown_ = hold;
}

// Down on the middle of the button as a finger would be, up on the next frame.
bool Autopilot::tap(const char* buttonName, long pause)
{
    if (frame_ < quietUntil_ || fingerDown_)
        return false;
    SceneObject* button = activeObject(engine_.world(), buttonName);
    if (!button)
        return false;
    engine_.input().beginTouch(tapFinger, layoutRectOf(*button).center());
    fingerDown_ = true;
    quietUntil_ = frame_ + pause;
    return true;
}

} // namespace dt
