#pragma once
// The clipboard of a bag level (UIView::INSTRUCTIONS): the day and the time of day, one line
// per objective of the current level (its translated text in upper case beside its icon),
// and the button that starts play (LUGGAGES_SCAN). The button acts once per opening.
//
// The objective lines are made from m_objective under m_objectivesParent each time the view
// opens: a template whose first text label takes the text and whose child "Icon" (else its
// first image) the icon.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/meta/AbstractView.h"

class Button;
class GameObject;
class Template;
class Text;

class InstructionsView : public AbstractView {
public:
    // --- scene values --------------------------------------------------------------------
    Ref<Button> m_clipboardButton;
    Ref<Text> m_clipboardDaytime;
    Ref<GameObject> m_objectivesParent;
    std::shared_ptr<const Template> m_objective;
    Ref<Text> m_clipboardText; // part of the layout; no code writes it

    // --- run time --------------------------------------------------------------------------
    std::vector<Ref<GameObject>> m_objectivesList;

    void Awake() override;
    void Open(std::any parameters) override;

    // In this order: what the button does, and the lines of the current level (both
    // overridden by the check-in clipboard).
    virtual void OnValidationButtonClick();
    virtual void SetObjectives();

    // "DAY 3 12:00PM": the translation of "general_day" in upper case, the saved day number
    // and the time of day of the current level of the contract.
    static std::string DayAndTimeLine();
    // Makes `button` usable with `action` as its only press action, run once: the press
    // makes it unusable and removes the action before running it.
    static void ArmOneTimePress(Button* button, std::function<void()> action);
};
