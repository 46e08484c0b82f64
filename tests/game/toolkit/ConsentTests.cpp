// Consent management: when the popup is asked for, what its panels store and apply, the
// answers re-applied on a later launch, the vendor list and the text tables, the switches'
// shared animation and the landscape layout.
#include <gtest/gtest.h>

#include "engine/resources/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/scene/ConsentPopupScene.h"
#include "game/toolkit/analytics/AnalyticsHelper.h"
#include "game/toolkit/cmp/AbstractToggle.h"
#include "game/toolkit/cmp/CMPManager.h"
#include "game/toolkit/cmp/LocalizationManager.h"
#include "game/toolkit/cmp/PopUpCMP.h"
#include "game/toolkit/cmp/VendorsList.h"
#include "sdk/analytics/LocalAnalyticsServices.h"
#include "tests/game/services/ServicesTestSupport.h"

using namespace services_test;
using namespace QuorvelGames::CMP;
using namespace QuorvelGames::CMP::UI;

namespace {
// Runs the consent flow from toolkit to stored answer. Start prepares files, config, services and
// popup in the order the toolkit needs, Tap presses the popup's buttons by path, and the tests
// then compare the stored keys, the ad network's consent and the recorded events. Objects found by
// path belong to the scene.
class Consent : public ServicesTest {
protected:
    // A started toolkit (Firebase, Adjust, Mopub) with the popup in the scene, the ad network
    // saying whether the GDPR applies.
    void Start(std::optional<bool> gdpr, const std::string& extraConfig = "")
    {
        // The shipped text tables and vendor list, into this test's content folder.
        const std::filesystem::path locales = Resources::ContentRoot() / "resources" / "Quorvel" / "Locales";
        std::filesystem::create_directories(locales);
        // Overwriting is needed because a test may call Start twice, as the one outside the GDPR
        // does; without that option the second copy would fail on files already there.
        std::filesystem::copy(
            std::filesystem::path(AS_SOURCE_DIR) / "content" / "resources" / "Quorvel" / "Locales", locales,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The JSON object is left open here and closed after extraConfig, so a non-empty
        // extraConfig has to begin with a comma.
        WriteConfig(std::string(R"({"bannerAdUnitAndroid": "unit-banner", "interstitialAdUnitAndroid": "unit-i",
                                   "rewardedAdUnitAndroid": "unit-r", "adjustToken": "t0kenForTests")") +
                    extraConfig + "}");
        Ads::AdNetworkSettings network = toolkit_test::FastNetwork();
        // Three states: applies, does not apply, and empty when the network gives no answer.
        network.gdprApplies = gdpr;
        m_toolkit = BuildToolkit({QuorvelGames::Wrappers::AdvertisingWrapperId::Mopub}, network);
        // Attribution is in the list because its events depend on the stored consent, which lets
        // the tests see whether an answer took effect.
        m_toolkit->m_analyticsModulesList = {QuorvelGames::Wrappers::AnalyticsWrapperId::Firebase,
                                             QuorvelGames::Wrappers::AnalyticsWrapperId::Adjust};
        m_firebase = m_scene->AddSystem<AnalyticsSdk::LocalFirebaseAnalytics>();
        {
            // The popup is built inside this scope and before Init, since a toolkit that finds no
            // popup at start logs a warning and cannot ask.
            Scene::BuildScope build(*m_scene);
            m_popup = BuildConsentPopup(*m_scene);
        }
        // Each Start subscribes to the toolkit it has just built, so repeated starts do not count
        // one answer twice.
        m_toolkit->OnCMPRequestComplete.Subscribe([this] { ++m_completed; });
        m_toolkit->Init();
        ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 2.0f));
    }
    // Finds a button by its path below the popup's object, or gives null when either the object or
    // the button is missing.
    Button* ButtonAt(const std::string& path) const
    {
        GameObject* object = m_popup->gameObject()->Find(path);
        return object ? object->GetComponent<Button>() : nullptr;
    }
    // Presses a button as a user would and lets one frame pass so that the result can show. A
    // failed ASSERT leaves this helper but not the calling test.
    void Tap(const std::string& path)
    {
        Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        // Press reports false for a button that cannot be used, so a tap on a locked button fails
        // here and not in some later check.
        ASSERT_TRUE(button->Press()) << path << " is not usable";
        Frame();
    }
    // The same lookup as ButtonAt for any component type; the tests use it to read a switch's
    // state directly.
    template <class T>
    T* SwitchAt(const std::string& path) const
    {
        GameObject* object = m_popup->gameObject()->Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Lists the consent reports sent to the analytics service; its size tells how often the answer
    // was reported.
    std::vector<std::string> ConsentEvents() const { return EventNames("firebase", "data_collection_consent"); }

    PopUpCMP* m_popup = nullptr;
    AnalyticsSdk::LocalFirebaseAnalytics* m_firebase = nullptr;
    // A counter and not a flag, so that a request answered twice would be noticed.
    int m_completed = 0;
};
} // namespace

