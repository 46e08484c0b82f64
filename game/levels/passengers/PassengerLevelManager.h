#pragma once
// The passenger level: a queue of passengers walks one by one into the body scanner; the
// player sweeps the X-ray lens (PassengerXrayManager) over the one in the scanner to find
// the objects hidden on the body, then approves (lets the passenger through) or rejects
// (the officer dives on the passenger).
//
//   LoadLevel       one passenger per ObjectsParameters, plus a VIP passenger at a random
//                   queue position on a day with HasVIPPassenger. Ordinary passengers are
//                   drawn from a pool of m_passengerModels without repeats until the pool
//                   runs dry. In every other level load (the first after start, the third,
//                   ...) a passenger with forbidden objects is drawn from the templates whose
//                   m_isBlack is false (m_canBlackHaveWeapon alternates at each load)
//   NextPassenger   on every OnMovementOn: hides the X-ray copy of the passenger just judged,
//                   moves the queue up by one, walks the next one into the scanner, dresses
//                   it (DummyCharacter), 0.4 s later plays the alarm and advances m_currentIndex
//   CheckArticle    an object the lens found: the scan burst, its X-ray copy recoloured
//                   (accepted / rejected material, or opaque for the VIP object), marked
//                   scanned; the VIP object opens the VIP reward popup 0.65 s later, once
//   CheckAnswer     judges the passenger at the scanner (m_currentIndex - 1): haptic, Score,
//                   the HUD feedback, the shake on a wrong answer, the forbidden objects
//                   shown on the body after a wrong accept, the officer's dive on a reject;
//                   2.25 s later the queue moves on and the passenger counts as judged
//   the end         after the last passenger's wait: the base's end routine and OnLevelComplete
//
// Passengers at queue position p are addressed through m_levelObjectsToScan[p].
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "game/core/PassengerLevelData.h"
#include "game/levels/XrayLevelManager.h"

class Animator;
class GameManager;
class Article;
class LevelGameplayView;
class ParticleSystem;
class PassengerXrayManager;
class PathCreator;
class Passenger;
class Template;

class PassengerLevelManager : public XrayLevelManager {
public:
    static constexpr const char* kXrayRenderingName = "PassengersXrayRendering";
    static constexpr float kAlarmDelay = 0.4f;
    static constexpr float kNextPassengerDelay = 2.25f;
    static constexpr float kVipPopupDelay = 0.65f;
    static constexpr float kVipAlpha = 155.0f / 255.0f;
    static constexpr float kRevealShift = 0.8f;
    static constexpr float kRevealDuration = 1.5f;
    static constexpr float kMatchDistance = 0.01f;

    // --- scene values --------------------------------------------------------------------
    Ref<PathCreator> PathScript;
    Ref<GameObject> scanPositionTransform;
    MaterialPtr m_reveledWrongArticle;
    MaterialPtr m_materialOnAccepted;
    MaterialPtr m_materialOnRejected;
    MaterialPtr m_materialNotFound;
    Ref<Animator> m_copAnimator;
    std::vector<std::shared_ptr<const Template>> m_passengerModels;
    std::vector<std::shared_ptr<const Template>> m_vipModels;
    Ref<ParticleSystem> m_feedbackOnDive;
    Ref<ParticleSystem> m_validScanFx;
    Ref<ParticleSystem> m_redAlarmFX;

    // --- run time --------------------------------------------------------------------------
    PassengerLevelData* m_passengerLevelData = nullptr;
    std::vector<ObjectsParameters> passengerParameters;
    std::vector<std::shared_ptr<const Template>> m_whitePassengersModels; // see SortWhiteModels
    bool m_whiteModelsSorted = false;
    bool m_canBlackHaveWeapon = false;
    int m_currentIndex = 0;
    int m_vipIndex = 0;
    bool m_isFirstPassenger = true;
    std::vector<Ref<Article>> m_productsInside;
    int m_numberOfArticlesToFind = 0;
    int m_numberOfArticlesFound = 0;
    bool m_wrongArticlePresence = false;
    bool m_vipPopupOpening = false;
    Ref<PassengerXrayManager> m_xrayManager;
    // The queue position of the passenger answered last (-1: none this level); a passenger
    // waiting in the scanner is one not answered yet.
    int m_answeredIndex = -1;

    Event<> OnLevelStart;
    Event<> OnLevelComplete;
    Event<> OnCheckAnswerEvent;

    // --- operations, in slot order -------------------------------------------------------
    void LoadLevel(LevelData* level) override;
    void PlaceObject(GameObject* g, int baseOffset) override;
    void CheckAnswer(bool validButtonPress) override;
    void Unload() override;
    void Awake() override;
    void OnDestroy() override;
    void IncrementObjectsChecked() override;
    void ComputeFinalScore() override;
    bool AutoInteractableButtons() override { return true; }

    void NextPassenger();
    void CheckArticle(Article* a);
    void OpenVIPDialog();

    // --- queries (driver, bot, tests) --------------------------------------------------------
    bool IsVipDay() const;
    // The passenger at queue position `index`, or null.
    Passenger* PassengerAt(int index) const;
    // The passenger at the scanner (m_currentIndex - 1) once it has been called, or null.
    Passenger* PassengerAtScanner() const;
    bool IsVipAtScanner() const;
    // The X-ray copies of the objects hidden on the passenger at the scanner, each once.
    // A guilty passenger let through: the first forbidden object hidden on them; an innocent
    // one tackled: that they were fine.
    std::optional<MistakeReason> MistakeFor(bool validButtonPress) const override;
    std::vector<Article*> HiddenObjects() const;
    std::optional<JudgedObjectInfo> CurrentObjectInfo() const override;

private:
    // Fills m_whitePassengersModels from m_passengerModels the first time a level needs it.
    void SortWhiteModels();
    void DressPassenger(int index);
    void PlaceArticle(Passenger& passenger, const std::shared_ptr<const Template>& a, bool vip);
    GameObject* MakeCopy(GameObject* spot, const Template& a, bool xray, bool vip);
    void ShowWrongArticles(Passenger& passenger);
    LevelGameplayView* Hud() const;
    void Subscribe();
    void UnsubscribeMovement();

    Routine WalkIn(int index);
    Routine Dive(Ref<Passenger> passenger);
    Routine WaitBeforeNextPassenger(float duration);

    Ref<GameManager> m_movementSource;
};
