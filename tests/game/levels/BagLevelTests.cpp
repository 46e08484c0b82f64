// The bag scan level on a small scene: the judgement rules and what each answer does, the
// pacing of the belt, the end of the level, the coins, the answer buttons and the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/fx/FeedbackPlayer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/core/ContentDatabase.h"
#include "game/core/SaveManager.h"
#include "game/meta/SettingsManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/ConveyorBeltManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/levels/BagLevelTestScene.h"

namespace {
// The bags the level tests choose from by name. Whether a bag is acceptable depends on the rules a
// test sets: clean_a (two articles) passes a limit of 3, while four_clothes breaks it without
// holding anything forbidden.
std::vector<BagTemplateData> Catalogue()
{
    return {
        TestBag("clean_a", {A(ProductId::TSHIRT), A(ProductId::JEANS)}),
        TestBag("clean_b", {A(ProductId::PHONE), A(ProductId::CAMERA)}, "backpack"),
        TestBag("clean_c", {A(ProductId::CUP)}, "briefcase"),
        TestBag("katana_banana", {A(ProductId::KATANA), A(ProductId::BANANA)}, "duffel"),
        TestBag("two_weapons", {A(ProductId::KATANA), A(ProductId::HANDGUN), A(ProductId::TSHIRT)}),
        TestBag("katana_shirt", {A(ProductId::KATANA), A(ProductId::TSHIRT)}),
        TestBag("four_clothes", {A(ProductId::TSHIRT), A(ProductId::JEANS), A(ProductId::TRAINERS), A(ProductId::HAT)}),
    };
}

// World x of the middle of the first active renderer under the object. The result of the search is
// used without a null check, so the object must have an active renderer below it.
float CentreX(GameObject* object)
{
    const Renderer* r = object->GetComponentInChildren<Renderer>(false);
    return r->bounds().center.x;
}

::testing::AssertionResult ColorNear(const Color& a, const Color& b)
{
    // The largest difference over the four channels decides, so one channel that is off is enough
    // to fail. A single 8-bit step, 1/255 or about 0.004, is already far above the 1e-4 allowed.
    const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    if (d < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

// Counts the feedback players still in use, inactive ones included. Those marked for destruction
// are left out, because the search can still find them before the scene removes them.
int Highlights(const Scene& scene)
{
    int n = 0;
    for (const FeedbackPlayer* p : scene.FindObjectsOfType<FeedbackPlayer>(true))
        if (!p->gameObject()->IsMarkedForDestroy())
            ++n;
    return n;
}
} // namespace

// --- judgement ------------------------------------------------------------------------------

struct JudgementCase {
    // One row of the judgement table: the bag and the level's rules, then the answer given and
    // what should come of it. `correct` says whether the answer is right, not whether the bag is
    // acceptable. A `max` of 0 sets no limit: in CleanRejected it goes with a bag of two articles
    // that is still acceptable.
    const char* name;
    const char* bag;
    std::vector<ProductId> ids;
    std::vector<ProductFamily> families;
    int max;
    bool approve;
    bool correct;
    std::set<ProductId> marked; // also the number of highlights
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages, where it would otherwise dump the struct's raw bytes.
void PrintTo(const JudgementCase& c, std::ostream* os) { *os << c.name; }

class BagJudgement : public ::testing::TestWithParam<JudgementCase> {};

// Plays one answer on the first bag and checks the verdict, the highlights, the material left on
// the articles, the score and the star bar. The rules go into the level before Build(), which
// loads it. The second bag in the row keeps this answer from ending the level.
TEST_P(BagJudgement, MarksOnlyForbiddenArticlesAndJudgesTheAnswer)
{
    const JudgementCase& c = GetParam();
    BagLevelTestScene s(Catalogue(), {c.bag, "clean_a"});
    s.level.m_idsToReject = c.ids;
    s.level.m_familiesToReject = c.families;
    s.level.m_maxNumberOfArticles = c.max;
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();

    // The bot's query answers without marking anything.
    const bool acceptable = c.correct == c.approve;
    // The expected verdict follows from the answer and whether it was right. Rejecting correctly
    // (approve false, correct true) means the bag was unacceptable; rejecting wrongly (false,
    // false) means it was acceptable.
    ASSERT_EQ(level->CurrentObjectIsAcceptable(), std::optional<bool>(acceptable));
    EXPECT_EQ(Highlights(*s.scene), 0);

    // The bag and its articles are fetched before the press, because the level goes on to the next
    // bag once this one is answered.
    ObjectToScan* bag = level->CurrentObject();
    const std::vector<Article*> articles = LuggagesScanLevelManager::ArticlesOf(*bag);
    ASSERT_TRUE(s.Press(c.approve));
    // The count comes from the set of marked ids. In IdAndFamilyMarkedOnce the katana is forbidden
    // by both its id and its family, yet one highlight is expected; in the TooMany cases the limit
    // is broken and none is.
    EXPECT_EQ(Highlights(*s.scene), static_cast<int>(c.marked.size())) << "one highlight per marked article";

    // Once the highlights are over, the marked articles keep the wrong-article look (the
    // flicker played on the renderer's own copy of that material).
    s.Step(1.1f);
    EXPECT_EQ(Highlights(*s.scene), 0);
    std::set<ProductId> marked;
    for (const Article* a : articles) {
        const MaterialPtr shown = a->m_renderer->sharedMaterial();
        // rfind with position 0 is a test for a prefix. The renderer's own copy may carry a longer
        // name than the material it was made from, so comparing the whole names would be too
        // strict.
        if (shown->name().rfind(level->m_wrongArticleMaterial->name(), 0) == 0) {
            EXPECT_EQ(shown->color(), level->m_wrongArticleMaterial->color());
            marked.insert(a->ID());
        }
    }
    // Comparing whole sets also catches an article marked by mistake, such as the banana lying
    // next to the katana.
    EXPECT_EQ(marked, c.marked);
    // A wrong first answer leaves the bar at 0, since its progress does not go below zero.
    EXPECT_EQ(s.gm->Score(), c.correct ? 1 : 0);
    EXPECT_EQ(s.Bar()->Progress(), c.correct ? 1 : 0);
    EXPECT_EQ(level->m_numberOfObjectsChecked, 1);
}

// The values in a row follow the fields of JudgementCase: name, bag, ids, families, max, approve,
// correct, marked. Both broken rules are tried with a right and a wrong answer, and so is a clean
// bag. The lambda at the end turns the name into part of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, BagJudgement,
    ::testing::Values(JudgementCase{"ForbiddenFamilyRejected",
                                    "katana_banana",
                                    {},
                                    {ProductFamily::WEAPONS},
                                    0,
                                    false,
                                    true,
                                    {ProductId::KATANA}},
                      JudgementCase{"ForbiddenFamilyApproved",
                                    "katana_banana",
                                    {},
                                    {ProductFamily::WEAPONS},
                                    0,
                                    true,
                                    false,
                                    {ProductId::KATANA}},
                      JudgementCase{"TooManyRejected", "four_clothes", {}, {}, 3, false, true, {}},
                      JudgementCase{"TooManyApproved", "four_clothes", {}, {}, 3, true, false, {}},
                      JudgementCase{"IdAndFamilyMarkedOnce",
                                    "katana_shirt",
                                    {ProductId::KATANA},
                                    {ProductFamily::WEAPONS},
                                    0,
                                    false,
                                    true,
                                    {ProductId::KATANA}},
                      JudgementCase{"TwoForbiddenApproved",
                                    "two_weapons",
                                    {},
                                    {ProductFamily::WEAPONS},
                                    0,
                                    true,
                                    false,
                                    {ProductId::KATANA, ProductId::HANDGUN}},
                      JudgementCase{"CleanApproved", "clean_a", {}, {ProductFamily::WEAPONS}, 3, true, true, {}},
                      JudgementCase{"CleanRejected", "clean_a", {ProductId::KATANA}, {}, 0, false, false, {}}),
    [](const ::testing::TestParamInfo<JudgementCase>& info) { return std::string(info.param.name); });

// --- pacing ---------------------------------------------------------------------------------

TEST(BagLevel, CorrectAnswersPaceTheBeltAndThrowRejectedBagsOffBothRows)
{
    // A clean bag, a forbidden one and another clean one, so that the belt has to move on after an
    // approval and again after a throw.
    BagLevelTestScene s(Catalogue(), {"clean_a", "katana_banana", "clean_b"});
    s.level.m_familiesToReject = {ProductFamily::WEAPONS};
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();
    const float stopX = s.bags.belt->StopPosition.x;
    EXPECT_NEAR(CentreX(level->CurrentObject()->NormalModel.get()), stopX, 1e-3f) << "bag 0 stops in the scanner";

    // Correct approval: the belt moves at once, nothing shakes.
    ASSERT_TRUE(s.Press(true));
    // Checked with no frame in between, so the approval itself must release the belt; a correct
    // rejection holds it back first.
    EXPECT_TRUE(s.gm->MoveObjects());
    EXPECT_EQ(s.vcam->GetNoise()->frequencyGain(), 0.0f);
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));

