// The save store: the persisted format (key names, types, defaults), write on read, the
// boolean rule, the composed keys and the save-version wipe.
#include <gtest/gtest.h>

#include <limits>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/core/CustomizationID.h"
#include "game/core/Destination.h"
#include "game/core/SaveKeys.h"
#include "game/core/SaveManager.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A scene holding only the save store's component, created with `version`.
struct SaveScene {
    // The constructor's BuildScope closes when the constructor returns, and the component's
    // creation hook runs at that point. By the time a test gets its SaveScene, the stored version
    // has therefore been compared with `version` and, if they differ, the store has been wiped.
    // Keys a test wants present before that check must be written before it constructs a
    // SaveScene.
    explicit SaveScene(const std::string& version = "1.0")
    {
        Scene::BuildScope build(scene);
        manager = scene.CreateObject("SaveManager")->AddComponent<SaveManager>();
        // Must be set while the BuildScope is still open: the creation hook reads it, and a later
        // assignment would come after the version check.
        manager->m_saveVersion = version;
    }
    Scene scene;
    // Not owned: it points at a component inside `scene` and is valid only as long as that scene
    // lives.
    SaveManager* manager = nullptr;
};

// PlayerPrefs works on one global store pointer, so each test installs its own store and takes it
// out again. A SaveScene is a local of the test body, so it is destroyed before TearDown, while
// the store is still attached.
class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(&m_store); }
    // Detaches before m_store is destroyed with the fixture, so the global pointer never outlives
    // the store it points at.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    PrefsStore m_store; // in memory: every test starts from an empty store
};

// Looks at the raw entry, which shows its type and has no default to hide a missing key behind.
// Tests that use `->` on the result directly have written that key just before.
std::optional<PrefEntry> Stored(const std::string& key) { return PlayerPrefs::Store().Entry(key); }

} // namespace

// Building the scene is the whole action here. The single entry shows that the creation hook
// stores the version and reads no other setting, since a read would leave its default behind.
TEST_F(SaveManagerTest, FirstRunStoresOnlyTheVersion)
{
    SaveScene run;
    const auto entries = PlayerPrefs::Store().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "v");
    EXPECT_EQ(entries[0].type, PrefType::String);
    EXPECT_EQ(entries[0].stringValue, "1.0");
}

