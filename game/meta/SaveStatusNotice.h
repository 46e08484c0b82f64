#pragma once
// Tells the player, once per launch, that this session's progress will not be kept when the
// preference store could not be opened for writing (a read-only or missing data folder, a
// data folder that is a file): a notice (the MESSAGE view) with the store's reason, shown
// once the first screen is up. The game goes on from memory either way.
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class SaveStatusNotice : public Component {
public:
    static constexpr float kDelay = 1.2f;     // s of game time after the start
    static constexpr float kSeconds = 8.0f;   // how long the notice stays
    static constexpr const char* kTextId = "save_not_kept";

    void Start() override;

private:
    Routine Show();
};
