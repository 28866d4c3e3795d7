#pragma once
// Keyframed transform tracks: per child path, curves for local position, rotation (Euler
// degrees) and scale, one curve per axis. An axis without a curve keeps the bone's rest
// value. Clips come from assets/animations/<name>.json or are made in code:
//
//   {"length": 1.0, "loop": true, "tracks": [
//     {"path": "Armature/Hips", "rotation": {"z": [[0, 0], [0.5, 20], [1, 0]]},
//      "position": {"y": [[0, 0, 0, 0], [1, 0.1, 0, 0]]}}]}
//
// Keys are [time, value] or [time, value, inTangent, outTangent].
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class TransformChannel { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ };

struct ClipTrack {
    std::string path;  // "" is the animated object itself
    std::array<AnimationCurve, 9> curves;
    std::array<bool, 9> has{};
    bool Animates(int group) const { return has[group * 3] || has[group * 3 + 1] || has[group * 3 + 2]; }
};

struct TransformPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // (s)
    bool loop = true;

    void SetCurve(const std::string& path, TransformChannel channel, AnimationCurve curve);
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    // The track's pose at time t (s, already wrapped or clamped); restEuler: the rest
    // rotation's Euler angles, for axes without a curve.
    static TransformPose Sample(const ClipTrack& track, float t, const TransformPose& rest, Vector3 restEuler);

    // Null (and one error naming the file and the problem) for a bad description.
    static std::shared_ptr<AnimationClip> FromJson(const Json& description, const std::string& label);
    // assets/animations/<name>.json, cached.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name);

private:
    std::vector<ClipTrack> tracks_;
};

}  // namespace engine
