// The check-in level: the draws of a suitcase's weight, destination and colour against the
// level's rules, what each answer does on a small scene (the scale, the belt, the throw, the
// wrong-rule feedbacks in their order), the star result, and the HUD and clipboard lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/fx/FeedbackPlayer.h"
#include "game/meta/SettingsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/presentation/LuggagesCheckInstructionsView.h"
#include "game/presentation/StarProgressBar.h"
#include "game/levels/CheckinLevelTestScene.h"

namespace {
// Only the weight rule is set. Destination and colour keep their defaults, so they have no part in
// what the weight tests see.
LuggageCheckLevelData WeightLevel(int maxWeight, WeightStatus status)
{
    LuggageCheckLevelData level;
    level.maxWeight = maxWeight;
    level.weightStatus = status;
    return level;
}

// A missing object or text gives a string with the path in it instead of a null access, so a
// failed comparison shows what was not found.
std::string TextAt(GameObject* root, const char* path)
{
    GameObject* g = root ? root->Find(path) : nullptr;
    const Text* text = g ? g->GetComponentInChildren<Text>(true) : nullptr;
    return text ? text->text() : std::string("<no text at ") + path + ">";
}

// Needs a living TranslationManager, which the test scene creates in Build; call it only after
// that.
std::string Translated(const std::string& id) { return TranslationManager::Instance()->GetText(id); }
} // namespace

// --- draws (no scene) -----------------------------------------------------------------------

struct WeightCase {
    const char* name;
    int maxWeight;
    WeightStatus status;
    // Whether the suitcase is meant to satisfy the weight rule. It has no effect when the level
    // has no such rule.
    bool correct;
    int lowest, highest; // every draw falls in [lowest, highest], and both ends come up
};

// Draws 600 weights per case, checks the verdict on each one, then compares the lowest and highest
// drawn with the ends of the expected range.
TEST(CheckinDraws, WeightsKeepTheirSideOfTheLimitAndCoverTheirRange)
{
    // The usual draw lies 12 to 24 kg from the limit. For a limit of 30 that gives 30 - 24 = 6 to
    // 30 - 12 = 18 below it, and 42 to 54 above it. The last three cases have limits too small for
    // the whole span to fit below them.
    const WeightCase cases[] = {
        {"no rule", 0, WeightStatus::MORE_THAN, false, 5, 59},
        {"30 at most, correct", 30, WeightStatus::LESS_THAN, true, 6, 18},
        {"30 at most, too heavy", 30, WeightStatus::LESS_THAN, false, 42, 54},
        {"30 at least, correct", 30, WeightStatus::MORE_THAN, true, 42, 54},
        {"30 at least, too light", 30, WeightStatus::MORE_THAN, false, 6, 18},
        // 20 - h for h in 12..19 is 1..8; h of 20 to 24 would give 0 or less and falls back
        // to [5, 7].
        {"20 at least, too light: below zero falls back", 20, WeightStatus::MORE_THAN, false, 1, 8},
        // The fallback range [5, -3] is empty: a weight below the limit, from 1 kg.
        {"10 at least, too light: empty fallback", 10, WeightStatus::MORE_THAN, false, 1, 9},
        {"10 at most, correct: empty fallback", 10, WeightStatus::LESS_THAN, true, 1, 9},
    };
    // Whether 600 draws reach both ends depends on the seed, so a fixed one keeps the result
    // repeatable. It is set once for all cases: adding or moving a case changes the draws of those
    // after it.
    Random::InitState(3);
    for (const WeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LuggageCheckLevelData level = WeightLevel(c.maxWeight, c.status);
        const LuggageData d = Suitcase(true, c.correct);
        // An ordered map, so its first and last keys are the lightest and heaviest weights drawn.
        std::map<int, int> seen;
        for (int i = 0; i < 600; ++i) {
            const int w = LuggagesCheckLevelManager::DrawWeight(level, d);
            ++seen[w];
            // Colour and destination are arbitrary here, since only the weight part of the verdict
            // is read.
            const auto verdict = LuggagesCheckLevelManager::Evaluate(level, LuggagesColors::BLUE, Destination::NONE, w);
            // Without a weight rule every weight passes, even for a suitcase marked as wrong;
            // otherwise the verdict has to agree with the flag the weight was drawn for.
            ASSERT_EQ(verdict.weight, !level.HasWeightRule() || c.correct) << w << " kg";
        }
        EXPECT_EQ(seen.begin()->first, c.lowest);
        EXPECT_EQ(seen.rbegin()->first, c.highest);
    }
}

