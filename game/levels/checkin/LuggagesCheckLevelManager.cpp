/*
 * Runs a check-in level: builds a row of suitcases, sends them to the scale one at a time and
 * judges the player's accept or reject against the level's colour, weight and destination rules.
 * LoadLevel starts a routine that waits for play and calls NextLuggage, whose jump ends in
 * ShowData. CheckAnswer scores the suitcase and starts WaitBeforeNextLuggage, which sends it off
 * and calls NextLuggage again. Two counters must stay in step: m_currentLuggageIndex drives the
 * row, m_numberOfObjectsChecked picks the suitcase being judged.
 */
#include "game/levels/checkin/LuggagesCheckLevelManager.h"

#include "game/meta/SettingsManager.h"

#include <cctype>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/AirportData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/LuggagesCheckData.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"
#include "game/core/UIManager.h"
#include "game/levels/bags/ObjectsSpawner.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/presentation/LuggagesCheckView.h"

namespace {
constexpr const char* kLog = "[Check-in Level] ";

// Null while there is no GameManager, so callers check the result before use.
const GameData* Data()
{
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetGameData() : nullptr;
}

// Every renderer under `object`, inactive ones included.
std::vector<Renderer*> RenderersUnder(GameObject* object)
{
    return object ? object->GetComponentsInChildren<Renderer>(true) : std::vector<Renderer*>{};
}
} // namespace

// --- rules ----------------------------------------------------------------------------------

std::vector<std::string> LuggagesCheckLevelManager::Verdict::Broken() const
{
    // Lists the failed rules in the fixed order colour, weight, destination; an empty list means
    // that no rule was broken.
    std::vector<std::string> broken;
    if (!color)
        broken.emplace_back("color");
    if (!weight)
        broken.emplace_back("weight");
    if (!destination)
        broken.emplace_back("destination");
    return broken;
}

// Works on plain values, with no scene object needed. A rule the level does not have counts as
// kept, so a level without rules passes everything.
LuggagesCheckLevelManager::Verdict LuggagesCheckLevelManager::Evaluate(const LuggageCheckLevelData& level,
                                                                       LuggagesColors color, Destination destination,
                                                                       int weight)
{
    Verdict v;
    // Comparing two booleans covers both kinds of rule. If the level accepts only NY, a suitcase
    // for NY gives true == true and passes. If it refuses NY, the same suitcase gives false ==
    // true and fails, while one for another city gives false == false and passes.
    v.destination = !level.HasDestinationRule() ||
                    ((level.destinationStatus == ObjectiveStatus::ACCEPT) == (destination == level.levelDestination));
    v.color = !level.HasColorRule() || level.luggagesColor == color;
    // The limit itself passes on both sides. With maxWeight 20, LESS_THAN accepts 20 and refuses
    // 21; the other status accepts 20 and refuses 19.
    v.weight = !level.HasWeightRule() ||
               (level.weightStatus == WeightStatus::LESS_THAN ? level.maxWeight >= weight : weight >= level.maxWeight);
    return v;
}

LuggagesCheckLevelManager::Verdict LuggagesCheckLevelManager::Evaluate(const LuggageCheckLevelData& level,
                                                                       const LuggageToCheck& luggage)
{
    return Evaluate(level, luggage.LuggageColor, luggage.LuggageDestination, luggage.Weight);
}

