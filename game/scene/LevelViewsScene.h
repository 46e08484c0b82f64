#pragma once
// The screens a level goes through besides the bag HUD (built with the bag scenery), and the
// workplace's scenery by destination:
//
//   "LuggagesScanIntroView"       LUGGAGES_SCAN_INTRO     title banner, tap-to-skip hint
//   "InstructionsView"            INSTRUCTIONS            the clipboard SafeArea/Clipboard:
//                                                         Daytime, Paper/Objectives (a line
//                                                         per rule), StartButton
//   "IntroPassengersView"         PASSENGERS_INTRO
//   "PassengersInstructionsView"  PASSENGERSINSTRUCTIONS  SafeArea/Clipboard/StartButton
//   "PassengerView"               PASSENGERS              the level HUD (below), MoneyBurst
//
// The level HUD (BuildLevelHud): SafeArea/date and SafeArea/time (day and time of day),
// SafeArea/StarProgressBar (Progress, Star1, Dot2, Dot3, Star2, Star3), the instructions
// button SafeArea/InstructionsButton, the skip button SafeArea/SkipButton (GameManager::
// SkipLevel; the HUD shows it from day 2 on), and the four answer banners
// CorrectSideFeedback, SpottedFeedback, FailSideFeedback, RejectFailFeedback.
//
// Destination scenery (BuildInGameGraphs): under "World/Workplace/DestinationScenery", one
// landmark per destination ("Landmark_PARIS", ...) made of primitives behind the
// workplace, shown by InGameGraphs for the destination being played.
#include <memory>
#include <string>

#include "engine/core/Color.h"

class Button;
class GameObject;
class InGameGraphs;
class Template;
class Text;
class InstructionsView;
class IntroPassengersView;
class LevelGameplayView;
class LuggagesScanIntro;
class PassengerView;
class PassengersInstructionsView;
class Scene;
struct UiRect;

struct LevelViewsScene {
    LuggagesScanIntro* bagIntro = nullptr;
    InstructionsView* bagInstructions = nullptr;
    IntroPassengersView* passengersIntro = nullptr;
    PassengersInstructionsView* passengersInstructions = nullptr;
    PassengerView* passengersHud = nullptr;
};

// The pieces of the level screens, for the level kinds that build their own: an intro's
// banner and tap hint; the clipboard card (answers the paper sheet; `daytime` and `start`
// receive the day line and the start button); a clipboard line (a card with "Icon" and
// "Label").
void BuildLevelIntroLayout(GameObject* root, const std::string& titleId, const std::string& emoji, const Color& color);
GameObject* BuildLevelClipboard(GameObject* root, const std::string& titleId, Text*& daytime, Button*& start);
std::shared_ptr<const Template> LevelObjectiveTemplate();
// Under a clipboard's sheet, the rules' explanation "Text" (translated `bodyId`, answered in
// `text`) and the column "Objectives" the view fills with a line per rule (answered).
GameObject* BuildLevelRulesSheet(GameObject* sheet, const std::string& bodyId, Text*& text);

// Builds the five views under `canvas`. Call inside the scene's build.
LevelViewsScene BuildLevelViews(GameObject* canvas);

// The shared level HUD's children in `view`'s object, with its buttons wired. Call before
// the view's creation hook runs (inside the scene's build).
void BuildLevelHud(LevelGameplayView* view);
// The top of every level HUD under `safe`: SafeArea/date and time, VipBadge, StarProgressBar,
// InstructionsButton, and SkipButton (bottom left, `bottomInset` up), wired into `view`.
void BuildHudTopBar(LevelGameplayView* view, GameObject* safe, float bottomInset);
// The four answer banners under `root`, hidden, each in `rect`: CorrectSideFeedback,
// SpottedFeedback, FailSideFeedback, RejectFailFeedback (icon and label side by side).
void AddAnswerBanners(GameObject* root, const UiRect& rect);
// The HUD's "MistakeReason" line under `safe` (the HUD's SafeArea), hidden: a dark band
// with a bulb and the label "Text" that LevelGameplayView writes.
GameObject* AddMistakeLine(GameObject* safe, const UiRect& rect);

LuggagesScanIntro* BuildLuggagesScanIntro(GameObject* canvas);
InstructionsView* BuildInstructionsView(GameObject* canvas);
IntroPassengersView* BuildIntroPassengersView(GameObject* canvas);
PassengersInstructionsView* BuildPassengersInstructionsView(GameObject* canvas);
PassengerView* BuildPassengerView(GameObject* canvas);

// The landmarks under the scene's "World/Workplace" and their InGameGraphs; null (with a
// warning) when the scene has no workplace.
InGameGraphs* BuildInGameGraphs(Scene& scene);
