#pragma once

#include "platform/physics/physics_world.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dt {

// Two colliders found touching (solid) or overlapping (trigger) in one step.
struct ContactPair {
    std::uint64_t key = 0; // both colliders' serials, the lower first
    PhysicsWorld::ColliderEntry* first = nullptr;
    PhysicsWorld::ColliderEntry* second = nullptr;
    bool trigger = false;
    float depth = 0.0f;               // deepest point; negative when overlapping
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};           // towards `first`
    glm::vec3 relativeVelocity{0.0f}; // first's minus second's
};

enum class ContactChange { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct ContactEvent {
    ContactChange change;
    ContactPair pair;
};

inline std::uint64_t contactKey(std::uint32_t lowerSerial, std::uint32_t higherSerial)
{
    return std::uint64_t(lowerSerial) << 32 | higherSerial;
}

// Sorts this step's pairs and compares them with last step's, appending what
// began, went on and ended. Pairs of last step whose colliders have left the
// world (stillThere false) end silently. Serials are never reused, so a
// collider that comes back pairs under a new key and enters again.
template <class StillThere>
void diffContacts(const std::vector<ContactPair>& previous, std::vector<ContactPair>& current,
                  std::vector<ContactEvent>& events, StillThere stillThere)
{
    std::sort(current.begin(), current.end(), [](const ContactPair& a, const ContactPair& b) { return a.key < b.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const ContactPair& a, const ContactPair& b) { return a.key == b.key; }),
                  current.end());

    auto ended = [&](const ContactPair& p) {
        if (p.trigger && stillThere(p))
            events.push_back({ContactChange::TriggerExit, p});
    };
    auto began = [&](const ContactPair& p) {
        events.push_back({p.trigger ? ContactChange::TriggerEnter : ContactChange::CollisionEnter, p});
    };

    std::size_t i = 0;
    std::size_t j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
            ended(previous[i++]);
        } else if (i == previous.size() || current[j].key < previous[i].key) {
            began(current[j++]);
        } else {
            const ContactPair& before = previous[i++];
            const ContactPair& now = current[j++];
            if (before.trigger != now.trigger) {
                // A collider turned into a trigger or back: the old kind of contact ends.
                ended(before);
                began(now);
            } else if (now.trigger) {
                events.push_back({ContactChange::TriggerStay, now});
            }
        }
    }
}

} // namespace dt
