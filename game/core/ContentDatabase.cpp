/*
 * Builds the whole content database from JSON files and then answers lookups in it.
 * ContentDatabase::Load creates an empty database and lets a ContentLoader fill it, starting with
 * the lists that stand alone and ending with game.json. From there each file reference goes
 * through Resolve, which reads days, then their contracts, then their levels, and shares a file
 * named twice. Bad content ends the load with an error, so the caller gets a full database or
 * none. The current database is a separate global pointer that Load does not set.
 */
#include "game/core/ContentDatabase.h"

#include <map>

#include "engine/core/Log.h"
#include "game/core/ContentJson.h"

using namespace ContentJson;

namespace {
// Not an owner: SetCurrent points it at a database owned elsewhere, and that database's destructor
// clears it.
ContentDatabase* g_current = nullptr;
}

// Reads the files in dependency order (bag catalogue first, since levels name its bags;
// then the game data, which pulls in airports, days, contracts and levels by reference).
class ContentLoader {
public:
    // Both arguments are kept by reference, so they must outlive the loader. A null levelKinds
    // selects the standard registry.
    ContentLoader(ContentDatabase& db, const ContentLoadOptions& options)
        : m_db(db), m_options(options),
          m_kinds(options.levelKinds ? *options.levelKinds : LevelKindRegistry::Standard())
    {}

    // The suitcase colours must also come before the game data, because ParseLevel hands them to
    // the level loaders.
    void LoadAll()
    {
        LoadBagCatalogue();
        LoadDesktopItems();
        LoadLuggageColors();
        LoadGameData();
        Log::Info("[Content] loaded " + std::to_string(m_db.m_days.size()) + " days, " +
                  std::to_string(m_db.m_contracts.size()) + " contracts, " + std::to_string(m_db.m_levels.size()) +
                  " levels, " + std::to_string(m_db.m_airports.size()) + " airports, " +
                  std::to_string(m_db.m_bags.bags.size()) + " bags");
    }

private:
    // This one string serves both to open the file and to name it in errors. With dataFolder
    // "data", "game.json" becomes "data/game.json".
    std::string Origin(const std::string& fileName) const { return m_options.dataFolder + "/" + fileName; }

    // A file the loader always needs (game.json, bags.json, ...).
    nlohmann::json ReadRootFile(const std::string& fileName, std::string_view what) const
    {
        const std::string origin = Origin(fileName);
        std::optional<nlohmann::json> json = Resources::LoadContentJson(origin);
        // No JSON value names a root file, so the error carries the file itself and an empty
        // position.
        if (!json)
            throw ContentError(origin, "", "expected " + std::string(what) + " (the file does not exist)");
        return std::move(*json);
    }

    // A file named by `reference` (the JSON value holding its name, for the error).
    nlohmann::json ReadReferencedFile(const std::string& fileName, const JsonReader& reference,
                                      std::string_view what) const
    {
        // A missing file is reported at the place that names it, since that is where the author
        // has to correct the name.
        std::optional<nlohmann::json> json = Resources::LoadContentJson(Origin(fileName));
        if (!json)
            reference.Fail("expected the name of an existing " + std::string(what) + " (" + Origin(fileName) +
                           " does not exist)");
        return std::move(*json);
    }

    // A referenced file of the wrong kind (an airport listed as a level) is the fault of the
    // file that lists it: the reference is blamed, naming the member `key` every file of the
    // kind has.
    void RequireKind(const nlohmann::json& json, const std::string& fileName, const JsonReader& reference,
                     std::string_view what, std::string_view key) const
    {
        // One member decides the kind, so a day file that lacks "contracts" is also reported at
        // its reference, as not being a day file. This runs before the parser, whose own errors
        // would point into the referenced file.
        if (json.is_object() && json.contains(key))
            return;
        reference.Fail("expected the name of " + std::string(what) + " (" + Origin(fileName) + " has no \"" +
                       std::string(key) + "\" member, so it is not one)");
    }

