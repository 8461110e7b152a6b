#include "app/test_scenes.h"

#include "content/kit_scene.h"

#include "app/fight_scene.h"
#include "app/people_scene.h"
#include "content/city_blocks.h"
#include "content/enemy_content.h"
#include "content/flow_scenes.h"
#include "content/menu_scenes.h"
#include "content/traffic_content.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dt {

// Moves the camera of the boxes scene in a circle around the city, by game time.
class TestSceneFlight : public Component {
public:
    // The circle runs around this point, and height is measured up from it.
    glm::vec3 centre{0.0f};
    float radius = 120.0f;
    float height = 45.0f;
    // One round takes 60 seconds.
    float degreesPerSecond = 6.0f;

protected:
    void onFrame() override
    {
        // Scaled by the frame's length, so the speed does not depend on the frame rate.
        angle_ += degreesPerSecond * gameClock().deltaTime();
        float a = glm::radians(angle_);
        transform().setPosition(centre + glm::vec3(radius * std::cos(a), height, radius * std::sin(a)));
        // Has to follow the move, since the direction to the centre depends on the new position.
        transform().lookAt(centre);
    }

private:
    // In degrees; at 0 the camera is on the +x side of the centre.
    float angle_ = 0.0f;
};

// Turns its object about the vertical axis, by game time.
class TestSceneSpin : public Component {
public:
    // A full turn takes 8 seconds.
    float degreesPerSecond = 45.0f;

protected:
    void onFrame() override { transform().rotate({0.0f, degreesPerSecond * gameClock().deltaTime(), 0.0f}); }
};

