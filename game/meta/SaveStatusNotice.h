#pragma once
// Tells the player, once per launch, that progress is not being kept: when the preference
// store cannot write to its file (a read-only or missing data folder, a data folder that is a
// file, a full disk, an I/O error), a notice (the MESSAGE view) with the store's reason,
// shown once a screen is up. The store keeps every value in memory and retries its writes,
// so the game goes on either way; the notice comes again in a later launch if the trouble
// is still there.
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

class SaveStatusNotice : public Component {
public:
    static constexpr float kDelay = 1.2f;      // s of game time after the trouble is seen
    static constexpr float kSeconds = 8.0f;    // how long the notice stays
    static constexpr float kCheckEvery = 1.0f; // s of game time between looks at the store
    static constexpr const char* kTextId = "save_not_kept";

    void Start() override;

private:
    Routine Watch();
};
