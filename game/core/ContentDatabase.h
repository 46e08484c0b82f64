#pragma once
// Every configuration asset of the game, loaded and validated once at start-up and owned
// here for the life of the app. Assets point at each other with plain pointers into this
// database (day -> contracts -> levels, destination -> airport); nothing else owns them.
//
//   auto content = ContentDatabase::Load();          // throws ContentError on bad content
//   GameData& game = content->Game();
//   for (DayData* day : content->Days()) for (Contract* c : day->contracts) ...
//
// Files (under the content folder's data/): game.json (GameData, naming the day and airport
// files), days/*.json, contracts/*.json, levels/*.json, airports/*.json, bags.json (the bag
// catalogue), desktop_items.json and luggage_colors.json (the check-in suitcase colours). A file referenced several times is loaded once and
// shared. The format is documented in docs/content.md.
//
// Run-time fields (a contract's Airport and multiplicator, its sorted levels, a day's
// chosen contract, a level's result) are written during play and live in memory only;
// ResetRunTimeValues() puts them back to their initial values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/AirportData.h"
#include "game/core/BagCatalogue.h"
#include "game/core/Contract.h"
#include "game/core/DayData.h"
#include "game/core/DesktopItemsSet.h"
#include "game/core/GameData.h"
#include "game/core/LevelData.h"
#include "game/core/LevelKindRegistry.h"
#include "game/core/LuggagesCheckData.h"

struct ContentLoadOptions {
    // Folder of the data files, relative to the content folder (Resources::ContentRoot()).
    std::string dataFolder = "data";
    // Level kinds that level files may name; null: LevelKindRegistry::Standard().
    const LevelKindRegistry* levelKinds = nullptr;
    // When set, bag names in levels must also be templates the scene knows.
    TemplateNameCheck templateExists;
};

class ContentDatabase {
public:
    // Loads and checks everything; throws ContentError (file, JSON pointer, what was
    // expected) at the first problem, so a half-loaded database never exists.
    static std::unique_ptr<ContentDatabase> Load(const ContentLoadOptions& options = {});

    // The database the running game reads; set by the app after loading (not owned).
    static ContentDatabase* Current();
    static void SetCurrent(ContentDatabase* content);

    GameData& Game() { return m_game; }
    const GameData& Game() const { return m_game; }
    const std::vector<DayData*>& Days() const { return m_game.daysList; }
    const std::vector<DestinationData>& Destinations() const { return m_game.destinationsList; }
    const BagCatalogue& Bags() const { return m_bags; }
    const DesktopItemsSet& DesktopItems() const { return m_desktopItems; }
    // The check-in suitcase colours (its weight pictograms are the scene's, unset here).
    const LuggagesCheckData& LuggageColors() const { return m_luggageColors; }

    // Every loaded asset of a kind, in load order (each file once).
    const std::vector<std::unique_ptr<DayData>>& AllDays() const { return m_days; }
    const std::vector<std::unique_ptr<Contract>>& AllContracts() const { return m_contracts; }
    const std::vector<std::unique_ptr<LevelData>>& AllLevels() const { return m_levels; }
    const std::vector<std::unique_ptr<AirportData>>& AllAirports() const { return m_airports; }

    // The airport of `dest`'s entry in the destination list, or nullptr.
    const AirportData* Airport(Destination dest) const;
    // Assets by the file name content uses to reference them ("levels/bag_01.json"), or nullptr.
    DayData* FindDay(std::string_view fileName) const;
    Contract* FindContract(std::string_view fileName) const;
    LevelData* FindLevel(std::string_view fileName) const;

    // Puts every run-time field back to its initial value (a new run of the same content).
    void ResetRunTimeValues();

    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;
    ~ContentDatabase();

private:
    ContentDatabase() = default;
    friend class ContentLoader;

    GameData m_game;
    BagCatalogue m_bags;
    DesktopItemsSet m_desktopItems;
    LuggagesCheckData m_luggageColors;
    std::vector<std::unique_ptr<DayData>> m_days;
    std::vector<std::unique_ptr<Contract>> m_contracts;
    std::vector<std::unique_ptr<LevelData>> m_levels;
    std::vector<std::unique_ptr<AirportData>> m_airports;
};
