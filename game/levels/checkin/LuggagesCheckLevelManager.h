#pragma once
// The check-in level: suitcases wait in a row; one at a time jumps onto the scale, its weight
// counts up on the HUD, and the player accepts it (check-in tag, onto the belt) or rejects it
// (thrown off to the side). The level's rules (destination, colour, weight; each optional)
// make a suitcase acceptable or not.
//
//   LoadLevel       one suitcase per entry of the level's luggagesList, from a template of
//                   m_luggagesModels drawn at random, placed SpawnOffset apart along the
//                   row's z; an empty entry leaves a gap in the row and is not counted. Each
//                   suitcase's colour, destination and weight are drawn to match what its
//                   entry asks (SetLuggageData). Only the first is shown.
//   first suitcase  once the state is LUGGAGES_CHECK: the background suitcases start, 0.5 s
//                   later the first suitcase jumps onto the scale
//   on the scale    MoveObjects off (the buttons light up), the last wrong-rule feedbacks
//                   reset, the HUD counts the weight up, the scale and suitcase dip 0.15
//   CheckAnswer     judged by the suitcase's actual colour, destination and weight:
//                     right accept   Score + 1, success haptic, HUD OnSuccess, tag shown
//                     wrong accept   failure haptic, HUD OnFail, tag shown, shake, one
//                                    wrong-rule feedback per broken rule, in the order
//                                    colour (the body), weight (the scale's display),
//                                    destination (the badge)
//                     wrong reject   failure haptic, HUD OnReject, shake
//                     right reject   Score + 1, success haptic, HUD OnSpotted
//                   then, after 0 s (right) or 1 s (wrong), an accepted suitcase jumps onto
//                   the belt (and rides it), a rejected one is thrown aside; the weight
//                   display goes back to 0 and the next suitcase jumps
//   end             the last answer ends the level (LevelManager::IncrementObjectsChecked);
//                   the result is the HUD's star count, 2 s before the results
//
// Draws that find no candidate (no colour but the rule's, no unlocked destination but the
// level's) fall back to the nearest sound choice and log it; content validation keeps them
// from happening with shipped data. A suitcase is always judged by what it shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Destination.h"
#include "game/core/LuggagesColors.h"
#include "game/levels/LevelManager.h"

class FeedbackPlayer;
class LuggageCheckLevelData;
class LuggageToCheck;
class LuggagesCheckData;
class LuggagesCheckView;
class MeshRenderer;
class ObjectsSpawner;
class Renderer;
class Template;
class Transform;
struct DestinationData;
struct LuggageData;

class LuggagesCheckLevelManager : public LevelManager {
public:
    static constexpr float kSuccessViewDelay = 2.0f;
    static constexpr float kFirstLuggageDelay = 0.5f;
    static constexpr float kWrongAnswerWait = 1.0f;
    static constexpr float kRowMoveDuration = 0.5f;
    static constexpr float kWeighDip = 0.15f;
    static constexpr float kWeighHalf = 0.2f;
    static constexpr float kFeedbackLifetime = 1.0f;
    // Weights without a weight rule: [5, 59] kg.
    static constexpr int kFreeWeightMin = 5;
    static constexpr int kFreeWeightMax = 59;

    // --- scene values --------------------------------------------------------------------
    std::shared_ptr<const Template> m_wrongFeedbacks;
    Ref<MeshRenderer> weightIndicatorRenderer;
    Ref<ObjectsSpawner> m_backgroundLuggagesSpawner;
    std::shared_ptr<const LuggagesCheckData> m_gameplayData;
    Ref<GameObject> m_luggagesParent;
    std::vector<std::shared_ptr<const Template>> m_luggagesModels;
    Ref<GameObject> m_checkPositionTransform;
    Ref<GameObject> m_conveyorBeltSendTransform;
    Ref<GameObject> m_balanceBase;

    // --- run time --------------------------------------------------------------------------
    LuggageCheckLevelData* m_luggagesCheckData = nullptr;
    std::vector<Ref<LuggageToCheck>> m_luggagesToCheck;
    int m_currentLuggageIndex = 0;
    std::vector<Ref<FeedbackPlayer>> m_lastFeedbacks;

    void Awake() override;
    void LoadLevel(LevelData* level) override;
    void PlaceObject(GameObject* g, int baseOffset) override;
    void CheckAnswer(bool validButtonPress) override;
    // A wrong accept: the first rule broken, in the feedback order (colour, weight,
    // destination); a wrong reject: that the suitcase broke no rule.
    std::optional<MistakeReason> MistakeFor(bool validButtonPress) const override;
    void Unload() override;
    void ComputeFinalScore() override;

    void SetLuggageData(GameObject* g, int index);
    void NextLuggage();
    void ShowData();
    void ParentLuggageToConveyorBelt(LuggageToCheck* luggage);
    void WrongFeedback(Renderer* renderer, Transform* scaleTransform);

    // --- rules (pure) ----------------------------------------------------------------------
    struct Verdict {
        bool destination = true;
        bool color = true;
        bool weight = true;
        bool Acceptable() const { return destination && color && weight; }
        // The broken rules in feedback order: "color", "weight", "destination".
        std::vector<std::string> Broken() const;
    };
    static Verdict Evaluate(const LuggageCheckLevelData& level, LuggagesColors color, Destination destination,
                            int weight);
    static Verdict Evaluate(const LuggageCheckLevelData& level, const LuggageToCheck& luggage);
    // A weight for suitcase `d` of `level`: [5, 59] without a weight rule; else 12 to 24 kg
    // from the limit on the side the suitcase's flag asks for; a result below 1 kg becomes a
    // weight in [5, maxWeight - 13], or, when that range is empty (limits under 18 kg), in
    // [1, maxWeight - 1] (still on the lighter side).
    static int DrawWeight(const LuggageCheckLevelData& level, const LuggageData& d);
    // The destination of suitcase `d`: the level's, or one drawn among the first
    // `unlocked` entries of `destinations` that differ from it (all entries when none of the
    // unlocked ones does). NONE when there is no candidate at all.
    static Destination DrawDestination(const LuggageCheckLevelData& level, const LuggageData& d,
                                       const std::vector<DestinationData>& destinations, int unlocked);

    // --- queries ---------------------------------------------------------------------------
    // The suitcase under judgement (on the scale or on its way there), or null.
    LuggageToCheck* CurrentLuggage() const;
    std::optional<JudgedObjectInfo> CurrentObjectInfo() const override;
    LuggagesCheckView* Hud() const;

private:
    Routine WaitBeforeFirstLuggage();
    Routine WaitBeforeNextLuggage(bool validButtonPress, float waitTime);
    void ShowTicket(LuggageToCheck& luggage);
    void ResetLastFeedbacks();

    Ref<LuggageToCheck> m_onItsWayToScale; // whose OnJumpComplete ShowData follows
};
