#include "content/content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"
#include "player/gun_switch.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;

struct ScreenShape {
    const char* label;
    int width;
    int height;
};

// 16:9 phones and desktops, 20:9 and 19.5:9 phones, 4:3 tablets.
const ScreenShape shapes[] = {{"1280x720", 1280, 720},  {"1920x1080", 1920, 1080}, {"2400x1080", 2400, 1080},
                              {"1280x576", 1280, 576},  {"2340x1080", 2340, 1080}, {"1024x768", 1024, 768},
                              {"2048x1536", 2048, 1536}};

// The open world with the player aiming the pistol, the view settled behind him.
class AimViewTest : public ::testing::TestWithParam<ScreenShape> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().width, GetParam().height);
        engine.preferences().setInt(key::Mode, mode::openWorld);
        ASSERT_TRUE(engine.scenes().load(gameplayScene));
        frames(5);
        GunSwitch* weapons = engine.world().findComponent<GunSwitch>();
        ASSERT_NE(weapons, nullptr);
        engine.world().call(*weapons, "Gun1");
        engine.world().call(*weapons, "GunAiming");
        frames(120);
        player = engine.world().findAny("Player0");
        ASSERT_NE(player, nullptr);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.frame(1.0f / 60);
    }

    // The interface a finger or an eye needs: every live control and the map.
    std::vector<const SceneObject*> hud()
    {
        std::vector<const SceneObject*> out;
        auto collect = [&](const auto& components) {
            for (const auto* c : components)
                if (c->activeAndEnabled())
                    out.push_back(&c->object());
        };
        collect(engine.world().findComponents<Button>());
        collect(engine.world().findComponents<HoldButton>());
        collect(engine.world().findComponents<TouchJoystick>());
        if (const SceneObject* map = engine.world().find("MiniMap"))
            out.push_back(map);
        return out;
    }

    Engine engine{};
    SceneObject* player = nullptr;
};

bool inside(const PixelRect& r, glm::vec2 p)
{
    return p.x >= r.min.x && p.x <= r.max().x && p.y >= r.min.y && p.y <= r.max().y;
}

TEST_P(AimViewTest, HisHeadShouldersAndHipsAreOnScreenAndUnderNoControl)
{
    const Camera* view = Camera::main(engine.screen());
    ASSERT_NE(view, nullptr);
    const glm::vec2 size = engine.screen().size();
    const glm::vec3 across = view->transform().right();
    const std::vector<const SceneObject*> controls = hud();
    ASSERT_GE(controls.size(), 5u);
    for (float height : {1.7f, 1.3f, 0.9f})
        for (float side : {-0.25f, 0.0f, 0.25f}) {
            const glm::vec3 point = player->transform().position() + glm::vec3(0, height, 0) + across * side;
            const glm::vec3 seen = view->worldToScreenPoint(point);
            SCOPED_TRACE(fmt::format("{} m up, {} m across: at {:.0f}, {:.0f}", height, side, seen.x, seen.y));
            EXPECT_GT(seen.z, 0.5f);
            EXPECT_TRUE(seen.x > 0 && seen.x < size.x && seen.y > 0 && seen.y < size.y) << "off the screen";
            for (const SceneObject* control : controls)
                EXPECT_FALSE(inside(layoutRectOf(*control), {seen.x, seen.y})) << "under " << control->name();
        }
}

INSTANTIATE_TEST_SUITE_P(AimView, AimViewTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace dt::test
