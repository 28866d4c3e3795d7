#include "tools/levels/CourseGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "ride/props/LevelContent.h"
#include "tools/levels/CourseScenery.h"
#include "tools/levels/TargetTimes.h"

namespace levels {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfWidth = 1.5f;      // course half width along z (m)
// The course's floor: every ground piece reaches down to it and the pit floor lies on it, this
// far below the lowest point of the course, so no bike gets under the ground (m).
constexpr float kPitDepth = 6.5f;
constexpr float kSpawnHeight = 1.0f;    // spawn point above the ground (m)
// The follow camera trails the bike 12 m back and 3 m up, swinging in from the side at the
// start: this much of the course behind the spawn point holds nothing above the ground (m).
constexpr float kCameraClearance = 14.0f;
constexpr float kSpawnX = kCameraClearance;  // the start wall's face is at x 0
constexpr float kLeadIn = kSpawnX + 11.0f;   // flat ground before the first piece (m)
// The walls at both ends stop a bike without standing in the cameras' way: the follow and
// orbit cameras ride 3 m above the bike, over them (m above the course).
constexpr float kEndWallHeight = 1.5f;
constexpr float kRunOut = 22.0f;        // flat ground after the last piece (m)
constexpr float kFinishInRunOut = 8.0f; // finish gate this far into the run-out (m)
// The gates' boards hang this high over the course (m), clear above the follow camera, which
// rides 2.2 m over the bike; their posts stand beside it.
constexpr float kBannerBottom = 4.6f;
constexpr float kBannerHeight = 1.0f;
constexpr float kGatePostZ = 2.0f;
constexpr float kStartGateX = kSpawnX + 2.5f;  // just ahead of the waiting bike
// A checkpoint's flag (its middle, above the checkpoint's origin 1 m over the ground) before
// and after it is taken (m).
constexpr float kFlagLowered = 0.6f;
constexpr float kFlagRaised = 2.05f;
constexpr int kNightTheme = 3;
constexpr int kSphereSegments = 12;
constexpr int kCylinderSegments = 12;

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Rounds to the millimetre. The cursor itself is never rounded, so the small errors in written
// positions and sizes do not add up along a long course.
float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }
Json Vec(float x, float y, float z) { return Json::array({Round3(x), Round3(y), Round3(z)}); }

// A convex solid given as its vertices and faces (vertex loops); triangles are wound so that
// Cross(b - a, c - a) faces outward, as the renderer and the collider expect.
struct Solid {
    std::vector<V3> vertices;
    std::vector<int> indices;
    // Cuts the loop into a fan of triangles from its first vertex, so n corners give n - 2
    // triangles. All vertices must be in place before the first call, because the solid's centre
    // is their mean. The loop's own winding does not matter, but the solid must be convex or the
    // outward test below can pick the wrong side.
    void Face(std::vector<int> loop) {
        V3 centre, faceCentre;
        for (const V3& v : vertices) centre = {centre.x + v.x, centre.y + v.y, centre.z + v.z};
        float n = static_cast<float>(vertices.size());
        centre = {centre.x / n, centre.y / n, centre.z / n};
        for (int i : loop)
            faceCentre = {faceCentre.x + vertices[i].x, faceCentre.y + vertices[i].y, faceCentre.z + vertices[i].z};
        float m = static_cast<float>(loop.size());
        faceCentre = {faceCentre.x / m, faceCentre.y / m, faceCentre.z / m};
        for (std::size_t k = 1; k + 1 < loop.size(); ++k) {
            int a = loop[0], b = loop[k], c = loop[k + 1];
            V3 normal = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // From the solid's centre to the face's centre is outward in a convex solid. A normal
            // against that direction means the triangle is wound the wrong way, and swapping two
            // corners turns it round. b and c are copies, so the next triangle of the fan is not
            // affected.
            if (Dot(normal, faceCentre - centre) < 0) std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
    }
    Json VertexJson() const {
        Json out = Json::array();
        for (const V3& v : vertices) out.push_back(Vec(v.x, v.y, v.z));
        return out;
    }
    int triangles() const { return static_cast<int>(indices.size() / 3); }
};

// A 2D convex polygon in x-y (any winding) extruded across the course.
Solid Prism(const std::vector<std::pair<float, float>>& outline, float halfWidth) {
    // Corner i of the outline becomes vertex i at -halfWidth and vertex n + i at +halfWidth; the
    // side faces below rely on this numbering. An outline of n corners gives 4n - 4 triangles: 8
    // for a kicker's triangle, 12 for a four-cornered ground piece.
    Solid s;
    int n = static_cast<int>(outline.size());
    for (auto [x, y] : outline) s.vertices.push_back({x, y, -halfWidth});
    for (auto [x, y] : outline) s.vertices.push_back({x, y, halfWidth});
    std::vector<int> front, back;
    for (int i = 0; i < n; ++i) {
        front.push_back(i);
        back.push_back(n + i);
    }
    s.Face(front);
    s.Face(back);
    for (int i = 0; i < n; ++i) {
        // The modulo joins the last corner back to the first, which closes the ring of side faces.
        int j = (i + 1) % n;
        s.Face({i, j, n + j, n + i});
    }
    return s;
}

// The position is relative to the parent the object is added to. Ground, Props and Checkpoints all
// sit at the origin, so their direct children can use course coordinates, while deeper children
// take offsets. The components and children lists are left out here and start with the first
// AddComponent or AddChild.
Json Obj(std::string name, float x, float y, float z = 0) {
    return Json{{"name", std::move(name)}, {"position", Vec(x, y, z)}};
}
void AddComponent(Json& obj, Json component) { obj["components"].push_back(std::move(component)); }
void AddChild(Json& obj, Json child) { obj["children"].push_back(std::move(child)); }

Json BoxRenderer(float sx, float sy, float sz, const std::string& material) {
    return Json{{"type", "MeshRenderer"}, {"mesh", {{"shape", "box"}, {"size", Vec(sx, sy, sz)}}}, {"material", material}};
}
// A mesh of assets/models (tools/models/make_models.py); repeated props draw instanced.
Json ModelRenderer(const std::string& model, const std::string& material, bool shadows = true, bool instanced = false) {
    Json r{{"type", "MeshRenderer"}, {"mesh", {{"shape", "model"}, {"model", model}}}, {"material", material}};
    if (!shadows) r["castShadows"] = false;
    if (instanced) r["instanced"] = true;
    return r;
}
Json BoxCollider(float sx, float sy, float sz, bool trigger, float cx = 0, float cy = 0, float cz = 0) {
    Json c{{"type", "BoxCollider"}, {"size", Vec(sx, sy, sz)}};
    if (trigger) c["isTrigger"] = true;
    if (cx != 0 || cy != 0 || cz != 0) c["center"] = Vec(cx, cy, cz);
    return c;
}

// Rigidbody constraint bits (see engine/physics/PhysicsTypes.h).
constexpr int kFreezePosition = (1 << 1) | (1 << 2) | (1 << 3);
// Together with kFreezePosition these make 14 + 16 + 32 = 62. Turning about z, the axis across the
// course, is left free, and that is the one motion the seesaw and the turning bars need.
constexpr int kFreezeRotationX = 1 << 4;
constexpr int kFreezeRotationY = 1 << 5;

class Builder {
public:
    Builder(int number, int theme, std::string label) : number_(number), theme_(theme), label_(std::move(label)) {
        static const char* grounds[] = {"LevelGroundMeadow", "LevelGroundDesert", "LevelGroundQuarry", "LevelGroundNight"};
        groundMaterial_ = grounds[std::clamp(theme, 0, 3)];
        root_ = Json{{"name", "Level" + std::to_string(number)}, {"components", Json::array()}, {"children", Json::array()}};
        ground_ = Obj("Ground", 0, 0);
        props_ = Obj("Props", 0, 0);
        checkpoints_ = Obj("Checkpoints", 0, 0);
        for (Json* j : {&ground_, &props_, &checkpoints_}) {
            (*j)["components"] = Json::array();
            (*j)["children"] = Json::array();
        }
    }