    // Correct rejection: thrown after showTimeBeforeThrow, the belt moves after showTimeOnFail.
    ObjectToScan* rejected = level->CurrentObject();
    // Both copies are fetched while the bag is still the current one, so they can be followed
    // after they have left their rows.
    GameObject* normal = rejected->NormalModel.get();
    GameObject* xray = rejected->XrayObject.get();
    ASSERT_TRUE(s.Press(false));
    // The scene sets the throw at 1 s and the belt at 1.25 s after the answer. The steps add up to
    // 0.9 s (before the throw), 1.1 s (thrown, belt still waiting) and 1.3 s (belt moving), which
    // puts one check on either side of both times. Changing either delay means changing these
    // steps too.
    s.Step(0.9f);
    EXPECT_NE(normal->parent(), nullptr) << "still on the belt before the throw";
    EXPECT_FALSE(s.gm->MoveObjects());
    s.Step(0.2f);
    // Without a parent the copies no longer belong to the moving rows, so the next belt step
    // cannot carry them along.
    EXPECT_EQ(normal->parent(), nullptr);
    EXPECT_EQ(xray->parent(), nullptr);
    EXPECT_NE(normal->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(xray->GetComponent<Rigidbody>(), nullptr) << "each copy gets its own body";
    EXPECT_FALSE(s.gm->MoveObjects());
    s.Step(0.2f);
    EXPECT_TRUE(s.gm->MoveObjects()) << "the belt moves 1.25 s after the answer";
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));
    // Taking a bag out of the row must not shift the ones behind it: the third bag stops at the
    // same x as the first.
    EXPECT_NEAR(CentreX(level->CurrentObject()->NormalModel.get()), stopX, 1e-3f);
}

