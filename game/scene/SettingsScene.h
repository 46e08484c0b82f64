#pragma once
// The settings manager of the scene, under "Managers", with its music: a short loop
// synthesised when the scene is built (a chord progression with a bass line), on a looping
// audio source that the music setting starts and stops.
class GameObject;
class SettingsManager;

// Call inside the scene's build, after the translation manager, so the chosen language
// replaces the phone's before any label is translated.
SettingsManager* BuildSettingsManager(GameObject* managers);
