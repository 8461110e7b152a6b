#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dt {

class DestroyObjectss;
class Image;
class Text;

// What the map marks, each in its own colour.
enum class MapMark { Enemy, Target, Vehicle };

glm::vec4 markColour(MapMark mark);

// One kind of thing on the map: every active object with `tag` (none: no
// search) and the `objects` listed, while they are active and `counts` (for
// bodies left lying where they fell; none: all count); only while one of
// `during` is active (none listed: always). The nearest of those that `lead`
// can be the objective; one that `leadsFirst` comes before the route's
// waiting checkpoint (a task due before the ride, such as taking the car). An
// object two entries match takes the first one.
struct MapMarks {
    MapMark mark = MapMark::Enemy;
    std::string tag{};
    std::vector<Ref<SceneObject>> objects{};
    std::vector<Ref<SceneObject>> during{};
    bool leads = false;
    bool leadsFirst = false;
    std::function<bool(const SceneObject&)> counts{};
};

// The HUD's map, on an object with a UiRect: the streets round the player,
// north (+z) up, the player's dot with a nose and a pale cone the way they
// face, the nearest
// of what it marks, and the objective (the nearest mark leading first, else
// the waiting checkpoint, else the nearest leading mark) pinned to the map's edge when it lies beyond it, so
// it points the way. The player and what he rides are his dot alone.
class MiniMap : public Component {
public:
    // An axis-aligned street, centre line from `from` to `to` in world x, z.
    struct Street {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        float width = 14.0f;
    };

    std::vector<Street> streets;
    Ref<SceneObject> player;
    std::vector<MapMarks> marks;
    // World metres from the map's left edge to its right.
    float metresAcross = 160.0f;
    // Shows how far the objective is, on an object of its own, hidden while
    // there is no objective; may be empty.
    Ref<Text> objectiveDistance;

    // Where a world point falls, in the map's reference units from its centre
    // (not clamped).
    glm::vec2 toMap(glm::vec3 world) const;
    struct Marked {
        SceneObject* object;
        MapMark mark;
        bool leads;
        bool leadsFirst;
        // From the player, along the ground.
        float metres;
    };
    // What the marks find now, nearest first.
    std::vector<Marked> marked() const;
    // The objective as the last frame found it; null when none.
    SceneObject* objective() const { return goal_.get(); }

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    static constexpr int markers = 16;

    Image& piece(const std::string& name, glm::vec4 colour, bool round);
    SceneObject* waitingCheckpoint() const;
    SceneObject* findObjective(const std::vector<Marked>& found) const;
    void showStreets();
    void showPlayer();
    void showMarks(const std::vector<Marked>& shown, const SceneObject* goal);
    void showObjective(const SceneObject* goal);
    glm::vec2 half() const;

    std::vector<Ref<Image>> streetPieces_;
    std::vector<Ref<Image>> markPieces_;
    Ref<Image> playerDot_;
    Ref<Image> playerNose_;
    Ref<Image> playerCone_;
    Ref<Image> objectiveMarker_;
    Ref<SceneObject> goal_;
    // Every checkpoint, shown or waiting its turn, looked up again only when
    // components join or leave the world: a search of every component each
    // frame would cost more than the rest of the map.
    mutable std::vector<Ref<DestroyObjectss>> checkpoints_;
    mutable std::uint64_t checkpointsSeenAt_ = 0;
    mutable bool checkpointsKnown_ = false;
};

// Places a piece by its centre and size in the map's reference units, or
// hides it when nothing of it is left inside the map's `half` extent.
void placeOnMap(Image& piece, glm::vec2 low, glm::vec2 high, glm::vec2 half);

} // namespace dt