TEST(CheckinDraws, ADestinationToAvoidIsAnUnlockedOtherCityAndFallsBackOnlyWhenThereIsNone)
{
    // The list entries hold pointers into this array, so it has to outlive the list.
    AirportData airports[3];
    std::vector<DestinationData> list;
    const Destination cities[] = {Destination::PARIS, Destination::TOKYO, Destination::NY};
    for (int i = 0; i < 3; ++i)
        list.push_back(DestinationData{cities[i], &airports[i], 1.0f, 0});
    // REJECT turns the rule round: a suitcase is correct when it goes anywhere but PARIS, and
    // incorrect when it goes to PARIS.
    LuggageCheckLevelData level;
    level.levelDestination = Destination::PARIS;
    level.destinationStatus = ObjectiveStatus::REJECT;
    Random::InitState(5);

    // REJECT and correct: another city, among the two unlocked.
    std::set<Destination> drawn;
    // The last argument is how many cities, from the front of the list, are unlocked. With 2 these
    // are PARIS and TOKYO, and as PARIS is to be avoided only TOKYO may come up; NY in the set
    // would mean that a locked city was drawn.
    for (int i = 0; i < 100; ++i)
        drawn.insert(LuggagesCheckLevelManager::DrawDestination(level, Suitcase(true), list, 2));
    EXPECT_EQ(drawn, std::set<Destination>{Destination::TOKYO});
    const auto verdict = LuggagesCheckLevelManager::Evaluate(level, LuggagesColors::BLUE, Destination::TOKYO, 10);
    EXPECT_TRUE(verdict.destination);
    EXPECT_FALSE(LuggagesCheckLevelManager::Evaluate(level, LuggagesColors::BLUE, Destination::PARIS, 10).destination);
    // REJECT and incorrect: the level's own city.
    EXPECT_EQ(LuggagesCheckLevelManager::DrawDestination(level, Suitcase(false), list, 2), Destination::PARIS);

    // Only the level's city is unlocked: a city not unlocked yet, with a warning.
    Log::Clear();
    // With 1 unlocked, only PARIS is left and the draw has to reach past the unlocked part of the
    // list. TOKYO and NY are equally good here, so the test asks only that it is not PARIS.
    const Destination locked = LuggagesCheckLevelManager::DrawDestination(level, Suitcase(true), list, 1);
    EXPECT_NE(locked, Destination::PARIS);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no unlocked destination other than PARIS"));
    // No other city at all: the level's, reported as an error.
    const std::vector<DestinationData> alone = {list[0]};
    // A destination still comes back when nothing fits, even though it breaks the rule the
    // suitcase was meant to keep. The error in the log is what tells this apart from a normal
    // draw.
    EXPECT_EQ(LuggagesCheckLevelManager::DrawDestination(level, Suitcase(true), alone, 1), Destination::PARIS);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no destination other than PARIS"));
}

// --- the level on a scene -------------------------------------------------------------------

