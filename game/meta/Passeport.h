#pragma once
// The passport lying on the home desk: a tap on it opens the passport screen (PASSEPORT),
// or goes back to the menu when the passport is already open or a popup is open over the
// menu. It shows only in MENU and PASSEPORT (coming back from the equipment shop, 2 s
// after the state change, while the camera travels back).
//
// The component stays on an always-active root so its delayed call ("ActivatePasseport")
// survives hiding; what it shows and hides is m_model (the visible passport with its
// collider, a child).
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/GameState.h"

class GameObject;
class StateManager;

class Passeport : public Component, public IPointerUpAsButtonHandler {
public:
    static constexpr const char* kActivatePasseport = "ActivatePasseport";
    static constexpr float kDelayAfterShopCusto = 2.0f;

    Ref<GameObject> m_model; // scene value; this object itself when not set

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerUpAsButton(const PointerEventData& eventData) override;

    void OnGameStateChanged(GameState state);
    void ActivatePasseport();
    // The tap's effect (also the driver's and the tests' way in).
    void OnTap();

private:
    void Show(bool shown);

    Ref<StateManager> m_states;
};