TEST_F(Consent, AcceptingAfterTheAgeSwitchStoresAndAppliesBothChoices)
{
    Start(true);
    m_toolkit->AskForConsent();
    ASSERT_TRUE(m_toolkit->IsConsentDisplayed());
    // Showing the popup is not an answer yet: completion is signalled once the player has
    // confirmed.
    EXPECT_EQ(m_completed, 0);
    // A frame passes before the state of the buttons is read.
    Frame();
    // Both ways on from the main panel are locked until the age switch is on, so neither accepting
    // nor the settings can be reached before.
    EXPECT_FALSE(ButtonAt("MainPanel/OK_Button")->IsInteractable()) << "the age switch is off";
    EXPECT_FALSE(ButtonAt("MainPanel/Next_Button")->IsInteractable());
    EXPECT_FALSE(m_popup->gameObject()->Find("MainPanel/Logo")->activeSelf()) << "no logo configured";
    EXPECT_EQ(m_popup->gameObject()->Find("MainPanel/Text_Block/Title")->GetComponent<Text>()->text(),
              "Your privacy matters");

    Tap("MainPanel/Age_Block/toggle_background");
    EXPECT_FALSE(ButtonAt("MainPanel/OK_Button")->IsInteractable()) << "usable once the switch has moved";
    // One second is ample for the switch to finish; AgeConsent and the buttons follow the finished
    // move, not the tap.
    Step(1.0f);
    EXPECT_TRUE(m_popup->AgeConsent);
    // Accepting on the main panel grants both choices at once, without a visit to the settings
    // panel.
    Tap("MainPanel/OK_Button");

    EXPECT_FALSE(m_toolkit->IsConsentDisplayed());
    EXPECT_EQ(m_completed, 1);
    // A stored 1 means granted, and the settings test shows -1 for refused. A missing key means
    // that no answer was stored. The Publishing key holds the ads choice.
    EXPECT_EQ(PlayerPrefs::GetInt("Publishing"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Analytics"), 1);
    // Compared as an optional, so that a network never told differs from one told no.
    EXPECT_EQ(m_network->PartnerConsent(), std::optional<bool>(true));
    ASSERT_EQ(ConsentEvents().size(), 1u);
    EXPECT_EQ(Events("firebase").back().params, (AnalyticsSdk::EventParams{{"support_and_analysis", 1}, {"ads", 1}}));
    // With the analytics consent granted, attribution events are sent.
    m_toolkit->Analytics()->TrackEvent("ev1234", nullptr);
    EXPECT_EQ(EventNames("adjust", "event").size(), 1u);
}

TEST_F(Consent, TheSettingsPanelAppliesEachSwitch)
{
    Start(true);
    m_toolkit->AskForConsent();
    // The age switch comes first here too, because the button to the settings stays locked without
    // it.
    Tap("MainPanel/Age_Block/toggle_background");
    Step(1.0f);
    Tap("MainPanel/Next_Button");
    Frame();
    // The first block is the ads switch and the second the analytics switch; the stored keys at
    // the end of this test confirm which is which.
    auto* ads = SwitchAt<ToggleController>("SettingsPanel/Toggle_Block/toggle_background");
    auto* analytics = SwitchAt<ToggleController>("SettingsPanel/Toggle_Block2/toggle_background");
    ASSERT_TRUE(ads && analytics);
    EXPECT_TRUE(ads->isOn && analytics->isOn) << "consentCheckedByDefault";
    // Find also returns hidden objects, so the object exists and is merely switched off.
    EXPECT_FALSE(m_popup->gameObject()->Find("SettingsPanel/DataPrivacyButton")->activeSelf());
    const std::string names =
        m_popup->gameObject()->Find("SettingsPanel/Partners/AnalyticsContent")->GetComponent<Text>()->text();
    EXPECT_NE(names.find("Attribution Service"), std::string::npos) << names;

    // A tap on the second policy link opens that vendor's address in the browser.
    Text* links = m_popup->gameObject()->Find("SettingsPanel/Partners/Links")->GetComponent<Text>();
    // Holds the text's rectangle in its own coordinates and the matrix that takes them to the
    // screen.
    const UILayout::Frame frame = UILayout::FrameOf(*links->gameObject());
    // Link numbers start at 0, so 1 is the second link. A link may be laid out as several runs,
    // and the first of them is enough to aim at.
    const TextRun* second = nullptr;
    for (const TextRun& run : links->Layout(frame.rect.size()).runs)
        if (run.style.link == 1 && !second)
            second = &run;
    ASSERT_NE(second, nullptr);
    // Run boxes count from the corner of the rectangle, so its minimum is added before the matrix
    // is applied.
    const glm::vec2 local = frame.rect.min() + second->box.center();
    const glm::vec4 screen = frame.toScreen * glm::vec4(local, 0.0f, 1.0f);
    // Cleared so that the address read below can come from this tap alone.
    Application::ClearOpenedURLs();
    PointerEventData click;
    click.position = {screen.x, screen.y};
    // The click is handed straight to the panel, without going through input handling, so the
    // position has to be a screen position already.
    m_popup->currentPanel->GetComponent<SettingsPanel>()->OnPointerClick(click);
    EXPECT_EQ(Application::lastOpenedURL(), "https://analytics.example.invalid/privacy");
    click.position = {1.0f, 1.0f}; // outside every link
    Application::ClearOpenedURLs();
    m_popup->currentPanel->GetComponent<SettingsPanel>()->OnPointerClick(click);
    EXPECT_TRUE(Application::openedURLs().empty());

    Tap("SettingsPanel/Toggle_Block2/toggle_background");
    // The switch changes its value at the end of its move, so confirming earlier could store the
    // old choice.
    Step(1.0f);
    EXPECT_FALSE(analytics->isOn);
    Tap("SettingsPanel/OK_Button");
    EXPECT_EQ(PlayerPrefs::GetInt("Publishing"), 1);
    // A refusal is stored as -1 and not by leaving the key out, which is how a later launch knows
    // that the question was answered.
    EXPECT_EQ(PlayerPrefs::GetInt("Analytics"), -1);
    EXPECT_FALSE(m_firebase->CollectionEnabled());
    // The report of the refusal is still recorded although collection ends up switched off, so the
    // order of these two steps matters to anyone changing them.
    EXPECT_EQ(Events("firebase").back().params, (AnalyticsSdk::EventParams{{"support_and_analysis", 0}, {"ads", 1}}));
    EXPECT_EQ(m_completed, 1);
}

TEST_F(Consent, StoredAnswersAreReappliedWithoutAskingOrTracking)
{
    // Written before Start to stand for an earlier launch, with one choice granted and one
    // refused.
    PlayerPrefs::SetInt("Publishing", 1);
    PlayerPrefs::SetInt("Analytics", -1);
    Start(true);
    m_toolkit->AskForConsent();
    EXPECT_FALSE(m_toolkit->IsConsentDisplayed());
    // Completion comes within the call itself, without a frame passing, so listeners must be
    // subscribed before the request is made.
    EXPECT_EQ(m_completed, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "[QuorvelToolkit]  Consent already set"));
    EXPECT_EQ(m_network->PartnerConsent(), std::optional<bool>(true));
    EXPECT_FALSE(m_firebase->CollectionEnabled());
    // Reapplying an answer is not a new answer, so it is not reported again.
    EXPECT_TRUE(ConsentEvents().empty());

    // One key alone asks again.
    m_toolkit->ClearConsent();
    // Both keys are needed to count as answered; a single one is treated as if there were none.
    PlayerPrefs::SetInt("Publishing", 1);
    m_toolkit->AskForConsent();
    EXPECT_TRUE(m_toolkit->IsConsentDisplayed());
}

TEST_F(Consent, OutsideTheGdprNothingIsAskedStoredOrSentToAttribution)
{
    // An unknown answer from the network is handled like "does not apply": the request completes
    // without the popup.
    for (std::optional<bool> gdpr : {std::optional<bool>(false), std::optional<bool>()}) {
        // Two launches run in one test, so the stored keys and the counter are reset to keep the
        // first from deciding the second.
        PlayerPrefs::DeleteAll();
        m_completed = 0;
        Start(gdpr);
        m_toolkit->AskForConsent();
        EXPECT_FALSE(m_toolkit->IsConsentDisplayed());
        EXPECT_EQ(m_completed, 1);
        // No refusal is stored either; the keys stay absent.
        EXPECT_FALSE(PlayerPrefs::HasKey("Publishing") || PlayerPrefs::HasKey("Analytics"));
        // Attribution looks for a stored consent, and as none was written here the event is
        // dropped.
        m_toolkit->Analytics()->TrackEvent("ev1234", nullptr);
        EXPECT_TRUE(EventNames("adjust", "event").empty());
    }
    EXPECT_TRUE(Logged(LogLevel::Info, "CMP not applicable in the current country"));
}

TEST_F(Consent, SwitchesShareOneProgressAndFinishTogether)
{
    Start(true);
    m_toolkit->AskForConsent();
    Tap("MainPanel/Age_Block/toggle_background");
    Step(1.0f);
    Tap("MainPanel/Next_Button");
    Frame();
    auto* ads = SwitchAt<ToggleController>("SettingsPanel/Toggle_Block/toggle_background");
    auto* analytics = SwitchAt<ToggleController>("SettingsPanel/Toggle_Block2/toggle_background");
    // Called directly and not through Tap, because Tap lets a frame pass and the two switches
    // would then start one frame apart.
    ads->Switching();
    analytics->Switching();
    int frames = 0;
    // The limit of 120 frames turns an animation that never ends into a failed check and not a
    // hanging test.
    while ((ads->switching || analytics->switching) && frames < 120) {
        Frame();
        ++frames;
        EXPECT_EQ(ads->switching, analytics->switching) << "frame " << frames;
    }
    // Both started switched on by default, so a completed move leaves them off.
    EXPECT_FALSE(ads->isOn || analytics->isOn);
    // Two switches advance the shared progress twice as fast as one alone.
    EXPECT_LT(frames, 8);
}

TEST_F(Consent, LandscapeMovesThePanelsAndPortraitKeepsThem)
{
    // Set before the popup is shown, because the layout is chosen when a panel is displayed.
    Screen::SetResolution(1920, 1080);
    Start(true);
    m_toolkit->AskForConsent();
    RectTransform* panel = RectTransform::Of(m_popup->currentPanel);
    // Anchors are fractions of the parent: from 0.05 to 0.95 the panel takes 90 percent of the
    // width, and from 0.11 to 0.89 it takes 78 percent of the height.
    EXPECT_EQ(panel->anchorMin(), glm::vec2(0.05f, 0.11f));
    EXPECT_EQ(panel->anchorMax(), glm::vec2(0.95f, 0.89f));
    EXPECT_EQ(RectTransform::Of(m_popup->gameObject()->Find("MainPanel/OK_Button"))->anchorMin(),
              glm::vec2(0.5f, 0.22f));
    EXPECT_EQ(RectTransform::Of(m_popup->gameObject()->Find("MainPanel/Age_Block"))->anchorMin(),
              glm::vec2(0.5f, 0.4f));

    Screen::SetResolution(1080, 1920);
    // The panel is displayed again after the change of resolution so that the layout is chosen
    // anew for portrait.
    m_popup->DisplayPopUpPanel();
    EXPECT_NE(RectTransform::Of(m_popup->currentPanel)->anchorMin(), glm::vec2(0.05f, 0.11f));
}

TEST_F(Consent, WithoutAPopupTheRequestNeverEnds)
{
    // The popup of another scene builder is missing: a warning at start, no answer.
    WriteConfig(R"({"bannerAdUnitAndroid": "unit-banner"})");
    Ads::AdNetworkSettings network = toolkit_test::FastNetwork();
    // The GDPR has to apply here: otherwise the request would complete without needing a popup and
    // the test would show nothing.
    network.gdprApplies = true;
    m_toolkit = BuildToolkit({QuorvelGames::Wrappers::AdvertisingWrapperId::Mopub}, network);
    m_toolkit->OnCMPRequestComplete.Subscribe([this] { ++m_completed; });
    m_toolkit->Init();
    ASSERT_TRUE(StepUntil([&] { return m_toolkit->IsInitialized(); }, 2.0f));
    // This warning at start is the sign to look for, because the request itself gives no answer.
    EXPECT_TRUE(Logged(LogLevel::Warning, "The consent popup (PopUpCMP) was not found in the scene"));
    m_toolkit->AskForConsent();
    Step(1.0f);
    // Code that waits for completion before going on would stay waiting in such a scene.
    EXPECT_EQ(m_completed, 0);
}

TEST(ConsentVendors, NamesByPurposeAndSafeLinks)
{
    // Purpose 3 is advertising and 5 is analytics, so the second vendor belongs to both. The
    // custom delimiter is needed because one address contains a closing bracket followed by a
    // quote.
    const VendorsList list = VendorsList::Parse(R"json({"vendors": [
        {"id": 1, "name": "Ads Co", "policyUrl": "https://ads.example/p", "purposeIds": [3]},
        {"id": 2, "name": "Both Inc", "policyUrl": "http://both.example/p", "purposeIds": [3, 5]},
        {"id": 3, "name": "Sneaky", "policyUrl": "javascript:alert(1)", "purposeIds": [5]},
        {"id": 4, "name": "Breaker", "policyUrl": "https://x.example/</link><link>https://evil", "purposeIds": []}]})json",
                                                "policy.json");
    EXPECT_EQ(list.NamesWithPurpose(VendorsList::kAdvertisingPurpose), "Ads Co, Both Inc");
    EXPECT_EQ(list.NamesWithPurpose(VendorsList::kAnalyticsPurpose), "Both Inc, Sneaky");
    // A purpose without vendors gives an empty text and no error.
    EXPECT_EQ(list.NamesWithPurpose(9), "");
    // Links are kept for http and https addresses. The third vendor has another scheme, and the
    // fourth contains tag text that would end the link early, so both are left out. The third
    // vendor is still named above: an unusable address does not remove the vendor.
    EXPECT_EQ(list.PolicyLinks(), "<link>https://ads.example/p</link>\n<link>http://both.example/p</link>\n");
    // A wrongly typed member makes the whole list fail with an exception, unlike an unusable
    // address, which costs just its link.
    EXPECT_THROW(VendorsList::Parse(R"({"vendors": [{"id": "one"}]})", "policy.json"), ContentError);
}

