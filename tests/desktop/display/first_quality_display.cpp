#include "display_fixture.h"

#include "app/first_quality.h"
#include "content/content.h"

#include <memory>
#include <string>

namespace dt::test {
namespace {

// A first launch measures this machine on the open world before the splash:
// the player must see the splash from the first frame, not the city.
TEST(DisplayFirstQuality, TheMeasuringFramesShowTheSplashNotTheCity)
{
    std::string why;
    FrontEndSettings settings;
    settings.window.vsync = false;
    std::unique_ptr<FrontEnd> frontEnd = FrontEnd::open(settings, why);
    ASSERT_TRUE(frontEnd) << "no window: " << why;
    frontEnd->captureNextFrame();
    const std::optional<QualityMeasurement> measurement = measureQuality(*frontEnd);
    ASSERT_TRUE(measurement) << "the measuring ran to its end";
    EXPECT_GT(measurement->shapesDrawn, 100u) << "the city was drawn beneath";
    const std::optional<PixelImage> first = frontEnd->takeCapture();
    ASSERT_TRUE(first);
    int backdrop = 0;
    for (int y = 0; y < first->height; ++y)
        for (int x = 0; x < first->width; ++x)
            backdrop += near(first->at(x, y), splashBackdrop) ? 1 : 0;
    EXPECT_GT(backdrop, first->width * first->height * 8 / 10) << "the first frame is the splash's backdrop";
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(first->width - 1, first->height - 1)})
        EXPECT_TRUE(near(first->at(corner.x, corner.y), splashBackdrop)) << "edge to edge";
}

} // namespace
} // namespace dt::test
