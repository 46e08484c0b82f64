/*
 * Runs the passenger level: builds a queue, calls passengers to the scanner one by one, hides
 * objects on each as it is called, and judges the player's answer. OnMovementOn leads to
 * NextPassenger and WalkIn, an answer to CheckAnswer, and WaitBeforeNextPassenger turns movement
 * on again and counts the passenger. These steps share m_currentIndex, the number of passengers
 * called so far, so the one at the scanner is at m_currentIndex - 1. What DressPassenger records
 * feeds the lens's finds, the verdict and the queries. LoadLevel has to run first, and Unload
 * stops whatever is still under way.
 */
#include "game/levels/passengers/PassengerLevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/DayData.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/passengers/DummyCharacter.h"
#include "game/levels/passengers/Passenger.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "game/meta/VIPRewardPopup.h"
#include "game/presentation/LevelGameplayView.h"

namespace {
constexpr const char* kLog = "[Passenger Level] ";

void Play(const Ref<ParticleSystem>& system)
{
    if (ParticleSystem* ps = system.get())
        ps->Play();
}
} // namespace

// --- creation -------------------------------------------------------------------------------

void PassengerLevelManager::Awake()
{
    XrayLevelManager::Awake();
    m_productsInside.clear();
    if (GameObject* parent = gameObject()->parent())
        if (GameObject* rendering = parent->Find(kXrayRenderingName))
            m_xrayManager = rendering->GetComponent<PassengerXrayManager>();
    if (!m_xrayManager)
        Log::Warning(std::string(kLog) + "no PassengerXrayManager on a sibling named \"" + kXrayRenderingName +
                     "\"; objects can only be found by other means");
    m_canBlackHaveWeapon = false;
    m_whitePassengersModels.clear();
    m_whiteModelsSorted = false;
    passengerParameters.clear();
    RegisterInvocable("OpenVIPDialog", [this] { OpenVIPDialog(); });
}

// Leaves no handler on the game manager's event that would point at a destroyed object.
void PassengerLevelManager::OnDestroy() { UnsubscribeMovement(); }

// Reading a template's flag builds its inert copy, a whole body: that waits for the first
// passenger level instead of every start.
void PassengerLevelManager::SortWhiteModels()
{
    if (m_whiteModelsSorted)
        return;
    // Set before the scan and cleared only in Awake, so the templates are read once even when none
    // of them qualifies.
    m_whiteModelsSorted = true;
    m_whitePassengersModels.clear();
    for (const auto& model : m_passengerModels) {
        const GameObject* prefab = model ? model->Prefab() : nullptr;
        const Passenger* p = prefab ? prefab->GetComponent<Passenger>() : nullptr;
        if (p && !p->GetIsBlack())
            m_whitePassengersModels.push_back(model);
    }
}

bool PassengerLevelManager::IsVipDay() const
{
    const GameManager* gm = GameManager::Instance();
    const DayData* day = gm ? gm->ActiveDay() : nullptr;
    return day && day->HasVIPPassenger;
}

// --- loading --------------------------------------------------------------------------------