namespace {

// The first of a run of indices, one per entry of testScenes, so 100 to 108 for nine scenes. No
// other scene may be registered in that run.
constexpr int firstTestSceneIndex = 100;

SceneObject& shapeObject(const std::string& name, SceneObject& parent, glm::vec3 position, ShapeKind kind,
                         glm::vec3 size, glm::vec4 colour)
{
    SceneObject& o = parent.world().create(name, &parent);
    o.transform().setLocalPosition(position);
    auto& shape = o.add<RenderShape>();
    shape.shape = kind;
    shape.size = size;
    shape.colour = colour;
    return o;
}

Image& image(SceneObject& o, glm::vec4 colour)
{
    auto& i = o.add<Image>();
    i.colour = colour;
    return i;
}

Text& label(SceneObject& parent, const std::string& text, int fontSize, glm::vec4 colour = glm::vec4(1.0f),
            TextAlignment alignment = TextAlignment::MiddleCenter)
{
    auto& t = ui::stretch(parent.world().create("Label", &parent)).add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.colour = colour;
    t.alignment = alignment;
    return t;
}

Button& button(const std::string& name, SceneObject& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
               const std::string& text, glm::vec4 colour)
{
    SceneObject& o = ui::anchored(name, parent, anchor, offset, size);
    image(o, colour);
    label(o, text, static_cast<int>(size.y * 0.3f));
    return o.add<Button>();
}

SceneObject& canvas(SceneObject& root)
{
    SceneObject& c = ui::canvas(root.world(), "Canvas", &root);
    // The renderer's own probes: pieces in the very corners, with no banner to clear.
    c.get<Canvas>()->keepsClearOfInsets = false;
    return c;
}

// The interface pieces, each in its corner, on top of either scene.
void controlsPanel(SceneObject& ui)
{
    SceneObject& banner = ui::anchored("Banner", ui, {0, 1}, {20, -20}, {300, 80});
    image(banner, {1.0f, 0.85f, 0.1f, 1.0f});
    label(banner, "DOWNTOWN", 36, {0.1f, 0.1f, 0.1f, 1.0f}, TextAlignment::MiddleLeft);

    button("PauseButton", ui, {1, 1}, {-20, -20}, {120, 80}, "II", {0.2f, 0.4f, 0.9f, 1.0f});
    button("Locked", ui, {1, 1}, {-160, -20}, {160, 80}, "Locked", {0.2f, 0.7f, 0.3f, 1.0f}).interactable = false;

    SceneObject& health = ui::anchored("Health", ui, {0, 0}, {20, 20}, {400, 30});
    image(health, {0.1f, 0.1f, 0.1f, 0.6f});
    image(ui::anchored("HealthFill", health, {0, 0}, {0, 0}, {400, 30}), {0.9f, 0.15f, 0.15f, 1.0f})
        .setFillAmount(0.5f);

    auto& timer = image(ui::anchored("Timer", ui, {0, 0}, {440, 20}, {90, 90}), {0.2f, 0.85f, 0.4f, 1.0f});
    timer.fillMethod = FillMethod::Radial;
    timer.setFillAmount(0.75f);

    auto& slider = ui::anchored("Volume", ui, {1, 0}, {-20, 20}, {300, 36}).add<Slider>();
    slider.setValueWithoutNotify(0.7f);
    SceneObject& music = ui::anchored("Music", ui, {1, 0}, {-20, 80}, {220, 50});
    music.add<Toggle>().setIsOnWithoutNotify(true);
    label(music, "Music", 28, glm::vec4(1.0f), TextAlignment::MiddleRight);
    auto& bar = ui::anchored("List", ui, {1, 0.5f}, {-20, 0}, {24, 300}).add<Scrollbar>();
    bar.setSize(0.3f);
    bar.setValueWithoutNotify(0.6f);
}

void buildColours(World& world)
{
    SceneObject& root = world.create("Colours");
    auto& env = root.add<RenderEnvironment>();
    env.lightDirection = {0.3f, -0.6f, 1.0f};

    SceneObject& eye = world.create("Main Camera", &root);
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({0.0f, 3.0f, -10.0f});
    eye.transform().lookAt({0.0f, 1.0f, 0.0f});

    shapeObject("Ground", root, {0, 0, 0}, ShapeKind::Plane, {60, 0, 60}, {0.25f, 0.6f, 0.25f, 1.0f})
        .get<RenderShape>()
        ->castShadow = false;
    shapeObject("RedBox", root, {-3, 1, 0}, ShapeKind::Box, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1.0f});
    shapeObject("BlueSphere", root, {3, 1, 0}, ShapeKind::Sphere, {2, 2, 2}, {0.1f, 0.2f, 0.9f, 1.0f});
    shapeObject("Pillar", root, {-7, 1.5f, 4}, ShapeKind::Cylinder, {1.5f, 3, 1.5f}, {0.8f, 0.6f, 0.3f, 1.0f});
    shapeObject("Figure", root, {7, 1, 4}, ShapeKind::Capsule, {0.8f, 2, 0.8f}, {0.9f, 0.7f, 0.6f, 1.0f});
    auto& tower = *shapeObject("Tower", root, {0, 6, 16}, ShapeKind::Box, {8, 12, 6}, {0.55f, 0.57f, 0.62f, 1.0f})
                       .get<RenderShape>();
    tower.pattern = SurfacePattern::Windows;
    tower.patternColour = {0.95f, 0.9f, 0.6f, 1.0f};
    tower.patternScale = 2.0f;
    auto& road = *shapeObject("Road", root, {0, 0.01f, 8}, ShapeKind::Plane, {3, 0, 60}, {0.2f, 0.2f, 0.22f, 1.0f})
                      .get<RenderShape>();
    road.pattern = SurfacePattern::RoadMarkings;
    road.patternScale = 3.0f;
    road.castShadow = false;
    auto& tiles = *shapeObject("Tiles", root, {-10, 0.02f, -2}, ShapeKind::Plane, {6, 0, 6}, {0.9f, 0.9f, 0.9f, 1.0f})
                       .get<RenderShape>();
    tiles.pattern = SurfacePattern::Checker;
    tiles.patternColour = {0.1f, 0.1f, 0.1f, 1.0f};
    tiles.castShadow = false;
    auto& glass = *shapeObject("Glass", root, {10, 1, -2}, ShapeKind::Box, {2, 2, 0.3f}, {0.5f, 0.8f, 1.0f, 0.4f})
                       .get<RenderShape>();
    glass.castShadow = false;

    controlsPanel(canvas(root));
}

