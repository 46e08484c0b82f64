/*
 * Moves an X-ray lens over the passenger by drag and turns an object that stays under it into a
 * finished scan. Game states connect the input and movement events; a movement stop then shows the
 * lens, and an answer hides it. MoveScanner turns a drag into a clamped texture offset and the
 * matching lens move, then runs the detection. A hit starts the Validate coroutine, which hands
 * the object to PassengerLevelManager::CheckArticle after a delay and a countdown, while a miss
 * cancels it through StopScan. The tutorial hint feeds MoveScanner as well, so hint and player
 * share the same limits and detection.
 */
#include "game/levels/passengers/PassengerXrayManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CustomizationID.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/InputManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/meta/InventoryCustomization.h"
#include "game/presentation/MobileHapticManager.h"

namespace {
constexpr const char* kLog = "[Passenger X-ray] ";

// These defaults apply when there is no GameManager or it has no GameData.
struct ScanSettings {
    glm::vec2 sensibility{50.0f, 115.0f};
    float radius = 0.4f;
    float delay = 0.5f;
    float cooldown = 0.25f;
};

// Reads the values afresh on each call, so a change in GameData takes effect at the next drag or
// scan without any caching to refresh.
ScanSettings Settings()
{
    ScanSettings s;
    const GameManager* gm = GameManager::Instance();
    if (const GameData* data = gm ? gm->GetGameData() : nullptr) {
        s.sensibility = data->scanMovementSensibility;
        s.radius = data->scanRadius;
        s.delay = data->scanDelay;
        s.cooldown = data->scanCooldown;
    }
    return s;
}

MaterialPtr MaterialOf(Renderer* renderer) { return renderer ? renderer->material() : nullptr; }
} // namespace

// --- creation -------------------------------------------------------------------------------

void PassengerXrayManager::Awake()
{
    // The hand's scale is kept because the first player drag doubles it; ShowScanner puts it back
    // from here.
    if (SpriteRenderer* hand = Hand())
        m_tutoStartingScale = hand->transform()->localScale();
    if (StateManager* states = StateManager::Instance()) {
        m_states = states;
        states->OnGameStateChanged.Subscribe(this, &PassengerXrayManager::OnGameStateChanged);
    }
    if (const MaterialPtr plane = MaterialOf(planeMat.get())) {
        m_textureScale = plane->mainTextureScale();
        m_scannerStartingTextureOffset = plane->mainTextureOffset();
    }
    m_isArticleBeingScanned = false;
    m_validationRunning = false;
    m_checkObjects = false;
    // Position and scale have to be captured before the HideScanner call below, which starts
    // shrinking the lens to zero. ShowScanner grows the lens back to exactly this scale.
    if (GameObject* lens = m_scanner.get()) {
        m_scannerStartingPosition = lens->transform()->position();
        m_scannerStartingScale = lens->transform()->localScale();
    } else {
        Log::Warning(std::string(kLog) + "no lens (m_scanner) in the scene; passengers cannot be scanned");
    }
    if (GameObject* text = m_feedbackText.get())
        text->SetActive(false);
    HideScanner();
    if (PassengerLevelManager* level = m_passengerLevelManager.get())
        level->OnCheckAnswerEvent.Subscribe(this, &PassengerXrayManager::HideScanner);
    if (InventoryCustomization* inventory = InventoryCustomization::Instance()) {
        m_inventory = inventory;
        inventory->OnItemChange.Subscribe(this, &PassengerXrayManager::UpdateScannerAnimationRenderer);
    }
    // The name must match the string given to Invoke and CancelInvoke elsewhere in this class.
    RegisterInvocable("ConnectShowScanner", [this] { ConnectShowScanner(); });
}

