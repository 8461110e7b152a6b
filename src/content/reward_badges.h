#pragma once

#include <glm/glm.hpp>

namespace dt {

class SceneObject;
struct Outfit;

// Interface pictures of rewards, built from round and square images so they
// read without any artwork. Each returns the badge's root, sized `size`.

// A round gold coin with a darker rim and a "$" struck in it.
SceneObject& coinBadge(SceneObject& parent, glm::vec2 position, float size);
// A green banknote, width `size`, with a paler oval holding a "$".
SceneObject& banknoteBadge(SceneObject& parent, glm::vec2 position, float size);
// A closed padlock: a gold body under a round shackle.
SceneObject& padlockBadge(SceneObject& parent, glm::vec2 position, float size);
// Head and shoulders in the character's own skin, hair and clothes, on a disc.
SceneObject& characterBadge(SceneObject& parent, glm::vec2 position, float size, const Outfit& looks);

} // namespace dt
