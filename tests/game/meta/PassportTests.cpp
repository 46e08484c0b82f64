// The destinations passport on a small scene: visited destinations and the new-stamp flag,
// the stamping when the passport opens, its interstitial rule and the taps on the model.
#include <gtest/gtest.h>

#include "game/core/SaveKeys.h"
#include "game/meta/Passeport.h"
#include "game/meta/PasseportView.h"
#include "MetaTestScene.h"

using namespace MetaTest;

namespace {
// Linear search by city. It returns null when the view has no picture for `d`, so a caller that
// uses the result directly relies on the city being one of the pictured ones.
GameObject* StampOf(PasseportView* view, Destination d)
{
    for (const DestinationStamp& s : view->m_destinationPictures)
        if (s.destination == d)
            return s.destinationStamp.get();
    return nullptr;
}
} // namespace

TEST(Passport, ANewCitySetsTheNewStampFlagOnceAndTheFullListStopsListening)
{
    // The content lists three destinations (Paris, New York, Giza), so Paris from the store plus
    // two raised cities fill the passport.
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    SaveManager::SetDestinationVisited(Destination::PARIS);
    f.Step(); // the flow controller's start rebuilds the visited list
    // The fixture's flow services leave SetDestinationsVisited empty, so the view has to be told
    // by hand to read Paris from the store.
    f.passport->SetDestinationsVisited();
    EXPECT_EQ(f.passport->m_destinationsVisited, std::vector<Destination>{Destination::PARIS});

    f.gm->OnDestinationChosen.Raise(Destination::PARIS); // known city
    EXPECT_FALSE(SaveManager::GetNewDestinationVisited());
    f.gm->OnDestinationChosen.Raise(Destination::NY);
    EXPECT_TRUE(SaveManager::GetNewDestinationVisited());
    EXPECT_TRUE(PlayerPrefs::GetInt(SaveKeys::DestinationVisited("NY"), 0) == 1);

    f.gm->OnDestinationChosen.Raise(Destination::GIZA); // the third of three: the list is full
    // The earlier new cities left the flag set. Without this reset the check after TOKYO could not
    // tell an old flag from a new one.
    SaveManager::SetNewDestinationVisited(false);
    // Makes TOKYO an unvisited city, so an unchanged flag means that nobody listened, not that the
    // city was already known.
    PlayerPrefs::DeleteKey(SaveKeys::DestinationVisited("TOKYO"));
    f.gm->OnDestinationChosen.Raise(Destination::TOKYO);
    EXPECT_FALSE(SaveManager::GetNewDestinationVisited()) << "a full passport no longer listens";
    EXPECT_EQ(f.passport->m_destinationsVisited.size(), 3u);
}

TEST(Passport, OpeningStampsTheNewCityAfterTheMoveAndClearsTheFlag)
{
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    SaveManager::SetDestinationVisited(Destination::PARIS);
    f.Step();
    f.passport->SetDestinationsVisited();
    f.gm->OnDestinationChosen.Raise(Destination::NY);
    ASSERT_TRUE(SaveManager::GetNewDestinationVisited());

    // The scene's router has no state-to-view table, so changing the state does not open the
    // passport; Open is called separately.
    f.states->ChangeState(GameState::PASSEPORT);
    f.passport->Open({});
    GameObject* ny = StampOf(f.passport, Destination::NY);
    ASSERT_NE(ny, nullptr);
    EXPECT_TRUE(StampOf(f.passport, Destination::PARIS)->activeSelf());
    EXPECT_FALSE(ny->activeSelf()) << "the new stamp waits for the rubber stamp";
    EXPECT_FALSE(StampOf(f.passport, Destination::GIZA)->activeSelf());

    // The move lasts 1 / animTimeMultiplier (0.5 s); the stamp shows 1/3 s after it.
    f.Run(0.5f + 0.25f);
    // 0.75 s have run. The stamp is due at about 0.83 s (0.5 + 1/3), so it is still hidden while
    // the rubber stamp is already out.
    EXPECT_FALSE(ny->activeSelf());
    EXPECT_TRUE(f.passport->m_tamponAnimator->gameObject()->activeSelf());
    // Brings the total to 0.95 s, past the 0.83 s mark.
    f.Run(0.2f);
    EXPECT_TRUE(ny->activeSelf());
    EXPECT_FALSE(SaveManager::GetNewDestinationVisited());
    const glm::vec3 target = f.passport->m_passeportTarget->transform()->position();
    EXPECT_LT(glm::length(f.passport->m_passeport->transform()->position() - target), 1e-3f);

    f.passport->Close();
    EXPECT_FALSE(f.passport->m_tamponAnimator->gameObject()->activeSelf());
    // The way back is animated too, so the start position is compared after a second and not right
    // after Close.
    f.Run(1.0f);
    EXPECT_LT(glm::length(f.passport->m_passeport->transform()->position() - *f.passport->m_passeportStartPosition),
              1e-3f);
}