    bool Piece(const Json& piece, std::string& error) {
        if (!piece.is_array() || piece.empty() || !piece[0].is_string()) {
            error = "expected [kind, numbers...]";
            return false;
        }
        const std::string kind = piece[0].get<std::string>();
        auto num = [&](std::size_t i, float fallback) -> float {
            if (i < piece.size() && piece[i].is_number()) return piece[i].get<float>();
            return fallback;
        };
        auto need = [&](std::size_t count) {
            for (std::size_t i = 1; i <= count; ++i)
                if (i >= piece.size() || !piece[i].is_number()) {
                    error = "\"" + kind + "\" needs " + std::to_string(count) + " number(s)";
                    return false;
                }
            return true;
        };
        auto positive = [&](float v, const char* what) {
            if (v > 0) return true;
            error = "\"" + kind + "\": " + what + " must be more than 0";
            return false;
        };
        if (kind == "flat") {
            if (!need(1) || !positive(num(1, 0), "length")) return false;
            Flat(num(1, 0), 1.0f);
        } else if (kind == "slope") {
            if (!need(2) || !positive(num(1, 0), "length")) return false;
            float len = num(1, 0), dy = num(2, 0);
            if (std::fabs(dy) > len * 0.7f) return Fail(error, "slope steeper than 35 degrees");
            Line(x_ + len, y_ + dy);
            Time(len, dy > 0 ? 1.0f + dy / len * 2.0f : 0.9f);
        } else if (kind == "table") {
            if (!need(2) || !positive(num(1, 0), "length") || !positive(num(2, 0), "height")) return false;
            float len = num(1, 0), h = num(2, 0);
            if (h > len * 0.3f * 0.7f) return Fail(error, "table ramps steeper than 35 degrees");
            Line(x_ + len * 0.3f, y_ + h);
            Line(x_ + len * 0.4f, y_);
            Line(x_ + len * 0.3f, y_ - h);
            Time(len, 1.2f);
        } else if (kind == "kicker") {
            if (!need(2) || !positive(num(1, 0), "length") || !positive(num(2, 0), "height")) return false;
            float len = num(1, 0), h = num(2, 0);
            if (h > len * 0.7f) return Fail(error, "kicker steeper than 35 degrees");
            Solid ramp = Prism({{0, 0}, {len, 0}, {len, h}}, kHalfWidth);
            Json obj = Obj("Kicker" + std::to_string(++count_), x_, y_);
            AddMesh(obj, ramp, "LevelRamp", true);
            ground_["children"].push_back(std::move(obj));
            Flat(len, 1.0f);
        } else if (kind == "steps") {
            if (!need(3) || !positive(num(1, 0), "count") || !positive(num(3, 0), "tread")) return false;
            int n = static_cast<int>(num(1, 0));
            float h = num(2, 0), w = num(3, 0);
            if (std::fabs(h) > 0.35f) return Fail(error, "steps higher than 0.35 m");
            for (int i = 0; i < n; ++i) {
                Step(y_ + h);
                Flat(w, 1.3f);
            }
        } else if (kind == "ledge") {
            // A wall too high for the wheels to climb: the rider jumps up it.
            if (!need(1)) return false;
            const float h = num(1, 0);
            if (h < 0.5f || h > 1.5f) return Fail(error, "ledge lower than 0.5 m or higher than 1.5 m");
            Step(y_ + h);
            Flat(num(2, 4.0f) > 0 ? num(2, 4.0f) : 4.0f, 1.5f);
        } else if (kind == "bumps") {
            if (!need(3) || !positive(num(1, 0), "count") || !positive(num(3, 0), "length")) return false;
            int n = static_cast<int>(num(1, 0));
            float h = num(2, 0), w = num(3, 0);
            if (h > w * 0.5f * 0.7f) return Fail(error, "bumps steeper than 35 degrees");
            for (int i = 0; i < n; ++i) {
                Line(x_ + w * 0.5f, y_ + h);
                Line(x_ + w * 0.5f, y_ - h);
            }
            Time(w * static_cast<float>(n), 1.3f);
        } else if (kind == "gap") {
            if (!need(1) || !positive(num(1, 0), "length")) return false;
            float len = num(1, 0), dy = num(2, 0);
            if (len > 12.0f) return Fail(error, "gap longer than 12 m");
            if (dy > 0.5f) return Fail(error, "far side of a gap more than 0.5 m higher");
            Gap(len, dy);
            Time(len, 1.0f);
        } else if (kind == "bridge") {
            if (!need(1) || !positive(num(1, 0), "length")) return false;
            float len = num(1, 0);
            Json plank = Obj("Bridge" + std::to_string(++count_), x_ + len * 0.5f, y_ - 0.15f);
            AddComponent(plank, BoxRenderer(len + 0.6f, 0.3f, 2.4f, "LevelPlank"));
            AddComponent(plank, BoxCollider(len + 0.6f, 0.3f, 2.4f, false));
            props_["children"].push_back(std::move(plank));
            Gap(len, 0);
            Time(len, 1.1f);
        } else if (kind == "seesaw") {
            if (!need(1) || !positive(num(1, 0), "length")) return false;
            Seesaw(num(1, 0));
        } else if (kind == "tube") {
            if (!need(1) || !positive(num(1, 0), "length")) return false;
            Tube(num(1, 0), num(2, 0) >= 1.0f);
        } else if (kind == "crates") {
            if (!need(1) || !positive(num(1, 0), "count")) return false;
            int n = static_cast<int>(num(1, 0));
            Flat(2.0f, 1.0f);
            for (int i = 0; i < n; ++i) {
                // Lower than the bike's frame is above the ground (0.5 m), so the front wheel
                // climbs it and the rear wheel breaks it instead of the frame stopping at it.
                Json crate = Obj("Crate" + std::to_string(++count_), x_ + 0.3f, y_ + 0.2f);
                crate["tag"] = "Breakable";
                AddComponent(crate, BoxRenderer(0.6f, 0.4f, 0.6f, "LevelCrate"));
                AddComponent(crate, BoxCollider(0.6f, 0.4f, 0.6f, false));
                props_["children"].push_back(std::move(crate));
                Flat(1.8f, 1.3f);
            }
            Flat(2.0f, 1.0f);
        } else if (kind == "tnt") {
            if (!need(1) || !positive(num(1, 0), "count")) return false;
            int n = static_cast<int>(num(1, 0));
            Flat(2.0f, 1.0f);
            for (int i = 0; i < n; ++i) {
                Json tnt = Obj("TNT" + std::to_string(++count_), x_ + 0.5f, y_);
                tnt["tag"] = "TNT";
                AddComponent(tnt, BoxCollider(1.0f, 2.6f, 2.0f * kHalfWidth, true, 0, 1.3f, 0));
                AddComponent(tnt, Json{{"type", "TNTScripts"}});
                Json barrel = Obj("Barrel", 0, 0.45f, 0.9f);
                AddComponent(barrel, Json{{"type", "MeshRenderer"},
                                          {"mesh", {{"shape", "cylinder"}, {"radius", 0.35f}, {"height", 0.9f}, {"segments", kCylinderSegments}}},
                                          {"material", "LevelTNT"}});
                tris_ += kCylinderSegments * 4;
                AddChild(tnt, std::move(barrel));
                props_["children"].push_back(std::move(tnt));
                Flat(3.0f, 1.0f);
            }
        } else if (kind == "ball") {
            float r = std::clamp(num(1, 0.45f), 0.2f, 0.8f);
            Flat(3.0f, 1.0f);
            Json ball = Obj("JumpingBall" + std::to_string(++count_), x_, y_ + r);
            ball["tag"] = "jumpingBall";
            AddComponent(ball, Json{{"type", "MeshRenderer"},
                                    {"mesh", {{"shape", "sphere"}, {"radius", r}, {"segments", kSphereSegments}}},
                                    {"material", "LevelBall"}});
            tris_ += kSphereSegments * 16 * 2;
            AddComponent(ball, Json{{"type", "SphereCollider"}, {"radius", r}});
            AddComponent(ball, Json{{"type", "JumpingBallScrips"}});
            props_["children"].push_back(std::move(ball));
            Flat(5.0f, 1.2f);
        } else if (kind == "pad") {
            Flat(2.0f, 1.0f);
            Json pad = Obj("BouncePad" + std::to_string(++count_), x_ + 0.75f, y_);
            Json plate = Obj("Plate", 0, 0.06f);
            plate["tag"] = "punch";
            AddComponent(plate, BoxRenderer(1.5f, 0.12f, 2.0f, "LevelPad"));
            AddComponent(plate, BoxCollider(1.5f, 0.12f, 2.0f, false));
            Json spring = Obj("Spring", 0, 0.02f, 1.2f);
            AddComponent(spring, BoxRenderer(1.0f, 0.04f, 0.3f, "LevelMetal"));
            AddChild(pad, std::move(plate));
            AddChild(pad, std::move(spring));
            props_["children"].push_back(std::move(pad));
            tris_ += 24;
            Flat(4.0f, 1.0f);
        } else if (kind == "launcher") {
            Flat(2.0f, 1.0f);
            Json l = Obj("Launcher" + std::to_string(++count_), x_ + 1.0f, y_ + 0.4f);
            AddComponent(l, Json{{"type", "LoxoScrips"}, {"whatToHit", Json::array({"Motorcycle"})}});
            Json plate = Obj("Plate", 0, -0.37f);
            AddComponent(plate, BoxRenderer(2.0f, 0.06f, 2.0f, "LevelPad"));
            tris_ += 12;
            AddChild(l, std::move(plate));
            props_["children"].push_back(std::move(l));
            Flat(6.0f, 1.0f);
        } else if (kind == "spinner") {
            Spinner(std::max(1, static_cast<int>(num(1, 1))));
        } else if (kind == "stones") {
            Flat(2.0f, 1.0f);
            Json stone = Obj("FallingStone" + std::to_string(++count_), x_, y_ + 7.0f);
            stone["tag"] = "stones";
            // The rider enters the trap after passing under the rock, so it falls behind.
            AddComponent(stone, BoxCollider(2.0f, 3.0f, 2.0f * kHalfWidth, true, 2.5f, -5.5f, 0));
            Json rock = Obj("Rock", 0, 0);
            AddComponent(rock, Json{{"type", "MeshRenderer"},
                                    {"mesh", {{"shape", "sphere"}, {"radius", 0.7f}, {"segments", 8}}},
                                    {"material", "LevelStone"}});
            AddComponent(rock, Json{{"type", "SphereCollider"}, {"radius", 0.7f}});
            tris_ += 8 * 16 * 2;
            AddChild(stone, std::move(rock));
            props_["children"].push_back(std::move(stone));
            Flat(8.0f, 1.0f);
        } else if (kind == "banner") {
            Json banner = Obj("Banner" + std::to_string(++count_), x_ + 1.0f, y_ + 1.9f);
            banner["tag"] = "DontFail";
            AddComponent(banner, BoxRenderer(0.1f, 0.8f, 2.0f * kHalfWidth, "LevelBanner"));
            AddComponent(banner, BoxCollider(0.1f, 0.8f, 2.0f * kHalfWidth, false));
            props_["children"].push_back(std::move(banner));
            Flat(3.0f, 1.0f);
        } else if (kind == "gate") {
            float seconds = num(1, 2.0f);
            Json gate = Obj("StartGate" + std::to_string(++count_), x_ + 0.5f, y_ + 0.15f);
            AddComponent(gate, BoxRenderer(0.2f, 0.3f, 2.0f * kHalfWidth, "LevelBanner"));
            AddComponent(gate, BoxCollider(0.2f, 0.3f, 2.0f * kHalfWidth, false));
            AddComponent(gate, Json{{"type", "Destroyer"}, {"isDestructable", true}, {"DestroyAfter", seconds}});
            props_["children"].push_back(std::move(gate));
            Flat(2.0f, 1.0f);
        } else if (kind == "sign") {
            float seconds = num(1, 6.0f);
            Json sign = Obj("Sign" + std::to_string(++count_), x_, y_ + 1.2f, kHalfWidth + 1.0f);
            sign["tag"] = "tutorial";
            AddComponent(sign, BoxRenderer(1.6f, 1.0f, 0.1f, "LevelSign"));
            AddComponent(sign, Json{{"type", "DisableGameObj"}, {"oldTime", seconds}});
            props_["children"].push_back(std::move(sign));
            tris_ += 12;
        } else if (kind == "zone") {
            if (piece.size() < 3 || !piece[1].is_string() || !piece[2].is_number())
                return Fail(error, "\"zone\" needs a tag and a length");
            static const char* quiet[] = {"boost", "rigidoff", "cam", "gravity", "fly", "SoundActivate",
                                          "animatorEnabler", "rotatenow", "spikes", "tutorial"};
            std::string tag = piece[1].get<std::string>();
            if (std::find(std::begin(quiet), std::end(quiet), tag) == std::end(quiet))
                return Fail(error, "\"" + tag + "\" is not a tag a zone may carry");
            float len = std::max(1.0f, piece[2].get<float>());
            Json zone = Obj("Zone" + std::to_string(++count_) + "_" + tag, x_ + len * 0.5f, y_ + 1.5f);
            zone["tag"] = tag;
            AddComponent(zone, BoxCollider(len, 3.0f, 2.0f * kHalfWidth, true));
            if (tag == level::kTagSoundActivate) {
                // The bike's own trigger plays the zone's sound as it rides in.
                std::string clip = piece.size() > 3 && piece[3].is_string() ? piece[3].get<std::string>() : "whoosh";
                AddComponent(zone, Json{{"type", "AudioSource"}, {"clip", clip}, {"playOnAwake", false}, {"volume", 0.8}});
            }
            props_["children"].push_back(std::move(zone));
        } else if (kind == "lesson") {
            // Where a first level teaches a control: the HUD's lesson of that name shows from here.
            if (piece.size() < 2 || !piece[1].is_string()) return Fail(error, "\"lesson\" needs a name");
            if (lessons_.is_null()) lessons_ = Json{{"name", "Lessons"}, {"children", Json::array()}};
            lessons_["children"].push_back(Obj(piece[1].get<std::string>(), x_, y_));
        } else if (kind == "checkpoint") {
            Checkpoint();
        } else if (kind == "paddle") {
            Paddle();
        } else if (kind == "heli") {
            Heli();
        } else if (kind == "jumper") {
            Jumper();
        } else if (kind == "car") {
            if (!need(1) || !positive(num(1, 0), "road length")) return false;
            Car(num(1, 0));
        } else if (kind == "twister") {
            Twister();
        } else {
            error = "unknown piece \"" + kind + "\"";
            return false;
        }
        return true;
    }

