#pragma once
// The rows of the settings window beyond vibrations: each button changes its setting at
// once (SettingsManager) and the panel writes every row's value again, in the language in
// force, whenever a setting or the language changes and when the window opens.
//
//   sound, music, reduced motion   on / off
//   volume                         down and up a step; the value in percent
//   language                       cycles the phone's language, then the seven tables
//   text size                      normal / large
//   suitcase symbols               on demand / always
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Text;

class SettingsPanel : public Component {
public:
    // --- scene values: the value label of each row ---------------------------------------
    Ref<Text> m_soundValue;
    Ref<Text> m_volumeValue;
    Ref<Text> m_musicValue;
    Ref<Text> m_languageValue;
    Ref<Text> m_textSizeValue;
    Ref<Text> m_motionValue;
    Ref<Text> m_symbolsValue;

    void OnEnable() override;
    void OnDisable() override;

    // --- button handlers -----------------------------------------------------------------
    void ToggleSound();
    void VolumeDown();
    void VolumeUp();
    void ToggleMusic();
    void NextLanguage();
    void ToggleTextSize();
    void ToggleReducedMotion();
    void ToggleSuitcaseSymbols();

    // Writes every row's value.
    void Refresh();

private:
    bool m_subscribed = false;
};
