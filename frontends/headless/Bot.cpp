#include "frontends/headless/Bot.h"

#include <ostream>

#include "engine/core/Time.h"
#include "game/scene/GameApp.h"

int RunBot(GameApp& app, const std::string& mode, float seconds, std::ostream& out)
{
    const int frames = static_cast<int>(seconds / GameApp::kFixedStep);
    for (int i = 0; i < frames && app.running(); ++i)
        app.Step(GameApp::kFixedStep);
    out << "{\"ok\": true, \"bot\": \"" << mode << "\", \"time\": " << Time::time() << "}\n";
    return 0;
}
