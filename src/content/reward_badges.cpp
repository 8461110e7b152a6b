#include "content/reward_badges.h"

#include "content/people_content.h"
#include "content/ui_kit.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <cmath>

namespace dt {

namespace {

Image& disc(const char* name, SceneObject& parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour)
{
    Image& image = ui::image(name, parent, position, size, colour);
    image.sprite = "Circle";
    image.pointerTarget = false;
    return image;
}

Image& block(const char* name, SceneObject& parent, glm::vec2 position, glm::vec2 size, glm::vec4 colour)
{
    Image& image = ui::image(name, parent, position, size, colour);
    image.pointerTarget = false;
    return image;
}

} // namespace

SceneObject& padlockBadge(SceneObject& parent, glm::vec2 position, float size)
{
    const glm::vec4 gold{0.85f, 0.68f, 0.2f, 1};
    const glm::vec4 shade{0.55f, 0.4f, 0.1f, 1};
    SceneObject& lock = ui::rect("Padlock", parent, position, glm::vec2(size));
    // The shackle: a gold ring, its inside showing the panel through a dark disc.
    disc("Shackle", lock, {0, size * 0.18f}, glm::vec2(size * 0.56f), gold);
    disc("ShackleInside", lock, {0, size * 0.18f}, glm::vec2(size * 0.36f), {0.12f, 0.12f, 0.14f, 1});
    block("Body", lock, {0, -size * 0.17f}, {size * 0.72f, size * 0.5f}, gold);
    disc("Keyhole", lock, {0, -size * 0.12f}, glm::vec2(size * 0.12f), shade);
    block("KeySlot", lock, {0, -size * 0.22f}, {size * 0.05f, size * 0.14f}, shade);
    return lock;
}

SceneObject& coinBadge(SceneObject& parent, glm::vec2 position, float size)
{
    SceneObject& coin = disc("CoinBadge", parent, position, glm::vec2(size), {0.78f, 0.52f, 0.08f, 1}).object();
    disc("Face", coin, {0, 0}, glm::vec2(size * 0.8f), {1.0f, 0.82f, 0.22f, 1});
    ui::text("Mark", coin, {0, 0}, glm::vec2(size * 0.8f), "$", static_cast<int>(std::lround(size * 0.5f))).colour = {
        0.6f, 0.38f, 0.05f, 1};
    return coin;
}

SceneObject& banknoteBadge(SceneObject& parent, glm::vec2 position, float size)
{
    const glm::vec2 note{size, size * 0.55f};
    SceneObject& badge = block("BanknoteBadge", parent, position, note, {0.12f, 0.42f, 0.16f, 1}).object();
    block("Face", badge, {0, 0}, note - glm::vec2(size * 0.08f), {0.35f, 0.72f, 0.35f, 1});
    disc("Oval", badge, {0, 0}, {note.y * 1.1f, note.y * 0.8f}, {0.72f, 0.9f, 0.66f, 1});
    Text& mark = ui::text("Mark", badge, {0, 0}, {note.y, note.y}, "$", static_cast<int>(std::lround(note.y * 0.6f)));
    mark.colour = {0.1f, 0.36f, 0.14f, 1};
    mark.pointerTarget = false;
    return badge;
}

SceneObject& characterBadge(SceneObject& parent, glm::vec2 position, float size, const Outfit& looks)
{
    SceneObject& badge = disc("CharacterBadge", parent, position, glm::vec2(size), {0.25f, 0.75f, 0.8f, 1}).object();
    const float s = size;
    // Long hair falls behind the shoulders, so it goes first.
    if (looks.headwear == Headwear::LongHair)
        block("LongHair", badge, {0, s * 0.02f}, {s * 0.36f, s * 0.42f}, looks.hair);
    // Build widens the shoulders up to 1.2 and no further, so the widest pair is 0.744 of the
    // badge size.
    block("Shoulders", badge, {0, -s * 0.3f}, {s * 0.62f * std::min(looks.build, 1.2f), s * 0.28f}, looks.top);
    if (looks.openJacket)
        block("Shirt", badge, {0, -s * 0.3f}, {s * 0.12f, s * 0.28f}, looks.shirt);
    block("Neck", badge, {0, -s * 0.12f}, {s * 0.12f, s * 0.1f}, looks.skin);
    disc("Head", badge, {0, s * 0.08f}, glm::vec2(s * 0.32f), looks.skin);
    // A bald head gets nothing and the three hats share one block. Everything else gets a strip of
    // hair, including long hair, which then has both this strip and the block behind the
    // shoulders.
    switch (looks.headwear) {
    case Headwear::Bald:
        break;
    case Headwear::Cap:
    case Headwear::PoliceCap:
    case Headwear::Helmet:
        block("Hat", badge, {0, s * 0.22f}, {s * 0.34f, s * 0.1f}, looks.hat);
        break;
    default:
        block("Hair", badge, {0, s * 0.21f}, {s * 0.3f, s * 0.07f}, looks.hair);
        break;
    }
    return badge;
}

} // namespace dt
