// The home screen on a small scene: the rating request from day 5 with its pre-popup once
// per run, the haptics switch, the coin counter, and the redirect to a new stamp.
#include <gtest/gtest.h>

#include "engine/platform/AndroidBridge.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/MainMenuView.h"
#include "MetaTestScene.h"

using namespace MetaTest;

namespace {
// Counts the native rate dialogs while it lives.
struct RateDialogs {
    RateDialogs()
    {
        AndroidBridge::RegisterStatic(RateboxManager::kNativeClass, RateboxManager::kNativeMethod,
                                      [this](const AndroidBridge::Args&) {
                                          ++shown;
                                          return BridgeValue{};
                                      });
    }
    ~RateDialogs() { AndroidBridge::UnregisterClass(RateboxManager::kNativeClass); }
    int shown = 0;
};

bool PrePopupOpen(const Fixture& f) { return f.router->GetView(UIView::PRE_NOTATION_POPUP)->m_bOpened; }
} // namespace

TEST(MainMenu, AsksForARatingFromDayFiveThroughThePrePopupOncePerRun)
{
    for (int day : {4, 5}) {
        SCOPED_TRACE(day);
        RateDialogs dialogs;
        Content content({{50, 100, 1}});
        Fixture f(content, day);
        f.Step();
        f.menu->Open({});
        f.Run(0.5f + MainMenuView::kRateRequestDelay - 0.1f); // appeared, not yet asked
        EXPECT_FALSE(PrePopupOpen(f));
        f.Run(0.2f);
        EXPECT_EQ(PrePopupOpen(f), day >= 5);
        EXPECT_EQ(dialogs.shown, 0);
        if (day < 5)
            continue;
        // The next request of the run goes straight to the rating prompt.
        f.router->CloseView(UIView::PRE_NOTATION_POPUP);
        f.menu->Close();
        f.Run(1.0f);
        f.menu->Open({});
        f.Run(1.3f);
        EXPECT_EQ(dialogs.shown, 1);
        f.rate->OnLaterReceived();
    }
}

TEST(MainMenu, ThePrePopupShownBeforeLeadsStraightToTheDialogAndTheDeniedPromptToNothing)
{
    RateDialogs dialogs;
    Content content({{50, 100, 1}});
    Fixture f(content, 6);
    SaveManager::SetPrepopupShown(true);
    f.Step();
    f.menu->Open({});
    f.Run(1.3f);
    EXPECT_FALSE(PrePopupOpen(f));
    EXPECT_EQ(dialogs.shown, 1);
    f.rate->OnLaterReceived();

    SaveManager::SetRatingDenied(true);
    f.menu->DisplayRatePopup();
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_FALSE(PrePopupOpen(f));
}

TEST(MainMenu, TheHapticsSwitchFlipsTheStoredSettingAndItsIcon)
{
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    f.Step();
    f.menu->Open({});
    EXPECT_EQ(f.menu->m_hapticsImg->sprite(), f.menu->m_hapticsOn);
    f.menu->ChangeHaptics();
    EXPECT_FALSE(SaveManager::GetHapticsStatus());
    EXPECT_EQ(f.menu->m_hapticsImg->sprite(), f.menu->m_hapticsOff);
    f.menu->ChangeHaptics();
    EXPECT_TRUE(SaveManager::GetHapticsStatus());
    EXPECT_EQ(f.menu->m_hapticsImg->sprite(), f.menu->m_hapticsOn);
}

TEST(MainMenu, TheCoinsCountUpToTheMoneyAndANewStampSendsThePlayerToThePassport)
{
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    f.Step();
    f.gm->AddMoney(100.0f * 1.2000001f); // a sum of float coins with rounding noise
    f.menu->Open({});
    EXPECT_EQ(f.menu->m_dayIndex->text(), "2");
    EXPECT_EQ(f.menu->m_cashText->text(), "$120") << "coins are whole on screen";
    f.Run(MainMenuView::kCoinCountDuration + 0.1f);
    EXPECT_EQ(f.menu->m_currentMoney, 120);
    f.gm->AddMoney(30.0f); // followed while the menu is open
    f.Run(MainMenuView::kCoinCountDuration + 0.1f);
    EXPECT_EQ(f.menu->m_currentMoney, 150);
    EXPECT_EQ(f.menu->m_cashText->text(), "$150");

    f.menu->Close();
    f.Run(1.0f);
    SaveManager::SetNewDestinationVisited(true);
    f.menu->Open({});
    EXPECT_EQ(f.states->CurrentState(), GameState::PASSEPORT);
}
