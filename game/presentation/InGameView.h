#pragma once
// The bag level's HUD (UIView::LUGGAGES_SCAN): the shared level HUD plus one pictogram per
// objective line of the current bag level, made from m_imgTemplate under the child
// "SafeArea/Instructions" each time the view opens.
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/presentation/LevelGameplayView.h"

class Template;

class InGameView : public LevelGameplayView {
public:
    static constexpr const char* kPictosParentPath = "SafeArea/Instructions";

    // --- scene values --------------------------------------------------------------------
    // One pictogram: an object with an Image, whose sprite becomes the objective's icon.
    std::shared_ptr<const Template> m_imgTemplate;

    // --- run time --------------------------------------------------------------------------
    Ref<GameObject> m_pictosParent;
    std::vector<Ref<GameObject>> m_pictosList;

    void Awake() override;
    void Open(std::any parameters) override;

    // Makes the pictograms of the current level (overridden by the check-in HUD).
    virtual void SetPictos();

    // Buttons the scene may wire: end the level at once as won or lost.
    void OnWinGameButtonClick();
    void OnLoseGameButtonClick();

    // A pictogram template: a 120 x 120 image.
    static std::shared_ptr<const Template> DefaultPictoTemplate();
};
