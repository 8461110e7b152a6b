#include "recorder.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/pointer_script.h"
#include "platform/ui/press_guard.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_reveal.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dt::test {
namespace {

using Journal = std::vector<std::string>;

// Writes the pointer steps it hears as "name:step x,y".
class PointerProbe : public Component {
public:
    // The journal is kept by reference and must outlive the probe; the name tells apart several
    // probes writing to the same journal.
    PointerProbe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void onPointerDown(const PointerEvent& e) override { note("down", e.position, e.pressPosition); }
    // Records the delta in place of the press position, so a move from 90,90 to 95,100 reads "drag
    // 95,100 5,10".
    void onPointerDrag(const PointerEvent& e) override { note("drag", e.position, e.delta); }
    void onPointerUp(const PointerEvent& e) override { note("up", e.position, e.pressPosition); }
    void onPointerClick(const PointerEvent& e) override { note("click", e.position, e.pressPosition); }
    void onPointerExit(const PointerEvent& e) override { note("exit", e.position, e.pressPosition); }

private:
    // `extra` is the press position, or for drags the delta.
    void note(const char* step, glm::vec2 at, glm::vec2 extra)
    {
        // Whole coordinates come out without a decimal point, 90.0f as "90", and the expected
        // journals rely on that.
        journal_.push_back(fmt::format("{}:{} {},{} {},{}", name_, step, at.x, at.y, extra.x, extra.y));
    }
    Journal& journal_;
    std::string name_;
};

// A 1280x720 screen under a canvas of the same reference size: one reference
// unit is one pixel, so boxes are placed by their centre in pixels.
class UiTest : public ::testing::Test {
protected:
    // Without a parent the box hangs from the canvas's lower-left corner and its centre is a
    // screen position. With one, the centre is counted from the middle of the parent: {-100, 0}
    // inside a box at {400, 400} lands at {300, 400}.
    SceneObject& box(const std::string& name, glm::vec2 centre, glm::vec2 size, SceneObject* parent = nullptr)
    {
        SceneObject& o = world.create(name, parent ? parent : &canvas.object());
        auto& rect = o.add<UiRect>();
        rect.anchorMin = rect.anchorMax = parent ? glm::vec2(0.5f) : glm::vec2(0.0f);
        rect.offset = centre;
        rect.size = size;
        o.add<Image>();
        return o;
    }
    // Creates the recorder on first use and hands out the same one afterwards. It also empties the
    // journal, so call it before the action under test, not between the action and the check.
    Recorder& target()
    {
        if (!recorder)
            recorder = &world.create("Target").add<Recorder>(journal, "r");
        journal.clear();
        return *recorder;
    }
    // Press and release go straight to the router with no frame between them, so the result can be
    // checked as soon as this returns.
    void click(glm::vec2 at)
    {
        engine.pointers().press(0, at);
        engine.pointers().release(0);
    }

