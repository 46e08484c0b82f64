#pragma once
// Procedural posing of a character from its animator: no clips and no skinning, a rig of
// named joints (transforms of the character's parts) and, per animator state, a pose
// function that says how far each joint turns and shifts from its rest at a given moment
// of the state. Each LateUpdate the rig reads the animator's layer 0 (and, during a
// cross-fade, the destination state, weighted by the fade's progress), adds the poses
// to the joints' rest transforms and writes them.
//
//   auto* rig = model->AddComponent<PoseRig>();
//   rig->m_animator = animator;
//   rig->AddJoint("LegLeft", legLeft);                      // rest taken when added
//   rig->SetPose("Walk", [](const PoseContext& c, PoseFrame& f) {
//       f.Rotate("LegLeft", {30.0f * std::sin(c.phase * 6.2831853f), 0, 0});
//   });
//
// A state without a pose leaves every joint at rest. A pose naming an unknown joint is
// ignored. Rotations are Euler degrees added to the rest's, offsets are added to the rest's
// local position. While the first joint (the rig's root) is hidden nothing is posed: the
// pose is worked out again from the animator when it shows.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Animator;
class GameObject;

// What a pose function knows of the moment it poses.
struct PoseContext {
    float phase = 0.0f;          // where the state is in its clip, [0, 1] (loop fraction)
    float normalizedTime = 0.0f; // plays completed plus the fraction of the current one
    float blend = 0.0f;          // the state's blend parameter value (0 when none)
    const Animator* animator = nullptr;
};

// The pose being built: per joint of the rig, Euler degrees and a local offset from the
// rest. Joints are named as the rig names them; a name the rig does not have is ignored.
class PoseFrame {
public:
    struct Delta {
        glm::vec3 euler{0.0f};
        glm::vec3 offset{0.0f};
    };

    void Rotate(std::string_view joint, const glm::vec3& eulerDegrees);
    void Offset(std::string_view joint, const glm::vec3& localOffset);
    // The delta of a joint (zero when the pose did not touch it).
    Delta Of(std::string_view joint) const;

    // For the rig: the joint names (kept, not copied: they must outlive the frame), and the
    // deltas by joint index.
    void Reset(const std::vector<std::string>* jointNames);
    const Delta& At(std::size_t index) const
    {
        AS_ASSERT(index < m_deltas.size(), "PoseRig: delta index out of range");
        return m_deltas[index];
    }

private:
    int IndexOf(std::string_view joint) const;

    const std::vector<std::string>* m_names = nullptr;
    std::vector<Delta> m_deltas;
};

using PoseFunction = std::function<void(const PoseContext&, PoseFrame&)>;

// A shared set of state poses (one per character kind), handed to every rig of that kind.
class PoseLibrary {
public:
    void SetPose(std::string stateName, PoseFunction pose);
    const PoseFunction* Find(std::string_view stateName) const;

private:
    std::vector<std::pair<std::string, PoseFunction>> m_poses;
};

class PoseRig : public Component {
public:
    Ref<Animator> m_animator;
    std::shared_ptr<const PoseLibrary> m_library;

    // Adds a joint (its current local transform is its rest); a second joint of the same name
    // replaces the first.
    void AddJoint(std::string name, GameObject* joint);
    int jointCount() const { return static_cast<int>(m_joints.size()); }
    // Poses the joints now (LateUpdate does it each frame).
    void Apply();

    void LateUpdate() override;

private:
    struct Joint {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // The delta last written, so that an unchanged one is not written again.
        bool written = false;
        glm::vec3 lastEuler{0.0f};
        glm::vec3 lastOffset{0.0f};
    };
    void Evaluate(std::string_view state, const PoseContext& context, PoseFrame& out) const;

    std::vector<Joint> m_joints;
    std::vector<std::string> m_names; // by joint index
    PoseFrame m_current;
    PoseFrame m_next;
};