// The first bag is answered correctly so that the bar has something to lose; from 0 a wrong answer
// would show no change.
TEST(BagLevel, WrongAnswerMovesTheStarBarDownAndShakesTheCamera)
{
    BagLevelTestScene s(Catalogue(), {"clean_a", "katana_banana", "clean_b"});
    s.level.m_familiesToReject = {ProductFamily::WEAPONS};
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    ASSERT_TRUE(s.Press(true));
    EXPECT_EQ(s.Bar()->Progress(), 1);
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));

    ObjectToScan* bag = s.Level()->CurrentObject();
    ASSERT_TRUE(s.Press(true)); // the katana goes through
    // The two counters part here. The bar counts good minus bad answers (1 - 1 = 0), while the
    // score counts correct answers and stays at 1.
    EXPECT_EQ(s.Bar()->Progress(), 0);
    EXPECT_EQ(s.gm->Score(), 1);
    CameraNoise* noise = s.vcam->GetNoise();
    EXPECT_EQ(noise->amplitudeGain(), 1.0f);
    // The strength of the shake goes into the frequency gain, while the amplitude gain is simply
    // set to 1 for as long as it lasts.
    EXPECT_EQ(noise->frequencyGain(), LuggagesScanLevelManager::kShakeAmplitude);
    // Half a second outlasts the shake, after which both gains must be back at 0 or the camera
    // would go on trembling.
    s.Step(0.5f);
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_EQ(noise->frequencyGain(), 0.0f);
    EXPECT_NE(bag->NormalModel->parent(), nullptr) << "a wrongly approved bag stays on the belt";
}