TEST(Passport, ClosingBeforeTheStampKeepsTheFlag)
{
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    f.Step();
    f.gm->OnDestinationChosen.Raise(Destination::NY);
    f.states->ChangeState(GameState::PASSEPORT);
    f.passport->Open({});
    // Still inside the 0.5 s move, so the passport closes before the stamping has begun.
    f.Run(0.3f);
    f.passport->Close();
    // Runs well past the moment the stamp would have shown. A stamping step that survived Close
    // would clear the flag or show the stamp here.
    f.Run(1.5f);
    EXPECT_TRUE(SaveManager::GetNewDestinationVisited());
    EXPECT_FALSE(StampOf(f.passport, Destination::NY)->activeSelf());
}

TEST(Passport, ClosingAsksForAnInterstitialFromDayThree)
{
    for (int day : {1, 2, 3}) {
        SCOPED_TRACE(day);
        Content content({{50, 100, 1}});
        // A new fixture per day gives an empty record of interstitials, so the comparison below
        // sees this day's request alone.
        Fixture f(content, day);
        f.Step();
        f.passport->Open({});
        f.Run(0.6f);
        f.passport->Close();
        EXPECT_EQ(f.services.interstitials,
                  day > 2 ? std::vector<std::string>{"passport"} : std::vector<std::string>{});
    }
}

TEST(Passport, TheDeskModelOpensThePassportButNotUnderAPopupAndHidesOutsideTheMenu)
{
    Content content({{50, 100, 1}});
    Fixture f(content, 2);
    f.Step();
    Passeport* desk = f.scene.FindObjectOfType<Passeport>(true);
    ASSERT_NE(desk, nullptr);
    // A tap toggles between MENU and PASSEPORT, so the checks below need this start. Day 2
    // provides it, since the flow controller enters MENU on a day above 1.
    ASSERT_EQ(f.states->CurrentState(), GameState::MENU);

    f.router->OpenViewAdditive(UIView::VIP_REWARD_POPUP); // any popup over the menu
    desk->OnTap();
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU);
    f.router->CloseView(UIView::VIP_REWARD_POPUP);
    // Gives the popup time to finish closing before the tap that must work.
    f.Run(0.5f);

    desk->OnTap();
    EXPECT_EQ(f.states->CurrentState(), GameState::PASSEPORT);
    desk->OnTap();
    EXPECT_EQ(f.states->CurrentState(), GameState::MENU);

    f.states->ChangeState(GameState::CONTRACT);
    EXPECT_FALSE(desk->m_model->activeSelf());
    f.states->ChangeState(GameState::SHOP_CUSTO);
    f.states->ChangeState(GameState::MENU);
    EXPECT_FALSE(desk->m_model->activeSelf()) << "back from the equipment shop it waits for the camera";
    // The model comes back on a delay after the shop, and 2.1 s is enough to cover it.
    f.Run(2.1f);
    EXPECT_TRUE(desk->m_model->activeSelf());
}