    void Begin() {
        x_ = 0;
        y_ = 0;
        // A wall behind the start keeps a reversing bike on the course.
        EndWall("StartWall", -0.5f);
        Json spawn = Obj("SpawnPoint", kSpawnX, kSpawnHeight);
        // The bike templates run along their local z; turned a quarter about y they face +x,
        // along the course, as the bike controller's lean limits and flip counter expect.
        spawn["rotation"] = Vec(0, 90, 0);
        root_["children"].push_back(std::move(spawn));
        root_["components"].push_back(Json{{"type", "FirstPosInlevel"}, {"pos", "SpawnPoint"}});
        Json start = Obj("CheckStart", kSpawnX + 4.0f, 1.5f);
        start["tag"] = "CheckStart";
        AddComponent(start, BoxCollider(1.0f, 3.0f, 2.0f * kHalfWidth, true));
        root_["children"].push_back(std::move(start));
        root_["children"].push_back(Gate("StartGate", kStartGateX, 0, "props/StartWord"));
        Flat(kLeadIn, 0.0f);
    }

    // A gate over the course: two posts beside it and a board across, high over the follow
    // camera, with its word on both faces. Renderers only: nothing of it can be touched.
    static Json Gate(const std::string& name, float x, float y, const std::string& word) {
        Json gate = Obj(name, x, y);
        gate["components"] = Json::array();
        gate["children"] = Json::array();
        for (float z : {-kGatePostZ, kGatePostZ}) {
            Json post = Obj(z < 0 ? "PostNear" : "PostFar", 0, 0, z);
            post["components"] = Json::array({ModelRenderer("props/GatePost", "LevelFinish", false)});
            gate["children"].push_back(std::move(post));
        }
        Json board = Obj("Board", 0, kBannerBottom);
        board["components"] = Json::array({ModelRenderer("props/GateBoard", "LevelGateBoard", false)});
        Json text = Obj("Word", 0, 0);
        text["components"] = Json::array({ModelRenderer(word, "LevelGateWord", false)});
        board["children"] = Json::array({std::move(text)});
        gate["children"].push_back(std::move(board));
        return gate;
    }