void PassengerLevelManager::LoadLevel(LevelData* level)
{
    XrayLevelManager::LoadLevel(level);
    // A level loaded over another must not inherit its subscription or its coroutines: a second
    // subscription could call two passengers per movement, and an old WalkIn would raise the new
    // queue's m_currentIndex.
    UnsubscribeMovement();
    StopAllCoroutines();
    m_isFirstPassenger = true;
    m_vipPopupOpening = false;
    m_productsInside.clear();
    StartLevel(level);
    m_passengerLevelData = level ? level->As<PassengerLevelData>() : nullptr;
    m_currentIndex = 0;
    m_answeredIndex = -1;
    passengerParameters.clear();
    if (!m_passengerLevelData) {
        LogWrongLevel(kLog, "PassengerLevelData", level);
        return;
    }
    // A copy, so that the VIP entry inserted below does not change the level's own data.
    passengerParameters = m_passengerLevelData->passengersObjects;

    std::vector<std::shared_ptr<const Template>> pool = m_passengerModels;
    const bool vipDay = IsVipDay();
    // The VIP comes on top of the listed passengers: 4 entries on a VIP day make 5, and m_vipIndex
    // falls in 0..4. On other days m_vipIndex is drawn as well, but it is used only together with
    // the VIP day test.
    NumberToCheck = static_cast<int>(m_passengerLevelData->passengersObjects.size()) + (vipDay ? 1 : 0);
    m_vipIndex = NumberToCheck > 0 ? Random::Range(0, NumberToCheck) : 0;
    if (vipDay && m_vipModels.empty())
        Log::Error(std::string(kLog) + "a VIP day needs VIP passenger templates; the VIP is drawn from the others");

    SortWhiteModels();
    for (int p = 0; p < NumberToCheck; ++p) {
        // Ordinary draws take their model out of the pool, so they do not repeat one until the
        // pool has run dry and is refilled here.
        if (pool.empty())
            pool = m_passengerModels;
        std::shared_ptr<const Template> model;
        if (p == m_vipIndex && vipDay) {
            // Inserted at the VIP's own place, which shifts the later entries by one and keeps
            // entry p with queue position p: with 3 entries and m_vipIndex 1 the order is entry 0,
            // VIP, entry 1, entry 2. Without VIP templates the model stays empty and the general
            // draw below takes over.
            passengerParameters.insert(passengerParameters.begin() + p, ObjectsParameters{"vip", 1, 0});
            if (!m_vipModels.empty())
                model = m_vipModels[static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_vipModels.size())))];
        } else if (!m_canBlackHaveWeapon && passengerParameters[static_cast<std::size_t>(p)].nbRejected >= 1 &&
                   !m_whitePassengersModels.empty()) {
            // Reached while m_canBlackHaveWeapon is off, for a passenger with at least one
            // forbidden object; the draw is among the models whose m_isBlack is unset. It ignores
            // the pool, so a model can come twice, but it takes the model out of the pool if it is
            // still there.
            model = m_whitePassengersModels[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(m_whitePassengersModels.size())))];
            if (auto it = std::find(pool.begin(), pool.end(), model); it != pool.end())
                pool.erase(it);
        }
        if (!model && !pool.empty()) {
            const int pick = Random::Range(0, static_cast<int>(pool.size()));
            model = pool[static_cast<std::size_t>(pick)];
            pool.erase(pool.begin() + pick);
        }
        if (!model) {
            Log::Error(std::string(kLog) + "no passenger template to place at queue position " + std::to_string(p) +
                       "; the level has fewer passengers");
            continue;
        }
        GameObject* instance = scene()->Instantiate(*model);
        Passenger* passenger = instance->GetComponent<Passenger>();
        if (!passenger || !passenger->XrayObject || !passenger->NormalModel) {
            Log::Error(std::string(kLog) + "template '" + model->name() + "' is not a scannable passenger");
            scene()->Destroy(instance);
            continue;
        }
        m_levelObjectsToScan.emplace_back(passenger);
        PlaceObject(instance, p);
    }
    // A passenger left out shortens the queue; the judging goes by the queue itself.
    if (static_cast<int>(m_levelObjectsToScan.size()) != NumberToCheck) {
        NumberToCheck = static_cast<int>(m_levelObjectsToScan.size());
        passengerParameters.resize(m_levelObjectsToScan.size());
    }
    m_currentIndex = 0;
    // Flips at the end of each completed load: the first one after Awake applies the restriction
    // on models above, the second does not, the third does again.
    m_canBlackHaveWeapon = !m_canBlackHaveWeapon;
    // Subscribed once the queue stands, because NextPassenger reads m_levelObjectsToScan and
    // m_currentIndex.
    Subscribe();
    OnLevelStart.Raise();
}