    // A root file that holds one list: the object `kind` of `fileName`, with the one member
    // `listKey`. `readEntry` reads each entry in order; `emptyError`, when given, refuses an
    // empty list.
    template <class ReadEntry>
    void ReadRootList(const std::string& fileName, std::string_view what, std::string_view kind,
                      std::string_view listKey, const char* emptyError, ReadEntry readEntry)
    {
        const nlohmann::json json = ReadRootFile(fileName, what);
        const JsonReader root(json, Origin(fileName));
        RequireObject(root, kind, {listKey});
        const JsonReader list = root.At(listKey);
        const std::size_t n = list.Size();
        // Only the suitcase colours pass an emptyError; the bag and desk item lists may be empty.
        if (n == 0 && emptyError)
            list.Fail(emptyError);
        for (std::size_t i = 0; i < n; ++i)
            readEntry(list.At(i));
    }

    void LoadBagCatalogue()
    {
        const auto readBag = [this](const JsonReader& entry) {
            RequireObject(entry, "a bag", {"name", "model", "articles"});
            BagTemplateData bag;
            bag.name = ReadString(entry, "name");
            // The bag is added at the end of this function, so Find sees only earlier entries
            // here. Names must be unique because Find returns the first match and would hide a
            // second bag of the same name.
            if (m_db.m_bags.Find(bag.name))
                entry.At("name").Fail("expected a bag name not used before in the catalogue (\"" + bag.name +
                                      "\" is already taken)");
            // Without "model" the bag keeps the default look set in BagTemplateData, "suitcase".
            if (entry.Has("model"))
                bag.model = ReadString(entry, "model");
            const JsonReader articles = entry.At("articles");
            const std::size_t count = articles.Size();
            for (std::size_t a = 0; a < count; ++a)
                bag.articles.push_back(ReadArticle(articles.At(a)));
            m_db.m_bags.bags.push_back(std::move(bag));
        };
        ReadRootList("bags.json", "the bag catalogue", "the bag catalogue", "bags", nullptr, readBag);
    }

    // Accepts a bare ProductId name or an object with an id and an optional family. The bare name
    // and the object without a family both go on to the default by band below.
    static ArticleData ReadArticle(const JsonReader& value)
    {
        ArticleData article;
        if (value.value().is_object()) {
            RequireObject(value, "an article", {"id", "family"});
            article.id = ReadEnum<ProductId>(value.At("id"), "ProductId");
            if (value.Has("family")) {
                // A family given in the file wins over the one the id's band would give, so an
                // article may be filed under another family.
                article.family = ReadEnum<ProductFamily>(value.At("family"), "ProductFamily");
                return article;
            }
        } else if (value.value().is_string()) {
            article.id = ReadEnum<ProductId>(value, "ProductId");
        } else {
            value.Fail("expected an article: a ProductId name, or {\"id\": ProductId, \"family\": ProductFamily}");
        }
        // An id in the 300s gives FRUITS, for example, while one in the 2000s gives nothing and is
        // refused, so that no article silently keeps the FRUITS default of ArticleData.
        const std::optional<ProductFamily> family = DefaultProductFamily(article.id);
        if (!family)
            value.Fail("expected an article with its family: " + EnumName(article.id) +
                       " has no family by default, write {\"id\": \"" + EnumName(article.id) + "\", \"family\": ...}");
        article.family = *family;
        return article;
    }

    void LoadDesktopItems()
    {
        const auto readItem = [this](const JsonReader& entry) {
            RequireObject(entry, "DesktopItem", {"item", "itemID", "shopIcon", "isUnlocked"});
            DesktopItem item;
            item.item = ReadString(entry, "item");
            item.itemID = ReadInt(entry, "itemID", NumberRange::AtLeast(0));
            // Compares with the items read so far; the new one is added only after all its members
            // have been read.
            for (const DesktopItem& other : m_db.m_desktopItems.PlayerDesktopItems)
                if (other.itemID == item.itemID)
                    entry.At("itemID").Fail("expected an itemID not used before (" + std::to_string(item.itemID) +
                                            " is already taken)");
            item.shopIcon = ReadSprite(entry.At("shopIcon"));
            item.isUnlocked = ReadBool(entry, "isUnlocked", false);
            m_db.m_desktopItems.PlayerDesktopItems.push_back(std::move(item));
        };
        ReadRootList("desktop_items.json", "the desk items", "DesktopItemsSet", "PlayerDesktopItems", nullptr,
                     readItem);
    }