TEST(CheckinLevel, AColourRuleDrawsOtherColoursForRandomSuitcasesAndEverySuitcaseShowsItsSymbol)
{
    // Entries 2 and 5 have BLUE fixed; the other six leave their colour to the draw.
    CheckinLevelTestScene s({Suitcase(), Suitcase(), Suitcase(true, true, LuggagesColors::BLUE), Suitcase(), Suitcase(),
                             Suitcase(true, true, LuggagesColors::BLUE), Suitcase(), Suitcase()});
    s.level.luggagesColor = LuggagesColors::BLUE;
    // Set during the build, before the creation hooks run, so that suitcases still waiting in the
    // row carry a visible symbol too.
    s.Build([](CheckinLevelTestScene&) { SettingsManager::SetSuitcaseSymbols(SuitcaseSymbols::ALWAYS); });
    s.Frame();
    ASSERT_EQ(s.Level()->NumberToCheck, 8);
    const auto& row = s.Level()->m_luggagesToCheck;
    ASSERT_EQ(row.size(), 8u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE("suitcase " + std::to_string(i));
        const LuggageToCheck* l = row[i].get();
        const bool fixedBlue = i == 2 || i == 5;
        // The drawn colours have to be PINK or GREEN, the two others in the test list. Colour is
        // the only rule, so being blue and being acceptable come to the same thing.
        EXPECT_EQ(l->LuggageColor == LuggagesColors::BLUE, fixedBlue);
        EXPECT_EQ(LuggagesCheckLevelManager::Evaluate(s.level, *l).Acceptable(), fixedBlue);
        const CheckColorData* color = s.colors.GetColorData(l->LuggageColor);
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(l->LuggageRenderer->material()->color(), color->color);
        // The colour can be read without seeing it: its symbol is printed front and back.
        GameObject* symbol = l->ColorSymbol.get();
        ASSERT_NE(symbol, nullptr);
        EXPECT_TRUE(symbol->activeSelf());
        // The texture name is built from the colour's symbol: a BLUE suitcase needs
        // luggage_symbol_square on each of its decals.
        for (Renderer* decal : symbol->GetComponentsInChildren<Renderer>(true))
            EXPECT_EQ(decal->material()->mainTexture()->name(), "luggage_symbol_" + color->symbol);
        // Only the first of the row is shown before play.
        EXPECT_EQ(l->gameObject()->activeSelf(), i == 0);
    }
}

// With the symbols "on demand" (the default), the suitcase sent to the scale shows its symbol
// and the ones waiting in the row do not.
TEST(CheckinLevel, OnDemandOnlyTheSuitcaseToJudgeShowsItsSymbol)
{
    CheckinLevelTestScene s({Suitcase(), Suitcase(), Suitcase()});
    s.level.luggagesColor = LuggagesColors::BLUE;
    // Written out although it is the default, so the test does not depend on the setting found
    // when it starts.
    s.Build([](CheckinLevelTestScene&) { SettingsManager::SetSuitcaseSymbols(SuitcaseSymbols::ON_DEMAND); });
    ASSERT_TRUE(s.EnterPlay());
    s.Step(1.0f);
    const auto& row = s.Level()->m_luggagesToCheck;
    ASSERT_EQ(row.size(), 3u);
    EXPECT_TRUE(row[0]->ColorSymbol->activeSelf()) << "the suitcase on the scale";
    EXPECT_FALSE(row[1]->ColorSymbol->activeSelf());
    EXPECT_FALSE(row[2]->ColorSymbol->activeSelf());
}

TEST(CheckinLevel, WithoutRulesEverySuitcaseIsAcceptableAndARejectIsWrongThrownAndDestroyed)
{
    // The false flags are there on purpose: with no rules in the level they must not make a
    // suitcase unacceptable.
    CheckinLevelTestScene s({Suitcase(false, false), Suitcase(), Suitcase(false, true)});
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    // 5 to 59 kg is the range for a level without a weight rule, the same as in the first case of
    // the draw test.
    for (const Ref<LuggageToCheck>& l : s.Level()->m_luggagesToCheck) {
        EXPECT_GE(l->Weight, 5);
        EXPECT_LE(l->Weight, 59);
        EXPECT_TRUE(LuggagesCheckLevelManager::Evaluate(s.level, *l).Acceptable());
    }
    LuggageToCheck* first = s.Current();
    // This reference turns false once the object is destroyed, which the wait below relies on. The
    // plain pointer first gives no such sign and must not be used after that point.
    Ref<GameObject> firstObject = first->gameObject();
    // Every suitcase is acceptable here, so a reject is the wrong answer and the score stays at 0.
    ASSERT_TRUE(s.Press(false));
    EXPECT_EQ(s.gm->Score(), 0);
    EXPECT_EQ(s.Hud()->m_starProgressBar->Progress(), 0);
    EXPECT_TRUE(s.Hud()->m_rejectFailFeedback->activeSelf());
    EXPECT_FLOAT_EQ(s.vcam->GetNoise()->frequencyGain(), 2.0f) << "shaken with amplitude 2";
    // The wrong answer waits 1 s, then the suitcase is thrown and the next one jumps.
    s.Step(0.9f);
    // The Rigidbody is added only by the throw, so its absence at 0.9 s and its presence at 1.1 s
    // place the throw between the two.
    EXPECT_EQ(first->gameObject()->GetComponent<Rigidbody>(), nullptr);
    s.Step(0.2f);
    EXPECT_NE(first->gameObject()->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(first->gameObject()->parent(), nullptr);
    EXPECT_TRUE(s.StepUntil([&] { return !firstObject; }, 8.0f)) << "destroyed once it fell below -50";
    EXPECT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }, 2.0f));
    // The answered suitcase is gone, and the second one of the row has taken its place on the
    // scale.
    EXPECT_EQ(s.Current(), s.Level()->m_luggagesToCheck[1].get());
}

