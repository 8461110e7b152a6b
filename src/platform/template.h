#pragma once

#include "platform/transform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace dt {

class SceneObject;
class World;

// A named blueprint for objects made during play (projectiles, wrecks, pickups,
// police): a builder that fills in a fresh root, and the pose it has of its own.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
    Pose pose;
};

using TemplateRef = std::shared_ptr<const Template>;

TemplateRef makeTemplate(std::string name, std::function<void(SceneObject& root)> build, Pose pose = {});

// A copy in `world` named "<name>(Clone)", placed at `pose` (or the template's
// own pose) in world space, under `parent` if given. Its components are created
// before this returns, so the caller can reach them at once.
SceneObject& instantiate(World& world, const Template& blueprint, std::optional<Pose> pose = std::nullopt,
                         SceneObject* parent = nullptr);

} // namespace dt