void PassengerXrayManager::OnDestroy()
{
    // Unsubscribes through the references stored when subscribing rather than through Instance(),
    // so the handlers come off the same objects they were added to.
    if (StateManager* states = m_states.get())
        states->OnGameStateChanged.Unsubscribe(this, &PassengerXrayManager::OnGameStateChanged);
    if (InventoryCustomization* inventory = m_inventory.get())
        inventory->OnItemChange.Unsubscribe(this, &PassengerXrayManager::UpdateScannerAnimationRenderer);
    if (PassengerLevelManager* level = m_passengerLevelManager.get())
        level->OnCheckAnswerEvent.Unsubscribe(this, &PassengerXrayManager::HideScanner);
    DisconnectInput();
    m_hintScannerSequence.Kill();
    m_showScannerSequence.Kill();
}

SpriteRenderer* PassengerXrayManager::Hand() const
{
    GameObject* lens = m_scanner.get();
    GameObject* hand = lens ? lens->Find(kHandName) : nullptr;
    // The search has to include inactive children, since ShowScanner looks the hand up first and
    // activates it afterwards.
    return hand ? hand->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

// --- states ---------------------------------------------------------------------------------

void PassengerXrayManager::OnGameStateChanged(GameState state)
{
    switch (state) {
    case GameState::PASSENGERSINSTRUCTIONS:
        UpdateScannerAnimationRenderer();
        HideScanner();
        break;
    case GameState::PASSENGERS:
        // ShowScanner is attached only after this delay, so on a fresh connection a movement stop
        // within the first 0.25 s does not bring up the lens.
        Invoke("ConnectShowScanner", 0.25f);
        // Once per play: a level left without reaching SUCCESS (skipped) must not leave a
        // second drag handler behind.
        if (InputManager* input = m_inputSource.get())
            input->OnInputHoldMoveEvent.Unsubscribe(this, &PassengerXrayManager::OnHoldMove);
        if (InputManager* input = InputManager::Instance()) {
            m_inputSource = input;
            input->OnInputHoldMoveEvent.Subscribe(this, &PassengerXrayManager::OnHoldMove);
        }
        break;
    case GameState::SUCCESS: DisconnectInput(); break;
    default: break;
    }
}

void PassengerXrayManager::ConnectShowScanner()
{
    if (GameManager* gm = GameManager::Instance()) {
        // Removing the handler before adding it keeps a single subscription when this runs again
        // for the same GameManager.
        gm->OnMovementOff.Unsubscribe(this, &PassengerXrayManager::ShowScanner);
        gm->OnMovementOff.Subscribe(this, &PassengerXrayManager::ShowScanner);
        m_movementSource = gm;
    }
}

void PassengerXrayManager::DisconnectInput()
{
    // The pending call is cancelled first; otherwise leaving within the 0.25 s delay would let it
    // subscribe again after the disconnect. Clearing both references at the end makes a second
    // call, such as OnDestroy after SUCCESS, harmless.
    CancelInvoke("ConnectShowScanner");
    if (GameManager* gm = m_movementSource.get())
        gm->OnMovementOff.Unsubscribe(this, &PassengerXrayManager::ShowScanner);
    if (InputManager* input = m_inputSource.get())
        input->OnInputHoldMoveEvent.Unsubscribe(this, &PassengerXrayManager::OnHoldMove);
    m_movementSource = Ref<GameManager>();
    m_inputSource = Ref<InputManager>();
}

// --- progress display -----------------------------------------------------------------------

void PassengerXrayManager::UpdateScannerAnimationRenderer()
{
    const InventoryCustomization* inventory = InventoryCustomization::Instance();
    GameObject* active = inventory ? inventory->GetActiveScanner() : nullptr;
    // Without an active scanner the previous renderer and offsets stay in use.
    if (!active)
        return;
    GameObject* display = active->Find(kAnimationRendererName);
    m_cooldownRenderer = display ? display->GetComponent<Renderer>() : nullptr;
    // The chosen scanner decides which way its progress texture slides. Validate runs from the
    // start to the target offset: 0 to -0.5 for SCANNER_START, -0.5 to 0 for the next three, 0.5
    // to 0 for the others.
    if (SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_START)) {
        startTextureOffsetY = 0.0f;
        targetTextureOffsetY = -0.5f;
    } else if (SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_1) ||
               SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_BUNNY) ||
               SaveManager::GetIsCustomizationChosen(CustomizationID::SCANNER_WOOD)) {
        startTextureOffsetY = -0.5f;
        targetTextureOffsetY = 0.0f;
    } else {
        startTextureOffsetY = 0.5f;
        targetTextureOffsetY = 0.0f;
    }
}

