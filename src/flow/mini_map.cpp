#include "flow/mini_map.h"

#include "flow/destroy_objectss.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dt {

namespace {
const glm::vec4 streetColour{0.55f, 0.57f, 0.6f, 0.95f};
const glm::vec4 playerColour{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 objectiveColour{0.3f, 1.0f, 0.45f, 1.0f};
constexpr float dotSize = 14.0f;
constexpr float noseSize = 8.0f;
// The pale wedge of where the player heads, from his dot.
constexpr float coneLength = 46.0f;
const glm::vec4 coneColour{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float objectiveSize = 18.0f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
} // namespace

// A piece that crosses the edge shrinks to its visible part and its centre moves to match: with a
// half extent of 100, a span from 90 to 110 becomes 10 wide, centred on 95. One that merely
// touches the edge has no width left and is hidden.
void placeOnMap(Image& piece, glm::vec2 low, glm::vec2 high, glm::vec2 half)
{
    glm::vec2 lo = glm::max(low, -half);
    glm::vec2 hi = glm::min(high, half);
    bool inside = lo.x < hi.x && lo.y < hi.y;
    piece.object().setActive(inside);
    if (!inside)
        return;
    auto* rect = piece.object().get<UiRect>();
    rect->offset = (lo + hi) * 0.5f;
    rect->size = hi - lo;
}

glm::vec2 MiniMap::half() const
{
    // Without a UiRect the extent is zero, and placeOnMap then hides every piece.
    const UiRect* rect = object().get<UiRect>();
    return rect ? rect->size * 0.5f : glm::vec2(0.0f);
}

glm::vec2 MiniMap::toMap(glm::vec3 world) const
{
    const SceneObject* followed = player.get();
    glm::vec2 centre = followed ? flat(followed->transform().position()) : glm::vec2(0.0f);
    // Both axes share the scale taken from the width. A map 320 units wide showing 160 m has 2
    // units per metre, so a point 30 m east of the player lands at x = 60. The floor of 1 m keeps
    // the division away from zero.
    float unitsPerMetre = 2.0f * half().x / std::max(metresAcross, 1.0f);
    return (flat(world) - centre) * unitsPerMetre;
}

SceneObject* MiniMap::waitingCheckpoint() const
{
    // The flag forces the first search: a change counter still at 0 would match the initial
    // checkpointsSeenAt_ and leave the list empty.
    if (!checkpointsKnown_ || checkpointsSeenAt_ != world().componentChanges()) {
        checkpoints_.clear();
        for (DestroyObjectss* checkpoint : world().findComponents<DestroyObjectss>(true))
            checkpoints_.emplace_back(*checkpoint);
        checkpointsSeenAt_ = world().componentChanges();
        checkpointsKnown_ = true;
    }
    // The cached list includes inactive checkpoints, so their state is tested on every call; the
    // first live one in the list wins.
    for (const Ref<DestroyObjectss>& ref : checkpoints_)
        if (DestroyObjectss* checkpoint = ref.get();
            checkpoint && !checkpoint->destroyed() && checkpoint->object().activeInHierarchy())
            return &checkpoint->object();
    return nullptr;
}

namespace {

// An empty list gives false here, so marked() checks for emptiness first, where it means "always".
bool anyActive(const std::vector<Ref<SceneObject>>& objects)
{
    return std::ranges::any_of(objects, [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); });
}

} // namespace

glm::vec4 markColour(MapMark mark)
{
    switch (mark) {
    case MapMark::Enemy:
        return {0.95f, 0.2f, 0.15f, 1.0f};
    case MapMark::Target:
        return {1.0f, 0.85f, 0.1f, 1.0f};
    case MapMark::Vehicle:
        return {0.25f, 0.55f, 1.0f, 1.0f};
    }
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

std::vector<MiniMap::Marked> MiniMap::marked() const
{
    std::vector<Marked> found;
    auto take = [&](SceneObject* o, const MapMarks& marks) {
        if (!o || !o->activeInHierarchy() || o->tag() == tag::Player || o == player.get())
            return;
        if (marks.counts && !marks.counts(*o))
            return;
        if (std::ranges::any_of(found, [o](const Marked& m) { return m.object == o; }))
            return;
        glm::vec2 centre = player ? flat(player->transform().position()) : glm::vec2(0.0f);
        found.push_back({o, marks.mark, marks.leads || marks.leadsFirst, marks.leadsFirst,
                         glm::distance(flat(o->transform().position()), centre)});
    };
    for (const MapMarks& marks : this->marks) {
        if (!marks.during.empty() && !anyActive(marks.during))
            continue;
        if (!marks.tag.empty())
            for (SceneObject* o : world().findAllWithTag(marks.tag))
                take(o, marks);
        for (const Ref<SceneObject>& o : marks.objects)
            take(o.get(), marks);
    }
    std::ranges::stable_sort(found, {}, &Marked::metres);
    return found;
}

SceneObject* MiniMap::findObjective(const std::vector<Marked>& found) const
{
    for (const Marked& m : found)
        if (m.leadsFirst)
            return m.object;
    if (SceneObject* checkpoint = waitingCheckpoint())
        return checkpoint;
    for (const Marked& m : found)
        if (m.leads)
            return m.object;
    return nullptr;
}

Image& MiniMap::piece(const std::string& name, glm::vec4 colour, bool round)
{
    SceneObject& o = world().create(name, &object());
    o.add<UiRect>();
    auto& image = o.add<Image>();
    image.colour = colour;
    image.pointerTarget = false;
    if (round)
        image.sprite = "Circle";
    o.setActive(false);
    return image;
}

void MiniMap::onStart()
{
    for (std::size_t i = 0; i < streets.size(); ++i)
        streetPieces_.emplace_back(piece(fmt::format("Street{}", i), streetColour, false));
    for (int i = 0; i < markers; ++i)
        markPieces_.emplace_back(piece(fmt::format("Mark{}", i), markColour(MapMark::Enemy), true));
    objectiveMarker_ = piece("Objective", objectiveColour, true);
    playerCone_ = piece("PlayerCone", coneColour, false);
    playerCone_->sprite = "Cone";
    playerNose_ = piece("PlayerNose", playerColour, true);
    playerDot_ = piece("PlayerDot", playerColour, true);
}

void MiniMap::onLateFrame()
{
    showStreets();
    const std::vector<Marked> found = marked();
    SceneObject* goal = findObjective(found);
    goal_ = Ref<SceneObject>(goal);
    showMarks(found, goal);
    showObjective(goal);
    showPlayer();
}

void MiniMap::showStreets()
{
    // Images exist only for the streets listed when onStart ran, so the second bound keeps the
    // index in range if the list has grown since.
    for (std::size_t i = 0; i < streets.size() && i < streetPieces_.size(); ++i) {
        Image* image = streetPieces_[i].get();
        if (!image)
            continue;
        const Street& s = streets[i];
        glm::vec3 a{s.from.x, 0, s.from.y}, b{s.to.x, 0, s.to.y};
        // Half the street's width in map units: 14 m at 2 units per metre gives 14 on each side.
        // It also lengthens both ends, so streets that meet at a corner fill the junction. Taking
        // min and max lets `from` and `to` run either way.
        glm::vec2 margin{s.width * 0.5f * 2.0f * half().x / std::max(metresAcross, 1.0f)};
        placeOnMap(*image, glm::min(toMap(a), toMap(b)) - margin, glm::max(toMap(a), toMap(b)) + margin, half());
    }
}

void MiniMap::showPlayer()
{
    Image* dot = playerDot_.get();
    Image* nose = playerNose_.get();
    const SceneObject* followed = player.get();
    if (!dot || !nose)
        return;
    Image* cone = playerCone_.get();
    dot->object().setActive(followed != nullptr);
    nose->object().setActive(followed != nullptr);
    if (cone)
        cone->object().setActive(followed != nullptr);
    if (!followed)
        return;
    placeOnMap(*dot, glm::vec2(-dotSize / 2), glm::vec2(dotSize / 2), half());
    glm::vec2 facing = flat(followed->transform().forward());
    facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : glm::vec2(0, 1);
    glm::vec2 at = facing * dotSize;
    placeOnMap(*nose, at - noseSize / 2, at + noseSize / 2, half());
    if (cone) {
        placeOnMap(*cone, glm::vec2(-coneLength), glm::vec2(coneLength), half());
        cone->angle = glm::degrees(std::atan2(-facing.x, facing.y));
    }
}

void MiniMap::showMarks(const std::vector<Marked>& shown, const SceneObject* goal)
{
    // Nearest first, so when there are more than markers the far ones go.
    std::size_t used = 0;
    for (const Marked& m : shown) {
        if (m.object == goal || used >= markPieces_.size())
            continue;
        glm::vec2 at = toMap(m.object->transform().position());
        // Objects this far out are passed over before a marker is taken, so they do not use up the
        // pool.
        if (std::abs(at.x) > half().x + dotSize || std::abs(at.y) > half().y + dotSize)
            continue;
        if (Image* marker = markPieces_[used++].get()) {
            marker->colour = markColour(m.mark);
            placeOnMap(*marker, at - dotSize / 2, at + dotSize / 2, half());
        }
    }
    // Markers not needed this frame may still show last frame's objects.
    for (; used < markPieces_.size(); ++used)
        if (Image* marker = markPieces_[used].get())
            marker->object().setActive(false);
}

void MiniMap::showObjective(const SceneObject* goal)
{
    Image* marker = objectiveMarker_.get();
    Text* distance = objectiveDistance.get();
    if (distance) {
        // Cleared first, so no old figure stays when there is a goal but no player to measure
        // from.
        distance->text.clear();
        distance->object().setActive(goal != nullptr);
    }
    if (!marker)
        return;
    marker->object().setActive(goal != nullptr);
    if (!goal)
        return;
    // Beyond the map it sits on the edge, in line with where it is.
    glm::vec2 at = toMap(goal->transform().position());
    glm::vec2 room = glm::max(half() - objectiveSize / 2, glm::vec2(0.0f));
    // The larger ratio says how far the goal overshoots the space for the marker's centre, and
    // dividing both coordinates by it keeps the direction. With a half extent of 100 the room is
    // 91, so a goal at (182, 50) gives 2 and is pinned at (91, 25).
    float beyond = std::max(std::abs(at.x) / std::max(room.x, 1e-3f), std::abs(at.y) / std::max(room.y, 1e-3f));
    if (beyond > 1.0f)
        at /= beyond;
    placeOnMap(*marker, at - objectiveSize / 2, at + objectiveSize / 2, half());
    if (distance && player) {
        float metres = glm::distance(flat(goal->transform().position()), flat(player->transform().position()));
        distance->text = fmt::format("Objective {} m", static_cast<int>(std::lround(metres)));
    }
}

} // namespace dt
