/*
 * Gives each saved game value a typed getter and setter over the preference store. Every named
 * accessor pairs a key from SaveKeys with a default and ends in the store, mostly through the
 * generic getters and setters. Counters are read through ReadAtLeast, which repairs a value under
 * its floor, and stepped through PlusOne, which stops at the largest int; the caller then writes
 * the result back. Floors apply on reading only, so setters store what they are given. Awake may
 * wipe the whole store, so a value read before it can be gone afterwards.
 */
#include "game/core/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/SaveKeys.h"

void SaveManager::Awake()
{
    SingletonMB<SaveManager>::Awake();
    // A duplicate leaves before the version check, so a second component with a different
    // m_saveVersion cannot wipe the store that the first one accepted.
    if (IsDuplicate())
        return;
    const std::string stored = StoredVersion();
    // The test is for inequality, not order: a store at "1.1" is cleared by a "1.0" build just as
    // one at "0.9" is. On a first run the stored version is empty, so ClearSave runs without the
    // log line and writes the version.
    if (stored != m_saveVersion) {
        if (!stored.empty())
            Log::Info("[SaveManager] save version \"" + stored + "\" is not \"" + m_saveVersion +
                      "\": the save is cleared");
        ClearSave();
    }
}

void SaveManager::OnApplicationPause(bool paused)
{
    // The call that reports a resume (paused false) does nothing.
    if (paused && !IsDuplicate())
        ForceSave();
}

void SaveManager::ClearSave()
{
    // Deletion comes first because it removes "v" too. In the other order the store would be left
    // without a version, and the next launch would clear it again.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(SaveKeys::Version, m_saveVersion);
}

void SaveManager::ForceSave() { PlayerPrefs::Save(); }

std::string SaveManager::StoredVersion()
{
    // Goes to PlayerPrefs directly because this class's own GetString would store an empty "v"
    // when the key is missing.
    return PlayerPrefs::HasKey(SaveKeys::Version) ? PlayerPrefs::GetString(SaveKeys::Version, "") : std::string();
}

// --- generic accessors -------------------------------------------------------------------

namespace {
// A stored count below `min` (written by another build or by hand) is put back to `min`
// with a warning, so that nothing downstream sees day 0 or a negative count.
int ReadAtLeast(std::string_view id, int defaultValue, int min)
{
    // Callers here pass a default equal to min, so a missing key or an entry of another type gives
    // min without a warning. A "Day" of -3 is logged, stored as 1 and returned as 1; the next read
    // finds 1 and stays quiet.
    const int value = SaveManager::GetInt(id, defaultValue);
    if (value >= min)
        return value;
    Log::Warning("[SaveManager] \"" + std::string(id) + "\" holds " + std::to_string(value) + ", below " +
                 std::to_string(min) + "; it is set to " + std::to_string(min));
    SaveManager::SetInt(id, min);
    return min;
}
} // namespace

int SaveManager::PlusOne(int value, std::string_view id)
{
    // The limit is tested before adding because signed overflow is undefined in C++. 2147483646
    // becomes 2147483647, and from then on the value stays there. Nothing is stored here; id
    // serves only the warning.
    if (value < std::numeric_limits<int>::max())
        return value + 1;
    Log::Warning("[SaveManager] \"" + std::string(id) + "\" is at its largest value and stays there");
    return value;
}

namespace {
// What the store holds under `id`, read once (a presence test and a typed read would be two).
std::optional<PrefEntry> Stored(std::string_view id) { return PlayerPrefs::Store().Entry(id); }
} // namespace

int SaveManager::GetInt(std::string_view id, int defaultValue)
{
    // Only a missing key gets the default written. An entry of another type answers the default
    // and is left in the store as it is.
    if (const std::optional<PrefEntry> entry = Stored(id))
        return entry->type == PrefType::Int ? entry->intValue : defaultValue;
    PlayerPrefs::SetInt(id, defaultValue);
    return defaultValue;
}

void SaveManager::SetInt(std::string_view id, int value) { PlayerPrefs::SetInt(id, value); }

