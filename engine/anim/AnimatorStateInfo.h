#pragma once
// What an animator reports about the state a layer plays (or blends into). Light, copied by
// value; the name views stay valid while the animator keeps the same controller.
#include <string_view>

// Hash of a state, tag or parameter name, as used by the hash overloads of Animator.
int AnimatorStringToHash(std::string_view name);

struct AnimatorStateInfo {
    bool valid = false;
    std::string_view name; // the state's own name
    int shortNameHash = 0; // hash of "Idle"
    int fullPathHash = 0;  // hash of "Base Layer.Idle"
    int tagHash = 0;
    // Plays completed plus the fraction of the current one; keeps growing past 1 whether or
    // not the state loops.
    float normalizedTime = 0.0f;
    float length = 0.0f;          // seconds of one play at speed 1
    float speed = 1.0f;           // the state's speed
    float speedMultiplier = 1.0f; // value of its speed parameter (1 without one)
    bool loop = true;
    std::string_view blendParameter;
    float blendValue = 0.0f; // value of the blend parameter at the time of the query

    bool IsName(std::string_view stateName) const
    {
        const int h = AnimatorStringToHash(stateName);
        return valid && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const { return valid && AnimatorStringToHash(tag) == tagHash; }
    // Where the pose is in the clip, in [0, 1]: the fraction of the current loop for a looping
    // state, the clamped time for a state that plays once.
    float Phase() const;
};

struct AnimatorTransitionInfo {
    bool valid = false;
    float normalizedTime = 0.0f; // progress of the cross-fade, 0 to 1
    float duration = 0.0f;       // seconds
    bool anyState = false;
};
