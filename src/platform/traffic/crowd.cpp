#include "platform/traffic/crowd.h"

#include "platform/engine.h"
#include "platform/run_static.h"

namespace dt {

Crowd& Crowd::current()
{
    static RunStatic<Crowd> crowd;
    return crowd.value();
}

void Crowd::join(PedestrianController& member)
{
    if (std::find(members_.begin(), members_.end(), &member) == members_.end())
        members_.push_back(&member);
    builtFor_ = nullptr;
}

void Crowd::leave(PedestrianController& member)
{
    std::erase(members_, &member);
    builtFor_ = nullptr;
}

void Crowd::refresh()
{
    // Asked by its walkers alone, so there is one to reach the world through.
    if (members_.empty()) {
        cells_.clear();
        hasPlayer_ = false;
        return;
    }
    const World& world = members_.front()->world();
    const std::uint64_t frame = world.engine().clock().frameCount();
    if (builtFor_ == &world && builtAt_ == frame)
        return;
    builtFor_ = &world;
    builtAt_ = frame;
    cells_.clear();
    for (PedestrianController* m : members_) {
        const glm::vec3 p = m->transform().position();
        const int x = static_cast<int>(std::floor(p.x / cellSize));
        const int z = static_cast<int>(std::floor(p.z / cellSize));
        cells_.push_back(Entry{cellOf(x, z), m, p});
    }
    std::sort(cells_.begin(), cells_.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
    const SceneObject* p = world.findWithTag("Player");
    hasPlayer_ = p != nullptr;
    if (p)
        player_ = p->transform().position();
}

bool Crowd::player(glm::vec3& position)
{
    refresh();
    position = player_;
    return hasPlayer_;
}

} // namespace dt