// The player's reduced-motion setting: a wrong answer shakes nothing and the forbidden
// article is marked without flashing (the highlight only punches its scale).
TEST(BagLevel, ReducedMotionKeepsTheCameraStillAndTheMarkFromFlashing)
{
    BagLevelTestScene s(Catalogue(), {"katana_banana", "clean_b"});
    s.level.m_familiesToReject = {ProductFamily::WEAPONS};
    // Set before Build(), so the preference is in place from start-up on and whatever reads it
    // early sees it too.
    PlayerPrefs::SetInt(SettingsKeys::ReducedMotion, 1);
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    ASSERT_TRUE(s.Press(true));
    CameraNoise* noise = s.vcam->GetNoise();
    // Read straight after the wrong answer, when a normal shake would already have raised both
    // gains.
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_EQ(noise->frequencyGain(), 0.0f);
    // One player for the katana and none for the banana. The highlight still exists with reduced
    // motion; its flicker part alone is switched off.
    const std::vector<FeedbackPlayer*> players = s.scene->FindObjectsOfType<FeedbackPlayer>(true);
    ASSERT_EQ(players.size(), 1u);
    const FlickerFeedback* flicker = players[0]->GetFeedback<FlickerFeedback>();
    ASSERT_NE(flicker, nullptr);
    EXPECT_FALSE(flicker->active);
    EXPECT_EQ(s.Level()->LevelMistakes().size(), 1u) << "the reason is still given";
}

TEST(BagLevel, AGapInTheRowClosesUpSoTheJudgedBagIsTheOneInTheScanner)
{
    // The empty name in the middle stands for a gap in the level's data, so three entries give two
    // bags.
    BagLevelTestScene s(Catalogue(), {"clean_a", "", "katana_banana"});
    s.level.m_familiesToReject = {ProductFamily::WEAPONS};
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();
    // If the gap were counted, the level would wait for a third answer that cannot come and would
    // not end.
    EXPECT_EQ(level->NumberToCheck, 2);
    ASSERT_EQ(level->m_levelObjectsToScan.size(), 2u);
    ASSERT_TRUE(s.Press(true));
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));

    ObjectToScan* judged = level->CurrentObject();
    // The judged bag, the one standing at the stop and the one behind the X-ray must be the same.
    // A hole left in either row would have the player look at one bag while another is judged.
    ASSERT_EQ(judged, level->m_levelObjectsToScan[1].get());
    EXPECT_NEAR(CentreX(judged->NormalModel.get()), s.bags.belt->StopPosition.x, 1e-3f);
    EXPECT_NEAR(CentreX(judged->XrayObject.get()), s.bags.xray->transform()->position().x, 1e-3f);
    EXPECT_EQ(level->CurrentObjectIsAcceptable(), std::optional<bool>(false));
    ASSERT_TRUE(s.Press(false));
    EXPECT_TRUE(level->IsEndRoutineRunning()) << "two judged bags end the level";
}

TEST(BagLevel, ARowWhoseMoverIsDestroyedStaysWhereItIsWhileTheOtherRowMovesOn)
{
    BagLevelTestScene s(Catalogue(), {"clean_a", "clean_b", "clean_c"});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    // The row objects are fetched before the X-ray mover is destroyed, because afterwards there is
    // no mover to ask for them.
    GameObject* xrayRow = s.bags.xray->XrayBagParent();
    GameObject* bagRow = s.bags.belt->BagsParent();
    ASSERT_NE(xrayRow, nullptr);
    ASSERT_NE(bagRow, nullptr);
    const float xrayX = xrayRow->transform()->position().x;
    const float bagX = bagRow->transform()->position().x;

    s.scene->Destroy(s.bags.xray);
    // Gives the destruction time to take effect before the answer sets the belt moving.
    s.Step(0.1f);
    ASSERT_TRUE(s.Press(true));
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));
    // One step of the belt shifts the row by one SpawnOffset, the distance between neighbouring
    // bags. The X-ray row is compared exactly below, since it must not have moved at all.
    EXPECT_NEAR(bagRow->transform()->position().x, bagX + s.Level()->SpawnOffset, 1e-3f);
    EXPECT_EQ(xrayRow->transform()->position().x, xrayX) << "a destroyed mover no longer follows the steps";
}

