// The passenger level on a small scene: building the queue (templates without repeats, the
// alternating rule for guilty passengers, the VIP), dressing, what each answer does, the end
// of the level, and the body X-ray lens (drags, limits, detection, the hint, hold versus tap).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/core/SaveManager.h"
#include "game/levels/bags/Article.h"
#include "game/levels/passengers/DummyCharacter.h"
#include "game/levels/passengers/Passenger.h"
#include "game/meta/InventoryCustomization.h"
#include "game/presentation/DancingCharacter.h"
#include "game/scene/BagScenery.h"
#include "game/scene/PassengerTemplates.h"
#include "game/levels/PassengerLevelTestScene.h"

namespace {
// Two templates of one look but for the skin flag: "light" (m_isBlack false), "dark" (true).
std::vector<std::shared_ptr<const Template>> TwoTemplates()
{
    using namespace PassengerTemplates;
    // The two start from different entries of PassengerLooks(), and only the name and the skin
    // flag are overwritten. The names matter as much as the flag, because the queue test counts
    // "light" and "dark" by template name.
    Look light = PassengerLooks()[0];
    light.name = "light";
    light.darkSkin = false;
    Look dark = PassengerLooks()[1];
    dark.name = "dark";
    dark.darkSkin = true;
    return {BuildPassenger(light, kXrayLayer), BuildPassenger(dark, kXrayLayer)};
}

// Names come back in queue order, so index i is the passenger at place i. Each queued object must
// have been made from a template, since templateOf() is dereferenced without a check.
std::vector<std::string> QueueNames(const PassengerLevelManager& level)
{
    std::vector<std::string> names;
    for (const Ref<ObjectToScan>& p : level.m_levelObjectsToScan)
        names.push_back(p->gameObject()->templateOf()->name());
    return names;
}

// The body location is read from the scene hierarchy: an article is a child of its spot, so the
// parent's name tells where it was hidden. An article without a parent gives an empty string.
std::string SpotOf(const Article& a)
{
    const GameObject* spot = a.gameObject()->parent();
    return spot ? spot->name() : "";
}

// Drags the lens (as the player's finger does) so that it lands on `a`.
void DragOnto(PassengerLevelTestScene& s, const Article& a)
{
    PassengerXrayManager* lens = s.Lens();
    // The z of the projected point is dropped, as the lens is aimed in the plane of the screen.
    const glm::vec3 target = Camera::main()->WorldToScreenPoint(a.transform()->position());
    // MoveScanner takes finger travel, not a lens position. The gap between lens and target in
    // screen pixels is therefore turned into the drag that closes it. The gap is measured from
    // where the lens stands now, so the call works from any starting place.
    lens->MoveScanner(lens->DragForScreenMove(glm::vec2(target.x, target.y) - lens->LensScreenPosition()));
}
} // namespace

// --- the queue ------------------------------------------------------------------------------

TEST(PassengerQueue, GuiltyPassengersKeepToTemplatesNotMarkedBlackInEveryOtherLevel)
{
    // All six are guilty so that the rule touches the whole queue: a level under the rule must
    // give six "light", with no innocent passenger blurring the count.
    PassengerLevelTestScene s({Guilty(), Guilty(), Guilty(), Guilty(), Guilty(), Guilty()});
    // The pool has to be swapped before the first load picks from it, hence the callback inside
    // Build instead of a line after it.
    s.Build([](PassengerLevelTestScene& t) { t.passengers.levelManager->m_passengerModels = TwoTemplates(); });
    PassengerLevelManager* level = s.Level();
    // The first load happens at start; the second and third are loaded by hand.
    s.Frame();
    // The names are copied out as strings here because the next LoadLevel replaces the queue they
    // come from.
    const std::vector<std::string> first = QueueNames(*level);
    level->LoadLevel(&s.level);
    s.Frame();
    const std::vector<std::string> second = QueueNames(*level);
    level->LoadLevel(&s.level);
    s.Frame();
    const std::vector<std::string> third = QueueNames(*level);

    EXPECT_EQ(std::count(first.begin(), first.end(), "light"), 6) << "first level: only light templates carry";
    EXPECT_EQ(std::count(third.begin(), third.end(), "light"), 6) << "third level: the rule applies again";
    // Second level: the pool of two is drawn without repeats, so each template serves three times.
    EXPECT_EQ(std::count(second.begin(), second.end(), "dark"), 3);
    // The step of two compares places 0-1, 2-3 and 4-5, each pair being one full draw of the pool.
    // Places 1 and 2 may well be equal, since the pool is refilled between them.
    for (std::size_t i = 0; i + 1 < second.size(); i += 2)
        EXPECT_NE(second[i], second[i + 1]) << "a template repeats before the pool ran dry";
}