// Draws a weight on the side of the limit that the level data asks for, so that Evaluate later
// gives the intended verdict. Without a weight rule any weight in the free range will do.
int LuggagesCheckLevelManager::DrawWeight(const LuggageCheckLevelData& level, const LuggageData& d)
{
    if (!level.HasWeightRule())
        return Random::Range(kFreeWeightMin, kFreeWeightMax + 1);
    // The upper bound is excluded, so h runs from 12 to 24 and keeps the weight clearly off the
    // limit.
    const int h = Random::Range(12, 25);
    // Under LESS_THAN a correct suitcase must be the lighter one, otherwise the heavier one. With
    // a limit of 30, LESS_THAN, a correct suitcase and h = 15, the weight is 30 - 15 = 15.
    const bool heavier = level.weightStatus == WeightStatus::LESS_THAN ? !d.hasCorrectWeight : d.hasCorrectWeight;
    const int weight = level.maxWeight + (heavier ? h : -h);
    if (weight >= 1)
        return weight;
    // Below the scale's first kilogram: a lighter weight that still keeps its side.
    const int top = level.maxWeight - 13;
    // With a limit of 20 and h = 24 the weight came out as -4. Here top is 7, so the new draw
    // stays at least 13 below the limit.
    if (top >= kFreeWeightMin)
        return Random::Range(kFreeWeightMin, top + 1);
    // The limit is too low for that gap, so one kilogram below it is enough: a limit of 10 draws
    // from 1 to 9. The inner max keeps the range from being empty when the limit is 1 or less.
    return Random::Range(1, std::max(1, level.maxWeight - 1) + 1);
}

// Returns the level's own destination unless the entry needs another one. It then tries the
// unlocked cities, next the whole list, and last falls back to the level's destination with an
// error, so a value always comes back.
Destination LuggagesCheckLevelManager::DrawDestination(const LuggageCheckLevelData& level, const LuggageData& d,
                                                       const std::vector<DestinationData>& destinations, int unlocked)
{
    if (!level.NeedsOtherDestination(d))
        return level.levelDestination;
    // Draws evenly among the first `count` entries that differ from the level's destination. A
    // count beyond the list is cut to its size, and an empty result tells the caller to widen the
    // search.
    const auto pick = [&](std::size_t count) -> std::optional<Destination> {
        std::vector<Destination> candidates;
        for (std::size_t i = 0; i < count && i < destinations.size(); ++i)
            if (destinations[i].destination != level.levelDestination)
                candidates.push_back(destinations[i].destination);
        if (candidates.empty())
            return std::nullopt;
        return candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    };
    // A negative count would turn into a huge one in the unsigned cast, so it is raised to 0
    // first.
    const std::size_t n = static_cast<std::size_t>(std::max(0, unlocked));
    if (const std::optional<Destination> found = pick(n))
        return *found;
    if (const std::optional<Destination> any = pick(destinations.size())) {
        Log::Warning(std::string(kLog) + "level '" + level.fileName + "': no unlocked destination other than " +
                     EnumName(level.levelDestination) + "; the suitcase goes to a city not unlocked yet");
        return *any;
    }
    Log::Error(std::string(kLog) + "level '" + level.fileName + "': no destination other than " +
               EnumName(level.levelDestination) + " to send a suitcase to; it keeps the level's");
    return level.levelDestination;
}

// --- level ----------------------------------------------------------------------------------

void LuggagesCheckLevelManager::Awake()
{
    LevelManager::Awake();
    // Set after the base Awake, so that this level's delay is the one that stands.
    m_successViewDelay = kSuccessViewDelay;
    m_luggagesToCheck.clear();
    if (m_luggagesModels.empty())
        Log::Error(std::string(kLog) + "'" + gameObject()->name() + "' has no suitcase template; levels stay empty");
}