void PassengerLevelManager::PlaceObject(GameObject* g, int baseOffset)
{
    g->SetParent(m_normalObjectsParent.get(), false);
    Transform* t = g->transform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    Passenger* passenger = g->GetComponent<Passenger>();
    if (!passenger)
        return;
    // The X-ray copy gets a parent of its own and sits at that parent's origin, as do the copies
    // of the other passengers, so it does not follow the walk of the visible body.
    if (GameObject* xray = passenger->XrayObject.get()) {
        xray->SetActive(true);
        xray->SetParent(m_xrayObjectsParent.get(), false);
        xray->transform()->SetLocalPosition(glm::vec3(0.0f));
        xray->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        xray->transform()->SetLocalScale(glm::vec3(1.0f));
        if (GameObject* character = xray->Find("Character"))
            character->SetActive(false);
    }
    // Comes after the local reset above, which would otherwise wipe the place on the path. It
    // divides by NumberToCheck, so LoadLevel has to set that before placing the first passenger.
    passenger->SetPathDistance(baseOffset, NumberToCheck);
}

void PassengerLevelManager::Subscribe()
{
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnMovementOn.Subscribe(this, &PassengerLevelManager::NextPassenger);
        // Remembered so that UnsubscribeMovement leaves the same manager it joined, and does
        // nothing if that manager is gone or nothing was subscribed.
        m_movementSource = gm;
    }
}

void PassengerLevelManager::UnsubscribeMovement()
{
    if (GameManager* gm = m_movementSource.get())
        gm->OnMovementOn.Unsubscribe(this, &PassengerLevelManager::NextPassenger);
    m_movementSource = Ref<GameManager>();
}

void PassengerLevelManager::Unload()
{
    XrayLevelManager::Unload();
    // Ends a WalkIn or WaitBeforeNextPassenger still waiting, and CancelInvoke drops a VIP popup
    // that has not opened yet; either would otherwise act after the level is gone.
    StopAllCoroutines();
    CancelInvoke();
    // A level left in the middle (skipped) leaves neither the officer nor the lens behind.
    if (Animator* cop = m_copAnimator.get())
        cop->gameObject()->SetActive(false);
    if (PassengerXrayManager* xray = m_xrayManager.get()) {
        xray->StopScan();
        xray->HideScanner();
    }
    m_productsInside.clear();
    m_isFirstPassenger = true;
    UnsubscribeMovement();
}

// --- the queue ------------------------------------------------------------------------------

Passenger* PassengerLevelManager::PassengerAt(int index) const
{
    // Out of range gives null, which PassengerAtScanner relies on: before the first passenger is
    // called m_currentIndex is 0 and it asks for -1.
    if (index < 0 || index >= static_cast<int>(m_levelObjectsToScan.size()))
        return nullptr;
    return dynamic_cast<Passenger*>(m_levelObjectsToScan[static_cast<std::size_t>(index)].get());
}

Passenger* PassengerLevelManager::PassengerAtScanner() const { return PassengerAt(m_currentIndex - 1); }

bool PassengerLevelManager::IsVipAtScanner() const { return IsVipDay() && m_currentIndex == m_vipIndex + 1; }

// Hides the X-ray copy of the passenger just judged, since the copies lie at the same spot, and
// calls the next one. The first call has nobody to hide. After the last passenger m_currentIndex
// equals the queue's length, so the copy is hidden and nobody is called.
void PassengerLevelManager::NextPassenger()
{
    if (m_isFirstPassenger) {
        m_isFirstPassenger = false;
    } else if (Passenger* judged = PassengerAt(m_currentIndex - 1)) {
        if (GameObject* xray = judged->XrayObject.get())
            xray->SetActive(false);
    }
    if (m_currentIndex < static_cast<int>(m_levelObjectsToScan.size()))
        StartCoroutine(WalkIn(m_currentIndex), "WalkIn");
}

Routine PassengerLevelManager::WalkIn(int index)
{
    co_await NextFrame{};
    Passenger* called = PassengerAt(index);
    if (!called)
        co_return;
    if (GameObject* xray = called->XrayObject.get())
        xray->SetActive(true);
    // Each passenger behind heads for where the one ahead stands now. MoveAlongPath waits at least
    // 0.5 s before its first step and the called passenger sets off below, so the positions read
    // here are those from before this move.
    for (int j = index + 1; j < static_cast<int>(m_levelObjectsToScan.size()); ++j) {
        Passenger* behind = PassengerAt(j);
        Passenger* ahead = PassengerAt(j - 1);
        if (behind && ahead)
            behind->MoveAlongPath(ahead->transform()->position());
    }
    const GameObject* scan = scanPositionTransform.get();
    called->MoveToPoint(scan ? scan->transform()->position() : called->transform()->position());
    DressPassenger(index);
    co_await WaitForSeconds{kAlarmDelay};
    Play(m_redAlarmFX);
    // Raised only after the alarm delay; until then PassengerAtScanner still gives the passenger
    // before this one. For index 0 it goes from null to passenger 0 as m_currentIndex turns from 0
    // to 1.
    ++m_currentIndex;
}