float SaveManager::GetFloat(std::string_view id, float defaultValue)
{
    // No conversion between number types: an int 50 under "PlayerMoney" reads as the default 0,
    // not as 50.
    if (const std::optional<PrefEntry> entry = Stored(id))
        return entry->type == PrefType::Float ? entry->floatValue : defaultValue;
    PlayerPrefs::SetFloat(id, defaultValue);
    return defaultValue;
}

void SaveManager::SetFloat(std::string_view id, float value) { PlayerPrefs::SetFloat(id, value); }

std::string SaveManager::GetString(std::string_view id, std::string_view defaultValue)
{
    // The optional is not const, unlike in the other getters, so that the text can be moved out of
    // this local copy instead of being copied again.
    if (std::optional<PrefEntry> entry = Stored(id))
        return entry->type == PrefType::String ? std::move(entry->stringValue) : std::string(defaultValue);
    PlayerPrefs::SetString(id, defaultValue);
    return std::string(defaultValue);
}

void SaveManager::SetString(std::string_view id, std::string_view value) { PlayerPrefs::SetString(id, value); }

bool SaveManager::GetBool(std::string_view id, bool defaultValue)
{
    // A value stored with another type reads as the default (the store's rule for ints).
    if (const std::optional<PrefEntry> entry = Stored(id))
        return (entry->type == PrefType::Int ? entry->intValue : (defaultValue ? 1 : 0)) == 1;
    // Stored as an int because the read above accepts only int entries. That read gives false for
    // a stored 2, even where the default is true.
    PlayerPrefs::SetInt(id, defaultValue ? 1 : 0);
    return defaultValue;
}

void SaveManager::SetBool(std::string_view id, bool value) { PlayerPrefs::SetInt(id, value ? 1 : 0); }

// --- day -----------------------------------------------------------------------------------

int SaveManager::GetLevel() { return ReadAtLeast(SaveKeys::Day, 1, 1); }
// No range check: a day of 0 is stored, and the next GetLevel puts it back to 1 with a warning.
void SaveManager::SetLevel(int day) { SetInt(SaveKeys::Day, day); }
// Reading through GetLevel repairs the day before the step: a stored -5 becomes 1, then 2.
void SaveManager::GoToNextLevel() { SetLevel(PlusOne(GetLevel(), SaveKeys::Day)); }
// On day 1 the subtraction gives 0 and max brings it back to 1. GetLevel returns at least 1, so
// the subtraction cannot overflow.
void SaveManager::GoToPrevLevel() { SetLevel(std::max(1, GetLevel() - 1)); }
void SaveManager::ForceLevel(int day) { SetLevel(day); }

// --- unlock progression ----------------------------------------------------------------------

int SaveManager::GetObjectToUnlockIndex() { return ReadAtLeast(SaveKeys::ObjectToUnlockIndex, 0, 0); }
void SaveManager::SetObjectToUnlockIndex(int index) { SetInt(SaveKeys::ObjectToUnlockIndex, index); }
void SaveManager::IncrementObjectToUnlokIndex()
{
    SetObjectToUnlockIndex(PlusOne(GetObjectToUnlockIndex(), SaveKeys::ObjectToUnlockIndex));
}
bool SaveManager::GetObjectJustUnlocked() { return GetBool(SaveKeys::ObjectJustUnlocked, false); }
// Writes the same flag that GetObjectJustUnlocked reads.
void SaveManager::SetObjectUnlocked(bool unlocked) { SetBool(SaveKeys::ObjectJustUnlocked, unlocked); }
// The stored key is spelled "MiniGamesDonesForNextUnlock", unlike the constant. Changing that text
// would lose the counts already saved under it.
int SaveManager::GetMiniGamesDoneForNextUnlock() { return ReadAtLeast(SaveKeys::MiniGamesDoneForNextUnlock, 0, 0); }
void SaveManager::SetMiniGamesDoneForNextUnlock(int count) { SetInt(SaveKeys::MiniGamesDoneForNextUnlock, count); }
int SaveManager::GetMiniGamesCount() { return ReadAtLeast(SaveKeys::MiniGamesCount, 0, 0); }
void SaveManager::IncrementMiniGamesCount()
{
    // This total is separate from the count towards the next unlock; neither accessor updates the
    // other.
    SetInt(SaveKeys::MiniGamesCount, PlusOne(GetMiniGamesCount(), SaveKeys::MiniGamesCount));
}