    void End() {
        float finishX = x_ + kFinishInRunOut;
        float finishY = y_;
        Flat(kRunOut, 0.0f);
        EndWall("EndWall", x_ + 0.5f);
        // The pit floor under every gap, on the course's floor from wall to wall: a ride that
        // comes down near it has fallen (level::kFallHeight).
        float span = x_ + 2.0f;
        Json pit = Obj(level::kPitFloor, span * 0.5f - 1.0f, floor_ - 0.5f);
        AddComponent(pit, BoxRenderer(span, 1.0f, 2.0f * kHalfWidth + 2.0f, "LevelPit"));
        AddComponent(pit, BoxCollider(span, 1.0f, 2.0f * kHalfWidth + 2.0f, false));
        ground_["children"].push_back(std::move(pit));
        tris_ += 12;

        Json finish = Obj("Finish", finishX, finishY);
        finish["tag"] = "Complete";
        finish["components"] = Json::array({BoxCollider(1.0f, 4.0f, 2.0f * kHalfWidth, true, 0, 2.0f, 0)});
        Json celebration = Obj("Celebration", 0, 0);
        Json fireworks = Obj("Fireworks", 0, 5.0f);
        fireworks["active"] = false;
        for (int i = 0; i < 5; ++i) {
            float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
            Json spark = Obj("Spark" + std::to_string(i + 1), std::cos(a) * 1.6f, std::sin(a) * 1.6f);
            AddComponent(spark, Json{{"type", "MeshRenderer"}, {"mesh", {{"shape", "box"}, {"size", Vec(0.3f, 0.3f, 0.3f)}}},
                                     {"material", "LevelFirework"}});
            AddComponent(spark, Json{{"type", "Rotate"}});
            AddChild(fireworks, std::move(spark));
        }
        tris_ += 60;
        AddChild(celebration, std::move(fireworks));
        AddChild(finish, std::move(celebration));
        Json arch = Gate("Arch", 0, 0, "props/FinishWord");
        AddChild(finish, std::move(arch));
        Json star = Obj("Star", 0, kBannerBottom + kBannerHeight + 0.5f);
        AddComponent(star, BoxRenderer(0.6f, 0.6f, 0.1f, "LevelFirework"));
        AddComponent(star, Json{{"type", "Rotate"}});
        AddComponent(star, Json{{"type", "LevelsRotatingScript"}, {"rotSpeed", 100}});  // the spin it is set to
        AddChild(finish, std::move(star));
        tris_ += 48;
        root_["children"].push_back(std::move(finish));
        length_ = finishX - kSpawnX;

        root_["children"].push_back(std::move(ground_));
        root_["children"].push_back(std::move(checkpoints_));
        if (!lessons_.is_null()) root_["children"].push_back(std::move(lessons_));
        root_["children"].push_back(std::move(props_));

        // Scenery and sky by the theme: renderers only, clear of the course, its pit and the
        // side roads beside it, on land below the course's lowest point.
        SceneryPlace place;
        place.theme = theme_;
        place.seed = number_;
        place.startX = -0.5f;
        place.endX = x_ + 0.5f;
        place.groundY = minY_ - 0.8f;
        place.clearZ = kHalfWidth + 1.0f;
        if (theme_ == kNightTheme) StreetLamps();
        Scenery scenery = MakeScenery(place);
        tris_ += scenery.triangles;
        root_["children"].push_back(std::move(scenery.object));
        root_["components"].push_back(ThemeSky(theme_));
    }

    // The night city's street lamps along the course's near side (the screen's right), each
    // on level ground with the pool of its light on the course under it: the ride reads at
    // night. Renderers only; the arms reach over the course's edge, far above the bike and
    // beside the camera's line.
    void StreetLamps() {
        Json lamps = Obj("StreetLamps", 0, 0);
        lamps["components"] = Json::array();
        lamps["children"] = Json::array();
        // The pool: a glow added to the course under the lamp's head (1.1 m out from the post),
        // reaching from the near edge over most of the course and fading out before the far one.
        constexpr float kEvery = 18.0f, kPoolHalf = 3.2f, kPoolHalfZ = 1.2f;
        constexpr float kPoolZ = 0.8f + kPoolHalfZ;  // from the post: its near edge on the course's edge
        int n = 0;
        float next = kStartGateX + 6.0f;  // clear of the camera at the start
        for (const FlatStretch& f : flats_) {
            for (float x = std::max(next, f.x0 + kPoolHalf); x + kPoolHalf <= f.x1; x = next) {
                Json lamp = Obj("Lamp" + std::to_string(++n), x, f.y, -kHalfWidth - 0.8f);
                lamp["components"] = Json::array({ModelRenderer("props/StreetLamp", "LevelMetal", true, true)});
                Json glass = Obj("Glass", 0, 0);
                glass["components"] = Json::array({ModelRenderer("props/LampGlass", "LevelLampGlass", false, true)});
                Json pool = Obj("Pool", 0, 0.03f, kPoolZ);
                pool["scale"] = Vec(kPoolHalf, 1.0f, kPoolHalfZ);
                pool["components"] = Json::array({ModelRenderer("props/LightPool", "LevelLightPool", false, true)});
                lamp["children"] = Json::array({std::move(glass), std::move(pool)});
                lamps["children"].push_back(std::move(lamp));
                next = x + kEvery;
            }
        }
        root_["children"].push_back(std::move(lamps));
    }

