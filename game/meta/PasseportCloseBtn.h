#pragma once
// The 3D button on the open passport: a tap returns to the menu (nothing in MENU).
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

class PasseportCloseBtn : public Component, public IPointerUpAsButtonHandler {
public:
    void OnPointerUpAsButton(const PointerEventData& eventData) override;
    void OnTap();
};