// --- destinations ------------------------------------------------------------------------------

int SaveManager::GetDaysDoneForNextDestinationUnlock()
{
    return ReadAtLeast(SaveKeys::DaysDoneForNextDestinationUnlock, 0, 0);
}
void SaveManager::IncrementDaysDoneForNextDestinationUnlock()
{
    // Only counts. No threshold is compared here, so the caller decides when to unlock and when to
    // reset.
    SetInt(SaveKeys::DaysDoneForNextDestinationUnlock,
           PlusOne(GetDaysDoneForNextDestinationUnlock(), SaveKeys::DaysDoneForNextDestinationUnlock));
}
void SaveManager::ResetDaysDoneForNextDestinationUnlock() { SetInt(SaveKeys::DaysDoneForNextDestinationUnlock, 0); }
// Starts at 1, where the other indexes and counts of this group start at 0, so the first increment
// on a new store gives 2.
int SaveManager::GetDestinationIndex() { return ReadAtLeast(SaveKeys::DestinationIndex, 1, 1); }
void SaveManager::SetDestinationIndex(int count) { SetInt(SaveKeys::DestinationIndex, count); }
void SaveManager::IncrementDestinationIndex()
{
    SetDestinationIndex(PlusOne(GetDestinationIndex(), SaveKeys::DestinationIndex));
}

bool SaveManager::GetDestinationVisited(std::string_view destName)
{
    // Asking is enough to create the entry: for "PARIS" on a new store, "PARISVisited" is written
    // as 0.
    return GetBool(SaveKeys::DestinationVisited(destName), false);
}
void SaveManager::SetDestinationVisited(std::string_view destName)
{
    SetBool(SaveKeys::DestinationVisited(destName), true);
}
bool SaveManager::GetDestinationVisited(Destination destination)
{
    // Goes through the name so that both overloads share one key. Renaming an enumerator would
    // therefore hide visits already saved.
    return GetDestinationVisited(EnumName(destination));
}
void SaveManager::SetDestinationVisited(Destination destination) { SetDestinationVisited(EnumName(destination)); }

// Read without a floor, so a negative index is returned as stored.
int SaveManager::GetLastDestinationVisited() { return GetInt(SaveKeys::LastDestinationVisitedIndex, 0); }
void SaveManager::SetLastDestinationVisited(int index) { SetInt(SaveKeys::LastDestinationVisitedIndex, index); }
bool SaveManager::GetForceDestination() { return GetBool(SaveKeys::ForceDestination, false); }
void SaveManager::SetForceDestination(bool force) { SetBool(SaveKeys::ForceDestination, force); }
bool SaveManager::GetNewDestinationVisited() { return GetBool(SaveKeys::NewDestinationAnimation, false); }
// A single flag of its own, independent of the "Visited" entry of each destination.
void SaveManager::SetNewDestinationVisited(bool waiting) { SetBool(SaveKeys::NewDestinationAnimation, waiting); }

// --- analytics and scores ------------------------------------------------------------------------

int SaveManager::GetGameCount() { return ReadAtLeast(SaveKeys::GameCount, 0, 0); }
void SaveManager::SetGameCount(int count) { SetInt(SaveKeys::GameCount, count); }
void SaveManager::CountNewGame() { SetGameCount(PlusOne(GetGameCount(), SaveKeys::GameCount)); }
int SaveManager::GetLastScore() { return GetInt(SaveKeys::LastScore, 0); }
void SaveManager::SetLastScore(int score) { SetInt(SaveKeys::LastScore, score); }
int SaveManager::GetHighScore() { return GetInt(SaveKeys::HighScore, 0); }
// Does not compare with the stored score, so a lower one replaces a higher one; the caller has to
// compare first.
void SaveManager::SetHighScore(int score) { SetInt(SaveKeys::HighScore, score); }
int SaveManager::GetLevelTries() { return ReadAtLeast(SaveKeys::LevelTries, 0, 0); }
void SaveManager::AddLevelTry() { SetInt(SaveKeys::LevelTries, PlusOne(GetLevelTries(), SaveKeys::LevelTries)); }
void SaveManager::ResetLevelTries() { SetInt(SaveKeys::LevelTries, 0); }