    // The check-in suitcase colours: each colour once, each with a symbol of its own.
    void LoadLuggageColors()
    {
        // Refers to the database's own list, so each colour added is at once visible to the
        // duplicate checks for the next entry.
        std::vector<CheckColorData>& colors = m_db.m_luggageColors.colorData;
        const auto readColor = [this, &colors](const JsonReader& entry) {
            RequireObject(entry, "CheckColorData", {"colorName", "color", "UiPicto", "symbol"});
            CheckColorData data;
            const JsonReader name = entry.At("colorName");
            data.colorName = ReadEnum<LuggagesColors>(name, "LuggagesColors");
            // NONE is a valid name of the enum, so ReadEnum lets it through and it has to be
            // refused here.
            if (data.colorName == LuggagesColors::NONE)
                name.Fail("expected a suitcase colour (NONE is not one)");
            if (m_db.m_luggageColors.Has(data.colorName))
                name.Fail("expected a colour not listed before (" + EnumName(data.colorName) +
                          " is already in the list)");
            data.color = ReadColor(entry.At("color"));
            data.UiPicto = ReadSprite(entry.At("UiPicto"));
            const JsonReader symbol = entry.At("symbol");
            data.symbol = ReadNonEmptyString(symbol);
            // The error lists each accepted symbol, so the author can pick one without looking
            // into the code.
            if (!LuggagesCheckData::IsKnownSymbol(data.symbol)) {
                std::string known;
                for (const char* s : LuggagesCheckData::kSymbols)
                    known += (known.empty() ? "" : ", ") + std::string(s);
                symbol.Fail("expected a symbol (" + known + "; \"" + data.symbol + "\" is not one)");
            }
            // A different colour name is not enough: two colours sharing a symbol would look alike
            // to a player who goes by the symbol.
            for (const CheckColorData& other : colors)
                if (other.symbol == data.symbol)
                    symbol.Fail("expected a symbol no other colour has (" + EnumName(other.colorName) +
                                " already shows \"" + data.symbol + "\"): the symbol tells the colours apart");
            colors.push_back(std::move(data));
        };
        ReadRootList("luggage_colors.json", "the suitcase colours", "LuggagesCheckData", "colorData",
                     "expected at least one colour", readColor);
    }