TEST(PassengerQueue, TemplatesAreDrawnWithoutRepeatsUntilThePoolRunsDry)
{
    // Innocent passengers leave the pool whole: the skin flag rule concerns guilty ones and would
    // otherwise narrow the choice in every other level.
    PassengerLevelTestScene s({Innocent(), Innocent(), Innocent(), Innocent(), Innocent()});
    s.Build();
    const std::size_t templates = s.passengers.passengerTemplates.size();
    // The no-repeat check needs at least as many templates as the five passengers; with fewer, a
    // repeat would be unavoidable and the loop below would prove nothing.
    ASSERT_GE(templates, 8u);
    for (int load = 0; load < 5; ++load) {
        s.Level()->LoadLevel(&s.level);
        const std::vector<std::string> names = QueueNames(*s.Level());
        // A set drops duplicates, so its size equals the queue's length just when no template came
        // twice.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "load " << load;
        s.Frame();
    }
    // A longer level uses every template once before any is used a second time.
    s.level.passengersObjects.assign(templates + 2, Innocent());
    s.Level()->LoadLevel(&s.level);
    const std::vector<std::string> names = QueueNames(*s.Level());
    // Just the first `templates` names are compared. The last two passengers must repeat somebody,
    // as nothing unused is left for them.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + static_cast<long>(templates)).size(), templates);
    EXPECT_EQ(s.Level()->NumberToCheck, static_cast<int>(templates + 2));
}

TEST(PassengerQueue, AVipDayAddsOnePassengerAtAnyPlaceOfTheQueue)
{
    // Three listed passengers plus the VIP make the four checked below. The listed ones never
    // include the VIP; the second argument asks for one.
    PassengerLevelTestScene s({Innocent(1), Guilty(), Innocent(2)}, true);
    s.Build();
    s.Frame();
    std::map<int, int> places;
    // With an even draw, 200 loads put the VIP about 50 times in each of the 4 places. The bound
    // of 25 used at the end is half of that, about four standard deviations away, so chance alone
    // hardly ever fails the test while a skewed draw does.
    for (int load = 0; load < 200; ++load) {
        s.Level()->LoadLevel(&s.level);
        ASSERT_EQ(s.Level()->NumberToCheck, 4);
        ASSERT_EQ(s.Level()->passengerParameters.size(), 4u);
        const int vip = s.Level()->m_vipIndex;
        // A place is entered in the map when it is first drawn, so a place that is never drawn
        // shows up as a missing key in the size check after the loop.
        ++places[vip];
        EXPECT_EQ(s.Level()->passengerParameters[static_cast<std::size_t>(vip)].name, "vip");
        const std::string model = QueueNames(*s.Level())[static_cast<std::size_t>(vip)];
        // rfind with position 0 can match at the very start and nowhere else, which makes this a
        // "starts with" test.
        EXPECT_EQ(model.rfind("vip_", 0), 0u) << model;
        // Frames run after loads 49, 99, 149 and 199. Running one after each load is not needed
        // for the check, which reads the queue straight after LoadLevel.
        if (load % 50 == 49)
            s.Frame(); // let the destroyed queues go
    }
    ASSERT_EQ(places.size(), 4u) << "every queue position, first and last included";
    for (const auto& [place, count] : places)
        EXPECT_GT(count, 25) << "position " << place;
}

