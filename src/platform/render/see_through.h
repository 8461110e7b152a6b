#pragma once

#include "platform/ref.h"

#include <vector>

namespace dt {

class SceneObject;

// Draws whole objects see-through (every shape under them) for as long as
// they are asked for, and as before once they are not. It owns the shapes'
// `opacity`; their colours stay theirs.
class SeeThrough {
public:
    float opacity = 0.3f;

    // From now on exactly these objects are seen through.
    void show(const std::vector<SceneObject*>& objects);
    void clear() { show({}); }
    bool showing(const SceneObject& object) const;

private:
    std::vector<Ref<SceneObject>> shown_;
};

} // namespace dt
