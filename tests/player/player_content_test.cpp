#include "player_fixture.h"

#include "content/player_content.h"
#include "content/ui_kit.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/ui_rect.h"
#include "player/bullet_firing.h"
#include "player/damage_collider.h"
#include "player/gun_switch.h"
#include "player/melee_attcks.h"
#include "player/my_bullet.h"

#include <set>

namespace dt::test {
namespace {

class PlayerContentTest : public PlayerTest {
protected:
    void SetUp() override
    {
        world.build([&] { buildScene(); });
        frames(10);
    }
    void buildScene()
    {
        game = &controller();
        SceneObject& ground = place("Ground", {0, -0.5f, 0});
        ground.setTag("Ground");
        ground.add<Collider>(boxShape({200, 1, 200}));
        SceneObject& cameraObject = place("PlayerCamera", {0, 3, -6});
        cameraObject.add<Camera>().isMain = true;
        templates = makePlayerTemplates();
        PlayerCharacterSetup setup;
        setup.view = buildPlayerView(cameraObject);
        setup.controls = &ui::canvas(world, "PlayerControls");
        setup.bars = buildPlayerHealthBars(ui::canvas(world, "PlayerCanvas"), ui::canvas(world, "CarCanvas"),
                                           ui::canvas(world, "BikeCanvas"));
        setup.templates = &templates;
        setup.police = makeTemplate("Officer", [](SceneObject&) {});
        root = &place("Player0");
        hero = buildPlayerCharacter(*root, setup);
        view = setup.view;
    }