// --- end of the level and coins -------------------------------------------------------------

TEST(BagLevel, TheEndRoutineStartsOnceAndSuccessComesAfterTheDelayAndHalfTheCrossfade)
{
    // Three clean bags with no rule set, so approving each of them is correct and the level ends
    // with full marks.
    BagLevelTestScene s(Catalogue(), {"clean_a", "clean_b", "clean_c"});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.Press(true));
        EXPECT_FALSE(level->IsEndRoutineRunning());
        ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }));
    }
    // Still 0 after two of three answers: the finished level is counted with the last answer, not
    // along the way.
    EXPECT_EQ(SaveManager::GetMiniGamesCount(), 0);
    ASSERT_TRUE(s.Press(true));
    const float answeredAt = Time::time();
    EXPECT_TRUE(level->IsEndRoutineRunning());
    EXPECT_TRUE(s.gm->m_levelEndReached);
    EXPECT_EQ(SaveManager::GetMiniGamesCount(), 1);
    EXPECT_EQ(SaveManager::GetMiniGamesDoneForNextUnlock(), 1);
    // Three correct answers out of three fill the bar, which gives three stars and with them the
    // contract's full MaxMoney.
    EXPECT_EQ(s.level.result, 3);
    EXPECT_EQ(s.level.resultMoney, 45.0f) << "MaxMoney 30 x destination 1.5, one level";

    // Counting past the end starts nothing again.
    level->IncrementObjectsChecked();
    // The routine is already running here, so a second start would show as a count of 2, and the
    // player would be credited twice for one level.
    EXPECT_EQ(SaveManager::GetMiniGamesCount(), 1);

    ASSERT_TRUE(s.StepUntil([&] { return s.states->CurrentState() == GameState::SUCCESS; }, 5.0f));
    // SUCCESS comes in halfway through the crossfade, hence half its duration on top of the delay.
    // Time moves in whole frames, so the comparison allows three of them.
    const float expected = level->m_successViewDelay + s.fade->DefaultCrossfadeDuration() * 0.5f;
    EXPECT_NEAR(Time::time() - answeredAt, expected, 3 * BagLevelTestScene::kFrame);
    EXPECT_FALSE(level->IsEndRoutineRunning());
    EXPECT_FALSE(s.gm->AreButtonsInteractable()) << "the buttons stay off once the level is over";
    // Two more seconds give a second end routine, had one been started, the time to show itself in
    // the state or the count.
    s.Step(2.0f);
    EXPECT_EQ(s.states->CurrentState(), GameState::SUCCESS);
    EXPECT_EQ(SaveManager::GetMiniGamesCount(), 1);
}

// One payout: the contract's range, the stars, the factors, the number of levels that share the
// money, and the whole coins expected.
struct CoinsCase {
    float minMoney, maxMoney;
    int stars;
    float destinationFactor;
    bool vip;
    int levels;
    float coins;
};

// The stars choose the base sum: one gives MinMoney, three MaxMoney and two the middle of both, so
// 10 to 31 gives 20.5. That is multiplied by the destination factor, doubled here for a VIP
// contract, divided by the number of levels and rounded up. Single precision matters because of
// the rounding: 10 x 1.2f x 2 / 4 in double lies a hair above 6 and would pay 7 coins.
TEST(BagLevel, CoinsFollowTheStarsAndFactorsInSinglePrecisionRoundedUp)
{
    const CoinsCase cases[] = {
        {10, 30, 2, 1.5f, false, 3, 10}, // ((20 x 1.5) x 1) / 3
        {10, 30, 1, 1.2f, true, 4, 6},   // 10 x 1.2 x 2 / 4: exactly 6 in float, above 6 in double
        {31, 40, 1, 1.0f, false, 5, 7},  // 6.2 rounds up
        {10, 30, 3, 1.5f, false, 1, 45}, {10, 31, 2, 1.0f, false, 2, 11}, // 20.5 / 2 = 10.25
    };
    for (const CoinsCase& c : cases) {
        BagLevelTestScene s(Catalogue(), {"clean_a"});
        s.data.vIPContractCoinMultiplier = 2;
        s.Build();
        s.Frame(); // start-up: the day is loaded and its contract chosen
        // The contract is changed after the start-up frame and then registered again, so that the
        // game manager works with these figures and the VIP flag of the case.
        s.contract.MinMoney = c.minMoney;
        s.contract.MaxMoney = c.maxMoney;
        s.contract.multiplicator = c.destinationFactor;
        // The same level is listed several times, because the number of entries is what divides
        // the money.
        s.contract.levels.assign(static_cast<std::size_t>(c.levels), &s.level);
        s.gm->RegisterSelectedContract(&s.contract, c.vip);
        s.level.result = c.stars;
        // The qualified name calls the base class's version without virtual dispatch. It works on
        // the stars set by hand above, and no bag has to be answered.
        s.Level()->LevelManager::ComputeFinalScore();
        EXPECT_EQ(s.level.resultMoney, c.coins) << c.stars << " stars, factor " << c.destinationFactor << ", vip "
                                                << c.vip << ", " << c.levels << " levels";
    }
}