    // Before the engine: components still write to it while the engine shuts down.
    Journal journal;
    Engine engine{};
    World& world = engine.world();
    // Built by a member initialiser, so it must stay below the engine and the world it is created
    // in. It is the first canvas in the world, which matters where canvases of equal sort order
    // overlap.
    Canvas& canvas = world.create("Canvas").add<Canvas>();
    Recorder* recorder = nullptr;
};

TEST_F(UiTest, ButtonCallsEachBindingWithItsFixedArgument)
{
    Recorder& r = target();
    auto& button = box("Play", {100, 100}, {50, 50}).add<Button>();
    // The bindings cover no argument, an integer, a float and a string. Comparing the whole
    // journal also fixes that they run in list order.
    button.onClick = {{r, "Ping", {}}, {r, "Count", 3}, {r, "Scale", 0.5f}, {r, "Say", std::string("go")}};
    EXPECT_TRUE(button.press());
    EXPECT_EQ(journal, (Journal{"r:Ping", "r:Count 3", "r:Scale 0.500000", "r:Say go"}));
}

TEST_F(UiTest, ButtonFiresOnlyWhileItAcceptsThePlayer)
{
    struct Case {
        std::string name;
        std::function<void(SceneObject& panel, Button&)> setup;
        bool pressFires;
        bool clickFires;
    };
    const Case cases[] = {
        {"ready", [](SceneObject&, Button&) {}, true, true},
        {"object inactive", [](SceneObject&, Button& b) { b.object().setActive(false); }, false, false},
        {"parent inactive", [](SceneObject& p, Button&) { p.setActive(false); }, false, false},
        {"button disabled", [](SceneObject&, Button& b) { b.setEnabled(false); }, false, false},
        {"not interactable", [](SceneObject&, Button& b) { b.interactable = false; }, false, false},
        {"group above not interactable", [](SceneObject& p, Button&) { p.add<CanvasGroup>().interactable = false; },
         false, false},
        {"group on the button not interactable",
         [](SceneObject&, Button& b) { b.object().add<CanvasGroup>().interactable = false; }, false, false},
        {"disabled group has no say",
         [](SceneObject& p, Button&) {
             auto& g = p.add<CanvasGroup>();
             g.interactable = false;
             g.setEnabled(false);
         },
         true, true},
        {"group letting pointers through to what lies behind",
         [](SceneObject& p, Button&) { p.add<CanvasGroup>().blocksPointer = false; }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& r = target();
        SceneObject& panel = box("Panel", {640, 360}, {400, 400});
        auto& button = box("Button", {0, 0}, {100, 40}, &panel).add<Button>();
        button.onClick = {{r, "Ping", {}}};
        c.setup(panel, button);
        EXPECT_EQ(button.press(), c.pressFires);
        EXPECT_EQ(journal, (c.pressFires ? Journal{"r:Ping"} : Journal{}));
        journal.clear();
        click({640, 360});
        EXPECT_EQ(journal, (c.clickFires ? Journal{"r:Ping"} : Journal{}));
        panel.setActive(false);
    }
}

TEST_F(UiTest, AClickOnAButtonsLabelReachesTheButton)
{
    Recorder& r = target();
    SceneObject& play = box("Play", {300, 300}, {200, 80});
    play.add<Button>().onClick = {{r, "Ping", {}}};
    SceneObject& label = world.create("Label", &play);
    label.add<UiRect>().size = {200, 80};
    label.add<Text>().text = "PLAY";
    ASSERT_EQ(topmostUnder(world, {300, 300}), &label);
    click({300, 300});
    EXPECT_EQ(journal, Journal{"r:Ping"});
}

TEST_F(UiTest, SliderClampsAndNotifiesOnlyOnRealChanges)
{
    Recorder& r = target();
    auto& slider = box("Volume", {640, 100}, {200, 20}).add<Slider>();
    slider.onValueChanged = {{r, "Count", 1}};
    struct Step {
        float set;
        float value;
        bool notified;
    };
    const Step steps[] = {{0.0f, 0.0f, false}, {0.4f, 0.4f, true},  {0.4f, 0.4f, false}, {7.0f, 1.0f, true},
                          {3.0f, 1.0f, false}, {-2.0f, 0.0f, true}, {-1.0f, 0.0f, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.set);
        journal.clear();
        slider.setValue(s.set);
        EXPECT_EQ(slider.value(), s.value);
        EXPECT_EQ(journal.size(), s.notified ? 1u : 0u);
    }
    journal.clear();
    slider.setValueWithoutNotify(5.0f);
    EXPECT_EQ(slider.value(), 1.0f);
    slider.setRange(10.0f, 2.0f);
    EXPECT_EQ(slider.minimum(), 2.0f);
    EXPECT_EQ(slider.maximum(), 10.0f);
    EXPECT_EQ(slider.value(), 2.0f) << "the value moves into a new range";
    EXPECT_EQ(journal.size(), 1u);
    slider.setValue(6.0f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}

TEST_F(UiTest, SliderFollowsThePointerAcrossItsRect)
{
    struct Case {
        ControlDirection direction;
        glm::vec2 drag;
        float value;
    };
    const Case cases[] = {
        {ControlDirection::LeftToRight, {50, 0}, 0.75f},  {ControlDirection::RightToLeft, {50, 0}, 0.25f},
        {ControlDirection::BottomToTop, {0, -50}, 0.25f}, {ControlDirection::TopToBottom, {0, -50}, 0.75f},
        {ControlDirection::LeftToRight, {500, 0}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} {},{}", static_cast<int>(c.direction), c.drag.x, c.drag.y));
        SceneObject& o = box("Slider", {640, 360}, {200, 200});
        auto& slider = o.add<Slider>();
        slider.direction = c.direction;
        dragGesture(o, c.drag);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
        o.setActive(false);
    }
    SceneObject& locked = box("Locked", {640, 360}, {200, 200});
    auto& slider = locked.add<Slider>();
    slider.interactable = false;
    dragGesture(locked, {50, 0});
    EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(UiTest, ScrollbarMovesItsHandleWithTheDragAndNotifiesOnChange)
{
    Recorder& r = target();
    SceneObject& o = box("Scroll", {100, 360}, {20, 400});
    auto& bar = o.add<Scrollbar>();
    // The size is the share of the track the handle covers, here 200 of 400 pixels.
    bar.setSize(0.5f);
    bar.onValueChanged = {{r, "Say", std::string("moved")}};
    // The handle has half the track to travel: 200 pixels take it end to end.
    dragGesture(o, {0, 50});
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    // From 0.25 this asks for far more than the travel that is left, so it ends at 1 and still
    // notifies once.
    dragGesture(o, {0, 1000});
    EXPECT_EQ(bar.value(), 1.0f);
    EXPECT_EQ(journal, (Journal{"r:Say moved", "r:Say moved"}));
    journal.clear();
    // Clamps to 1, which the bar already holds, so nothing is written.
    bar.setValue(1.5f);
    // A full-size handle has no travel, so a drag cannot be divided by it; the bar has to keep its
    // value instead.
    bar.setSize(1.0f);
    dragGesture(o, {0, -50});
    EXPECT_EQ(bar.value(), 1.0f) << "a handle filling the track does not move";
    EXPECT_TRUE(journal.empty());
    // The silent setter clamps as well: -3 becomes 0.
    bar.setValueWithoutNotify(-3.0f);
    EXPECT_EQ(bar.value(), 0.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, ToggleFlipsOnClickAndNotifiesOnChange)
{
    Recorder& r = target();
    SceneObject& o = box("Sound", {200, 200}, {40, 40});
    auto& toggle = o.add<Toggle>();
    toggle.onValueChanged = {{r, "Ping", {}}};
    click({200, 200});
    EXPECT_TRUE(toggle.isOn());
    // The click has already switched it on, so this is no change; the next line does change it,
    // but silently. The click's Ping is therefore the only entry.
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    EXPECT_EQ(journal, Journal{"r:Ping"});
    toggle.interactable = false;
    // A refused press returns false and must also leave the state as it was.
    EXPECT_FALSE(toggle.press());
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiTest, FractionsClampIntoZeroToOne)
{
    Image& image = *box("Bar", {0, 0}, {10, 10}).get<Image>();
    CanvasGroup& group = canvas.object().add<CanvasGroup>();
    // Both ends are included along with values outside them, since 0 and 1 themselves must be kept
    // exactly. Fill and alpha follow the same rule, so they share the table.
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {4.0f, 1.0f}};
    for (auto [given, kept] : cases) {
        image.setFillAmount(given);
        group.setAlpha(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
        EXPECT_EQ(group.alpha(), kept) << given;
    }
}

TEST(CanvasScale, TheSmallerRatioToTheReferenceWins)
{
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1280 and height / 720. For 2560x1080 these are 2 and
    // 1.5, giving 1.5; for 960x2000 the width decides with 0.75.
    const Case cases[] = {
        {1280, 720, 1.0f}, {2560, 1440, 2.0f}, {2560, 1080, 1.5f}, {640, 720, 0.5f}, {960, 2000, 0.75f},
    };
    Engine engine;
    Canvas& canvas = engine.world().create("Canvas").add<Canvas>();
    for (const auto& c : cases) {
        // The same canvas is resized each time and read without a frame in between, so its scale
        // has to follow the screen at once.
        engine.screen().setSize(c.width, c.height);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.width << "x" << c.height;
    }
}

TEST(UiRectPlacement, AnchorsOffsetsAndPivotsUnderAScaledCanvas)
{
    // The size is added to the span between the anchors, and the offset moves the pivot from its
    // place in that span. For "top-right corner" the pivot sits 15 pixels in from 2560 and the box
    // is 150 wide, so it starts at 2560 - 15 - 150 = 2395. For "fills with a margin" -40 units
    // take 60 pixels off each span, leaving 30 on either side.
    struct Case {
        std::string name;
        glm::vec2 anchorMin, anchorMax, offset, size, pivot;
        PixelRect expected;
    };
    // A 2560x1080 screen against 1280x720: one reference unit is 1.5 pixels.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {{1205, 502.5f}, {150, 75}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {100, 100}, {0, 0}, {{15, 30}, {150, 150}}},
        {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1, 1}, {{2395, 915}, {150, 150}}},
        {"fills the screen", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {{0, 0}, {2560, 1080}}},
        {"fills with a margin", {0, 0}, {1, 1}, {0, 0}, {-40, -40}, {0.5f, 0.5f}, {{30, 30}, {2500, 1020}}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0, 0}, {0, 100}, {0.5f, 0}, {{0, 0}, {2560, 150}}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 1}, {{1280, 390}, {150, 150}}},
    };
    Engine engine;
    engine.screen().setSize(2560, 1080);
    SceneObject& root = engine.world().create("Canvas");
    root.add<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = engine.world().create(c.name, &root).add<UiRect>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.offset = c.offset;
        rect.size = c.size;
        rect.pivot = c.pivot;
        PixelRect got = rect.screenRect();
        EXPECT_FLOAT_EQ(got.min.x, c.expected.min.x);
        EXPECT_FLOAT_EQ(got.min.y, c.expected.min.y);
        EXPECT_FLOAT_EQ(got.size.x, c.expected.size.x);
        EXPECT_FLOAT_EQ(got.size.y, c.expected.size.y);
    }
}

