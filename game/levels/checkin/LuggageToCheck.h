#pragma once
// One suitcase of a check-in level, added at run time to each suitcase the level creates.
// It carries what the level drew for it (colour, destination, weight), finds its parts by
// name and moves itself:
//
//   parts   LuggageRenderer: its first renderer (the body, painted in its colour)
//           DestinationRenderer: the renderer under "DestinationBadge" (the city badge)
//           ColorSymbol: "ColorSymbol", the decals of its colour's symbol
//           Ticket "ticketvalise" and FXTicket "FXTicket": the check-in tag and its effect,
//           found each time the suitcase is enabled
//   jump    JumpOnTarget: one jump of height 0.7 onto a world position over 0.5 s, then
//           OnJumpComplete
//   throw   SideThrowWithRotation: off its parent, a rigid body, an impulse (0, 10, 10) and a
//           torque (1, 1, 1) x t, t drawn in [150, 225]; destroyed once it has fallen below
//           y = -50
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Destination.h"
#include "game/core/LuggagesColors.h"

class Renderer;

class LuggageToCheck : public Component {
public:
    static constexpr const char* kBadgeName = "DestinationBadge";
    static constexpr const char* kTicketName = "ticketvalise";
    static constexpr const char* kFxTicketName = "FXTicket";
    static constexpr const char* kSymbolName = "ColorSymbol";
    static constexpr float kJumpPower = 0.7f;
    static constexpr float kJumpDuration = 0.5f;
    static constexpr float kFallLimit = -50.0f;
    // The impulse that throws a rejected suitcase into the pit behind the belts: flat and
    // far, so its arc stays below the HUD's clock.
    static constexpr glm::vec3 kThrowImpulse{0.0f, 7.0f, 13.0f};

    LuggagesColors LuggageColor = LuggagesColors::NONE;
    Destination LuggageDestination = Destination::NONE;
    int Weight = 0; // kilograms
    Ref<Renderer> DestinationRenderer;
    Ref<Renderer> LuggageRenderer;
    Ref<GameObject> ColorSymbol;
    Ref<GameObject> Ticket;
    Ref<GameObject> FXTicket;
    Event<> OnJumpComplete;

    void Awake() override;
    void OnEnable() override;

    void JumpOnTarget(const glm::vec3& target);
    void SideThrowWithRotation();
    bool IsThrown() const { return m_thrown; }

private:
    Routine DestroyObjectOnLowPosition();
    bool m_thrown = false;
};