void PassengerXrayManager::SetProgressOffset(glm::vec2 offset)
{
    if (const MaterialPtr m = MaterialOf(m_cooldownRenderer.get()))
        m->SetMainTextureOffset(offset);
}

glm::vec2 PassengerXrayManager::PlaneOffset() const
{
    const Renderer* plane = planeMat.get();
    const MaterialPtr m = plane ? plane->sharedMaterial() : nullptr;
    return m ? m->mainTextureOffset() : glm::vec2(0.0f);
}

void PassengerXrayManager::SetPlaneOffset(glm::vec2 offset)
{
    if (const MaterialPtr m = MaterialOf(planeMat.get()))
        m->SetMainTextureOffset(offset);
}

glm::vec2 PassengerXrayManager::LensScreenPosition() const
{
    const Camera* camera = Camera::main();
    const GameObject* lens = m_scanner.get();
    if (!camera || !lens)
        return glm::vec2(0.0f);
    const glm::vec3 p = camera->WorldToScreenPoint(lens->transform()->position());
    return {p.x, p.y};
}

glm::vec2 PassengerXrayManager::DragForScreenMove(glm::vec2 screenDelta) const
{
    // Inverse of MoveScanner: it projects the lens move caused by one pixel of drag and divides
    // the wanted screen move by it. If one pixel of drag shifts the lens 2 pixels on screen, a
    // move of 100 pixels needs a drag of 50. The axes are solved separately and the limits of
    // MoveScanner are not applied, so the result is an estimate. The signs and axes below must
    // stay in line with MoveScanner.
    const Camera* camera = Camera::main();
    const GameObject* lens = m_scanner.get();
    if (!camera || !lens)
        return glm::vec2(0.0f);
    // The lens's move for one pixel of drag on each axis, as MoveScanner makes it.
    const ScanSettings settings = Settings();
    const float sx = settings.sensibility.x / static_cast<float>(std::max(1, Screen::width()));
    const float sy = settings.sensibility.y / std::max(1.0f, Screen::safeArea().height);
    const Transform* t = lens->transform();
    const auto world = [t](const glm::vec3& local) {
        const glm::vec3 v = t->localRotation() * local;
        // Subtracting the transformed origin removes the parent's translation and leaves only its
        // rotation and scale, as a displacement needs.
        return t->parent() ? t->parent()->TransformPoint(v) - t->parent()->TransformPoint(glm::vec3(0.0f)) : v;
    };
    const glm::vec3 at = t->position();
    const glm::vec3 base = camera->WorldToScreenPoint(at);
    const glm::vec3 perX = camera->WorldToScreenPoint(at + world({0.0f, 0.0f, -sx * m_textureScale.x})) - base;
    const glm::vec3 perY = camera->WorldToScreenPoint(at + world({0.0f, sy * m_textureScale.y, 0.0f})) - base;
    // An axis that hardly moves on screen falls back to 1, which avoids dividing by almost zero.
    const float gx = std::abs(perX.x) > 1e-6f ? perX.x : 1.0f;
    const float gy = std::abs(perY.y) > 1e-6f ? perY.y : 1.0f;
    return {screenDelta.x / gx, screenDelta.y / gy};
}

// --- showing and hiding ---------------------------------------------------------------------