// --- dressing -------------------------------------------------------------------------------

void PassengerLevelManager::DressPassenger(int index)
{
    m_productsInside.clear();
    m_wrongArticlePresence = false;
    m_numberOfArticlesFound = 0;
    m_numberOfArticlesToFind = 0;
    Passenger* passenger = PassengerAt(index);
    DummyCharacter* catalogue = DummyCharacter::Instance();
    if (!passenger)
        return;
    if (!catalogue) {
        Log::Error(std::string(kLog) +
                   "no article catalogue (DummyCharacter) in the scene; the passenger carries nothing");
        return;
    }
    if (IsVipDay() && index == m_vipIndex) {
        const std::shared_ptr<const Template> a = catalogue->PickVIPArticle();
        if (!a) {
            Log::Error(std::string(kLog) + "the catalogue has no VIP object; the VIP carries nothing");
        } else {
            Log::Info("VIP Article : " + a->name());
            PlaceArticle(*passenger, a, true);
            if (UIManager* router = UIManager::Instance())
                if (auto* popup = dynamic_cast<VIPRewardPopup*>(router->GetView(UIView::VIP_REWARD_POPUP)))
                    popup->SetVIPImage(DummyCharacter::IdOf(*a));
        }
    } else {
        const ObjectsParameters& params = passengerParameters[static_cast<std::size_t>(index)];
        // Body locations still free, as list indexes 0 to 6. Each object drawn takes its own out,
        // so no location is given twice: 2 forbidden and 3 authorized objects leave 2 free, while
        // an eighth object would find none.
        std::vector<int> allowed;
        for (int i = 0; i < DummyCharacter::kListCount; ++i)
            allowed.push_back(i);
        const auto draw = [&](bool authorized) {
            const std::shared_ptr<const Template> a = catalogue->PickRandomArticle(allowed, authorized);
            if (!a) {
                Log::Error(std::string(kLog) + "level '" + (CurrentLevelData() ? CurrentLevelData()->fileName : "") +
                           "', passenger " + std::to_string(index) + ": no " +
                           (authorized ? "authorized" : "forbidden") +
                           " object left on a free body location; the passenger carries one object less");
                return;
            }
            PlaceArticle(*passenger, a, false);
            std::erase(allowed, catalogue->GetListIndex(a.get()));
        };
        // Forbidden objects are drawn first, while every location is free, so authorized ones
        // cannot take the places they need.
        for (int n = 0; n < params.nbRejected; ++n)
            draw(false);
        for (int n = 0; n < params.nbValid; ++n)
            draw(true);
    }
    // What the scanner may find: the objects under the X-ray copy.
    if (GameObject* xray = passenger->XrayObject.get()) {
        // Counted from what really hangs on the X-ray copy rather than from the level's numbers,
        // since a draw or a placement can fail. A passenger meant to carry a forbidden object that
        // could not be placed is therefore judged innocent.
        const std::vector<Article*> articles = xray->GetComponentsInChildren<Article>(true);
        m_numberOfArticlesToFind = static_cast<int>(articles.size());
        for (const Article* a : articles)
            if (DummyCharacter::IsForbidden(a->ID()))
                m_wrongArticlePresence = true;
    }
}

