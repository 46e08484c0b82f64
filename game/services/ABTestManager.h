#pragma once
// The game's A/B test: the player's progression group. Once the toolkit is ready it reads
// the group's remote value (key "nothing") from the A/B module, logs it, reports it to
// analytics (TrackABGroup) only when it was really fetched from the remote service, and
// raises OnReady. Only one group exists, so GetGroup() is CLASSIC unless the debug console's
// "classic" command forced it (which also gives CLASSIC).
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "game/core/SingletonMB.h"

class ABTestManager : public SingletonMB<ABTestManager> {
public:
#define AB_PROGRESSION_GROUP_LIST(X)                                                                                   \
    X(NONE, 0)                                                                                                         \
    X(CLASSIC, 1)
    enum class ABProgressionGroup { AB_PROGRESSION_GROUP_LIST(ENUM_MEMBER) };

    static constexpr const char* REMOTE_VALUE = "nothing";

    Event<> OnReady;

    void Start() override;
    void OnDestroy() override;

    ABProgressionGroup GetGroup() const;
    ABProgressionGroup GetGroupFromRemote() const { return ABProgressionGroup::CLASSIC; }
    // The raw remote text; "" without a toolkit or an A/B module.
    std::string GetGroupFromSDK() const;
    void DebugForceGroup(ABProgressionGroup group) { m_ingameConsoleGroup = group; }
    static void OnDebugForceClassic();

    bool IsReady() const { return m_ready; }
    ABProgressionGroup ForcedGroup() const { return m_ingameConsoleGroup; }

private:
    void OnInitComplete();

    ABProgressionGroup m_ingameConsoleGroup = ABProgressionGroup::NONE;
    bool m_ready = false;
    bool m_subscribed = false;
};

NAMED_ENUM(ABTestManager::ABProgressionGroup, AB_PROGRESSION_GROUP_LIST);
#undef AB_PROGRESSION_GROUP_LIST
