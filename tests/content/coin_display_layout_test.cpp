#include "content/content.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/template.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "player/melee_attcks.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dt::test {
namespace {

constexpr int shopScene = 2;
constexpr int gameplayScene = 3;

const glm::ivec2 screenSizes[] = {{1280, 720}, {1920, 1080}, {960, 540}};

bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// The scene loaded on a screen of `size` and laid out.
void loadAtSize(Engine& engine, int scene, glm::ivec2 size)
{
    registerContent(engine);
    engine.screen().setSize(size.x, size.y);
    ASSERT_TRUE(engine.scenes().load(scene));
    playFrames(engine, 3);
}

// The coin balance sits between the tab row and the character's card: at
// every screen size a clear gap parts it from every button and card, so it
// never reads as part of the tab above it.
TEST(ShopCoinDisplay, ClearOfEveryButtonAndCardAtEachScreenSize)
{
    for (glm::ivec2 size : screenSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine engine{};
        ASSERT_NO_FATAL_FAILURE(loadAtSize(engine, shopScene, size));
        const SceneObject* display = engine.world().findAny("CoinDisplay");
        ASSERT_TRUE(display);
        // The gap, in the layout's reference units, at this screen's scale.
        const float gap = 4.0f * std::min(size.x / 1280.0f, size.y / 720.0f);
        PixelRect coins = layoutRectOf(*display);
        coins.min -= glm::vec2(gap);
        coins.size += glm::vec2(2 * gap);
        std::vector<const SceneObject*> others;
        for (const Button* b : engine.world().findComponents<Button>(true))
            if (b->object().activeInHierarchy())
                others.push_back(&b->object());
        for (const char* card : {"Spec0", "Spec1", "Spec2", "Spec3", "Spec4"})
            if (const SceneObject* o = engine.world().findAny(card))
                others.push_back(o);
        ASSERT_GT(others.size(), 5u);
        for (const SceneObject* other : others) {
            const PixelRect r = layoutRectOf(*other);
            EXPECT_FALSE(overlap(coins, r))
                << other->name() << " at " << r.min.x << "," << r.min.y << " size " << r.size.x << "x" << r.size.y;
        }
    }
}

// In play the coin sits below the health bar, not over its left end.
TEST(PlayCoinIcon, ClearOfTheHealthBarAtEachScreenSize)
{
    for (glm::ivec2 size : screenSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine engine{};
        ASSERT_NO_FATAL_FAILURE(loadAtSize(engine, gameplayScene, size));
        const SceneObject* icon = engine.world().findAny("PlayerCanvas/CoinIcon");
        const SceneObject* bar = engine.world().findAny("PlayerCanvas/HealthFillBarBack");
        ASSERT_TRUE(icon && bar);
        const PixelRect coin = layoutRectOf(*icon);
        const PixelRect back = layoutRectOf(*bar);
        EXPECT_FALSE(overlap(coin, back))
            << "coin " << coin.min.y << ".." << coin.max().y << ", bar " << back.min.y << ".." << back.max().y;
    }
}

// The car and bike HUDs show the balance as the on-foot one does: the coin
// beside the number, so it does not read as a bare count of something else.
TEST(PlayCoinIcon, EveryPlayHudMarksItsBalanceWithTheCoin)
{
    Engine engine{};
    ASSERT_NO_FATAL_FAILURE(loadAtSize(engine, gameplayScene, {1280, 720}));
    const char* huds[][2] = {
        {"PlayerCanvas", "displayScore"}, {"CarCanvas", "CarScoreText"}, {"BikeCanvas", "BikescoreText"}};
    for (auto [hud, score] : huds) {
        SCOPED_TRACE(hud);
        const SceneObject* icon = engine.world().findAny(fmt::format("{}/CoinIcon", hud));
        const SceneObject* number = engine.world().findAny(fmt::format("{}/{}", hud, score));
        ASSERT_TRUE(number);
        ASSERT_TRUE(icon);
        const PixelRect coin = layoutRectOf(*icon);
        const PixelRect text = layoutRectOf(*number);
        EXPECT_LT(coin.min.x, text.min.x);
        EXPECT_LT(std::abs(coin.center().y - text.center().y), coin.size.y);
    }
}

// A pickup flashes up what it was just right of the balance it adds to: a
// coin, or a banknote for cash, each with its "$", clear of the number, the
// kill count, the health bar and the map.
TEST(PlayCoinIcon, PickupFlourishesReadAsMoneyBesideTheBalance)
{
    for (glm::ivec2 size : screenSizes) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        Engine engine{};
        ASSERT_NO_FATAL_FAILURE(loadAtSize(engine, gameplayScene, size));
        const auto fighters = engine.world().findComponents<MeleeAttcks>(true);
        const auto player = std::ranges::find_if(fighters, [](const MeleeAttcks* m) { return m->IsPlayer; });
        ASSERT_NE(player, fighters.end());
        const SceneObject* score = engine.world().findAny("PlayerCanvas/displayScore");
        ASSERT_TRUE(score);
        const PixelRect balance = layoutRectOf(*score);
        for (const TemplateRef& flourish : {(*player)->CashAnimTemplate, (*player)->coinAnimTemplate}) {
            ASSERT_TRUE(flourish);
            SCOPED_TRACE(flourish->name);
            SceneObject& copy = instantiate(engine.world(), *flourish);
            engine.frame(frameSeconds);
            const auto texts = copy.getAllInChildren<Text>(true);
            EXPECT_TRUE(std::ranges::any_of(texts, [](const Text* t) { return t->text == "$"; }));
            const SceneObject* icon = copy.find("Icon");
            ASSERT_TRUE(icon);
            const PixelRect shown = layoutRectOf(*icon);
            EXPECT_GE(shown.min.x, balance.max().x);
            EXPECT_LT(shown.min.x - balance.max().x, shown.size.x);
            EXPECT_LT(std::abs(shown.center().y - balance.center().y), shown.size.y / 2);
            for (const char* other : {"PlayerCanvas/KillCount", "HealthFillBarBack", "MiniMapCanvas/MiniMap"}) {
                const SceneObject* o = engine.world().findAny(other);
                ASSERT_TRUE(o) << other;
                EXPECT_FALSE(overlap(shown, layoutRectOf(*o))) << other;
            }
            engine.world().destroy(copy);
        }
    }
}

} // namespace
} // namespace dt::test