    Json level() const { return root_; }
    float seconds() const { return seconds_; }
    float length() const { return length_; }
    int triangles() const { return tris_; }
    void SetSpeed(float v) { speed_ = v; }
    // The lowest point of the course laid so far (m).
    float lowest() const { return minY_; }
    // Ground pieces reach down to this height (m); until it is set, kPitDepth below their own
    // lowest point.
    void SetFloor(float y) { floor_ = y; }

private:
    // Returns false so that a caller can set the message and leave in one statement.
    static bool Fail(std::string& error, std::string message) {
        error = std::move(message);
        return false;
    }
    // Adds riding time; the factor says how much slower than the nominal speed a stretch is
    // ridden. At 7 m/s, 7 m with a factor of 1.3 adds 1.3 s.
    void Time(float len, float factor) { seconds_ += len / speed_ * factor; }

    // A wall across the course at x, from the floor to kEndWallHeight over the ground there.
    void EndWall(const char* name, float x) {
        const float top = y_ + kEndWallHeight, bottom = std::min(floor_, y_ - kPitDepth);
        Json wall = Obj(name, x, (top + bottom) * 0.5f);
        AddComponent(wall, BoxRenderer(1.0f, top - bottom, 2.0f * kHalfWidth, groundMaterial_));
        AddComponent(wall, BoxCollider(1.0f, top - bottom, 2.0f * kHalfWidth, false));
        ground_["children"].push_back(std::move(wall));
        tris_ += 12;
    }

    // Ground from the cursor to (x, y) as one convex piece, down to the floor.
    void Line(float x, float y) {
        float bottom = std::min(floor_, std::min(y_, y) - kPitDepth);
        Solid s = Prism({{0, 0}, {x - x_, y - y_}, {x - x_, bottom - y_}, {0, bottom - y_}}, kHalfWidth);
        Json obj = Obj("Ground" + std::to_string(++groundCount_), x_, y_);
        AddMesh(obj, s, groundMaterial_, true);
        ground_["children"].push_back(std::move(obj));
        x_ = x;
        y_ = y;
        minY_ = std::min(minY_, y);
    }
    void Flat(float len, float factor) {
        flats_.push_back({x_, x_ + len, y_});
        Line(x_ + len, y_);
        Time(len, factor);
    }
    void Step(float y) {
        y_ = y;
        minY_ = std::min(minY_, y);
    }
    void Gap(float len, float dy) {
        x_ += len;
        y_ += dy;
        minY_ = std::min(minY_, y_);
    }
    void AddMesh(Json& obj, const Solid& s, const std::string& material, bool collide) {
        Json verts = s.VertexJson();
        AddComponent(obj, Json{{"type", "MeshRenderer"},
                               {"mesh", {{"shape", "data"}, {"vertices", verts}, {"indices", s.indices}}},
                               {"material", material}});
        if (collide)
            AddComponent(obj, Json{{"type", "MeshCollider"}, {"vertices", verts}, {"indices", s.indices}, {"convex", true}});
        tris_ += s.triangles();
    }

    void Checkpoint() {
        Flat(2.0f, 1.0f);
        int k = ++checkpointCount_;
        std::string name = "Checkpoint" + std::to_string(k);
        Json cp = Obj(name, x_, y_ + kSpawnHeight);
        cp["tag"] = "Checkpoint";
        AddComponent(cp, BoxCollider(1.0f, 4.0f, 2.0f * kHalfWidth, true, 0, 1.0f, 0));
        AddComponent(cp, Json{{"type", "Checkpoint"},
                              {"tagToCheck", "Player"},
                              {"objectToChangeColor", "Checkpoints/" + name + "/Flag"}});
        // A pole beside the course with its flag flying out from it, low and orange until the
        // rider passes: then it turns green and is hoisted to the top.
        Json pole = Obj("Pole", 0, 0.7f, kHalfWidth + 0.3f);
        AddComponent(pole, BoxRenderer(0.12f, 3.4f, 0.12f, "LevelMetal"));
        Json flag = Obj("Flag", 0, kFlagLowered, kHalfWidth + 0.36f);
        AddComponent(flag, Json{{"type", "MeshRenderer"},
                                {"mesh", {{"shape", "model"}, {"model", "props/Pennant"}}},
                                {"color", Json::array({1.0, 0.55, 0.0, 1.0})}, {"castShadows", false}});
        AddComponent(flag, Json{{"type", "FlagHoist"}, {"raisedHeight", kFlagRaised}, {"speed", 2.5}});
        AddChild(cp, std::move(pole));
        AddChild(cp, std::move(flag));
        tris_ += 12;
        checkpoints_["children"].push_back(std::move(cp));
        Flat(4.0f, 1.0f);
    }

    void Seesaw(float len) {
        // Entry ramp up to the plank's low end, the plank balanced on its pivot, ground under it.
        const float pivot = 0.9f, thick = 0.3f, half = len * 0.5f;
        // Tilts the plank until its low end, on its centre line, is half a thickness above the
        // ground. With 6 m, (0.9 - 0.15) / 3 = 0.25 gives about 14.5 degrees. The upper clamp,
        // about 37 degrees, takes effect for planks shorter than 2.5 m. A positive turn about z
        // lifts the far end, so the low end faces the rider.
        float tilt = std::asin(std::clamp((pivot - thick * 0.5f) / half, 0.0f, 0.6f)) * 180.0f / kPi;
        Flat(2.0f, 1.0f);
        float startX = x_;
        Json plank = Obj("Seesaw" + std::to_string(++count_), startX + 1.2f + half, y_ + pivot);
        plank["rotation"] = Vec(0, 0, tilt);
        AddComponent(plank, BoxRenderer(len, thick, 2.4f, "LevelPlank"));
        AddComponent(plank, BoxCollider(len, thick, 2.4f, false));
        AddComponent(plank, Json{{"type", "Rigidbody"},
                                 {"mass", 80},
                                 {"angularDrag", 2.0},
                                 {"constraints", kFreezePosition | kFreezeRotationX | kFreezeRotationY}});
        props_["children"].push_back(std::move(plank));
        // Uses count_ without raising it, so plank, lip and pivot share one number. The lip rises
        // to the plank's thickness over 1.2 m, which lets the wheels roll up to its low end.
        Json lip = Obj("SeesawLip" + std::to_string(count_), startX, y_);
        AddMesh(lip, Prism({{0, 0}, {1.2f, 0}, {1.2f, thick}}, kHalfWidth), "LevelRamp", true);
        props_["children"].push_back(std::move(lip));
        Json support = Obj("SeesawPivot" + std::to_string(count_), startX + 1.2f + half, y_);
        // The wedge ends 0.12 m below the plank's underside, so the two solids do not touch. The
        // frozen position holds the plank up, not this support.
        AddMesh(support, Prism({{-0.6f, 0}, {0.6f, 0}, {0, pivot - thick * 0.5f - 0.12f}}, 0.4f), "LevelMetal", true);
        props_["children"].push_back(std::move(support));
        tris_ += 12;
        // Level ground under the lip and the whole plank, with 1 m to spare. It comes after the
        // parts above, which were placed from startX.
        Flat(1.2f + len + 1.0f, 1.3f);
        Flat(3.0f, 1.0f);
    }

