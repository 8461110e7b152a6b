#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

// A background scene load; `done` turns true once the new scene is in place,
// never in the frame that asked for it.
struct SceneLoad {
    int index = -1;
    bool done = false;
    int framesWaited = 0;
};

// The scenes by build index and name, and the pending load of this frame.
class SceneTable {
public:
    using Builder = std::function<void()>;

    void add(int index, std::string name, Builder builder);
    int indexOf(std::string_view name) const;
    bool has(int index) const;
    const std::string& nameOf(int index) const;
    int current() const { return current_; }

    // Takes effect at the end of the frame. Unknown scenes are refused.
    bool load(int index);
    bool load(std::string_view name) { return load(indexOf(name)); }
    std::shared_ptr<const SceneLoad> loadInBackground(int index);
    std::shared_ptr<const SceneLoad> loadInBackground(std::string_view name) { return loadInBackground(indexOf(name)); }

    // The engine, at the end of each frame: the scene to switch to, if any.
    std::optional<int> takeDueLoad();
    void markLoaded(int index);
    const Builder& builderOf(int index) const;

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    const Entry* entry(int index) const;

    std::vector<Entry> entries_;
    std::optional<int> immediate_;
    std::vector<std::shared_ptr<SceneLoad>> background_;
    int current_ = -1;
};

} // namespace dt