void buildBoxes(World& world)
{
    SceneObject& root = world.create("Boxes");
    root.add<RenderEnvironment>();
    constexpr int columns = 50;
    constexpr int rows = 40;
    constexpr float spacing = 6.0f;
    const glm::vec3 centre{0.0f};

    SceneObject& eye = world.create("Main Camera", &root);
    eye.add<Camera>().isMain = true;
    auto& flight = eye.add<TestSceneFlight>();
    flight.centre = centre;

    auto& ground = *shapeObject("Ground", root, centre, ShapeKind::Plane, {400, 0, 400}, {0.35f, 0.36f, 0.38f, 1.0f})
                        .get<RenderShape>();
    ground.castShadow = false;
    ground.pattern = SurfacePattern::Checker;
    ground.patternColour = {0.32f, 0.33f, 0.35f, 1.0f};
    ground.patternScale = spacing;

    constexpr std::array<glm::vec4, 5> palette{{
        {0.75f, 0.35f, 0.3f, 1.0f},
        {0.55f, 0.6f, 0.7f, 1.0f},
        {0.85f, 0.8f, 0.65f, 1.0f},
        {0.4f, 0.55f, 0.45f, 1.0f},
        {0.6f, 0.5f, 0.65f, 1.0f},
    }};
    for (int i = 0; i < columns * rows; ++i) {
        // A fixed spread of heights and colours, the same on every run.
        unsigned hash = static_cast<unsigned>(i) * 2654435761u;
        float height = 2.0f + static_cast<float>(hash >> 27);
        glm::vec3 at{(static_cast<float>(i % columns) - columns / 2.0f) * spacing, height / 2.0f,
                     (static_cast<float>(i / columns) - rows / 2.0f) * spacing};
        SceneObject& box = shapeObject("Box", root, centre + at, ShapeKind::Box, {3.5f, height, 3.5f},
                                       palette[(hash >> 8) % palette.size()]);
        auto& shape = *box.get<RenderShape>();
        if (i % 3 == 0) {
            shape.pattern = SurfacePattern::Windows;
            shape.patternColour = {0.95f, 0.9f, 0.65f, 1.0f};
            shape.patternScale = 1.2f;
        }
        if (i % 20 == 0)
            box.add<TestSceneSpin>();
    }

    SceneObject& ui = canvas(root);
    controlsPanel(ui);
    SceneObject& mission = ui::anchored("Mission", ui, {0.5f, 1}, {0, -20}, {560, 150});
    mission.add<CanvasGroup>().setAlpha(0.85f);
    image(mission, {0.05f, 0.05f, 0.1f, 0.75f});
    label(mission,
          "Mission 3: meet the contact at the docks before midnight. Watch out for the police on the bridge, "
          "and do not lose the car.",
          24, glm::vec4(1.0f), TextAlignment::UpperLeft);
    SceneObject& stick = ui::anchored("Joystick", ui, {0, 0}, {60, 90}, {220, 220});
    image(stick, {1.0f, 1.0f, 1.0f, 0.25f}).fillMethod = FillMethod::Radial;
    image(ui::anchored("Knob", stick, {0.5f, 0.5f}, {0, 0}, {90, 90}), {1.0f, 1.0f, 1.0f, 0.6f});
    const char* const actions[] = {"Fire", "Jump", "Aim", "Run", "Reload", "Car"};
    for (int i = 0; i < 6; ++i)
        button(actions[i], ui, {1, 0},
               {-40.0f - static_cast<float>(i % 3) * 130.0f, 140.0f + static_cast<float>(i / 3) * 130.0f}, {110, 110},
               actions[i], {0.9f, 0.3f, 0.2f, 0.8f});
    for (int i = 0; i < 8; ++i) {
        SceneObject& row =
            ui::anchored("Objective", ui, {0, 1}, {20, -120.0f - static_cast<float>(i) * 34.0f}, {300, 30});
        image(row, {0.0f, 0.0f, 0.0f, 0.35f});
        label(row, "Objective " + std::to_string(i + 1) + ": reach the marker", 18, glm::vec4(1.0f),
              TextAlignment::MiddleLeft);
    }
}

// The city with its traffic and people, around a stand-in for the player at
// the central junction, seen from a street corner at head height.
void buildStreets(World& world)
{
    static const EnemyTemplates enemies = makeEnemyTemplates();
    static const TrafficTemplates traffic = makeTrafficTemplates(enemies);
    SceneObject& root = world.create("Streets");
    buildCityBlocks(root);
    SceneObject& stand = world.create("Player", &root);
    stand.setTag(tag::Player);
    buildStreetLife(traffic, root);

    SceneObject& eye = world.create("Main Camera", &root);
    eye.add<Camera>().isMain = true;
    eye.transform().setPosition({12, 2.5f, -16});
    eye.transform().lookAt({4, 0.8f, 12});
}

struct TestScene {
    const char* name;
    void (*build)(World&);
};

// "gameplay" is the real gameplay scene as the saved progress sets it up,
// straight away: for looking at its interface without playing through the menus.
constexpr std::array<TestScene, 10> testScenes{{{"colours", buildColours},
                                                {"boxes", buildBoxes},
                                                {"fight", buildFightScene},
                                                {"streets", buildStreets},
                                                {"gameplay", buildGameplayScene},
                                                {"shop", buildSelectionScene},
                                                {"people", buildPeopleScene},
                                                {"menu", buildMainMenuScene},
                                                {"intro", buildIntroScene},
                                                {"kit", buildKitScene}}};

} // namespace

// In the order of the table. The list is made on the first call and lives until the program ends,
// so callers may keep the reference.
const std::vector<std::string>& testSceneNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const TestScene& s : testScenes)
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

bool loadTestScene(Engine& engine, std::string_view name)
{
    auto found = std::ranges::find_if(testScenes, [name](const TestScene& s) { return name == s.name; });
    if (found == testScenes.end())
        return false;
    int index = firstTestSceneIndex + static_cast<int>(found - testScenes.begin());
    engine.scenes().add(index, std::string("test:") + found->name,
                        [&world = engine.world(), build = found->build] { build(world); });
    return engine.scenes().load(index);
}

} // namespace dt
