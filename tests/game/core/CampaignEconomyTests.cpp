// The shipped campaign as a whole: its shape (days, flights, kinds, VIP days), the destination
// schedule, and the coins table of docs/content.md recomputed from the shipped files, so the
// documented pace of the economy and the files never drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/core/BagLevelData.h"
#include "game/core/ContentDatabase.h"
#include "game/meta/ProgressionData.h"
#include "game/meta/ShopData.h"
#include "game/ShippedContentTest.h"

namespace {

class Campaign : public ShippedContentTest {};

// A flight's 3-star pay to a city of factor `factor`: each level pays its share, rounded up in
// single precision as the level end computes it.
int FlightPay(const Contract& c, float factor)
{
    const int n = static_cast<int>(c.levels.size());
    const float share = (c.MaxMoney * factor * 1.0f) / static_cast<float>(n);
    return static_cast<int>(std::ceil(share)) * n;
}

// One authored day as the reference player lives it (docs/content.md, "Coins").
struct DayRow {
    int day = 0;
    std::string flights; // "3 / 2 / 1"
    std::string firstTo; // the forced city, or "any of N"
    int payMin = 0, payMax = 0;
    double expected = 0;
    long coinsSoFar = 0;
    std::string unlocks; // names joined with ", ", or "-"
};

// Plays the authored days by the game's rules: the destination draw and unlocks of each
// completed day, the board's first flight at 3 stars, the unlock list's entries by levels.
std::vector<DayRow> ReferenceDays(const ContentDatabase& content, const ProgressionData& progression)
{
    const auto& dests = content.Destinations();
    std::size_t unlocked = 0;
    while (unlocked < dests.size() && dests[unlocked].daysToUnlock == 0)
        ++unlocked;
    int counter = 0;
    bool forced = false;
    int levels = 0;
    double coins = 0;
    std::vector<DayRow> rows;
    for (std::size_t d = 0; d < content.Days().size(); ++d) {
        const DayData& day = *content.Days()[d];
        const Contract& first = *day.contracts.front();
        DayRow row;
        row.day = static_cast<int>(d + 1);
        for (std::size_t i = 0; i < day.contracts.size(); ++i)
            row.flights += (i ? " / " : "") + std::to_string(day.contracts[i]->levels.size());
        std::vector<int> pays;
        if (forced) {
            row.firstTo = EnumName(dests[unlocked - 1].destination);
            pays.push_back(FlightPay(first, dests[unlocked - 1].multiplicator));
        } else {
            row.firstTo = "any of " + std::to_string(unlocked);
            for (std::size_t i = 0; i < unlocked; ++i)
                pays.push_back(FlightPay(first, dests[i].multiplicator));
        }
        row.payMin = *std::min_element(pays.begin(), pays.end());
        row.payMax = *std::max_element(pays.begin(), pays.end());
        for (int p : pays)
            row.expected += p;
        row.expected /= static_cast<double>(pays.size());
        const int before = levels;
        levels += static_cast<int>(first.levels.size());
        int bound = 0;
        std::string reached;
        double listCoins = 0;
        for (const UnlockData& entry : progression.objectsToUnlock) {
            bound += entry.miniGamesToUnlock;
            if (bound > before && bound <= levels) {
                reached += (reached.empty() ? "" : ", ") + entry.name;
                if (entry.type == UnlockType::Coin)
                    listCoins += entry.coinsToGain;
            }
        }
        row.unlocks = reached.empty() ? "-" : reached;
        coins += row.expected + listCoins;
        row.coinsSoFar = std::lround(coins);
        rows.push_back(row);
        // The day is completed: the next destination's counter, or its unlock.
        if (unlocked < dests.size()) {
            if (counter < dests[unlocked].daysToUnlock) {
                forced = false;
                ++counter;
            } else {
                counter = 0;
                ++unlocked;
                forced = true;
            }
        }
    }
    return rows;
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::string DocText()
{
    std::ifstream in(std::filesystem::path(AS_SOURCE_DIR) / "docs/content.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The rows of the coins table: the table after the "### Coins" heading.
std::vector<std::vector<std::string>> DocCoinRows(const std::string& doc)
{
    std::vector<std::vector<std::string>> rows;
    const auto at = doc.find("### Coins");
    if (at == std::string::npos)
        return rows;
    std::istringstream lines(doc.substr(at));
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind('|', 0) != 0) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        std::vector<std::string> cells;
        std::stringstream cellStream(line.substr(1));
        std::string cell;
        while (std::getline(cellStream, cell, '|'))
            cells.push_back(Trim(cell));
        if (!cells.empty() && !cells[0].empty() && std::isdigit(static_cast<unsigned char>(cells[0][0])))
            rows.push_back(cells);
    }
    return rows;
}

double NumberAfter(const std::string& doc, const std::string& pattern)
{
    std::smatch m;
    if (!std::regex_search(doc, m, std::regex(pattern)))
        return -1;
    return std::stod(m[1].str());
}

} // namespace

TEST_F(Campaign, FourteenDaysOrMoreOfMixedFlightsWithEveryKindEarlyAndVipPassengers)
{
    const auto& days = s_content->Days();
    ASSERT_GE(days.size(), 14u);
    int vipDays = 0;
    std::set<std::string> kindsByDayFour;
    for (std::size_t d = 0; d < days.size(); ++d) {
        SCOPED_TRACE(days[d]->fileName);
        vipDays += days[d]->HasVIPPassenger ? 1 : 0;
        std::set<std::size_t> sizes;
        bool mixed = false;
        for (const Contract* c : days[d]->contracts) {
            sizes.insert(c->levels.size());
            std::set<int> kinds;
            for (const LevelData* level : c->levels) {
                kinds.insert(level->GetIntType());
                if (d < 4)
                    kindsByDayFour.insert(std::string(level->ClassName()));
            }
            mixed = mixed || kinds.size() > 1;
        }
        if (d == 0)
            continue; // the tutorial
        EXPECT_EQ(sizes, (std::set<std::size_t>{1, 2, 3}));
        EXPECT_TRUE(mixed) << "no flight of the day mixes level kinds";
        // The first page is the day's longest flight, which plays the most kinds.
        EXPECT_EQ(days[d]->contracts.front()->levels.size(), 3u);
    }
    EXPECT_GE(vipDays, 3);
    for (const std::string& kind : LevelKindRegistry::Standard().ClassNames())
        EXPECT_EQ(kindsByDayFour.count(kind), 1u) << kind << " is not played within the first four days";
}

TEST_F(Campaign, EveryDestinationIsUnlockedAndFlownWithinTheAuthoredDays)
{
    const auto& dests = s_content->Destinations();
    std::size_t unlocked = 0;
    while (unlocked < dests.size() && dests[unlocked].daysToUnlock == 0)
        ++unlocked;
    int counter = 0;
    std::map<Destination, int> flownOnDay; // a new city is forced on the next day's first flight
    const int days = static_cast<int>(s_content->Days().size());
    for (int completed = 1; completed <= days && unlocked < dests.size(); ++completed) {
        if (counter < dests[unlocked].daysToUnlock) {
            ++counter;
        } else {
            counter = 0;
            flownOnDay[dests[unlocked].destination] = completed + 1;
            ++unlocked;
        }
    }
    ASSERT_EQ(unlocked, dests.size()) << "not every destination is unlocked by the end of the authored days";
    for (const auto& [dest, day] : flownOnDay)
        EXPECT_LE(day, days) << EnumName(dest) << " is first flown on day " << day;
}

TEST_F(Campaign, TheCoinsTableOfTheContentDocMatchesTheShippedFiles)
{
    const ProgressionData progression = ProgressionData::Load();
    const std::vector<DayRow> expected = ReferenceDays(*s_content, progression);
    const std::string doc = DocText();
    const auto rows = DocCoinRows(doc);
    ASSERT_EQ(rows.size(), expected.size()) << "one row per authored day in docs/content.md";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DayRow& e = expected[i];
        const auto& r = rows[i];
        SCOPED_TRACE("day " + std::to_string(e.day));
        ASSERT_EQ(r.size(), 8u);
        EXPECT_EQ(r[0], std::to_string(e.day));
        EXPECT_EQ(r[1], e.flights);
        EXPECT_EQ(r[2], s_content->Days()[i]->HasVIPPassenger ? "yes" : "");
        EXPECT_EQ(r[3], e.firstTo);
        const std::string pay = e.payMin == e.payMax ? std::to_string(e.payMin)
                                                     : std::to_string(e.payMin) + "\u2013" + std::to_string(e.payMax);
        EXPECT_EQ(r[4], pay);
        EXPECT_NEAR(std::stod(r[5]), e.expected, 0.051);
        EXPECT_NEAR(std::stod(r[6]), static_cast<double>(e.coinsSoFar), 1.0);
        EXPECT_EQ(r[7], e.unlocks);
    }