// --- buttons and board ----------------------------------------------------------------------

TEST(BagLevel, AnswerButtonsStartGreyAndReturnEachToItsOwnColour)
{
    BagLevelTestScene s(Catalogue(), {"clean_a"});
    s.Build();
    LuggagesScanLevelManager* level = s.Level();
    const Color grey(99 / 255.0f, 99 / 255.0f, 99 / 255.0f, 1.0f);
    MeshRenderer* ok = level->m_okBtnRenderer.get();
    MeshRenderer* no = level->m_noBtnRenderer.get();
    // No frame has been stepped yet, so the grey has to be in place as soon as the scene is built.
    EXPECT_EQ(level->m_disabledColor, grey);
    EXPECT_EQ(ok->material()->color(), grey);
    EXPECT_EQ(no->material()->color(), grey);
    // Both buttons must have different colours, or the checks below could not notice that they had
    // been swapped.
    ASSERT_NE(level->m_okBtnStartColor, level->m_noBtnStartColor);

    // The handler is called directly, so the fade is tested apart from the game state. The 0.35 s
    // steps are long enough for a fade to finish.
    level->OnInteractableButtonsChange(true);
    s.Step(0.35f);
    EXPECT_TRUE(ColorNear(ok->material()->color(), level->m_okBtnStartColor));
    EXPECT_TRUE(ColorNear(no->material()->color(), level->m_noBtnStartColor));
    level->OnInteractableButtonsChange(false);
    // The fade to grey is interrupted after 0.1 s. The way back must aim at the remembered start
    // colour; taking the material's current colour as the target would leave the button at a
    // mixture with grey.
    s.Step(0.1f);
    level->OnInteractableButtonsChange(true); // a change of mind mid-fade
    s.Step(0.35f);
    EXPECT_TRUE(ColorNear(ok->material()->color(), level->m_okBtnStartColor));
    EXPECT_TRUE(ColorNear(no->material()->color(), level->m_noBtnStartColor));
    level->OnInteractableButtonsChange(false);
    s.Step(0.35f);
    EXPECT_TRUE(ColorNear(ok->material()->color(), grey));
    EXPECT_TRUE(ColorNear(no->material()->color(), grey));
}

// Tries a press at three wrong moments: before play, right after an accepted press, and while the
// belt runs. The second bag keeps the level going after the one press that counts.
TEST(BagLevel, PressesCountOnlyInPlayWithTheBeltStoppedAndOnlyOnce)
{
    BagLevelTestScene s(Catalogue(), {"clean_a", "clean_b"});
    s.Build();
    s.Frame();
    EXPECT_FALSE(s.Press(true)) << "not in a play state";
    ASSERT_TRUE(s.EnterPlay());
    ASSERT_TRUE(s.Press(true));
    // The opposite answer in the same frame must be refused too, or one bag could be judged twice.
    EXPECT_FALSE(s.Press(false)) << "the first press turned the buttons off";
    EXPECT_EQ(s.Level()->m_numberOfObjectsChecked, 1);
    s.Frame();
    EXPECT_FALSE(s.Press(true)) << "the belt is moving";
}

