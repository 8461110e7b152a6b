#include "display_fixture.h"
#include "png_picture.h"

#include "support/temp_dir.h"

#include "app/test_scenes.h"
#include "platform/input/camera.h"
#include "platform/ui/ui_rect.h"

#include <cstdlib>
#include <filesystem>

namespace dt::test {
namespace {

// Which of red, green and blue clearly leads.
char dominant(glm::u8vec4 p)
{
    // Red must be more than double both others, while green needs only a 1.3 lead. For example
    // (200, 90, 80) gives 'r' and (100, 140, 100) gives 'g'.
    if (p.r > p.g * 2 && p.r > p.b * 2)
        return 'r';
    if (p.g > p.r * 1.3 && p.g > p.b * 1.3)
        return 'g';
    // Blue must double red but lead green by only 1.3, so (60, 100, 140) still counts as 'b'.
    if (p.b > p.r * 2 && p.b > p.g * 1.3)
        return 'b';
    return '-';
}

// The first letter of what is the expected result of dominant, and the whole string labels a
// failure.
struct Probe {
    const char* what;
    glm::vec2 at; // screen pixels, origin bottom-left
};

// Where the colours scene puts things on a 1280 x 720 screen, worked out by
// the runtime itself from a headless copy of the scene.
std::vector<Probe> probesOfColoursScene(glm::vec2& bannerPoint, glm::vec2& pausePoint)
{
    Engine engine;
    loadTestScene(engine, "colours");
    engine.frame(0.0f);
    const Camera& camera = *Camera::main(engine.screen());
    auto onScreen = [&](glm::vec3 world) { return glm::vec2(camera.worldToScreenPoint(world)); };
    PixelRect banner = engine.world().findAny("Banner")->get<UiRect>()->screenRect();
    PixelRect pause = engine.world().findAny("PauseButton")->get<UiRect>()->screenRect();
    bannerPoint = {banner.max().x - 12.0f, banner.center().y};
    pausePoint = {pause.min.x + 14.0f, pause.center().y};
    return {{"r", onScreen({-3, 1, -1})}, {"b", onScreen({3, 1, 0})}, {"g", onScreen({-3, 0, -5})}};
}

TEST(DisplayScreenshot, TheExecutableSavesTheFrameOfTheColoursScene)
{
    const TempDir dir("downtown-shot");
    const auto file = dir / "colours.png";
    const std::string command = std::string("\"") + DOWNTOWN_EXECUTABLE + "\" --data-dir \"" + dir.path().string() +
                                "\" --test-scene colours --screenshot \"" + file.string() + "\" --after 0.3";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto read = readPng(file);
    ASSERT_TRUE(read) << "not a PNG: " << file;
    const PixelImage& picture = *read;
    const int h = picture.height;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(h, 720);
    EXPECT_GT(sampledColours(picture), 200u) << "a blank or flat picture";

    glm::vec2 banner, pause;
    auto pixel = [&](glm::vec2 screen) {
        return picture.at(static_cast<int>(screen.x), h - 1 - static_cast<int>(screen.y));
    };
    for (const Probe& p : probesOfColoursScene(banner, pause)) {
        SCOPED_TRACE(p.what);
        glm::u8vec4 got = pixel(p.at);
        EXPECT_EQ(dominant(got), p.what[0]) << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    glm::u8vec4 sky = picture.at(100, 150);
    EXPECT_GT(sky.b, sky.r) << "sky";
    EXPECT_TRUE(near(pixel(banner), {1.0f, 0.85f, 0.1f})) << "banner";
    EXPECT_TRUE(near(pixel(pause), {0.2f, 0.4f, 0.9f})) << "pause button";
}

} // namespace
} // namespace dt::test