TEST(CheckinLevel, TheSuitcaseLandsOnTheScaleTheWeightCountsUpAndAnAcceptedOneRidesTheBelt)
{
    CheckinLevelTestScene s({Suitcase(), Suitcase(), Suitcase()});
    // All three suitcases satisfy this rule, so their weights are between 6 and 18 kg and
    // accepting is the right answer. A weight of at least 6 also leaves room to see the display
    // part of the way through its count.
    s.level.maxWeight = 30;
    s.level.weightStatus = WeightStatus::LESS_THAN;
    s.Build();
    ASSERT_TRUE(s.ToInstructions());
    EXPECT_EQ(s.Hud()->ShownWeight(), 0);
    // The state is changed directly because EnterPlay would wait for the landing, and the time up
    // to the landing is what is measured here.
    s.states->ChangeState(GameState::LUGGAGES_CHECK);
    // 0.5 s before the jump, 0.5 s of jump.
    s.Step(0.9f);
    EXPECT_FALSE(s.ReadyForAnswer());
    // The landing is due 1.0 s after the state change: not yet at 0.9 s, but within the next 0.3
    // s.
    ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }, 0.3f));
    LuggageToCheck* first = s.Current();
    // Just after the landing the suitcase is in place on x and z but pressed below its resting
    // height.
    s.Step(0.1f);
    const glm::vec3 spot = s.Level()->m_checkPositionTransform->transform()->position();
    EXPECT_NEAR(first->transform()->position().x, spot.x, 1e-3f);
    EXPECT_NEAR(first->transform()->position().z, spot.z, 1e-3f);
    EXPECT_LT(first->transform()->position().y, spot.y) << "the weighing dip";
    // About 0.6 s after the landing the count is under way; the next step goes to about 2.2 s,
    // when both the count and the dip must be over.
    s.Step(0.5f);
    EXPECT_GT(s.Hud()->ShownWeight(), 0);
    EXPECT_LT(s.Hud()->ShownWeight(), first->Weight) << "still counting";
    s.Step(1.6f);
    EXPECT_EQ(s.Hud()->ShownWeight(), first->Weight);
    EXPECT_EQ(s.Hud()->m_luggageWeightText->text(), std::to_string(first->Weight));
    EXPECT_NEAR(first->transform()->position().y, spot.y, 1e-3f) << "back up after the dip";

    ASSERT_TRUE(s.Press(true));
    EXPECT_EQ(s.gm->Score(), 1);
    EXPECT_TRUE(first->Ticket->activeSelf());
    EXPECT_TRUE(first->FXTicket->activeSelf());
    // One frame is enough after a right answer, whereas a wrong one holds the row back for 1 s.
    s.Frame();
    EXPECT_TRUE(s.gm->MoveObjects()) << "a right answer brings the next suitcase at once";
    EXPECT_EQ(s.Hud()->ShownWeight(), 0);
    s.Step(0.55f);
    EXPECT_EQ(first->gameObject()->parent(), s.Level()->m_conveyorBeltSendTransform.get());
    // Read only once the suitcase is a child of the belt, so the change in x comes from the ride
    // and not from the move onto the belt.
    const float x = first->transform()->position().x;
    s.Step(0.5f);
    EXPECT_GT(first->transform()->position().x, x) << "the belt carries it";
}

