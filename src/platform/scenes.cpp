/*
 * Registers scenes and decides which one to switch to at the end of a frame. load() and
 * loadInBackground() only record a request; takeDueLoad() names the due scene, builderOf() gives
 * its builder, and markLoaded() records the scene as current and completes its background loads.
 */
#include "platform/scenes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace dt {

void SceneTable::add(int index, std::string name, Builder builder)
{
    std::erase_if(entries_, [index](const Entry& e) { return e.index == index; });
    entries_.push_back({index, std::move(name), std::move(builder)});
}

const SceneTable::Entry* SceneTable::entry(int index) const
{
    for (const auto& e : entries_)
        if (e.index == index)
            return &e;
    return nullptr;
}

int SceneTable::indexOf(std::string_view name) const
{
    for (const auto& e : entries_)
        if (e.name == name)
            return e.index;
    return -1;
}

bool SceneTable::has(int index) const { return entry(index) != nullptr; }

const std::string& SceneTable::nameOf(int index) const
{
    static const std::string none;
    const Entry* e = entry(index);
    return e ? e->name : none;
}

const SceneTable::Builder& SceneTable::builderOf(int index) const
{
    const Entry* e = entry(index);
    if (!e)
        throw std::out_of_range("no scene " + std::to_string(index));
    return e->builder;
}

bool SceneTable::load(int index)
{
    if (!has(index))
        return false;
    // A later call before the load is taken replaces this one.
    immediate_ = index;
    return true;
}

std::shared_ptr<const SceneLoad> SceneTable::loadInBackground(int index)
{
    auto load = std::make_shared<SceneLoad>();
    load->index = index;
    // An unknown scene still yields a handle, but its done flag stays false.
    if (has(index))
        background_.push_back(load);
    return load;
}

std::optional<int> SceneTable::takeDueLoad()
{
    // An immediate load goes first, and background loads do not count that frame.
    if (immediate_)
        return std::exchange(immediate_, std::nullopt);
    // For a new load the first call sees 0 and raises it to 1; the second sees 1 and returns the
    // index. The load stays listed until markLoaded() completes it.
    for (auto& load : background_)
        if (load->framesWaited++ >= 1)
            return load->index;
    return std::nullopt;
}

void SceneTable::markLoaded(int index)
{
    current_ = index;
    // Any background load of this scene is now complete; others still count frames.
    for (auto& load : background_)
        if (load->index == index && load->framesWaited >= 1)
            load->done = true;
    // The caller's shared handle outlives this removal and keeps done set.
    std::erase_if(background_, [](const auto& load) { return load->done; });
}

} // namespace dt