// Replaces whatever level was loaded. The suitcases are all created here, but only the first is
// shown; the others wait hidden until NextLuggage reaches them.
void LuggagesCheckLevelManager::LoadLevel(LevelData* level)
{
    // A routine left from the previous level would otherwise go on and act on the new row.
    StopAllCoroutines();
    if (!m_luggagesToCheck.empty())
        Unload();
    StartLevel(level);
    m_luggagesCheckData = level ? level->As<LuggageCheckLevelData>() : nullptr;
    // Must be 0 before the loop: SetLuggageData shows only the suitcase whose index equals it.
    m_currentLuggageIndex = 0;
    if (!m_luggagesCheckData) {
        LogWrongLevel(kLog, "LuggageCheckLevelData", level);
        return;
    }
    const auto& entries = m_luggagesCheckData->luggagesList;
    NumberToCheck = static_cast<int>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // NumberToCheck starts at the full list size and loses one for each entry that yields no
        // suitcase. With no templates it reaches 0, which is reported after the loop.
        if (!entries[i] || m_luggagesModels.empty()) {
            --NumberToCheck;
            continue;
        }
        const auto model = static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_luggagesModels.size())));
        GameObject* g = scene()->Instantiate(*m_luggagesModels[model]);
        // The component has to exist before PlaceObject, which ends in SetLuggageData and paints
        // through the parts it has found.
        LuggageToCheck* luggage = g->AddComponent<LuggageToCheck>();
        m_luggagesToCheck.emplace_back(luggage);
        PlaceObject(g, static_cast<int>(i));
    }
    if (NumberToCheck == 0)
        Log::Error(std::string(kLog) + "level '" + m_luggagesCheckData->fileName + "' has no suitcase to judge");
    StartCoroutine(WaitBeforeFirstLuggage(), "WaitBeforeFirstLuggage");
}

void LuggagesCheckLevelManager::PlaceObject(GameObject* g, int baseOffset)
{
    GameObject* parent = m_luggagesParent.get();
    g->SetParent(parent, false);
    Transform* t = g->transform();
    // The parent's origin is the common start, and each suitcase's place in the row is measured
    // from it.
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1, 0, 0, 0));
    t->SetLocalScale(glm::vec3(1.0f));
    // Suitcases of every model line up by the centres of their bodies.
    const glm::vec3 pivot = t->position();
    const Renderer* body = g->GetComponentInChildren<Renderer>(true);
    const float centreY = body ? body->bounds().center.y : pivot.y;
    const glm::vec3 along(0.0f, 0.0f, SpawnOffset * static_cast<float>(baseOffset));
    // The row runs along the parent's own z axis, so turning the parent turns the row.
    const glm::vec3 step = parent ? parent->transform()->TransformDirection(along) : along;
    // Shifts the body's centre to the pivot's height: with the pivot at y = 1.0 and the centre at
    // 1.4, the suitcase moves down by 0.4.
    t->SetPosition(pivot + step + glm::vec3(0.0f, pivot.y - centreY, 0.0f));
    SetLuggageData(g, baseOffset);
}