GameObject* PassengerLevelManager::MakeCopy(GameObject* spot, const Template& a, bool xray, bool vip)
{
    GameObject* copy = scene()->Instantiate(a);
    copy->SetParent(spot, false);
    if (const GameObject* prefab = a.Prefab()) {
        copy->transform()->SetLocalRotation(prefab->transform()->localRotation());
        copy->transform()->SetLocalPosition(prefab->transform()->localPosition());
        copy->transform()->SetLocalScale(prefab->transform()->localScale());
    }
    if (!xray)
        return copy;
    // The X-ray copy is drawn by the X-ray camera only; its root keeps the layer the lens
    // casts against.
    for (Renderer* r : copy->GetComponentsInChildren<Renderer>(true)) {
        if (r->gameObject() != copy)
            r->gameObject()->SetLayer(spot->layer());
        if (vip) {
            // A VIP object keeps its own look, faded to kVipAlpha until CheckArticle restores it;
            // materials without _Color are left alone.
            for (const MaterialPtr& m : r->materials()) {
                if (!m || !m->HasProperty("_Color"))
                    continue;
                Color c = m->color();
                c.a = kVipAlpha;
                m->SetColor(c);
            }
        } else {
            // Fills every material slot with the not-found material, so a mesh with 3 slots gets
            // it 3 times; std::max keeps one slot when the renderer reports none. CheckArticle
            // changes the look once the object is found.
            std::vector<MaterialPtr> slots(static_cast<std::size_t>(std::max(1, r->materialCount())),
                                           m_materialNotFound);
            r->SetSharedMaterials(std::move(slots));
        }
        r->SetCastShadows(false);
        r->SetReceiveShadows(false);
    }
    return copy;
}

// Both spots are checked before either copy is made, so a missing spot on one model cannot leave
// an object on the body without its X-ray twin, or the reverse.
void PassengerLevelManager::PlaceArticle(Passenger& passenger, const std::shared_ptr<const Template>& a, bool vip)
{
    DummyCharacter* catalogue = DummyCharacter::Instance();
    const BodyLocations location = catalogue->GetBodyLocation(catalogue->GetListIndex(a.get()));
    GameObject* normal = passenger.NormalModel.get();
    GameObject* xray = passenger.XrayObject.get();
    const RootInfos* normalSpots = normal ? normal->GetComponentInChildren<RootInfos>(true) : nullptr;
    const RootInfos* xraySpots = xray ? xray->GetComponentInChildren<RootInfos>(true) : nullptr;
    GameObject* normalSpot = normalSpots ? normalSpots->GetBodySpot(location) : nullptr;
    GameObject* xraySpot = xraySpots ? xraySpots->GetBodySpot(location) : nullptr;
    if (!normalSpot || !xraySpot) {
        Log::Error(std::string(kLog) + "passenger '" + passenger.gameObject()->name() + "' has no body spot " +
                   EnumName(location) + " on both models; '" + a->name() + "' is not placed");
        return;
    }
    MakeCopy(normalSpot, *a, false, vip);
    MakeCopy(xraySpot, *a, true, vip);
    // Hidden on the body: only the X-ray shows them.
    for (Article* article : normal->GetComponentsInChildren<Article>(true))
        if (MeshRenderer* r = article->gameObject()->GetComponentInChildren<MeshRenderer>(true))
            r->SetEnabled(false);
    // Goes over the whole X-ray copy at each placement, so earlier objects are added again: after
    // 3 placements of one article each the list holds 1 + 2 + 3 = 6 entries. HiddenObjects filters
    // out the repeats.
    for (Article* article : xray->GetComponentsInChildren<Article>(true))
        m_productsInside.emplace_back(article);
}

// --- the lens's finds -----------------------------------------------------------------------

std::vector<Article*> PassengerLevelManager::HiddenObjects() const
{
    std::vector<Article*> out;
    for (const Ref<Article>& ref : m_productsInside)
        if (Article* a = ref.get(); a && std::find(out.begin(), out.end(), a) == out.end())
            out.push_back(a);
    return out;
}