    // The name must exist in the world, because a reference cannot stand for nothing. Where
    // absence is a valid outcome, use copies() or world.findAny().
    SceneObject& named(const char* name) const
    {
        SceneObject* o = world.findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Triggers the button directly as one complete press. Firing depends on how long the button is
    // held, so those tests use pointerDown() and pointerUp() instead.
    void press(const char* button) { named(button).get<Button>()->press(); }
    Animator& anim() const { return *hero.weapons->PlayerAnim; }
    long copies(const char* name) const { return static_cast<long>(world.findAllNamed(name).size()); }
    glm::vec3 heroAt() const { return root->transform().position(); }

    GameController* game = nullptr;
    PlayerTemplates templates;
    SceneObject* root = nullptr;
    PlayerCharacter hero;
    PlayerView view;
};

TEST(PlayerAnimatorControllerTest, IsWiredWithoutMistakes)
{
    EXPECT_EQ(controllerProblems(*playerAnimatorController()), std::vector<std::string>{});
}

TEST(PlayerAnimatorControllerTest, EveryEventReachesAnOperationOfThePlayersBody)
{
    const OperationTable& melee = operationTableOf<MeleeAttcks>();
    const OperationTable& weapons = operationTableOf<GunSwitch>();
    std::set<std::string> called;
    for (const AnimatorLayer& layer : playerAnimatorController()->layers)
        for (const AnimationState& state : layer.states)
            for (const AnimationEvent& event : state.events) {
                // An event is sent by operation name, so a misspelt one would match neither table.
                // Either component may own the operation.
                EXPECT_TRUE(melee.find(event.operation) || weapons.find(event.operation)) << event.operation;
                called.insert(event.operation);
            }
    // The opposite check: each of these operations must be used by at least one event. A hit box
    // whose disabling event was dropped would otherwise go unnoticed here.
    for (const char* op : {"EnableRightHandHitBox", "DisableRightHandHitBox", "EnableLeftHandHitBox",
                           "DisableLeftHandHitBox", "EnableRightLegHitBox", "DisableRightLegHitBox",
                           "EnableLeftLegHitBox", "DisableLeftLegHitBox", "PunchSFX", "KickSFX", "DeathSFX", "FootSFX"})
        EXPECT_TRUE(called.count(op)) << op;
}

TEST(PlayerAnimatorControllerTest, OffersTheNamesTheGameUses)
{
    const AnimatorController& c = *playerAnimatorController();
    for (const char* p : {"InputMagnitude", "FightIndex", "Pistol", "Rifle", "Rpg", "Aiming", "Combat", "TakingCall",
                          "Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "Hit", "Hit1", "Hit2"})
        EXPECT_GE(findParameter(c, p), 0) << p;
    // Searches all the layers, since the shooting states sit on the upper-body layer and not on
    // the base layer.
    auto hasState = [&](const char* name) {
        for (const AnimatorLayer& layer : c.layers)
            if (findState(layer, name) >= 0)
                return true;
        return false;
    };
    for (const char* s : {"Die", "PistolShoot", "RifleShoot", "RpgShoot", "Hit1", "Hit2", "Punch1", "Kick3"})
        EXPECT_TRUE(hasState(s)) << s;
}

TEST_F(PlayerContentTest, CharacterHasItsNamedParts)
{
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(hero.body->name(), "Player Senor");
    for (const char* box : {"RightHandHitBox", "LeftHandHitBox", "RightLegHitbox", "LeftLegHitBox"}) {
        SceneObject& b = named(box);
        EXPECT_EQ(b.tag(), "HitBox") << box;
        EXPECT_NE(b.get<DamageCollider>(), nullptr) << box;
        EXPECT_GT(b.get<DamageCollider>()->Damage, 0) << box;
        EXPECT_TRUE(b.get<Collider>()->isTrigger()) << box;
        // Hit boxes start switched off and are turned on by animation events during an attack, so
        // touching the idle player does not count as a strike.
        EXPECT_FALSE(b.activeSelf()) << box;
    }
    for (BulletFiring* gun : hero.guns) {
        EXPECT_FALSE(gun->object().activeSelf());
        EXPECT_TRUE(gun->projectile);
        // All the guns must share the view's one aim target, or switching weapons would change
        // where shots go.
        EXPECT_EQ(gun->dummyTarget.get(), view.aimTarget);
    }
    EXPECT_EQ(view.aimTarget->name(), "dummyTarget");
    EXPECT_TRUE(hero.guns[2]->projectile->name == "Rocket");
    EXPECT_FALSE(named("CellPhone").activeSelf());
    EXPECT_TRUE(hero.melee->IsPlayer);
    EXPECT_EQ(hero.melee->MeleeString.size(), 6u);
}

TEST_F(PlayerContentTest, ControlsShowWhenTheCharacterStarts)
{
    EXPECT_TRUE(hero.controls->activeSelf());
    EXPECT_EQ(hero.controls->name(), "MeleeControls");
    EXPECT_TRUE(named("combatBtn").activeSelf());
    EXPECT_FALSE(named("ShootBtn").activeSelf());
    EXPECT_FALSE(named("PointerImg").activeSelf());
}

TEST_F(PlayerContentTest, WeaponButtonsSelectGunsAndTheAimButtonAims)
{
    const char* buttons[] = {"PistolBtn", "RifleBtn", "RpgBtn"};
    for (int i = 0; i < 3; ++i) {
        press(buttons[i]);
        // Checks all three guns after each press, so a gun left on from the previous choice fails
        // as well.
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(hero.guns[g]->object().activeSelf(), g == i) << buttons[i];
    }
    press("AimBtn");
    EXPECT_TRUE(anim().getBool("Aiming"));
    EXPECT_FLOAT_EQ(view.camera->defaultDistance, GunSwitch::aimView.distance);
    // The animator needs time to move into the aiming pose. The launcher was chosen last, so
    // RpgAim is the pose to expect.
    advance(0.2f);
    EXPECT_TRUE(anim().isInState(0, "RpgAim"));

    // Going back to fists must also end aiming and restore the camera distance.
    press("FistBtn");
    EXPECT_FALSE(anim().getBool("Aiming"));
    EXPECT_FLOAT_EQ(view.camera->defaultDistance, GunSwitch::normalView.distance);
}

TEST_F(PlayerContentTest, HoldingTheFireButtonFiresBulletsUntilReleased)
{
    press("RifleBtn");
    press("AimBtn");
    SceneObject& fire = named("ShootBtn");
    pointerDown(fire, {0, 0});
    advance(0.5f);
    long fired = copies("Bullet(Clone)");
    // A lower bound, so the exact rate of fire may be tuned without breaking the test.
    EXPECT_GE(fired, 3);
    pointerUp(fire);
    advance(0.5f);
    // Equality means that no shot follows the release, and also that the bullets already fired
    // still exist half a second later.
    EXPECT_EQ(copies("Bullet(Clone)"), fired);
    EXPECT_EQ(named("Bullet(Clone)").tag(), "Bullet");
}

TEST_F(PlayerContentTest, ABulletOnTheAimLineKillsAPoliceOfficer)
{
    EnemyStates& officer = enemy("Officer", "Police", {0, 0, 12});
    officer.Police = true;
    officer.isPedestrain = false;
    // The larger box, three wide and four high from the ground up, lets the shot land without
    // depending on the exact height or side offset of the aim line.
    officer.object().get<Collider>()->setShape(boxShape({3, 4, 1}, {0, 2, 0}));
    frame();
    press("PistolBtn");
    press("AimBtn");
    advance(0.5f);
    pointerDown(named("ShootBtn"), {0, 0});
    advance(1.0f);
    pointerUp(named("ShootBtn"));
    EXPECT_TRUE(officer.isDead);
}

TEST_F(PlayerContentTest, EachAttackButtonStrikesWithItsLimbAndSwitchesItsHitBoxOnAndOff)
{
    press("PunchBtn"); // raises the guard
    for (auto [button, leg] : {std::pair{"PunchBtn", false}, std::pair{"KickBtn", true}}) {
        SCOPED_TRACE(button);
        press(button);
        const std::string attack = hero.melee->MeleeString[hero.melee->Melee];
        EXPECT_EQ(attack.rfind("Kick", 0) == 0, leg) << attack;
        const bool leftSide = attack == "Punch2" || attack == "Kick2";
        const char* box =
            leg ? (leftSide ? "LeftLegHitBox" : "RightLegHitbox") : (leftSide ? "LeftHandHitBox" : "RightHandHitBox");
        bool wasOn = false;
        for (int i = 0; i < 60; ++i) {
            frame();
            wasOn = wasOn || named(box).activeSelf();
        }
        EXPECT_TRUE(wasOn) << attack;
        EXPECT_FALSE(named(box).activeSelf()) << attack;
        EXPECT_TRUE(anim().isInState(0, "CombatIdle"));
    }
}

TEST_F(PlayerContentTest, WhileAimingTheFireButtonTakesThePunchButtonsPlace)
{
    auto rectOf = [&](const char* name) { return named(name).get<UiRect>()->screenRect(); };
    const PixelRect punchPlace = rectOf("PunchBtn");
    EXPECT_FALSE(named("AimBtn").activeInHierarchy()) << "fists have nothing to aim";
    // Aim with fists comes only from the weapon operation itself.
    hero.weapons->GunAiming();
    frame();
    EXPECT_TRUE(named("ShootBtn").activeInHierarchy());
    EXPECT_FALSE(named("PunchBtn").activeSelf()) << "aiming with fists: fire must not lie over a live punch";
    EXPECT_TRUE(named("KickBtn").activeInHierarchy());
    EXPECT_EQ(rectOf("ShootBtn").min, punchPlace.min);
    EXPECT_EQ(rectOf("ShootBtn").size, punchPlace.size);

    hero.weapons->GunAiming();
    frame();
    EXPECT_FALSE(named("ShootBtn").activeInHierarchy());
    EXPECT_TRUE(named("PunchBtn").activeInHierarchy()) << "leaving aim gives the place back";

    press("PistolBtn");
    EXPECT_TRUE(named("AimBtn").activeInHierarchy()) << "a drawn gun can be aimed";
    press("AimBtn");
    frame();
    EXPECT_TRUE(named("ShootBtn").activeInHierarchy());
    EXPECT_FALSE(named("combatBtn").activeSelf()) << "a drawn gun puts punch and kick away";
    press("FistBtn");
    frame();
    EXPECT_FALSE(named("AimBtn").activeInHierarchy());
    EXPECT_TRUE(named("PunchBtn").activeInHierarchy());
    EXPECT_TRUE(named("KickBtn").activeInHierarchy());
    EXPECT_FALSE(named("ShootBtn").activeInHierarchy());
}

TEST_F(PlayerContentTest, ACoinTouchingBothBodyAndVolumePaysOnce)
{
    instantiate(world, *templates.coin, Pose{heroAt() + glm::vec3(0, 0.3f, 0), {}});
    frames(5);
    EXPECT_EQ(store.getInt("Coin"), 10);
    EXPECT_EQ(copies("Coin(Clone)"), 0);
}

TEST_F(PlayerContentTest, ATaskPointAdvancesOneMarker)
{
    store.setInt("CurrentLevel", 13);
    TaskManager& tasks = place("TaskManager").add<TaskManager>();
    std::vector<SceneObject*> markers{&hidden("Task0"), &hidden("Task1"), &hidden("Task2")};
    for (SceneObject* m : markers)
        tasks.Tasks.emplace_back(*m);
    frame();
    tasks.StartTask();
    buildTaskPoint(world, heroAt());
    frames(5);
    EXPECT_EQ((std::vector<bool>{markers[0]->activeSelf(), markers[1]->activeSelf(), markers[2]->activeSelf()}),
              (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerContentTest, ACompletionPointCompletesTheMission)
{
    SceneObject& point = buildCompletePoint(world, heroAt() + glm::vec3(0, 0, 30));
    EXPECT_EQ(point.tag(), "CompletePoint");
    frame();
    point.transform().setPosition(heroAt());
    frames(3);
    EXPECT_TRUE(game->isInvoking("CompletePanelDelay"));
}

TEST_F(PlayerContentTest, AnEnemyBulletPassingTheBodyHurtsOnce)
{
    SceneObject& shot = place("EnemyShot", heroAt() + glm::vec3(0, 1.2f, 4));
    shot.setTag("EnemyBullet");
    BodySettings body;
    body.useGravity = false;
    body.collisionDetection = CollisionDetection::ContinuousDynamic;
    shot.add<RigidBody>(body).setVelocity({0, 0, -20});
    shot.add<Collider>(sphereShape(0.05f));
    Ref<SceneObject> bullet(shot);
    SceneObject* spark = nullptr;
    for (int i = 0; i < 60 && !spark; ++i) {
        frame();
        spark = world.findAny("HitSpark(Clone)");
    }
    ASSERT_NE(spark, nullptr) << "a flash where the bullet struck";
    EXPECT_LT(glm::distance(spark->transform().position(), heroAt()), 2.5f);
    Ref<SceneObject> flash(*spark);
    advance(1.0f);
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(flash) << "gone in a moment";
    EXPECT_FLOAT_EQ(hero.melee->HealthFillBar->fillAmount(), 1.0f - hero.melee->BulletDamage / 100.0f);
}

TEST_F(PlayerContentTest, EnemyPunchesLowerTheSharedBar)
{
    SceneObject& fist = triggerVolume("EnemyFist", "C_HitBox", heroAt() + glm::vec3(0, 1.2f, 40));
    frame();
    for (int i = 0; i < 3; ++i) {
        // Each pass moves the fist in and out again, with frames between, so that it counts as a
        // new contact. A fist left in place would enter only once.
        fist.transform().setPosition(heroAt() + glm::vec3(0, 1.2f, 0.3f));
        frames(3);
        fist.transform().setPosition(heroAt() + glm::vec3(0, 1.2f, 40));
        frames(3);
    }
    // The first punch only arms the next.
    float step = hero.melee->CivilianDamage / 100.0f;
    // Reads the bar from the HUD by name, which shows that the player's damage reaches the object
    // on screen.
    EXPECT_NEAR(named("HealthFillBar").get<Image>()->fillAmount(), 1.0f - 2 * step, 1e-5f);
}

TEST_F(PlayerContentTest, DeathHoldsTheDyingPose)
{
    // One counted punch now empties the bar. Two passes are still needed below, since the first
    // only arms the next.
    hero.melee->CivilianDamage = 100;
    SceneObject& fist = triggerVolume("EnemyFist", "C_HitBox", heroAt() + glm::vec3(0, 1.2f, 40));
    frame();
    for (int i = 0; i < 2; ++i) {
        fist.transform().setPosition(heroAt() + glm::vec3(0, 1.2f, 0.3f));
        frames(3);
        fist.transform().setPosition(heroAt() + glm::vec3(0, 1.2f, 40));
        frames(3);
    }
    // Long enough for the dying animation to finish, so a controller that fell back to another
    // state would fail here.
    advance(3.0f);
    EXPECT_TRUE(anim().isInState(0, "Die"));
    EXPECT_TRUE(MeleeAttcks::PlayerDied.value());
    EXPECT_TRUE(game->FailPanel->activeSelf());
}

TEST_F(PlayerContentTest, TheStickWalksTheCharacterAndDrivesItsAnimator)
{
    glm::vec3 start = heroAt();
    engine.input().setAxis("Vertical", 1.0f);
    advance(1.0f);
    EXPECT_GT(glm::distance(heroAt(), start), 2.0f);
    EXPECT_FLOAT_EQ(anim().getFloat("InputMagnitude"), 1.0f);
    EXPECT_EQ(view.camera->target.get(), root);
}

TEST_F(PlayerContentTest, RecoilAndPhonePlayOnTheUpperBody)
{
    press("PistolBtn");
    hero.weapons->GunRecoilAnim();
    // Layer 1 is the upper body. It returns to Empty after the recoil, leaving the base layer's
    // pose visible.
    EXPECT_TRUE(anim().isInState(1, "PistolShoot"));
    advance(0.5f);
    EXPECT_TRUE(anim().isInState(1, "Empty"));
    hero.weapons->PickUpCall();
    frame();
    EXPECT_TRUE(anim().isInState(1, "TalkingOnPhone"));
    EXPECT_TRUE(named("CellPhone").activeSelf());
}

TEST_F(PlayerContentTest, ACrimeBringsAPoliceSquad)
{
    MeleeAttcks::PoliceSpawn = true;
    frame();
    for (int i = 1; i <= 5; ++i) {
        SceneObject* officer = world.findAny("Police" + std::to_string(i));
        ASSERT_NE(officer, nullptr);
        // The officers stand on a circle of radius 10 around the player, measured one frame after
        // the crime is flagged.
        EXPECT_NEAR(glm::distance(officer->transform().position(), heroAt()), 10.0f, 1e-3f);
    }
}

struct TemplateCase {
    const char* label;
    // A pointer to member, so a row can name a template before any PlayerTemplates object exists.
    TemplateRef PlayerTemplates::*blueprint;
    const char* tag;
    bool trigger;
};

const TemplateCase templateCases[] = {
    {"Bullet", &PlayerTemplates::bullet, "Bullet", false}, {"Rocket", &PlayerTemplates::rocket, "Untagged", false},
    {"Coin", &PlayerTemplates::coin, "Coin", true},        {"Cash", &PlayerTemplates::cash, "Cash", true},
    {"Bonus", &PlayerTemplates::bonus, "Bonus", true},
};

class PlayerTemplateTest : public PlayerTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PlayerTemplateTest, CopiesCarryTheirTagAndCollider)
{
    const TemplateCase& c = GetParam();
    PlayerTemplates t = makePlayerTemplates();
    SceneObject& copy = instantiate(world, *(t.*c.blueprint), Pose{{0, 50, 0}, {}});
    EXPECT_EQ(copy.name(), std::string(c.label) + "(Clone)");
    EXPECT_EQ(copy.tag(), c.tag);
    ASSERT_NE(copy.get<Collider>(), nullptr);
    EXPECT_EQ(copy.get<Collider>()->isTrigger(), c.trigger);
}

INSTANTIATE_TEST_SUITE_P(PlayerContent, PlayerTemplateTest, ::testing::ValuesIn(templateCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerContentTest, ProjectilesKnowWhatTheyAre)
{
    SceneObject& bullet = instantiate(world, *templates.bullet, Pose{{0, 50, 0}, {}});
    SceneObject& rocket = instantiate(world, *templates.rocket, Pose{{5, 50, 0}, {}});
    EXPECT_FALSE(bullet.get<MyBullet>()->Rocket);
    EXPECT_TRUE(rocket.get<MyBullet>()->Rocket);
    EXPECT_EQ(rocket.get<MyBullet>()->Explosion, templates.explosion);
    EXPECT_NE(rocket.get<RigidBody>(), nullptr);
}

TEST_F(PlayerContentTest, HealthBarsAreNamedForTheirFields)
{
    // Other tests find these bars by name, so a bar under the wrong field would make them read the
    // wrong value.
    EXPECT_EQ(hero.melee->HealthFillBar->object().name(), "HealthFillBar");
    EXPECT_EQ(hero.melee->CarHealthBar->object().name(), "CarHealthBar");
    EXPECT_EQ(hero.melee->BikeHealthBar->object().name(), "BikeHealthBar");
}

} // namespace
} // namespace dt::test