// Turns one level entry into what the suitcase looks like and what it is judged by. The same drawn
// values go to both, so the colour, badge and displayed weight agree with the verdict.
void LuggagesCheckLevelManager::SetLuggageData(GameObject* g, int index)
{
    LuggageToCheck* luggage = g->GetComponent<LuggageToCheck>();
    const LuggageCheckLevelData* level = m_luggagesCheckData;
    if (!luggage || !level || index < 0 || index >= static_cast<int>(level->luggagesList.size()) ||
        !level->luggagesList[static_cast<std::size_t>(index)])
        return;
    const LuggageData& d = *level->luggagesList[static_cast<std::size_t>(index)];

    // Colour, and the symbol that goes with it.
    const CheckColorData* color = nullptr;
    if (m_gameplayData) {
        // A random colour means any colour but the level's, so under a colour rule such a suitcase
        // is one to reject.
        if (d.randomColor) {
            std::vector<const CheckColorData*> candidates;
            for (const CheckColorData& c : m_gameplayData->colorData)
                if (c.colorName != level->luggagesColor)
                    candidates.push_back(&c);
            if (!candidates.empty()) {
                color = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
            } else {
                Log::Error(std::string(kLog) + "level '" + level->fileName + "': no colour other than " +
                           EnumName(level->luggagesColor) + " to paint suitcase " + std::to_string(index) + " with");
                // With no other colour to choose from, the entry's own colour is used so that the
                // suitcase is still painted.
                color = m_gameplayData->GetColorData(d.color);
            }
        } else {
            color = m_gameplayData->GetColorData(d.color);
        }
    }
    if (color) {
        luggage->LuggageColor = color->colorName;
        if (Renderer* body = luggage->LuggageRenderer.get())
            if (const MaterialPtr material = body->material())
                material->SetColor(color->color);
        if (GameObject* symbol = luggage->ColorSymbol.get()) {
            // One texture is built per suitcase and shared by its decals.
            const auto texture = std::make_shared<Texture2D>(LuggageSymbolTexture(color->symbol));
            for (Renderer* decal : RenderersUnder(symbol))
                if (const MaterialPtr material = decal->material())
                    material->SetMainTexture(texture);
            // Every suitcase wears its symbol when the player asks for them always; otherwise
            // the one on the scale does (NextLuggage).
            symbol->SetActive(SettingsManager::SuitcaseSymbolsAlways());
        }
    } else {
        Log::Error(std::string(kLog) + "no suitcase colours (m_gameplayData); suitcase " + std::to_string(index) +
                   " keeps its template's look");
        // NONE marks a colour that could not be drawn; NextLuggage then leaves the symbol alone.
        luggage->LuggageColor = d.randomColor ? LuggagesColors::NONE : d.color;
    }

    // Destination, printed on the badge.
    const GameData* data = Data();
    // Static, so that the reference below can bind to a lasting empty list without copying the
    // real one.
    static const std::vector<DestinationData> kNoDestinations;
    const std::vector<DestinationData>& destinations = data ? data->destinationsList : kNoDestinations;
    luggage->LuggageDestination = DrawDestination(*level, d, destinations, SaveManager::GetDestinationIndex());
    if (Renderer* badge = luggage->DestinationRenderer.get()) {
        // GetDestinationData is asked only when the list has entries; otherwise the badge keeps
        // its template's texture.
        const AirportData* airport = data && !destinations.empty()
                                         ? data->GetDestinationData(luggage->LuggageDestination).destinationFile
                                         : nullptr;
        if (airport)
            if (const MaterialPtr material = badge->material())
                material->SetMainTexture(airport->luggageIndicatorTexture);
    }

    luggage->Weight = DrawWeight(*level, d);
    // Comes last, so the suitcase is fully dressed before it is shown or hidden.
    g->SetActive(index == m_currentLuggageIndex);
}

// Holds the level back until play has really begun, then starts the background suitcases and,
// after a short delay, the first one to judge.
Routine LuggagesCheckLevelManager::WaitBeforeFirstLuggage()
{
    if (LuggagesCheckView* hud = Hud())
        hud->ShowLuggageWeight(0);
    // The instance is looked up again every frame because it may not exist yet. The instructions
    // state does not end this wait.
    while (!StateManager::Instance() || StateManager::Instance()->CurrentState() != GameState::LUGGAGES_CHECK)
        co_await NextFrame{};
    if (ObjectsSpawner* spawner = m_backgroundLuggagesSpawner.get())
        spawner->StartSpawn();
    co_await WaitForSeconds{kFirstLuggageDelay};
    if (GameManager* gm = GameManager::Instance())
        gm->SetMoveObjects(true);
    NextLuggage();
}