TEST(ConsentTexts, TablesByLanguageWithTheProductNameAndAMissingKey)
{
    // The content root is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const std::filesystem::path previousRoot = Resources::ContentRoot();
    Resources::SetContentRoot(std::filesystem::path(AS_SOURCE_DIR) / "content");
    // The product name set here is what the tables' main text must show in place of its %s.
    Application::SetIdentity("com.test.app", "1.0", "Airport Test");
    EXPECT_EQ(LocalizationManager::PathForLanguage("pt"), "Quorvel/Locales/pt");
    // A language without a table falls back to the English path.
    EXPECT_EQ(LocalizationManager::PathForLanguage("zh"), "Quorvel/Locales/en");
    for (const char* lang : {"en", "fr", "de", "it", "pt", "ru", "es"}) {
        LocalizationManager table;
        table.LoadLocalizedText(LocalizationManager::PathForLanguage(lang));
        ASSERT_TRUE(table.IsReady());
        // The missing-text answer marks an absent key, so comparing with it finds gaps in a
        // translation by language and key.
        for (const char* key :
             {"cmp_title", "cmp_main_text", "cmp_age", "cmp_accept", "cmp_settings", "cmp_confirm", "cmp_ads_title",
              "cmp_analytics_title", "cmp_ads_partners", "cmp_analytics_partners", "cmp_data_privacy", "cmp_back",
              "cmp_settings_title", "cmp_ads_text", "cmp_analytics_text"})
            EXPECT_NE(table.GetLocalizedValue(key), LocalizationManager::m_missingTextString) << lang << " " << key;
        // The loop above looks for known keys; comparing sizes also notices a key added to one
        // table and forgotten in another.
        LocalizationManager english;
        english.LoadLocalizedText("Quorvel/Locales/en");
        EXPECT_EQ(table.Size(), english.Size()) << lang << ": every table has the keys of the English one";
        EXPECT_NE(table.GetLocalizedValue("cmp_main_text").find("Airport Test"), std::string::npos) << lang;
        EXPECT_EQ(table.GetLocalizedValue("cmp_main_text").find("%s"), std::string::npos) << lang;
    }
    // Read from the shipped content chosen above. Both purposes must have a vendor, or a partner
    // text in the settings panel would be empty.
    const auto policy = VendorsList::Load(SettingsPanel::kDefaultPolicyFile);
    ASSERT_TRUE(policy.has_value());
    EXPECT_FALSE(policy->NamesWithPurpose(VendorsList::kAdvertisingPurpose).empty());
    EXPECT_FALSE(policy->NamesWithPurpose(VendorsList::kAnalyticsPurpose).empty());
    LocalizationManager missing;
    missing.LoadLocalizedText("Quorvel/Locales/xx");
    // Ready means that loading has ended, not that a table was found, so code waiting for it goes
    // on and shows the fixed text for its keys.
    EXPECT_TRUE(missing.IsReady());
    EXPECT_EQ(missing.GetLocalizedValue("cmp_title"), "Localized text not found");
    Resources::SetContentRoot(previousRoot);
}