void PassengerXrayManager::ShowScanner()
{
    GameObject* lens = m_scanner.get();
    if (!lens)
        return;
    m_scannerDistance = 0.0f;
    m_checkObjects = true;
    // Lens position and texture offset are reset together because MoveScanner advances both by the
    // same drag and checks its limits on the offset alone. Resetting just one would shift the area
    // the lens can reach.
    lens->transform()->SetPosition(m_scannerStartingPosition);
    SetPlaneOffset(m_scannerStartingTextureOffset);
    SetProgressOffset({0.0f, startTextureOffsetY});

    m_showScannerSequence.Kill();
    // HideScanner's shrink tween is not stored in a sequence, so it has to be killed through the
    // transform, or it would fight the growing one over the scale.
    DOKill(lens->transform());
    m_showScannerSequence = Tweens::Sequence().Append(
        DOScale(lens->transform(), m_scannerStartingScale, kShowDuration).SetEase(Ease::OutBack));
    m_showScannerSequence.SetLink(this);
    m_hintScannerSequence.Kill();
    m_hintScannerSequence = Sequence();
    // Stays false until StartHint runs, so drags made while the lens is still growing do not count
    // towards ending the tutorial.
    m_hintRemembered = false;

    if (SaveManager::GetPassengerTutorial()) {
        if (SpriteRenderer* hand = Hand()) {
            hand->gameObject()->SetActive(true);
            // Undoes the hand's farewell from MoveScanner: any tween still running is stopped,
            // then size and opacity are restored.
            DOKill(hand->transform());
            Tweens::KillTweensOf(hand);
            hand->transform()->SetLocalScale(m_tutoStartingScale);
            Color c = hand->color();
            c.a = 1.0f;
            hand->SetColor(c);
        }
        // Appended after the scale tween, so the hint begins once the lens has reached full size.
        m_showScannerSequence.AppendCallback([this] { StartHint(); });
    }
}

void PassengerXrayManager::StartHint()
{
    m_hintRemembered = true;
    m_hintScannerDelta = 0.0f;
    // A sixth of the screen width, used as a vertical drag: on a screen 1080 wide the hint runs
    // from 0 to -180 and back.
    const float reach = -(static_cast<float>(Screen::width()) / 6.0f);
    const auto step = [this](float value) {
        // The tween yields an absolute value while MoveScanner expects a difference, so the last
        // value is subtracted: going from -10 to -25 sends -15. Over one loop the differences add
        // up to zero.
        MoveScanner({0.0f, value - m_hintScannerDelta}, true);
        m_hintScannerDelta = value;
    };
    m_hintScannerSequence = Tweens::Sequence()
                                .Append(Tweens::Float(0.0f, reach, 0.8f, step).SetEase(Ease::InSine))
                                .Append(Tweens::Float(reach, 0.0f, 0.8f, step).SetEase(Ease::OutSine))
                                .AppendInterval(1.0f)
                                .SetLoops(-1)
                                .SetLink(this);
}

void PassengerXrayManager::HideScanner()
{
    // Killing the show sequence also drops its pending hint callback, so hiding the lens while it
    // grows does not start the hint.
    m_showScannerSequence.Kill();
    m_checkObjects = false;
    if (GameObject* lens = m_scanner.get()) {
        DOKill(lens->transform());
        DOScale(lens->transform(), glm::vec3(0.0f), kShowDuration).SetEase(Ease::OutSine);
    }
}

// --- dragging -------------------------------------------------------------------------------

