#include "player_fixture.h"

#include "platform/physics/rigid_body.h"
#include "platform/template.h"
#include "platform/ui/image.h"
#include "player/melee_attcks.h"

#include <algorithm>

namespace dt::test {
namespace {

// Three punches, then three kicks. Melee is an index into this list, and the limb button cases
// depend on the split between 2 and 3.
const std::vector<std::string> attackNames{"Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3"};
// Height 1 is the centre of the capsule of a character standing at the origin.
constexpr glm::vec3 inside{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 away{0.0f, 1.0f, 50.0f};

class PlayerMeleeTest : public PlayerTest {
protected:
    void SetUp() override
    {
        game = &controller();
        melee = &character("Player Senor", true);
        body = &melee->object();
        anim = melee->Anim.get();
        frame();
    }

    // A character on a kinematic body whose trigger volume meets what tests move in.
    MeleeAttcks& character(const std::string& name, bool isPlayer)
    {
        SceneObject& o = place(name);
        BodySettings settings;
        settings.kinematic = true;
        o.add<RigidBody>(settings);
        o.add<Collider>(capsuleShape(0.6f, 2.0f, Axis::Y, {0, 1.0f, 0})).setTrigger(true);
        auto& m = o.add<MeleeAttcks>();
        m.IsPlayer = isPlayer;
        m.Anim = animator(o);
        m.MeleeString = attackNames;
        m.CivilianDamage = 10;
        m.BulletDamage = 5;
        m.PlayerHealth = 100;
        m.RightHandHitBox = hidden("RightHandHitBox", &o);
        m.LeftHandHitBox = hidden("LeftHandHitBox", &o);
        m.RightLegHitbox = hidden("RightLegHitbox", &o);
        m.LeftLegHitBox = hidden("LeftLegHitBox", &o);
        m.MeleeControls = hidden("MeleeControls");
        for (auto [field, barName] :
             {std::pair{&m.HealthFillBar, "HealthFillBar"}, std::pair{&m.CarHealthBar, "CarHealthBar"},
              std::pair{&m.BikeHealthBar, "BikeHealthBar"}})
            *field = place(barName).add<Image>();
        m.CoinGetParticle = hidden("CoinGetParticle");
        m.CashGetParticle = hidden("CashGetParticle");
        m.BonusGetParticle = hidden("BonusGetParticle");
        m.LevelUpgradeParticle = hidden("LevelUpgradeParticle");
        m.coinAnimTemplate = makeTemplate("CoinAnim", [](SceneObject&) {});
        m.CashAnimTemplate = makeTemplate("CashAnim", [](SceneObject&) {});
        m.PunchSfx = sound("PunchSfx");
        m.KickSfx = sound("KickSfx");
        m.footstepSfx = sound("footstepSfx");
        m.deathSfx = sound("deathSfx");
        m.hurtSfx = sound("hurtSfx");
        m.SpawnObject = makeTemplate("Officer", [](SceneObject&) {});
        m.Player = o;
        return m;
    }

    // Leaves the other object inside. Several frames pass so that physics can report the entry
    // before a test looks at the result.
    void touch(SceneObject& other)
    {
        other.transform().setPosition(inside);
        frames(3);
    }
    void leave(SceneObject& other)
    {
        other.transform().setPosition(away);
        frames(3);
    }
    // C_HitBox is the tag that hurts a character; the player's own fists carry HitBox and take a
    // different path.
    SceneObject& enemyFist() { return triggerVolume("Fist", "C_HitBox", away); }
    // The first enemy fist to leave arms Once; it starts clear.
    SceneObject& armedFist()
    {
        SceneObject& fist = enemyFist();
        frame();
        touch(fist);
        leave(fist);
        return fist;
    }
    // A full touch and leave each time, because leaving is what arms the next punch. Starting from
    // armedFist(), every one of the count punches therefore hurts.
    void punches(SceneObject& fist, int count)
    {
        for (int i = 0; i < count; ++i) {
            touch(fist);
            leave(fist);
        }
    }
    SceneObject& enemyBullet()
    {
        SceneObject& bullet = place("EnemyBulletShot", away);
        bullet.setTag("EnemyBullet");
        // A solid collider, unlike the fists; the trigger that reports the contact is the
        // character's own.
        bullet.add<Collider>(sphereShape(0.05f));
        frame();
        return bullet;
    }
    float fill() const { return melee->HealthFillBar->fillAmount(); }
    int attacksOn() const
    {
        return static_cast<int>(std::count_if(attackNames.begin(), attackNames.end(),
                                              [&](const std::string& a) { return anim->getBool(a); }));
    }
    // True when exactly one of the two reactions is set, so a test need not know which one was
    // chosen.
    bool hurtShown() const { return anim->getBool("Hit1") != anim->getBool("Hit2"); }

    GameController* game = nullptr;
    SceneObject* body = nullptr;
    Animator* anim = nullptr;
    MeleeAttcks* melee = nullptr;
};

TEST_F(PlayerMeleeTest, StartShowsThePlayersControlsAndClearsBothFlags)
{
    EXPECT_TRUE(melee->MeleeControls->activeSelf());

    // Raises both flags after the player has started, so that the start of a second character is
    // what has to clear them.
    MeleeAttcks::PlayerDied = true;
    MeleeAttcks::PoliceSpawn = true;
    MeleeAttcks& walker = character("Pedestrian", false);
    frame();
    EXPECT_FALSE(walker.MeleeControls->activeSelf());
    EXPECT_FALSE(MeleeAttcks::PlayerDied.value());
    EXPECT_FALSE(MeleeAttcks::PoliceSpawn.value());
}

// --- melee button ---

TEST_F(PlayerMeleeTest, FirstPressOnlyRaisesTheGuard)
{
    melee->OnPointerClick_punch();
    EXPECT_TRUE(anim->getBool("Combat"));
    EXPECT_EQ(attacksOn(), 0);
    EXPECT_FALSE(melee->PunchActive);
}

TEST_F(PlayerMeleeTest, PressInGuardStartsOneAttackForHalfASecond)
{
    melee->OnPointerClick_punch();
    melee->OnPointerClick_punch();
    // The attack is drawn at random, so the test checks the range and then uses Melee to find the
    // flag that must be set.
    ASSERT_GE(melee->Melee, 0);
    ASSERT_LT(melee->Melee, 6);
    EXPECT_TRUE(melee->PunchActive);
    EXPECT_TRUE(anim->getBool(attackNames[melee->Melee]));
    EXPECT_EQ(attacksOn(), 1);

    // The press at 0.4 s must neither add an attack nor restart the timer: at 0.4 + 0.15 = 0.55 s
    // the first attack has run its half second and is over. A restarted timer would have kept it
    // on until 0.9 s.
    advance(0.4f);
    melee->OnPointerClick_punch(); // too soon: ignored
    EXPECT_EQ(attacksOn(), 1);

    advance(0.15f);
    EXPECT_FALSE(melee->PunchActive);
    EXPECT_EQ(attacksOn(), 0);
    EXPECT_TRUE(anim->getBool("Combat"));

    // The guard is still up, so a single press is enough to attack again.
    melee->OnPointerClick_punch();
    EXPECT_EQ(attacksOn(), 1);
}

TEST_F(PlayerMeleeTest, AttacksPickEveryEntryOfTheFirstSix)
{
    // Makes the list longer than the range of the draw. The seventh slot in picked would record an
    // index of 6, which must not occur.
    melee->MeleeString.push_back("NeverPicked");
    std::vector<bool> picked(7, false);
    melee->OnPointerClick_punch();
    for (int i = 0; i < 200; ++i) {
        melee->OnPointerClick_punch();
        picked[melee->Melee] = true;
        // Ends the attack directly instead of waiting half a second, so that the next press is
        // accepted. With six equally likely attacks, the chance of missing one in 200 draws is
        // negligible.
        melee->MeleeAttackActive();
    }
    EXPECT_EQ(picked, (std::vector<bool>{true, true, true, true, true, true, false}));
}

// One limb button, called by operation name. The entries of pickable match attackNames by index
// and say which attacks the button may draw.
struct LimbButtonCase {
    const char* label;
    const char* operation; // bound to the button
    std::vector<bool> pickable;
};

const LimbButtonCase limbButtonCases[] = {
    {"PunchButtonPunchesOnly", "OnPointerClick_Fists", {true, true, true, false, false, false}},
    {"KickButtonKicksOnly", "OnPointerClick_Kick", {false, false, false, true, true, true}},
};

class PlayerMeleeLimbButtonTest : public PlayerMeleeTest, public ::testing::WithParamInterface<LimbButtonCase> {};

TEST_P(PlayerMeleeLimbButtonTest, PicksEveryAttackOfItsLimbAndKeepsTheGuardAndCooldownRules)
{
    const LimbButtonCase& c = GetParam();
    auto press = [&] { world.call(*melee, c.operation); };
    press();
    EXPECT_TRUE(anim->getBool("Combat"));
    EXPECT_EQ(attacksOn(), 0) << "the first press only raises the guard";
    std::vector<bool> picked(6, false);
    // Sixty rounds with three possible attacks make it practically certain that each of the three
    // turns up, so the final comparison proves both that the limb's attacks all occur and that the
    // other limb's do not.
    for (int i = 0; i < 60; ++i) {
        press();
        ASSERT_EQ(attacksOn(), 1);
        press();
        ASSERT_EQ(attacksOn(), 1) << "a second press during the attack is ignored";
        picked[static_cast<std::size_t>(melee->Melee)] = true;
        // Just past the half second, so the next round's first press is not ignored.
        advance(0.55f);
        ASSERT_EQ(attacksOn(), 0);
    }
    EXPECT_EQ(picked, c.pickable);
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeLimbButtonTest, ::testing::ValuesIn(limbButtonCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, ShortAttackListDoesNothingForMissingEntries)
{
    // With no names to look up, a press after the guard must not start an attack, and ending an
    // attack that never began must be harmless too.
    melee->MeleeString = {};
    melee->OnPointerClick_punch();
    melee->OnPointerClick_punch();
    EXPECT_FALSE(melee->PunchActive);
    melee->MeleeAttackActive();
    EXPECT_EQ(attacksOn(), 0);
}

// --- enemy punches and the health bar ---

TEST_F(PlayerMeleeTest, OnceStartsClearSoTheFirstPunchDoesNotHurt)
{
    SceneObject& fist = enemyFist();
    frame();
    EXPECT_FALSE(melee->Once);
    touch(fist);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    leave(fist);
    EXPECT_TRUE(melee->Once);
    // The second entry is the first to count: 1.0 - 0.1 = 0.9 on the bar and 100 - 10 = 90 in
    // PlayerHealth.
    touch(fist);
    EXPECT_FLOAT_EQ(fill(), 0.9f);
    EXPECT_EQ(melee->PlayerHealth, 90);
    EXPECT_TRUE(melee->hurtSfx->isPlaying());
    EXPECT_TRUE(hurtShown());
}

TEST_F(PlayerMeleeTest, APunchStayingInsideHurtsOnlyOnce)
{
    SceneObject& fist = armedFist();
    touch(fist);
    // The hit has cleared Once, and without an exit nothing sets it again, so thirty more frames
    // of contact cost nothing.
    frames(30);
    EXPECT_FLOAT_EQ(fill(), 0.9f);
    EXPECT_FALSE(melee->Once);
}

// Once belongs to the character and not to the collider: the fist arms it by leaving, and the foot
// then hurts on its very first entry.
TEST_F(PlayerMeleeTest, AnyEnemyHitColliderLeavingArmsTheNextPunch)
{
    SceneObject& fist = enemyFist();
    SceneObject& foot = enemyFist();
    frame();
    touch(fist);
    leave(fist);
    touch(foot);
    EXPECT_FLOAT_EQ(fill(), 0.9f);
}

// A damage per punch, a number of punches that all count, and whether the bar has then run out.
struct HealthCase {
    const char* label;
    int damage;
    int punches;
    bool dead;
};

const HealthCase healthCases[] = {
    {"NinePunchesOf10LeaveHealth", 10, 9, false},  {"TenPunchesOf10EmptyTheBar", 10, 10, true},
    {"FivePunchesOf20LeaveASliver", 20, 5, false}, {"TheSixthPunchOf20Kills", 20, 6, true},
    {"FourPunchesOf25Kill", 25, 4, true},
};

class PlayerMeleeHealthTest : public PlayerMeleeTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(PlayerMeleeHealthTest, TheBarFallsInSinglePrecisionSteps)
{
    const HealthCase& c = GetParam();
    melee->CivilianDamage = c.damage;
    SceneObject& fist = armedFist();
    punches(fist, c.punches);

    // PlayerHealth is a plain integer count and is not held at zero.
    EXPECT_EQ(melee->PlayerHealth, 100 - c.damage * c.punches);
    EXPECT_EQ(fill() <= 0.0f, c.dead) << fill();
    EXPECT_EQ(MeleeAttcks::PlayerDied.value(), c.dead);
    EXPECT_EQ(anim->isInState(0, "Die"), c.dead);
    // The failure panel is scheduled and not shown at once, so a pending call is what can be seen
    // here.
    EXPECT_EQ(game->isInvoking("LevelFailedPanel"), c.dead);
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeHealthTest, ::testing::ValuesIn(healthCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Pins the rounding that the sliver case above relies on: 0.2 has no exact binary form, so 1 minus
// five such steps ends just above zero.
TEST_F(PlayerMeleeTest, FiveStepsOfPointTwoLeaveATinyPositiveRemainder)
{
    melee->CivilianDamage = 20;
    punches(armedFist(), 5);
    EXPECT_GT(fill(), 0.0f);
    EXPECT_LT(fill(), 1e-6f);
}

TEST_F(PlayerMeleeTest, DeathFailsTheLevelOnceAndShowsAHurtReaction)
{
    melee->CivilianDamage = 100;
    SceneObject& fist = armedFist();
    touch(fist);
    EXPECT_TRUE(MeleeAttcks::PlayerDied.value());
    EXPECT_TRUE(anim->isInState(0, "Die"));
    EXPECT_TRUE(hurtShown());
    advance(1.1f);
    EXPECT_TRUE(game->FailPanel->activeSelf());

    leave(fist);
    touch(fist);
    EXPECT_EQ(melee->PlayerHealth, 0) << "the failure panel holds him: no blow lands on it";
    EXPECT_FALSE(game->isInvoking("LevelFailedPanel"));
}

TEST_F(PlayerMeleeTest, DeathSoundRestartsEveryFrameWhileDead)
{
    MeleeAttcks::PlayerDied = true;
    frame();
    EXPECT_TRUE(melee->deathSfx->isPlaying());
    EXPECT_LT(melee->deathSfx->time(), 1.0f / 30);
    // Had the sound been started once and left to run, its position would have moved on over these
    // thirty frames. It stays within the length of one frame because it is started anew each time.
    frames(30);
    EXPECT_LT(melee->deathSfx->time(), 1.0f / 30);
}

// --- enemy bullets ---

TEST_F(PlayerMeleeTest, AnEnemyBulletHurtsOnlyWhenItLeavesAndIsRemovedThen)
{
    // An odd starting value shows that the vehicle bars are set to the player's fill and not
    // lowered on their own: they end at 0.95, not at 0.3 - 0.05 = 0.25.
    melee->CarHealthBar->setFillAmount(0.3f);
    SceneObject& bullet = enemyBullet();
    // The reference turns empty once the object is destroyed, which lets the test ask about the
    // bullet after its removal.
    Ref<SceneObject> shot(bullet);
    touch(bullet);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_TRUE(shot);

    leave(bullet);
    EXPECT_FALSE(shot);
    EXPECT_FLOAT_EQ(fill(), 0.95f);
    EXPECT_EQ(melee->PlayerHealth, 95);
    EXPECT_FLOAT_EQ(melee->CarHealthBar->fillAmount(), 0.95f);
    EXPECT_FLOAT_EQ(melee->BikeHealthBar->fillAmount(), 0.95f);
    EXPECT_FALSE(melee->hurtSfx->isPlaying());
    EXPECT_TRUE(hurtShown());
}

// From the win on, a result panel has the screen and the player cannot act.
struct ResultMoment {
    const char* label;
    void (*bring)(GameController&);
};

const ResultMoment resultMoments[] = {
    {"WonWithThePanelOnItsWay", [](GameController& c) { c.Scess(); }},
    {"MissionEndPanel", [](GameController& c) { c.Gameendpanel->setActive(true); }},
    {"CompletePanel", [](GameController& c) { c.CompletePanel->setActive(true); }},
    {"FailPanel", [](GameController& c) { c.FailPanel->setActive(true); }},
};

class PlayerMeleeResultTest : public PlayerMeleeTest, public ::testing::WithParamInterface<ResultMoment> {};

TEST_P(PlayerMeleeResultTest, NeitherFistsNorBulletsHurtHim)
{
    GetParam().bring(*game);
    SceneObject& fist = armedFist();
    punches(fist, 12);
    for (int shot = 0; shot < 3; ++shot) {
        SceneObject& bullet = enemyBullet();
        touch(bullet);
        leave(bullet);
    }
    EXPECT_EQ(melee->PlayerHealth, 100);
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FALSE(melee->PlayerDied);
    EXPECT_FALSE(game->isInvoking("LevelFailedPanel"));
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeResultTest, ::testing::ValuesIn(resultMoments),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, AFreshLevelRestoresEveryHealthBar)
{
    for (int shot = 0; shot < 2; ++shot) {
        SceneObject& bullet = enemyBullet();
        touch(bullet);
        leave(bullet);
    }
    ASSERT_FLOAT_EQ(fill(), 0.9f);
    melee->RestoreHealth();
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_FLOAT_EQ(melee->CarHealthBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(melee->BikeHealthBar->fillAmount(), 1.0f);
    EXPECT_EQ(melee->PlayerHealth, 100);
}

TEST_F(PlayerMeleeTest, EachHurtRemembersWhereItCameFrom)
{
    EXPECT_FALSE(melee->lastBlow());
    SceneObject& bullet = enemyBullet();
    BodySettings flying;
    flying.useGravity = false;
    bullet.add<RigidBody>(flying).setVelocity({-30, 0, 0});
    // At this speed it flies through and out within the frames of the touch,
    // and the hurt takes it away.
    touch(bullet);
    ASSERT_TRUE(melee->lastBlow());
    const glm::vec3 back = melee->lastBlow()->from - inside;
    EXPECT_GT(back.x, 5.0f) << "back along the flight, from the east";
    EXPECT_NEAR(back.z, 0.0f, 0.5f);

    SceneObject& fist = armedFist();
    touch(fist);
    EXPECT_LT(glm::distance(melee->lastBlow()->from, inside), 1e-3f) << "a fist with no fighter: where it struck";
}

TEST_F(PlayerMeleeTest, EnemyBulletsDoNotHurtAPedestrian)
{
    MeleeAttcks& walker = character("Pedestrian", false);
    // Twenty units from the player at the origin, so the bullet meets the pedestrian alone.
    walker.object().transform().setPosition({20, 0, 0});
    frame();
    SceneObject& bullet = enemyBullet();
    Ref<SceneObject> shot(bullet);
    bullet.transform().setPosition({20, 1, 0});
    frames(3);
    leave(bullet);
    EXPECT_FLOAT_EQ(walker.HealthFillBar->fillAmount(), 1.0f);
    EXPECT_TRUE(shot);
}

// --- pickups and mission points ---

struct PickupCase {
    const char* label;
    const char* tag;
    int coins;
    const char* effect;
    const char* sound;
    const char* animation;
};

const PickupCase pickupCases[] = {
    {"CoinPays10", "Coin", 10, "CoinGetParticle", "CoinPickUpSound", "CoinAnim(Clone)"},
    {"CashPays20", "Cash", 20, "CashGetParticle", "CashPickUp", "CashAnim(Clone)"},
    {"BonusPaysNothing", "Bonus", 0, "BonusGetParticle", "BonusPickUpSound", nullptr},
    {"CarPointerIsOnlyRemoved", "CarPointer", 0, nullptr, nullptr, nullptr},
};

class PlayerMeleePickupTest : public PlayerMeleeTest, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PlayerMeleePickupTest, IsTakenAtOnceAndPaysIntoCoin)
{
    const PickupCase& c = GetParam();
    // A balance in advance shows that the payment is added to what is stored: a coin gives 50 + 10
    // = 60.
    store.setInt("Coin", 50);
    Ref<SceneObject> item(triggerVolume("Item", c.tag, away));
    frame();
    touch(*item);

    EXPECT_FALSE(item);
    EXPECT_EQ(store.getInt("Coin"), 50 + c.coins);
    // Looks at all three effects, and below at all three sounds, so that an item setting off
    // another item's effect fails. The null test comes first because a std::string must not be
    // built from a null pointer.
    for (const char* effect : {"CoinGetParticle", "CashGetParticle", "BonusGetParticle"})
        EXPECT_EQ(world.findAny(effect)->activeSelf(), c.effect && std::string(c.effect) == effect) << effect;
    for (const char* s : {"CoinPickUpSound", "CashPickUp", "BonusPickUpSound"})
        EXPECT_EQ(world.findAny(s)->get<AudioSource>()->isPlaying(), c.sound && std::string(c.sound) == s) << s;
    // Counts both kinds of clone together, so neither a duplicate nor the wrong animation slips
    // through.
    EXPECT_EQ(world.findAllNamed("CoinAnim(Clone)").size() + world.findAllNamed("CashAnim(Clone)").size(),
              c.animation ? 1u : 0u);
    if (c.animation) {
        EXPECT_NE(world.findAny(c.animation), nullptr);
    }
}

TEST_P(PlayerMeleePickupTest, APedestrianLeavesItLying)
{
    const PickupCase& c = GetParam();
    // Walker and item both stand at x = 20, outside the player's reach, so the player cannot take
    // the item instead.
    character("Pedestrian", false).object().transform().setPosition({20, 0, 0});
    Ref<SceneObject> item(triggerVolume("Item", c.tag, {20, 1, 0}));
    frames(3);
    EXPECT_TRUE(item);
    EXPECT_EQ(store.getInt("Coin"), 0);
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleePickupTest, ::testing::ValuesIn(pickupCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, CompletionPointCompletesTheMission)
{
    SceneObject& point = triggerVolume("CompletePoint", "CompletePoint", away, 1.0f);
    frame();
    touch(point);
    EXPECT_TRUE(game->isInvoking("CompletePanelDelay"));
    EXPECT_TRUE(game->LevelUpSound->isPlaying());
    EXPECT_FALSE(game->PlayerBrifecase->activeSelf());
    EXPECT_TRUE(melee->LevelUpgradeParticle->activeSelf());
    // A completion point stays in the scene, unlike a pickup.
    EXPECT_TRUE(point.activeSelf());
}

// A stored level and the visibility expected of two task markers after the touch.
struct TaskPointCase {
    const char* label;
    int level;
    std::vector<bool> markers;
};

// StartTask shows the first marker, so true, false means no progress, and false, true means the
// task moved on by one. Levels 12 and 14 check both neighbours of 13.
const TaskPointCase taskPointCases[] = {
    {"Level13AdvancesTheTask", 13, {false, true}},
    {"Level12DoesNothing", 12, {true, false}},
    {"Level14DoesNothing", 14, {true, false}},
};

class PlayerMeleeTaskPointTest : public PlayerMeleeTest, public ::testing::WithParamInterface<TaskPointCase> {};

TEST_P(PlayerMeleeTaskPointTest, OnlyMissionLevel13CountsATaskPoint)
{
    const TaskPointCase& c = GetParam();
    store.setInt("CurrentLevel", c.level);
    TaskManager& tasks = place("TaskManager").add<TaskManager>();
    std::vector<SceneObject*> markers{&hidden("Task0"), &hidden("Task1")};
    for (SceneObject* m : markers)
        tasks.Tasks.emplace_back(*m);
    SceneObject& point = triggerVolume("TaskPoint", "TaskPoint", away, 1.0f);
    frame();
    tasks.StartTask();
    touch(point);
    EXPECT_EQ((std::vector<bool>{markers[0]->activeSelf(), markers[1]->activeSelf()}), c.markers);
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeTaskPointTest, ::testing::ValuesIn(taskPointCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, WithoutAControllerPickupsStillPay)
{
    // The player has already started with a controller present, so this covers one that disappears
    // later. The frame lets the destruction take effect before the items are touched.
    game->object().setActive(false);
    world.destroy(game->object());
    frame();
    SceneObject& coin = triggerVolume("Coin", "Coin", away);
    SceneObject& end = triggerVolume("CompletePoint", "CompletePoint", {0, 1, 60}, 1.0f);
    frame();
    touch(coin);
    touch(end);
    EXPECT_EQ(store.getInt("Coin"), 10);
    EXPECT_TRUE(melee->LevelUpgradeParticle->activeSelf());
}

// --- pedestrians turned fighters ---

TEST_F(PlayerMeleeTest, ABlowTurnsThePlayerToTheNearestOneWithinReach)
{
    // Facing +z, with one man at his left elbow and a nearer one behind a
    // wall of distance: the blow goes to the one within reach.
    body->transform().setPosition({0, 0, 0});
    body->transform().setRotation(fromEulerDegrees({0, 0, 0}));
    SceneObject& near = place("Near", {-1.5f, 0, 0.2f});
    near.add<EnemyStates>();
    SceneObject& far = place("Far", {0, 0, -3.0f});
    far.add<EnemyStates>();
    frame();
    melee->OnPointerClick_punch();
    EXPECT_NEAR(body->transform().forward().z, 1.0f, 1e-4f) << "raising the guard turns nobody";
    melee->OnPointerClick_punch();
    const glm::vec3 facing = body->transform().forward();
    EXPECT_NEAR(facing.x, -1.5f / std::sqrt(1.5f * 1.5f + 0.04f), 1e-3f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);

    // Nobody within reach: he strikes the way he faces.
    near.setActive(false);
    advance(0.6f);
    body->transform().setRotation(fromEulerDegrees({0, 90, 0}));
    melee->OnPointerClick_punch();
    EXPECT_NEAR(body->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(PlayerMeleeTest, APlayerFistMakesAPedestrianFight)
{
    MeleeAttcks& walker = character("Pedestrian", false);
    walker.object().transform().setPosition({20, 0, 0});
    walker.IsCivilian = true;
    EnemyStates& states = walker.object().add<EnemyStates>();
    // Starts far off in z but at the pedestrian's x, so that it touches neither character until it
    // is moved.
    SceneObject& fist = triggerVolume("RightHandHitBox", "HitBox", {20, 1, 50});
    frame();
    EXPECT_FALSE(states.canFight);
    fist.transform().setPosition({20, 1, 0});
    frames(3);
    EXPECT_TRUE(states.canFight);
}

// The object does have an EnemyStates here, so IsCivilian being unset is what keeps canFight
// false.
TEST_F(PlayerMeleeTest, APlayerFistDoesNothingToANonCivilian)
{
    EnemyStates& states = body->add<EnemyStates>();
    SceneObject& fist = triggerVolume("RightHandHitBox", "HitBox", away);
    frame();
    touch(fist);
    EXPECT_FALSE(states.canFight);
}

// --- police squads ---

struct SquadCase {
    const char* label;
    int size;
    float stepDegrees;
};

// The step is 360 / size in whole numbers: 360 / 7 gives 51, so seven officers cover 6 * 51 = 306
// degrees and the last gap is 54. Size 0 must clear the request without dividing by zero.
const SquadCase squadCases[] = {
    {"FiveOfficers72DegreesApart", 5, 72.0f},
    {"FourOfficers90DegreesApart", 4, 90.0f},
    {"SevenOfficersUseWholeDegrees", 7, 51.0f},
    {"NoOfficers", 0, 0.0f},
};

class PlayerMeleeSquadTest : public PlayerMeleeTest, public ::testing::WithParamInterface<SquadCase> {};

TEST_P(PlayerMeleeSquadTest, StandsOnARingAroundThePlayerStartingOnHisRight)
{
    const SquadCase& c = GetParam();
    // A turned and shifted player shows that the ring follows his position and facing and not the
    // world axes.
    const float playerYaw = 30.0f;
    body->transform().setPosition({5, 0, -4});
    body->transform().setRotation(fromEulerDegrees({0, playerYaw, 0}));
    melee->NoOfElements = c.size;
    MeleeAttcks::PoliceSpawn = true;
    frame();

    EXPECT_FALSE(MeleeAttcks::PoliceSpawn.value());
    EXPECT_EQ(melee->generateElementsCount, c.size);
    // Each clone is renamed to Police and its number, so none may keep the default clone name.
    EXPECT_EQ(world.findAllNamed("Officer(Clone)").size(), 0u);
    for (int i = 0; i < c.size; ++i) {
        SceneObject* officer = world.findAny("Police" + std::to_string(i + 1));
        ASSERT_NE(officer, nullptr) << i;
        // Officer i is turned by i steps from the player and stands 10 units along his own
        // right-hand axis. In a squad of four, officer 1 faces 30 + 90 = 120 degrees, and officer
        // 0 is directly to the player's right.
        glm::quat facing = fromEulerDegrees({0, playerYaw + i * c.stepDegrees, 0});
        glm::vec3 expected = glm::vec3(5, 0, -4) + facing * glm::vec3(10, 0, 0);
        EXPECT_NEAR(glm::distance(officer->transform().position(), expected), 0.0f, 1e-4f) << i;
        // A quaternion and its negative describe the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(officer->transform().rotation(), facing)), 1.0f, 1e-5f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeSquadTest, ::testing::ValuesIn(squadCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, LaterSquadsCarryOnTheNumbering)
{
    melee->InstataintiatePoliceObj();
    melee->InstataintiatePoliceObj();
    // NoOfElements is left at its default of five here, so two squads make ten and the second is
    // numbered from 6.
    EXPECT_EQ(melee->generateElementsCount, 10);
    EXPECT_NE(world.findAny("Police10"), nullptr);
}

TEST_F(PlayerMeleeTest, OnlyThePlayerAnswersThePoliceCall)
{
    // With the player inactive, the pedestrian is the one character left that could answer. The
    // frame has to come before the flag is raised, because the pedestrian's start clears
    // PoliceSpawn.
    body->setActive(false);
    character("Pedestrian", false);
    frame();
    MeleeAttcks::PoliceSpawn = true;
    frame();
    EXPECT_TRUE(MeleeAttcks::PoliceSpawn.value());
    EXPECT_EQ(world.findAny("Police1"), nullptr);
}

TEST_F(PlayerMeleeTest, ASquadNeedsItsTemplateAndCentre)
{
    // Without a template nothing is created, and the running number must not move, or later
    // officers would skip names.
    melee->SpawnObject = nullptr;
    melee->InstataintiatePoliceObj();
    EXPECT_EQ(melee->generateElementsCount, 0);
}

// --- animation events ---

enum class Effect { ShowsBox, HidesBox, ClearsBool, PlaysSound, Nothing };

struct EventCase {
    const char* label;
    const char* operation;
    Effect effect;
    const char* target; // the hit box, parameter or sound object
};

// The operations are called by name, as animation clips do, so renaming a method without changing
// its row here makes the case fail.
const EventCase eventCases[] = {
    {"EnableRightHand", "EnableRightHandHitBox", Effect::ShowsBox, "RightHandHitBox"},
    {"EnableLeftHand", "EnableLeftHandHitBox", Effect::ShowsBox, "LeftHandHitBox"},
    {"EnableRightLeg", "EnableRightLegHitBox", Effect::ShowsBox, "RightLegHitbox"},
    {"EnableLeftLeg", "EnableLeftLegHitBox", Effect::ShowsBox, "LeftLegHitBox"},
    {"DisableRightHand", "DisableRightHandHitBox", Effect::HidesBox, "RightHandHitBox"},
    {"DisableLeftHand", "DisableLeftHandHitBox", Effect::HidesBox, "LeftHandHitBox"},
    {"DisableRightLeg", "DisableRightLegHitBox", Effect::HidesBox, "RightLegHitbox"},
    {"DisableLeftLeg", "DisableLeftLegHitBox", Effect::HidesBox, "LeftLegHitBox"},
    {"CombatOff", "CombatAnimOff", Effect::ClearsBool, "Combat"},
    {"Kick1Off", "Kick1AnimOff", Effect::ClearsBool, "Kick1"},
    {"Kick2Off", "Kick2AnimOff", Effect::ClearsBool, "Kick2"},
    {"Kick3Off", "Kick3AnimOff", Effect::ClearsBool, "Kick3"},
    {"Punch1Off", "Punch1AnimOff", Effect::ClearsBool, "Punch1"},
    {"Punch2Off", "Punch2AnimOff", Effect::ClearsBool, "Punch2"},
    {"Punch3Off", "Punch3AnimOff", Effect::ClearsBool, "Punch3"},
    {"HitOff", "HitBoolFalse", Effect::ClearsBool, "Hit"},
    {"Hit1Off", "Hit1AnimBool", Effect::ClearsBool, "Hit1"},
    {"Hit2Off", "Hit2AnimBool", Effect::ClearsBool, "Hit2"},
    {"PunchSound", "PunchSFX", Effect::PlaysSound, "PunchSfx"},
    {"KickSound", "KickSFX", Effect::PlaysSound, "KickSfx"},
    {"DeathSound", "DeathSFX", Effect::PlaysSound, "deathSfx"},
    {"PointerExit", "OnPointerExit_Punch", Effect::Nothing, "Combat"},
};

class PlayerMeleeEventTest : public PlayerMeleeTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(PlayerMeleeEventTest, DoesWhatItsNameSays)
{
    const EventCase& c = GetParam();
    // For rows that name an animator parameter, no such object need exist, so this may be null;
    // those branches use the name and leave the pointer alone.
    SceneObject* target = world.findAny(c.target);
    switch (c.effect) {
    case Effect::ShowsBox:
        world.callOnObject(*body, c.operation);
        EXPECT_TRUE(target->activeSelf());
        break;
    case Effect::HidesBox:
        // Boxes start hidden, so the box is shown first; otherwise the check would pass without
        // the call doing anything.
        target->setActive(true);
        world.callOnObject(*body, c.operation);
        EXPECT_FALSE(target->activeSelf());
        break;
    case Effect::ClearsBool:
        // Set beforehand for the same reason: a flag that is already clear would prove nothing.
        anim->setBool(c.target, true);
        world.callOnObject(*body, c.operation);
        EXPECT_FALSE(anim->getBool(c.target));
        break;
    case Effect::PlaysSound:
        world.callOnObject(*body, c.operation);
        EXPECT_TRUE(target->get<AudioSource>()->isPlaying());
        break;
    case Effect::Nothing:
        world.callOnObject(*body, c.operation);
        EXPECT_FALSE(anim->getBool(c.target));
        EXPECT_FALSE(melee->PunchActive);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeEventTest, ::testing::ValuesIn(eventCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerMeleeTest, EnemyFightIndexDrawsOneToThree)
{
    // Slots 0 and 4 are the values just outside the range and must stay unset, while a hundred
    // draws make 1, 2 and 3 all turn up.
    std::vector<bool> seen(5, false);
    for (int i = 0; i < 100; ++i) {
        melee->EnemyFightIndex();
        ASSERT_GE(melee->fightIndex, 1);
        ASSERT_LE(melee->fightIndex, 3);
        EXPECT_EQ(anim->getInteger("FightIndex"), melee->fightIndex);
        seen[melee->fightIndex] = true;
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, true, false}));
}

// A value for the animator's InputMagnitude and whether the footstep sound should be playing
// afterwards.
struct FootCase {
    const char* label;
    float magnitude;
    bool playing;
};

// The limit itself counts as standing: 0.1 stops the sound and 0.11 plays it.
const FootCase footCases[] = {
    {"StandingStops", 0.0f, false},
    {"AtTheThresholdStops", 0.1f, false},
    {"WalkingPlays", 0.11f, true},
};

class PlayerMeleeFootTest : public PlayerMeleeTest, public ::testing::WithParamInterface<FootCase> {};

TEST_P(PlayerMeleeFootTest, FootstepsFollowTheInputMagnitude)
{
    const FootCase& c = GetParam();
    // The sound is already half a second in, so both outcomes are visible: standing has something
    // to stop, and walking must bring the position from about 0.5 s back to the start.
    melee->footstepSfx->play();
    advance(0.5f);
    anim->setFloat("InputMagnitude", c.magnitude);
    melee->FootSFX();
    EXPECT_EQ(melee->footstepSfx->isPlaying(), c.playing);
    if (c.playing) {
        EXPECT_LT(melee->footstepSfx->time(), 0.1f); // restarted
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerMelee, PlayerMeleeFootTest, ::testing::ValuesIn(footCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
