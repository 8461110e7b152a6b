#include "app/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dt::test {
namespace {

void expectRect(const PixelRect& actual, glm::vec2 min, glm::vec2 size)
{
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

float area(const std::vector<glm::vec2>& polygon)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0f;
}

const PixelRect box{{100, 50}, {200, 100}};

TEST(DesktopUiGeometry, DrawingCoordinatesRunFromTheTopLeft)
{
    EXPECT_EQ(toDrawing({10, 0}, 720), glm::vec2(10, 720));
    EXPECT_EQ(toDrawing({10, 700}, 720), glm::vec2(10, 20));
}

TEST(DesktopUiGeometry, LinearFillsGrowFromTheLeftOrTheBottom)
{
    expectRect(filledPart(box, FillMethod::Horizontal, 0.25f), {100, 50}, {50, 100});
    expectRect(filledPart(box, FillMethod::Vertical, 0.25f), {100, 50}, {200, 25});
    expectRect(filledPart(box, FillMethod::Horizontal, 3.0f), {100, 50}, {200, 100});
    expectRect(filledPart(box, FillMethod::Radial, 0.3f), {100, 50}, {200, 100});
}

// On a square, equal turns cover equal areas at every eighth of a turn.
TEST(DesktopUiGeometry, RadialFillCoversItsShareOfASquare)
{
    const PixelRect square{{0, 0}, {100, 100}};
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        SCOPED_TRACE(amount);
        auto pieces = radialFillPieces(square, amount);
        EXPECT_EQ(pieces.size(), amount > 0.5f ? 2u : 1u);
        float covered = 0.0f;
        for (const auto& piece : pieces)
            covered += area(piece);
        EXPECT_NEAR(covered, amount * 100.0f * 100.0f, 1.0f);
    }
    EXPECT_TRUE(radialFillPieces(square, 0.0f).empty());
}

TEST(DesktopUiGeometry, RadialFillStartsAtTwelveAndTurnsClockwise)
{
    const PixelRect square{{0, 0}, {100, 100}};
    auto quarter = radialFillPieces(square, 0.25f).front();
    EXPECT_EQ(quarter.front(), glm::vec2(50, 50));
    EXPECT_NEAR(quarter[1].x, 50.0f, 1e-3f);
    EXPECT_NEAR(quarter[1].y, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().y, 50.0f, 1e-3f);
}

TEST(DesktopUiGeometry, ControlsFollowTheirDirection)
{
    struct Case {
        ControlDirection direction;
        glm::vec2 fillMin, fillSize, knobCentre, handleMin, handleSize;
    };
    // Value 0.25 on the 200 x 100 box; a scrollbar handle of size 0.5.
    const Case cases[] = {
        {ControlDirection::LeftToRight, {100, 50}, {50, 100}, {150, 100}, {125, 50}, {100, 100}},
        {ControlDirection::RightToLeft, {250, 50}, {50, 100}, {250, 100}, {175, 50}, {100, 100}},
        {ControlDirection::BottomToTop, {100, 50}, {200, 25}, {200, 75}, {100, 62.5f}, {200, 50}},
        {ControlDirection::TopToBottom, {100, 125}, {200, 25}, {200, 125}, {100, 87.5f}, {200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        SliderParts parts = sliderParts(box, c.direction, 0.25f);
        expectRect(parts.fill, c.fillMin, c.fillSize);
        EXPECT_NEAR(parts.knob.center().x, c.knobCentre.x, 1e-3f);
        EXPECT_NEAR(parts.knob.center().y, c.knobCentre.y, 1e-3f);
        EXPECT_EQ(parts.knob.size, glm::vec2(100));
        expectRect(scrollbarHandle(box, c.direction, 0.25f, 0.5f), c.handleMin, c.handleSize);
    }
    expectRect(toggleBox(box), {100, 50}, {100, 100});
}

TEST(DesktopUiGeometry, TextAlignsInsideItsBox)
{
    struct Case {
        TextAlignment alignment;
        float x, y;
    };
    // A 60 x 20 text block in a 100 x 50 box.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},     {TextAlignment::UpperCenter, 20, 0},  {TextAlignment::UpperRight, 40, 0},
        {TextAlignment::MiddleLeft, 0, 15},   {TextAlignment::MiddleCenter, 20, 15}, {TextAlignment::MiddleRight, 40, 15},
        {TextAlignment::LowerLeft, 0, 30},    {TextAlignment::LowerCenter, 20, 30},  {TextAlignment::LowerRight, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_EQ(alignLine(c.alignment, 100, 60), c.x);
        EXPECT_EQ(alignBlock(c.alignment, 50, 20), c.y);
    }
}

} // namespace
} // namespace dt::test
