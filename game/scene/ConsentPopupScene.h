#pragma once
// The consent popup of the publisher toolkit: its own canvas ("CMPCanvas", above the game's
// screens and below the crossfade) with "PopUpCMP" (the popup, its dim "Background") and the
// two panel templates the popup instantiates under itself:
//
//   MainPanel      Logo, Text_Block (Title, Body), Age_Block (Label, toggle_background with
//                  its Handle: the age switch), OK_Button (accept: grant both, close),
//                  Next_Button (the settings panel)
//   SettingsPanel  Title, Toggle_Block and Toggle_Block2 (Title, Text, toggle_background:
//                  advertising and analytics switches), Partners (AdsTitle, AdsContent,
//                  AnalyticsTitle, AnalyticsContent, Links: the policy links), DataPrivacyButton,
//                  OK_Button (apply both switches, close), BackButton (the main panel)
//
// Every text is a LocalizedText key of the toolkit's tables ("Quorvel/Locales/<lang>").
// Driver paths: "PopUpCMP/MainPanel/OK_Button", "PopUpCMP/MainPanel/Age_Block/toggle_background", ...
class Scene;

namespace QuorvelGames::CMP::UI {
class PopUpCMP;
}

inline constexpr const char* kConsentCanvasName = "CMPCanvas";
inline constexpr int kConsentSortingOrder = 900;

// Call inside the scene's build.
QuorvelGames::CMP::UI::PopUpCMP* BuildConsentPopup(Scene& scene);
