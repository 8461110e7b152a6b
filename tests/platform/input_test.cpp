#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dt::test {
namespace {

using Feed = std::function<void(Input&)>;

Feed begin(glm::vec2 at)
{
    return [=](Input& in) { in.beginTouch(7, at); };
}
Feed move(glm::vec2 to)
{
    return [=](Input& in) { in.moveTouch(7, to); };
}
Feed end()
{
    return [](Input& in) { in.endTouch(7); };
}
Feed cancel()
{
    return [](Input& in) { in.cancelTouch(7); };
}

// One step of a case: the feeds go in first, then the touch is compared with what is written here.
struct Frame {
    std::vector<Feed> feeds;
    // The phase of finger 7 seen during the frame; none when it is not there.
    std::optional<TouchPhase> seen;
    // Also compared when a case leaves it out, so such a frame demands that the finger has not
    // moved.
    glm::vec2 delta{0.0f};
};

struct PhaseCase {
    std::string name;
    std::vector<Frame> frames;
};

TEST(TouchPhases, AdvanceAcrossFrames)
{
    using enum TouchPhase;
    // A frame shows one phase per touch. A tap begun and ended in one frame reads Began there,
    // Ended in the next, and is gone in the third. Deltas are summed over the frame: from (0, 0)
    // to (1, 0) to (3, 2) gives (3, 2). A second begin for a finger that is still down starts
    // afresh, with Began and no delta, although the position jumped from (1, 1) to (5, 5).
    const PhaseCase cases[] = {
        {"held still", {{{begin({1, 1})}, Began}, {{}, Stationary}, {{}, Stationary}}},
        {"moved then held", {{{begin({1, 1})}, Began}, {{move({4, 5})}, Moved, {3, 4}}, {{}, Stationary}}},
        {"moved in its first frame keeps Began", {{{begin({1, 1}), move({2, 1})}, Began, {1, 0}}, {{}, Stationary}}},
        {"moves within a frame add up", {{{begin({0, 0})}, Began}, {{move({1, 0}), move({3, 2})}, Moved, {3, 2}}}},
        {"moving to where it is is no move", {{{begin({1, 1})}, Began}, {{move({1, 1})}, Stationary}}},
        {"lifted", {{{begin({1, 1})}, Began}, {{end()}, Ended}, {{}, std::nullopt}}},
        {"tapped within one frame", {{{begin({1, 1}), end()}, Began}, {{}, Ended}, {{}, std::nullopt}}},
        {"cancelled", {{{begin({1, 1})}, Began}, {{move({2, 2}), cancel()}, Canceled, {1, 1}}, {{}, std::nullopt}}},
        {"no moves after lifting", {{{begin({1, 1})}, Began}, {{end(), move({9, 9})}, Ended}}},
        {"begun again while down", {{{begin({1, 1})}, Began}, {{begin({5, 5})}, Began}, {{}, Stationary}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Input for each case, so no touch is carried over from the one before.
        Input input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            const Frame& frame = c.frames[f];
            for (const Feed& feed : frame.feeds)
                feed(input);
            if (!frame.seen) {
                EXPECT_EQ(input.touchCount(), 0);
            } else {
                // Must be an ASSERT: touch(0) throws when there is no touch.
                ASSERT_EQ(input.touchCount(), 1);
                EXPECT_EQ(input.touch(0).fingerId, 7);
                EXPECT_EQ(input.touch(0).phase, *frame.seen);
                EXPECT_EQ(input.touch(0).deltaPosition, frame.delta);
            }
            // Comes after the checks, because it would already move the phases on to the next
            // frame.
            input.endFrame();
        }
    }
}

// The index is a place in the list, not a finger id. Once finger 0 has ended and its last frame is
// over, finger 1 moves up to index 0, and index 1 is out of range.
TEST(TouchPhases, FingersAreIndependentAndKeepTheirPositions)
{
    Input input;
    input.beginTouch(0, {10, 10});
    input.beginTouch(1, {50, 60});
    input.endFrame();
    input.moveTouch(1, {55, 60});
    input.endTouch(0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    input.endFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 1);
    EXPECT_EQ(input.touch(0).position, glm::vec2(55, 60));
    EXPECT_THROW(input.touch(1), std::out_of_range);
}

TEST(Axes, UnknownReadZeroAndValuesHoldUntilSet)
{
    Input input;
    EXPECT_EQ(input.axis("Horizontal"), 0.0f);
    input.setAxis("Horizontal", -1.0f);
    input.setAxis("Joystick Look X", 0.25f);
    input.endFrame();
    EXPECT_EQ(input.axis("Horizontal"), -1.0f);
    EXPECT_EQ(input.axis("Joystick Look X"), 0.25f);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    input.setAxis("Horizontal", 0.5f);
    EXPECT_EQ(input.axis("Horizontal"), 0.5f);
}

// The held value and the set value are kept apart: setAxis still stores 0 while the hold shows
// -0.4, and releasing uncovers that 0, not the 1 from before the hold.
TEST(Axes, AHeldAxisCoversTheValueSetUnderneathUntilReleased)
{
    Input input;
    input.setAxis("Horizontal", 1.0f);
    input.holdAxis("Horizontal", -0.4f);
    EXPECT_EQ(input.axis("Horizontal"), -0.4f);
    input.setAxis("Horizontal", 0.0f);
    input.endFrame();
    EXPECT_EQ(input.axis("Horizontal"), -0.4f) << "keys changing underneath do not break the hold";
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    input.releaseAxis("Horizontal");
    EXPECT_EQ(input.axis("Horizontal"), 0.0f) << "the value set underneath meanwhile shows again";
    // Releasing an axis that was never held is allowed and leaves it at zero.
    input.releaseAxis("Vertical");
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST(Pointer, EdgesLastOneFrame)
{
    Input input;
    input.setPointer({3, 4}, true);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerPressedThisFrame());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(3, 4));
    input.endFrame();
    input.setPointer({5, 4}, true);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.pointerPressedThisFrame()) << "still down is no new press";
    input.endFrame();
    input.setPointer({5, 4}, false);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    input.endFrame();
    EXPECT_FALSE(input.pointerReleasedThisFrame());

