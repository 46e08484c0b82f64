#pragma once
// A content tree written to the temporary folder from JSON files named relative to data/,
// made the content root while it lives (the previous root is put back at the end), and the
// smallest campaign the loader accepts around one level, for tests of content checks.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/core/ContentDatabase.h"

class ContentFolder {
public:
    explicit ContentFolder(const std::map<std::string, nlohmann::json>& files, const std::string& prefix = "as-content")
    {
        static std::atomic<int> counter{0};
        m_root = std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        for (const auto& [name, value] : files)
            Write(name, value.dump(2));
        m_previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(m_root);
    }
    ~ContentFolder()
    {
        Resources::SetContentRoot(m_previousRoot);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    // Writes `text` as data/`name` (the folders made as needed).
    void Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = m_root / "data" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousRoot;
};

// One destination (NY, its badge `nyBadge`) and three days sharing one contract of the one
// level `levelFile`; the level file itself, the bags, the desk items and the suitcase colours
// are the test's to add.
inline std::map<std::string, nlohmann::json> OneLevelCampaign(const std::string& levelFile, const std::string& nyBadge)
{
    using nlohmann::json;
    std::map<std::string, json> files;
    files["game.json"] = json::parse(R"({
        "conveyorBeltSpeed": 3, "rejectedArticles": ["KATANA"],
        "vIPContractSpawnChance": 0.25, "vIPContractCoinMultiplier": 2,
        "smallPlanePassengers": {"min": 10, "max": 20}, "mediumPlanePassengers": {"min": 20, "max": 30},
        "largePlanePassengers": {"min": 30, "max": 40}, "vipPlanePassengers": {"min": 1, "max": 5},
        "destinationsList": [{"destination": "NY", "destinationFile": "airports/ny.json",
                              "multiplicator": 1, "daysToUnlock": 0}],
        "daysList": ["days/d1.json", "days/d2.json", "days/d3.json"]})");
    files["airports/ny.json"] = json::parse(R"({
        "airport": "NY", "cityName": "city_new_york", "contractSprite": "contract_ny",
        "successSprite": "success_ny", "inGameSprite": "backdrop_ny", "pictoSprite": "picto_ny",
        "cityColor": "#9FC5E8"})");
    files["airports/ny.json"]["luggageIndicatorTexture"] = nyBadge;
    for (const char* day : {"days/d1.json", "days/d2.json", "days/d3.json"})
        files[day] = json::parse(R"({"contracts": ["contracts/c.json"]})");
    files["contracts/c.json"] = {{"MinMoney", 10}, {"MaxMoney", 20}, {"levels", json::array({levelFile})}};
    return files;
}

// What loading `files` says once `edit` has changed the file `file` of them: the content
// error; none, and a test failure, when the content loads.
inline std::optional<ContentError> LoadError(std::map<std::string, nlohmann::json> files, const std::string& file,
                                             const std::function<void(nlohmann::json&)>& edit)
{
    edit(files.at(file));
    ContentFolder folder(files);
    try {
        ContentDatabase::Load();
    } catch (const ContentError& e) {
        return e;
    }
    ADD_FAILURE() << "loaded without error";
    return std::nullopt;
}