// --- player ----------------------------------------------------------------------------------------

float SaveManager::GetPlayerMoney()
{
    const float money = GetFloat(SaveKeys::PlayerMoney, 0.0f);
    // The finite test is needed for infinity, which would pass the comparison with 0. A stored -5
    // or NaN is logged and replaced by 0.
    if (std::isfinite(money) && money >= 0.0f)
        return money;
    Log::Warning("[SaveManager] \"" + std::string(SaveKeys::PlayerMoney) + "\" holds " + std::to_string(money) +
                 ", which is not an amount of coins; it is set to 0");
    SetPlayerMoney(0.0f);
    return 0.0f;
}
void SaveManager::SetPlayerMoney(float money) { SetFloat(SaveKeys::PlayerMoney, money); }
// The first read stores "Player", so a later change of this default would not reach stores that
// already hold it.
std::string SaveManager::GetPlayerName() { return GetString(SaveKeys::PlayerName, "Player"); }
void SaveManager::SetPlayerName(std::string_view name) { SetString(SaveKeys::PlayerName, name); }
bool SaveManager::GetIsMaleCharacter() { return GetBool(SaveKeys::PlayerGender, true); }
void SaveManager::SetIsMaleCharacter(bool male) { SetBool(SaveKeys::PlayerGender, male); }

// --- customization -----------------------------------------------------------------------------------

bool SaveManager::GetCustomizationUnlockStatus(int customizationID)
{
    return GetBool(SaveKeys::CustomizationUnlocked(customizationID), false);
}
void SaveManager::SetCustomizationUnlocked(int customizationID)
{
    // Unlocking sets one flag only: for 503 it writes "PlayerCustomization503" and leaves
    // "IsPlayerCustomizationChosen503" alone.
    SetBool(SaveKeys::CustomizationUnlocked(customizationID), true);
}
bool SaveManager::GetIsCustomizationChosen(int customizationID)
{
    return GetBool(SaveKeys::CustomizationChosen(customizationID), false);
}
void SaveManager::SetIsCustomizationChosen(int cusomizationID, bool b)
{
    // Neither checks that the item is unlocked nor clears the flag of another item, so a caller
    // switching items has to clear the old choice itself.
    SetBool(SaveKeys::CustomizationChosen(cusomizationID), b);
}

// --- tutorials, settings, ads, rating ----------------------------------------------------------------

bool SaveManager::GetPassengerTutorial() { return GetBool(SaveKeys::PassengerTutorial, true); }
// True means the tutorial is still to come, which is why a new store answers true; store false
// once it is done.
void SaveManager::SetPassengerTutorial(bool pending) { SetBool(SaveKeys::PassengerTutorial, pending); }
bool SaveManager::GetContractTutorial() { return GetBool(SaveKeys::ContractTutorial, true); }
void SaveManager::SetContractTutorial(bool pending) { SetBool(SaveKeys::ContractTutorial, pending); }
bool SaveManager::GetHapticsStatus() { return GetBool(SaveKeys::HapticsStatus, true); }
void SaveManager::SetHapticsStatus(bool on) { SetBool(SaveKeys::HapticsStatus, on); }
std::string SaveManager::GetInterstitialDate() { return GetString(SaveKeys::InterstitialDate, ""); }
// The text is stored unparsed, so its format is up to the caller.
void SaveManager::SetInterstitialDate(std::string_view date) { SetString(SaveKeys::InterstitialDate, date); }
bool SaveManager::GetPrepopupShown() { return GetBool(SaveKeys::PrepopupShown, false); }
void SaveManager::SetPrepopupShown(bool shown) { SetBool(SaveKeys::PrepopupShown, shown); }
bool SaveManager::GetRatingDenied() { return GetBool(SaveKeys::RatingDenied, false); }
// Separate from the "ratebox_hasrated" entry, which this does not touch.
void SaveManager::SetRatingDenied(bool denied) { SetBool(SaveKeys::RatingDenied, denied); }
