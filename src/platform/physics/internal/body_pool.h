#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace dt {

// Bullet bodies side by side in blocks of memory rather than wherever the
// heap puts them among everything else an object brings: Bullet's per-body
// loops (integration, boxes, the solver's set-up) then run through a few
// pages instead of the whole heap, which a crowd of thousands feels.
class BodyPool {
public:
    // Hands a body back to its pool.
    struct Return {
        BodyPool* pool = nullptr;
        void operator()(btRigidBody* body) const { pool->free(body); }
    };
    using Body = std::unique_ptr<btRigidBody, Return>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    Body make(const btRigidBody::btRigidBodyConstructionInfo& info)
    {
        if (free_.empty()) {
            blocks_.push_back(std::make_unique<Slot[]>(slotsPerBlock));
            for (std::size_t i = slotsPerBlock; i-- > 0;)
                free_.push_back(&blocks_.back()[i]);
        }
        Slot* slot = free_.back();
        free_.pop_back();
        return Body(::new (slot->bytes) btRigidBody(info), Return{this});
    }

private:
    static constexpr std::size_t slotsPerBlock = 64;
    // Bullet's own allocator gives its objects 16 bytes of alignment, whatever its headers declare.
    struct Slot {
        alignas(std::max<std::size_t>(alignof(btRigidBody), 16)) std::byte bytes[sizeof(btRigidBody)];
    };

    void free(btRigidBody* body)
    {
        body->~btRigidBody();
        free_.push_back(reinterpret_cast<Slot*>(body));
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;
};

} // namespace dt