// --- dressing and finds ---------------------------------------------------------------------

TEST(PassengerDressing, ObjectsGoOnDistinctBodyLocationsAndStayHiddenOnTheBody)
{
    // The first passenger is the one examined: 2 + 2 objects, two of them forbidden. The three
    // objects of the innocent passenger behind must not appear in any count.
    PassengerLevelTestScene s({Guilty(2, 2), Innocent(3)});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerLevelManager* level = s.Level();
    const std::vector<Article*> hidden = level->HiddenObjects();
    ASSERT_EQ(hidden.size(), 4u);
    std::set<std::string> spots;
    int forbidden = 0;
    for (const Article* a : hidden) {
        // Two objects sharing a spot would collapse into one entry, so four entries for four
        // objects prove the spots distinct.
        spots.insert(SpotOf(*a));
        forbidden += DummyCharacter::IsForbidden(a->ID()) ? 1 : 0;
        EXPECT_EQ(a->gameObject()->layer(), kArticleLayer);
    }
    EXPECT_EQ(spots.size(), 4u) << "one object per body location";
    EXPECT_EQ(forbidden, 2);
    EXPECT_TRUE(level->m_wrongArticlePresence);
    EXPECT_EQ(level->m_numberOfArticlesToFind, 4);
    // On the visible body the objects are there but not drawn.
    const Passenger* passenger = level->PassengerAtScanner();
    for (Article* a : passenger->NormalModel->GetComponentsInChildren<Article>(true))
        for (Renderer* r : a->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_FALSE(r->enabled());
    // The X-ray copies stand in the scanner with their skeleton shown.
    EXPECT_TRUE(passenger->m_skeletonRendering->activeSelf());
    // The X-ray copy's own skin is switched off, so that the skeleton is what the lens shows.
    EXPECT_FALSE(passenger->XrayObject->Find("Character")->activeSelf());
}

// Follows one object through the whole cycle: a drag onto it starts a validation, leaving cancels
// it, resting long enough completes it, and a found object starts no other.
TEST(PassengerDressing, TheLensFindsAnObjectOnceAfterResting)
{
    PassengerLevelTestScene s({Guilty(1, 1)});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerLevelManager* level = s.Level();
    PassengerXrayManager* lens = s.Lens();
    ASSERT_TRUE(lens->IsShown());
    std::vector<Article*> hidden = level->HiddenObjects();
    ASSERT_EQ(hidden.size(), 2u);
    Article* target = hidden[0];

    DragOnto(s, *target);
    // The validation begins inside MoveScanner itself; no frame has run since the drag.
    EXPECT_TRUE(lens->m_validationRunning);
    // A drag that finds nothing cancels the validation and resets the progress display.
    s.Step(0.4f);
    lens->MoveScanner(lens->DragForScreenMove({0.0f, 600.0f}));
    EXPECT_FALSE(lens->m_validationRunning);
    // A full second is longer than the 0.85 s that is enough further down. If the object is still
    // unscanned, it is the cancelling that stopped it and not a lack of time.
    s.Step(1.0f);
    EXPECT_FALSE(target->IsScanned);

    DragOnto(s, *target);
    s.Step(0.5f + 0.25f + 0.1f);
    EXPECT_TRUE(target->IsScanned);
    EXPECT_EQ(level->m_numberOfArticlesFound, 1);
    // The first hidden object may be either the allowed or the forbidden one, so the expected
    // material is chosen from its ID.
    const MaterialPtr expected =
        DummyCharacter::IsForbidden(target->ID()) ? level->m_materialOnRejected : level->m_materialOnAccepted;
    EXPECT_EQ(target->m_renderer->sharedMaterial(), expected);
    // Resting on it again validates nothing more.
    lens->MoveScanner({0.0f, 0.0f});
    EXPECT_FALSE(lens->m_validationRunning);
    s.Step(1.0f);
    EXPECT_EQ(level->m_numberOfArticlesFound, 1);
}

TEST(PassengerDressing, AFoundVipObjectOpensTheRewardPopupOnce)
{
    PassengerLevelTestScene s({Innocent(1), Innocent(1)}, true);
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerLevelManager* level = s.Level();
    // The VIP's place in the queue is drawn at random, so the passengers ahead are approved one by
    // one until the VIP stands at the scanner.
    while (!level->IsVipAtScanner()) {
        ASSERT_TRUE(s.AnswerAndWait(true));
        // Ends the test instead of looping on if the queue is used up without a VIP.
        ASSERT_LT(level->m_numberOfObjectsChecked, level->NumberToCheck);
    }
    s.Step(0.3f); // the lens has appeared
    const std::vector<Article*> hidden = level->HiddenObjects();
    ASSERT_EQ(hidden.size(), 1u) << "a VIP carries exactly one object";
    EXPECT_EQ(hidden[0]->Family(), ProductFamily::VIP);
    EXPECT_EQ(SpotOf(*hidden[0]), "Spot_TORSO");
    // The popup is given the object's ID before the object is found, so it has its content ready
    // when it opens.
    EXPECT_EQ(s.popup->m_currentId, hidden[0]->ID());

    DragOnto(s, *hidden[0]);
    s.Step(0.8f);
    ASSERT_TRUE(hidden[0]->IsScanned);
    // The scan and the popup are two separate moments: at 0.8 s after the drag the object counts
    // as scanned with no view open yet, and by 1.45 s (0.8 + 0.65) the popup is up.
    EXPECT_FALSE(s.router->IsAdditiveViewActive());
    s.Step(0.65f);
    EXPECT_TRUE(s.router->IsAdditiveViewActive());
    EXPECT_TRUE(s.popup->IsOpened());
    // Under the popup the lens does not move.
    const glm::vec2 offset = s.Lens()->PlaneOffset();
    s.Lens()->MoveScanner({80.0f, 80.0f});
    EXPECT_EQ(s.Lens()->PlaneOffset(), offset);
    EXPECT_FALSE(level->m_vipPopupOpening);
}

// --- answers --------------------------------------------------------------------------------

TEST(PassengerAnswers, EachAnswerMovesTheStarsAndPlaysItsFeedback)
{
    // approve innocent, approve guilty, reject guilty, reject innocent
    PassengerLevelTestScene s({Innocent(1), Guilty(1), Guilty(1), Innocent()});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerLevelManager* level = s.Level();
    CameraNoise* noise = s.vcam->GetNoise();
    int completes = 0;
    // The handler counts instead of setting a flag, so that a level completed twice fails the
    // check at the end.
    level->OnLevelComplete.Subscribe([&completes] { ++completes; });

    struct Step {
        bool approve;
        int score, progress;
        bool shake, dive;
    };
    // Score counts right answers; progress goes up by one for a right answer and down by one for a
    // wrong one. Traced: approving the innocent gives 1 and 1, approving the guilty 1 and 0,
    // rejecting the guilty 2 and 1, rejecting the innocent 2 and 0. The camera shakes on the wrong
    // answers (second and fourth), and the dive follows each rejection, right or wrong (third and
    // fourth).
    const Step steps[] = {
        {true, 1, 1, false, false}, {true, 1, 0, true, false}, {false, 2, 1, false, true}, {false, 2, 0, true, true}};
    for (const Step& step : steps) {
        // The pointer is kept from before the answer, because the checks after the wait are about
        // this passenger and not the one who is called next.
        Passenger* passenger = level->PassengerAtScanner();
        ASSERT_NE(passenger, nullptr);
        const std::vector<Article*> hidden = level->HiddenObjects();
        ASSERT_TRUE(s.Press(step.approve));
        EXPECT_FALSE(s.Lens()->IsShown()) << "the lens goes when the player answers";
        s.Frame();
        EXPECT_EQ(s.gm->Score(), step.score);
        EXPECT_EQ(s.Bar()->Progress(), step.progress);
        EXPECT_EQ(noise->frequencyGain() > 0.0f, step.shake);
        GameObject* cop = level->m_copAnimator->gameObject();
        EXPECT_EQ(cop->activeSelf(), step.dive);
        // True for the second step alone, a guilty passenger let through. That is when the player
        // is shown what was missed.
        if (step.approve && step.shake) {
            // The forbidden object shows on the body, off the lens's layer.
            for (Article* a : passenger->NormalModel->GetComponentsInChildren<Article>(true))
                if (DummyCharacter::IsForbidden(a->ID())) {
                    EXPECT_TRUE(a->gameObject()->GetComponentInChildren<MeshRenderer>(true)->enabled());
                    EXPECT_EQ(a->gameObject()->layer(), 0);
                }
        }
        s.Step(0.5f);
        const AnimatorStateInfo pose = passenger->m_animator->GetCurrentAnimatorStateInfo(0);
        if (step.dive) {
            EXPECT_TRUE(pose.IsName("Reject")) << pose.name << ": tackled during the dive";
        }
        // The next passenger is called 2.25 s after the answer.
        s.Step(1.7f);
        // The distance of `step` from the start of the array is its index, which equals the number
        // of passengers judged before this one.
        EXPECT_EQ(level->m_numberOfObjectsChecked, static_cast<int>(&step - steps));
        s.Step(0.1f);
        EXPECT_EQ(level->m_numberOfObjectsChecked, static_cast<int>(&step - steps) + 1);
        if (step.dive) {
            EXPECT_FALSE(passenger->NormalModel->activeSelf()) << "a tackled passenger is gone once down";
        }
        // Nobody follows the last passenger, so waiting for another chance to answer would run out
        // and fail.
        if (&step != std::end(steps) - 1) {
            ASSERT_TRUE(s.StepUntil([&s] { return s.ReadyForAnswer(); }));
        }
    }
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(s.level.result, 1) << "two right, two wrong: progress 0 of 4";
    ASSERT_TRUE(s.StepUntil([&s] { return s.states->CurrentState() == GameState::SUCCESS; }));
}

// The lens is left alone throughout. Four right answers must still give a score of 4 and 3 stars
// with no object found, which shows that scanning helps the player but does not enter the
// judgement.
TEST(PassengerAnswers, AnsweringWithoutScanningIsJudgedAllTheSame)
{
    PassengerLevelTestScene s({Innocent(2), Guilty(2), Innocent(), Guilty(1, 1)});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    for (bool approve : {true, false, true, false})
        ASSERT_TRUE(s.AnswerAndWait(approve));
    EXPECT_EQ(s.gm->Score(), 4);
    EXPECT_EQ(s.level.result, 3);
    EXPECT_EQ(s.Level()->m_numberOfArticlesFound, 0);
}

// --- the lens -------------------------------------------------------------------------------

TEST(PassengerLens, ADragBeyondALimitStopsThereAndTheLensMovesOnlyThatFar)
{
    PassengerLevelTestScene s({Innocent()});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerXrayManager* lens = s.Lens();
    const glm::vec2 start = lens->PlaneOffset();
    const glm::vec3 lensStart = lens->m_scanner->transform()->position();
    const float cx = lens->m_textureScale.x;
    // Far to the right: the offset stops at x0 - 1.2 scale.
    lens->MoveScanner({5000.0f, 0.0f});
    // The offset runs against the finger: a drag to the right lowers x. The same holds for y
    // further down, where an upward drag ends at the lower value of 0 or stays there.
    EXPECT_NEAR(lens->PlaneOffset().x, start.x - 1.2f * cx, 1e-5f);
    const float moved = glm::length(lens->m_scanner->transform()->position() - lensStart);
    // A drag that just reaches the limit moves the lens as far.
    lens->ShowScanner();
    // The drag formula solved for pixels. A drag of d pixels shifts the offset by d * sensibility
    // / (width * m_textureOffset.x), so a shift of 1.2 * cx needs this many.
    const float needed =
        1.2f * cx * lens->m_textureOffset.x * static_cast<float>(Screen::width()) / s.data.scanMovementSensibility.x;
    lens->MoveScanner({needed, 0.0f});
    // Equal distances show that the part of the 5000 px beyond the limit was thrown away for the
    // lens as well as for the picture; otherwise the two would drift apart.
    EXPECT_NEAR(glm::length(lens->m_scanner->transform()->position() - lensStart), moved, 1e-4f);
    // Up past the top: the offset stops at 0; down past the bottom: at 1 - 1.5 scale.
    lens->MoveScanner({0.0f, 5000.0f});
    EXPECT_NEAR(lens->PlaneOffset().y, 0.0f, 1e-6f);
    // This drag starts from the top limit, so it has to cross the whole vertical range before it
    // can stop at the other end.
    lens->MoveScanner({0.0f, -9000.0f});
    EXPECT_NEAR(lens->PlaneOffset().y, 1.0f - 1.5f * lens->m_textureScale.y, 1e-5f);
}

TEST(PassengerLens, AHeldFingerDragsTheLensAndATapDoesNot)
{
    PassengerLevelTestScene s({Innocent()});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerXrayManager* lens = s.Lens();
    s.Step(0.3f);
    const glm::vec2 before = lens->PlaneOffset();

    // A tap: down and up without moving.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 540, 900));
    // A frame runs after each queued touch so that the press and the release are seen in different
    // frames.
    s.Frame();
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 540, 900));
    s.Frame();
    // The hint may have moved the picture vertically; a tap moves nothing horizontally.
    EXPECT_FLOAT_EQ(lens->PlaneOffset().x, before.x);
    EXPECT_TRUE(lens->IsHintRunning()) << "a tap is no drag: the hand stays";

    // A hold that moves 60 px to the right over three frames.
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Began, 540, 900));
    s.Frame();
    // Three moves of 20 px each, from 540 to 600.
    for (float x : {560.0f, 580.0f, 600.0f}) {
        ASSERT_TRUE(Input::QueueTouch(TouchPhase::Moved, x, 900));
        s.Frame();
    }
    // Held still: the hold goes on with zero moves.
    s.Frame();
    ASSERT_TRUE(Input::QueueTouch(TouchPhase::Ended, 600, 900));
    s.Frame();
    const float sx = s.data.scanMovementSensibility.x / static_cast<float>(Screen::width());
    // The shift must match 60 px exactly. Movement added by the tap, or by the frame in which the
    // finger rests, would show up here as a larger difference from `before`.
    EXPECT_NEAR(lens->PlaneOffset().x, before.x - sx * 60.0f / lens->m_textureOffset.x, 1e-5f);
    EXPECT_FALSE(lens->IsHintRunning()) << "the first drag retires the hand";
}

