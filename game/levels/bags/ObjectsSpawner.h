#pragma once
// The suitcase spawner of the check-in belt. StartSpawn starts a routine that spawns one
// suitcase at once and then one every m_cooldown seconds, for as long as the state is
// LUGGAGES_CHECK or LUGGAGES_CHECK_INSTRUCTIONS (it ends at the first frame in any other
// state).
//
// A spawn instantiates a uniformly chosen template of m_objectsToSpawn under m_objectsParent
// at the spawner's position, colours its first renderer with a colour drawn from the
// check-in data (m_randomColor, the check-in data file's GetRandomColor), prints the badge
// of a random unlocked destination on its child "DestinationBadge" and shows its child
// "ticketvalise".
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Template;

class ObjectsSpawner : public Component {
public:
    static constexpr const char* kBadgeName = "DestinationBadge";
    static constexpr const char* kTicketName = "ticketvalise";

    std::vector<std::shared_ptr<const Template>> m_objectsToSpawn;
    Ref<GameObject> m_objectsParent;
    float m_cooldown = 2.0f;
    // The check-in data's colour draw; without it suitcases keep their template's colour.
    std::function<Color()> m_randomColor;
    float m_timer = 0.0f;

    void StartSpawn();
    // One suitcase now; null when there is no template.
    GameObject* Spawn();

private:
    Routine SpawnRoutine();
};
