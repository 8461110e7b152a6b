#include "content/content.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dt::test {
namespace {

constexpr int gameplayScene = 3;

float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float luminance(glm::vec3 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

float contrast(glm::vec3 a, glm::vec3 b)
{
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What a see-through band looks like over a picture of `under`.
glm::vec3 over(const glm::vec4& band, glm::vec3 under) { return glm::vec3(band) * band.a + under * (1.0f - band.a); }

// The phone's notices read over whatever the street shows behind them: the
// words against their band keep a contrast of at least 4.5 to 1 over a white
// sky, a black shadow and an orange-brown wall.
TEST(PhoneNoticeTest, TheNoticesReadOverAnyPictureBehindThem)
{
    Engine engine{};
    registerContent(engine);
    ASSERT_TRUE(engine.scenes().load(gameplayScene));
    playFrames(engine, 2);
    for (const char* name : {"WrongNumberNotice", "Notifiation"}) {
        SCOPED_TRACE(name);
        const SceneObject* notice = engine.world().findAny(name);
        ASSERT_NE(notice, nullptr);
        const Text* words = notice->get<Text>();
        const Image* band = notice->get<Image>();
        ASSERT_NE(words, nullptr);
        ASSERT_NE(band, nullptr) << "a band behind the words";
        for (glm::vec3 under : {glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.55f, 0.35f, 0.2f)})
            EXPECT_GE(contrast(glm::vec3(words->colour), over(band->colour, under)), 4.5f);
    }
}

} // namespace
} // namespace dt::test