void PassengerXrayManager::MoveScanner(glm::vec2 delta, bool hint)
{
    // While an additive view is open, neither the player nor the hint moves the lens.
    if (const UIManager* router = UIManager::Instance(); router && router->IsAdditiveViewActive())
        return;
    const bool hintRemembered = m_hintRemembered;
    // The player's first drag after the hint started grows and fades the hand and ends the loop.
    // m_hintRemembered stays true, so later drags still count for the tutorial, but the killed
    // sequence keeps the fade from starting again.
    if (!hint && hintRemembered) {
        if (SpriteRenderer* hand = Hand(); hand && m_hintScannerSequence.IsActive()) {
            DOScale(hand->transform(), m_tutoStartingScale * 2.0f, 0.7f);
            // The hand is set as this tween's target so that KillTweensOf in ShowScanner can find
            // it.
            Tweens::To([hand] { return hand->color().a; },
                       [hand](float a) {
                           Color c = hand->color();
                           c.a = a;
                           hand->SetColor(c);
                       },
                       0.0f, 0.7f)
                .SetTarget(static_cast<const void*>(hand));
        }
        m_hintScannerSequence.Kill();
    }

    const ScanSettings settings = Settings();
    float dx = delta.x;
    float dy = delta.y;
    const glm::vec2 o = PlaneOffset();
    const float screenWidth = static_cast<float>(std::max(1, Screen::width()));
    const float safeHeight = std::max(1.0f, Screen::safeArea().height);
    const float sx = settings.sensibility.x / screenWidth;
    const float sy = settings.sensibility.y / safeHeight;
    // Despite its name, m_textureOffset serves as a divisor between drag and texture offset, so
    // neither part may be zero. With sensibility 50 on a screen 1000 wide, sx is 0.05, and a drag
    // of 10 pixels with kx = 1 lowers the offset by 0.5.
    const float kx = m_textureOffset.x;
    const float ky = m_textureOffset.y;
    float nx = o.x - sx * dx / kx;
    float ny = o.y - sy * dy / ky;

    // The hint tutorial ends once the player has dragged far enough.
    if (!hint && hintRemembered && m_scannerDistance < kTutorialDistance) {
        m_scannerDistance += nx * nx + ny * ny;
        if (m_scannerDistance >= kTutorialDistance)
            SaveManager::SetPassengerTutorial(false);
    }

    const float cx = m_textureScale.x;
    const float cy = m_textureScale.y;
    const float x0 = m_scannerStartingTextureOffset.x;
    // The horizontal range is centred on the starting offset: with x0 = 0.25 and cx = 0.5 it runs
    // from -0.35 to 0.85.
    const float left = x0 - 1.2f * cx;
    const float right = x0 + 1.2f * cx;
    if (nx < left || nx > right) {
        const float bound = nx < left ? left : right;
        nx = bound;
        // Solves the offset formula above backwards, so the lens travels only the part of the drag
        // that reaches the bound. From 0.8 to a bound of 0.85, with kx = 1 and sx = 0.05, dx
        // becomes -1. Without this the lens would go on while its texture stood still.
        dx = kx * (o.x - bound) / sx;
    }
    // The vertical range starts at 0 and ends here, at 0.4 for cy = 0.4. Both branches below
    // recompute dy as was done for dx.
    const float top = 1.0f - 1.5f * cy;
    if (ny < 0.0f) {
        ny = 0.0f;
        dy = (o.y / sy) * ky;
    } else if (ny > top) {
        ny = top;
        dy = ((o.y - top) / sy) * ky;
    }

    if (GameObject* lens = m_scanner.get()) {
        Transform* t = lens->transform();
        // A horizontal drag moves the lens along its own negative z axis and a vertical one along
        // its y axis; the local rotation turns both into the parent's space.
        t->SetLocalPosition(t->localPosition() + t->localRotation() * glm::vec3(0.0f, sy * dy * cy, -(sx * dx * cx)));
    }
    SetPlaneOffset({nx, ny});
    // Runs last so that the cast starts from the lens's new position.
    CheckArticlePresence();
}

// --- detection ------------------------------------------------------------------------------

