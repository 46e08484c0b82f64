#pragma once
// The clipboard of a check-in level (UIView::LUGGAGES_CHECK_INSTRUCTIONS): the bag
// clipboard's frame (day and time, the start button that acts once per opening) with one
// line per rule of the current level, in the order destination, colour, weight:
//
//   destination  m_objective: the city's translated name and its pictogram (the same line
//                whether the rule accepts or rejects the city)
//   colour       m_objective: the translated colour name, a space, the translation of
//                "general_only", and the colour's pictogram (with its symbol)
//   weight       m_objectiveWeightMore (MORE_THAN) or m_objectiveWeightLess (LESS_THAN):
//                "Info" reads the limit, "kg " and the translation of "weight_min" or
//                "weight_max"; "Image/ValueText" reads the limit
//
// The start button enters LUGGAGES_CHECK.
#include <memory>

#include "game/presentation/InstructionsView.h"

class LuggagesCheckData;

class LuggagesCheckInstructionsView : public InstructionsView {
public:
    // --- scene values --------------------------------------------------------------------
    std::shared_ptr<const LuggagesCheckData> m_gameplayData;
    std::shared_ptr<const Template> m_objectiveWeightLess;
    std::shared_ptr<const Template> m_objectiveWeightMore;

    void OnValidationButtonClick() override;
    void SetObjectives() override;
};
