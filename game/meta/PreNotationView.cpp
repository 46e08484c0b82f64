/*
 * Carries out the answers of the rating popup, each ending with PRE_NOTATION_POPUP closed through
 * the UIManager. Accepting and refusing both mark the popup as shown in the save store, and
 * refusing also sets the denied flag. Closing it without an answer stores and logs nothing.
 */
#include "game/meta/PreNotationView.h"

#include "engine/scene/GameObject.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/meta/ScreenServices.h"

namespace {
void ClosePopup()
{
    if (UIManager* router = UIManager::Instance())
        router->CloseView(UIView::PRE_NOTATION_POPUP);
}
} // namespace

void PreNotationView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    gameObject()->SetAsLastSibling();
}

void PreNotationView::DisplayRatePopup()
{
    ScreenServices& services = ScreenServices::Current();
    services.ShowRateBox();
    SaveManager::SetPrepopupShown(true);
    services.LogCustomEvent("pre_popup_rating", false, ScreenServices::Params{{"rating", 1}});
    ClosePopup();
}

void PreNotationView::CloseAndDisableNotationPopup()
{
    SaveManager::SetRatingDenied(true);
    SaveManager::SetPrepopupShown(true);
    ScreenServices::Current().LogCustomEvent("pre_popup_rating", false, ScreenServices::Params{{"rating", 0}});
    ClosePopup();
}

void PreNotationView::ClosePreNotationPopup() { ClosePopup(); }