void PassengerXrayManager::CheckArticlePresence()
{
    if (!m_checkObjects)
        return;
    const GameObject* lens = m_scanner.get();
    const Camera* camera = Camera::main();
    if (!lens || !camera)
        return;
    const glm::vec3 origin = lens->transform()->position();
    // The cast starts at the lens and points away from the camera, so it meets what the player
    // sees through the lens.
    glm::vec3 direction = origin - camera->transform()->position();
    // A camera sitting on the lens gives no direction, and normalizing a zero vector would yield
    // invalid numbers.
    if (glm::length(direction) < 1e-6f)
        return;
    direction = glm::normalize(direction);
    RaycastHit hit;
    const int layer = Layers::NameToLayer(kArticleLayerName);
    // An unknown layer leaves the mask at 0, which skips the cast and counts as a miss; shifting
    // by a negative layer would be undefined.
    const uint32_t mask = layer >= 0 ? (1u << layer) : 0u;
    if (mask && Physics::SphereCast(origin, Settings().radius, direction, hit, kMaxCastDistance, mask)) {
        GameObject* object = hit.gameObject();
        Article* article = object ? object->GetComponent<Article>() : nullptr;
        // The collider may sit on a child of the object that carries the Article.
        if (!article && object)
            article = object->GetComponentInParent<Article>();
        // Returning without StopScan is what keeps a running scan alive while the lens still hits
        // something. The scan goes on for the article it started with, and an article already
        // scanned starts no new one.
        if (!article || m_validationRunning || article->IsScanned)
            return;
        // Both flags are set before the coroutine starts: the first keeps its countdown going, the
        // second stops the next drag from starting another.
        m_isArticleBeingScanned = true;
        m_validationRunning = true;
        m_articleBeingScanned = article;
        StartCoroutine(Validate(Ref<Article>(article)), "Validate");
        return;
    }
    StopScan();
}

Routine PassengerXrayManager::Validate(Ref<Article> article)
{
    // Read once, so delay and countdown stay fixed for this scan. With the defaults an object
    // needs about 0.75 s under the lens: 0.5 s of waiting, then 0.25 s of visible progress.
    const ScanSettings settings = Settings();
    SetProgressOffset({0.0f, startTextureOffsetY});
    co_await WaitForSeconds{settings.delay};
    if (GameObject* text = m_feedbackText.get())
        text->SetActive(true);
    const float total = settings.cooldown;
    float t = total;
    MobileHapticManager* haptics = MobileHapticManager::Instance();
    if (haptics)
        haptics->StartCustomContinuousHaptic(kHapticInterval);
    while (m_isArticleBeingScanned && t > 0.0f) {
        // The share falls from 1 to 0, sliding the offset from start to target: with 0.5 and 0,
        // half the time left gives 0.25.
        const float share = total > 0.0f ? t / total : 0.0f;
        SetProgressOffset({1.0f, targetTextureOffsetY + share * (startTextureOffsetY - targetTextureOffsetY)});
        t -= Time::deltaTime();
        co_await NextFrame{};
    }
    if (GameObject* text = m_feedbackText.get())
        text->SetActive(false);
    // Fetched again because frames have passed since the first lookup.
    if ((haptics = MobileHapticManager::Instance()))
        haptics->StopContinuousHaptic();
    // Time used up means the scan is complete; a loop ended by the flag leaves t above zero and
    // reports nothing. A cooldown of 0 skips the loop and completes right after the delay.
    if (t <= 0.0f)
        if (PassengerLevelManager* level = m_passengerLevelManager.get())
            level->CheckArticle(article.get());
    // Released only after CheckArticle has handled the object, so the next detection can start a
    // scan again.
    m_validationRunning = false;
}

void PassengerXrayManager::StopScan()
{
    m_isArticleBeingScanned = false;
    m_validationRunning = false;
    // This cuts Validate off wherever it is waiting, so its own ending never runs; the flags,
    // haptic, text and progress are therefore reset here. Each miss during a drag lands here too,
    // so every step must be harmless when no scan is running. Any other coroutine started on this
    // object would be stopped as well.
    StopAllCoroutines();
    if (MobileHapticManager* haptics = MobileHapticManager::Instance())
        haptics->StopContinuousHaptic();
    if (GameObject* text = m_feedbackText.get())
        text->SetActive(false);
    SetProgressOffset({0.0f, startTextureOffsetY});
}
