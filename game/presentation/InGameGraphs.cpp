/*
 * Turns game state changes into a destination and shows the scenery that belongs to it. The
 * handler first checks whether the change matters, then takes the destination from the active
 * day's contract or from the save, and calls UpdateCusto only if one was found. Otherwise the
 * scenery stays as it is.
 */
#include "game/presentation/InGameGraphs.h"

#include "game/core/AirportData.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateManager.h"

namespace {
// The destination of the active day's chosen contract, if there is one.
std::optional<Destination> ChosenDestination(const GameManager* gm)
{
    // Each link may be missing, the day, its selected contract or the contract's airport, and any
    // gap gives no destination.
    const DayData* day = gm ? gm->ActiveDay() : nullptr;
    const Contract* contract = day ? day->GetSelectedContract() : nullptr;
    if (!contract || !contract->Airport)
        return std::nullopt;
    return contract->Airport->airport;
}
} // namespace

void InGameGraphs::Awake()
{
    if (StateManager* states = StateManager::Instance()) {
        // Kept so that OnDestroy unsubscribes from the same manager it subscribed to.
        m_stateManager = states;
        states->OnGameStateChanged.Subscribe(this, &InGameGraphs::OnGameStateChanged);
    }
}

void InGameGraphs::OnDestroy()
{
    if (StateManager* states = m_stateManager.get())
        states->OnGameStateChanged.Unsubscribe(this, &InGameGraphs::OnGameStateChanged);
}

void InGameGraphs::OnGameStateChanged(GameState state)
{
    const StateManager* states = m_stateManager.get();
    const bool fromContract = states && states->PreviousState() == GameState::CONTRACT;
    // On day 5, for example, a change to MENU from any state but CONTRACT ends here.
    if (!fromContract && SaveManager::GetLevel() != 1)
        return;
    const GameManager* gm = GameManager::Instance();
    std::optional<Destination> dest;
    switch (state) {
    case GameState::MENU:
        if (SaveManager::GetLevel() == 1) {
            dest = ChosenDestination(gm);
        } else if (const GameData* data = gm ? gm->GetGameData() : nullptr) {
            const int index = SaveManager::GetLastDestinationVisited();
            // The saved index is checked against the current list: with six destinations, 0 to 5
            // are accepted, and anything else leaves the scenery alone.
            if (index >= 0 && index < static_cast<int>(data->destinationsList.size()))
                dest = data->destinationsList[static_cast<std::size_t>(index)].destination;
        }
        break;
    case GameState::PASSENGERS_INTRO:
    case GameState::LUGGAGES_CHECK_INTRO:
    case GameState::LUGGAGES_SCAN_INTRO: dest = ChosenDestination(gm); break;
    default: break;
    }
    if (dest)
        UpdateCusto(*dest);
}

// Goes through every entry, so a destination without one hides all the listed objects. An object
// listed under two destinations ends up as the later entry sets it.
void InGameGraphs::UpdateCusto(Destination dest)
{
    for (const CountryCusto& custo : m_countriesCustomization)
        for (const Ref<GameObject>& object : custo.destinationRelatedObjects)
            if (GameObject* o = object.get())
                o->SetActive(custo.dest == dest);
}