    // Both calls fall into the same frame, so the press must be remembered even though the pointer
    // is up again when it is read.
    input.setPointer({1, 1}, true);
    input.setPointer({1, 1}, false);
    EXPECT_TRUE(input.pointerPressedThisFrame()) << "a click within one frame shows both edges";
    EXPECT_TRUE(input.pointerReleasedThisFrame());
    EXPECT_FALSE(input.pointerDown());
}

TEST(InputFeeds, TheListenerHearsWhatIsFedBetweenFramesAndItReplaysToTheSameInput)
{
    Input played;
    std::vector<std::pair<long, InputFeed>> heard;
    // The frame number tells into which frame a feed goes, which is what lets a replay put it back
    // in the right place.
    played.setFeedListener([&](long frame, const InputFeed& feed) { heard.emplace_back(frame, feed); });
    played.setPointerFollowsTouch(true);
    played.setAxis("Horizontal", 0.5f);
    played.beginTouch(1, {10, 20});
    played.endTouch(1);
    played.beginFrame();
    // The game's own calls inside the frame are its own doing, not input.
    played.holdAxis("Vertical", 1.0f);
    played.endFrame();
    played.frameFinished();
    played.beginTouch(2, {30, 40});
    played.moveTouch(2, {31, 41});
    played.setPointer({31, 41}, true);
    played.releaseAxis("Vertical");
    played.cancelTouch(2);

    // Four feeds before the first frame and five after it. The holdAxis call between beginFrame
    // and endFrame is left out.
    ASSERT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard[3].first, 0);
    EXPECT_EQ(heard[3].second, InputFeed::ofTouch(InputFeed::Kind::TouchEnd, 1));
    EXPECT_EQ(heard[4].first, 1) << "fed after the first frame: goes into frame 1";
    EXPECT_EQ(heard[4].second, InputFeed::ofTouch(InputFeed::Kind::TouchBegin, 2, {30, 40}));

    Input replayed;
    long frame = 0;
    for (const auto& [at, feed] : heard) {
        // Closes frames until the replay reaches the one the feed was heard for. Feeds with the
        // same number are applied together: four in frame 0, then one endFrame, then five in frame
        // 1.
        for (; frame < at; ++frame)
            replayed.endFrame();
        replayed.apply(feed);
    }
    EXPECT_EQ(replayed.frameNumber(), played.frameNumber());
    EXPECT_TRUE(replayed.pointerFollowsTouch());
    EXPECT_EQ(replayed.axis("Horizontal"), 0.5f);
    // The hold itself was never recorded but its release was, so the replay releases an axis
    // nobody holds and both sides agree.
    EXPECT_EQ(replayed.axis("Vertical"), played.axis("Vertical"));
    EXPECT_EQ(replayed.pointerDown(), played.pointerDown());
    EXPECT_EQ(replayed.pointerPosition(), played.pointerPosition());
    ASSERT_EQ(replayed.touchCount(), played.touchCount());
    for (int i = 0; i < played.touchCount(); ++i) {
        EXPECT_EQ(replayed.touch(i).fingerId, played.touch(i).fingerId);
        EXPECT_EQ(replayed.touch(i).phase, played.touch(i).phase);
        EXPECT_EQ(replayed.touch(i).position, played.touch(i).position);
        EXPECT_EQ(replayed.touch(i).deltaPosition, played.touch(i).deltaPosition);
    }
}

} // namespace
} // namespace dt::test