    void LoadGameData()
    {
        const std::string fileName = "game.json";
        const nlohmann::json json = ReadRootFile(fileName, "the game data");
        const JsonReader root(json, Origin(fileName));
        RequireObject(root, "GameData",
                      {"daysList",
                       "conveyorBeltSpeed",
                       "showTimeBeforeThrow",
                       "showTimeOnFail",
                       "rejectedArticles",
                       "scanCooldown",
                       "scanMovementSensibility",
                       "scanDelay",
                       "scanRadius",
                       "destinationsList",
                       "homeWonCoins",
                       "vipWonCoins",
                       "homeCoinsCooldown",
                       "successCoinsMultiplier",
                       "vIPContractSpawnChance",
                       "vIPContractCoinMultiplier",
                       "smallPlanePassengers",
                       "mediumPlanePassengers",
                       "largePlanePassengers",
                       "vipPlanePassengers"});
        // Refers to the database's own GameData, which LoadDestinations and ParseLevel also reach
        // through m_db, so values stored here are visible to them straight away.
        GameData& game = m_db.m_game;

        game.conveyorBeltSpeed = ReadFloat(root, "conveyorBeltSpeed", NumberRange::Above(0));
        // The number before the range is the fallback for a file without the member: 1 second
        // here, within the allowed 0 to 10. conveyorBeltSpeed above is read without a fallback.
        game.showTimeBeforeThrow = ReadFloat(root, "showTimeBeforeThrow", 1.0f, NumberRange::Between(0, 10));
        game.showTimeOnFail = ReadFloat(root, "showTimeOnFail", 1.25f, NumberRange::Between(0, 10));
        const JsonReader rejected = root.At("rejectedArticles");
        game.rejectedArticles = ReadEnumList<ProductId>(rejected, "ProductId");
        if (game.rejectedArticles.empty())
            rejected.Fail("expected at least one ProductId (passenger levels need forbidden objects)");
        game.scanCooldown = ReadFloat(root, "scanCooldown", 0.25f, NumberRange::AtLeast(0));
        // When the member is absent, the default that GameData gives this field stays in place.
        if (root.Has("scanMovementSensibility"))
            game.scanMovementSensibility = ReadVec2(root.At("scanMovementSensibility"));
        game.scanDelay = ReadFloat(root, "scanDelay", 0.5f, NumberRange::AtLeast(0));
        game.scanRadius = ReadFloat(root, "scanRadius", 0.4f, NumberRange::Above(0));
        game.homeWonCoins = ReadInt(root, "homeWonCoins", 100, NumberRange::AtLeast(0));
        game.vipWonCoins = ReadInt(root, "vipWonCoins", 500, NumberRange::AtLeast(0));
        game.homeCoinsCooldown = ReadFloat(root, "homeCoinsCooldown", 1.0f, NumberRange::AtLeast(0));
        game.successCoinsMultiplier = ReadInt(root, "successCoinsMultiplier", 5, NumberRange::AtLeast(1));
        game.vIPContractSpawnChance = ReadFloat(root, "vIPContractSpawnChance", NumberRange::Between(0, 1));
        game.vIPContractCoinMultiplier = ReadFloat(root, "vIPContractCoinMultiplier", NumberRange::Above(0));
        game.smallPlanePassengers = ReadMinMaxInt(root.At("smallPlanePassengers"));
        game.mediumPlanePassengers = ReadMinMaxInt(root.At("mediumPlanePassengers"));
        game.largePlanePassengers = ReadMinMaxInt(root.At("largePlanePassengers"));
        game.vipPlanePassengers = ReadMinMaxInt(root.At("vipPlanePassengers"));

        // Must run before the days: resolving a day reads its contracts and levels, and ParseLevel
        // passes the destinations list to the level loaders, which would otherwise see it empty.
        LoadDestinations(root.At("destinationsList"));

        const JsonReader days = root.At("daysList");
        const std::size_t dayCount = days.Size();
        // Days past the end of the list are drawn from entries 1 onwards, never the same twice
        // in a row, which needs at least two entries besides the first day.
        if (dayCount < 3)
            days.Fail("expected at least 3 days (" + std::to_string(dayCount) + " given)");
        // A day file listed twice gives the same DayData both times, so the two entries also share
        // its indexOfChosenContract.
        for (std::size_t i = 0; i < dayCount; ++i)
            game.daysList.push_back(Resolve(days.At(i), m_dayFiles));
    }