TEST(CheckinLevel, AWrongAcceptPlaysOneFeedbackPerBrokenRuleInOrderAndTheNextLandingResetsThem)
{
    // The first suitcase breaks all three rules; the second breaks none.
    CheckinLevelTestScene s({Suitcase(false, false), Suitcase(true, true, LuggagesColors::BLUE)});
    s.level.levelDestination = Destination::PARIS;
    s.level.luggagesColor = LuggagesColors::BLUE;
    s.level.maxWeight = 25;
    s.level.weightStatus = WeightStatus::LESS_THAN;
    s.Build();
    ASSERT_TRUE(s.EnterPlay());
    LuggageToCheck* first = s.Current();
    // This order matters below: feedback 0 belongs to the colour, 1 to the weight and 2 to the
    // destination.
    EXPECT_EQ(LuggagesCheckLevelManager::Evaluate(s.level, *first).Broken(),
              (std::vector<std::string>{"color", "weight", "destination"}));
    // Scales that tell the three punched transforms apart.
    Transform* screen = s.checkIn.weightDisplay->gameObject()->parent()->transform();
    Transform* badge = first->DestinationRenderer->transform();
    // Each punch takes its multiplier from the scale of the transform it acts on, so these have to
    // be set before the answer is given.
    screen->SetLocalScale(glm::vec3(1.25f));
    badge->SetLocalScale(glm::vec3(0.75f));
    // The colour at rest, kept before the answer because the flicker changes the material.
    const Color body = first->LuggageRenderer->material()->color();
    ASSERT_TRUE(s.Press(true));
    const auto& feedbacks = s.Level()->m_lastFeedbacks;
    ASSERT_EQ(feedbacks.size(), 3u);
    for (const Ref<FeedbackPlayer>& f : feedbacks)
        ASSERT_TRUE(f->IsPlaying());
    // Colour on the suitcase's body (punching the suitcase), weight on the scale's display
    // (punching its screen), destination on the badge (punching the badge).
    const auto multiplier = [](const FeedbackPlayer& f) { return f.GetFeedback<ScalePunchFeedback>()->multiplier(); };
    // The multipliers show which transform each player was given: the suitcase's own scale, then
    // 1.25 for the screen, then 0.75 for the badge.
    EXPECT_EQ(multiplier(*feedbacks[0]), first->transform()->localScale());
    EXPECT_EQ(multiplier(*feedbacks[1]), glm::vec3(1.25f));
    EXPECT_EQ(multiplier(*feedbacks[2]), glm::vec3(0.75f));
    s.Frame();
    EXPECT_NE(first->LuggageRenderer->material()->color(), body) << "the body flickers";
    EXPECT_NE(s.checkIn.weightDisplay->material()->color(), Color::Hex(0x51CF66)) << "the display flickers";
    EXPECT_TRUE(s.Hud()->m_failSideFeedback->activeSelf());
    EXPECT_TRUE(first->Ticket->activeSelf()) << "a wrong accept still tags the suitcase";

    // The limit has to cover the 1 s pause after a wrong answer as well as the next suitcase's
    // jump.
    EXPECT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }, 3.0f));
    EXPECT_TRUE(s.Level()->m_lastFeedbacks.empty()) << "reset when the next suitcase lands";
    ASSERT_TRUE(s.Press(true));
    EXPECT_TRUE(s.Level()->m_lastFeedbacks.empty()) << "a right accept plays none";
}

