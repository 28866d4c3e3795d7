/*
 * Checks the built levels against the rules a rider depends on, and the levels and bikes together
 * for coverage. CheckLevel builds one level in the current engine, ticks it once, probes it with
 * rays and sphere tests, and removes it again. Faults are gathered as text so that one run can
 * show several; only a level that does not load or builds nothing ends the check early.
 * CheckCoverage builds nothing: it reads the templates' JSON and looks for tags, component types
 * and bike parts.
 */
#include "tools/levels/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "ride/props/FirstPosInlevel.h"
#include "ride/props/LevelContent.h"
#include "tools/levels/LevelRide.h"

namespace levels {
namespace {

// Two decimals for the messages; snprintf cuts a number too long for the buffer instead of writing
// past it.
std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// Reads the template's JSON, not the built objects, so a type the registry lacks can still be
// named. The path grows with each level of children, as in "/Level3/Ground/Ramp", and tells which
// object to look at.
void UnknownComponents(const engine::Json& d, const std::string& path, std::vector<std::string>& problems) {
    if (!d.is_object()) return;
    std::string here = path + "/" + d.value("name", std::string("?"));
    if (d.contains("components") && d["components"].is_array())
        for (const auto& c : d["components"]) {
            std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            if (!engine::ComponentRegistry::Find(type))
                problems.push_back(here + ": unknown component \"" + type + "\"");
        }
    if (d.contains("children") && d["children"].is_array())
        for (const auto& child : d["children"]) UnknownComponents(child, here, problems);
}

// Depth first, each parent before its children, with the root itself in the list.
void Collect(engine::GameObject* go, std::vector<engine::GameObject*>& out) {
    out.push_back(go);
    for (engine::Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

// The ray probes leave the pit floor out by this exact name; counted as ground, it would make a
// gap in the course look like a deep but solid surface.
bool IsPit(const engine::GameObject* go) { return go->name == level::kPitFloor; }

// Height of the ridable surface at x (the lowest solid hit that is not the pit floor: the
// course itself, under anything hanging over it); none over a gap.
std::optional<float> SurfaceAt(float x, float top) {
    // The ray's length includes `top`, so wherever it starts it ends at y -200: from y 32 it is
    // 232 m long.
    auto hits = engine::Physics::RaycastAll({x, top, 0}, {0, -1, 0}, top + 200.0f, engine::LayerMask::Everything(),
                                            engine::QueryTriggerInteraction::Ignore);
    std::optional<float> lowest;
    for (const auto& h : hits) {
        engine::GameObject* go = h.gameObject();
        // A normal with y under 0.3 belongs to a face steeper than about 73 degrees, which is no
        // ground to ride on.
        if (!go || IsPit(go) || h.normal.y < 0.3f) continue;
        // With a bridge at y 6 over a road at y 2 the answer is 2.
        if (!lowest || h.point.y < *lowest) lowest = h.point.y;
    }
    return lowest;
}

// The top of what stands at x no higher than `ceiling` (m): where a jump up a ledge lands.
std::optional<float> TopAt(float x, float ceiling) {
    // Starting at the ceiling keeps higher things, such as a bridge over the ledge, from being
    // taken for its top.
    auto hits = engine::Physics::RaycastAll({x, ceiling, 0}, {0, -1, 0}, 200.0f, engine::LayerMask::Everything(),
                                            engine::QueryTriggerInteraction::Ignore);
    std::optional<float> highest;
    for (const auto& h : hits) {
        engine::GameObject* go = h.gameObject();
        if (!go || IsPit(go) || h.normal.y < 0.3f) continue;
        if (!highest || h.point.y > *highest) highest = h.point.y;
    }
    return highest;
}

// Whether something solid stands in the way of a wheel between x and x + dx, just above the
// surface: a face steeper than a ramp may be. Crates and balls are meant to be run into.
std::optional<float> WallAhead(float x, float dx, float surface) {
    // The ray runs half a step further than dx (0.375 m for a step of 0.25), so neighbouring
    // probes overlap and a face right at a sample point is not missed.
    auto hits = engine::Physics::RaycastAll({x, surface + kWheelProbe, 0}, {1, 0, 0}, dx * 1.5f, engine::LayerMask::Everything(),
                                            engine::QueryTriggerInteraction::Ignore);
    for (const auto& h : hits) {
        engine::GameObject* go = h.gameObject();
        if (!go || IsPit(go) || go->CompareTag(level::kTagBreakable) || go->CompareTag(level::kTagJumpingBall)) continue;
        // Under 0.4 the face is steeper than about 66 degrees. Gentler slopes are ramps and do not
        // count as a wall.
        if (h.normal.y < 0.4f) return h.point.x;
    }
    return std::nullopt;
}

// The top of the pit floor's box (m); none without one.
std::optional<float> FloorTop(engine::GameObject* pit) {
    // A null pit ends here as well, so the caller need not test for one.
    auto* box = pit ? pit->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return std::nullopt;
    // The point is taken in the box's own space and then transformed, so the object's position and
    // scale count. An unscaled box 2 m high, centred on an object at y -30, has its top at -29.
    return pit->transform()->TransformPoint(box->center + engine::Vector3{0, box->size.y * 0.5f, 0}).y;
}

// The lowest point of what the object draws, in world space (m).
std::optional<float> LowestDrawn(engine::GameObject* go) {
    auto* r = go->GetComponent<engine::MeshRenderer>();
    const auto& mesh = r ? r->sharedMesh() : nullptr;
    // Objects that draw nothing have no lowest point, and the ground check passes over them.
    if (!mesh) return std::nullopt;
    const engine::Bounds& b = mesh->bounds();
    float lowest = 1e30f;
    // The bits of k pick the corner: 5 (binary 101) is max x, min y, max z. All eight are
    // transformed because in a turned object an upper corner of the local box can be the lowest in
    // the world.
    for (int k = 0; k < 8; ++k) {
        engine::Vector3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y, k & 4 ? b.max.z : b.min.z};
        lowest = std::min(lowest, go->transform()->TransformPoint(corner).y);
    }
    return lowest;
}

// The follow camera's distance behind and height over the bike, from the game scene's camera
// (the component's own defaults without one).
std::pair<float, float> FollowCamera() {
    float distance = 10, height = 5;
    // Searches the scene at any depth, so it does not matter where the camera sits. A key the
    // component leaves out keeps the value held so far; a scene that does not load leaves 10 and
    // 5.
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& node) {
        if (node.is_object()) {
            if (node.contains("type") && node["type"] == "SmoothFollow") {
                distance = node.value("distance", distance);
                height = node.value("height", height);
            }
            for (const auto& [key, value] : node.items()) walk(value);
        } else if (node.is_array()) {
            for (const auto& value : node) walk(value);
        }
    };
    engine::LogCapture quiet;
    if (auto scene = engine::Resources::LoadJson("scenes/GameManager")) walk(*scene);
    return {distance, height};
}

// What the follow camera runs into or looks through at the start: it swings round from the
// side to behind the bike at the spawn point, then trails it for the first metres.
std::string CameraWayIn(engine::Vector3 spawn) {
    const auto [distance, height] = FollowCamera();
    constexpr float kNearClip = 0.3f, kFirstMetres = 10.0f;
    // Tests one camera position in two ways: a sphere of the near clip distance around the eye
    // must touch no solid collider, and the line from eye to bike must be free. Triggers are
    // ignored in both.
    auto check = [&](engine::Vector3 eye, engine::Vector3 bike) -> std::string {
        for (engine::Collider* c :
             engine::Physics::OverlapSphere(eye, kNearClip, engine::LayerMask::Everything(), engine::QueryTriggerInteraction::Ignore))
            return "the follow camera runs into " + c->gameObject()->name + " at the start (x " + Metres(eye.x) + ")";
        const engine::Vector3 d = bike - eye;
        // The ray is exactly as long as the distance to the bike, so things behind the bike do not
        // count.
        for (const auto& h : engine::Physics::RaycastAll(eye, d.normalized(), d.magnitude(), engine::LayerMask::Everything(),
                                                         engine::QueryTriggerInteraction::Ignore))
            if (h.gameObject())
                return h.gameObject()->name + " stands between the follow camera and the bike at the start (x " +
                       Metres(eye.x) + ")";
        return {};
    };
    for (int step = 0; step <= 9; ++step) {
        const float yaw = static_cast<float>(step) * 10.0f * engine::Mathf::Deg2Rad;
        // The swing is sampled every 10 degrees. With distance 10 and height 5 the eye goes from
        // (0, 5, -10) beside the spawn point at yaw 0 to (-10, 5, 0) behind it at yaw 90.
        const engine::Vector3 eye = spawn + engine::Vector3{-std::sin(yaw) * distance, height, -std::cos(yaw) * distance};
        // The first fault ends the search, so an obstacle seen from several positions gives one
        // message.
        if (std::string fault = check(eye, spawn); !fault.empty()) return fault;
    }
    // Eleven positions, 0 to 10 m ahead. The bike is moved level from the spawn point, whatever
    // the ground does below it.
    for (float ahead = 0; ahead <= kFirstMetres; ahead += 1.0f) {
        const engine::Vector3 bike = spawn + engine::Vector3{ahead, 0, 0};
        if (std::string fault = check(bike + engine::Vector3{-distance, height, 0}, bike); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace

// Needs a current engine, since building, ticking and destroying all go through it. The order
// matters: the physics probes need the built level, and the course walk needs the finish, the
// spawn point and the height found before it.
LevelReport CheckLevel(int number) {
    LevelReport report;
    report.number = number;
    auto& problems = report.problems;
    const std::string path = "Level/Level" + std::to_string(number);

    // Opened before the level is loaded, so that errors from loading, building and the first tick
    // are all in it when the lines are read.
    engine::LogCapture log;
    engine::Prefab prefab = engine::Resources::Load(path);
    if (!prefab) {
        problems.push_back(path + ": does not load");
        return report;
    }
    UnknownComponents(prefab.get()->root, "", problems);

    engine::GameObject* root = engine::Instantiate(prefab);
    if (!root) {
        problems.push_back(path + ": builds nothing");
        return report;
    }
    // One tick of 0.02 s gives the components a chance to log their errors before anything is
    // measured.
    engine::Engine::Current().Tick(0.02);
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception)
            problems.push_back(path + ": " + line.text);

    std::vector<engine::GameObject*> all;
    Collect(root, all);
    engine::GameObject *finish = nullptr, *checkStart = nullptr;
    int finishes = 0;
    std::vector<engine::GameObject*> checkpoints;
    engine::GameObject* pit = nullptr;
    // Starts at 0, so a level lying wholly below y 0 is still probed from above it.
    float top = 0;
    for (engine::GameObject* go : all) {
        top = std::max(top, go->transform()->position().y);
        if (IsPit(go)) pit = go;
        if (go->CompareTag(level::kTagSoundActivate)) {
            auto* sound = go->GetComponent<engine::AudioSource>();
            if (!sound || !sound->clip)
                problems.push_back(path + ": " + go->name + " is tagged \"SoundActivate\" but has no sound to play");
        }
        if (go->CompareTag(level::kTagComplete)) {
            // Finishes are counted apart from the pointer, which keeps the last one found; with
            // two of them the count is reported and the later checks use the second.
            ++finishes;
            finish = go;
        }
        if (go->CompareTag(level::kTagCheckStart)) checkStart = go;
        if (go->CompareTag(level::kTagCheckpoint)) checkpoints.push_back(go);
        // Counted for each renderer, so a mesh shared by ten objects adds its triangles ten times.
        for (auto* r : go->GetComponents<engine::MeshRenderer>())
            if (auto& mesh = r->sharedMesh()) report.triangles += static_cast<int>(mesh->triangleCount());
    }
    // `top` was measured from object origins, and a mesh can reach above its origin. The 20 m put
    // the start of the downward rays over that: a highest origin at y 12 gives 32.
    top += 20.0f;
    report.checkpoints = static_cast<int>(checkpoints.size());
    if (finishes != 1) problems.push_back(path + ": " + std::to_string(finishes) + " objects tagged \"Complete\", expected 1");
    if (!checkStart) problems.push_back(path + ": no object tagged \"CheckStart\"");
    // Levels 1 and 2 may do without a checkpoint.
    if (number >= 3 && checkpoints.empty()) problems.push_back(path + ": no checkpoint");
    if (finish) {
        // The effect is looked up by place, not by name, so reordering the children of the finish
        // changes which object is tested. Each step checks the child count first.
        engine::Transform* first = finish->transform()->childCount() > 0 ? finish->transform()->GetChild(0) : nullptr;
        engine::Transform* effect = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
        if (!effect)
            problems.push_back(path + ": the finish has no celebration effect (its first child's first child)");
        else if (effect->gameObject()->activeSelf())
            problems.push_back(path + ": the finish's celebration effect \"" + effect->gameObject()->name +
                               "\" is active before the finish");
    }
    if (report.triangles > kMaxTriangles)
        problems.push_back(path + ": " + std::to_string(report.triangles) + " triangles, more than " +
                           std::to_string(kMaxTriangles));

    auto* first = root->GetComponent<FirstPosInlevel>();
    // Stays null when the component is absent or points at nothing; the camera check and the
    // course walk are then skipped too.
    engine::GameObject* spawn = first ? first->pos.get() : nullptr;
    if (!spawn) {
        problems.push_back(path + ": no FirstPosInlevel with a spawn point");
    } else {
        engine::Vector3 p = spawn->transform()->position();
        report.spawnX = p.x;
        engine::RaycastHit hit;
        // The three tests form a chain, so at most one is reported: ground within reach, then the
        // height above it, then the distance from the course line z 0.
        if (!engine::Physics::Raycast(p, {0, -1, 0}, 5.0f, hit, engine::LayerMask::Everything(),
                                      engine::QueryTriggerInteraction::Ignore))
            problems.push_back(path + ": no ground within 5 m under the spawn point");
        else if (hit.distance < 0.3f || hit.distance > 2.0f)
            problems.push_back(path + ": spawn point " + Metres(hit.distance) + " m above the ground, expected 0.3 to 2");
        else if (std::fabs(p.z) > 0.01f)
            problems.push_back(path + ": spawn point off the course line (z " + Metres(p.z) + ")");
        if (std::string fault = CameraWayIn(p); !fault.empty()) problems.push_back(path + ": " + fault);
    }

    // The floor: a fall line below all the course, and no room under the ground above it.
    const std::optional<float> floorTop = FloorTop(pit);
    // Filled by the course walk. It stays empty when the walk does not run or meets no ground, and
    // the fall line is then not judged.
    std::optional<float> lowestSurface;
    if (!floorTop) {
        problems.push_back(path + ": no pit floor (\"" + std::string(level::kPitFloor) + "\" with a box collider)");
    } else if (engine::Transform* ground = root->transform()->Find(level::kGround)) {
        std::string first;
        int short_ = 0;
        // Only the direct children of the ground object are looked at, each by its own mesh.
        for (engine::Transform* t : ground->children()) {
            engine::GameObject* piece = t->gameObject();
            if (IsPit(piece) || piece->name.starts_with("Kicker")) continue;  // kickers sit on ground
            std::optional<float> lowest = LowestDrawn(piece);
            // A piece has to reach down to the floor's top, give or take 1 cm: with the floor at y
            // -30, one ending at -30 passes and one ending at -28 is counted.
            if (!lowest || *lowest <= *floorTop + 0.01f) continue;
            // Only the first such piece is named and the others are counted: three of them give
            // its name and "(and 2 more pieces)".
            if (short_++ == 0) first = piece->name + " ends at y " + Metres(*lowest);
        }
        if (short_ > 0)
            problems.push_back(path + ": room under the ground above the floor at y " + Metres(*floorTop) + ": " + first +
                               (short_ > 1 ? " (and " + std::to_string(short_ - 1) + " more pieces)" : ""));
    }

    if (finish && spawn) {
        report.finishX = finish->transform()->position().x;
        // The finish must lie at least 10 m further along x: with the spawn point at 5, a finish
        // at 14 is reported and the course between them is not walked.
        if (report.finishX < report.spawnX + 10.0f) {
            problems.push_back(path + ": finish at x " + Metres(report.finishX) + " is not ahead of the spawn point");
        } else {
            const float dx = 0.25f;
            // From here the course is sampled every 0.25 m. `previous` is the height at the last
            // sample that had ground, and `inGap` tells whether the last sample had none.
            std::optional<float> previous = SurfaceAt(report.spawnX, top);
            float gapStart = 0;
            bool inGap = !previous;
            // The extra millimetre keeps rounding from dropping a last sample that falls on the
            // finish.
            for (float x = report.spawnX + dx; x <= report.finishX + 1e-3f; x += dx) {
                std::optional<float> here = SurfaceAt(x, top);
                if (here) lowestSurface = std::min(lowestSurface.value_or(*here), *here);
                if (!here) {
                    // The gap starts at the first sample without ground; later ones leave gapStart
                    // alone.
                    if (!inGap) gapStart = x;
                    inGap = true;
                    continue;
                }
                if (inGap) {
                    // Ground missing from x 10 and back at 13.5 makes a gap of 3.5 m. The landing
                    // height is not compared with the take-off, because this branch comes before
                    // the tests for walls and ledges.
                    if (x - gapStart > kMaxGap)
                        problems.push_back(path + ": gap of " + Metres(x - gapStart) + " m at x " + Metres(gapStart));
                    inGap = false;
                } else if (previous && *here - *previous > kMaxLedge) {
                    // The rise over one step falls into three bands: above kMaxLedge it is a wall,
                    // above kMaxStep a ledge to jump, and below that the way is probed for a steep
                    // face between the samples. A drop is never a wall by its height.
                    problems.push_back(path + ": wall of " + Metres(*here - *previous) + " m at x " + Metres(x));
                } else if (previous && *here - *previous > kMaxStep) {
                    // A ledge: the rider jumps up it, and the ground in front is where it stands.
                } else if (auto wall = previous ? WallAhead(x - dx, dx, *previous) : std::nullopt) {
                    // The face of a ledge is jumped; anything else stops the wheels.
                    const std::optional<float> ledgeTop = TopAt(*wall + 0.3f, *previous + kMaxLedge + 0.5f);
                    // The top is sought 0.3 m behind the face. When nothing is found there the
                    // rise counts as 0, which the next test reports as a wall.
                    const float rise = ledgeTop ? *ledgeTop - *previous : 0;
                    // Only a rise above kMaxStep and up to kMaxLedge passes as a ledge.
                    if (rise <= kMaxStep || rise > kMaxLedge) problems.push_back(path + ": wall at x " + Metres(*wall));
                }
                // Updated after a fault too, so the next sample is compared with the top of the
                // wall and the same rise is not reported again.
                previous = here;
            }
            // A gap still open at the end is reported as missing ground, whatever its width.
            if (inGap) problems.push_back(path + ": no ground under the finish");
        }
    }
    // The fall line must stay at least 0.5 m under the lowest ground the walk found: with that
    // ground at y -3 it may lie no higher than -3.5.
    if (floorTop && lowestSurface && *floorTop + level::kFallHeight > *lowestSurface - 0.5f)
        problems.push_back(path + ": the fall line at y " + Metres(*floorTop + level::kFallHeight) +
                           " is not below the course (its lowest ground at y " + Metres(*lowestSurface) + ")");
    for (engine::GameObject* cp : checkpoints) {
        engine::Vector3 p = cp->transform()->position();
        engine::RaycastHit hit;
        // The ground may be up to 3 m below the checkpoint's origin.
        if (!engine::Physics::Raycast(p, {0, -1, 0}, 3.0f, hit, engine::LayerMask::Everything(),
                                      engine::QueryTriggerInteraction::Ignore))
            problems.push_back(path + ": " + cp->name + " is not over ground");
    }
    // Removed at once, so that its colliders are not in the way when the next level is probed in
    // the same engine.
    engine::Engine::Current().DestroyImmediate(root);
    return report;
}

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// order here is the order of CheckCoverage's messages.
const std::vector<std::string>& LevelTags() {
    static const std::vector<std::string> tags = {
        "Complete", "CheckStart", "Checkpoint", "punch", "animatorEnabler", "DontFail", "tube", "tube1", "tutorial",
        "rotater", "rotateroff", "rotater2", "rotatenow", "boost", "rigidoff", "spikes", "heliTakeAway", "cam",
        "gravity", "stones", "rotateBike", "TNT", "SoundActivate", "fly", "Breakable", "jumpingBall", "rigid"};
    return tags;
}

// One use in one level is enough for a type to count as covered.
const std::vector<std::string>& LevelComponents() {
    static const std::vector<std::string> components = {
        "FirstPosInlevel", "Checkpoint", "torque", "JumpingBallScrips", "TNTScripts", "Destroyer", "LoxoScrips",
        "MoasavrRun", "DisableGameObj", "Rotate", "carScript", "LevelsRotatingScript"};
    return components;
}

namespace {
// Adds to the sets it is given, so calls for several levels build up one union and repeats cost
// nothing. Entries without a string tag or type are passed over.
void Gather(const engine::Json& d, std::set<std::string>& tags, std::set<std::string>& types) {
    if (!d.is_object()) return;
    if (d.contains("tag") && d["tag"].is_string()) tags.insert(d["tag"].get<std::string>());
    if (d.contains("components") && d["components"].is_array())
        for (const auto& c : d["components"])
            if (c.is_object() && c.contains("type") && c["type"].is_string()) types.insert(c["type"].get<std::string>());
    if (d.contains("children") && d["children"].is_array())
        for (const auto& child : d["children"]) Gather(child, tags, types);
}

// What a bike template has of the parts the props react to: a collider on a part tagged
// "player", and CarBoxCheckDown beside a trigger collider.
struct BikeParts {
    // GatherBike only ever sets these, so the two may be found on different objects of the bike.
    bool playerPart = false, triggerBox = false;
};
void GatherBike(const engine::Json& d, BikeParts& parts) {
    if (!d.is_object()) return;
    // Fresh for each object: the tag and the collider, or the trigger and CarBoxCheckDown, must
    // sit on the same object and not merely on parent and child.
    bool collider = false, trigger = false, checkDown = false;
    if (d.contains("components") && d["components"].is_array())
        for (const auto& c : d["components"]) {
            const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            // Matched by the end of the name, so BoxCollider counts; wheels are left out although
            // their name ends the same way.
            if (type.ends_with("Collider") && type != "WheelCollider") {
                collider = true;
                trigger = trigger || c.value("isTrigger", false);
            }
            checkDown = checkDown || type == "CarBoxCheckDown";
        }
    // A trigger collider is enough here as well.
    if (collider && d.value("tag", std::string()) == level::kTagPlayerPart) parts.playerPart = true;
    if (checkDown && trigger) parts.triggerBox = true;
    if (d.contains("children") && d["children"].is_array())
        for (const auto& child : d["children"]) GatherBike(child, parts);
}
}  // namespace

// Looks at levels 1 to `count` as one set, so a shorter range can report tags that a later level
// has.
std::vector<std::string> CheckCoverage(int count) {
    std::set<std::string> tags, types;
    for (int n = 1; n <= count; ++n) {
        engine::LogCapture quiet;  // a level that does not load is CheckLevel's to report
        // A level that does not load adds nothing, and what only it contains is then reported as
        // absent.
        if (auto json = engine::Resources::LoadJson("templates/Level/Level" + std::to_string(n))) Gather(*json, tags, types);
    }
    std::vector<std::string> problems;
    for (const std::string& tag : LevelTags())
        if (!tags.contains(tag)) problems.push_back("no level has an object tagged \"" + tag + "\"");
    for (const std::string& type : LevelComponents())
        if (!types.contains(type)) problems.push_back("no level has a " + type + " component");
    const int bikes = BikeCount();
    for (int bike = 0; bike < bikes; ++bike) {
        const std::string name = "Bikes/Bike" + std::to_string(bike);
        engine::LogCapture quiet;
        auto json = engine::Resources::LoadJson("templates/" + name);
        if (!json) {
            problems.push_back(name + " does not load");
            // Without its template there are no parts to look for, so this bike gets a single
            // message.
            continue;
        }
        BikeParts parts;
        GatherBike(*json, parts);
        if (!parts.playerPart)
            problems.push_back(name + " has no part tagged \"" + std::string(level::kTagPlayerPart) +
                               "\" with a collider (the bouncing balls react to it)");
        if (!parts.triggerBox)
            problems.push_back(name + " has no trigger with CarBoxCheckDown (it breaks crates and plays \"" +
                               std::string(level::kTagSoundActivate) + "\" sounds)");
    }
    // With no bikes the loop above does not run, and without this line their absence would go
    // unreported.
    if (bikes == 0) problems.push_back("no bike template Bikes/Bike0");
    return problems;
}

}  // namespace levels