    void Tube(float len, bool rendererOnParent) {
        // A half-round tunnel shell over the course, drawn from outside; the rider's trigger
        // makes it see-through while inside.
        const int segs = 8;
        const float inner = 2.6f, outer = 2.9f;
        Solid shell;
        // One more ring than segments: 9 rings of 4 vertices close 8 segments. The angle goes from
        // 0 to 180 degrees, so the arch stands on the ground at both sides.
        for (int i = 0; i <= segs; ++i) {
            float a = kPi * static_cast<float>(i) / static_cast<float>(segs);
            float cz = std::cos(a), cy = std::sin(a);
            for (float r : {inner, outer})
                for (float x : {0.0f, len}) shell.vertices.push_back({x, cy * r, cz * r});
        }
        // Vertex (i, r, x) at i * 4 + r * 2 + x; each arc segment is its own convex piece,
        // so wind the quads per segment against that piece's centre.
        Solid drawn;
        drawn.vertices = shell.vertices;
        for (int i = 0; i < segs; ++i) {
            int a = i * 4, b = (i + 1) * 4;
            Solid piece;
            // Vertices 0 to 3 come from ring i and 4 to 7 from ring i + 1. Wound against the
            // centre of the whole half-round shell, which is not convex, the inner surface would
            // face the wrong way.
            for (int k = 0; k < 8; ++k) piece.vertices.push_back(shell.vertices[static_cast<std::size_t>(k < 4 ? a + k : b + k - 4)]);
            piece.Face({0, 1, 5, 4});  // inner surface
            piece.Face({2, 3, 7, 6});  // outer surface
            piece.Face({0, 2, 6, 4});  // entry end
            piece.Face({1, 3, 7, 5});  // exit end
            // Turns the piece's indices back into the shell's. In segment 2, a is 8 and b is 12,
            // so index 5 becomes 12 + 5 - 4 = 13. Each segment gives 4 quads, so the shell has 8 x
            // 4 x 2 = 64 triangles.
            for (int idx : piece.indices) drawn.indices.push_back(idx < 4 ? a + idx : b + idx - 4);
        }
        Json tube = Obj("Tube" + std::to_string(++count_), x_, y_);
        Json renderer{{"type", "MeshRenderer"},
                      {"mesh", {{"shape", "data"}, {"vertices", drawn.VertexJson()}, {"indices", drawn.indices}}},
                      {"material", "LevelTube"},
                      {"castShadows", false}};
        tris_ += drawn.triangles();
        // The trigger stands on the ground and is 2.34 m high, a little under the 2.6 m of the
        // inner roof, and as long as the tube. The shell itself gets no collider.
        Json zone = BoxCollider(len, inner * 0.9f, 2.0f * kHalfWidth, true, len * 0.5f, inner * 0.45f, 0);
        // The tag always sits with the trigger; what differs is where the renderer is. With
        // "tube1" it is on the trigger's parent, with "tube" on the trigger's own object.
        if (rendererOnParent) {
            AddComponent(tube, renderer);
            Json inside = Obj("Inside", 0, 0);
            inside["tag"] = "tube1";
            AddComponent(inside, zone);
            AddChild(tube, std::move(inside));
        } else {
            tube["tag"] = "tube";
            AddComponent(tube, renderer);
            AddComponent(tube, zone);
        }
        props_["children"].push_back(std::move(tube));
        Flat(len, 1.0f);
    }

    void Spinner(int bars) {
        // The trigger starts the bars as the rider nears them; they spin about z high over
        // the course (the tips pass 2.4 m above the ground), so they only hit a jumping rider.
        Flat(3.0f, 1.0f);
        const float hub = 4.6f, arm = 4.4f;
        Json zone = Obj("Spinner" + std::to_string(++count_), x_ + 4.0f, y_ + hub);
        zone["tag"] = "rotater";
        // The offset undoes the hub's place: 4 m back and down to the ground. The rider meets the
        // trigger 4 m before the first hub.
        AddComponent(zone, BoxCollider(1.0f, 3.0f, 2.0f * kHalfWidth, true, -4.0f, -hub + 1.5f, 0));
        for (int i = 0; i < bars; ++i) {
            // Hubs are 5 m apart and a bar is 4.4 m long, so neighbours cannot touch. Each bar
            // starts 45 degrees further round than the one before.
            AddChild(zone, TurningBar("Bar" + std::to_string(i + 1), static_cast<float>(i) * 5.0f,
                                      static_cast<float>(i) * 45.0f, arm));
        }
        props_["children"].push_back(std::move(zone));
        // A loose block on top of the first bar's sweep: the bar knocks it down behind the rider.
        Json block = Obj("Block" + std::to_string(count_), x_ + 4.0f, y_ + hub + 2.45f);
        block["tag"] = "rigid";
        Solid cube = Prism({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}, 0.3f);
        AddMesh(block, cube, "LevelCrate", true);
        // Starts as a static mesh; the spinner turns it into a loose convex body.
        block["components"][1]["convex"] = false;
        props_["children"].push_back(std::move(block));
        tris_ += 12 * bars;
        // The last hub is at 4 + 5 x (bars - 1) m, so there are always 6 m of ground after it: two
        // bars take 15 m, with the second hub at 9 m.
        Flat(5.0f * static_cast<float>(bars) + 5.0f, 1.1f);
    }

    // A bar that turns about the course's cross axis once its torque is switched on (by a
    // spinner's or paddle's zone), free to swing but held in place.
    Json TurningBar(const std::string& name, float x, float angle, float arm) {
        // The height is 0 because the parent zone already sits at hub height.
        Json bar = Obj(name, x, 0);
        bar["rotation"] = Vec(0, 0, angle);
        AddComponent(bar, BoxRenderer(arm, 0.3f, 0.3f, "LevelSpinner"));
        AddComponent(bar, BoxCollider(arm, 0.3f, 0.3f, false));
        AddComponent(bar, Json{{"type", "Rigidbody"},
                               {"mass", 50},
                               {"useGravity", false},
                               {"angularDrag", 1.0},
                               {"constraints", kFreezePosition | kFreezeRotationX | kFreezeRotationY}});
        // Starts switched off, so the bar hangs still until something enables it.
        AddComponent(bar, Json{{"type", "torque"}, {"enabled", false}, {"speed", 3.0}, {"isBack", true}});
        return bar;
    }

    void Paddle() {
        // One bar high over the course like a spinner's, started by a zone ("rotater2": the
        // zone's first child) and stopped by a switch under its hub ("rotateroff": the first
        // child of the switch's parent), so it stands still by the time the rider is under it.
        Flat(3.0f, 1.0f);
        const float hub = 4.6f, arm = 4.4f;
        Json zone = Obj("Paddle" + std::to_string(++count_), x_ + 5.0f, y_ + hub);
        zone["tag"] = "rotater2";
        AddComponent(zone, BoxCollider(1.0f, 3.0f, 2.0f * kHalfWidth, true, -5.0f, -hub + 1.5f, 0));
        // The bar has to be added before the stop switch, since it is looked up as the first
        // child.
        AddChild(zone, TurningBar("Bar", 0, 30.0f, arm));
        // The switch stands on the ground 1.5 m before the hub, which is 3.5 m after the trigger
        // that starts the bar.
        Json stop = Obj("StopSwitch", -1.5f, -hub + 1.5f);
        stop["tag"] = "rotateroff";
        AddComponent(stop, BoxCollider(1.0f, 3.0f, 2.0f * kHalfWidth, true));
        Json lamp = Obj("Lamp", 0, -1.45f, kHalfWidth + 0.3f);
        AddComponent(lamp, BoxRenderer(0.3f, 0.1f, 0.3f, "LevelPad"));
        AddChild(stop, std::move(lamp));
        AddChild(zone, std::move(stop));
        props_["children"].push_back(std::move(zone));
        tris_ += 24;
        Flat(10.0f, 1.1f);
    }