TEST(UiRectPlacement, ChildrenSitInTheirParentsRect)
{
    Engine engine;
    engine.screen().setSize(2560, 1080);
    World& world = engine.world();
    SceneObject& root = world.create("Canvas");
    root.add<Canvas>();
    auto& panel = world.create("Panel", &root).add<UiRect>();
    // Anchored and pivoted at the corner, the panel covers 0 to 300 pixels both ways: 200 units at
    // a scale of 1.5.
    panel.anchorMin = panel.anchorMax = panel.pivot = {0, 0};
    panel.size = {200, 200};
    // Something between without a rect of its own passes the panel's rect on.
    SceneObject& holder = world.create("Holder", &panel.object());
    auto& badge = world.create("Badge", &holder).add<UiRect>();
    // Pinned to the panel's upper-right corner, the badge's 75 pixels run from 225 to 300.
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.size = {50, 50};
    PixelRect got = badge.screenRect();
    EXPECT_EQ(got.min, glm::vec2(225, 225));
    EXPECT_EQ(got.size, glm::vec2(75, 75));
    // The near edge counts as inside and the far one does not, so two boxes that touch never both
    // claim the point they share.
    EXPECT_TRUE(badge.contains({225, 225}));
    EXPECT_TRUE(badge.contains({299.9f, 299.9f}));
    EXPECT_FALSE(badge.contains({300, 260})) << "the far edge belongs to the neighbour";
    EXPECT_FALSE(badge.contains({224, 260}));
}

