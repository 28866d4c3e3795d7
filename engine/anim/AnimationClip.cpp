/*
 * Builds keyframed clips from JSON or code and evaluates them one track at a time. Load finds the
 * file and caches the clip by name, FromJson checks the shape and turns each axis list into a
 * curve, and SetCurve files the curve under its path and channel. Sample mixes the curves with the
 * rest pose it is handed and changes nothing in the clip, so one clip can serve several animators.
 */
#include "engine/anim/AnimationClip.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// A path has one track: another call for it adds to that track, and a second curve for the same
// channel replaces the first. A new path can move the elements of tracks_ and break the ClipTrack
// pointers Animator::Bind keeps, so finish a clip before binding a controller that uses it.
void AnimationClip::SetCurve(const std::string& path, TransformChannel channel, AnimationCurve curve) {
    ClipTrack* track = nullptr;
    for (auto& t : tracks_)
        if (t.path == path) track = &t;
    if (!track) {
        tracks_.push_back(ClipTrack{path});
        track = &tracks_.back();
    }
    auto c = static_cast<std::size_t>(channel);
    track->curves[c] = std::move(curve);
    track->has[c] = true;
}

TransformPose AnimationClip::Sample(const ClipTrack& track, float t, const TransformPose& rest, Vector3 restEuler) {
    auto value = [&](int c, float fallback) {
        return track.has[static_cast<std::size_t>(c)] ? track.curves[static_cast<std::size_t>(c)].Evaluate(t) : fallback;
    };
    TransformPose p = rest;
    if (track.Animates(0)) p.position = {value(0, rest.position.x), value(1, rest.position.y), value(2, rest.position.z)};
    // An axis without a curve falls back to restEuler: with rest (10, 0, 5) and only a z curve
    // giving 20, the result is Euler(10, 0, 20).
    if (track.Animates(1)) p.rotation = Quaternion::Euler(value(3, restEuler.x), value(4, restEuler.y), value(5, restEuler.z));
    if (track.Animates(2)) p.scale = {value(6, rest.scale.x), value(7, rest.scale.y), value(8, rest.scale.z)};
    return p;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& d, const std::string& label) {
    auto fail = [&](const std::string& why) {
        Log::Error("Animator: clip " + label + ": " + why);
        return std::shared_ptr<AnimationClip>();
    };
    if (!d.is_object()) return fail("expected an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = label;
    float lastKey = 0;
    if (d.contains("tracks")) {
        if (!d["tracks"].is_array()) return fail("\"tracks\" must be a list");
        static const char* groups[] = {"position", "rotation", "scale"};
        static const char* axes[] = {"x", "y", "z"};
        for (std::size_t ti = 0; ti < d["tracks"].size(); ++ti) {
            const Json& t = d["tracks"][ti];
            std::string where = "track " + std::to_string(ti);
            if (!t.is_object()) return fail(where + " must be an object");
            std::string path = t.value("path", std::string());
            for (int g = 0; g < 3; ++g) {
                if (!t.contains(groups[g])) continue;
                const Json& grp = t[groups[g]];
                if (!grp.is_object()) return fail(where + " \"" + groups[g] + "\" must be an object");
                for (int a = 0; a < 3; ++a) {
                    if (!grp.contains(axes[a])) continue;
                    const Json& keys = grp[axes[a]];
                    std::string at = where + " " + groups[g] + "." + axes[a];
                    if (!keys.is_array() || keys.empty()) return fail(at + " must be a list of keys");
                    AnimationCurve curve;
                    for (const Json& k : keys) {
                        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
                            return fail(at + ": a key is [time, value] or [time, value, in, out]");
                        for (const Json& n : k)
                            if (!n.is_number()) return fail(at + ": keys hold numbers only");
                        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
                        if (k.size() == 4) {
                            key.inTangent = k[2].get<float>();
                            key.outTangent = k[3].get<float>();
                        }
                        lastKey = std::max(lastKey, key.time);
                        curve.AddKey(key);
                    }
                    // Channels are numbered group by group: rotation (1) and z (2) give 1 * 3 + 2
                    // = 5, RotationZ. Both name lists must keep the order of TransformChannel.
                    clip->SetCurve(path, static_cast<TransformChannel>(g * 3 + a), std::move(curve));
                }
            }
        }
    }
    // The default length is the latest key of all tracks, or 1 s when no key lies after 0, so it
    // is positive either way.
    clip->length = lastKey > 0 ? lastKey : 1.0f;
    if (d.contains("length")) {
        if (!d["length"].is_number() || d["length"].get<float>() <= 0) return fail("\"length\" must be a positive number");
        clip->length = d["length"].get<float>();
    }
    if (d.contains("loop")) {
        if (!d["loop"].is_boolean()) return fail("\"loop\" must be true or false");
        clip->loop = d["loop"].get<bool>();
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string path = "animations/" + std::string(name);
    auto json = Resources::LoadJson(path);
    // Failures are not cached, so the next call tries the file again.
    if (!json) return nullptr;
    std::shared_ptr<AnimationClip> clip = FromJson(*json, path + ".json");
    if (!clip) return nullptr;
    // FromJson named the clip by its label, "animations/walk.json" for "walk"; callers get the
    // plain name.
    clip->name = std::string(name);
    cache[std::string(name)] = clip;
    return clip;
}

}  // namespace engine
