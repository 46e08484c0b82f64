/*
 * Drops background suitcases onto the belt. StartSpawn hands control to a frame routine that calls
 * Spawn whenever its timer fills, and Spawn dresses each copy in turn: colour, destination badge,
 * ticket. The dressing steps are independent, so a missing part or missing data skips that step
 * and the suitcase still appears.
 */
#include "game/levels/bags/ObjectsSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/AirportData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"

namespace {
bool SpawningState()
{
    // Without a StateManager the answer is no, which ends the spawn routine for good rather than
    // pausing it.
    const StateManager* states = StateManager::Instance();
    if (!states)
        return false;
    const GameState s = states->CurrentState();
    return s == GameState::LUGGAGES_CHECK || s == GameState::LUGGAGES_CHECK_INSTRUCTIONS;
}

// Prefers the running game's data and falls back to the content database; null when neither
// exists, so callers must check.
const GameData* Data()
{
    if (const GameManager* gm = GameManager::Instance())
        if (const GameData* data = gm->GetGameData())
            return data;
    const ContentDatabase* content = ContentDatabase::Current();
    return content ? &content->Game() : nullptr;
}
} // namespace

void ObjectsSpawner::StartSpawn() { StartCoroutine(SpawnRoutine(), "Spawn"); }

Routine ObjectsSpawner::SpawnRoutine()
{
    // Starting with a full timer makes the first pass spawn at once.
    m_timer = m_cooldown;
    while (SpawningState()) {
        m_timer += Time::deltaTime();
        if (m_timer >= m_cooldown) {
            Spawn();
            // Resetting to zero drops the overshoot: with a cooldown of 2, a spawn at 2.01 s loses
            // the 0.01.
            m_timer = 0.0f;
        }
        co_await NextFrame{};
    }
}

GameObject* ObjectsSpawner::Spawn()
{
    if (m_objectsToSpawn.empty()) {
        Log::Warning("[Spawner] '" + gameObject()->name() + "' has no template to spawn");
        return nullptr;
    }
    // The upper bound is excluded, so three templates give an index from 0 to 2.
    const auto index = static_cast<std::size_t>(Random::Range(0, static_cast<int>(m_objectsToSpawn.size())));
    const std::shared_ptr<const Template>& source = m_objectsToSpawn[index];
    if (!source)
        return nullptr;
    GameObject* suitcase =
        scene()->Instantiate(*source, transform()->position(), glm::quat(1, 0, 0, 0), m_objectsParent.get());
    if (m_randomColor)
        if (Renderer* renderer = suitcase->GetComponentInChildren<Renderer>(true))
            if (const MaterialPtr material = renderer->material())
                material->SetColor(m_randomColor());
    if (GameObject* badge = suitcase->Find(kBadgeName)) {
        const GameData* data = Data();
        Renderer* renderer = badge->GetComponentInChildren<Renderer>(true);
        // The list must hold an entry before one is drawn from it.
        if (data && renderer && !data->destinationsList.empty()) {
            const DestinationData& destination =
                data->GetRandomAvailableDestinationData(SaveManager::GetDestinationIndex());
            if (destination.destinationFile)
                if (const MaterialPtr material = renderer->material())
                    material->SetMainTexture(destination.destinationFile->luggageIndicatorTexture);
        }
    }
    if (GameObject* ticket = suitcase->Find(kTicketName))
        ticket->SetActive(true);
    return suitcase;
}
