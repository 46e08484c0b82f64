// The player's settings: each one stored under its key, in force the moment it is set, and
// in force again in a new scene on the same store (a restart).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/meta/SettingsManager.h"
#include "game/meta/TranslatedText.h"
#include "game/meta/TranslationManager.h"
#include "game/scene/SettingsScene.h"
#include "game/scene/UiBuilder.h"

namespace {
// Rebuilds a small scene around a preference store that outlives it, so a setting can be checked
// both when it is set and after a restart. Tests change settings through the manager's static
// setters, or write raw values into the store, then look at what the engine ends up with: listener
// volume, music playback, text scale and the label's words. Start has to come before Frames and
// before the scene pointers are used, since they are null until then.
class Settings : public ::testing::Test {
protected:
    // The language is pinned to English so that the phone's language is the same on every machine.
    // The old content root is kept because the setting is global and TearDown has to put it back.
    void SetUp() override
    {
        m_root = Resources::ContentRoot();
        Resources::SetContentRoot(AS_CONTENT_DIR);
        ASSERT_TRUE(Application::SetLanguageOverride("en"));
        PlayerPrefs::SetStore(&store);
    }
    void TearDown() override
    {
        // The scene goes first, while the store and content root are still in place for anything
        // its components do on the way out.
        scene.reset();
        PlayerPrefs::SetStore(nullptr);
        Resources::SetContentRoot(m_root);
        Application::SetLanguageOverride("");
    }

    // A fresh scene on the same store: the game started again.
    void Start()
    {
        // Without this reset, the assignment below would construct the new Scene while the old one
        // was still alive.
        scene.reset();
        scene = std::make_unique<Scene>();
        // The scope lasts to the end of Start, so the first frame can only run once the whole
        // scene has been put together.
        Scene::BuildScope build(*scene);
        GameObject* managers = scene->CreateObject("Managers");
        managers->CreateChild("SaveManager")->AddComponent<SaveManager>();
        translations = managers->CreateChild("TranslationManager")->AddComponent<TranslationManager>();
        settings = BuildSettingsManager(managers);
        Canvas* canvas = UiBuilder::AddCanvas(*scene, "UICanvas");
        label = UiBuilder::AddTranslatedLabel(canvas->gameObject(), "Label", UiRect::Fill(), "menu_play");
    }
    void Frames(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            scene->Frame(1.0f / 60.0f);
    }

    PrefsStore store;
    std::unique_ptr<Scene> scene;
    // The scene owns the objects behind these three pointers. Each Start points them at the new
    // scene, and they dangle once the scene is reset.
    TranslationManager* translations = nullptr;
    SettingsManager* settings = nullptr;
    Text* label = nullptr;

private:
    std::filesystem::path m_root;
};
} // namespace

TEST_F(Settings, DefaultsAreSoundMusicThePhonesLanguageNormalTextFullMotionAndSymbolsOnDemand)
{
    Start();
    Frames();
    EXPECT_TRUE(SettingsManager::SoundOn());
    EXPECT_EQ(SettingsManager::Volume(), 1.0f);
    EXPECT_TRUE(SettingsManager::MusicOn());
    EXPECT_EQ(SettingsManager::Language(), "");
    EXPECT_EQ(SettingsManager::GetTextSize(), TextSize::NORMAL);
    EXPECT_FALSE(SettingsManager::ReducedMotion());
    EXPECT_FALSE(SettingsManager::SuitcaseSymbolsAlways());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(settings->m_music->isPlaying());
    EXPECT_EQ(Text::globalScale(), 1.0f);
    EXPECT_EQ(label->text(), translations->GetText("menu_play"));
}

TEST_F(Settings, EachSettingTakesEffectAtOnceAndAgainAfterARestart)
{
    Start();
    Frames();
    // 0.43 has to come out as 0.4. Steps of 0.05 would give 0.45 instead.
    SettingsManager::SetVolume(0.43f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f) << "stored to the nearest step";
    // Muting brings the listener to 0 but keeps the stored volume: the 0.4 is back further down,
    // once sound is on again.
    SettingsManager::SetSoundOn(false);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(settings->m_music->isPlaying()) << "no music without sound";
    SettingsManager::SetSoundOn(true);
    EXPECT_TRUE(settings->m_music->isPlaying());
    SettingsManager::SetMusicOn(false);
    EXPECT_FALSE(settings->m_music->isPlaying());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);

    ASSERT_TRUE(SettingsManager::SetLanguage("fr"));
    EXPECT_EQ(translations->LoadedPath(), "Translation/locales/fr/fr");
    EXPECT_EQ(label->text(), translations->Translations().at("menu_play")) << "labels already shown change at once";
    EXPECT_FALSE(SettingsManager::SetLanguage("xx"));
    EXPECT_EQ(SettingsManager::Language(), "fr");

    SettingsManager::SetTextSize(TextSize::LARGE);
    EXPECT_EQ(Text::globalScale(), SettingsManager::kLargeTextScale);
    SettingsManager::SetReducedMotion(true);
    SettingsManager::SetSuitcaseSymbols(SuitcaseSymbols::ALWAYS);

    // The store holds them under their keys; a new run applies them before any label shows.
    EXPECT_EQ(PlayerPrefs::GetString(SettingsKeys::Language), "fr");
    // The number itself is checked, because a store written by an earlier run holds 1 for LARGE.
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::TextSize), 1);
    Start();
    // Read before any frame has run, so the stored language must already have picked the file
    // while the scene was being built.
    EXPECT_EQ(translations->LoadedPath(), "Translation/locales/fr/fr");
    Frames();
    EXPECT_EQ(label->text(), translations->Translations().at("menu_play"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FALSE(settings->m_music->isPlaying());
    EXPECT_EQ(Text::globalScale(), SettingsManager::kLargeTextScale);
    EXPECT_TRUE(SettingsManager::ReducedMotion());
    EXPECT_TRUE(SettingsManager::SuitcaseSymbolsAlways());

    // Back to the phone's language (English here).
    ASSERT_TRUE(SettingsManager::SetLanguage(""));
    EXPECT_EQ(translations->LoadedPath(), "Translation/locales/en/en");
    scene.reset();
    EXPECT_EQ(Text::globalScale(), 1.0f) << "the engine's text scale goes back with the scene";
}

TEST_F(Settings, StoredValuesOutOfRangeReadAsTheirDefaults)
{
    PlayerPrefs::SetFloat(SettingsKeys::Volume, 7.0f);
    // The language code becomes part of a resource path, as in Translation/locales/fr/fr, so a
    // stored string that is no known language has to be dropped before a file is looked up.
    PlayerPrefs::SetString(SettingsKeys::Language, "../../etc");
    PlayerPrefs::SetInt(SettingsKeys::TextSize, 5);
    Start();
    Frames();
    EXPECT_EQ(SettingsManager::Volume(), 1.0f);
    EXPECT_EQ(SettingsManager::Language(), "");
    EXPECT_EQ(translations->LoadedPath(), "Translation/locales/en/en");
    EXPECT_EQ(SettingsManager::GetTextSize(), TextSize::NORMAL);
}
