#include "content/content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/screen.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;
// An enemy's health bar floats this high over his feet, this wide and tall.
constexpr float barHeight = 2.1f;
constexpr float barWidth = 0.86f;
constexpr float barThickness = 0.13f;

struct ScreenSize {
    int width;
    int height;
};

const ScreenSize screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};

class ObjectiveArrowClearTest : public ::testing::TestWithParam<ScreenSize> {};

bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// Enemies ahead, near and far, seen from the follow camera as a level starts:
// their health bars all lie along one line over the street, and the
// objective's pointer and its distance keep clear of it, so the figure stays
// readable in a fight.
TEST_P(ObjectiveArrowClearTest, EnemyHealthBarsAheadDoNotCrossThePointerOrItsDistance)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(gameplayScene));
    playFrames(engine, 60);
    SceneObject* pointer = engine.world().findAny("ObjectiveArrow");
    ASSERT_NE(pointer, nullptr);
    pointer = pointer->find("Pointer");
    ASSERT_NE(pointer, nullptr);
    pointer->setActive(true);
    const Camera* view = Camera::main(engine.screen());
    ASSERT_NE(view, nullptr);
    const glm::vec3 eye = view->transform().position();
    glm::vec3 ahead = view->transform().forward();
    ahead.y = 0.0f;
    ahead = glm::normalize(ahead);
    const glm::vec3 side = glm::normalize(glm::cross(ahead, glm::vec3(0, 1, 0)));
    for (const char* part : {"Back", "DistanceBack"}) {
        const SceneObject* piece = pointer->find(part);
        ASSERT_NE(piece, nullptr);
        const PixelRect shown = layoutRectOf(*piece);
        for (float metres : {5.0f, 8.0f, 12.0f, 20.0f, 35.0f, 60.0f})
            for (float across : {-1.5f, 0.0f, 1.5f}) {
                const glm::vec3 middle{eye.x + ahead.x * metres + side.x * across, barHeight,
                                       eye.z + ahead.z * metres + side.z * across};
                const glm::vec3 a =
                    view->worldToScreenPoint(middle - side * (barWidth / 2) - glm::vec3(0, barThickness / 2, 0));
                const glm::vec3 b =
                    view->worldToScreenPoint(middle + side * (barWidth / 2) + glm::vec3(0, barThickness / 2, 0));
                const glm::vec2 low = glm::min(glm::vec2(a), glm::vec2(b));
                const glm::vec2 high = glm::max(glm::vec2(a), glm::vec2(b));
                const PixelRect bar{low, high - low};
                SCOPED_TRACE(fmt::format("{} with a bar {} m ahead, {} m across at {},{} size {}x{}", part, metres,
                                         across, bar.min.x, bar.min.y, bar.size.x, bar.size.y));
                EXPECT_FALSE(overlap(shown, bar));
            }
    }
}

INSTANTIATE_TEST_SUITE_P(ObjectiveArrowClear, ObjectiveArrowClearTest, ::testing::ValuesIn(screens),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
} // namespace dt::test
