#pragma once
// The check-in level's HUD (UIView::LUGGAGES_CHECK): the bag HUD's frame (star bar, day and
// time, answer feedbacks, instructions and skip buttons) with the current level's rule
// pictograms under "SafeArea/Instructions" and the weight read off the scale.
//
//   SetPictos           each opening: the weight shows "0" (unless a count is running: the
//                       view may open after the first suitcase has landed); the previous
//                       pictograms go, then
//                       one per rule in the order destination (the city's pictogram), colour
//                       (the colour's pictogram, with its symbol), weight (the less-than or
//                       more-than template of m_gameplayData's weight data, its "ValueText"
//                       showing the limit)
//   ShowLuggageWeight   counts from 0 up to the value over 2 s (out-quint), whole kilograms;
//                       every call starts again from 0, and 0 shows "0" at once
#include <memory>

#include "engine/scene/Ref.h"
#include "game/presentation/InGameView.h"

class LuggagesCheckData;
class Text;

class LuggagesCheckView : public InGameView {
public:
    static constexpr float kWeightCountSeconds = 2.0f;

    // --- scene values --------------------------------------------------------------------
    Ref<Text> m_luggageWeightText;
    std::shared_ptr<const LuggagesCheckData> m_gameplayData;

    void Awake() override;
    void SetPictos() override;
    void ShowLuggageWeight(int value);

    // The whole number the weight display shows (what it last wrote).
    int ShownWeight() const { return m_shownWeight; }

private:
    void WriteWeight(int value);
    int m_shownWeight = 0;
};
