#pragma once
// The names under which the game's progress is kept in the preference store. These names
// and the types beside them are the persisted format: a player's store written by one build
// is read by the next, so a name or a type never changes once shipped.
//
//   fixed keys        one constant per key, with its stored type
//   composed keys     destination name + "Visited"; "PlayerCustomization" or
//                     "IsPlayerCustomizationChosen" + the item number in decimal
//   keys of others    the consent and rate-prompt keys that share the store
#include <string>
#include <string_view>

namespace SaveKeys {
// --- fixed keys (type in the comment) ---------------------------------------------------
inline constexpr const char* Version = "v";                                                         // string
inline constexpr const char* Day = "Day";                                                           // int
inline constexpr const char* ObjectToUnlockIndex = "ObjectToUnlockIndex";                           // int
inline constexpr const char* ObjectJustUnlocked = "ObjectJustUnlocked";                             // bool
inline constexpr const char* MiniGamesDoneForNextUnlock = "MiniGamesDonesForNextUnlock";            // int
inline constexpr const char* DaysDoneForNextDestinationUnlock = "DaysDoneForNextDestinationUnlock"; // int
inline constexpr const char* DestinationIndex = "DestinationIndex";                                 // int
inline constexpr const char* LastDestinationVisitedIndex = "LastDestinationVisitedIndex";           // int
inline constexpr const char* ForceDestination = "ForceDestination";                                 // bool
inline constexpr const char* GameCount = "GameCount";                                               // int
inline constexpr const char* MiniGamesCount = "MiniGamesCount";                                     // int
inline constexpr const char* LastScore = "LastScore";                                               // int
inline constexpr const char* HighScore = "HighScore";                                               // int
inline constexpr const char* PlayerMoney = "PlayerMoney";                                           // float
inline constexpr const char* PlayerName = "PlayerName";                                             // string
inline constexpr const char* PlayerGender = "PlayerGender";                                         // bool
inline constexpr const char* PassengerTutorial = "PassengerTutorial";                               // bool
inline constexpr const char* ContractTutorial = "ContractTutorial";                                 // bool
inline constexpr const char* LevelTries = "LevelTries";                                             // int
inline constexpr const char* NewDestinationAnimation = "NewDestinationAnimation";                   // bool
inline constexpr const char* HapticsStatus = "HapticsStatus";                                       // bool
inline constexpr const char* InterstitialDate = "InterstitialDate";                                 // string
inline constexpr const char* PrepopupShown = "PrepopupShown";                                       // bool
inline constexpr const char* RatingDenied = "RatingDenied";                                         // bool

// --- composed keys ----------------------------------------------------------------------
inline constexpr const char* DestinationVisitedSuffix = "Visited";
inline constexpr const char* CustomizationUnlockedPrefix = "PlayerCustomization";
inline constexpr const char* CustomizationChosenPrefix = "IsPlayerCustomizationChosen";

// "PARIS" -> "PARISVisited" (the enumeration name, no separator).
inline std::string DestinationVisited(std::string_view destinationName)
{
    return std::string(destinationName) + DestinationVisitedSuffix;
}
// 503 -> "PlayerCustomization503" (decimal, no padding).
inline std::string CustomizationUnlocked(int customizationID)
{
    return CustomizationUnlockedPrefix + std::to_string(customizationID);
}
// 503 -> "IsPlayerCustomizationChosen503".
inline std::string CustomizationChosen(int customizationID)
{
    return CustomizationChosenPrefix + std::to_string(customizationID);
}

// --- keys other subsystems keep in the same store ---------------------------------------
// Consent answers (int).
inline constexpr const char* ConsentPublishing = "Publishing";
inline constexpr const char* ConsentAnalytics = "Analytics";
// Rate prompt: sessions (int), version (string), last time (string), has rated (int).
inline constexpr const char* RateboxSessions = "ratebox_sessions";
inline constexpr const char* RateboxVersion = "ratebox_version";
inline constexpr const char* RateboxLastTime = "ratebox_lasttime";
inline constexpr const char* RateboxHasRated = "ratebox_hasrated";
} // namespace SaveKeys