TEST(PassengerLens, TheHintEndsForGoodOnceThePlayerHasDraggedFarEnough)
{
    PassengerLevelTestScene s({Innocent(), Innocent()});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerXrayManager* lens = s.Lens();
    s.Step(0.3f);
    ASSERT_TRUE(lens->IsHintRunning());
    EXPECT_TRUE(SaveManager::GetPassengerTutorial());
    // Small drags add their squared offsets until 2.2.
    for (int i = 0; i < 40 && SaveManager::GetPassengerTutorial(); ++i)
        lens->MoveScanner({i % 2 ? 4.0f : -4.0f, 0.0f});
    EXPECT_FALSE(SaveManager::GetPassengerTutorial());
    ASSERT_TRUE(s.AnswerAndWait(true));
    s.Step(0.5f);
    EXPECT_FALSE(lens->IsHintRunning()) << "no hand for the next passenger";
}

TEST(PassengerLens, TheProgressDisplayFollowsTheWornBodyScanner)
{
    PassengerLevelTestScene s({Innocent()});
    s.Build();
    const struct {
        CustomizationID worn;
        float start, target;
    } cases[] = {{CustomizationID::SCANNER_START, 0.0f, -0.5f},
                 {CustomizationID::SCANNER_1, -0.5f, 0.0f},
                 {CustomizationID::SCANNER_WOOD, -0.5f, 0.0f},
                 {CustomizationID::SCANNER_2, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        // Every scanner is written, not just the worn one, so that the choice of the previous case
        // does not stay on beside the new one.
        for (CustomizationID id :
             {CustomizationID::SCANNER_START, CustomizationID::SCANNER_1, CustomizationID::SCANNER_2,
              CustomizationID::SCANNER_BUNNY, CustomizationID::SCANNER_WOOD})
            SaveManager::SetIsCustomizationChosen(id, id == c.worn);
        // The saved choice is applied to the equipment first and the state changed afterwards, so
        // the values read below are those the lens holds once the instructions begin.
        s.equipment.inventory->UpdateAppearance();
        s.states->ChangeState(GameState::PASSENGERSINSTRUCTIONS);
        ASSERT_NE(s.Lens()->m_cooldownRenderer.get(), nullptr) << EnumName(c.worn);
        // Exact comparison is fine for these floats, as 0 and 0.5 have exact binary forms.
        EXPECT_EQ(s.Lens()->startTextureOffsetY, c.start) << EnumName(c.worn);
        EXPECT_EQ(s.Lens()->targetTextureOffsetY, c.target) << EnumName(c.worn);
    }
}

// --- passengers and spectators ----------------------------------------------------------------

TEST(PassengerWalk, TheQueueWaitsHalfASecondOrMoreBeforeMovingUp)
{
    PassengerLevelTestScene s({Innocent(), Innocent(), Innocent()});
    s.Build();
    s.Frame();
    s.states->ChangeState(GameState::PASSENGERSINSTRUCTIONS);
    s.Frame();
    // Places count from 0, so this is the passenger right behind the one who is called in.
    Passenger* second = s.Level()->PassengerAt(1);
    const glm::vec3 start = second->transform()->position();
    s.states->ChangeState(GameState::PASSENGERS);
    s.Step(0.5f);
    EXPECT_EQ(second->transform()->position(), start);
    // 1.7 s after the change of state in all, by which time the second passenger must have left
    // the starting place.
    s.Step(1.2f);
    EXPECT_NE(second->transform()->position(), start);
    // It stops short of where the one in front stood.
    ASSERT_TRUE(s.StepUntil([second] { return !second->IsWalking(); }));
    EXPECT_GT(glm::length(second->transform()->position() - start), 0.5f);
}

// In the queue the passengers fidget now and then; their X-ray copies, which carry what the
// lens finds, never do, and a passenger called in walks at once, in step with its copy.
TEST(PassengerWalk, PassengersFidgetInTheQueueTheirXrayCopiesNeverAndTheCalledOneWalksInStep)
{
    PassengerLevelTestScene s({Innocent(), Innocent(), Innocent(), Innocent()});
    s.Build();
    s.Frame();
    s.states->ChangeState(GameState::PASSENGERSINSTRUCTIONS);
    PassengerLevelManager* level = s.Level();
    // The three idle variations count as fidgeting; the other states, plain idling included, do
    // not.
    const auto fidgeting = [](const Animator* a) {
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        return info.IsName("IdleLook") || info.IsName("IdleStretch") || info.IsName("IdleWatch");
    };
    int fidgets = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        s.Frame();
        for (int p = 0; p < level->NumberToCheck; ++p) {
            const Passenger* passenger = level->PassengerAt(p);
            // This counts frames spent in a fidget, not separate fidgets, so a single one adds
            // many. The check after the loop needs no more than one.
            fidgets += fidgeting(passenger->m_animator.get()) ? 1 : 0;
            ASSERT_FALSE(fidgeting(passenger->m_xrayAnimator.get())) << "passenger " << p << ", frame " << frame;
        }
    }
    EXPECT_GT(fidgets, 0) << "nobody in the queue moved";

    // Called in (whatever the body was doing), both models walk and reach the scan together.
    s.states->ChangeState(GameState::PASSENGERS);
    Passenger* first = level->PassengerAt(0);
    s.Step(0.3f);
    EXPECT_TRUE(first->m_animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(first->m_xrayAnimator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    ASSERT_TRUE(s.StepUntil([first] { return first->HasArrived(); }));
    // Time for both models to settle into the scan pose after the walk ends.
    s.Step(0.5f);
    const AnimatorStateInfo body = first->m_animator->GetCurrentAnimatorStateInfo(0);
    const AnimatorStateInfo copy = first->m_xrayAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(body.IsName("Scan"));
    EXPECT_TRUE(copy.IsName("Scan"));
    // Being in the same state is not enough: the copy has to be at the same point of the
    // animation, or the objects seen through the lens would not line up with the body.
    EXPECT_FLOAT_EQ(body.normalizedTime, copy.normalizedTime);
}

TEST(PassengerWalk, SpectatorsDanceWhenTheLevelIsCompleteAndIdleWhenOneStarts)
{
    PassengerLevelTestScene s({Innocent()});
    s.Build();
    s.Frame();
    std::vector<DancingCharacter*> dancers = s.scene->FindObjectsOfType<DancingCharacter>(true);
    // Without a dancer in the scene both loops below would pass with nothing checked.
    ASSERT_FALSE(dancers.empty());
    // The event is raised by hand, so the spectators' reaction is tested without playing the
    // level.
    s.Level()->OnLevelComplete.Raise();
    s.Step(0.5f);
    // The state's name needs only to begin with "Dance", which leaves room for several dances.
    for (DancingCharacter* d : dancers)
        EXPECT_EQ(d->m_animator->GetCurrentAnimatorStateInfo(0).name.rfind("Dance", 0), 0u);
    s.Level()->OnLevelStart.Raise();
    s.Step(0.5f);
    for (DancingCharacter* d : dancers)
        EXPECT_TRUE(d->m_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST(PassengerDressing, EveryHiddenObjectCanBeReachedAndFoundByTheLens)
{
    // The loads range from 4 to 7 objects per passenger, so that many body locations come into
    // use.
    PassengerLevelTestScene s({Guilty(2, 2), Innocent(4), Guilty(3, 3), Guilty(1, 4), Innocent(7)});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    PassengerLevelManager* level = s.Level();
    for (int p = 0; p < level->NumberToCheck; ++p) {
        s.Step(0.3f); // the lens has appeared (and its hint started)
        // The hint's drags may have started on the object under the lens's first place.
        ASSERT_TRUE(s.StepUntil([&s] { return !s.Lens()->m_validationRunning; }));
        for (Article* a : level->HiddenObjects()) {
            DragOnto(s, *a);
            // The same 0.85 s that completes a validation in the single-object test, spent on each
            // object in turn.
            s.Step(0.85f);
            EXPECT_TRUE(a->IsScanned) << "passenger " << p << ": " << EnumName(a->ID()) << " at " << SpotOf(*a)
                                      << " (scan pose " << level->PassengerAtScanner()->m_scanAnimID << ")";
        }
        EXPECT_EQ(level->m_numberOfArticlesFound, level->m_numberOfArticlesToFind);
        if (p + 1 < level->NumberToCheck) {
            // Everyone is approved, guilty or not: the answer here just brings the next passenger,
            // and its correctness is not looked at.
            ASSERT_TRUE(s.AnswerAndWait(true));
        }
    }
}
