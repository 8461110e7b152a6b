#pragma once

#include "platform/component.h"
#include "platform/ref.h"

#include <array>
#include <vector>

namespace dt {

class Animator;

// The shop's registry of the five preview characters' gun models and animators,
// so the shop can show one gun on every character.
class GunChanger : public Component {
public:
    static constexpr int characterCount = 5;

    static inline Ref<GunChanger> Instance;

    // One entry per shop gun, in the same order for every character.
    std::vector<Ref<SceneObject>> Character1Guns;
    std::vector<Ref<SceneObject>> Character2Guns;
    std::vector<Ref<SceneObject>> Character3Guns;
    std::vector<Ref<SceneObject>> Character4Guns;
    std::vector<Ref<SceneObject>> Character5Guns;
    Ref<Animator> Character1Animator;
    Ref<Animator> Character2Animator;
    Ref<Animator> Character3Animator;
    Ref<Animator> Character4Animator;
    Ref<Animator> Character5Animator;

    // Characters 1 to 5 in order.
    std::array<const std::vector<Ref<SceneObject>>*, characterCount> gunSets() const;
    std::array<Ref<Animator>, characterCount> animators() const;

protected:
    void onStart() override;
};

} // namespace dt
