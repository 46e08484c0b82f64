#pragma once
// The characters of the passenger level and the objects hidden on them, built from
// primitives and posed procedurally (PoseRig) from their animators.
//
// A passenger template's hierarchy (the character faces its +z):
//   <name>               Passenger (m_isBlack from the look's skin tone)
//     NormalModel        Animator (PassengerController), PoseRig, RootInfos; the clothed body:
//       Hips, LegLeft, LegRight, Torso, Head, ArmLeft/ForearmLeft, ArmRight/ForearmRight,
//       each joint holding its parts and, for the seven catalogue locations, a "Spot_<LOC>"
//     XrayModel          on the X-ray layer, inactive until placed: Animator
//                        (PassengerXrayController, IsSkeleton),
//                        PoseRig, RootInfos, "Character" (a translucent body, hidden by the
//                        level) and "Skeleton" (the same joints with bones, a faint flesh
//                        outline and the seven spots; hidden until the scan position)
//
// Article templates (the catalogue of DummyCharacter): "Hidden_<ID>" with an Article (id,
// family), a sphere collider on the "Article" layer, "Shape" (the family's primitive and X-ray
// colour, the article's renderer) and "Icon" (the object's emoji); their local transform is
// the pose they take on their body spot.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"

class DummyCharacter;
class GameObject;
class PoseLibrary;
class Template;

namespace PassengerTemplates {

enum class Build { Slim, Average, Broad };
enum class Hair { None, Short, Long, Bun, Curly, Mohawk };
enum class Hat { None, Cap, Cowboy, Beanie, TopHat, Crown };

// How one character looks.
struct Look {
    std::string name;
    Build build = Build::Average;
    float height = 1.0f; // scale of the whole body
    Color skin;
    bool darkSkin = false; // sets the template's m_isBlack
    Color hair;
    Hair hairStyle = Hair::Short;
    Color top;
    Color bottom;
    Color shoes;
    Hat hat = Hat::None;
    Color hatColor;
    bool jacket = false; // an open jacket over the top, in `accent`
    Color accent;
    bool glasses = false;
    bool beard = false;
};

// The ordinary passengers (eight looks) and the VIPs (two).
const std::vector<Look>& PassengerLooks();
const std::vector<Look>& VipLooks();

std::shared_ptr<const Template> BuildPassenger(const Look& look, int xrayLayer);
std::vector<std::shared_ptr<const Template>> BuildPassengers(int xrayLayer);
std::vector<std::shared_ptr<const Template>> BuildVips(int xrayLayer);

// Fills the catalogue's eight lists with article templates (their colliders on
// `articleLayer`).
void FillCatalogue(DummyCharacter& catalogue, int articleLayer);

// The passenger animator of the visible body: bool "Walk", float "ScanAnimID", bool
// "IsSkeleton", triggers "Idle", "Scan", "Success", "Reject"; states Idle (with its
// variations, below), Walk, Scan (four poses by ScanAnimID), Success (a gesture per scan pose:
// its blend "SuccessBlend" is copied from "ScanAnimID" by SetRandomBlend), Reject
// (RejectedBehaviour) and Down.
AnimatorControllerPtr PassengerController();
// The same for the X-ray copy, without idle variations: its joints carry the objects the lens
// finds, so its poses are the same whatever the visible body does in the queue.
AnimatorControllerPtr PassengerXrayController();
// Three idle variations for `idle` of `c`: states IdleLook, IdleStretch and IdleWatch on
// triggers "Fidget1" to "Fidget3", each back to Idle once played (and to Walk on "Walk" when
// `walks`), and a CharacterAnimRandom on `idle` that fires one of them after each full idle,
// from the cosmetic generator.
void AddIdleVariations(AnimatorController& c, AnimatorState& idle, bool walks);
// The poses of every character (passengers, officer, spectators) by state name.
std::shared_ptr<const PoseLibrary> CharacterPoses();

// A posed character without the passenger parts (the officer, the spectators): its model
// root under `parent`, with an Animator on `controller` and a PoseRig.
GameObject* BuildCharacter(GameObject* parent, const std::string& name, const Look& look,
                           AnimatorControllerPtr controller);

} // namespace PassengerTemplates
