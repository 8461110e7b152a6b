/*
 * Wraps a builder in a shared, immutable template and runs it on a new root object inside the
 * world's build step.
 */
#include "platform/template.h"

#include "platform/engine.h"

namespace dt {

TemplateRef makeTemplate(std::string name, std::function<void(SceneObject& root)> build, Pose pose)
{
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), pose});
}

SceneObject& instantiate(const Template& blueprint, std::optional<Pose> pose, SceneObject* parent)
{
    World& w = world();
    SceneObject* root = nullptr;
    w.build([&] {
        root = &w.create(blueprint.name + "(Clone)", parent);
        if (blueprint.build)
            blueprint.build(*root);
        // Set after the builder has run, so this pose replaces any the builder gave the root.
        root->transform().setPose(pose.value_or(blueprint.pose));
    });
    return *root;
}

} // namespace dt
