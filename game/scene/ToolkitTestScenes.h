#pragma once
// The publisher toolkit's test scenes, started instead of the game with the launch option
// `--test-scene sample|capping|ab` (headless and window) or from the desktop's developer
// overlay. Each is the toolkit (the game's scene values), the consent popup and one test
// screen on the UI canvas: "QuorvelSampleUI", "QuorvelCappingTesterUI" or
// "QuorvelABSampleUI", with a column of buttons ("ConnectButton", ...) and the on-screen log
// "DebugZone". Nothing starts the toolkit but the screen's connect button.
#include <string>
#include <vector>

class Scene;

// The names the launch option takes.
const std::vector<std::string>& ToolkitTestSceneNames();
// False, with nothing built, for an unknown name.
bool BuildToolkitTestScene(Scene& scene, const std::string& name);