// Each named getter on a fresh store answers its default and leaves exactly that value,
// with that type, under its key: the persisted format.
TEST_F(SaveManagerTest, EveryNamedGetterWritesItsDefaultOnFirstRead)
{
    // One row of the format. valueText serves two checks, the getter's answer and the stored
    // entry, so `read` has to render its value just as ValueText does.
    struct Case {
        const char* key;
        PrefType type;
        std::string valueText;             // as PrefEntry::ValueText shows it
        std::function<std::string()> read; // the getter's answer as text
    };
    // Booleans are stored as ints, so their text must be "1" or "0" and not "true" or "false".
    auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    // The PlayerMoney row casts to int before calling this, because std::to_string of a float zero
    // gives "0.000000", which would not match "0".
    auto i = [](int v) { return std::to_string(v); };
    // A changed key, type or default here means that saves already on a device are read
    // differently. The misspelled MiniGamesDonesForNextUnlock is part of the format too, so
    // correcting it would orphan the stored count. Each key may appear only once, because the loop
    // requires it to be absent before its row is read.
    const Case cases[] = {
        {"Day", PrefType::Int, "1", [&] { return i(SaveManager::GetLevel()); }},
        {"ObjectToUnlockIndex", PrefType::Int, "0", [&] { return i(SaveManager::GetObjectToUnlockIndex()); }},
        {"ObjectJustUnlocked", PrefType::Int, "0", [&] { return b(SaveManager::GetObjectJustUnlocked()); }},
        {"MiniGamesDonesForNextUnlock", PrefType::Int, "0",
         [&] { return i(SaveManager::GetMiniGamesDoneForNextUnlock()); }},
        {"DaysDoneForNextDestinationUnlock", PrefType::Int, "0",
         [&] { return i(SaveManager::GetDaysDoneForNextDestinationUnlock()); }},
        {"DestinationIndex", PrefType::Int, "1", [&] { return i(SaveManager::GetDestinationIndex()); }},
        {"PARISVisited", PrefType::Int, "0", [&] { return b(SaveManager::GetDestinationVisited("PARIS")); }},
        {"LastDestinationVisitedIndex", PrefType::Int, "0",
         [&] { return i(SaveManager::GetLastDestinationVisited()); }},
        {"ForceDestination", PrefType::Int, "0", [&] { return b(SaveManager::GetForceDestination()); }},
        {"GameCount", PrefType::Int, "0", [&] { return i(SaveManager::GetGameCount()); }},
        {"MiniGamesCount", PrefType::Int, "0", [&] { return i(SaveManager::GetMiniGamesCount()); }},
        {"LastScore", PrefType::Int, "0", [&] { return i(SaveManager::GetLastScore()); }},
        {"HighScore", PrefType::Int, "0", [&] { return i(SaveManager::GetHighScore()); }},
        {"PlayerMoney", PrefType::Float, "0", [&] { return i(static_cast<int>(SaveManager::GetPlayerMoney())); }},
        {"PlayerName", PrefType::String, "Player", [&] { return SaveManager::GetPlayerName(); }},
        {"PlayerGender", PrefType::Int, "1", [&] { return b(SaveManager::GetIsMaleCharacter()); }},
        {"PassengerTutorial", PrefType::Int, "1", [&] { return b(SaveManager::GetPassengerTutorial()); }},
        {"ContractTutorial", PrefType::Int, "1", [&] { return b(SaveManager::GetContractTutorial()); }},
        {"LevelTries", PrefType::Int, "0", [&] { return i(SaveManager::GetLevelTries()); }},
        {"PlayerCustomization503", PrefType::Int, "0",
         [&] { return b(SaveManager::GetCustomizationUnlockStatus(503)); }},
        {"IsPlayerCustomizationChosen503", PrefType::Int, "0",
         [&] { return b(SaveManager::GetIsCustomizationChosen(503)); }},
        {"NewDestinationAnimation", PrefType::Int, "0", [&] { return b(SaveManager::GetNewDestinationVisited()); }},
        {"HapticsStatus", PrefType::Int, "1", [&] { return b(SaveManager::GetHapticsStatus()); }},
        {"InterstitialDate", PrefType::String, "", [&] { return SaveManager::GetInterstitialDate(); }},
        {"PrepopupShown", PrefType::Int, "0", [&] { return b(SaveManager::GetPrepopupShown()); }},
        {"RatingDenied", PrefType::Int, "0", [&] { return b(SaveManager::GetRatingDenied()); }},
    };
    SaveScene run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Shows that no earlier getter touched this key, so the value found below was written by
        // this row's own read.
        ASSERT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(c.read(), c.valueText);
        const auto entry = Stored(c.key);
        // Fatal on purpose: the lines after it dereference the entry.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->type, c.type);
        EXPECT_EQ(entry->ValueText(), c.valueText);
        EXPECT_EQ(c.read(), c.valueText); // the second read finds the stored value
    }
    // Catches a getter that writes a second key as a side effect. The 26 rows plus the version
    // make 27 entries.
    EXPECT_EQ(PlayerPrefs::Store().Entries().size(), std::size(cases) + 1); // + "v"
}

// The rule is "equal to 1", not the C++ "not zero", so 2 and -1 read as false. HapticsStatus suits
// the check because its default is true: a false answer can't be the default showing through.
TEST_F(SaveManagerTest, OnlyAStoredOneReadsAsTrue)
{
    SaveScene run;
    // Only the first element names std::pair; the bare braces after it take their type from that
    // one.
    for (const auto& [stored, expected] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        PlayerPrefs::SetInt("HapticsStatus", stored);
        EXPECT_EQ(SaveManager::GetHapticsStatus(), expected) << "stored " << stored;
    }
    // The generic accessor follows the same rule and writes its own default when missing.
    EXPECT_TRUE(SaveManager::GetBool("SomeFlag", true));
    // The fallback -1 differs from the expected 1, so the answer can only come from the store,
    // where the read above left it.
    EXPECT_EQ(PlayerPrefs::GetInt("SomeFlag", -1), 1);
    // From here the stored 0 must win over the default true passed to the getter.
    SaveManager::SetBool("SomeFlag", false);
    EXPECT_FALSE(SaveManager::GetBool("SomeFlag", true));
}

