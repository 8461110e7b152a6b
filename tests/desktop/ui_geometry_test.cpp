#include "app/ui_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt::test {
namespace {

void expectRect(const PixelRect& actual, glm::vec2 min, glm::vec2 size)
{
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

// Shoelace formula. The modulo pairs the last corner with the first to close the outline, and the
// absolute value makes the winding direction irrelevant. Corners must be listed in order around
// the edge.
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
    // Only y changes, measured from the other edge: 720 - 700 = 20 for the second point.
    EXPECT_EQ(toDrawing({10, 0}, 720), glm::vec2(10, 720));
    EXPECT_EQ(toDrawing({10, 700}, 720), glm::vec2(10, 20));
}

TEST(DesktopUiGeometry, LinearFillsGrowFromTheLeftOrTheBottom)
{
    expectRect(filledPart(box, FillMethod::Horizontal, 0.25f), {100, 50}, {50, 100});
    expectRect(filledPart(box, FillMethod::Vertical, 0.25f), {100, 50}, {200, 25});
    // An amount above 1 is clamped, so the fill never outgrows its box.
    expectRect(filledPart(box, FillMethod::Horizontal, 3.0f), {100, 50}, {200, 100});
    // A radial fill leaves the rectangle whole, since its shape comes from radialFillPieces.
    expectRect(filledPart(box, FillMethod::Radial, 0.3f), {100, 50}, {200, 100});
}

// On a square, equal turns cover equal areas at every eighth of a turn.
TEST(DesktopUiGeometry, RadialFillCoversItsShareOfASquare)
{
    const PixelRect square{{0, 0}, {100, 100}};
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.0f}) {
        SCOPED_TRACE(amount);
        auto pieces = radialFillPieces(square, amount);
        // Past half a turn a single slice would have a reflex corner at the centre, so it must
        // arrive as two pieces. Exactly half still fits in one.
        EXPECT_EQ(pieces.size(), amount > 0.5f ? 2u : 1u);
        float covered = 0.0f;
        for (const auto& piece : pieces)
            covered += area(piece);
        EXPECT_NEAR(covered, amount * 100.0f * 100.0f, 1.0f);
    }
    EXPECT_TRUE(radialFillPieces(square, 0.0f).empty());
}

// A round picture drains as a pie of its circle, not of the square around it.
TEST(DesktopUiGeometry, RadialFillOfACircleCoversThatShareOfTheCircle)
{
    const PixelRect square{{0, 0}, {100, 100}};
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
        SCOPED_TRACE(amount);
        auto pieces = radialCirclePieces(square, amount);
        EXPECT_EQ(pieces.size(), amount > 0.5f ? 2u : 1u);
        float covered = 0.0f;
        for (const auto& piece : pieces) {
            covered += area(piece);
            for (glm::vec2 p : piece)
                EXPECT_LE(glm::distance(p, glm::vec2(50, 50)), 50.0f + 1e-3f);
        }
        EXPECT_NEAR(covered, amount * std::numbers::pi_v<float> * 2500.0f, 0.01f * std::numbers::pi_v<float> * 2500.0f);
    }
    const auto quarter = radialCirclePieces(square, 0.25f).front();
    EXPECT_NEAR(quarter[1].x, 50.0f, 1e-3f);
    EXPECT_NEAR(quarter[1].y, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().x, 100.0f, 1e-3f);
    EXPECT_NEAR(quarter.back().y, 50.0f, 1e-3f);
    EXPECT_TRUE(radialCirclePieces(square, 0.0f).empty());
}