    void Heli() {
        // A helicopter hovers over a crate on the course; the crate is a trigger the bike rides
        // through ("heliTakeAway"): once the rear wheel has left it, it turns solid and the
        // helicopter (the crate's parent's parent, animated) lifts it away behind the rider.
        Flat(3.0f, 1.0f);
        Json heli = Obj("Heli" + std::to_string(++count_), x_ + 1.0f, y_);
        // Switched off at the start, so the helicopter and its load wait. The animator is on the
        // root, above both craft and rope, so it can move them together.
        AddComponent(heli, Json{{"type", "Animator"}, {"controller", "level/HeliTakeAway"}, {"enabled", false}});
        Json craft = Obj("Craft", 0, 7.0f);
        AddComponent(craft, BoxRenderer(3.0f, 1.2f, 1.4f, "LevelMetal"));
        Json rotor = Obj("Rotor", 0, 0.75f);
        AddComponent(rotor, BoxRenderer(5.0f, 0.08f, 0.3f, "LevelSpinner"));
        AddComponent(rotor, Json{{"type", "Rotate"}});
        AddChild(craft, std::move(rotor));
        AddChild(heli, std::move(craft));
        Json rope = Obj("Rope", 0, 0);
        // The rope runs from 0.6 m, the top of the crate, to 6.6 m, just inside the craft, whose
        // underside is at 6.4 m.
        Json line = Obj("Line", 0, 3.6f);
        AddComponent(line, BoxRenderer(0.06f, 6.0f, 0.06f, "LevelMetal"));
        AddChild(rope, std::move(line));
        Json cargo = Obj("Cargo", 0, 0.3f);
        cargo["tag"] = "heliTakeAway";
        AddComponent(cargo, BoxRenderer(1.0f, 0.6f, 1.0f, "LevelCrate"));
        AddComponent(cargo, BoxCollider(1.0f, 0.6f, 2.0f * kHalfWidth, true));
        AddChild(rope, std::move(cargo));
        AddChild(heli, std::move(rope));
        props_["children"].push_back(std::move(heli));
        tris_ += 48;
        Flat(6.0f, 1.0f);
    }

    void Jumper() {
        // A figure beside the course that jumps every ten seconds (MoasavrRun sets the
        // animator's "isJump"); it stands off the course and touches nothing.
        Json stand = Obj("Jumper" + std::to_string(++count_), x_ + 1.0f, y_, -kHalfWidth - 1.2f);
        // The path repeats the stand's name, so it must use the same count_ and the same group.
        // The figure takes no ground and no riding time: the cursor stays where it is.
        AddComponent(stand, Json{{"type", "MoasavrRun"}, {"anim1", "Props/Jumper" + std::to_string(count_) + "/Figure"}});
        Json figure = Obj("Figure", 0, 0);
        AddComponent(figure, Json{{"type", "Animator"}, {"controller", "level/Jumper"}});
        Json body = Obj("Body", 0, 0.9f);
        AddComponent(body, BoxRenderer(0.5f, 1.2f, 0.4f, "LevelBanner"));
        Json head = Obj("Head", 0, 0.85f);
        AddComponent(head, Json{{"type", "MeshRenderer"},
                                {"mesh", {{"shape", "sphere"}, {"radius", 0.25f}, {"segments", 8}}},
                                {"material", "LevelBall"}});
        AddChild(body, std::move(head));
        AddChild(figure, std::move(body));
        AddChild(stand, std::move(figure));
        props_["children"].push_back(std::move(stand));
        tris_ += 12 + 8 * 16 * 2;
    }

    void Car(float road) {
        // A small car on a road of its own beside the course: it sets off when the throttle key
        // is first pressed (carScript) and drives to the wall at the road's end.
        const float z = kHalfWidth + 2.2f;
        // The road's top is level with the cursor and stays so for its whole length, whatever the
        // course beside it does. The cursor does not move.
        Json lane = Obj("SideRoad" + std::to_string(++count_), x_ + road * 0.5f, y_ - 0.5f, z);
        AddComponent(lane, BoxRenderer(road, 1.0f, 2.2f, groundMaterial_));
        AddComponent(lane, BoxCollider(road, 1.0f, 2.2f, false));
        Json stop = Obj("RoadEnd", road * 0.5f - 0.3f, 1.5f);
        AddComponent(stop, BoxRenderer(0.6f, 2.0f, 2.2f, "LevelBanner"));
        AddComponent(stop, BoxCollider(0.6f, 2.0f, 2.2f, false));
        AddChild(lane, std::move(stop));
        props_["children"].push_back(std::move(lane));
        // Shares its number with the side road. The name is needed again for the wheel paths
        // below, which start at the level's root.
        const std::string name = "Car" + std::to_string(count_);
        Json car = Obj(name, x_ + 2.0f, y_ + 0.75f, z);
        car["rotation"] = Vec(0, 90, 0);  // wheels roll along their local z: face +x
        AddComponent(car, Json{{"type", "Rigidbody"}, {"mass", 400}, {"angularDrag", 2.0}});
        AddComponent(car, BoxCollider(1.4f, 0.5f, 2.4f, false, 0, 0.1f, 0));
        AddComponent(car, BoxRenderer(1.4f, 0.6f, 2.4f, "LevelPad"));
        AddComponent(car, Json{{"type", "carScript"}, {"wheelRR", "Props/" + name + "/WheelRR"}, {"wheelRL", "Props/" + name + "/WheelRL"},
                               {"enginePower", 220}});
        // In the car's own axes z points forward, so the rear wheels are those at -0.8. These
        // names must match the paths given to carScript.
        for (auto [wheel, wx, wz] : {std::tuple{"WheelRR", 0.6f, -0.8f}, std::tuple{"WheelRL", -0.6f, -0.8f},
                                     std::tuple{"WheelFR", 0.6f, 0.8f}, std::tuple{"WheelFL", -0.6f, 0.8f}}) {
            Json w = Obj(wheel, wx, -0.2f, wz);
            AddComponent(w, Json{{"type", "WheelCollider"},
                                 {"radius", 0.3f},
                                 {"mass", 15},
                                 {"suspensionDistance", 0.15f},
                                 {"suspensionSpring", {{"spring", 30000}, {"damper", 3000}, {"targetPosition", 0.5}}}});
            Json tyre = Obj("Tyre", 0, 0);
            AddComponent(tyre, Json{{"type", "MeshRenderer"},
                                    {"mesh", {{"shape", "cylinder"}, {"radius", 0.3f}, {"height", 0.2f}, {"segments", kCylinderSegments}}},
                                    {"material", "LevelMetal"}});
            // A cylinder stands along its y axis; the quarter turn about z lays it along the axle.
            tyre["rotation"] = Vec(0, 0, 90);
            AddChild(w, std::move(tyre));
            AddChild(car, std::move(w));
        }
        props_["children"].push_back(std::move(car));
        tris_ += 36 + 4 * kCylinderSegments * 4;
    }