    void LoadDestinations(const JsonReader& list)
    {
        GameData& game = m_db.m_game;
        const std::size_t n = list.Size();
        if (n == 0)
            list.Fail("expected at least one destination");
        for (std::size_t i = 0; i < n; ++i) {
            const JsonReader entry = list.At(i);
            RequireObject(entry, "DestinationData",
                          {"destination", "destinationFile", "multiplicator", "daysToUnlock"});
            DestinationData data;
            const JsonReader destination = entry.At("destination");
            data.destination = ReadEnum<Destination>(destination, "Destination");
            if (data.destination == Destination::NONE)
                destination.Fail("expected a destination city (NONE is not one)");
            // The index is negative while the city is not in the list. The entry is added at the
            // end of the loop, so this finds only earlier ones.
            if (game.GetDestinationIndex(data.destination) >= 0)
                destination.Fail("expected a destination not listed before (" + EnumName(data.destination) +
                                 " is already in the list)");
            const JsonReader file = entry.At("destinationFile");
            const AirportData* airport = Resolve(file, m_airportFiles);
            // The city is written both in the list and in the airport file. They must agree,
            // because Airport() searches by the city in the list but returns the data of the file.
            if (airport->airport != data.destination)
                file.Fail("expected the airport file of " + EnumName(data.destination) + " (" +
                          Origin(airport->fileName) + " is the airport of " + EnumName(airport->airport) + ")");
            data.destinationFile = airport;
            data.multiplicator = ReadFloat(entry, "multiplicator", NumberRange::Above(0));
            data.daysToUnlock = ReadInt(entry, "daysToUnlock", NumberRange::AtLeast(0));
            // The first day needs a destination: the head of the list is unlocked from the start.
            if (i == 0 && data.daysToUnlock != 0)
                entry.At("daysToUnlock").Fail("expected 0 for the first destination (it is unlocked from the start)");
            game.destinationsList.push_back(data);
        }
    }

    // One kind of asset file: how content names it ("a day file"), the member every file of the
    // kind has, where its assets are kept and how one is read. Each file is read once.
    template <class Asset>
    struct AssetFiles {
        std::string_view aFile;
        std::string_view file;
        std::string_view key;
        // Refers to the vector in the database that owns the assets, so they outlive the loader.
        std::vector<std::unique_ptr<Asset>>& loaded;
        // Reads the file's object `root` into a new asset named `fileName`.
        std::unique_ptr<Asset> (ContentLoader::*parse)(const JsonReader& root, const std::string& fileName);
        // An index into `loaded` that owns nothing. Its empty initializer lets the tables at the
        // end of the class leave it out.
        std::map<std::string, Asset*, std::less<>> byFile{};
    };

    // The asset of the file `reference` names, read the first time the file is named and
    // shared by every later reference.
    template <class Asset>
    Asset* Resolve(const JsonReader& reference, AssetFiles<Asset>& files)
    {
        // The name as returned here is the key of byFile, and it also becomes the asset's
        // fileName, by which FindDay, FindContract and FindLevel search.
        const std::string fileName = ReadFileReference(reference, files.aFile);
        if (auto it = files.byFile.find(fileName); it != files.byFile.end())
            return it->second;
        const nlohmann::json json = ReadReferencedFile(fileName, reference, files.file);
        RequireKind(json, fileName, reference, files.aFile, files.key);
        const JsonReader root(json, Origin(fileName));
        // Parsing can call Resolve again, but for another kind: a day resolves contracts and a
        // contract resolves levels. The chain ends at the level, so the asset can be recorded
        // after it is parsed without the risk of an endless loop.
        std::unique_ptr<Asset> asset = (this->*files.parse)(root, fileName);
        Asset* result = asset.get();
        // The vector holds unique_ptrs, so when it grows the owners move and the assets stay put.
        // That keeps the raw pointers in byFile, days and contracts valid.
        files.loaded.push_back(std::move(asset));
        files.byFile.emplace(fileName, result);
        return result;
    }

    std::unique_ptr<AirportData> ParseAirport(const JsonReader& root, const std::string& fileName)
    {
        RequireObject(root, "AirportData",
                      {"airport", "airportName", "cityName", "contractSprite", "successSprite", "inGameSprite",
                       "pictoSprite", "luggageIndicatorTexture", "citySprite", "cityTicket", "passportTicket",
                       "cityColor"});
        auto airport = std::make_unique<AirportData>();
        airport->fileName = fileName;
        airport->airport = ReadEnum<Destination>(root.At("airport"), "Destination");
        // The members guarded by Has are optional and keep their empty default; the others are
        // read unconditionally.
        if (root.Has("airportName"))
            airport->airportName = ReadString(root, "airportName");
        airport->cityName = ReadString(root, "cityName");
        airport->contractSprite = ReadSprite(root.At("contractSprite"));
        airport->successSprite = ReadSprite(root.At("successSprite"));
        airport->inGameSprite = ReadTexture(root.At("inGameSprite"));
        airport->pictoSprite = ReadSprite(root.At("pictoSprite"));
        airport->luggageIndicatorTexture = ReadTexture(root.At("luggageIndicatorTexture"));
        if (root.Has("citySprite"))
            airport->citySprite = ReadSprite(root.At("citySprite"));
        if (root.Has("cityTicket"))
            airport->cityTicket = ReadSprite(root.At("cityTicket"));
        if (root.Has("passportTicket"))
            airport->passportTicket = ReadSprite(root.At("passportTicket"));
        airport->cityColor = ReadColor(root.At("cityColor"));
        return airport;
    }