TEST(DesktopUiGeometry, RadialFillStartsAtTwelveAndTurnsClockwise)
{
    const PixelRect square{{0, 0}, {100, 100}};
    auto quarter = radialFillPieces(square, 0.25f).front();
    // The piece begins at the centre, goes on to twelve o'clock at (50, 100) and ends at three
    // o'clock at (100, 50), with y pointing up.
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
        // The knob's centre sits on the moving edge of the fill: 100 + 0.25 * 200 = 150 from the
        // left. A handle of half the length leaves 100 pixels of travel, so it starts at 100 +
        // 0.25 * 100 = 125, or at 100 + 0.75 * 100 = 175 when the direction is reversed.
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
        // The knob stays a square as wide as the box's shorter side, whichever way the slider
        // runs.
        EXPECT_EQ(parts.knob.size, glm::vec2(100));
        expectRect(scrollbarHandle(box, c.direction, 0.25f, 0.5f), c.handleMin, c.handleSize);
    }
    // The toggle's square takes the full height of the box and sits at its left end.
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
        {TextAlignment::UpperLeft, 0, 0},   {TextAlignment::UpperCenter, 20, 0},   {TextAlignment::UpperRight, 40, 0},
        {TextAlignment::MiddleLeft, 0, 15}, {TextAlignment::MiddleCenter, 20, 15}, {TextAlignment::MiddleRight, 40, 15},
        {TextAlignment::LowerLeft, 0, 30},  {TextAlignment::LowerCenter, 20, 30},  {TextAlignment::LowerRight, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_EQ(alignLine(c.alignment, 100, 60), c.x);
        EXPECT_EQ(alignBlock(c.alignment, 50, 20), c.y);
    }
}

TEST(DesktopUiGeometry, TheArrowPointsWhereItIsTurnedAndStaysInsideItsBox)
{
    const PixelRect square{{100, 100}, {60, 60}};
    const glm::vec2 centre{130, 130};
    // The tip lies on a circle of radius 30, half the square's side. At 45 degrees both offsets
    // are 30 * 0.7071 = 21.213.
    struct Case {
        float degrees;
        glm::vec2 tip;
    };
    // Counter-clockwise: a quarter turn points left.
    const Case cases[] = {
        {0, {130, 160}}, {90, {100, 130}}, {180, {130, 100}}, {-90, {160, 130}}, {45, {130 - 21.213f, 151.213f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto pieces = arrowPieces(square, c.degrees);
        ASSERT_EQ(pieces.size(), 2u);
        // The first piece is the head, with the tip as its first corner, and the second is the
        // shaft. The area bound rules out a piece collapsed to a sliver.
        for (const auto& piece : pieces) {
            EXPECT_GT(area(piece), 100.0f);
            for (glm::vec2 p : piece) {
                EXPECT_LE(glm::distance(p, centre), 30.0f + 1e-3f);
            }
        }
        EXPECT_NEAR(pieces[0][0].x, c.tip.x, 1e-3f);
        EXPECT_NEAR(pieces[0][0].y, c.tip.y, 1e-3f);
        // The shaft runs back from the head to the far side of the circle.
        glm::vec2 toTip = c.tip - centre;
        // Positions along the arrow are scaled so that the tip is 1, the centre 0 and the opposite
        // point of the circle -1. Below -0.8 means the shaft reaches more than 24 of the 30 pixels
        // behind the centre.
        float back = 0.0f;
        for (glm::vec2 p : pieces[1])
            back = std::min(back, glm::dot(p - centre, toTip) / glm::dot(toTip, toTip));
        EXPECT_LT(back, -0.8f);
    }
}

TEST(DesktopUiGeometry, TheConeOpensFromTheCentreTheWayItIsTurned)
{
    const PixelRect square{{100, 100}, {60, 60}};
    const glm::vec2 centre{130, 130};
    const std::pair<float, glm::vec2> cases[] = {{0, {0, 1}}, {90, {-1, 0}}, {-90, {1, 0}}, {180, {0, -1}}};
    for (auto [degrees, way] : cases) {
        SCOPED_TRACE(degrees);
        const auto cone = conePiece(square, degrees, 60.0f);
        ASSERT_GE(cone.size(), 3u);
        EXPECT_EQ(cone.front(), centre) << "its point on the player";
        EXPECT_GT(area(cone), 300.0f);
        for (std::size_t i = 1; i < cone.size(); ++i) {
            const glm::vec2 out = cone[i] - centre;
            EXPECT_NEAR(glm::length(out), 30.0f, 1e-3f);
            EXPECT_GE(glm::dot(glm::normalize(out), way), std::cos(glm::radians(30.0f)) - 1e-4f) << "within its spread";
        }
    }
}

} // namespace
} // namespace dt::test
