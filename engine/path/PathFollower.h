#pragma once
// Moves its object along a PathCreator's path at `speed` world units per second of game
// time, facing along the path (and back along it on the return legs of Reverse). With
// Stop it rests at the end and `reachedEnd()` turns true.
#include "engine/path/PathCreator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PathFollower : public Component {
public:
    void SetPathCreator(PathCreator* creator) { m_creator = Ref<PathCreator>(creator); }
    PathCreator* pathCreator() const { return m_creator.get(); }

    float speed = 5.0f;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Stop;
    float distanceTravelled = 0.0f;

    bool reachedEnd() const;
    // Puts the object at `distanceTravelled` now (Update does it each frame).
    void Snap();

    void Update() override;

private:
    Ref<PathCreator> m_creator;
};