// Brings the current suitcase to the scale and closes the gap behind it. Past the end of the row
// it does nothing, which is how the chain of suitcases stops.
void LuggagesCheckLevelManager::NextLuggage()
{
    if (m_currentLuggageIndex < 0 || m_currentLuggageIndex >= static_cast<int>(m_luggagesToCheck.size()))
        return;
    LuggageToCheck* luggage = m_luggagesToCheck[static_cast<std::size_t>(m_currentLuggageIndex)].get();
    if (!luggage)
        return;
    // Activation comes before any answer can show the ticket, since LuggageToCheck looks up its
    // ticket and effect when enabled.
    luggage->gameObject()->SetActive(true);
    if (GameObject* symbol = luggage->ColorSymbol.get(); symbol && luggage->LuggageColor != LuggagesColors::NONE)
        symbol->SetActive(true); // the suitcase to judge always shows its colour's symbol
    // Drops a subscription left by a jump that never reached the scale, so that its end cannot
    // trigger a weighing.
    if (LuggageToCheck* previous = m_onItsWayToScale.get())
        previous->OnJumpComplete.Unsubscribe(this, &LuggagesCheckLevelManager::ShowData);
    m_onItsWayToScale = luggage;
    luggage->OnJumpComplete.Subscribe(this, &LuggagesCheckLevelManager::ShowData);
    const GameObject* spot = m_checkPositionTransform.get();
    // Without a scale position the suitcase jumps on the spot; the jump still completes and
    // ShowData still runs.
    luggage->JumpOnTarget(spot ? spot->transform()->position() : luggage->transform()->position());

    // The row moves up one place behind it.
    for (int i = static_cast<int>(m_luggagesToCheck.size()) - 2; i >= m_currentLuggageIndex; --i) {
        LuggageToCheck* front = m_luggagesToCheck[static_cast<std::size_t>(i)].get();
        LuggageToCheck* back = m_luggagesToCheck[static_cast<std::size_t>(i) + 1].get();
        if (front && back)
            DOMove(back->transform(), front->transform()->position(), kRowMoveDuration).SetEase(Ease::OutBack);
    }
}

// Runs when the suitcase lands on the scale: stops the moving objects, clears the previous
// answer's feedback, shows the weight and plays the dip.
void LuggagesCheckLevelManager::ShowData()
{
    LuggageToCheck* luggage = m_onItsWayToScale.get();
    if (GameManager* gm = GameManager::Instance())
        gm->SetMoveObjects(false);
    ResetLastFeedbacks();
    if (luggage) {
        if (LuggagesCheckView* hud = Hud())
            hud->ShowLuggageWeight(luggage->Weight);
        // The weighing: suitcase and plate dip together and come back.
        const auto dip = [](Transform* t) {
            // The height is read once, so the second half returns exactly to where the first
            // began.
            const float y = t->position().y;
            Tweens::Sequence()
                .Append(DOMoveY(t, y - kWeighDip, kWeighHalf))
                .Append(DOMoveY(t, y, kWeighHalf))
                .SetTarget(t);
        };
        dip(luggage->transform());
        if (GameObject* plate = m_balanceBase.get())
            dip(plate->transform());
        // The same event is raised again by the jump to the conveyor belt, which must not weigh
        // the suitcase a second time.
        luggage->OnJumpComplete.Unsubscribe(this, &LuggagesCheckLevelManager::ShowData);
    }
    m_onItsWayToScale = nullptr;
}

// Resets the feedbacks of the last wrong answer. Their instances are destroyed after
// kFeedbackLifetime, so a Ref may already be empty here.
void LuggagesCheckLevelManager::ResetLastFeedbacks()
{
    for (const Ref<FeedbackPlayer>& feedback : m_lastFeedbacks)
        if (FeedbackPlayer* player = feedback.get())
            player->ResetFeedbacks();
    m_lastFeedbacks.clear();
}

// Null when there is no UIManager or when the view is missing or of another type; the level then
// plays on without a display.
LuggagesCheckView* LuggagesCheckLevelManager::Hud() const
{
    UIManager* router = UIManager::Instance();
    return router ? dynamic_cast<LuggagesCheckView*>(router->GetView(UIView::LUGGAGES_CHECK)) : nullptr;
}

// Selects by the number of answers given, not by m_currentLuggageIndex. It is null once every
// suitcase has been answered, which makes CheckAnswer ignore further presses.
LuggageToCheck* LuggagesCheckLevelManager::CurrentLuggage() const
{
    if (m_numberOfObjectsChecked < 0 || m_numberOfObjectsChecked >= static_cast<int>(m_luggagesToCheck.size()))
        return nullptr;
    return m_luggagesToCheck[static_cast<std::size_t>(m_numberOfObjectsChecked)].get();
}

