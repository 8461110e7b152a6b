#include "content/content.h"
#include "content/touch_controls_content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/touch/touch_joystick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/ui_rect.h"

#include "support/frames.h"
#include "support/labelled_cases.h"

#include "support/hud_layout.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace dt::test {
namespace {

struct PlaceCase {
    std::string label;
    int width;
    int height;
    int scene;
};

std::vector<PlaceCase> placeCases()
{
    std::vector<PlaceCase> out;
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {960, 540}})
        for (int scene : {scene::gameplay, scene::kitDistrict})
            out.push_back({fmt::format("Scene{}At{}x{}", scene, w, h), w, h, scene});
    return out;
}

std::string pathOf(const SceneObject& object)
{
    return object.parent() ? pathOf(*object.parent()) + "/" + object.name() : object.name();
}

// Takes the order from the root of the nearest canvas above, so a control under a nested canvas is
// ranked by its outermost one. With no canvas the order counts as 0.
int sortOrderOf(const SceneObject& object)
{
    const Canvas* canvas = object.getInParent<Canvas>(true);
    return canvas ? canvas->root().sortOrder : 0;
}

// Each play scene with every control it holds, shown or waiting: wherever a
// control may come up, the arrow must not lie over it.
class ObjectiveArrowPlaceTest : public ::testing::TestWithParam<PlaceCase> {
protected:
    void SetUp() override
    {
        registerContent(engine);
        engine.screen().setSize(GetParam().width, GetParam().height);
        ASSERT_TRUE(engine.scenes().load(GetParam().scene));
        playFrames(engine, 5);
    }

    template <class Control>
    void collect(std::vector<const SceneObject*>& out)
    {
        // Passing true brings in inactive controls too. A control without a canvas above it is
        // left out.
        for (const Control* control : engine.world().findComponents<Control>(true))
            if (control->object().template getInParent<Canvas>(true))
                out.push_back(&control->object());
    }

    Engine engine{};
};

TEST_P(ObjectiveArrowPlaceTest, TheArrowAndItsDistanceCoverNoControlAndStayBelowTheBanner)
{
    const SceneObject* holder = engine.world().findAny("ObjectiveArrow");
    ASSERT_NE(holder, nullptr);
    std::vector<const SceneObject*> parts{holder};
    // The list grows while it is walked, which gathers descendants at every depth. Indexing is
    // needed because push_back may move the storage and would invalidate iterators.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (const SceneObject* child : parts[i]->children())
            parts.push_back(child);
    ASSERT_GE(parts.size(), 4u) << "the arrow and its distance";

    std::vector<const SceneObject*> controls;
    collect<Button>(controls);
    collect<HoldButton>(controls);
    collect<TouchJoystick>(controls);
    ASSERT_FALSE(controls.empty());

    const glm::vec2 size = engine.screen().size();
    // The smaller ratio is the layout's scale: 960x540 gives 0.75 both ways. Since y grows
    // upwards, the strip's lower edge is the screen height less the scaled strip height.
    const float fullScale = std::min(size.x / 1280.0f, size.y / 720.0f);
    const float stripBottom = size.y - bannerStripHeight * fullScale;
    for (const SceneObject* part : parts) {
        const PixelRect r = layoutRectOf(*part);
        SCOPED_TRACE(fmt::format("{} at {},{} size {}x{}", pathOf(*part), r.min.x, r.min.y, r.size.x, r.size.y));
        EXPECT_LE(r.max().y, stripBottom + 0.01f);
        EXPECT_GE(r.min.x, 0.0f);
        EXPECT_LE(r.max().x, size.x);
        for (const SceneObject* control : controls) {
            // Panels drawn above the arrow cover it, not it them.
            if (sortOrderOf(*control) > sortOrderOf(*part))
                continue;
            const PixelRect c = layoutRectOf(*control);
            EXPECT_FALSE(overlap(r, c)) << "covers " << pathOf(*control);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ObjectiveArrowPlace, ObjectiveArrowPlaceTest, ::testing::ValuesIn(placeCases()),
                         [](const auto& info) { return info.param.label; });

} // namespace
} // namespace dt::test