void PassengerLevelManager::CheckArticle(Article* a)
{
    if (!a)
        return;
    Article* match = nullptr;
    const glm::vec3 at = a->transform()->localPosition();
    // The match goes by local position, the offset from the body spot that MakeCopy took from the
    // template; the first entry within kMatchDistance wins. Without a match neither the count nor
    // the scanned flags change.
    for (const Ref<Article>& ref : m_productsInside) {
        Article* candidate = ref.get();
        if (candidate && glm::length(candidate->transform()->localPosition() - at) <= kMatchDistance) {
            match = candidate;
            break;
        }
    }
    if (!match)
        return;
    Play(m_validScanFx);
    const bool vip = IsVipAtScanner();
    if (vip)
        match->ResetMaterialsTransparency();
    else
        match->UpdateMaterials(DummyCharacter::IsForbidden(a->ID()) ? m_materialOnRejected : m_materialOnAccepted);
    a->IsScanned = true;
    match->IsScanned = true;
    ++m_numberOfArticlesFound;
    // The flag stays set until OpenVIPDialog runs, so a second find during the delay does not
    // queue another popup.
    if (vip && !m_vipPopupOpening) {
        m_vipPopupOpening = true;
        Invoke("OpenVIPDialog", kVipPopupDelay);
    }
}

void PassengerLevelManager::OpenVIPDialog()
{
    if (UIManager* router = UIManager::Instance())
        router->OpenViewAdditive(UIView::VIP_REWARD_POPUP);
    m_vipPopupOpening = false;
}

// --- answers --------------------------------------------------------------------------------

LevelGameplayView* PassengerLevelManager::Hud() const
{
    UIManager* router = UIManager::Instance();
    return router ? dynamic_cast<LevelGameplayView*>(router->GetView(UIView::PASSENGERS)) : nullptr;
}

// Does not check the verdict itself: with a passenger at the scanner, a rejection gives
// FINE_PASSENGER whatever is carried, so the result has meaning for a wrong answer only. A wrong
// accept names the first forbidden object found on the visible model.
std::optional<MistakeReason> PassengerLevelManager::MistakeFor(bool validButtonPress) const
{
    const Passenger* passenger = PassengerAtScanner();
    if (!passenger)
        return std::nullopt;
    if (!validButtonPress)
        return MistakeReason{MistakeKind::FINE_PASSENGER, {}, {}};
    if (const GameObject* normal = passenger->NormalModel.get())
        for (const Article* article : normal->GetComponentsInChildren<Article>(true))
            if (DummyCharacter::IsForbidden(article->ID()))
                return MistakeReason{MistakeKind::HIDDEN_OBJECT, EnumName(article->ID()), {}};
    return std::nullopt; // guilty without a forbidden object: nothing to name
}

// PlaceArticle switched off the renderers on the visible body; here the forbidden objects are
// shown again in m_reveledWrongArticle, moved by kRevealShift towards world -x and put on layer 0,
// then hidden after kRevealDuration.
void PassengerLevelManager::ShowWrongArticles(Passenger& passenger)
{
    GameObject* normal = passenger.NormalModel.get();
    if (!normal)
        return;
    for (Article* article : normal->GetComponentsInChildren<Article>(true)) {
        if (!DummyCharacter::IsForbidden(article->ID()))
            continue;
        MeshRenderer* r = article->gameObject()->GetComponentInChildren<MeshRenderer>(true);
        if (r) {
            r->SetEnabled(true);
            r->SetSharedMaterials({m_reveledWrongArticle});
        }
        Transform* t = article->transform();
        t->SetPosition(t->position() + glm::vec3(-kRevealShift, 0.0f, 0.0f));
        article->gameObject()->SetLayer(0);
        if (r) {
            Ref<MeshRenderer> renderer(r);
            Tweens::DelayedCall(kRevealDuration, [renderer] {
                if (MeshRenderer* still = renderer.get())
                    still->SetEnabled(false);
            }).SetLink(article);
        }
        WrongArticleFeedback(article);
    }
}

