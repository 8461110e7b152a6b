#include "platform/skeleton/body_detail.h"

#include "platform/input/camera.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace dt {

void BodyDetail::onStart()
{
    // An empty reference still takes a place, so ownKinds_[i] keeps belonging to roundParts[i].
    for (const auto& part : roundParts)
        ownKinds_.push_back(part ? part->shape : ShapeKind::Box);
}

void BodyDetail::onLateFrame()
{
    const Camera* camera = Camera::main(screen());
    const glm::vec3 d = camera ? camera->transform().position() - transform().position() : glm::vec3(0.0f);
    const bool near = glm::dot(d, d) <= detailDistance * detailDistance;
    if (near != detailed_)
        show(near);
}

void BodyDetail::show(bool detailed)
{
    detailed_ = detailed;
    for (std::size_t i = 0; i < roundParts.size() && i < ownKinds_.size(); ++i)
        if (RenderShape* part = roundParts[i].get())
            part->shape = detailed ? ownKinds_[i] : ShapeKind::Box;
    for (const auto& part : smallParts)
        if (RenderShape* p = part.get())
            p->setEnabled(detailed);
}

} // namespace dt