// Traced from an empty store: the day defaults to 1, a step back stays at 1, two steps forward
// give 3, one back gives 2, and ForceLevel jumps to 7 without stepping.
TEST_F(SaveManagerTest, DayStepsAndNeverGoesBelowOne)
{
    SaveScene run;
    SaveManager::GoToPrevLevel();
    EXPECT_EQ(SaveManager::GetLevel(), 1);
    SaveManager::GoToNextLevel();
    SaveManager::GoToNextLevel();
    // Reads the key directly to show that each step is written to the store at once.
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 3);
    SaveManager::GoToPrevLevel();
    EXPECT_EQ(SaveManager::GetLevel(), 2);
    SaveManager::ForceLevel(7);
    EXPECT_EQ(SaveManager::GetLevel(), 7);
}

// No key exists yet, so each increment adds to the getter's default: DestinationIndex goes from 1
// to 2, the others from 0 to 1, and LevelTries reaches 2 after two calls. Starting
// DestinationIndex from 0 would give 1 and lose a step.
TEST_F(SaveManagerTest, IncrementsStartFromTheDefault)
{
    SaveScene run;
    SaveManager::IncrementDestinationIndex(); // default 1
    SaveManager::IncrementObjectToUnlokIndex();
    SaveManager::IncrementMiniGamesCount();
    SaveManager::CountNewGame();
    SaveManager::AddLevelTry();
    SaveManager::AddLevelTry();
    SaveManager::IncrementDaysDoneForNextDestinationUnlock();
    EXPECT_EQ(PlayerPrefs::GetInt("DestinationIndex"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("ObjectToUnlockIndex"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MiniGamesCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GameCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelTries"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("DaysDoneForNextDestinationUnlock"), 1);
    SaveManager::ResetLevelTries();
    SaveManager::ResetDaysDoneForNextDestinationUnlock();
    // The fallback -1 tells a stored 0 from a missing key: a reset writes 0 and does not delete
    // the entry.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelTries", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("DaysDoneForNextDestinationUnlock", -1), 0);
}

// Stored values no build of the game writes: counters at the largest int stay there on
// their next +1, counts below their floor and money that is no amount are put right, each
// with a warning.
TEST_F(SaveManagerTest, OutOfRangeStoredValuesAreClampedWithAWarning)
{
    SaveScene run;
    // Adding 1 to this value would be signed overflow, which is undefined in C++, so an increment
    // has to test for it before adding.
    constexpr int kMax = std::numeric_limits<int>::max();
    // A new counter with an increment method belongs in this table; nothing else here checks its
    // upper end.
    const struct {
        const char* key;
        std::function<void()> increment;
    } counters[] = {
        {"Day", [] { SaveManager::GoToNextLevel(); }},
        {"DestinationIndex", [] { SaveManager::IncrementDestinationIndex(); }},
        {"ObjectToUnlockIndex", [] { SaveManager::IncrementObjectToUnlokIndex(); }},
        {"MiniGamesCount", [] { SaveManager::IncrementMiniGamesCount(); }},
        {"GameCount", [] { SaveManager::CountNewGame(); }},
        {"LevelTries", [] { SaveManager::AddLevelTry(); }},
        {"DaysDoneForNextDestinationUnlock", [] { SaveManager::IncrementDaysDoneForNextDestinationUnlock(); }},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.key);
        // Written through PlayerPrefs, since the bad value has to get into the store without
        // passing SaveManager.
        PlayerPrefs::SetInt(c.key, kMax);
        c.increment();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), kMax);
        // The quotes around the key are part of the searched text, so "Day" can't be matched by a
        // warning about DaysDoneForNextDestinationUnlock.
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("\"") + c.key + "\" is at its largest value"));
    }

    // The floor is the getter's default: 1 for Day and DestinationIndex, 0 for the other two. The
    // smallest int is included as the far end of the range.
    const struct {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    } floors[] = {
        {"Day", 0, [] { return SaveManager::GetLevel(); }, 1},
        {"Day", std::numeric_limits<int>::min(), [] { return SaveManager::GetLevel(); }, 1},
        {"DestinationIndex", -3, [] { return SaveManager::GetDestinationIndex(); }, 1},
        {"ObjectToUnlockIndex", -1, [] { return SaveManager::GetObjectToUnlockIndex(); }, 0},
        {"MiniGamesDonesForNextUnlock", -7, [] { return SaveManager::GetMiniGamesDoneForNextUnlock(); }, 0},
    };
    for (const auto& c : floors) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        // Without the write-back, code that reads the key directly would go on seeing the bad
        // number.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected) << "the store is put right too";
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("\"") + c.key + "\" holds"));
    }

    // Infinity and a negative amount both become 0. The second check falls back to 1.0, so its 0
    // proves that the repaired amount was stored.
    for (float money : {std::numeric_limits<float>::infinity(), -5.0f}) {
        PlayerPrefs::SetFloat("PlayerMoney", money);
        EXPECT_EQ(SaveManager::GetPlayerMoney(), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetFloat("PlayerMoney", 1.0f), 0.0f);
    }
}

