#include "platform/template.h"

#include "platform/world.h"

namespace dt {

TemplateRef makeTemplate(std::string name, std::function<void(SceneObject& root)> build, Pose pose)
{
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), pose});
}

SceneObject& instantiate(World& world, const Template& blueprint, std::optional<Pose> pose, SceneObject* parent)
{
    SceneObject* root = nullptr;
    world.build([&] {
        root = &world.create(blueprint.name + "(Clone)", parent);
        if (blueprint.build)
            blueprint.build(*root);
        root->transform().setPose(pose.value_or(blueprint.pose));
    });
    return *root;
}

} // namespace dt