    void Twister() {
        // Two gates a bike length apart that each turn the bike about the vertical
        // ("rotateBike"): it spins round and back as it rides through.
        Flat(3.0f, 1.0f);
        for (int i = 0; i < 2; ++i) {
            // The count goes up inside the loop, so the two gates get names of their own. They
            // stand 1 m and 3.5 m into the 6 m laid below.
            Json gate = Obj("Twister" + std::to_string(++count_), x_ + 1.0f + static_cast<float>(i) * 2.5f, y_ + 1.5f);
            gate["tag"] = "rotateBike";
            AddComponent(gate, BoxCollider(0.5f, 3.0f, 2.0f * kHalfWidth, true));
            Json arch = Obj("Arch", 0, 1.6f);
            AddComponent(arch, BoxRenderer(0.3f, 0.2f, 2.0f * kHalfWidth + 0.6f, "LevelBanner"));
            AddChild(gate, std::move(arch));
            props_["children"].push_back(std::move(gate));
        }
        tris_ += 24;
        Flat(6.0f, 1.2f);
    }

    int number_;
    int theme_ = 0;
    std::string label_;
    std::string groundMaterial_;
    Json root_, ground_, props_, checkpoints_;
    float x_ = 0, y_ = 0, minY_ = 0;
    float floor_ = 1e9f;
    float speed_ = 7.0f;
    float seconds_ = 0;
    float length_ = 0;
    int tris_ = 0;
    int count_ = 0, groundCount_ = 0, checkpointCount_ = 0;
    struct FlatStretch {
        float x0, x1, y;
    };
    std::vector<FlatStretch> flats_;  // level ground laid so far, in order
    Json lessons_;                    // the marks of the lessons' places, if any
};

}  // namespace

GenerateResult GenerateLevels(const Json& courses, const std::string& label,
                              const std::vector<std::optional<float>>& solutionClocks) {
    GenerateResult result;
    if (!courses.is_object() || !courses.contains("levels") || !courses["levels"].is_array()) {
        result.errors.push_back(label + ": expected an object with a \"levels\" list");
        return result;
    }
    float speed = courses.value("nominalSpeed", 7.0f);
    float startSeconds = courses.value("startSeconds", 2.0f);
    if (!(speed > 0)) {
        result.errors.push_back(label + ": \"nominalSpeed\" must be more than 0");
        return result;
    }
    int number = 0;
    for (const Json& entry : courses["levels"]) {
        ++number;
        std::string where = label + ": level " + std::to_string(number);
        if (!entry.is_object() || !entry.contains("course") || !entry["course"].is_array()) {
            result.errors.push_back(where + ": expected an object with a \"course\" list");
            continue;
        }
        // Laid twice: the first time finds the course's lowest point, which sets its floor.
        float floor = 0;
        Builder b(number, entry.value("theme", 0), where);
        for (int pass = 0; pass < 2; ++pass) {
            b = Builder(number, entry.value("theme", 0), where);
            b.SetSpeed(speed);
            if (pass == 1) b.SetFloor(floor);
            b.Begin();
            int index = 0;
            for (const Json& piece : entry["course"]) {
                ++index;
                std::string error;
                if (!b.Piece(piece, error) && pass == 1)
                    result.errors.push_back(where + ", piece " + std::to_string(index) + " " + piece.dump() + ": " + error);
            }
            b.End();
            floor = b.lowest() - kPitDepth;
        }
        GeneratedLevel g;
        g.number = number;
        g.level = b.level();
        g.nominalTime = std::ceil(b.seconds() + startSeconds);
        if (static_cast<std::size_t>(number) <= solutionClocks.size()) g.solutionClock = solutionClocks[number - 1];
        char from[160];
        if (g.solutionClock) {
            g.targetTime = TargetFromSolution(*g.solutionClock);
            std::snprintf(from, sizeof from, "the solution solutions/Level%d.json: its clock %.2f s x %.1f, rounded up",
                          number, static_cast<double>(*g.solutionClock), static_cast<double>(kTargetMargin));
        } else {
            g.targetTime = g.nominalTime;
            std::snprintf(from, sizeof from, "no solution yet: the course's riding time at %.1f m/s",
                          static_cast<double>(speed));
        }
        g.targetFrom = from;
        g.length = b.length();
        g.triangles = b.triangles();
        result.levels.push_back(std::move(g));
    }
    return result;
}

namespace {

// Plain comparisons also hold for negative char values, such as bytes of UTF-8 text, which
// std::isspace must not be given.
bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Loose on purpose of its use: the text comes from dump, so its numbers are already well formed
// and just their end has to be found.
bool IsNumberChar(char c) { return IsDigit(c) || c == '-' || c == '.' || c == 'e' || c == '+'; }

// The length of a list of plain numbers, "[" number ("," number)* "]" with any white space
// after the brackets and commas, starting at text[at]; 0 when there is none there.
std::size_t NumberListLength(std::string_view text, std::size_t at) {
    // Walks the list without changing anything. For "[", newline, " 1,", newline, " 2", newline,
    // "]" it returns 10, both brackets included.
    std::size_t i = at + 1;
    auto skipSpace = [&] {
        while (i < text.size() && IsSpace(text[i])) ++i;
    };
    skipSpace();
    while (true) {
        if (i < text.size() && text[i] == '-') ++i;
        // An empty list, a nested list, a string or a word such as null fails here, so such lists
        // keep their line breaks.
        if (i >= text.size() || !IsDigit(text[i])) return 0;
        while (i < text.size() && IsNumberChar(text[i])) ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipSpace();
            continue;
        }
        skipSpace();
        // A number followed by anything but a comma or the closing bracket means this is not a
        // plain list, and the whole of it is given up.
        return i < text.size() && text[i] == ']' ? i + 1 - at : 0;
    }
}

}  // namespace

// Prints with an indent of one space, then pulls lists of plain numbers together, so a position
// takes one line instead of five. Lists of other things stay spread out, which keeps changes
// between two files easy to read.
std::string FileText(const Json& json) {
    std::string text = json.dump(1);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = text[i] == '[' ? NumberListLength(text, i) : 0;
        // Just this character is copied, so a number list nested inside this one is still found
        // when the loop reaches its bracket.
        if (n == 0) {
            out += text[i++];
            continue;
        }
        // Numbers hold no spaces or line breaks, and the commas stay, so dropping the white space
        // does not change the values.
        for (std::size_t k = i; k < i + n; ++k)
            if (text[k] != '\n' && text[k] != ' ') out += text[k];
        i += n;
    }
    return out + "\n";
}

// The place in each list stands for the level, so the result must come from courses in which no
// entry was skipped; otherwise the later times would move up.
Json TimesFile(const GenerateResult& result, const Json& courses) {
    Json times = Json::array(), clocks = Json::array(), nominal = Json::array();
    for (const GeneratedLevel& g : result.levels) {
        times.push_back(g.targetTime);
        // Rounded to hundredths, so 41.236 is written as 41.24. A level without a solution gets
        // null, which keeps the three lists the same length.
        clocks.push_back(g.solutionClock ? Json(std::round(static_cast<double>(*g.solutionClock) * 100.0) / 100.0) : Json());
        nominal.push_back(g.nominalTime);
    }
    return Json{{"_about", "3-star target times by level - 1: the clock of the level's solution (assets/solutions/"
                           "LevelN.json, bike 0) x 1.1 rounded up to the second, or without a solution the "
                           "course's nominal riding time. Written by kickstand-cli levels generate and solve."},
                {"nominalSpeed", courses.value("nominalSpeed", 7.0f)},
                {"target_time_for_3_stars", times},
                {"solution_clock", clocks},
                {"nominal_time", nominal}};
}

}  // namespace levels