    std::unique_ptr<DayData> ParseDay(const JsonReader& root, const std::string& fileName)
    {
        RequireObject(root, "DayData", {"MinContracts", "MaxContracts", "HasVIPPassenger", "contracts"});
        auto day = std::make_unique<DayData>();
        day->fileName = fileName;
        day->HasVIPPassenger = ReadBool(root, "HasVIPPassenger", false);
        const JsonReader contracts = root.At("contracts");
        const std::size_t n = contracts.Size();
        // The contract board needs at least one contract to show.
        if (n == 0)
            contracts.Fail("expected at least one contract");
        // Days that name the same contract file share one Contract object, including the Airport,
        // multiplicator and sortedLevels that ResetRunTimeValues clears.
        for (std::size_t i = 0; i < n; ++i)
            day->contracts.push_back(Resolve(contracts.At(i), m_contractFiles));
        // Both limits fall back to the number of contracts: with 4 listed and neither limit given,
        // the day has 4 and 4; with only a MinContracts of 2, it has 2 and 4.
        day->MinContracts = ReadInt(root, "MinContracts", static_cast<int>(n), NumberRange::AtLeast(0));
        day->MaxContracts = ReadInt(root, "MaxContracts", static_cast<int>(n), NumberRange::AtLeast(day->MinContracts));
        return day;
    }

    std::unique_ptr<Contract> ParseContract(const JsonReader& root, const std::string& fileName)
    {
        RequireObject(root, "Contract", {"MinMoney", "MaxMoney", "levels"});
        auto contract = std::make_unique<Contract>();
        contract->fileName = fileName;
        contract->MinMoney = ReadFloat(root, "MinMoney", NumberRange::AtLeast(0));
        // MinMoney is read first because it is the lower bound here: with a MinMoney of 50, a
        // MaxMoney of 40 is refused and 50 is accepted.
        contract->MaxMoney = ReadFloat(root, "MaxMoney", NumberRange::AtLeast(contract->MinMoney));
        const JsonReader levels = root.At("levels");
        const std::size_t n = levels.Size();
        if (n == 0)
            levels.Fail("expected at least one level");
        // Keeps the authored order. A level named twice appears twice as the same object, so both
        // places share its result and resultMoney.
        for (std::size_t i = 0; i < n; ++i)
            contract->levels.push_back(Resolve(levels.At(i), m_levelFiles));
        return contract;
    }

    std::unique_ptr<LevelData> ParseLevel(const JsonReader& root, const std::string& fileName)
    {
        // Only the object itself is checked here, because the allowed members depend on the kind.
        // The kind's loader checks them, as LoadBagLevel does.
        if (!root.value().is_object())
            root.Fail("expected an object (a level)");
        const JsonReader type = root.At("type");
        // Called only on the error paths, so the list of names is not built for a valid level.
        const auto known = [this] {
            std::string names;
            for (const std::string& name : m_kinds.ClassNames())
                names += (names.empty() ? "" : ", ") + name;
            return names;
        };
        if (!type.value().is_string())
            type.Fail("expected a level type (" + known() + ")");
        const LevelKindRegistry::Kind* kind = m_kinds.Find(type.value().get_ref<const std::string&>());
        if (!kind)
            type.Fail("expected a level type (" + known() + "; \"" + type.String() + "\" is not one)");
        // Lends the loader the data read so far. The bags, colours and destinations are already in
        // place, because levels are reached only through the days, which come last.
        const LevelLoadContext context{m_db.m_bags, m_options.templateExists, &m_db.m_luggageColors,
                                       &m_db.m_game.destinationsList};
        std::unique_ptr<LevelData> level = kind->loader(root, context);
        // The loader receives no file name, so it is set here for every kind of level. FindLevel
        // depends on it.
        level->fileName = fileName;
        return level;
    }