TEST(BagLevel, TheBoardRefusesAnswersWhileShownAndReportsOnlyRealHides)
{
    BagLevelTestScene s(Catalogue(), {"clean_a", "clean_b"});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggagesScanLevelManager* level = s.Level();
    // Counts how often the board reports that it was hidden; it must go up once for the one time
    // the board is really shown.
    int hidden = 0;
    level->OnInstructionsHidden.Subscribe([&] { ++hidden; });

    level->HideInstructions();
    EXPECT_EQ(hidden, 0) << "hiding a board that is not shown raises nothing";

    s.gm->ShowInstructions();
    EXPECT_TRUE(level->m_instructionsDisplayed);
    EXPECT_FALSE(s.Press(true)) << "no answer while the board is shown";
    EXPECT_TRUE(s.gm->AreButtonsInteractable()) << "the refused press leaves the buttons usable";
    EXPECT_EQ(level->m_numberOfObjectsChecked, 0);

    Button* ok = level->m_worldInstructionsButton.get();
    ASSERT_NE(ok, nullptr);
    // After the press the button is off and has no listeners left. A second press while the board
    // slides away therefore cannot report another hide, and showing the board again does not pile
    // up listeners.
    EXPECT_TRUE(ok->Press()) << "the board's button hides it";
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ok->interactable());
    EXPECT_EQ(ok->onClick().ListenerCount(), 0u);
    s.Step(1.0f);
    EXPECT_FALSE(s.bags.board->ChildrenShown()) << "the board's content goes once it has slid away";
    // The answer refused earlier is accepted now, so hiding the board also lifts the block on the
    // answers.
    EXPECT_TRUE(s.Press(true));
}

// Builds a bare scene without the flow controller, so no level is ever loaded, and puts a bag into
// the list by hand. Unload() must leave both the bag and the list alone.
TEST(BagLevel, UnloadWithoutALoadedLevelDoesNothing)
{
    PrefsStore store;
    PlayerPrefs::SetStore(&store);
    Scene scene;
    LuggagesScanLevelManager* level = nullptr;
    GameObject* bag = nullptr;
    const auto bagTemplate = BagTemplates::Build(TestBag("clean_a", {A(ProductId::TSHIRT)}), kXrayLayer);
    {
        Scene::BuildScope build(scene);
        level = scene.CreateObject("Level")->AddComponent<LuggagesScanLevelManager>();
        bag = scene.Instantiate(*bagTemplate);
    }
    level->m_levelObjectsToScan.emplace_back(bag->GetComponent<ObjectToScan>());
    level->Unload();
    // Destruction can be deferred to the frame, so one is run before checking that the bag is
    // still there.
    scene.Frame(BagLevelTestScene::kFrame);
    EXPECT_FALSE(bag->IsDestroyed());
    EXPECT_EQ(level->m_levelObjectsToScan.size(), 1u);
    // The store is a local variable; PlayerPrefs must let go of it before it goes out of scope.
    PlayerPrefs::SetStore(nullptr);
}

// --- star bar -------------------------------------------------------------------------------

TEST(StarProgressBar, CountsGoodMinusBadWithinBoundsAndGivesStarsByShare)
{
    struct Case {
        std::string answers; // g good, b bad
        int progress;
        int stars;
    };
    // With a maximum of 4, progress 0 and 1 give one star, 2 gives two, and 3 or 4 give three.
    // "bggg" reaches 3 because the first bad answer is stopped at 0, and "ggggg" stays at 4.
    const Case cases[] = {
        {"ggg", 3, 3},  {"gg", 2, 2},   {"g", 1, 1},   {"", 0, 1},
        {"gggb", 2, 2}, {"bggg", 3, 3}, {"bbg", 1, 1}, {"ggggg", 4, 3},
    };
    for (const Case& c : cases) {
        Scene scene;
        StarProgressBar* bar = nullptr;
        GameObject* star2 = nullptr;
        GameObject* star3 = nullptr;
        GameObject* dot3 = nullptr;
        {
            // All the children are made inside the build scope, so they exist before the bar's
            // creation hooks run. The test assigns no references itself and relies on the bar to
            // find its parts.
            Scene::BuildScope build(scene);
            GameObject* root = scene.CreateObject("Bar");
            star2 = root->CreateChild("Star2");
            star3 = root->CreateChild("Star3");
            root->CreateChild("Dot2");
            dot3 = root->CreateChild("Dot3");
            root->CreateChild("Progress")->AddComponent<Image>();
            bar = root->AddComponent<StarProgressBar>();
        }
        bar->Reset();
        bar->SetProgressMax(4);
        for (char a : c.answers)
            a == 'g' ? bar->OnGoodAnswer() : bar->OnBadAnswer();
        EXPECT_EQ(bar->Progress(), c.progress) << c.answers;
        EXPECT_EQ(bar->GetStarCount(), c.stars) << c.answers;
        EXPECT_EQ(star3->activeSelf(), c.stars == 3) << c.answers;
        EXPECT_EQ(dot3->activeSelf(), c.stars < 3) << c.answers;
        EXPECT_EQ(star2->activeSelf(), c.stars >= 2) << c.answers;
        // The fill follows the progress over time, so it gets 20 frames to arrive; for "gg" it
        // should then stand at 2 / 4 = 0.5.
        for (int i = 0; i < 20; ++i)
            scene.Frame(BagLevelTestScene::kFrame);
        EXPECT_FLOAT_EQ(bar->m_progressBar->fillAmount(), bar->Ratio()) << c.answers;
    }
}

