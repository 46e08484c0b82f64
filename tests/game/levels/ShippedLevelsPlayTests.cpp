// Every level the game ships, played to its end on a small scene: a player who answers every
// object right gets 3 stars, one who answers every object wrong gets 1 star. A level that
// cannot be built, dressed or finished (a bag missing from the catalogue, a passenger whose
// objects cannot be drawn, a queue that never ends) fails here before it ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "game/core/ContentDatabase.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/levels/bags/ConveyorBeltManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/levels/BagLevelTestScene.h"
#include "game/levels/PassengerLevelTestScene.h"
#include "game/levels/CheckinLevelTestScene.h"
#include "game/ShippedContentTest.h"

namespace {

class ShippedLevels : public ShippedContentTest {
protected:
    // Whether some day that offers `level` has a VIP passenger.
    static bool OnVipDay(const LevelData* level)
    {
        for (const DayData* day : s_content->Days())
            for (const Contract* contract : day->contracts)
                if (day->HasVIPPassenger &&
                    std::find(contract->levels.begin(), contract->levels.end(), level) != contract->levels.end())
                    return true;
        return false;
    }
    static int PlayEveryLevelOfKind(int kindCode);
};

struct Outcome {
    int judged = 0;
    int stars = 0;
    bool finished = false; // SUCCESS reached
};

// Plays the built scene `s` from the intro to the results, answering each object right
// (`perfect`) or wrong from what the level says of it; `answer` gives an answer and waits for
// the next object or the level's end (false: the game did not take it or never got there).
template <class TestScene>
Outcome PlayToResults(TestScene& s, bool perfect, const std::function<bool(bool)>& answer)
{
    Outcome out;
    if (!s.EnterPlay())
        return out;
    while (s.Level()->m_numberOfObjectsChecked < s.Level()->NumberToCheck) {
        const std::optional<bool> acceptable = s.Level()->CurrentObjectIsAcceptable();
        if (!acceptable || !answer(*acceptable == perfect))
            return out;
        ++out.judged;
    }
    out.finished = s.StepUntil([&s] { return s.states->CurrentState() == GameState::SUCCESS; });
    out.stars = s.level.result;
    return out;
}

// A press, then frames until the next object waits or the last one is judged.
template <class TestScene>
bool PressAndWait(TestScene& s, bool approve)
{
    return s.Press(approve) && s.StepUntil([&s] {
        return s.ReadyForAnswer() || s.Level()->m_numberOfObjectsChecked == s.Level()->NumberToCheck;
    });
}

// Answers every bag right (`perfect`) or wrong, as the bots do, from what the level says
// about the bag under judgement.
Outcome PlayBags(const BagLevelData& shipped, const BagCatalogue& catalogue, bool perfect)
{
    std::vector<BagTemplateData> bags;
    std::set<std::string> names;
    for (const std::string& name : shipped.objectsToScan)
        if (const BagTemplateData* bag = catalogue.Find(name); bag && names.insert(name).second)
            bags.push_back(*bag);
    BagLevelTestScene s(bags, shipped.objectsToScan);
    s.level = shipped;
    s.Build();
    return PlayToResults(s, perfect, [&s](bool approve) { return PressAndWait(s, approve); });
}

Outcome PlayPassengers(const PassengerLevelData& shipped, const std::vector<ProductId>& forbidden, bool vipDay,
                       bool perfect)
{
    PassengerLevelTestScene s(shipped.passengersObjects, vipDay);
    s.level.fileName = shipped.fileName;
    s.data.rejectedArticles = forbidden;
    s.Build();
    return PlayToResults(s, perfect, [&s](bool approve) { return s.AnswerAndWait(approve); });
}

// The check-in desk with the shipped colours and destinations.
Outcome PlayCheckin(const LuggageCheckLevelData& shipped, const ContentDatabase& content, bool perfect)
{
    CheckinLevelTestScene s(shipped.luggagesList);
    s.level = shipped;
    s.colors = content.LuggageColors();
    s.data.destinationsList = content.Destinations();
    s.Build();
    return PlayToResults(s, perfect, [&s](bool approve) { return PressAndWait(s, approve); });
}

} // namespace

TEST_F(ShippedLevels, EveryLevelFileIsPlayedBySomeContract)
{
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(AS_CONTENT_DIR) / "data/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        ++files;
        const std::string name = "levels/" + entry.path().filename().string();
        const LevelData* level = s_content->FindLevel(name);
        EXPECT_NE(level, nullptr) << name << " is in no contract, so no player ever gets it";
        // The kinds the play tests below know.
        if (level) {
            EXPECT_TRUE(level->As<BagLevelData>() || level->As<PassengerLevelData>() ||
                        level->As<LuggageCheckLevelData>())
                << name << ": no play test for the kind " << level->ClassName();
        }
    }
    EXPECT_EQ(files, s_content->AllLevels().size());
}

// Plays every shipped level of the kind `kindCode` right and wrong; the number of levels.
int ShippedLevels::PlayEveryLevelOfKind(int kindCode)
{
    int played = 0;
    for (const auto& level : s_content->AllLevels()) {
        if (level->GetIntType() != kindCode)
            continue;
        SCOPED_TRACE(level->fileName);
        for (bool perfect : {true, false}) {
            SCOPED_TRACE(perfect ? "right answers" : "wrong answers");
            Outcome out;
            int expectedObjects = 0;
            if (const BagLevelData* bags = level->As<BagLevelData>()) {
                out = PlayBags(*bags, s_content->Bags(), perfect);
                expectedObjects = static_cast<int>(bags->objectsToScan.size());
            } else if (const PassengerLevelData* passengers = level->As<PassengerLevelData>()) {
                const bool vip = OnVipDay(level.get());
                out = PlayPassengers(*passengers, s_content->Game().rejectedArticles, vip, perfect);
                expectedObjects = static_cast<int>(passengers->passengersObjects.size()) + (vip ? 1 : 0);
            } else if (const LuggageCheckLevelData* checkin = level->As<LuggageCheckLevelData>()) {
                out = PlayCheckin(*checkin, *s_content, perfect);
                expectedObjects =
                    static_cast<int>(std::count_if(checkin->luggagesList.begin(), checkin->luggagesList.end(),
                                                   [](const auto& l) { return l.has_value(); }));
            }
            EXPECT_EQ(out.judged, expectedObjects);
            EXPECT_TRUE(out.finished) << "the results never came";
            EXPECT_EQ(out.stars, perfect ? 3 : 1);
        }
        ++played;
    }
    return played;
}

// One test per kind, so the three run side by side.
TEST_F(ShippedLevels, ARightPlayerGetsThreeStarsAndAWrongOneOneStarInEveryBagLevel)
{
    EXPECT_GE(PlayEveryLevelOfKind(BagLevelData::kIntType), 30);
}

TEST_F(ShippedLevels, ARightPlayerGetsThreeStarsAndAWrongOneOneStarInEveryPassengerLevel)
{
    EXPECT_GE(PlayEveryLevelOfKind(PassengerLevelData::kIntType), 13);
}

TEST_F(ShippedLevels, ARightPlayerGetsThreeStarsAndAWrongOneOneStarInEveryCheckinLevel)
{
    EXPECT_GE(PlayEveryLevelOfKind(LuggageCheckLevelData::kIntType), 13);
}
