#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/render/render_shape.h"

#include <vector>

namespace dt {

// Spares the renderer a far person's fine work: beyond `detailDistance` from
// the main camera the round parts are drawn as boxes and the small ones
// (eyes, hands, buckles) not at all. A software renderer pays for every
// triangle, and a crowd is mostly small round parts.
class BodyDetail : public Component {
public:
    std::vector<Ref<RenderShape>> roundParts;
    std::vector<Ref<RenderShape>> smallParts;
    float detailDistance = 16.0f;

    bool detailed() const { return detailed_; }

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    void show(bool detailed);

    std::vector<ShapeKind> ownKinds_;
    bool detailed_ = true;
};

} // namespace dt