// A composed key is a fixed prefix or suffix joined to a name or number, as in RIO_DE_JANEIRO +
// Visited. The enumeration names and numbers are thus part of the save format, and renaming or
// renumbering a member loses the progress stored under it.
TEST_F(SaveManagerTest, ComposedKeysUseTheEnumerationNameAndTheDecimalNumber)
{
    SaveScene run;
    SaveManager::SetDestinationVisited(Destination::RIO_DE_JANEIRO);
    EXPECT_EQ(PlayerPrefs::GetInt("RIO_DE_JANEIROVisited"), 1);
    EXPECT_TRUE(SaveManager::GetDestinationVisited("RIO_DE_JANEIRO"));
    EXPECT_FALSE(SaveManager::GetDestinationVisited(Destination::PARIS));
    // The key exists only because the line above read it: a getter stores its default, here false.
    EXPECT_TRUE(PlayerPrefs::HasKey("PARISVisited"));

    // Written through the enumeration and read back through the plain number, so both overloads
    // must build the same key. GATE_BUNNY is 503 and NO_FACIAL_HAIR is 50.
    SaveManager::SetCustomizationUnlocked(CustomizationID::GATE_BUNNY);
    SaveManager::SetIsCustomizationChosen(CustomizationID::NO_FACIAL_HAIR, true);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCustomization503"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("IsPlayerCustomizationChosen50"), 1);
    EXPECT_TRUE(SaveManager::GetCustomizationUnlockStatus(503));
    // The other direction: the number writes and the enumeration reads.
    SaveManager::SetIsCustomizationChosen(50, false);
    EXPECT_FALSE(SaveManager::GetIsCustomizationChosen(CustomizationID::NO_FACIAL_HAIR));
    // Zero still adds its digit, so the key is never the bare prefix.
    EXPECT_EQ(SaveKeys::CustomizationUnlocked(0), "PlayerCustomization0");
}

// The money has a fraction, so a detour through int would show as 1234. The date comes back
// exactly as given, as plain text.
TEST_F(SaveManagerTest, ValuesKeepTheirTypes)
{
    SaveScene run;
    SaveManager::SetPlayerMoney(1234.5f);
    SaveManager::SetPlayerName("Ana");
    SaveManager::SetInterstitialDate("03/07/2024");
    EXPECT_EQ(Stored("PlayerMoney")->type, PrefType::Float);
    EXPECT_FLOAT_EQ(SaveManager::GetPlayerMoney(), 1234.5f);
    EXPECT_EQ(Stored("PlayerName")->type, PrefType::String);
    EXPECT_EQ(SaveManager::GetPlayerName(), "Ana");
    EXPECT_EQ(SaveManager::GetInterstitialDate(), "03/07/2024");
    // The generic getters also store the default they are given, and the accessor used decides the
    // type: GetFloat leaves a Float under "Other", GetInt an Int under "Count".
    EXPECT_FLOAT_EQ(SaveManager::GetFloat("Other", 2.5f), 2.5f);
    EXPECT_EQ(Stored("Other")->type, PrefType::Float);
    EXPECT_EQ(SaveManager::GetString("Label", "x"), "x");
    EXPECT_EQ(SaveManager::GetInt("Count", 9), 9);
    EXPECT_EQ(Stored("Count")->type, PrefType::Int);
}

