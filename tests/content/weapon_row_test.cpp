#include "content/content.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/gun_switch.h"
#include "player/held_weapon_marks.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;
const char* const rowButtons[] = {"PistolBtn", "RifleBtn", "RpgBtn", "FistBtn"};

struct HeldCase {
    const char* label;
    std::vector<const char*> operations;
    const char* lit;
};

const HeldCase heldCases[] = {
    {"AtTheStartFists", {}, "FistBtn"},
    {"Pistol", {"Gun1"}, "PistolBtn"},
    {"Rifle", {"Gun2"}, "RifleBtn"},
    {"RocketLauncher", {"Gun3"}, "RpgBtn"},
    {"RocketLauncherByTheFourthButton", {"Gun4"}, "RpgBtn"},
    {"RifleAimedStaysLit", {"Gun2", "GunAiming"}, "RifleBtn"},
    {"PistolThenRifle", {"Gun1", "Gun2"}, "RifleBtn"},
    {"GunPutAway", {"Gun3", "GunAiming", "Punching"}, "FistBtn"},
};

class WeaponRowTest : public ::testing::TestWithParam<HeldCase> {};

// The row shows what he holds: only the held weapon's button is lit, and
// every button, lit or not, is one a press works on (none looks greyed out).
TEST_P(WeaponRowTest, OnlyTheHeldWeaponIsLitAndEveryButtonIsLive)
{
    Engine engine{};
    registerContent(engine);
    ASSERT_TRUE(engine.scenes().load(gameplayScene));
    playFrames(engine, 5);
    GunSwitch* weapons = engine.world().findComponent<GunSwitch>();
    const HeldWeaponMarks* marks = engine.world().findComponent<HeldWeaponMarks>();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(marks, nullptr);
    for (const char* operation : GetParam().operations)
        engine.world().call(*weapons, operation);
    playFrames(engine, 1);
    for (const char* name : rowButtons) {
        SCOPED_TRACE(name);
        SceneObject* button = engine.world().find(name);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->activeInHierarchy());
        EXPECT_TRUE(button->get<Button>()->interactable);
        const bool lit = std::string(name) == GetParam().lit;
        const glm::vec4 fill = button->get<Image>()->colour;
        EXPECT_EQ(fill, lit ? marks->heldColour : marks->otherColour);
        EXPECT_GT(fill.a, 0.5f) << "reads as a button, not a ghost";
        const Text* label = button->children().front()->get<Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->colour, lit ? marks->heldLabelColour : marks->otherLabelColour);
    }
}

INSTANTIATE_TEST_SUITE_P(WeaponRow, WeaponRowTest, ::testing::ValuesIn(heldCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