TEST_F(UiTest, HitTestPicksTheTopmostObjectThatCatchesPointers)
{
    SceneObject& back = box("Back", {400, 400}, {300, 300});
    SceneObject& front = box("Front", {400, 400}, {100, 100});
    SceneObject& inner = box("Inner", {-100, 0}, {20, 20}, &back);
    Canvas& overlay = world.create("Overlay").add<Canvas>();
    SceneObject& popup = box("Popup", {500, 400}, {20, 20}, nullptr);
    popup.setParent(&overlay.object(), false);

    struct Case {
        std::string name;
        std::function<void()> change;
        glm::vec2 at;
        SceneObject* expected;
    };
    const Case cases[] = {
        {"later sibling over earlier", [] {}, {400, 400}, &front},
        {"only the back one there", [] {}, {300, 300}, &back},
        {"child over its parent", [] {}, {300, 400}, &inner},
        {"nothing there", [] {}, {900, 100}, nullptr},
        {"later canvas of equal order on top", [] {}, {500, 400}, &popup},
        {"higher sort order on top", [&] { canvas.sortOrder = 1; }, {500, 400}, &back},
        {"inactive objects are not hit", [&] { front.setActive(false); }, {400, 400}, &back},
        {"an image that ignores pointers", [&] { front.get<Image>()->pointerTarget = false; }, {400, 400}, &back},
        {"a disabled image", [&] { front.get<Image>()->setEnabled(false); }, {400, 400}, &back},
        {"a group letting pointers through",
         [&] { front.add<CanvasGroup>().blocksPointer = false; },
         {400, 400},
         &back},
        {"a disabled canvas hides its content", [&] { overlay.setEnabled(false); }, {500, 400}, &back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(topmostUnder(world, c.at), c.expected);
        // Undo for the next case.
        canvas.sortOrder = 0;
        front.setActive(true);
        front.get<Image>()->pointerTarget = true;
        front.get<Image>()->setEnabled(true);
        for (CanvasGroup* g : front.getAll<CanvasGroup>())
            g->blocksPointer = true;
        overlay.setEnabled(true);
    }
}

// Two boxes that do not touch, pad from 50 to 150 and other from 350 to 450 across, each with a
// probe writing to the same journal. That shows the order of steps between objects as well as
// within one. The probes must be declared after the boxes they are added to.
class PointerTest : public UiTest {
protected:
    PointerRouter& pointers = engine.pointers();
    SceneObject& pad = box("Pad", {100, 100}, {100, 100});
    SceneObject& other = box("Other", {400, 100}, {100, 100});
    PointerProbe& padProbe = pad.add<PointerProbe>(journal, "pad");
    PointerProbe& otherProbe = other.add<PointerProbe>(journal, "other");
};

TEST_F(PointerTest, PressDragReleaseOnOneObjectIsAClick)
{
    pointers.press(3, {90, 90});
    pointers.move(3, {95, 100});
    // Moving to the position it already has makes no drag, so the journal holds one drag for the
    // two moves.
    pointers.move(3, {95, 100});
    // A release carries no position of its own; the last move's is used. The exit comes after the
    // click although the pointer never left the box, because the release ends its stay there.
    pointers.release(3);
    EXPECT_EQ(journal, (Journal{"pad:down 90,90 90,90", "pad:drag 95,100 5,10", "pad:up 95,100 90,90",
                                "pad:click 95,100 90,90", "pad:exit 95,100 90,90"}));
    EXPECT_FALSE(pointers.pressing(3));
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClickAndLeavingIsTold)
{
    pointers.press(0, {100, 100});
    pointers.move(0, {400, 100});
    pointers.release(0);
    EXPECT_EQ(journal, (Journal{"pad:down 100,100 100,100", "pad:exit 400,100 100,100", "pad:drag 400,100 300,0",
                                "pad:up 400,100 100,100"}))
        << "drags and the release stay with the pressed object; what it passes over hears nothing";
}

TEST_F(PointerTest, PointersAreTrackedApart)
{
    pointers.press(0, {100, 100});
    pointers.press(1, {400, 100});
    pointers.release(0);
    // A cancel sends the up and the exit that a release would, but leaves out the click.
    pointers.cancel(1);
    EXPECT_EQ(journal, (Journal{"pad:down 100,100 100,100", "other:down 400,100 400,100", "pad:up 100,100 100,100",
                                "pad:click 100,100 100,100", "pad:exit 100,100 100,100", "other:up 400,100 400,100",
                                "other:exit 400,100 400,100"}))
        << "a cancelled press is no click";
}

TEST_F(PointerTest, ScriptedGesturesGoStraightToTheObject)
{
    // Something lying over the pad does not stop a scripted gesture.
    box("Cover", {100, 100}, {100, 100});
    // The scripted press lands in the middle of the object's rect, hence 100,100.
    dragGesture(pad, {30, -10});
    EXPECT_EQ(journal, (Journal{"pad:down 100,100 100,100", "pad:drag 130,90 30,-10", "pad:up 130,90 100,100",
                                "pad:click 130,90 100,100", "pad:exit 130,90 100,100"}));
    journal.clear();
    pointerDown(pad, {80, 80});
    // Scripted steps share one press. Turning to another object ends the pad's press without a
    // click and begins a new one at the middle of the other box. The pointerUp for the pad below
    // then releases the other box, again without a click.
    drag(other, {5, 0});
    pointerUp(pad);
    EXPECT_EQ(journal, (Journal{"pad:down 80,80 80,80", "pad:up 80,80 80,80", "pad:exit 80,80 80,80",
                                "other:down 400,100 400,100", "other:drag 405,100 5,0", "other:up 405,100 400,100",
                                "other:exit 405,100 400,100"}))
        << "dragging another object presses it first; letting go over the pad is no click for it";
}

TEST_F(PointerTest, FollowsTheTouchesAndPointerFedIntoInput)
{
    Input input;
    input.beginTouch(2, {100, 100});
    pointers.follow(input);
    input.endFrame();
    input.moveTouch(2, {110, 100});
    pointers.follow(input);
    input.endFrame();
    input.endTouch(2);
    pointers.follow(input);
    input.endFrame();
    EXPECT_EQ(journal, (Journal{"pad:down 100,100 100,100", "pad:drag 110,100 10,0", "pad:up 110,100 100,100",
                                "pad:click 110,100 100,100", "pad:exit 110,100 100,100"}));
    journal.clear();
    input.setPointer({400, 100}, true);
    input.setPointer({400, 100}, false);
    pointers.follow(input);
    EXPECT_EQ(journal, (Journal{"other:down 400,100 400,100", "other:up 400,100 400,100", "other:click 400,100 400,100",
                                "other:exit 400,100 400,100"}))
        << "a click within one frame is still a click";
}

TEST_F(PointerTest, StepsReachOnlyLiveComponents)
{
    // The pad is still there to be hit; its disabled probe just hears nothing.
    padProbe.setEnabled(false);
    pointers.press(0, {100, 100});
    pointers.release(0);
    otherProbe.object().setActive(false);
    // A scripted gesture skips the hit test, which would have passed over an inactive object, so
    // here the liveness check has to be made when the step is delivered.
    dragGesture(other, {1, 1});
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace dt::test

namespace dt::test {
namespace {

// A 100-unit strip kept clear at the top, as the game keeps it for the banner.
TEST(CanvasInsets, ARootCanvasFitsItsLayoutBelowTheStripAndAnAdCanvasCoversIt)
{
    // At 960x540 the full scale is 0.75, so the strip takes 75 pixels and leaves 465. The layout
    // scale is then the smaller of 960 / 1280 and 465 / 720, which is the latter. On the tall
    // screen the strip takes 56.25 pixels and the width still decides the scale.
    struct Case {
        std::string label;
        int width, height;
        PixelRect area;
        float scale;
    };
    // The strip is 100 units at the screen's full scale; the rest holds the 1280x720 layout.
    const Case cases[] = {
        {"1280x720", 1280, 720, {{0, 0}, {1280, 620}}, 620.0f / 720.0f},
        {"1920x1080", 1920, 1080, {{0, 0}, {1920, 930}}, 930.0f / 720.0f},
        {"960x540", 960, 540, {{0, 0}, {960, 465}}, 465.0f / 720.0f},
        {"tall 720x1280", 720, 1280, {{0, 0}, {720, 1223.75f}}, 720.0f / 1280.0f},
    };
    Engine engine;
    engine.screen().setInterfaceInsets({.top = 100.0f, .bottom = 0.0f});
    World& world = engine.world();
    SceneObject& menu = world.create("Menu");
    Canvas& canvas = menu.add<Canvas>();
    auto& heading = world.create("Heading", &menu).add<UiRect>();
    // Hung by its top edge from the top of the layout, so the upper side of its rect shows where
    // the layout ends.
    heading.anchorMin = heading.anchorMax = heading.pivot = {0.5f, 1.0f};
    heading.size = {400, 80};
    SceneObject& ad = world.create("Ad");
    Canvas& adCanvas = ad.add<Canvas>();
    // Opts out of the insets: this canvas is laid out over the whole screen and scaled as if there
    // were no strip.
    adCanvas.keepsClearOfInsets = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine.screen().setSize(c.width, c.height);
        PixelRect area = layoutRectOf(menu);
        EXPECT_FLOAT_EQ(area.min.y, c.area.min.y);
        EXPECT_FLOAT_EQ(area.size.x, c.area.size.x);
        EXPECT_FLOAT_EQ(area.size.y, c.area.size.y);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(heading.screenRect().max().y, c.area.max().y) << "a heading at the top edge stops at the strip";
        EXPECT_EQ(layoutRectOf(ad).size, engine.screen().size());
        EXPECT_FLOAT_EQ(adCanvas.scaleFactor(), std::min(c.width / 1280.0f, c.height / 720.0f));
    }
}

TEST(CanvasInsets, APressInTheStripMissesAFullScreenPanelAndABottomStripWorksAlike)
{
    Engine engine;
    engine.screen().setInterfaceInsets({.top = 100.0f, .bottom = 50.0f});
    World& world = engine.world();
    SceneObject& menu = world.create("Menu");
    menu.add<Canvas>();
    SceneObject& backdrop = world.create("Backdrop", &menu);
    auto& rect = backdrop.add<UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    backdrop.add<Image>();
    EXPECT_EQ(topmostUnder(world, {640, 680}), nullptr) << "the top strip";
    EXPECT_EQ(topmostUnder(world, {640, 20}), nullptr) << "the bottom strip";
    EXPECT_EQ(topmostUnder(world, {640, 360}), &backdrop);
    EXPECT_FLOAT_EQ(rect.screenRect().min.y, 50.0f);
    EXPECT_FLOAT_EQ(rect.screenRect().max().y, 620.0f);
}

// A phone's cutout and rounded corners: every root canvas, an ad's too,
// lies inside the safe area, and the strip runs along its top.
TEST(CanvasInsets, EveryRootCanvasLiesInsideTheSafeAreaWithTheStripAtItsTop)
{
    Engine engine;
    engine.screen().setSize(2400, 1080);
    engine.screen().setInterfaceInsets({.top = 100.0f, .bottom = 0.0f});
    engine.screen().setSafeAreaInsets({132, 40, 88, 63});
    World& world = engine.world();
    SceneObject& menu = world.create("Menu");
    Canvas& canvas = menu.add<Canvas>();
    SceneObject& ad = world.create("Ad");
    ad.add<Canvas>().keepsClearOfInsets = false;
    const PixelRect safe{{132, 63}, {2400 - 132 - 88, 1080 - 40 - 63}};
    EXPECT_EQ(layoutRectOf(ad).min, safe.min);
    EXPECT_EQ(layoutRectOf(ad).size, safe.size);
    const float unit = std::min(safe.size.x / 1280.0f, safe.size.y / 720.0f);
    const PixelRect menuArea = layoutRectOf(menu);
    EXPECT_EQ(menuArea.min, safe.min);
    EXPECT_FLOAT_EQ(menuArea.size.x, safe.size.x);
    EXPECT_FLOAT_EQ(menuArea.max().y, safe.max().y - 100.0f * unit);
    EXPECT_FLOAT_EQ(canvas.areaClearOfInsets().max().y, menuArea.max().y);

    // Insets larger than the screen leave a pixel, not a negative area.
    engine.screen().setSafeAreaInsets({2000, 0, 2000, 0});
    EXPECT_GE(layoutRectOf(ad).size.x, 1.0f);
    EXPECT_GE(canvas.scaleFactor(), 0.0f);
}

// A control for a thumb measures its millimetres on a dense screen: it grows
// about its centre, never shrinks, and stays inside its parent and below the
// strip; without a known density it keeps its layout.
TEST(UiRectPlacement, AControlKeepsItsPhysicalSizeWhereTheDensityIsKnown)
{
    Engine engine;
    engine.screen().setSize(1280, 576);
    engine.screen().setInterfaceInsets({.top = 50.0f, .bottom = 0.0f});
    World& world = engine.world();
    SceneObject& hud = world.create("Hud");
    hud.add<Canvas>().keepsClearOfInsets = false;
    auto place = [&](const char* name, glm::vec2 anchor, glm::vec2 offset) -> UiRect& {
        auto& rect = world.create(name, &hud).add<UiRect>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.offset = offset;
        rect.size = {100, 100};
        rect.minimumMillimetres = 9.0f;
        return rect;
    };
    UiRect& middle = place("Middle", {0.5f, 0.5f}, {0, 0});
    UiRect& corner = place("Corner", {1.0f, 1.0f}, {-20, -20});
    const PixelRect laidOut = middle.screenRect();
    EXPECT_FLOAT_EQ(laidOut.size.x, 80.0f) << "100 units at 576 / 720";

    engine.screen().setDotsPerInch(400.0f);
    const float nine = 9.0f * 400.0f / 25.4f;
    const PixelRect grown = middle.screenRect();
    EXPECT_FLOAT_EQ(grown.size.x, nine);
    EXPECT_FLOAT_EQ(grown.size.y, nine);
    EXPECT_EQ(grown.center(), laidOut.center());
    const PixelRect pushed = corner.screenRect();
    EXPECT_FLOAT_EQ(pushed.size.x, nine);
    EXPECT_LE(pushed.max().x, 1280.0f);
    EXPECT_LE(pushed.max().y, 576.0f - 50.0f * 0.8f + 0.01f) << "kept below the strip";

    engine.screen().setDotsPerInch(100.0f);
    EXPECT_FLOAT_EQ(middle.screenRect().size.x, 80.0f) << "already big enough: never shrunk";
}

// A mark over the 3D view stays on the screen's centre, where the view's
// centre is, however the cutout and the banner's strip move the canvas.
TEST(CanvasInsets, AMarkPlacedOnTheScreenKeepsTheScreensCentre)
{
    Engine engine;
    engine.screen().setSize(2400, 1080);
    engine.screen().setSafeAreaInsets({132, 40, 88, 63});
    engine.screen().setInterfaceInsets({.top = 100.0f, .bottom = 0.0f});
    World& world = engine.world();
    SceneObject& hud = world.create("Hud");
    hud.add<Canvas>();
    SceneObject& mark = world.create("Mark", &hud);
    UiRect& onScreen = mark.add<UiRect>();
    onScreen.size = {50, 50};
    onScreen.placedOnScreen = true;
    SceneObject& control = world.create("Control", &hud);
    control.add<UiRect>().size = {50, 50};
    EXPECT_EQ(onScreen.screenRect().center(), glm::vec2(1200.0f, 540.0f));
    EXPECT_NE(layoutRectOf(control).center(), glm::vec2(1200.0f, 540.0f)) << "the rest keeps to the safe area";
    EXPECT_FLOAT_EQ(onScreen.screenRect().size.x, layoutRectOf(control).size.x) << "at the canvas's scale";
}

// Behind a panel laid out for 16:9, on any shape and under the strip as well.
TEST(CanvasInsets, AScreenFillingBackdropCoversTheWholeScreenWhileItsPanelKeepsItsLayout)
{
    Engine engine;
    engine.screen().setInterfaceInsets({.top = 100.0f, .bottom = 0.0f});
    World& world = engine.world();
    SceneObject& menu = world.create("Menu");
    menu.add<Canvas>();
    SceneObject& panel = world.create("Panel", &menu);
    panel.add<UiRect>().size = {1280, 720};
    SceneObject& backdrop = world.create("Backdrop", &panel);
    backdrop.add<UiRect>().fillsScreen = true;
    backdrop.add<Image>();
    for (glm::ivec2 size : {glm::ivec2(2400, 1080), glm::ivec2(2048, 1536), glm::ivec2(1280, 576)}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        engine.screen().setSize(size.x, size.y);
        PixelRect cover = layoutRectOf(backdrop);
        EXPECT_EQ(cover.min, glm::vec2(0.0f));
        EXPECT_EQ(cover.size, engine.screen().size());
        const PixelRect laidOut = layoutRectOf(panel);
        EXPECT_NEAR(laidOut.size.x / laidOut.size.y, 1280.0f / 720.0f, 1e-3f) << "the panel keeps its own layout";
        EXPECT_EQ(topmostUnder(world, {2.0f, 2.0f}), &backdrop) << "nothing behind takes a press at the corner";
    }
}

class PressGuardTest : public UiTest {
protected:
    void SetUp() override
    {
        panel = &box("Panel", {640, 360}, {600, 400});
        panel->setActive(false);
        guard = &guardPresses(*panel);
        SceneObject& next = box("Next", {0, 0}, {200, 80}, panel);
        button = &next.add<Button>();
        button->onClick = {{target(), "Say", std::string("next")}};
        behind = &box("Behind", {640, 360}, {1280, 720});
        behind->add<Button>().onClick = {{target(), "Say", std::string("behind")}};
        // The panel over what was there before.
        behind->setParent(&canvas.object());
        panel->setParent(nullptr);
        panel->setParent(&canvas.object());
    }
    void realFrames(int count, float timeScale)
    {
        engine.clock().setTimeScale(timeScale);
        playFrames(engine, count);
    }
    long said(const char* what) { return std::ranges::count(journal, std::string("r:Say ") + what); }

    SceneObject* panel = nullptr;
    SceneObject* behind = nullptr;
    PressGuard* guard = nullptr;
    Button* button = nullptr;
};

TEST_F(PressGuardTest, ATapInAPanelsFirstHalfSecondIsSwallowedEvenWhilePaused)
{
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        journal.clear();
        panel->setActive(true);
        click({640, 360});
        realFrames(28, timeScale);
        click({640, 360});
        EXPECT_EQ(said("next"), 0) << "in the frame it appears and just before half a second";
        EXPECT_EQ(said("behind"), 0) << "nor does the tap fall through to what lies behind";
        realFrames(3, timeScale);
        click({640, 360});
        EXPECT_EQ(said("next"), 1);
        panel->setActive(false);
        EXPECT_FALSE(guard->guarding());
    }
}

TEST_F(PressGuardTest, ADeliberatePressIsNotGuarded)
{
    panel->setActive(true);
    EXPECT_TRUE(button->press());
    EXPECT_EQ(said("next"), 1);
}

} // namespace
} // namespace dt::test