// Two runs of the app on one database file: the same version keeps the progress; another
// version wipes every key, those of the consent and the rate prompt included, and
// stores the new version.
TEST(SaveManagerVersion, ChangedVersionWipesTheWholeStoreOnTheNextRun)
{
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // One run of the app: open the file, attach the store, build the scene, play, save, detach.
    // The ASSERT leaves only this lambda, so a failed open skips the play but not the runs that
    // follow.
    auto runApp = [&](const std::string& version, const std::function<void()>& play) {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        PlayerPrefs::SetStore(&store);
        {
            // The inner block destroys the scene before ForceSave, so anything written during play
            // or teardown is there to be saved. The detach comes last because `store` dies when
            // the lambda returns.
            SaveScene run(version);
            play();
        }
        SaveManager::ForceSave();
        PlayerPrefs::SetStore(nullptr);
    };

    // The first run fills keys of several owners, so that the wipe can be shown to cover more than
    // the game's own progress.
    runApp("1.0", [] {
        SaveManager::SetLevel(4);
        SaveManager::SetPlayerMoney(350.0f);
        SaveManager::SetDestinationVisited("TOKYO");
        SaveManager::SetCustomizationUnlocked(601);
        SaveManager::SetInt(SaveKeys::ConsentPublishing, 1);
        SaveManager::SetInt(SaveKeys::ConsentAnalytics, 1);
        SaveManager::SetInt(SaveKeys::RateboxSessions, 3);
        SaveManager::SetString(SaveKeys::RateboxVersion, "1.2");
        SaveManager::SetString(SaveKeys::RateboxLastTime, "2024-03-07 10:00:00");
        SaveManager::SetInt(SaveKeys::RateboxHasRated, 0);
    });
    // Same version, new store object: the values can only have come from the file. "Publishing" is
    // the literal key behind SaveKeys::ConsentPublishing.
    runApp("1.0", [] {
        EXPECT_EQ(SaveManager::GetLevel(), 4);
        EXPECT_FLOAT_EQ(SaveManager::GetPlayerMoney(), 350.0f);
        EXPECT_TRUE(PlayerPrefs::HasKey("Publishing"));
    });

    // Marks the end of the log so far, so that only lines written by the third run are searched.
    const std::size_t before = Log::TotalWritten();
    // The entries have to be listed before any getter is called, because each getter stores its
    // default and would add a key to the single one expected.
    runApp("1.1", [&] {
        const auto entries = PlayerPrefs::Store().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].key, "v");
        EXPECT_EQ(entries[0].stringValue, "1.1");
        EXPECT_EQ(SaveManager::GetLevel(), 1);
        EXPECT_FALSE(SaveManager::GetDestinationVisited("TOKYO"));
        EXPECT_FALSE(SaveManager::GetCustomizationUnlockStatus(601));
    });
    std::size_t cursor = before;
    bool told = false;
    for (const LogLine& line : Log::TakeSince(cursor))
        told = told || line.text.find("save version \"1.0\" is not \"1.1\"") != std::string::npos;
    EXPECT_TRUE(told);
}

// The last two keys are written past SaveManager, as other parts of the app might do. ClearSave
// removes them as well, then leaves the manager's own version in place, so the next start with
// version "3" finds a match and wipes nothing.
TEST_F(SaveManagerTest, ClearSaveKeepsOnlyTheVersion)
{
    SaveScene run("3");
    SaveManager::SetLevel(5);
    PlayerPrefs::SetInt("Analytics", 0);
    PlayerPrefs::SetString("ratebox_lasttime", "x");
    run.manager->ClearSave();
    const auto entries = PlayerPrefs::Store().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(SaveManager::StoredVersion(), "3");
}

// Both keys are written before the SaveScene exists, because the comparison happens while it is
// built. The int 1 and the string "1" look alike as text, yet the type differs, so Day is wiped
// and the version is stored again as a string.
TEST_F(SaveManagerTest, AVersionStoredWithAnotherTypeCountsAsDifferent)
{
    PlayerPrefs::SetInt("v", 1);
    PlayerPrefs::SetInt("Day", 9);
    SaveScene run("1");
    EXPECT_EQ(SaveManager::StoredVersion(), "1");
    EXPECT_FALSE(PlayerPrefs::HasKey("Day"));
}

// If the second manager ran the version check, "9.9" against the stored "1.0" would wipe the day
// and replace the version. Day 6 and "1.0" surviving show that a duplicate stops before touching
// the store.
TEST_F(SaveManagerTest, DuplicateLeavesTheStoreAlone)
{
    SaveScene first("1.0");
    SaveManager::SetLevel(6);
    SaveManager* duplicate = nullptr;
    {
        // A second scope on a running scene: the duplicate's creation hook runs when this block
        // ends, with the first manager already in place.
        Scene::BuildScope build(first.scene);
        duplicate = first.scene.CreateObject("SaveManager2")->AddComponent<SaveManager>();
        duplicate->m_saveVersion = "9.9";
    }
    // The pointer is still usable, because a duplicate is destroyed at the end of a frame and this
    // test runs none.
    EXPECT_TRUE(duplicate->IsDuplicate());
    EXPECT_EQ(SaveManager::Instance(), first.manager);
    EXPECT_EQ(SaveManager::GetLevel(), 6);
    EXPECT_EQ(SaveManager::StoredVersion(), "1.0");
}