    // Must stay declared before the AssetFiles members: members are initialized in declaration
    // order, and those bind to vectors inside m_db.
    ContentDatabase& m_db;
    const ContentLoadOptions& m_options;
    const LevelKindRegistry& m_kinds;
    AssetFiles<AirportData> m_airportFiles{"an airport file", "airport file", "airport", m_db.m_airports,
                                           &ContentLoader::ParseAirport};
    AssetFiles<DayData> m_dayFiles{"a day file", "day file", "contracts", m_db.m_days, &ContentLoader::ParseDay};
    AssetFiles<Contract> m_contractFiles{"a contract file", "contract file", "levels", m_db.m_contracts,
                                         &ContentLoader::ParseContract};
    AssetFiles<LevelData> m_levelFiles{"a level file", "level file", "type", m_db.m_levels, &ContentLoader::ParseLevel};
};

std::unique_ptr<ContentDatabase> ContentDatabase::Load(const ContentLoadOptions& options)
{
    std::unique_ptr<ContentDatabase> db(new ContentDatabase());
    // If loading throws, `db` is destroyed on the way out together with what was read up to then,
    // and the current database stays as it was.
    ContentLoader(*db, options).LoadAll();
    return db;
}

ContentDatabase::~ContentDatabase()
{
    // Only the current database clears the pointer. If B has replaced A as current, destroying A
    // leaves B in place.
    if (g_current == this)
        g_current = nullptr;
}

ContentDatabase* ContentDatabase::Current() { return g_current; }

// Takes no ownership and does not delete the database set before; null leaves no current one.
void ContentDatabase::SetCurrent(ContentDatabase* content) { g_current = content; }

const AirportData* ContentDatabase::Airport(Destination dest) const
{
    // A city missing from destinationsList has a negative index and gives nullptr. In a loaded
    // database each listed entry has its airport, since Resolve either returns one or fails.
    const int index = m_game.GetDestinationIndex(dest);
    return index < 0 ? nullptr : m_game.destinationsList[static_cast<std::size_t>(index)].destinationFile;
}

// The name must match the one used in the content exactly, without the data folder. Only days
// reached from game.json are found; the database keeps ownership of the result.
DayData* ContentDatabase::FindDay(std::string_view fileName) const
{
    for (const auto& day : m_days)
        if (day->fileName == fileName)
            return day.get();
    return nullptr;
}

Contract* ContentDatabase::FindContract(std::string_view fileName) const
{
    // Searches the contracts of all days, each file once however many days name it.
    for (const auto& contract : m_contracts)
        if (contract->fileName == fileName)
            return contract.get();
    return nullptr;
}

LevelData* ContentDatabase::FindLevel(std::string_view fileName) const
{
    // Level names follow the same rule, and levels of every kind are in this one list.
    for (const auto& level : m_levels)
        if (level->fileName == fileName)
            return level.get();
    return nullptr;
}

// Puts back the fields that change outside loading, so that the same database can serve again
// without reading the files. Authored values stay, and pointers to the assets remain valid.
void ContentDatabase::ResetRunTimeValues()
{
    for (const auto& contract : m_contracts) {
        contract->Airport = nullptr;
        // 1 is neutral for a factor, where 0 would wipe out whatever it multiplies.
        contract->multiplicator = 1;
        contract->sortedLevels.clear();
    }
    for (const auto& day : m_days)
        day->indexOfChosenContract = 0;
    // Goes through the database's own list, so a level shared by several contracts is reset once
    // and levels in no chosen contract are reset too.
    for (const auto& level : m_levels) {
        level->result = 0;
        level->resultMoney = 0;
    }
}
