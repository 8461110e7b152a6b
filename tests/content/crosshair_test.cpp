#include "content/content.h"
#include "content/crosshair.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "player/bullet_firing.h"
#include "player/gun_switch.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace dt::test {
namespace {

struct ScreenCase {
    std::string label;
    glm::ivec2 size;
    float dpi;
    SafeAreaInsets insets;
};

const ScreenCase screenCases[] = {
    {"Desktop", {1280, 720}, 96.0f, {}},
    {"PhoneWithCutout", {2400, 1080}, 400.0f, {132, 0, 88, 63}},
    {"Tablet", {2048, 1536}, 264.0f, {}},
};

// Aiming in play, at each screen shape: the crosshair shows where the shots
// go, reads at a phone's density, and leaves every touch to what lies under it.
class CrosshairTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().size.x, GetParam().size.y);
        engine.screen().setDotsPerInch(GetParam().dpi);
        engine.screen().setSafeAreaInsets(GetParam().insets);
        engine.preferences().setInt(key::Mode, mode::openWorld);
        ASSERT_TRUE(engine.scenes().load(scene::gameplay));
        engine.frame(1.0f / 60);
        auto switches = engine.world().findComponents<GunSwitch>();
        ASSERT_EQ(switches.size(), 1u);
        weapons = switches.front();
        weapons->Gun1();
        weapons->GunAiming();
        engine.frame(1.0f / 60);
    }
    float pixels(float millimetres) const { return millimetres * GetParam().dpi / 25.4f; }

    Engine engine{};
    GunSwitch* weapons = nullptr;
};

TEST_P(CrosshairTest, ItMarksWhereShotsGoAndReadsOnThePhone)
{
    ASSERT_TRUE(weapons->PointerImg && weapons->PointerImg->activeInHierarchy());
    const SceneObject& mark = *weapons->PointerImg;
    const PixelRect placed = layoutRectOf(mark);

    BulletFiring* gun = nullptr;
    for (const Ref<SceneObject>& each : weapons->Guns)
        if (each && each->activeInHierarchy())
            gun = each->get<BulletFiring>();
    ASSERT_TRUE(gun && gun->dummyTarget && Camera::main(engine.screen()));
    const glm::vec3 aimed = Camera::main(engine.screen())->worldToScreenPoint(gun->dummyTarget->transform().position());
    EXPECT_NEAR(placed.center().x, aimed.x, 1.0f) << "centred on the aim point";
    EXPECT_NEAR(placed.center().y, aimed.y, 1.0f);

    EXPECT_GE(std::min(placed.size.x, placed.size.y), pixels(crosshairMillimetres) - 0.01f);
    std::vector<const Image*> pieces;
    for (const Image* piece : mark.getAllInChildren<Image>())
        pieces.push_back(piece);
    ASSERT_GE(pieces.size(), 5u) << "ticks and a dot, not one square";
    for (const Image* piece : pieces) {
        const PixelRect r = layoutRectOf(piece->object());
        SCOPED_TRACE(
            fmt::format("{} at {},{} size {}x{}", piece->object().name(), r.min.x, r.min.y, r.size.x, r.size.y));
        EXPECT_FALSE(piece->pointerTarget) << "a look drag starting on it still turns the view";
        EXPECT_GE(r.min.x, placed.min.x - 0.01f) << "grown with the mark";
        EXPECT_GE(r.min.y, placed.min.y - 0.01f);
        EXPECT_LE(r.max().x, placed.max().x + 0.01f);
        EXPECT_LE(r.max().y, placed.max().y + 0.01f);
    }
    // The gap in the middle leaves the target itself in view.
    const glm::vec2 centre = placed.center();
    int overCentre = 0;
    for (const Image* piece : pieces)
        if (layoutRectOf(piece->object()).contains(centre))
            ++overCentre;
    EXPECT_EQ(overCentre, 2) << "only the dot and its rim";
}

INSTANTIATE_TEST_SUITE_P(Crosshair, CrosshairTest, ::testing::ValuesIn(screenCases),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dt::test
