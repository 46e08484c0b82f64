#pragma once
// The only access to what the game remembers between runs: one preference-store entry per
// key (names and types in SaveKeys.h), written at the moment it changes.
//
//   version check   at creation, a store whose "v" differs from m_saveVersion is wiped
//                   (every key, also consent and rate-prompt keys) and gets the new version
//   write on read   reading a missing key stores its default and answers it, so the first
//                   run leaves every key it read in the store
//   booleans        stored as ints, true = 1; only a stored 1 reads as true
//   no cache        every accessor goes to the store, so a value written anywhere is seen
//                   everywhere at once
//
// The accessors are static: they work on the store whether or not the component exists
// (the store is the engine's PlayerPrefs), and read the same through
// SaveManager::Instance()->GetLevel(). Only the version check and ClearSave need the
// component, for m_saveVersion. Main thread only.
#include <string>
#include <string_view>

#include "game/core/CustomizationID.h"
#include "game/core/Destination.h"
#include "game/core/SingletonMB.h"

class SaveManager : public SingletonMB<SaveManager> {
public:
    // The save version of this build; the scene may set another before creation hooks run.
    std::string m_saveVersion = "1.0";

    void Awake() override;
    // Going to the background checkpoints the store (ForceSave): each write is already safe
    // against the process being killed; this makes it safe against power loss as well.
    void OnApplicationPause(bool paused) override;

    // --- store-wide ----------------------------------------------------------------------
    // Deletes every key of the store, then stores m_saveVersion under "v".
    void ClearSave();
    // Flushes the store to persistent storage now (values are already safe once written).
    static void ForceSave();
    // The version the store holds, "" when none (reading it does not write).
    static std::string StoredVersion();

    // --- generic accessors (write on read) -----------------------------------------------
    static int GetInt(std::string_view id, int defaultValue);
    // `value` + 1, or `value` with a warning naming `id` when it is already the largest int
    // (a stored counter never wraps round to a negative number).
    static int PlusOne(int value, std::string_view id);
    static void SetInt(std::string_view id, int value);
    static float GetFloat(std::string_view id, float defaultValue);
    static void SetFloat(std::string_view id, float value);
    static std::string GetString(std::string_view id, std::string_view defaultValue);
    static void SetString(std::string_view id, std::string_view value);
    static bool GetBool(std::string_view id, bool defaultValue);
    static void SetBool(std::string_view id, bool value);

    // --- day ("Day", int, 1) -------------------------------------------------------------
    static int GetLevel();
    static void SetLevel(int day);
    static void GoToNextLevel();
    static void GoToPrevLevel(); // never below 1
    static void ForceLevel(int day);

    // --- unlock progression --------------------------------------------------------------
    static int GetObjectToUnlockIndex();
    static void SetObjectToUnlockIndex(int index);
    static void IncrementObjectToUnlokIndex();
    static bool GetObjectJustUnlocked();
    static void SetObjectUnlocked(bool unlocked);
    static int GetMiniGamesDoneForNextUnlock();
    static void SetMiniGamesDoneForNextUnlock(int count);
    static int GetMiniGamesCount();
    static void IncrementMiniGamesCount();

    // --- destinations --------------------------------------------------------------------
    static int GetDaysDoneForNextDestinationUnlock();
    static void IncrementDaysDoneForNextDestinationUnlock();
    static void ResetDaysDoneForNextDestinationUnlock();
    static int GetDestinationIndex();
    static void SetDestinationIndex(int count);
    static void IncrementDestinationIndex();
    // destName is the Destination's enumeration name ("PARIS").
    static bool GetDestinationVisited(std::string_view destName);
    static void SetDestinationVisited(std::string_view destName);
    static bool GetDestinationVisited(Destination destination);
    static void SetDestinationVisited(Destination destination);
    static int GetLastDestinationVisited();
    static void SetLastDestinationVisited(int index);
    static bool GetForceDestination();
    static void SetForceDestination(bool force);
    static bool GetNewDestinationVisited();
    static void SetNewDestinationVisited(bool waiting);

    // --- analytics and scores ------------------------------------------------------------
    static int GetGameCount();
    static void SetGameCount(int count);
    static void CountNewGame();
    static int GetLastScore();
    static void SetLastScore(int score);
    static int GetHighScore();
    static void SetHighScore(int score);
    static int GetLevelTries();
    static void AddLevelTry();
    static void ResetLevelTries();

    // --- player --------------------------------------------------------------------------
    static float GetPlayerMoney();
    static void SetPlayerMoney(float money);
    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view name);
    static bool GetIsMaleCharacter();
    static void SetIsMaleCharacter(bool male);

    // --- customization (composed keys, item number in decimal) ---------------------------
    static bool GetCustomizationUnlockStatus(int customizationID);
    static void SetCustomizationUnlocked(int customizationID);
    static bool GetIsCustomizationChosen(int customizationID);
    static void SetIsCustomizationChosen(int cusomizationID, bool b);
    static bool GetCustomizationUnlockStatus(CustomizationID id)
    {
        return GetCustomizationUnlockStatus(static_cast<int>(id));
    }
    static void SetCustomizationUnlocked(CustomizationID id) { SetCustomizationUnlocked(static_cast<int>(id)); }
    static bool GetIsCustomizationChosen(CustomizationID id) { return GetIsCustomizationChosen(static_cast<int>(id)); }
    static void SetIsCustomizationChosen(CustomizationID id, bool b)
    {
        SetIsCustomizationChosen(static_cast<int>(id), b);
    }

    // --- tutorials, settings, ads, rating ------------------------------------------------
    static bool GetPassengerTutorial();
    static void SetPassengerTutorial(bool pending);
    static bool GetContractTutorial();
    static void SetContractTutorial(bool pending);
    static bool GetHapticsStatus();
    static void SetHapticsStatus(bool on);
    static std::string GetInterstitialDate(); // "MM/dd/yyyy" or empty
    static void SetInterstitialDate(std::string_view date);
    static bool GetPrepopupShown();
    static void SetPrepopupShown(bool shown);
    static bool GetRatingDenied();
    static void SetRatingDenied(bool denied);
};