    // The pace stated under the table: the average outfit item and the days it takes.
    const ShopData shop = ShopData::Load();
    double total = 0;
    int priced = 0;
    for (const auto* list : {&shop.badges, &shop.hats, &shop.glasses, &shop.facialHair, &shop.suits})
        for (const ShopElement& item : *list)
            if (item.price > 0) {
                total += item.price;
                ++priced;
            }
    ASSERT_GT(priced, 0);
    double daily = 0;
    for (std::size_t i = 1; i < expected.size(); ++i)
        daily += expected[i].expected;
    daily /= static_cast<double>(expected.size() - 1);
    EXPECT_EQ(NumberAfter(doc, R"(The\s+(\d+)\s+priced\s+outfit\s+items)"), priced);
    EXPECT_NEAR(NumberAfter(doc, R"(cost\s+(\d+)\s+coins\s+on\s+average)"), total / priced, 1.0);
    EXPECT_NEAR(NumberAfter(doc, R"(earns\s+(\d+)\s+coins\s+a\s+day\s+on\s+average)"), daily, 1.0);
    EXPECT_NEAR(NumberAfter(doc, R"(takes\s+about\s+([\d.]+)\s+days)"), total / priced / daily, 0.051);
    // What the numbers are meant to give: an average item every two days or so.
    EXPECT_GE(total / priced / daily, 1.5);
    EXPECT_LE(total / priced / daily, 2.5);
    EXPECT_NEAR(NumberAfter(doc, R"(has\s+earned\s+(\d+)\s+coins)"), static_cast<double>(expected.back().coinsSoFar),
                1.0);
}

TEST_F(Campaign, BagsBringNewObjectsAFewAtATimeAfterTheFirstDays)
{
    // The objects a player first sees in the bags of each day, over every flight of the day.
    std::set<ProductId> seen;
    const auto& days = s_content->Days();
    for (std::size_t d = 0; d < days.size(); ++d) {
        std::set<ProductId> fresh;
        for (const Contract* c : days[d]->contracts)
            for (const LevelData* level : c->levels)
                if (const BagLevelData* bags = level->As<BagLevelData>())
                    for (const std::string& name : bags->objectsToScan)
                        if (const BagTemplateData* bag = s_content->Bags().Find(name))
                            for (const ArticleData& a : bag->articles)
                                if (!seen.count(a.id))
                                    fresh.insert(a.id);
        if (d >= 5) { // the everyday objects come on days 1 to 5
            EXPECT_LE(fresh.size(), 8u) << days[d]->fileName;
        }
        seen.insert(fresh.begin(), fresh.end());
    }
}