struct PlayCase {
    const char* name;
    // True answers every suitcase by its verdict, false answers every one against it.
    bool right;
    int stars;
};
// GoogleTest finds this function by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
class CheckinPlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(CheckinPlay, EveryAnswerByTheVerdictGivesTheStarsAndSuccessComesTwoSecondsAfterTheLast)
{
    // With the rules below, the four suitcases are to be accepted, rejected, rejected and
    // accepted, so both buttons are used in either mode. The gap stands between the second and the
    // third.
    CheckinLevelTestScene s({Suitcase(), Suitcase(false), std::nullopt, Suitcase(true, false), Suitcase()});
    s.level.levelDestination = Destination::TOKYO;
    s.level.maxWeight = 20;
    s.level.weightStatus = WeightStatus::MORE_THAN;
    s.Build();
    s.Frame();
    ASSERT_EQ(s.Level()->NumberToCheck, 4) << "the empty entry is not counted";
    ASSERT_EQ(s.Level()->m_luggagesToCheck.size(), 4u);
    // The gap keeps its place in the row: the third suitcase waits two spacings behind the
    // second.
    const auto z = [&](int i) {
        // The index is the place among the real suitcases, not in the level's list: z(2) belongs
        // to list entry 3, as the gap at entry 2 makes no suitcase.
        return s.Level()->m_luggagesToCheck[static_cast<std::size_t>(i)]->transform()->position().z;
    };
    EXPECT_NEAR(z(1) - z(0), CheckInLayout::kSpawnOffset, 1e-3f);
    // List entries 1 and 3 are two places apart, hence two spacings.
    EXPECT_NEAR(z(2) - z(1), 2.0f * CheckInLayout::kSpawnOffset, 1e-3f);
    ASSERT_TRUE(s.EnterPlay());

    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.StepUntil([&] { return s.ReadyForAnswer(); }, 4.0f)) << "suitcase " << i;
        // Read before the press, since the answer moves the level on. The result is dereferenced
        // without a check, so the wait for a suitcase on the scale has to come first.
        const bool acceptable = *s.Level()->CurrentObjectIsAcceptable();
        // Counted just before the press, so that haptics played earlier do not count towards this
        // answer.
        const std::size_t played = Haptics::Recording()->Records().size();
        ASSERT_TRUE(s.Press(GetParam().right ? acceptable : !acceptable));
        const auto records = Haptics::Recording()->Records();
        ASSERT_EQ(records.size(), played + 1) << "one haptic per answer";
        EXPECT_EQ(records.back().type, GetParam().right ? HapticTypes::Success : HapticTypes::Failure);
    }
    // Time runs from the last answer: SUCCESS must not have come at 1.9 s, and must come soon
    // after.
    s.Step(1.9f);
    EXPECT_NE(s.states->CurrentState(), GameState::SUCCESS);
    ASSERT_TRUE(s.StepUntil([&] { return s.states->CurrentState() == GameState::SUCCESS; }, 2.0f));
    // Four right answers give 3 stars; none right still gives 1.
    EXPECT_EQ(s.level.result, GetParam().stars);
    EXPECT_EQ(s.gm->Score(), GetParam().right ? 4 : 0);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so the case names must keep to these.