namespace dt::test {
namespace {

TEST(FirstCharacters, CountsCharactersNotBytes)
{
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    };
    const Case cases[] = {
        {"Mission", 0, ""},
        {"Mission", 3, "Mis"},
        {"Mission", 50, "Mission"},
        {"Caf\xC3\xA9 X", 4, "Caf\xC3\xA9"},
        {"\xE2\x82\xAC"
         "5",
         1, "\xE2\x82\xAC"},
        {"", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstCharacters(c.text, c.count), c.expected) << c.text << " " << c.count;
}

// A heading revealed at 8 characters a second, one character a frame.
class TextRevealTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneObject& o = engine.world().create("Heading");
        text = &o.add<Text>();
        text->text = "Level Complete";
        reveal = &o.add<TextReveal>();
        reveal->charactersPerSecond = 8.0f;
        engine.frame(0.0f);
    }
    void frames(int count) { playFrames(engine, count, 0.125f); }

    Engine engine;
    Text* text = nullptr;
    TextReveal* reveal = nullptr;
};

TEST_F(TextRevealTest, GrowsByItsRateAndStopsAtTheWholeText)
{
    EXPECT_EQ(reveal->shown(), "");
    // Frame counts are totals from the start, not steps: the loop runs the difference, so going
    // from 1 to 5 takes four more frames. The heading has 14 characters, space included, and is
    // whole at 14.
    const std::pair<int, const char*> steps[] = {{1, "L"}, {5, "Level"}, {10, "Level Comp"}, {14, "Level Complete"}};
    int done = 0;
    for (auto [at, shown] : steps) {
        frames(at - done);
        done = at;
        EXPECT_EQ(reveal->shown(), shown) << "after " << at << " frames";
        EXPECT_EQ(text->text, "Level Complete") << "the text itself stays whole";
    }
    EXPECT_TRUE(reveal->finished());
    // Time goes on after the end, and the count must not run past the text.
    frames(5);
    EXPECT_EQ(reveal->shown(), "Level Complete");
}

