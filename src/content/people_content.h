#pragma once

#include "platform/ref.h"
#include "platform/skeleton/motion_cues.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace dt {

class Animator;
class BodyFlash;
class SceneObject;
class SkeletonPoser;

enum class Headwear { ShortHair, LongHair, Bald, Cap, PoliceCap, Helmet };

// How a person looks: colours of skin and clothes, what sits on the head,
// and the figure's height and girth.
struct Outfit {
    glm::vec4 skin{0.85f, 0.68f, 0.55f, 1.0f};
    glm::vec4 hair{0.2f, 0.14f, 0.1f, 1.0f};
    glm::vec4 top{0.6f, 0.6f, 0.6f, 1.0f};
    // Shown down the front when the top is an open jacket.
    glm::vec4 shirt{0.9f, 0.9f, 0.9f, 1.0f};
    bool openJacket = false;
    bool shortSleeves = false;
    glm::vec4 trousers{0.2f, 0.25f, 0.4f, 1.0f};
    glm::vec4 shoes{0.1f, 0.1f, 0.1f, 1.0f};
    Headwear headwear = Headwear::ShortHair;
    glm::vec4 hat{0.1f, 0.1f, 0.1f, 1.0f};
    // A badge on the chest when its alpha is above 0.
    glm::vec4 badge{0.0f};
    float height = 1.0f; // 1 is 1.8 m
    float build = 1.0f; // widens the body and limbs
};

inline constexpr int playableCharacterCount = 5;

// The five playable characters, in the shop's order; the same in the shop
// as in the street.
Outfit playerOutfit(int character);
// Gangsters wear red and black: 0 a bare-armed brawler, 1 a gunman in a jacket and cap.
Outfit gangsterOutfit(int variant);
// Navy uniform, peaked cap and a badge.
Outfit policeOutfit();
// Plain clothes, a different mix for each number.
Outfit pedestrianOutfit(std::uint32_t variety);
// Charred from head to foot.
Outfit burnedOutfit();

// Which animator a person's body follows, so its states show.
enum class PersonMotions {
    Player, // the player's controller: stances, six attacks, hits, "Die", the phone, recoils
    Enemy, // gangsters, police and engaged pedestrians: "Speed", "FightIdle", "Punch", "Kick", ...
    Walker, // a "Walk" bool and nothing else
    Rider, // "Ride" and "CycleDeath"
    Preview, // the shop's models: "Idle", "RifleIdle"
    Still, // no animator: standing, or lying dead with `lyingDead`
};

const std::vector<MotionCue>& motionCuesOf(PersonMotions motions);
LocomotionCue locomotionOf(PersonMotions motions);

struct HumanoidSetup {
    Outfit outfit{};
    PersonMotions motions = PersonMotions::Still;
    // The animator whose states show; empty holds still (or lies dead).
    Ref<Animator> animator{};
    bool lyingDead = false;
};

struct Humanoid {
    SceneObject* model = nullptr; // "Model": feet at its origin, facing +z
    SkeletonPoser* poser = nullptr;
    BodyFlash* flash = nullptr;
    // "RightGrip" / "LeftGrip": what they carry points out of the fist,
    // forward while the arm is raised ahead.
    SceneObject* rightGrip = nullptr;
    SceneObject* leftGrip = nullptr;
    SceneObject* head = nullptr; // the head bone, at the neck
};

// A person of shapes on bones under `parent`, posed every frame.
Humanoid buildHumanoid(SceneObject& parent, const HumanoidSetup& setup);

// The tags people of every kind carry: passers-by, enemies, police, the
// cyclist and the informer. The follow cameras see through them.
std::vector<std::string> peopleTags();

} // namespace dt
