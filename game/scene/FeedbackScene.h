#pragma once
// The feedback managers of the scene: haptics, the sound-effect table and the particle
// table, each on its own object under "Managers", with their scene values.
//
// Sounds are synthesised from the recipe table in FeedbackScene.cpp when the scene is
// built (a few short mono clips, well under a second of work); nothing is downloaded or
// read from disk. The particle effects are code-built templates, also offered to the
// sceneries that place their own bursts.
#include "game/presentation/SoundManager.h"

class FXManager;
class GameObject;
class MobileHapticManager;
class Scene;
class Template;

struct FeedbackScene {
    MobileHapticManager* haptics = nullptr;
    SoundManager* sounds = nullptr;
    FXManager* fx = nullptr;
};

// The scene's sound table. The game itself plays none of them yet; they are ready for use.
namespace SceneSounds {
inline constexpr SoundId AnswerRight{0};
inline constexpr SoundId AnswerWrong{1};
inline constexpr SoundId BeltHum{2}; // loops
inline constexpr SoundId Stamp{3};
inline constexpr SoundId Coins{4};
} // namespace SceneSounds

// Call inside the scene's build; `managers` is the parent of the manager objects.
FeedbackScene BuildFeedbackScene(Scene& scene, GameObject* managers);

// Particle templates (non-looping bursts that stop by themselves, so they may self-destruct).
const Template& ConfettiBurstTemplate(); // the success burst; the FX table's FIREWORK
const Template& SparkleTemplate();       // a short glitter, for finds and rewards
const Template& DustPuffTemplate();      // a soft ground puff; the FX table's EXPLOSION