// --- answers --------------------------------------------------------------------------------

void LuggagesCheckLevelManager::ShowTicket(LuggageToCheck& luggage)
{
    if (GameObject* ticket = luggage.Ticket.get())
        ticket->SetActive(true);
    if (GameObject* fx = luggage.FXTicket.get())
        fx->SetActive(true);
}

namespace {
// The translation id of a city's name ("city_new_york").
std::string CityTextId(Destination d)
{
    // These two need their own case because their enum names are abbreviations: lowering NY would
    // give "city_ny".
    switch (d) {
    case Destination::NY: return "city_new_york";
    case Destination::NEWDELHI: return "city_new_delhi";
    default: break;
    }
    std::string name = EnumName(d);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "city_" + name;
}

std::string ColorTextId(LuggagesColors c)
{
    std::string name = EnumName(c);
    for (char& ch : name)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return "color_" + name;
}
} // namespace

// Explains a wrong answer. It names only the first broken rule, in the order colour, weight,
// destination, while CurrentObjectInfo lists them all.
std::optional<MistakeReason> LuggagesCheckLevelManager::MistakeFor(bool validButtonPress) const
{
    const LuggageToCheck* luggage = CurrentLuggage();
    if (!luggage || !m_luggagesCheckData)
        return std::nullopt;
    const LuggageCheckLevelData& rules = *m_luggagesCheckData;
    // Assumes the answer was wrong: a wrong rejection can only mean that the suitcase was fine, so
    // no rule is checked.
    if (!validButtonPress)
        return MistakeReason{MistakeKind::FINE_SUITCASE, {}, {}};
    const Verdict verdict = Evaluate(rules, *luggage);
    if (!verdict.color)
        return MistakeReason{MistakeKind::WRONG_COLOUR, {}, {MistakeValue::Id(ColorTextId(rules.luggagesColor))}};
    if (!verdict.weight)
        return MistakeReason{rules.weightStatus == WeightStatus::LESS_THAN ? MistakeKind::TOO_HEAVY
                                                                           : MistakeKind::TOO_LIGHT,
                             {},
                             {MistakeValue::Plain(luggage->Weight), MistakeValue::Plain(rules.maxWeight)}};
    if (!verdict.destination) {
        if (rules.destinationStatus == ObjectiveStatus::ACCEPT)
            return MistakeReason{MistakeKind::DESTINATION_ONLY,
                                 {},
                                 {MistakeValue::Id(CityTextId(luggage->LuggageDestination)),
                                  MistakeValue::Id(CityTextId(rules.levelDestination))}};
        return MistakeReason{
            MistakeKind::DESTINATION_BANNED, {}, {MistakeValue::Id(CityTextId(rules.levelDestination))}};
    }
    return std::nullopt;
}

