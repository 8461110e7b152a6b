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
    float depth = 0.0f; // deepest point; negative when overlapping
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // towards `first`
    glm::vec3 relativeVelocity{0.0f}; // first's minus second's
    // Solid, and touching since before anyone listened: it goes on without an enter.
    bool alreadyTouching = false;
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

// Where each key sits in a list of pairs: an open-addressing table that is
// refilled every step without allocating once it has grown to the busiest one.
class PairIndex {
public:
    static constexpr std::uint32_t none = 0xffffffffu;

    void clear()
    {
        for (Slot& s : slots_)
            s.position = none;
        count_ = 0;
    }

    // The position stored under `key`, or `position` after storing it there.
    std::uint32_t findOrAdd(std::uint64_t key, std::uint32_t position)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        Slot& s = slotIn(slots_, key);
        if (s.position == none) {
            s = {key, position};
            ++count_;
        }
        return s.position;
    }

    std::uint32_t find(std::uint64_t key) const { return slots_.empty() ? none : slotIn(slots_, key).position; }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t position = none;
    };

    // The key's slot, or the empty one where it would go.
    template <class Slots>
    static auto slotIn(Slots& slots, std::uint64_t key) -> decltype(slots[0])
    {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = std::size_t((key * 0x9e3779b97f4a7c15ull) >> 32) & mask;; i = (i + 1) & mask)
            if (slots[i].position == none || slots[i].key == key)
                return slots[i];
    }

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(slots_.size() * 2, 64));
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.position != none)
                slotIn(slots_, s.key) = s;
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Compares this step's pairs (each key once) with last step's and appends
// what ended, then what began or went on, in the order the pairs were found.
// Pairs of last step whose colliders have left the world (stillThere false)
// end silently. Serials are never reused, so a collider that comes back pairs
// under a new key and enters again. Each index must index its list.
template <class StillThere>
void diffContacts(const std::vector<ContactPair>& previous, const PairIndex& previousIndex,
                  const std::vector<ContactPair>& current, const PairIndex& currentIndex,
                  std::vector<ContactEvent>& events, StillThere stillThere)
{
    auto ended = [&](const ContactPair& p) {
        if (p.trigger && stillThere(p))
            events.push_back({ContactChange::TriggerExit, p});
    };
    auto began = [&](const ContactPair& p) {
        if (!p.alreadyTouching)
            events.push_back({p.trigger ? ContactChange::TriggerEnter : ContactChange::CollisionEnter, p});
    };

    for (const ContactPair& before : previous)
        if (currentIndex.find(before.key) == PairIndex::none)
            ended(before);
    for (const ContactPair& now : current) {
        const std::uint32_t at = previousIndex.find(now.key);
        if (at == PairIndex::none) {
            began(now);
        } else if (previous[at].trigger != now.trigger) {
            // A collider turned into a trigger or back: the old kind of contact ends.
            ended(previous[at]);
            began(now);
        } else if (now.trigger) {
            events.push_back({ContactChange::TriggerStay, now});
        }
    }
}

} // namespace dt