INSTANTIATE_TEST_SUITE_P(Modes, CheckinPlay, ::testing::Values(PlayCase{"right", true, 3}, PlayCase{"wrong", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- HUD and clipboard ----------------------------------------------------------------------

struct RulesCase {
    // Also used as the test's name, so it may not contain spaces.
    const char* name;
    Destination destination;
    LuggagesColors color;
    int maxWeight;
    WeightStatus status;
    std::vector<std::string> pictos; // sprite names, or "ValueText=<n>" for a weight pictogram
    std::vector<std::string> lines;  // clipboard texts ("Info" for a weight line)
};
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.name; }
class CheckinRulesViews : public ::testing::TestWithParam<RulesCase> {};

TEST_P(CheckinRulesViews, TheHudAndTheClipboardShowOneLinePerRuleInOrderAndNeverAccumulate)
{
    const RulesCase& c = GetParam();
    CheckinLevelTestScene s({Suitcase()});
    s.level.levelDestination = c.destination;
    s.level.luggagesColor = c.color;
    s.level.maxWeight = c.maxWeight;
    s.level.weightStatus = c.status;
    s.Build();
    ASSERT_TRUE(s.ToInstructions());
    // The lines are read only when the clipboard has finished opening.
    ASSERT_TRUE(s.StepUntil([&] { return s.checkIn.instructions->IsOpened(); }, 2.0f));
    std::vector<std::string> lines;
    // A weight line has two texts, the sentence under Info and the number on its picture; they are
    // joined with a bar so that one comparison covers both. The other lines have no Info child,
    // and their one text is taken as it is.
    for (const Ref<GameObject>& line : s.checkIn.instructions->m_objectivesList)
        lines.push_back(line->Find("Info") ? TextAt(line.get(), "Info") + "|" + TextAt(line.get(), "Image/ValueText")
                                           : line->GetComponentInChildren<Text>(true)->text());
    // Turns the ids of the case into the shown texts. For a limit of 25, weight_max becomes "25kg
    // ", the translation, then "|25"; a colour is followed by the translation of general_only; a
    // city is its translation alone.
    std::vector<std::string> expected;
    for (const std::string& l : c.lines)
        expected.push_back(l == "weight_max" || l == "weight_min"
                               ? std::to_string(c.maxWeight) + "kg " + Translated(l) + "|" + std::to_string(c.maxWeight)
                           : l.rfind("color_", 0) == 0 ? Translated(l) + " " + Translated("general_only")
                                                       : Translated(l));
    EXPECT_EQ(lines, expected);

    // The HUD is opened twice with the same rules. Pictograms left over from the first opening
    // would make the second list longer than expected.
    for (int opening = 0; opening < 2; ++opening) {
        s.states->ChangeState(GameState::LUGGAGES_CHECK);
        ASSERT_TRUE(s.StepUntil([&] { return s.Hud()->IsOpened(); }, 2.0f));
        std::vector<std::string> pictos;
        for (const Ref<GameObject>& p : s.Hud()->m_pictosList) {
            // An entry that is destroyed, or marked for it, no longer counts as shown.
            if (!p || p->IsMarkedForDestroy())
                continue;
            // Only a weight pictogram has a ValueText child, so it is known by its number; the
            // others are known by their sprite's name.
            if (GameObject* value = p->Find("ValueText"))
                pictos.push_back("ValueText=" + value->GetComponent<Text>()->text());
            else
                pictos.push_back(p->GetComponent<Image>()->sprite()->name);
        }
        EXPECT_EQ(pictos, c.pictos) << "opening " << opening;
        EXPECT_EQ(s.Hud()->m_luggageWeightText->text(), "0");
        // Going back to the clipboard makes the next pass a new opening of the HUD, and the half
        // second lets that change run first.
        s.states->ChangeState(GameState::LUGGAGES_CHECK_INSTRUCTIONS);
        s.Step(0.5f);
    }
}

// Each rule is tried alone, then none, then all three, where the order must be destination,
// colour, weight. A limit of 0 with MORE_THAN means no weight rule, so colour_only expects a
// single entry. The sprite names come from the test scene: PINK has the symbol heart and so gives
// picto_heart.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckinRulesViews,
    ::testing::Values(RulesCase{"weight_only",
                                Destination::NONE,
                                LuggagesColors::NONE,
                                25,
                                WeightStatus::LESS_THAN,
                                {"ValueText=25"},
                                {"weight_max"}},
                      RulesCase{"colour_only",
                                Destination::NONE,
                                LuggagesColors::PINK,
                                0,
                                WeightStatus::MORE_THAN,
                                {"picto_heart"},
                                {"color_pink"}},
                      RulesCase{"no_rule", Destination::NONE, LuggagesColors::NONE, 0, WeightStatus::MORE_THAN, {}, {}},
                      RulesCase{"all_three",
                                Destination::TOKYO,
                                LuggagesColors::BLUE,
                                40,
                                WeightStatus::MORE_THAN,
                                {"picto_TOKYO", "picto_square", "ValueText=40"},
                                {"city_tokyo", "color_blue", "weight_min"}}),
    [](const auto& info) { return std::string(info.param.name); });