// Judges the press, shows the result and schedules the departure. What happens to the suitcase
// follows the button and not the verdict: a wrongly accepted one still goes to the belt.
void LuggagesCheckLevelManager::CheckAnswer(bool validButtonPress)
{
    LuggageToCheck* luggage = CurrentLuggage();
    if (!luggage || !m_luggagesCheckData) {
        LogIgnoredAnswer(kLog, "no suitcase on the scale");
        return;
    }
    const Verdict verdict = Evaluate(*m_luggagesCheckData, *luggage);
    const bool acceptable = verdict.Acceptable();
    // Right when verdict and button agree: rejecting an unacceptable suitcase gives false ==
    // false, which is correct.
    const bool correct = acceptable == validButtonPress;
    LuggagesCheckView* hud = Hud();
    if (!hud)
        Log::Warning(std::string(kLog) + "no LUGGAGES_CHECK view to show the answer; the stars stay at one");

    if (validButtonPress) {
        Ref<LuggageToCheck> accepted(luggage);
        // Fires at the end of the jump to the belt that WaitBeforeNextLuggage starts. The Ref
        // covers a suitcase destroyed before it lands.
        luggage->OnJumpComplete.Subscribe([this, accepted] {
            if (LuggageToCheck* l = accepted.get())
                ParentLuggageToConveyorBelt(l);
        });
    }
    float wait = 0.0f;
    if (correct) {
        ScoreRightAnswer();
        if (validButtonPress) {
            if (hud)
                hud->OnSuccess();
            ShowTicket(*luggage);
        } else if (hud) {
            hud->OnSpotted();
        }
    } else {
        // A wrong answer keeps the suitcase on the scale for a while so that the feedback can be
        // seen; a right one sends it off without delay.
        wait = kWrongAnswerWait;
        ExplainWrongAnswer(validButtonPress);
        if (validButtonPress) {
            if (hud)
                hud->OnFail();
            ShowTicket(*luggage);
            // From here the list holds only the feedbacks of this suitcase, one for each broken
            // rule.
            m_lastFeedbacks.clear();
            ShakeCamera();
            if (!verdict.color)
                WrongFeedback(luggage->LuggageRenderer.get(), luggage->transform());
            if (!verdict.weight) {
                MeshRenderer* display = weightIndicatorRenderer.get();
                // The scale punch goes to the display's parent, while the flicker stays on the
                // display itself.
                GameObject* holder = display ? display->gameObject()->parent() : nullptr;
                WrongFeedback(display, holder ? holder->transform() : nullptr);
            }
            if (!verdict.destination) {
                Renderer* badge = luggage->DestinationRenderer.get();
                WrongFeedback(badge, badge ? badge->transform() : nullptr);
            }
        } else {
            if (hud)
                hud->OnReject();
            ShakeCamera();
        }
    }
    StartCoroutine(WaitBeforeNextLuggage(validButtonPress, wait));
    // Counted last, because CurrentLuggage depends on the number of answers and the steps above
    // concern this suitcase.
    IncrementObjectsChecked();
}

// Plays one copy of the feedback template on a broken rule: a flicker on the renderer and a scale
// punch on the transform, each only if the template has it.
void LuggagesCheckLevelManager::WrongFeedback(Renderer* renderer, Transform* scaleTransform)
{
    if (!m_wrongFeedbacks) {
        Log::Warning(std::string(kLog) + "no wrong-rule feedback template; the broken rule is not shown");
        return;
    }
    GameObject* instance = scene()->Instantiate(*m_wrongFeedbacks);
    FeedbackPlayer* player = instance->GetComponentInChildren<FeedbackPlayer>(true);
    if (!player) {
        Log::Error(std::string(kLog) + "the wrong-rule feedback template '" + m_wrongFeedbacks->name() +
                   "' has no FeedbackPlayer");
        scene()->Destroy(instance);
        return;
    }
    if (FlickerFeedback* flicker = player->GetFeedback<FlickerFeedback>())
        flicker->SetRenderer(renderer);
    if (ScalePunchFeedback* punch = player->GetFeedback<ScalePunchFeedback>()) {
        punch->SetTarget(scaleTransform);
        if (scaleTransform)
            punch->SetMultiplier(scaleTransform->localScale());
    }
    // Renderer, target and multiplier are set before this call, so the player starts with its
    // targets in place.
    player->Initialization();
    player->PlayFeedbacks();
    // The copy removes itself after its lifetime; the Ref kept below allows an earlier reset.
    scene()->Destroy(instance, kFeedbackLifetime);
    m_lastFeedbacks.emplace_back(player);
}