TEST_F(TextRevealTest, ReadsOnWhileTheGameIsPaused)
{
    // Game time stands still at a scale of 0, so the reveal has to count real frame time to go on.
    engine.clock().setTimeScale(0.0f);
    frames(3);
    EXPECT_EQ(reveal->shown(), "Lev");
}

TEST_F(TextRevealTest, NewWordsStartAgainAndFinishShowsThemAll)
{
    frames(3);
    text->text = "Busted";
    // Read without a frame after the change: the reveal has to notice the new words when asked,
    // not at its next update.
    EXPECT_EQ(reveal->shown(), "") << "new words are not drawn whole for a frame";
    EXPECT_FALSE(reveal->finished());
    frames(2);
    EXPECT_EQ(reveal->shown(), "Bu") << "what was written is revealed from its start";
    // Jumps to the end at once, with four of the six letters still to come.
    reveal->finish();
    EXPECT_EQ(reveal->shown(), "Busted");
    EXPECT_TRUE(reveal->finished());
}

TEST_F(TextRevealTest, ALongTextSpeedsUpToBeWholeInTime)
{
    reveal->longestSeconds = 1.0f;
    text->text = std::string(40, 'x');
    frames(4);
    EXPECT_EQ(reveal->shown().size(), 20u) << "40 characters in a second, not 8";
    frames(4);
    EXPECT_TRUE(reveal->finished());
    text->text = "Go";
    frames(1);
    EXPECT_EQ(reveal->shown(), "G") << "a short one keeps its own rate";
}

TEST_F(TextRevealTest, ShowingTheHeadingAgainRevealsItAgain)
{
    // More than the 14 frames needed, so the reveal is complete before the heading is hidden.
    frames(20);
    // Hidden and shown with no frame between, so the restart has to come from the switch itself
    // and not from an update that notices it.
    text->object().setActive(false);
    text->object().setActive(true);
    EXPECT_EQ(reveal->shown(), "");
    frames(2);
    EXPECT_EQ(reveal->shown(), "Le");
}

TEST_F(TextRevealTest, APressOnARevealedLabelStillReachesItsButton)
{
    SceneObject& canvas = engine.world().create("Canvas");
    canvas.add<Canvas>();
    SceneObject& button = engine.world().create("Button", &canvas);
    button.add<UiRect>().size = {200, 80};
    button.add<Image>();
    button.add<Button>();
    SceneObject& label = engine.world().create("Label", &button);
    label.add<UiRect>().size = {200, 80};
    label.add<Text>().text = "Next";
    label.add<TextReveal>();
    SceneObject* hit = topmostUnder(engine.world(), {640, 360});
    ASSERT_EQ(hit, &label);
    EXPECT_EQ(pointerReceiverFor(*hit), &button);
}

} // namespace
} // namespace dt::test