// --- templates ------------------------------------------------------------------------------

TEST(BagTemplates, EveryCatalogueBagIsScannableAndPacksExactlyItsArticles)
{
    // This test uses the game's real content in place of the small catalogue above, so a broken
    // entry in the data fails here.
    Resources::SetContentRoot(AS_CONTENT_DIR);
    const std::unique_ptr<ContentDatabase> content = ContentDatabase::Load();
    const BagCatalogue& catalogue = content->Bags();
    // An empty catalogue would let the loop below pass without checking a single bag.
    ASSERT_FALSE(catalogue.bags.empty());
    const auto templates = BagTemplates::Build(catalogue, kXrayLayer);
    ASSERT_EQ(templates.size(), catalogue.bags.size());

    Scene scene;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const BagTemplateData& entry = catalogue.bags[i];
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(templates[i]->name(), entry.name);
        GameObject* bag = scene.Instantiate(*templates[i]);
        ObjectToScan* object = bag->GetComponent<ObjectToScan>();
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->NormalModel && object->XrayObject);
        EXPECT_FALSE(object->XrayObject->activeSelf()) << "the X-ray copy waits for its row";
        EXPECT_EQ(object->XrayObject->layer(), kXrayLayer);
        std::vector<ArticleData> packed;
        // The search must include inactive objects, because the X-ray copy is still switched off
        // at this point.
        for (Article* a : object->XrayObject->GetComponentsInChildren<Article>(true)) {
            packed.push_back({a->ID(), a->Family()});
            EXPECT_NE(a->m_renderer.get(), nullptr);
            EXPECT_EQ(a->gameObject()->layer(), kXrayLayer);
        }
        // Compares two vectors, so the order and any repeated article count as well as the ids and
        // families.
        EXPECT_EQ(packed, entry.articles);
        // The visible model's first renderer is the shadow on the belt: its centre is the
        // bag's bottom, which the level manager puts on the belt.
        const Renderer* first = object->NormalModel->GetComponentInChildren<Renderer>(false);
        ASSERT_NE(first, nullptr);
        EXPECT_NEAR(first->bounds().min().y, bag->transform()->position().y, 0.01f);
        // Removed at once, so the next bag is built into a scene without leftovers.
        scene.DestroyImmediate(bag);
    }

    // The first bag is valid and the second is not, so the error must point at index 1, counted
    // from zero, and not just at the list.
    BagCatalogue wrong;
    wrong.bags.push_back(TestBag("ok", {A(ProductId::HAT)}));
    wrong.bags.push_back(TestBag("trunk_bag", {A(ProductId::HAT)}, "trunk"));
    try {
        BagTemplates::Build(wrong, kXrayLayer);
        ADD_FAILURE() << "an unknown model must be refused";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "data/bags.json");
        EXPECT_EQ(e.pointer(), "/bags/1/model");
        EXPECT_NE(std::string(e.what()).find("trunk"), std::string::npos) << e.what();
    }
}
