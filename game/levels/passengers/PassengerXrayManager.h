#pragma once
// The body X-ray lens of the passenger level: a window onto the X-ray picture that the
// player drags over the passenger in the scanner. Dragging moves the lens and the offset of
// the picture it shows together, so the lens always shows the X-ray image of what lies
// under it; when it rests on a hidden object (a sphere cast on the "Article" layer from the
// lens, away from the main camera) for scanDelay + scanCooldown, the object is found and the
// level manager colours it (PassengerLevelManager::CheckArticle).
//
//   drag          MoveScanner(delta px): ignored under an additive popup; the first player
//                 drag retires the hint hand; new offset = old - sensibility / screen * delta
//                 / m_textureOffset, clamped to x0 +- 1.2 texture scale and [0, 1 - 1.5 scale]
//                 on y (the lens moves only by the part of the drag that was applied); then
//                 detection
//   detection     a hit starts one validation (none while one runs, none for an object
//                 already scanned); a miss stops the scan
//   validation    scanDelay, then the feedback text and a light haptic every 0.15 s while the
//                 progress display fills over scanCooldown; found unless stopped before
//   hint          until the player has dragged far enough (squared offsets summing to 2.2,
//                 "PassengerTutorial" then false) a hand drags the picture up and back
//   progress      the child "AnimationRenderer" of the worn body scanner; its start and end
//                 offsets depend on which body scanner is worn
//
// Shown when a passenger arrives (OnMovementOff, from 0.25 s into PASSENGERS), hidden when the
// player answers (OnCheckAnswerEvent) and on entering PASSENGERSINSTRUCTIONS.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameState.h"

class Article;
class Camera;
class GameManager;
class GameObject;
class InputManager;
class InventoryCustomization;
class PassengerLevelManager;
class Renderer;
class SpriteRenderer;
class StateManager;

class PassengerXrayManager : public Component {
public:
    static constexpr float kTutorialDistance = 2.2f;
    static constexpr float kShowDuration = 0.25f;
    static constexpr float kMaxCastDistance = 150.0f;
    static constexpr float kHapticInterval = 0.15f;
    static constexpr const char* kArticleLayerName = "Article";
    static constexpr const char* kHandName = "HandTuto";
    static constexpr const char* kAnimationRendererName = "AnimationRenderer";

    // --- scene values --------------------------------------------------------------------
    Ref<PassengerLevelManager> m_passengerLevelManager;
    Ref<Camera> m_xrayCamera;
    Ref<Renderer> planeMat;
    RenderTexturePtr rndTxt;
    Ref<GameObject> m_scanner;
    Ref<GameObject> m_feedbackText;
    glm::vec2 m_textureOffset{1.0f, 1.0f}; // divisors of the drag

    // --- run time --------------------------------------------------------------------------
    Ref<Renderer> m_cooldownRenderer;
    float startTextureOffsetY = 0.0f;
    float targetTextureOffsetY = -0.5f;
    glm::vec2 m_textureScale{1.0f, 1.0f};
    bool m_isArticleBeingScanned = false;
    bool m_validationRunning = false;
    glm::vec3 m_scannerStartingPosition{0.0f};
    glm::vec3 m_scannerStartingScale{1.0f};
    glm::vec2 m_scannerStartingTextureOffset{0.0f};
    float m_hintScannerDelta = 0.0f;
    Sequence m_showScannerSequence;
    Sequence m_hintScannerSequence;
    Ref<Article> m_articleBeingScanned;
    bool m_checkObjects = false;
    // A hint was started for the passenger in the scanner (until the next ShowScanner), even
    // once the player's first drag has stopped it.
    bool m_hintRemembered = false;
    float m_scannerDistance = 0.0f;
    glm::vec3 m_tutoStartingScale{1.0f};

    void Awake() override;
    void OnDestroy() override;

    void ShowScanner();
    void HideScanner();
    void MoveScanner(glm::vec2 delta) { MoveScanner(delta, false); }
    void MoveScanner(glm::vec2 delta, bool hint);
    void CheckArticlePresence();
    void StopScan();
    void UpdateScannerAnimationRenderer();
    void ConnectShowScanner();
    void OnGameStateChanged(GameState state);

    // --- queries (driver, bot, tests) --------------------------------------------------------
    glm::vec2 PlaneOffset() const;
    // Where the lens is on the screen, in pixels (bottom-left origin), through the main camera.
    glm::vec2 LensScreenPosition() const;
    // The drag in pixels (as MoveScanner takes it) that moves the lens by `screenDelta` pixels
    // on the screen, limits aside.
    glm::vec2 DragForScreenMove(glm::vec2 screenDelta) const;
    bool IsHintRunning() const { return m_hintScannerSequence.IsActive(); }
    bool IsShown() const { return m_checkObjects; }

private:
    void SetPlaneOffset(glm::vec2 offset);
    void SetProgressOffset(glm::vec2 offset);
    void StartHint();
    void OnHoldMove(glm::vec2 delta) { MoveScanner(delta); }
    void DisconnectInput();
    Routine Validate(Ref<Article> article);
    SpriteRenderer* Hand() const;

    Ref<StateManager> m_states;
    Ref<GameManager> m_movementSource;
    Ref<InputManager> m_inputSource;
    Ref<InventoryCustomization> m_inventory;
};