// Sends the judged suitcase off and brings up the next one. A wait of 0 skips the pause entirely.
Routine LuggagesCheckLevelManager::WaitBeforeNextLuggage(bool validButtonPress, float waitTime)
{
    ++m_currentLuggageIndex;
    if (waitTime > 0.0f)
        co_await WaitForSeconds{waitTime};
    // The index was already advanced above, so the judged suitcase is one behind it: after the
    // first answer the index is 1 and the suitcase is number 0.
    const int judged = m_currentLuggageIndex - 1;
    if (judged >= 0 && judged < static_cast<int>(m_luggagesToCheck.size()))
        if (LuggageToCheck* luggage = m_luggagesToCheck[static_cast<std::size_t>(judged)].get()) {
            if (validButtonPress) {
                const GameObject* send = m_conveyorBeltSendTransform.get();
                // With no belt target the suitcase jumps in place, so its completion event is
                // still raised.
                luggage->JumpOnTarget(send ? send->transform()->position() : luggage->transform()->position());
            } else {
                luggage->SideThrowWithRotation();
            }
        }
    if (LuggagesCheckView* hud = Hud())
        hud->ShowLuggageWeight(0);
    if (GameManager* gm = GameManager::Instance())
        gm->SetMoveObjects(true);
    NextLuggage();
}

void LuggagesCheckLevelManager::ParentLuggageToConveyorBelt(LuggageToCheck* luggage)
{
    if (!luggage)
        return;
    // Removes every subscriber, including the one that led here, so a later jump would not parent
    // the suitcase again.
    luggage->OnJumpComplete.Clear();
    if (GameObject* send = m_conveyorBeltSendTransform.get())
        luggage->gameObject()->SetParent(send, true);
}

void LuggagesCheckLevelManager::ComputeFinalScore() { ComputeFinalScoreFromStars(Hud()); }

void LuggagesCheckLevelManager::Unload()
{
    // Routines stop before the row is emptied, so none resumes on suitcases that are being
    // destroyed.
    StopAllCoroutines();
    // Done while the suitcases still exist, since the feedbacks act on their renderers and
    // transforms.
    ResetLastFeedbacks();
    for (const Ref<LuggageToCheck>& ref : m_luggagesToCheck)
        if (LuggageToCheck* luggage = ref.get())
            scene()->Destroy(luggage->gameObject());
    m_luggagesToCheck.clear();
    m_onItsWayToScale = nullptr;
    m_currentLuggageIndex = 0;
}

// --- queries --------------------------------------------------------------------------------

std::optional<JudgedObjectInfo> LuggagesCheckLevelManager::CurrentObjectInfo() const
{
    // Describes the suitcase that the next answer will judge, with a sentence for each broken
    // rule; there is no result once the row is used up.
    const LuggageToCheck* luggage = CurrentLuggage();
    if (!luggage || !m_luggagesCheckData)
        return std::nullopt;
    const LuggageCheckLevelData& level = *m_luggagesCheckData;
    JudgedObjectInfo info;
    const Template* from = luggage->gameObject()->templateOf();
    // The template's name is preferred, and the object's own name serves when it has no template.
    info.name = from ? from->name() : luggage->gameObject()->name();
    const Verdict verdict = Evaluate(level, *luggage);
    if (!verdict.color)
        info.reasons.push_back("colour " + EnumName(luggage->LuggageColor) + ", only " + EnumName(level.luggagesColor) +
                               " is accepted");
    if (!verdict.weight)
        info.reasons.push_back(std::to_string(luggage->Weight) + " kg, " +
                               (level.weightStatus == WeightStatus::LESS_THAN ? "more than " : "less than ") +
                               std::to_string(level.maxWeight) + " kg");
    if (!verdict.destination)
        info.reasons.push_back(level.destinationStatus == ObjectiveStatus::ACCEPT
                                   ? "bound for " + EnumName(luggage->LuggageDestination) + ", not " +
                                         EnumName(level.levelDestination)
                                   : "bound for " + EnumName(level.levelDestination) + ", which is refused");
    info.acceptable = verdict.Acceptable();
    return info;
}
