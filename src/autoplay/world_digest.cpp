#include "autoplay/world_digest.h"

#include "flow/task_manager.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/ui/image.h"
#include "platform/world.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace dt {

namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
class Fingerprint {
public:
    void add(std::string_view bytes)
    {
        // The unsigned type keeps bytes above 127 from being sign-extended into the upper bits of
        // the hash.
        for (unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 1099511628211ull;
        }
    }
    void add(std::int64_t n) { add(std::string_view(reinterpret_cast<const char*>(&n), sizeof n)); }
    // To the millimetre, so the last bits of a float do not decide.
    void add(float f) { add(static_cast<std::int64_t>(std::llround(static_cast<double>(f) * 1000.0))); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace

std::string worldDigest(Engine& engine)
{
    Fingerprint f;
    std::int64_t objects = 0;
    for (const auto& o : engine.world().objects()) {
        if (o->destroyed() || !o->activeInHierarchy())
            continue;
        ++objects;
        f.add(o->name());
        const glm::vec3 p = o->transform().position();
        f.add(p.x);
        f.add(p.y);
        f.add(p.z);
    }
    float health = -1.0f;
    if (SceneObject* bar = engine.world().find("HealthFillBar"))
        if (const Image* image = bar->get<Image>())
            health = image->fillAmount();
    f.add(health);
    const int coins = engine.preferences().getInt(key::Coin);
    f.add(static_cast<std::int64_t>(coins));
    const int counters[] = {TaskManager::KillGangsterCount, TaskManager::KillCivilianCount,
                            TaskManager::DestroyCarsCount, TaskManager::KillPoliceCount, TaskManager::CheckPointCount};
    for (int counter : counters)
        f.add(static_cast<std::int64_t>(counter));
    return fmt::format("{:016x} ({} objects, health {:.3f}, {} coins)", f.value(), objects, health, coins);
}

} // namespace dt