void PassengerLevelManager::CheckAnswer(bool validButtonPress)
{
    if (PassengerXrayManager* xray = m_xrayManager.get())
        xray->StopScan();
    OnCheckAnswerEvent.Raise();
    Passenger* passenger = PassengerAtScanner();
    if (!passenger) {
        Log::Warning(std::string(kLog) + "an answer came with no passenger at the scanner; it is ignored");
        return;
    }
    // From here CurrentObjectInfo stops offering this passenger, although the count of checked
    // ones rises only after kNextPassengerDelay.
    m_answeredIndex = m_currentIndex - 1;
    const bool guilty = m_wrongArticlePresence;
    LevelGameplayView* hud = Hud();
    if (!hud)
        Log::Warning(std::string(kLog) + "no PASSENGERS view to show the answer; the stars stay at one");

    if (validButtonPress) {
        if (!guilty) {
            ScoreRightAnswer();
            if (hud)
                hud->OnSuccess();
            passenger->PlaySuccessAnim();
        } else {
            ExplainWrongAnswer(validButtonPress);
            if (hud)
                hud->OnFail();
            ShowWrongArticles(*passenger);
            ShakeCamera();
            passenger->StartWalkAway();
        }
    } else {
        // The dive and the wait start together, before the verdict's feedback.
        StartCoroutine(Dive(Ref<Passenger>(passenger)), "Dive");
        StartCoroutine(WaitBeforeNextPassenger(kNextPassengerDelay), "WaitBeforeNextPassenger");
        if (guilty) {
            ScoreRightAnswer();
            if (hud)
                hud->OnSpotted();
        } else {
            ExplainWrongAnswer(validButtonPress);
            if (hud)
                hud->OnReject();
            ShakeCamera();
        }
        // The reject branch has already started its wait; falling through would start a second one
        // and count the passenger twice.
        return;
    }
    StartCoroutine(WaitBeforeNextPassenger(kNextPassengerDelay), "WaitBeforeNextPassenger");
}

Routine PassengerLevelManager::Dive(Ref<Passenger> passenger)
{
    Animator* cop = m_copAnimator.get();
    if (cop) {
        cop->gameObject()->SetActive(true);
        cop->SetTrigger("Dive");
    }
    co_await WaitForSeconds{0.1f};
    if (Passenger* p = passenger.get())
        p->PlayRejectedAnim();
    co_await WaitForSeconds{0.75f};
    Play(m_feedbackOnDive);
    co_await WaitForSeconds{2.0f};
    if (Animator* still = m_copAnimator.get())
        still->gameObject()->SetActive(false);
}

Routine PassengerLevelManager::WaitBeforeNextPassenger(float duration)
{
    co_await WaitForSeconds{duration};
    if (GameManager* gm = GameManager::Instance())
        gm->SetMoveObjects(true);
    IncrementObjectsChecked();
}

void PassengerLevelManager::IncrementObjectsChecked()
{
    XrayLevelManager::IncrementObjectsChecked();
    // LoadLevel cut NumberToCheck to the real queue length, so a passenger left out there cannot
    // keep the level from completing.
    if (m_numberOfObjectsChecked == NumberToCheck)
        OnLevelComplete.Raise();
}

void PassengerLevelManager::ComputeFinalScore() { ComputeFinalScoreFromStars(Hud()); }

// --- queries --------------------------------------------------------------------------------

std::optional<JudgedObjectInfo> PassengerLevelManager::CurrentObjectInfo() const
{
    // Traced for passenger 1: once called, m_currentIndex is 2, one passenger is checked and
    // m_answeredIndex is 0, so the info is given. The answer sets m_answeredIndex to 1 and the
    // result turns empty. When the count reaches 2 it no longer equals m_currentIndex - 1, which
    // keeps the result empty until WalkIn raises m_currentIndex to 3.
    const Passenger* passenger = PassengerAtScanner();
    // Only a passenger standing in the scanner, not yet judged, waits for an answer.
    if (!passenger || m_numberOfObjectsChecked != m_currentIndex - 1 || m_answeredIndex == m_currentIndex - 1)
        return std::nullopt;
    JudgedObjectInfo info;
    const Template* from = passenger->gameObject()->templateOf();
    info.name = from ? from->name() : passenger->gameObject()->name();
    for (const Article* a : HiddenObjects()) {
        const bool forbidden = DummyCharacter::IsForbidden(a->ID());
        info.contents.push_back({EnumName(a->ID()), EnumName(a->Family()), forbidden});
        if (forbidden)
            info.reasons.push_back("forbidden object " + EnumName(a->ID()));
    }
    info.acceptable = !m_wrongArticlePresence;
    return info;
}
