#pragma once
// A destination-unlock card (a city picture and ticket over light rays, a bar with its
// percentage, a success message, the destination's name and a next button). It has no
// behaviour beyond the base view: no game state opens it and no code fills it; the fields
// are there for a layout that shows them. It is not in the scene: a second view with the
// UNLOCKPROGRESSION id would shadow the unlock screen in the router's lookup.
#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Button;
class Image;
class Text;

class UnlockProgessionView : public AbstractView {
public:
    Ref<Image> m_background;
    Ref<Image> m_cityImg;
    Ref<Image> m_cityTicketImg;
    Ref<Image> m_shineEffect;
    Ref<Button> m_nextButton;
    Ref<Image> m_progressionImg;
    Ref<Text> m_percentageText;
    Ref<Text> m_successMessage;
    Ref<Text> m_destinationText;
};
